#include "eshop_fixture.h"
#include "schema/stock.h"

namespace ravik {
namespace {

class EshopDispatcher : public EshopTest {
protected:
    EshopDispatcher() {
        exchange.web_lbatch = false;
        add_card("K1");
    }
    std::vector<std::pair<QString, Icon>> shown() {
        std::vector<std::pair<QString, Icon>> texts;
        for (const Message& message : std::exchange(dialogs.messages, {}))
            texts.emplace_back(message.text + " / " + message.title, message.icon);
        return texts;
    }
};

TEST_F(EshopDispatcher, TellsAPersonTheOutcomeOfEachCode) {
    struct Case {
        const char* cco;
        const char* cpol;
        const char* ckon;
        bool outcome;
        std::vector<std::pair<QString, Icon>> shown;
    };
    const QString title = " / Aktualizácia e-shopu";
    const Case cases[] = {
        {"CIS",
         "K1",
         "",
         true,
         {{"Skladová karta bola úspešne zaktualizovaná" + title, Icon::Information}}},
        {"cis", "K1", "x", true, {}},
        {"STA",
         "ALL",
         "",
         true,
         {{"Stavy boli úspešne zaktualizované" + title, Icon::Information}}},
        {"WEB_OBJSTAT", "A1", "P", true, {}},
        {"WEB_OBJSTAT",
         "A1",
         "V",
         true,
         {{"Status objednávky na eshope bol zmenený." + title, Icon::Information}}},
        {"CMA",
         "nie",
         "",
         false,
         {{"Pri komunikácii sa vyskytol problém, aktualizácia neprebehla" + title, Icon::Stop}}},
        {"XYZ",
         "ALL",
         "",
         false,
         {{"Pri komunikácii sa vyskytol problém, aktualizácia neprebehla" + title, Icon::Stop}}},
    };
    for (const Case& each : cases) {
        EXPECT_EQ(send(each.cco, each.cpol, each.ckon), each.outcome) << each.cco;
        EXPECT_EQ(shown(), each.shown) << each.cco << " " << each.cpol;
    }
    exchange.leshopmessage = false;
    EXPECT_TRUE(send("CEN"));
    EXPECT_THAT(shown(), IsEmpty());
}

TEST_F(EshopDispatcher, AnEshopThatCannotBeReachedStopsBeforeAnythingRuns) {
    shop_db.reset();
    Database::connect(test_server())->drop_database(shop.name);
    EXPECT_FALSE(send("STA"));
    EXPECT_THAT(dialogs.take(), IsEmpty()) << "no connection, no message";
    EXPECT_FALSE(exchange.web_stavy()) << "nothing runs while the link is not tested";
}

}  // namespace
}  // namespace ravik

/*
 * An exchange code passes through one entry point that finds the e-shop, takes a lock on it, runs
 * the matching exchange and tells the user the outcome. The tests check the messages for good, bad
 * and unknown codes, the choice of a shop when none is named, and what happens when the shop
 * cannot be reached. The last two start a second exchange from inside the first, since the lock
 * matters only while a run is in progress.
 */
#include "eshop_fixture.h"
#include "schema/stock.h"
#include "schema/web_exchange.h"
#include "sqlproc/linked_server.h"

namespace ravik {
namespace {

class EshopDispatcher : public EshopTest {
protected:
    // Batch mode is switched off because these tests are about the messages that a person sees.
    // One card is enough for the exchanges to have something to send.
    EshopDispatcher() {
        exchange.web_lbatch = false;
        add_card("K1");
    }
    // Reading the messages also empties the list, so each case is compared only with what it
    // caused itself. Text and title are joined, which lets one comparison cover both.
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
    // Codes are accepted in lower case too. The third argument can silence a success, as x does
    // for a card. For an order's status, V is announced and P is not. A failed exchange and an
    // unknown code give the same message.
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
    // With this switch off even a successful exchange stays quiet, although the run is not in
    // batch mode.
    exchange.leshopmessage = false;
    EXPECT_TRUE(send("CEN"));
    EXPECT_THAT(shown(), IsEmpty());
}

TEST_F(EshopDispatcher, AnEshopThatCannotBeReachedStopsBeforeAnythingRuns) {
    // The test's own connection has to be closed first, since a database in use cannot be dropped.
    // For the same reason the next line connects without naming the shop.
    shop_db.reset();
    Database::connect(test_server())->drop_database(shop.name);
    EXPECT_FALSE(send("STA"));
    EXPECT_THAT(dialogs.take(), IsEmpty()) << "no connection, no message";
    // The exchange is called directly, past the entry point, and must still refuse, so the check
    // of the link is not left to the dispatcher alone.
    EXPECT_FALSE(exchange.web_stavy()) << "nothing runs while the link is not tested";
}

TEST_F(EshopDispatcher, TheCompanysFirstLinkedEshopIsTakenWhenNoneIsNamed) {
    // The card is put on the shop first with its old stock, so the later stock run has a row in
    // which the 8 can appear.
    ASSERT_TRUE(send("CIS", "K1"));
    set_card("K1", {{druh_skl::stav, Decimal(8)}});
    database.insert(s_esh_shops::table,
                    {{s_esh_shops::id_shop, "feed1"}, {s_esh_shops::type_shop, "KW3"}});
    database.insert(s_esh_shops::table,
                    {{s_esh_shops::id_shop, "eshop1"}, {s_esh_shops::type_shop, "WRV"}});
    // This second linked shop does not exist, so a choice of the last row instead of the first
    // would fail the run.
    database.insert(s_esh_shops::table,
                    {{s_esh_shops::id_shop, "nikde"}, {s_esh_shops::type_shop, "WRV"}});
    S_sqlproc unnamed{context};
    unnamed.web_lbatch = true;
    EXPECT_TRUE(unnamed.aktualizuj_eshop("STA"));
    EXPECT_EQ(unnamed.eshop_id, "eshop1");
    EXPECT_EQ(shop_value("SELECT stav FROM web_druh_skl").text(), "8");
}

TEST_F(EshopDispatcher, ASecondExchangeWithTheSameEshopWaitsForNoneAndSaysSo) {
    bool second = false;
    // The callback is called while the first run works, and possibly more than once. The flag is
    // set before the second run starts, so that run is tried a single time.
    S_sqlproc first{context, [&](const QString&) {
                        if (std::exchange(second, true))
                            return;
                        S_sqlproc other{context};
                        other.web_lbatch = true;
                        EXPECT_FALSE(other.aktualizuj_eshop("CIS", "ALL", {}, QString("eshop1")));
                    }};
    first.web_lbatch = first.lnotep = true;
    EXPECT_TRUE(first.aktualizuj_eshop("CIS", "ALL", {}, QString("eshop1")));
    // Without this check the test could pass with the callback never called and the refusal never
    // tried.
    EXPECT_TRUE(second);
    // Exactly one message is expected, from the refused run. It appears although that run is in
    // batch mode, so being locked out is reported even there.
    EXPECT_THAT(shown(),
                ElementsAre(std::pair{QString("S týmto e-shopom už komunikuje iný program, "
                                              "aktualizácia sa neuskutoční. Skúste to "
                                              "znova, keď skončí. / Aktualizácia e-shopu"),
                                      Icon::Stop}));
    EXPECT_EQ(shop_count("web_druh_skl"), 1);
    EXPECT_TRUE(send("STA")) << "the lock ends with the run";
}

TEST_F(EshopDispatcher, ASecondExchangeLeavesTheLinkOfTheFirstAsItFindsIt) {
    // The second finds the link failing its test, which would have it set the link up afresh
    // under the first run's statements.
    std::optional<bool> probe_back;
    // The optional is empty until the second run has ended, so it serves both as the guard against
    // repetition and as the result.
    S_sqlproc first{context, [&](const QString&) {
                        if (probe_back)
                            return;
                        const QString probe = LinkedServer::on(database)->remote_table(
                            first.target(), "ravik_link_test");
                        // Dropping the foreign table makes a test of the link fail. A second run
                        // that tested the link before asking for the lock would therefore start to
                        // rebuild it.
                        database.execute(Sql("DROP FOREIGN TABLE " + probe));
                        S_sqlproc other{context};
                        other.web_lbatch = true;
                        EXPECT_FALSE(other.aktualizuj_eshop("CIS", "ALL", {}, QString("eshop1")));
                        // The function to_regclass gives null for a table that does not exist, so
                        // 0 means that the second run did not create it again.
                        probe_back = database
                                         .query_value(Sql("SELECT CASE WHEN to_regclass(?) IS "
                                                          "NULL THEN 0 ELSE 1 END",
                                                          {probe}))
                                         .as<int>() == 1;
                    }};
    first.web_lbatch = first.lnotep = true;
    EXPECT_TRUE(first.aktualizuj_eshop("CIS", "ALL", {}, QString("eshop1")));
    // Comparing the optional with false also fails if it is still empty, so this line proves as
    // well that the callback ran.
    EXPECT_EQ(probe_back, false) << "the second run set the link up afresh";
    EXPECT_THAT(shown(),
                ElementsAre(std::pair{QString("S týmto e-shopom už komunikuje iný program, "
                                              "aktualizácia sa neuskutoční. Skúste to "
                                              "znova, keď skončí. / Aktualizácia e-shopu"),
                                      Icon::Stop}));
    EXPECT_TRUE(send("STA")) << "the next run brings the link up again";
}

}  // namespace
}  // namespace ravik

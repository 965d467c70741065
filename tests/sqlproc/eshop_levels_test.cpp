/*
 * Checks the e-shop operations that refresh data around cards the shop already holds: stock
 * levels, prices and flags, action prices, marketing actions and mandatory items. The fixture
 * sends two cards to the shop and keeps a third back, so each test starts from a shop that lacks
 * one of the company's cards. Tests then change the company's tables, call send() with the
 * operation's code and compare the rows of the shop's tables. Dates are counted from the current
 * day, as most of the action tests turn on what is running today.
 */
#include "eshop_fixture.h"
#include "schema/eshop.h"
#include "schema/stock.h"

namespace ravik {
namespace {

class EshopLevels : public EshopTest {
protected:
    // The extra stock columns must exist before the cards that fill them. K3 is added after the
    // sends, so the company has it and the shop does not, which lets the tests see whether a
    // refresh of levels or prices wrongly brings in a new card.
    EshopLevels() {
        database.add_column(druh_skl::table, Field{"stav1", types::quantity});
        database.add_column(druh_skl::table, Field{"stav2", types::quantity});
        // The negative figures are there to be cut to zero on the way: K1 has -3 in total and -1
        // in stsklext, and both are expected in the shop as 0.000.
        add_card("K1", {{druh_skl::stav, Decimal(-3)},
                        {Cell("stav1", Decimal(2))},
                        {Cell("stav2", Decimal(-5))},
                        {druh_skl::stsklext, Decimal(-1)}});
        add_card("K2", {{druh_skl::stav, Decimal(8)}, {Cell("stav1", Decimal(1))}});
        EXPECT_TRUE(send("CIS", "K1"));
        EXPECT_TRUE(send("CIS", "K2"));
        add_card("K3");
    }
    QStringList stock() {
        return shop_texts("web_druh_skl", "skl_cislo || ':' || stav || ':' || stsklext");
    }
    QString today(int days = 0) { return QDate::currentDate().addDays(days).toString(Qt::ISODate); }
};

// Each case changes only where the level is read from; the cards stay as the constructor made
// them. The cases run one after another on the same shop, so each send has to overwrite the levels
// of the one before.
TEST_F(EshopLevels, StockLevelsOfTheWarehouseTheSumOrTheTotal) {
    struct Case {
        const char* warehouse;
        const char* summed;
        std::vector<const char*> sent;
    };
    // With neither a warehouse nor a sum the total counts: K1 has -3 and shows 0, K2 has 8.
    // Warehouse "1" reads stav1, giving 2 and 1. The sum stav1 + stav2 makes 2 - 5 = -3 for K1,
    // shown as 0. In the last two cases the text is not purely a sum of stock columns, and the
    // levels are those of warehouse 1 again: K1 shows 2, where the sum would have given 0.
    const Case cases[] = {
        {"", "", {"K1:0.000:0.000", "K2:8.000:0.000"}},
        {"1", "", {"K1:2.000:0.000", "K2:1.000:0.000"}},
        {"", "stav1 + stav2", {"K1:0.000:0.000", "K2:1.000:0.000"}},
        {"1", "stav1+nazov", {"K1:2.000:0.000", "K2:1.000:0.000"}},
        {"1", "stav1+stav2); DROP TABLE x; --", {"K1:2.000:0.000", "K2:1.000:0.000"}},
    };
    for (const Case& each : cases) {
        exchange.sklad = each.warehouse;
        settings.set(web_stavpole, each.summed);
        EXPECT_TRUE(send("STA"));
        EXPECT_THAT(stock(), testing::ElementsAreArray(each.sent))
            << each.warehouse << " " << each.summed << ": not K3, which the e-shop lacks";
    }
    // No column stav9 was added, so this warehouse has no levels to read; the send fails and
    // leaves exactly one message.
    exchange.sklad = "9";
    settings.set(web_stavpole, "");
    EXPECT_FALSE(send("STA"));
    EXPECT_THAT(dialogs.take(), ElementsAre("Chyba pri aktualizácií stavov skladových kariet..."));
}

TEST_F(EshopLevels, PricesAndFlagsOfTheCardsOnTheEshop) {
    set_card("K1", {{druh_skl::p_ciii, Decimal(30)}, {druh_skl::wtop, 1}});
    set_card("K2", {{druh_skl::wnew, 1}});
    ASSERT_TRUE(send("CEN"));
    ASSERT_TRUE(send("TOP"));
    EXPECT_THAT(
        shop_texts("web_druh_skl", "skl_cislo || p_ci || '/' || p_ciii || ':' || wtop || wnew"),
        ElementsAre("K110.00/30.00:10", "K210.00/0.00:01"));
    // A flag taken back has to reach the shop as well, so TOP must write zeros and not only the
    // flags that are set. K2 keeps its wnew.
    set_card("K1", {{druh_skl::wtop, 0}});
    ASSERT_TRUE(send("TOP"));
    EXPECT_THAT(shop_texts("web_druh_skl", "wtop || ':' || wnew"), ElementsAre("0:0", "0:1"));
    // Still two cards: neither CEN nor TOP has added K3.
    EXPECT_EQ(shop_count("web_druh_skl"), 2);
}

// Each action differs from a running one in a single respect, so a wrong row in the shop points at
// the condition that let it through. The last day counts as running: action 1 ends today and is
// expected.
TEST_F(EshopLevels, ActionPricesOfTheRunningActionsAndTheAgreedOnes) {
    const auto action = [&](int id, int from, int to, const char* valid, const char* warehouse) {
        add_row(s_akcceny::table, {{s_akcceny::id_akcia, id},
                                   {s_akcceny::dzacakc, QDate::currentDate().addDays(from)},
                                   {s_akcceny::dkonakc, QDate::currentDate().addDays(to)},
                                   {s_akcceny::n_p, valid},
                                   {s_akcceny::sklad, warehouse}});
        add_row(druh_skl_ceny::table, {{druh_skl_ceny::id_akcia, id},
                                       {druh_skl_ceny::skl_cislo, "K1"},
                                       {druh_skl_ceny::p_c, Decimal(id)}});
    };
    action(1, -5, 0, "P", "1");  // ends today
    action(2, -5, 5, "N", "1");  // not valid
    action(3, 1, 5, "P", "1");   // not begun
    action(4, -1, 1, "P", "2");  // another warehouse
    add_row(s_akcieweb::table, {{s_akcieweb::skl_cislo, "K1"},
                                {s_akcieweb::dzacakc, QDate::currentDate()},
                                {s_akcieweb::dkonakc, QDate::currentDate()}});
    // The agreed price has no row in s_akcceny, yet its id 7 is expected in web_akcie as well as
    // in web_akcie_ceny.
    add_row(druh_skl_dohceny::table, {{druh_skl_dohceny::id_akcia, 7},
                                      {druh_skl_dohceny::skl_cislo, "K2"},
                                      {druh_skl_dohceny::dkonakc, QDate::currentDate()}});
    // The second pass names action 3, which has not begun, and must leave the same rows as "ALL",
    // with nothing doubled from the first pass.
    for (const char* cpol : {"ALL", "3"}) {
        ASSERT_TRUE(send("ACE", cpol));
        EXPECT_THAT(shop_texts("web_akcie", "id_akcia"), ElementsAre("1", "4", "7")) << cpol;
        EXPECT_THAT(shop_texts("web_akcie_ceny", "id_akcia || skl_cislo"),
                    ElementsAre("1K1", "4K1", "7K2"));
        EXPECT_THAT(shop_texts("web_druh_skl_akcia", "skl_cislo"), ElementsAre("K1"));
    }
    // With this setting only the actions of the exchange's warehouse go, so action 1 of warehouse
    // "1" drops out and action 4 stays. The agreed price 7 stays too.
    settings.set(web_akcsklad, true);
    exchange.sklad = "2";
    ASSERT_TRUE(send("ACE"));
    EXPECT_THAT(shop_texts("web_akcie", "id_akcia"), ElementsAre("4", "7"));
}

TEST_F(EshopLevels, MarketingActionsAndMandatoryItemsAllOrOne) {
    for (const auto& [id, to] : {std::pair(1, 0), std::pair(2, 3), std::pair(3, 30)}) {
        add_row(s_akcm::table, {{s_akcm::id_akcia, id},
                                {s_akcm::popis, QString("Akcia %1").arg(id)},
                                {s_akcm::dkonakc, QDate::currentDate().addDays(to)}});
        add_row(s_akczp::table,
                {{s_akczp::id_akczp, id}, {s_akczp::dkonakc, QDate::currentDate().addDays(to)}});
        add_row(s_akczppol::table, {{s_akczppol::id_akczp, id}, {s_akczppol::skl_cislo, "K1"}});
    }
    // The second run must end with the same rows, so what the first one stored is replaced and not
    // added to.
    for (int run = 0; run < 2; ++run) {
        ASSERT_TRUE(send("CMA", "ALL"));
        ASSERT_TRUE(send("CZP", "ALL"));
        EXPECT_THAT(shop_texts("web_akcm", "id_akcia"), ElementsAre("2", "3"))
            << "one that ends today is over";
        EXPECT_THAT(shop_texts("web_akczp", "id_akcia"), ElementsAre("2", "3"));
        EXPECT_THAT(shop_texts("web_akczppol", "id_akcia"), ElementsAre("2", "3"));
    }
    // Sending one id touches that id alone: action 2 gets its new text and action 3 stays as it
    // was. CZP "1" also brings in an item that ends today, which "ALL" had left out.
    database.update(s_akcm::table, {{s_akcm::popis, "Zmenená"}}, s_akcm::id_akcia == 2);
    ASSERT_TRUE(send("CMA", "2"));
    ASSERT_TRUE(send("CZP", "1"));
    EXPECT_THAT(shop_texts("web_akcm", "id_akcia || popis"), ElementsAre("2Zmenená", "3Akcia 3"));
    EXPECT_THAT(shop_texts("web_akczp", "id_akcia"), ElementsAre("1", "2", "3"));
    EXPECT_THAT(shop_texts("web_akczppol", "id_akcia"), ElementsAre("1", "2", "3"));
}

}  // namespace
}  // namespace ravik

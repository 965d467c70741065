/*
 * Sends company data to a wholesale e-shop's database and compares the rows that arrive there.
 * Each test fills the company's tables, calls send with a section code such as CIS or ODB and
 * reads the web_ tables back as text. Several sections are sent twice to show that a repeat does
 * not double the rows. Settings changed between sends alter what is sent, so later expectations
 * also depend on rows left by earlier steps.
 */
#include "eshop_fixture.h"
#include "schema/eshop.h"
#include "schema/partner.h"
#include "schema/stock.h"

namespace ravik {
namespace {

class Wholesale : public EshopTest {
protected:
    Wholesale() : EshopTest(EshopKind::Wholesale) {
        // The column has to exist before a test adds a card with stav4.
        database.add_column(druh_skl::table, Field{"stav4", types::quantity});
        // This reaches only the groups present at construction. A group that a test inserts later,
        // such as G2, does not get OB.
        database.update(skl_skup::table, {{skl_skup::obrskup, "OB"}}, {});
    }
};

TEST_F(Wholesale, CardsGroupsAndTheExcludedSupplier) {
    add_card("K1", {{Cell("stav4", Decimal(4))}});
    // K2 is in a group without a row of its own, so it arrives with an empty obrskup, and its
    // unset stav4 arrives as 0.000. K3 is marked nepouzivat and must not arrive at all.
    add_card("K2", {{druh_skl::pos_dod, "D9"}, {druh_skl::skupina, "NONE"}});
    add_card("K3", {{druh_skl::nepouzivat, 1}});
    database.insert(skl_skup::table, {{skl_skup::skupina, "G2"}, {skl_skup::zakzobr, 1}});
    for (int run = 0; run < 2; ++run) {
        ASSERT_TRUE(send("CIS"));
        EXPECT_THAT(shop_texts("web_druh_skl", "skl_cislo || '|' || obrskup || '|' || "
                                               "coalesce(stav4::text, '-')"),
                    ElementsAre("K1|OB|4.000", "K2||0.000"));
    }
    // K2 has D9 as its pos_dod. It is already in the shop from the runs above, so the send must
    // also remove a card that no longer qualifies.
    settings.set(web_vylucdod, "D9");
    ASSERT_TRUE(send("CIS"));
    EXPECT_THAT(shop_texts("web_druh_skl", "skl_cislo"), ElementsAre("K1"));

    ASSERT_TRUE(send("SKU", "G1"));
    EXPECT_THAT(shop_texts("web_skl_skup", "skupina || obrskup"), ElementsAre("G1OB"))
        << "a hidden group that is not on the web is not sent";
}

TEST_F(Wholesale, PartnersInTheirLayoutKeepingTheEshopsOwn) {
    database.insert(skl_rozv::table, {{skl_rozv::rozvoz, "R1"}, {skl_rozv::dni, "PO,ST"}});
    const auto add = [&](const QString& code, const QString& kind, const QString& region) {
        database.insert(partner::table, {{partner::partner, code},
                                         {partner::nazov, "Firma " + code},
                                         {partner::druh_part, kind},
                                         {partner::region, region},
                                         {partner::rozvoz, "R1"}});
    };
    add("A1", "OD", "BA");
    // A region of one blank counts as none: this partner drops out when web_partvar is 2.
    add("A2", "OD", " ");
    add("A3", "DO", "BA");
    add("Z1", "OD", "KE");
    // Z1 exists on both sides under different names and must keep the shop's. B1 is unknown to the
    // company and must be gone after the send.
    shop_db->execute("INSERT INTO web_partner (partner, nazov) VALUES ('Z1', 'Vlastný'), "
                     "('B1', 'Starý')");
    for (int run = 0; run < 2; ++run) {
        ASSERT_TRUE(send("ODB"));
        EXPECT_THAT(shop_texts("web_partner", "partner || ':' || nazov"),
                    ElementsAre("A1:Firma A1", "A2:Firma A2", "A3:Firma A3", "Z1:Vlastný"))
            << "the e-shop's own partner survives and is not doubled";
    }
    settings.set(web_partvar, 2);
    ASSERT_TRUE(send("ODB"));
    // A1 gets PO,ST through its route R1. Z1 has the same route in the company, but the shop's own
    // row is left as it was, so its days stay empty.
    EXPECT_THAT(shop_texts("web_partner", "partner || ':' || coalesce(rozvdni, '-')"),
                ElementsAre("A1:PO,ST", "Z1:-"))
        << "customers with a region only";
    settings.set(web_partvar, 1);
    ASSERT_TRUE(send("ODB"));
    // All four partners count here, including A2 without a region and A3 of the other kind.
    EXPECT_EQ(shop_count("web_vpartner"), 4);
}

TEST_F(Wholesale, PromotionsOfWarehouseFourImagesTextsAndColours) {
    const auto promotion = [&](int id, int from, int to, const char* valid, const char* store) {
        // The dates are offsets in days from today, so the cases keep their meaning whenever the
        // test runs.
        add_row(s_akcceny::table, {{s_akcceny::id_akcia, id},
                                   {s_akcceny::dzacakc, QDate::currentDate().addDays(from)},
                                   {s_akcceny::dkonakc, QDate::currentDate().addDays(to)},
                                   {s_akcceny::n_p, valid},
                                   {s_akcceny::sklad, store}});
        add_row(druh_skl_ceny::table,
                {{druh_skl_ceny::id_akcia, id}, {druh_skl_ceny::skl_cislo, "K1"}});
    };
    // The first ends today and still goes, so the last day is included; the second has not begun
    // and goes too. The third fails on n_p, the fourth on its warehouse and the fifth because it
    // ended yesterday.
    promotion(1, -3, 0, "P", "4");
    promotion(2, 30, 40, "P", "4");
    promotion(3, -3, 3, "N", "4");
    promotion(4, -3, 3, "P", "1");
    promotion(5, -9, -1, "P", "4");
    ASSERT_TRUE(send("ACE"));
    ASSERT_TRUE(send("ACE"));
    EXPECT_THAT(shop_texts("web_akcie", "id_akcia"), ElementsAre("1", "2"));
    EXPECT_THAT(shop_texts("web_akcie_ceny", "id_akcia"), ElementsAre("1", "2"));

    add_row(druh_skl_obr::table, {{druh_skl_obr::kluc, "K1"}, {druh_skl_obr::typsub, "bmp"}});
    add_row(druh_skl_pozn::table, {{druh_skl_pozn::kluc, "K1"}, {druh_skl_pozn::poznamka, "N"}});
    // OLD shows whether the texts are touched: it survives while web_lpozn is unset and is
    // replaced by the company's K1 once it is on.
    shop_db->execute("INSERT INTO web_druh_skl_pozn (kluc, poznamka) VALUES ('OLD', 'x')");
    ASSERT_TRUE(send("IMG"));
    EXPECT_THAT(shop_texts("web_druh_skl_obr", "kluc || typsub"), ElementsAre("K1bmp"));
    EXPECT_THAT(shop_texts("web_druh_skl_pozn", "kluc"), ElementsAre("OLD"));
    settings.set(web_lpozn, true);
    ASSERT_TRUE(send("IMG"));
    EXPECT_THAT(shop_texts("web_druh_skl_pozn", "kluc || poznamka"), ElementsAre("K1N"));

    add_row(s_velfar::table, {{s_velfar::id_color, 1}, {s_velfar::nazov, "Modrá"}});
    ASSERT_TRUE(send("FAR"));
    ASSERT_TRUE(send("FAR"));
    EXPECT_THAT(shop_texts("web_s_velfar", "nazov"), ElementsAre("Modrá"));
}

TEST_F(Wholesale, StockAndRelatedItemsRunTheActionsOfTheWholesaleShop) {
    // Both rows end tomorrow, so they have not expired when they are sent.
    add_row(s_akczp::table,
            {{s_akczp::id_akczp, 1}, {s_akczp::dkonakc, QDate::currentDate().addDays(1)}});
    add_row(s_akcm::table,
            {{s_akcm::id_akcia, 2}, {s_akcm::dkonakc, QDate::currentDate().addDays(1)}});
    ASSERT_TRUE(send("STA"));
    ASSERT_TRUE(send("SUP"));
    // The counts are read after both sends, so they do not tell which section filled which table.
    EXPECT_EQ(shop_count("web_akczp"), 1);
    EXPECT_EQ(shop_count("web_akcm"), 1);
}

}  // namespace
}  // namespace ravik

/*
 * These tests send stock cards, groups, attachments and related items from a company's database to
 * an e-shop's database and read the e-shop's tables back. Each test fills the stock tables, runs
 * an exchange by its code and target through send, and compares the rows that arrived as joined
 * text. The company and the shop are separate databases, so a change in stock shows on the shop
 * only after the next send. Several tests repeat a send or make it fail, because a replacement
 * must neither double rows nor lose the ones it was replacing.
 */
#include "eshop_fixture.h"
#include "schema/eshop.h"
#include "schema/partner.h"
#include "schema/stock.h"

namespace ravik {
namespace {

class EshopCards : public EshopTest {
protected:
    // The column stav2 has to exist before a card can be given a stock for warehouse 2. The
    // supplier's code is stored with blanks around it, while the first test expects DOD, so the
    // exchange has to trim it.
    EshopCards() {
        database.add_column(druh_skl::table, Field{"stav2", types::quantity});
        database.insert(
            partner::table,
            {{partner::partner, "D1"}, {partner::nazov, "Dodávateľ"}, {partner::ident, " DOD "}});
    }
    // The value of origsub joins card and type, so K1 with pdf gives K1.pdf, and a test can tell
    // from one text which attachment arrived in which table.
    void attach(const QString& card, const QString& type) {
        add_row(druh_skl_obr::table, {{druh_skl_obr::kluc, card},
                                      {druh_skl_obr::typsub, type},
                                      {druh_skl_obr::origsub, card + "." + type},
                                      {druh_skl_obr::imgbin, QByteArray("\x01\x02")}});
    }
};

// K1 takes the fallbacks and K2 the direct values. The blank main web group of K1 gives way to its
// own group G1 and its stock of -3 arrives as 0.000, while K2 keeps W9 and 7.000.
TEST_F(EshopCards, ACardArrivesWithItsRowAndARerunChangesNothing) {
    add_card("K1", {{druh_skl::wskmain, " "},
                    {druh_skl::vyrobca, "Žltý kôň"},
                    {druh_skl::pos_dod, "D1"},
                    {druh_skl::stav, Decimal(-3)}});
    add_card("K2", {{druh_skl::wskmain, "W9"}, {druh_skl::stav, Decimal(7)}});
    add_row(druh_skl_pozn::table, {{druh_skl_pozn::kluc, "K2"}, {druh_skl_pozn::textfull, "A"}});
    add_row(druh_skl_pozn::table, {{druh_skl_pozn::kluc, "K2"}, {druh_skl_pozn::textfull, "B"}});
    add_row(druh_skl_eshop::table,
            {{druh_skl_eshop::skl_cislo, "K2"}, {druh_skl_eshop::filter2, "Čierna"}});
    // The second pass meets rows that the first one wrote, so an exchange that only inserted would
    // fail or double them here.
    for (int run = 0; run < 2; ++run) {
        ASSERT_TRUE(send("CIS", "ALL"));
        EXPECT_THAT(shop_texts("web_druh_skl", "skl_cislo || '|' || druh || '|' || skupina || "
                                               "'|' || stav || '|' || coalesce(dodavatel, '-')"),
                    ElementsAre("K1|Karta K1|G1|0.000|DOD", "K2|B|W9|7.000|-"))
            << "the name without a full text, the group without a main web group, no negative "
               "stock, the supplier's code, the greatest of the full texts";
        // The expected texts are in text order, not card order, so K2 comes first. It has no
        // maker, which leaves only filter21 and filter2, Cierna and Čierna. The maker of K1 is
        // followed by its plain form.
        EXPECT_THAT(shop_texts("web_druh_skl", "vyrobca || vyrobca1 || filter21 || filter2"),
                    ElementsAre("CiernaČierna", "Žltý kôňZlty kon"))
            << "texts without diacritics beside the texts";
    }
    // Only K1 is named, so its new name and stock must arrive while the row of K2 stays as the
    // full send left it.
    set_card("K1", {{druh_skl::stav, Decimal(4)}, {druh_skl::druh, "Nový"}});
    ASSERT_TRUE(send("CIS", "K1"));
    EXPECT_THAT(shop_texts("web_druh_skl", "skl_cislo || druh || stav"),
                ElementsAre("K1Nový4.000", "K2B7.000"));

    database.erase(druh_skl::table, druh_skl::skl_cislo == "K1");
    ASSERT_TRUE(send("CIS", "K1"));
    EXPECT_THAT(shop_texts("web_druh_skl", "skl_cislo"), ElementsAre("K2"))
        << "a named card that left the stock leaves the e-shop";
}

// The warehouse is trimmed and appended to stav to form the name of the stock column, so " 2 "
// reads stav2 and the shop gets 2.000 instead of the card's ordinary stock.
TEST_F(EshopCards, TheWarehouseNamesTheStockColumnOrNothingIsSent) {
    add_card("K1", {{Cell("stav2", Decimal(2))}});
    exchange.sklad = " 2 ";
    ASSERT_TRUE(send("CIS", "K1"));
    EXPECT_THAT(shop_texts("web_druh_skl", "stav::text"), ElementsAre("2.000"));

    // There is no column stav3. The second value, put unchecked between the quotes of a column
    // name, would read as a condition on stav2 and stav, which both exist, so it must be refused
    // as a name.
    for (const char* warehouse : {"3", "2\" = 0 OR \"stav"}) {
        exchange.sklad = warehouse;
        EXPECT_FALSE(send("CIS", "K1")) << warehouse;
        EXPECT_THAT(dialogs.take(), Contains(Mentions("Chyba pri aktualizácií skladových kariet")));
        // The row is the one sent from warehouse 2. A refresh replaces a card's row, so a bad
        // column must not cost the shop the old one.
        EXPECT_EQ(shop_count("web_druh_skl"), 1) << "nothing was deleted";
    }
}

// K2 is excluded and K3 belongs to a group that is not published, so a send of ALL passes both by.
// Naming K2 sends it all the same, together with its picture.
TEST_F(EshopCards, AttachmentsGoByTheirTypeAndCardsOutsideTheWebOnlyWhenNamed) {
    add_card("K1");
    add_card("K2", {{druh_skl::excludecen, 1}});
    add_card("K3", {{druh_skl::skupina, "ZZ"}});
    // The types sort the attachments: jpg and PNG go to the pictures whatever their case, pdf goes
    // to the documents, and bmp goes to neither table.
    for (const char* type : {"jpg", "PNG", "bmp", "pdf"})
        attach("K1", type);
    attach("K2", "gif");
    // The note holds a semicolon and both kinds of quotes, which must reach the shop unchanged and
    // not break the statement that carries them.
    add_row(druh_skl_pozn::table,
            {{druh_skl_pozn::kluc, "K1"}, {druh_skl_pozn::poznamka, "Pozn; 'x' \"y\""}});
    ASSERT_TRUE(send("CIS", "ALL"));
    EXPECT_THAT(shop_texts("web_druh_skl", "skl_cislo"), ElementsAre("K1"));
    EXPECT_THAT(shop_texts("web_druh_skl_obr", "origsub"), ElementsAre("K1.PNG", "K1.jpg"));
    EXPECT_THAT(shop_texts("web_druh_skl_doc", "origsub"), ElementsAre("K1.pdf"));
    EXPECT_THAT(shop_texts("web_druh_skl_pozn", "poznamka"), ElementsAre("Pozn; 'x' \"y\""));

    ASSERT_TRUE(send("CIS", "K2"));
    EXPECT_THAT(shop_texts("web_druh_skl", "skl_cislo"), ElementsAre("K1", "K2"));
    EXPECT_THAT(shop_texts("web_druh_skl_obr", "origsub"),
                ElementsAre("K1.PNG", "K1.jpg", "K2.gif"))
        << "one card's refresh leaves the others' attachments";
}

// With the extended cards switched on, the shop gets the names behind the codes, Farba for F1 and
// Šírka for R1, instead of the codes themselves.
TEST_F(EshopCards, ExtendedCardsCarryTheNamesOfTheirCodes) {
    settings.set(web_kartyext, true);
    add_card("K1", {{druh_skl::rezerva3, "R1"}});
    add_row(druh_skl_eshop::table,
            {{druh_skl_eshop::skl_cislo, "K1"}, {druh_skl_eshop::filter1, "F1"}});
    add_row(s_filter::table,
            {{s_filter::id, "F1"}, {s_filter::nazov, "Farba"}, {s_filter::nazov1, "Farba1"}});
    add_row(s_rezerva3::table, {{s_rezerva3::id, "R1"}, {s_rezerva3::nazov, "Šírka"}});
    ASSERT_TRUE(send("CIS", "K1"));
    // The text ends with a bare separator because rezerva31 arrives empty. It may not be null,
    // since one null operand would make the whole joined text null in SQL.
    EXPECT_THAT(shop_texts("web_druh_skl", "filter1 || '|' || filter11 || '|' || rezerva3 || '|' "
                                           "|| rezerva31"),
                ElementsAre("Farba|Farba1|Šírka|"));
}

// Membership of G1 comes from the card's own group or from its list. A and C belong to it, D is
// excluded, and B lists only G12, which must not count as G1 merely because it begins the same
// way.
TEST_F(EshopCards, AGroupIsReplacedByItsMembersWithoutDoublingThem) {
    add_card("A", {{druh_skl::wskupina, "G12,G1"}});
    add_card("B", {{druh_skl::wskupina, "G12"}, {druh_skl::skupina, "X"}});
    add_card("C", {{druh_skl::skupina, "G1"}});
    add_card("D",
             {{druh_skl::skupina, "X"}, {druh_skl::wskupina, "G1"}, {druh_skl::excludecen, 1}});
    attach("B", "jpg");
    // B is put on the shop by name first, so the group's send has a foreign card and its picture
    // that it must leave alone.
    ASSERT_TRUE(send("CIS", "B"));
    ASSERT_TRUE(send("SPOL", "G1"));
    EXPECT_THAT(shop_texts("web_druh_skl", "skl_cislo"), ElementsAre("A", "B", "C"));
    EXPECT_THAT(shop_texts("web_druh_skl_obr", "kluc"), ElementsAre("B"))
        << "a card of another group keeps its pictures";

    // B is now a member but already has a row from its own send. The replacement must clear that
    // row as well, or B would collide with itself or appear twice.
    set_card("B", {{druh_skl::wskupina, "G12,G1"}});
    ASSERT_TRUE(send("SPOL", "G1")) << "a card on the e-shop that has joined the group";
    EXPECT_THAT(shop_texts("web_druh_skl", "skl_cislo"), ElementsAre("A", "B", "C"));

    settings.set(s_eshsku, 1);
    ASSERT_TRUE(send("SPOL", "G1"));
    EXPECT_THAT(shop_texts("web_druh_skl", "skl_cislo"), ElementsAre("A", "B", "C"))
        << "only through the list: C, of the group by its own group only, stays from before";
    // A is gone from stock, so a list of the group's present members no longer contains it, yet
    // its row must still leave the shop.
    database.erase(druh_skl::table, druh_skl::skl_cislo == "A");
    ASSERT_TRUE(send("SPOL", "G1"));
    EXPECT_THAT(shop_texts("web_druh_skl", "skl_cislo"), ElementsAre("B", "C"));
    EXPECT_TRUE(send("SPOL", " ")) << "an empty group does nothing";

    // The warehouse is wrong again, this time for a group. The failure must leave both the cards
    // and the single picture of B as they were.
    exchange.sklad = "3";
    EXPECT_FALSE(send("SPOL", "G1")) << "a warehouse that names no stock column";
    EXPECT_THAT(dialogs.take(), Contains(Mentions("Chyba pri mazani poloziek skupiny")));
    EXPECT_THAT(shop_texts("web_druh_skl", "skl_cislo"), ElementsAre("B", "C"));
    EXPECT_THAT(shop_texts("web_druh_skl_obr", "kluc"), ElementsAre("B"))
        << "the pictures of the cards that stayed are not sent a second time";
}

// One card that cannot be stored makes the whole replacement fail. K1 is fine by itself, yet it
// too must keep its earlier row and picture, so the deletion and the insertion have to succeed or
// fail together.
TEST_F(EshopCards, AFailedReplacementKeepsTheCardsThatTheEshopHad) {
    add_card("K1", {{druh_skl::wskupina, "G1"}});
    add_card("K2", {{druh_skl::wskupina, "G1"}});
    attach("K1", "jpg");
    ASSERT_TRUE(send("CIS", "ALL"));
    // Too wide for the e-shop's column of stock.
    set_card("K2", {{druh_skl::stav, Decimal(12345678)}});
    const struct {
        const char* cco;
        const char* cpol;
    } cases[] = {{"CIS", "ALL"}, {"SPOL", "G1"}};
    // Both ways of replacing many cards are tried on the same shop. The text K15.000 is card K1
    // with a stock of 5.000, the value from before the change.
    for (const auto& each : cases) {
        EXPECT_FALSE(send(each.cco, each.cpol)) << each.cco;
        EXPECT_THAT(shop_texts("web_druh_skl", "skl_cislo || stav"),
                    ElementsAre("K15.000", "K25.000"))
            << each.cco;
        EXPECT_THAT(shop_texts("web_druh_skl_obr", "kluc"), ElementsAre("K1")) << each.cco;
        EXPECT_THAT(dialogs.take(), Contains(Mentions("Chyba pri aktualizácií skladových kariet")));
    }
}

// A group goes out with ALL only if its list of e-shops names this one. G1 lists eshop1 and is
// sent, while G2 lists another shop and stays behind.
TEST_F(EshopCards, GroupsWithTheirDocuments) {
    database.insert(skl_skup::table, {{skl_skup::skupina, "G2"}, {skl_skup::text_, "Dva"}});
    add_row(s_esh_skup::table, {{s_esh_skup::skupina, "G1"}, {s_esh_skup::prpredaj, "ks"}});
    add_row(skl_skup_doc::table, {{skl_skup_doc::kluc, "G1"}, {skl_skup_doc::popis, "Návod"}});
    add_row(skl_skweb::table, {{skl_skweb::skupina, "G1"}, {skl_skweb::eshops, "eshop1,eshop2"}});
    add_row(skl_skweb::table, {{skl_skweb::skupina, "G2"}, {skl_skweb::eshops, "other"}});
    for (int run = 0; run < 2; ++run) {
        ASSERT_TRUE(send("SKU", "ALL"));
        EXPECT_THAT(shop_texts("web_skl_skup", "skupina || prpocet || nezobr_cena"),
                    ElementsAre("G1ks0"));
        EXPECT_THAT(shop_texts("web_skl_skup_doc", "popis"), ElementsAre("Návod"));
    }
    // Naming G2 sends it despite its list of shops. It has no row of e-shop settings, so prpocet
    // arrives as null and the query shows a dash.
    ASSERT_TRUE(send("SKE", "G2"));
    EXPECT_THAT(shop_texts("web_skl_skup", "skupina || coalesce(prpocet, '-')"),
                ElementsAre("G1ks", "G2"));
    ASSERT_TRUE(send("SKD", "G1"));
    EXPECT_THAT(shop_texts("web_skl_skup", "skupina"), ElementsAre("G2"));
    EXPECT_THAT(shop_texts("web_skl_skup_doc", "kluc"), ElementsAre("G1"))
        << "deleting a group leaves its documents";
}

// The list "K2, K3;K1" is split at commas and semicolons and trimmed, and the card's own number is
// dropped, which leaves K2 and K3 for K1.
TEST_F(EshopCards, RelatedItemsReplaceThoseOfTheCardsThatHaveThem) {
    add_row(druh_skl_pozn::table, {{druh_skl_pozn::kluc, "K1"}});
    database.add_column(druh_skl_pozn::table, Field{"suv_karty", types::memo});
    // The empty condition updates every row of notes, and here that is the single row of K1.
    database.update(druh_skl_pozn::table, {{Cell("suv_karty", "K2, K3;K1")}}, {});
    // The row OLD belongs to K1, which has a list, so it must be replaced. K9 has no list in the
    // company, so its related item must survive.
    shop_db->execute("INSERT INTO web_druh_skl_suvpol VALUES ('K1', 'OLD'), ('K9', 'K8')");
    for (int run = 0; run < 2; ++run) {
        ASSERT_TRUE(send("SUP", "ALL"));
        EXPECT_THAT(shop_texts("web_druh_skl_suvpol", "skl_cislo || skl_csuv"),
                    ElementsAre("K1K2", "K1K3", "K9K8"));
    }
    // A related card too long for the e-shop's column.
    database.update(druh_skl_pozn::table, {{Cell("suv_karty", "K4;" + QString(60, 'Z'))}}, {});
    // The new list also holds K4, which would fit. It must not arrive alone, nor may the old K2
    // and K3 be lost.
    EXPECT_FALSE(send("SUP", "ALL"));
    EXPECT_THAT(shop_texts("web_druh_skl_suvpol", "skl_cislo || skl_csuv"),
                ElementsAre("K1K2", "K1K3", "K9K8"))
        << "kept as they were";
}

}  // namespace
}  // namespace ravik

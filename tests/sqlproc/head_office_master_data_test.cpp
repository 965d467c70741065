/*
 * Checks how cards, groups, promotions, barcodes, partners and directory keys travel between a
 * branch and its head office. Each test gives the two databases different rows, runs an operation
 * code and compares the tables. What matters is who wins when both sides have a row: some
 * operations overwrite it in part, some just add what is lacking and others replace the whole
 * table. Several runs are repeated to show that the result settles.
 */
#include "head_office_fixture.h"
#include "schema/eshop.h"
#include "schema/partner.h"
#include "schema/stock.h"

namespace ravik {
namespace {

class HeadOfficeMasterData : public HeadOfficeTest {
protected:
    // The name defaults to "Karta " and the number; `cells` is merged later and can replace it.
    static void add_card(Database& side, const QString& number, const Record& cells = {}) {
        Record card{{druh_skl::skl_cislo, number}, {druh_skl::druh, "Karta " + number}};
        card.merge(cells);
        side.insert(druh_skl::table, card);
    }
    static void add_partner(Database& side, const QString& code, const QString& kind,
                            const QString& name) {
        side.insert(partner::table,
                    {{partner::partner, code}, {partner::druh_part, kind}, {partner::nazov, name}});
    }
    // Adds the promotion together with one price row for card K1 under the same id, so a test can
    // see whether both tables move together.
    static void add_promotion(Database& side, int id, QDate from, QDate to,
                              const QString& warehouse = {}) {
        side.insert(s_akcceny::table, {{s_akcceny::id_akcia, id},
                                       {s_akcceny::dzacakc, from},
                                       {s_akcceny::dkonakc, to},
                                       {s_akcceny::sklad, warehouse}});
        side.insert(druh_skl_ceny::table,
                    {{druh_skl_ceny::id_akcia, id}, {druh_skl_ceny::skl_cislo, "K1"}});
    }
    QStringList cards(Database& side) {
        return texts(side, "druh_skl", "CONCAT(skl_cislo, ' ', druh, ' ', stav)");
    }
};

TEST_F(HeadOfficeMasterData, CardsGroupsPromotionsAndCodesComeDownFromTheHeadOffice) {
    const QDate today = clock.today();
    // The two sides hold different stock for K2, 9 here and 4 at the branch. After the run the
    // branch has the new name with its own 4, while K1, which it lacked, arrives with the 9.
    add_card(peer, "K1", {{druh_skl::stav, Decimal(9)}});
    add_card(peer, "K2", {{druh_skl::druh, "Nový názov"}, {druh_skl::stav, Decimal(9)}});
    add_card(database, "K2", {{druh_skl::stav, Decimal(4)}});
    add_card(database, "K3");
    peer.insert(
        skl_skup::table,
        {{skl_skup::skupina, "G1"}, {skl_skup::text_, "Centrála"}, {skl_skup::parent, "H"}});
    peer.insert(skl_skup::table, {{skl_skup::skupina, "G2"}});
    // G1 exists on both sides with another text and parent. The branch takes the text but keeps
    // its parent B, which gives "G1CentrálaB".
    database.insert(
        skl_skup::table,
        {{skl_skup::skupina, "G1"}, {skl_skup::text_, "Pobočka"}, {skl_skup::parent, "B"}});
    // Promotion 1 ends today and still counts, 2 starts tomorrow and does not. Promotion 3 belongs
    // to warehouse 7 but comes along as long as this test has set no warehouse. Promotion 4 exists
    // just at the branch and is removed.
    add_promotion(peer, 1, today.addDays(-3), today);
    add_promotion(peer, 2, today.addDays(1), today.addDays(9));
    add_promotion(peer, 3, today, today, "7");
    add_promotion(database, 4, today, today);
    peer.insert(druh_skl_ean::table, {{druh_skl_ean::skl_cislo, "K1"}, {druh_skl_ean::ean, "858"}});
    database.insert(druh_skl_ean::table, {{druh_skl_ean::ean, "111"}});
    // The second pass starts from the result of the first and must end in the same state, without
    // duplicates or stock taken over.
    for (int run_number = 0; run_number < 2; ++run_number) {
        ASSERT_TRUE(run("KAR"));
        EXPECT_THAT(cards(database),
                    ElementsAre("K1 Karta K1 9.000", "K2 Nový názov 4.000", "K3 Karta K3 0.000"))
            << "the branch keeps its stock and its own cards";
        EXPECT_THAT(texts(database, "skl_skup", "CONCAT(skupina, text, parent)"),
                    ElementsAre("G1CentrálaB", "G2"));
        EXPECT_THAT(texts(database, "s_akcceny", "id_akcia"), ElementsAre("1", "3"));
        EXPECT_THAT(texts(database, "druh_skl_ceny", "id_akcia"), ElementsAre("1", "3"));
        EXPECT_THAT(texts(database, "druh_skl_ean", "ean"), ElementsAre("858"));
    }
    // With warehouse 8 set, promotion 3 of warehouse 7 is dropped, and 1 remains because its
    // warehouse is blank.
    exchange.sklad = "8";
    ASSERT_TRUE(run("AKC"));
    EXPECT_THAT(texts(database, "s_akcceny", "id_akcia"), ElementsAre("1"))
        << "a promotion of another warehouse goes";
    EXPECT_THAT(cards(peer), ElementsAre("K1 Karta K1 9.000", "K2 Nový názov 9.000"));
}

TEST_F(HeadOfficeMasterData, AboveTwoThousandCardsOnlyTheRecentlyChangedAreOverwritten) {
    const DateTime now = clock.now();
    // K1 was changed six days ago and K2 four days ago, so the two lie on either side of the age
    // limit that applies to large card files.
    add_card(
        peer, "K1",
        {{druh_skl::druh, "Stará zmena"}, {druh_skl::caszmeny, now - std::chrono::hours(24 * 6)}});
    add_card(
        peer, "K2",
        {{druh_skl::druh, "Nová cena"}, {druh_skl::pos_zmena, now - std::chrono::hours(24 * 4)}});
    add_card(database, "K1");
    add_card(database, "K2");
    // K1, K2 and these 1998 make exactly 2000 cards, the largest number at which every card is
    // still overwritten.
    database.execute("INSERT INTO druh_skl (skl_cislo) SELECT 'X' || n FROM "
                     "generate_series(1, 1998) AS n");
    ASSERT_TRUE(run("KAR"));
    EXPECT_THAT(texts(database, "druh_skl", "druh", "skl_cislo IN ('K1', 'K2')"),
                ElementsAre("Nová cena", "Stará zmena"))
        << "2000 cards are few";
    // Plain SQL changes both names but leaves the change times as they were, so the cards keep
    // their ages of six and four days.
    peer.execute("UPDATE druh_skl SET druh = 'Ešte raz'");
    // This is card 2001. From here K2 takes the new name, and K1 keeps the one it got in the first
    // run.
    database.execute("INSERT INTO druh_skl (skl_cislo) VALUES ('X0')");
    ASSERT_TRUE(run("KAR"));
    EXPECT_THAT(texts(database, "druh_skl", "druh", "skl_cislo IN ('K1', 'K2')"),
                ElementsAre("Ešte raz", "Stará zmena"));
}

TEST_F(HeadOfficeMasterData, PartnersAndCardsThatEitherSideLacksGoAcross) {
    // The names tell where a row came from: "Centrála" was entered in `database`, "Pobočka" in
    // `peer`. P2 exists on both sides under different names.
    add_partner(database, "P1", "OD", "Centrála P1");
    add_partner(database, "P2", "OD", "Centrála P2");
    add_partner(peer, "P2", "D", "Pobočka P2");
    add_partner(peer, "P3", "S", "Pobočka P3");
    for (int run_number = 0; run_number < 2; ++run_number) {
        ASSERT_TRUE(run("PAR"));
        EXPECT_THAT(texts(database, "partner", "CONCAT(partner, ' ', nazov)"),
                    ElementsAre("P1 Centrála P1", "P2 Centrála P2", "P3 Pobočka P3"));
        EXPECT_THAT(texts(peer, "partner", "CONCAT(partner, ' ', nazov)"),
                    ElementsAre("P1 Centrála P1", "P2 Pobočka P2", "P3 Pobočka P3"))
            << "a partner of both keeps each side's own data";
    }
    EXPECT_THAT(texts(peer, "partner", "_upper_nazov", "partner = 'P1'"),
                ElementsAre("CENTRÁLA P1"))
        << "the peer finds a partner that came through the link by its name";
    // By now the peer holds P1, P2 and P3. This operation replaces instead of adding, so P2 takes
    // the peer's name, and P3 of kind S disappears although both sides had it.
    ASSERT_TRUE(run("ODB"));
    EXPECT_THAT(texts(database, "partner", "CONCAT(partner, ' ', nazov)"),
                ElementsAre("P1 Centrála P1", "P2 Pobočka P2"))
        << "only the peer's customers stay, suppliers go";
}

TEST_F(HeadOfficeMasterData, AFullCardReplacementThatCannotBeReadKeepsTheCards) {
    add_card(database, "K9");
    add_card(peer, "K1");
    peer.insert(s_rvkdirkeys::table, {{s_rvkdirkeys::texttl, "Káva"}});
    // If the flag turned the direction, K9 would survive here. Instead the peer's K1 replaces it,
    // as without the flag.
    ASSERT_TRUE(run("KAF", true)) << "the flag does not reach its transfers";
    EXPECT_THAT(texts(database, "druh_skl", "skl_cislo"), ElementsAre("K1"));
    EXPECT_THAT(texts(database, "s_rvkdirkeys", "texttl"), ElementsAre("Káva"));
    database.insert(s_rvkdirkeys::table, {{s_rvkdirkeys::texttl, "Čaj"}});
    ASSERT_TRUE(run("KEY", true)) << "this side is the head office";
    // The list is in the order of character codes, where K comes before Č.
    EXPECT_THAT(texts(peer, "s_rvkdirkeys", "texttl"), ElementsAre("Káva", "Čaj"));
    // Without column kp the peer's cards can no longer be read. K1 must still be there afterwards,
    // so a failed replacement may not leave the table emptied.
    peer.execute("ALTER TABLE druh_skl RENAME COLUMN kp TO kp_old");
    EXPECT_FALSE(run("KAF"));
    EXPECT_THAT(texts(database, "druh_skl", "skl_cislo"), ElementsAre("K1"));
}

}  // namespace
}  // namespace ravik

/*
 * The cleaning run collects the cards that still belong on the e-shop, writes them to a list there
 * and lets the shop's own procedure delete the rest. The tests put each card in stock and on the
 * shop at once, run the cleaning, and compare the list, the remaining cards and the flags in
 * stock. If no card qualifies, the run stops before it changes anything.
 */
#include "eshop_fixture.h"
#include "schema/eshop.h"
#include "schema/stock.h"

namespace ravik {
namespace {

class EshopCleanUp : public EshopTest {
protected:
    // Group 12 is published through webcen and group 99 is not, so a card in 99 can stay only
    // through its list.
    EshopCleanUp() {
        database.insert(skl_skup::table, {{skl_skup::skupina, "12"}, {skl_skup::webcen, 1}});
        database.insert(skl_skup::table, {{skl_skup::skupina, "99"}});
    }
    // The card is inserted into the shop directly, without an exchange, so even cards that no send
    // would pick are there to be cleaned away. The flag starts set, which makes its clearing
    // visible.
    void add(const QString& card, const QString& group, const QString& list, int excluded = 0) {
        add_card(card, {{druh_skl::skupina, group},
                        {druh_skl::wskupina, list},
                        {druh_skl::excludecen, excluded},
                        {druh_skl::wcompare, true}});
        shop_db->execute(Sql("INSERT INTO web_druh_skl (skl_cislo) VALUES (?)", {card}));
    }
    // The cards are selected in order of their number, so the tests can compare them as a fixed
    // sequence.
    QStringList flagged() {
        QStringList cards;
        for (const Record& row :
             database.select(druh_skl::table, druh_skl::wcompare == true, "skl_cislo"))
            cards << row.get(druh_skl::skl_cislo);
        return cards;
    }
};

TEST_F(EshopCleanUp, KeepsTheCardsOfThePublishedGroupsAndClearsTheFlagOfTheOthers) {
    add("A", "99", "12,123");  // the rest 123 holds 12, not at its end
    add("B", "99", "123,12");  // the rest ends with 12
    add("C", "99", "12,45");
    // D has the same groups as C and differs only in being excluded, which alone must remove it.
    add("D", "99", "12,45", 1);
    add("E", "G1", "");
    add("F", "99", "");
    // The leftover entry must be gone afterwards, since the list is rebuilt on each run and not
    // added to.
    shop_db->execute("INSERT INTO web_druh_zoz VALUES ('OLD')");
    ASSERT_TRUE(send("CIS", "CLEAN"));
    EXPECT_THAT(shop_texts("web_druh_zoz", "skl_cislo"), ElementsAre("B", "C", "E"));
    EXPECT_THAT(shop_texts("web_druh_skl", "skl_cislo"), ElementsAre("B", "C", "E"))
        << "the e-shop's procedure ran";
    EXPECT_THAT(flagged(), ElementsAre("B", "C", "E"));
    EXPECT_FALSE(exchange.lrustepl == false) << "batch mode opens no window";

    settings.set(s_eshsku, 1);
    ASSERT_TRUE(send("CIS", "CLEAN"));
    EXPECT_THAT(shop_texts("web_druh_zoz", "skl_cislo"), ElementsAre("B", "C"))
        << "only through the list";
}

// A lists only 45, which is not published, so the list would be empty and would wipe the shop. The
// run therefore succeeds and leaves both the row and the flag of A.
TEST_F(EshopCleanUp, NothingTakenChangesNothingAndAFailureStillClearsTheFlags) {
    add("A", "99", "45");
    ASSERT_TRUE(send("CIS", "CLEAN"));
    EXPECT_THAT(flagged(), ElementsAre("A"));
    EXPECT_EQ(shop_count("web_druh_skl"), 1);

    add("B", "G1", "");
    // Without the procedure the run fails after it has chosen its cards. The flag of A is cleared
    // even so, and only B keeps one.
    shop_db->execute("DROP PROCEDURE web_druh_clean()");
    exchange.web_lbatch = false;
    EXPECT_FALSE(exchange.web_clean("CIS"));
    EXPECT_THAT(flagged(), ElementsAre("B"));
    EXPECT_FALSE(exchange.lrustepl);
    ASSERT_FALSE(progress.states.empty());
    EXPECT_EQ(progress.states.front().total, 1);
    EXPECT_FALSE(progress.states.back().running) << "the window was released";
    // Another code returns success although the procedure is still missing, so it cannot have
    // tried to call it.
    EXPECT_TRUE(exchange.web_clean("SKU")) << "only the cards are cleaned";
}

}  // namespace
}  // namespace ravik

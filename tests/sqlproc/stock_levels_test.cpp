/*
 * Checks how stock levels are computed from documents and how purchase and sale totals are written
 * into document headers. StockLevels and DocumentTotals each prepare cards and documents with
 * stale or marker values in the target columns, so a value that was not rewritten shows up. The
 * tests then run a method of `stock` and read the tables, the view or the PostgreSQL catalogue.
 * The last test runs without a server and expects a refusal.
 */
#include "sqlproc/server_stock_fixture.h"

#include "platform/store/cursor.h"

namespace ravik {
namespace {

// Each card stands for one case: A for ordinary movements, B for a transfer without stock, E for
// stale levels without documents, U for a warehouse that is not listed, and W for work.
class StockLevels : public ServerStock {
protected:
    StockLevels() {
        for (const char* card : {"A", "B", "E", "U"})
            add_card(card);
        add_card("W", {{druh_skl::praca, true}});
        database.update(druh_skl::table, {{druh_skl::stav, Decimal(99)}},
                        druh_skl::skl_cislo == "E");
        // `stav1` is a column the fixture adds at run time, so it is named in plain SQL. The 99s
        // must become 0, which shows that cards without movements are recomputed too.
        database.execute("UPDATE druh_skl SET stav1 = 99 WHERE skl_cislo = 'E'");
        // The lines are of kind "V" even here; the header's kind decides that they add. For A,
        // warehouse "1" gets 10 − (3 − 1) − 4 − 2 = 2, "2" gets 4 and "XXX" gets 2, together 8.
        add_document("P1", "P", "1", {{"A", 10}, {"W", 7}, {"U", 0}});
        add_document("V1", "V", "1", {{"A", 3}, {"A", -1}});
        // A transfer's issuing line moves the stock; its receiving line counts nowhere.
        add_document("R1", "R", "1", {{"A", 4}, {"A", 100, "P"}, {"B", 5}}, {}, "2");
        add_document("R2", "R", "1", {{"A", 2}}, {}, "XXX");
        // Warehouse "9" has neither a row nor a column, so these 6 appear in U's total `stav` and
        // in no warehouse column.
        add_document("P9", "P", "9", {{"U", 6}});
    }
};

TEST_F(StockLevels, TheLevelsFollowTheStockRule) {
    // A transfer into its own warehouse gives to it and takes nothing.
    add_card("S");
    // Source and target are both "1": `stav1` rises by 3, yet the total stays 0.
    add_document("R3", "R", "1", {{"S", 3}}, {}, "1");
    ASSERT_TRUE(stock.sql_aktstav());
    const struct {
        const char* card;
        const char* levels;
    } cases[] = {
        {"A", "stav=8 stav1=2 stav2=4 stavxxx=2 stavrrr=0"},
        {"B", "stav=0 stav1=-5 stav2=5 stavxxx=0 stavrrr=0"},
        {"W", "stav=0 stav1=0 stav2=0 stavxxx=0 stavrrr=0"},
        {"E", "stav=0 stav1=0 stav2=0 stavxxx=0 stavrrr=0"},
        {"U", "stav=6 stav1=0 stav2=0 stavxxx=0 stavrrr=0"},
        {"S", "stav=0 stav1=3 stav2=0 stavxxx=0 stavrrr=0"},
    };
    for (const auto& [card, expected] : cases)
        EXPECT_EQ(levels(card), expected) << card;
    EXPECT_TRUE(dialogs.messages.empty());
}

// The second argument of `sql_aktstav` limits the run to the cards of one document, the first to
// one card.
TEST_F(StockLevels, ADocumentRecomputesOnlyItsCardsOverAllTheirDocuments) {
    ASSERT_TRUE(stock.sql_aktstav());
    // The header's warehouse "2" counts, not the line's default "1": B's `stav2` goes from 5 to 6.
    // Its `stav1` stays −5, since R1 is summed again as well.
    add_document("P2", "P", "2", {{"B", 1}});
    // A wrong value as a marker: it survives the run for P2 and is put right by the run for the
    // card itself.
    database.execute("UPDATE druh_skl SET stav = 50 WHERE skl_cislo = 'A'");
    ASSERT_TRUE(stock.sql_aktstav({}, QString("P2")));
    EXPECT_EQ(levels("B"), "stav=1 stav1=-5 stav2=6 stavxxx=0 stavrrr=0");
    EXPECT_EQ(levels("A"), "stav=50 stav1=2 stav2=4 stavxxx=2 stavrrr=0") << "not in scope";
    ASSERT_TRUE(stock.sql_aktstav(QString("A")));
    EXPECT_EQ(levels("A"), "stav=8 stav1=2 stav2=4 stavxxx=2 stavrrr=0");
}

TEST_F(StockLevels, AWarehouseWithoutItsColumnFailsAndKeepsTheEarlierLevels) {
    ASSERT_TRUE(stock.sql_aktstav());
    database.insert(sklady::table, {{sklady::sklad, "7"}});
    // With this receipt A would have 9 in total and 3 in "1". The old levels show that the failed
    // run left nothing half written.
    add_document("P3", "P", "1", {{"A", 1}});
    EXPECT_FALSE(stock.sql_aktstav());
    EXPECT_EQ(levels("A"), "stav=8 stav1=2 stav2=4 stavxxx=2 stavrrr=0");
}

TEST_F(StockLevels, TheCardsKeepRoomOnTheirPagesUnlessTheirFillWasChosen) {
    // Reads the table's storage options from the PostgreSQL catalogue. A fill factor of 50 leaves
    // half of each page free, so updated rows can stay on their page.
    const auto fill = [&] {
        return database
            .query_value("SELECT array_to_string(reloptions, ',') FROM pg_class WHERE oid = "
                         "to_regclass('druh_skl')")
            .text();
    };
    const struct {
        const char* chosen;
        QString kept;
    } cases[] = {{nullptr, "fillfactor=50"}, {"70", "fillfactor=70"}};
    for (const auto& [chosen, kept] : cases) {
        // The previous round leaves its fill factor on the table, so each round must start from
        // none.
        database.execute("ALTER TABLE druh_skl RESET (fillfactor)");
        if (chosen)
            database.execute(
                Sql(QString("ALTER TABLE druh_skl SET (fillfactor = %1)").arg(chosen)));
        ASSERT_TRUE(stock.sql_aktstav());
        EXPECT_EQ(fill(), kept);
        EXPECT_EQ(levels("A"), "stav=8 stav1=2 stav2=4 stavxxx=2 stavrrr=0");
    }
}

TEST_F(StockLevels, OneCardInOneWarehouse) {
    const struct {
        Value warehouse;
        Value answer;
    } cases[] = {
        {QString("1"), Decimal(2)},
        {QString("2"), Decimal(4)},
        {QString("5"), Decimal()},
        {QString(" "), true},
    };
    // No levels are computed beforehand, so the answers cannot rest on an earlier `sql_aktstav`.
    // An unknown warehouse answers zero, and a blank one answers true instead of a number.
    for (const auto& [warehouse, answer] : cases)
        EXPECT_EQ(stock.sql_aktstav_sklcis(QString("A"), warehouse), answer) << warehouse.text();
    EXPECT_TRUE(workspace.is_open("odpoved_sql"));
    // The warehouse must be a text; a number is refused with a message and false.
    EXPECT_EQ(stock.sql_aktstav_sklcis(QString("A"), Decimal(1)), Value(false));
    EXPECT_THAT(dialogs.take(), ElementsAre("Chyba pri nacitani skladu..."));
}

TEST_F(StockLevels, TheViewHasAColumnForEachWarehouseAndOnlyTheCardsInUse) {
    add_card("N", {{druh_skl::nepouzivat, 1}});
    stock.sql_druhy_stav();
    const Records cards = database.query("SELECT * FROM s_druhy ORDER BY skl_cislo");
    // A, B, E, U and W remain; N is marked as not used. The size is asserted first because `front`
    // below needs a row.
    ASSERT_EQ(cards.size(), 5u);
    QStringList names;
    for (const Cell& cell : cards.front().cells())
        names << cell.name();
    // The first 26 columns are passed over; with the five named here the view has 31.
    EXPECT_EQ(names.mid(26).join(' '), "zpol stavxxx stavrrr stav1 stav2");
    EXPECT_EQ(names.size(), 31);
    stock.sql_druhy_stav();  // Replaces its view.
    EXPECT_TRUE(dialogs.messages.empty());
    // As with the levels, a listed warehouse without its column makes the view fail.
    database.insert(sklady::table, {{sklady::sklad, "7"}});
    stock.sql_druhy_stav();
    EXPECT_THAT(dialogs.take(), ElementsAre("chyba pri vytvoreni view..."));
}

TEST_F(StockLevels, TheColumnsAreDescribedInTheCatalogue) {
    // The blanks must be trimmed, and the apostrophe in the next text must survive being put into
    // an SQL comment.
    settings.set(s_txvyr, "  Výrobca ");
    settings.set(s_txrez4, "O'Brien");
    ASSERT_TRUE(stock.sql_popis_stav());
    const auto described = [&](const QString& column) {
        // `col_description` wants the column's number, which is looked up by name in the current
        // schema.
        return database
            .query_value({"SELECT col_description('druh_skl'::regclass, ordinal_position::int) "
                          "FROM information_schema.columns WHERE table_schema = current_schema() "
                          "AND table_name = 'druh_skl' AND column_name = ?",
                          {column}})
            .text();
    };
    EXPECT_EQ(described("stav1"), "Stav1");
    EXPECT_EQ(described("stavxxx"), "");
    EXPECT_EQ(described("vyrobca"), "Výrobca");
    EXPECT_EQ(described("rezerva4"), "O'Brien");
    EXPECT_EQ(described("location"), "");
    EXPECT_TRUE(stock.popis_chyby.isEmpty());
}

class DocumentTotals : public ServerStock {
protected:
    DocumentTotals() {
        add_card("A");
        // Issue lines of two discounts, rounded each to one place; a return with its own price.
        add_document("V1", "V", "1",
                     {{"A", 3, "V", 5, 3.33, 4, 10},
                      {"A", 2, "V", 5, 3.33, 4, 10},
                      {"A", 1, "V", 5, 2.22, 2.5, 0},
                      {"A", -1, "V", 6, 2.22, 2.5, 0}});
        // Issues are costed from these rows and returns from their own line: 6 × 5 − 1 × 6 = 24.
        // V2 has no such rows, so its line price of 5 is ignored and its total is 0.
        add_purchase_rows("V1", "A", 6, 5);
        add_document("V2", "V", "1", {{"A", 4, "V", 5}});  // No rows of purchase prices.
        add_document("V3", "V", "1", {{"A", 4, "V", 5}}, {{skl_dokl::archiv, "2025"}});
        add_document("P1", "P", "1", {{"A", 10, "P", 5}});
        // A document without lines still costs its purchase rows, 2 × 7 = 14.
        add_document("X1", "V", "1", {});
        add_purchase_rows("X1", "A", 2, 7);
        // The 1s mark totals that have not been written.
        database.execute("UPDATE skl_dokl SET nak_cena = 1, pr_cena = 1, pr_cenadph = 1");
    }
    QString totals(const QString& id) const {
        const auto row = database.select_first(skl_dokl::table, skl_dokl::id_dl == id);
        return row->get(skl_dokl::nak_cena).text(2) + ' ' + row->get(skl_dokl::pr_cena).text(2) +
               ' ' + row->get(skl_dokl::pr_cenadph).text(2);
    }
};

TEST_F(DocumentTotals, EachModeWritesItsTotals) {
    // 5 × 3.33 × 0.9 = 14.985 → 15.0, and (1 − 1) × 2.22 = 0; with VAT 5 × 4 + 0 × 2.5 = 20.
    const struct {
        int mode;
        const char* v1;
        const char* v2;
        const char* x1;
    } cases[] = {
        {4, "1.00 1.00 1.00", "1.00 1.00 1.00", "1.00 1.00 1.00"},
        {1, "24.00 1.00 1.00", "0.00 1.00 1.00", "14.00 1.00 1.00"},
        {2, "24.00 15.00 20.00", "0.00 0.00 0.00", "14.00 0.00 0.00"},
    };
    // The totals are not reset between rounds, so the order of the cases matters: mode 4 writes
    // nothing, mode 1 the purchase total, mode 2 all three. Running 2 earlier would wipe the 1s
    // that the others are expected to leave.
    for (const auto& [mode, v1, v2, x1] : cases) {
        ASSERT_TRUE(stock.sql_zapiscien(mode)) << mode;
        EXPECT_EQ(totals("V1"), v1) << mode;
        EXPECT_EQ(totals("V2"), v2) << mode;
        EXPECT_EQ(totals("X1"), x1) << mode;
        EXPECT_EQ(totals("V3"), "1.00 1.00 1.00") << "archived";
        EXPECT_EQ(totals("P1"), "1.00 1.00 1.00") << "a receipt has no issuing lines";
    }
    // The mode must be a number; the text "1" is refused.
    EXPECT_FALSE(stock.sql_zapiscien(QString("1")));
}

TEST_F(DocumentTotals, ThePurchaseTotalsAreRewrittenAndReceiptsTakeTheirOwnLines) {
    // Issues get the same purchase totals as above, and the receipt is summed from its own lines,
    // 10 × 5 = 50. Sale totals and the archived document keep their 1s.
    ASSERT_TRUE(stock.update_ncvyd());
    EXPECT_EQ(totals("V1"), "24.00 1.00 1.00");
    EXPECT_EQ(totals("V2"), "0.00 1.00 1.00");
    EXPECT_EQ(totals("V3"), "1.00 1.00 1.00");
    EXPECT_EQ(totals("P1"), "50.00 1.00 1.00");
    EXPECT_THAT(dialogs.notices, testing::Contains("Kontrola nákupných cien dokladov..."));
}

TEST(StockOnALocalCompany, NeedsAServer) {
    // The installation must outlive the workstation built on it, so it is declared first.
    TestInstallation local(Engine::Local);
    Workstation station(local);
    S_sqlproc stock(station.context);
    EXPECT_FALSE(stock.sql_aktstav());
    EXPECT_THAT(station.dialogs.take(),
                ElementsAre("Táto operácia so skladom potrebuje firmu na databázovom serveri."));
}

}  // namespace
}  // namespace ravik

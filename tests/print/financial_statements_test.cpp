/*
 * Posts one small set of books and checks the income statement, balance sheet and cash flow that
 * VypVykazy computes from them, in full amounts and in thousands. The fixture's constructor writes
 * the journal; a test then changes the books or the layout tables, runs vyp_komplet() or
 * zaokruhlenie(), and reads the stored rows back through row() and money(). The expected figures
 * are literals worked out from the constructor's postings, so changing one posting moves totals in
 * several tests. The last test needs no database and fixes the rounding helpers alone.
 */
#include "print/financial_statement_rows.h"
#include "schema/books.h"
#include "schema/environment.h"
#include "support/frame/company_test.h"

namespace ravik {
namespace {

/// A small year: opening balances, a line of the year before, sales, purchases, wages, a closing
/// document of kind "Z" and a document of the next year. Revenues 25,400.40, costs 18,345.96.
class Statements : public CompanyTest {
protected:
    struct Line {
        const char *debit, *credit;
        Decimal amount;
    };
    // The totals follow from these postings. Assets: 022 less 082 is 60,000, 221 holds 10,450 +
    // 600, 311 holds 25,400.40 and 112 holds 30,800 - 12,345.67, in all 114,904.73. On the other
    // side 411 has 71,050, 321 has 32,000.10, 331 has 4,800.19 and the result is 7,054.44, which
    // is the same sum.
    Statements() {
        settings.set(zac_ob, QDate(2025, 1, 1));
        settings.set(kon_ob, QDate(2025, 12, 31));
        post("PS1", "P", {2025, 1, 1},
             {{"022", "701", 80000_d},
              {"701", "082", 20000_d},
              {"221", "701", 10450_d},
              {"701", "411", 70450_d}});
        post("OLD", "", {2024, 12, 31}, {{"221", "411", 600_d}});
        post("OF1", "", {2025, 3, 10}, {{"311", "602", 20400_d}, {"311", "604", 5000.40_d}});
        post("DF1", "", {2025, 4, 10}, {{"112", "321", 30800_d}, {"502", "321", 1200.10_d}});
        post("ID1", "", {2025, 6, 30},
             {{"501", "112", 12345.67_d}, {"521", "331", 4499.99_d}, {"527", "331", 300.20_d}});
        post("UZ1", "Z", {2025, 12, 31}, {{"602", "702", 20400_d}});
        post("NXT", "", {2026, 1, 10}, {{"311", "602", 999_d}});
    }
    // Stores the document, then two journal rows for each line, the debit in ma_dat and the credit
    // in dal with the same amount, so what is posted here balances. Only the credit row gets a
    // stredisko.
    void post(const char* document, const char* kind, QDate date, std::vector<Line> lines) {
        database.insert(
            doklady::table,
            {{doklady::pdoklad, document}, {doklady::zakltyp, kind}, {doklady::datum, date}});
        for (const Line& line : lines) {
            database.insert(pdennik::table, {{pdennik::pdoklad, document},
                                             {pdennik::ucet, line.debit},
                                             {pdennik::ma_dat, line.amount},
                                             {pdennik::primkey, ++key}});
            database.insert(pdennik::table, {{pdennik::pdoklad, document},
                                             {pdennik::ucet, line.credit},
                                             {pdennik::dal, line.amount},
                                             {pdennik::stredisko, "S2"},
                                             {pdennik::primkey, ++key}});
        }
    }

    Records rows(const char* table) { return database.select(table, {}, "id_riadok"); }
    // An empty column counts as zero, so a test can add up columns that a layout leaves blank.
    static Decimal money(const Record& row, const ColumnInfo& column) {
        return row.empty(column) ? Decimal() : row.value(column).as<Decimal>();
    }
    // `side` is compared with the aktiva column and is meant for balance sheets; left empty, the
    // number alone decides. A missing row is recorded as a failure, but the test runs on with an
    // empty record.
    Record row(const char* table, int riadok, const QString& side = {}) {
        for (const Record& found : rows(table))
            if (found.get(vysled::riadok) == riadok &&
                (side.isEmpty() || found.get(rozvaha::aktiva) == side))
                return found;
        ADD_FAILURE() << "no row " << riadok << " in " << table;
        return {};
    }

    // Raised before each use, so the first row gets 1001 and a small key such as 7 stays free for
    // a row that a test adds itself.
    qint64 key = 1000;
};
ON_BOTH_ENGINES(Statements);

TEST_P(Statements, EachKindAddsUpInFullAmountsAndInThousands) {
    // The row numbers of the result and of the two balance sheet totals, which differ from layout
    // to layout.
    const struct {
        const char* kind;
        int result, assets, liabilities;
    } kinds[] = {{"N", 60, 1, 61}, {"P", 45, 1, 54}, {"T", 135, 1, 54}, {"R", 45, 72, 127}};
    for (const auto& k : kinds) {
        SCOPED_TRACE(k.kind);
        VypVykazy vykazy(context, QString(k.kind));
        ASSERT_TRUE(vykazy.vyp_komplet()) << dialogs.take().join('|').toStdString();
        const StatementKind& layout = statement_kind(k.kind);

        // The income statement: the result in full, and in thousands as the sum of its rounded
        // rows, cut to whole thousands wherever the difference is spread.
        const Record result = row(layout.vysled, k.result);
        // Only rows with accounts are added, since a total would count its parts again. Rows
        // marked "N" are costs and are taken off. Both columns are added because kind "T" splits
        // the result between them.
        Decimal leaves;
        for (const Record& line : rows(layout.vysled)) {
            if (line.get(vysled::ucty).isEmpty())
                continue;
            const Decimal sign = line.get(vysled::nakl) == "N" ? Decimal(-1) : Decimal(1);
            leaves += sign * (money(line, vysled::ks_tis) + money(line, vysled::ks_nd_tis));
        }
        // The first column is 20,400 - 12,345.67 - 4,499.99 = 3,554.34 and the second 5,000.40 -
        // 1,200.10 - 300.20 = 3,500.10. Rounded one by one they give 20 - 12 - 4 = 4 and 5 - 1 - 0
        // = 4, so c_vysl is 8, although the whole result of 7,054.44 cuts to 7.
        if (QString(k.kind) == "T") {
            EXPECT_EQ(money(result, vysled::ks), 3554.34_d);
            EXPECT_EQ(money(result, vysled::ks_ndan), 3500.10_d) << "the second column";
            EXPECT_EQ(money(result, vysled::ks_tis) + money(result, vysled::ks_nd_tis), leaves);
            EXPECT_EQ(vykazy.c_vysl, 8_d) << "both columns rounded, and nothing spread";
        } else {
            // Here the result row and the sum of the rows with accounts must meet at 7, so a
            // difference left by rounding row by row has to be settled inside those rows.
            EXPECT_EQ(money(result, vysled::ks), 7054.44_d);
            EXPECT_EQ(money(result, vysled::ks_tis), 7_d) << "cut, not rounded";
            EXPECT_EQ(leaves, 7_d);
        }

        // The balance sheet: both sides equal, in full and in thousands, with each total the sum
        // of the rows that carry accounts and of the result.
        const Record assets = row(layout.rozvaha, k.assets, "A");
        const Record liabilities = row(layout.rozvaha, k.liabilities, "P");
        EXPECT_EQ(money(assets, rozvaha::ks), 114904.73_d);
        EXPECT_EQ(money(liabilities, rozvaha::ks), 114904.73_d);
        // 80,000 - 20,000 + 10,450, and the 600 carried over from the year before.
        EXPECT_EQ(money(assets, rozvaha::ps), 71050_d) << "the net opening value";
        // Account by account the net assets round to 60 + 11 + 25 + 18 = 114, while 114,904.73
        // rounds to 115, so one thousand must be added to some row. The gross column is in the
        // same position: 134 against 135.
        EXPECT_EQ(money(assets, rozvaha::ks_tis), 115_d);
        EXPECT_EQ(money(liabilities, rozvaha::ks_tis), 115_d);
        EXPECT_EQ(money(assets, rozvaha::ks_br_tis), 135_d) << "the leftover is spread";
        EXPECT_EQ(money(assets, rozvaha::ps_tis), 71_d);
        for (const char* side : {"A", "P"}) {
            Decimal gross;
            for (const Record& line : rows(layout.rozvaha)) {
                // Corrections are stored as negative amounts, so net is gross plus correction.
                // This must hold in thousands as well, so a thousand spread in the gross column
                // has to reach the net of the same row.
                EXPECT_EQ(money(line, rozvaha::ks_tis),
                          money(line, rozvaha::ks_br_tis) + money(line, rozvaha::ks_kor_tis));
                // The row "A.V" carries no accounts but holds the result; without it the
                // liabilities would add up to less than their total.
                if (line.get(rozvaha::aktiva) == side &&
                    (!line.get(rozvaha::ucty).isEmpty() || line.get(rozvaha::ozn) == "A.V"))
                    gross += money(line, rozvaha::ks_br_tis);
            }
            const Record& total = QString(side) == "A" ? assets : liabilities;
            EXPECT_EQ(money(total, rozvaha::ks_br_tis), gross) << side;
        }
    }
}

TEST_P(Statements, RowsCountByTheirDocumentsDateAndKind) {
    VypVykazy vykazy(context, QString("N"));
    ASSERT_TRUE(vykazy.vyp_komplet());
    // The closing document of kind "Z" and the next year's sale count nowhere.
    EXPECT_EQ(money(row("n_vysled", 5), vysled::ks), 20400_d);
    // 20,400 + 5,000.40. The 999 of January 2026 is posted to the same account 311 and stays out.
    EXPECT_EQ(money(row("n_rozv", 11, "A"), rozvaha::ks_br), 25400.40_d);
    // A line dated before the period belongs to the opening balance alone, and not twice.
    const Record cash = row("n_rozv", 12, "A");
    // The 10,450 is dated 1 January, inside the period, yet the kind "P" of its document puts it
    // in the opening balance beside the 600 of 2024. No cash moves during 2025, so the closing
    // value is the same; counting the 600 a second time would give 11,650.
    EXPECT_EQ(money(cash, rozvaha::ps), 11050_d);
    EXPECT_EQ(money(cash, rozvaha::ks_br), 11050_d);
    // The correcting accounts of machinery: gross, correction and net.
    const Record machines = row("n_rozv", 7, "A");
    EXPECT_EQ(money(machines, rozvaha::ks_br), 80000_d);
    EXPECT_EQ(money(machines, rozvaha::ks_kor), -20000_d);
    EXPECT_EQ(money(machines, rozvaha::ks), 60000_d);
    // The cash flow: the period's change of cash, and the row above the closing cash.
    const Records flows = rows("cashflow");
    // A cash flow row is found by its three marks together, with an empty string for a mark it
    // does not use. A missing row fails the test and counts as zero.
    auto flow = [&](const char* ozn_1, const char* ozn_2, const char* ozn_3) {
        for (const Record& found : flows)
            if (found.get(cashflow::ozn_1) == ozn_1 && found.get(cashflow::ozn_2) == ozn_2 &&
                found.get(cashflow::ozn_3) == ozn_3)
                return money(found, cashflow::ks);
        ADD_FAILURE() << ozn_1 << ozn_2 << ozn_3;
        return Decimal();
    };
    EXPECT_EQ(flow("P", "", ""), 11050_d);
    EXPECT_EQ(flow("R", "", ""), 11050_d);
    EXPECT_EQ(flow("A", "2", "1"), -25400.40_d) << "receivables grew";
    // This row is taken by its position, second from the end in the order of id_riadok, so a row
    // appended to the layout would shift it. With R and P both 11,050, it must equal the negative
    // sum of Z, B and C.
    EXPECT_EQ(money(flows[flows.size() - 2], cashflow::ks),
              flow("R", "", "") - flow("P", "", "") - flow("Z", "", "") - flow("B", "", "") -
                  flow("C", "", ""));
}

TEST_P(Statements, LinesWhoseDocumentIsMissingCountInThePeriodAndAreNamed) {
    // A debit without a document and without a credit against it, so the assets rise by 5,000 to
    // 119,904.73.
    database.insert(pdennik::table, {{pdennik::pdoklad, "STRATENY"},
                                     {pdennik::ucet, "022"},
                                     {pdennik::ma_dat, 5000_d},
                                     {pdennik::primkey, 7}});
    VypVykazy vykazy(context, QString("N"));
    ASSERT_TRUE(vykazy.vyp_komplet());
    // The run has returned true by now, so this message informs and does not stop the computation.
    EXPECT_THAT(dialogs.take(), ElementsAre(AllOf(Mentions("1 riadkov denníka nemá doklad"),
                                                  Mentions("doklad „STRATENY“ (kľúč 7)"))));
    const Record assets = row("n_rozv", 1, "A");
    EXPECT_EQ(money(assets, rozvaha::ks), 114904.73_d + 5000_d);
    EXPECT_EQ(money(assets, rozvaha::ps), 71050_d) << "not an opening balance";
}

TEST_P(Statements, TheIncomeStatementAloneLeavesTheBalanceSheetAndCashFlowAlone) {
    // With the condition left empty the update reaches all rows. A 5 that survives shows that
    // vyp_komplet(true) neither computed the row nor cleared it.
    database.update("n_rozv", {{rozvaha::ks, 5_d}, {rozvaha::ks_tis, 5_d}}, {});
    database.update("cashflow", {{cashflow::ks, 5_d}}, {});
    VypVykazy vykazy(context, QString("N"));
    ASSERT_TRUE(vykazy.vyp_komplet(true));
    EXPECT_EQ(money(row("n_vysled", 60), vysled::ks_tis), 7_d);
    for (const Record& line : rows("n_rozv")) {
        EXPECT_EQ(money(line, rozvaha::ks), 5_d);
        EXPECT_EQ(money(line, rozvaha::ks_tis), 5_d);
    }
    for (const Record& line : rows("cashflow"))
        EXPECT_EQ(money(line, cashflow::ks), 5_d);
}

TEST_P(Statements, AMalformedMaskStopsWithAMessageAndNothingIsRounded) {
    // The 9 tells three outcomes apart in row 60: it stays 9 if the row is untouched, becomes 7 if
    // it is rounded, and is 0 if it was computed but the run stopped before rounding.
    database.update("n_vysled", {{vysled::ks_tis, 9_d}}, {});
    database.update("n_rozv", {{rozvaha::ucty, "21, 22"}}, rozvaha::riadok == 12);
    VypVykazy vykazy(context, QString("N"));
    EXPECT_FALSE(vykazy.vyp_komplet());
    EXPECT_THAT(dialogs.take(), ElementsAre(Mentions("n_rozv, riadok 12")));
    // The income statement was computed before the stop; its thousands are those it began with.
    EXPECT_EQ(money(row("n_vysled", 60), vysled::ks), 7054.44_d);
    EXPECT_EQ(money(row("n_vysled", 60), vysled::ks_tis), 0_d) << "cleared by the computation";
    EXPECT_EQ(money(row("n_vysled", 5), vysled::ks_tis), 0_d);
}

TEST_P(Statements, ALayoutThatCannotBeOpenedStopsWithAMessage) {
    // The income statement is written before the balance sheet is needed, and rounding comes after
    // both, so the missing table leaves row 60 with its full amount and no thousands.
    database.drop_table("n_rozv");
    VypVykazy vykazy(context, QString("N"));
    EXPECT_FALSE(vykazy.vyp_komplet());
    EXPECT_THAT(dialogs.take(), ElementsAre(Mentions("Výpočet výkazov sa zastavil")));
    EXPECT_EQ(money(row("n_vysled", 60), vysled::ks), 7054.44_d) << "computed before the stop";
    EXPECT_EQ(money(row("n_vysled", 60), vysled::ks_tis), 0_d) << "and not rounded";
}

TEST_P(Statements, AJournalThatCannotBeReadComputesNothing) {
    database.drop_table(doklady::table);
    VypVykazy vykazy(context, QString("N"));
    EXPECT_FALSE(vykazy.vyp_komplet());
    EXPECT_THAT(dialogs.take(), ElementsAre(Mentions("Pomocné údaje neboli správne vytvorené")));
}

TEST_P(Statements, ALeftoverGoesOneThousandAtATimeToTheRowsNearestToAHalf) {
    // Rounded by itself: 1,400 each gives 1, and the result written as 5,000 asks for 3 more.
    database.clear("r_vysled");
    // Writes a row as if it were already computed: ks is given directly, so zaokruhlenie() can run
    // without vyp_komplet() before it.
    auto line = [&](int riadok, const char* nakl, const char* vys, bool mv, Decimal ks,
                    const char* ozn_1 = "") {
        database.insert("r_vysled", {{vysled::riadok, riadok},
                                     {vysled::nakl, nakl},
                                     {vysled::vys, vys},
                                     {vysled::mv, mv},
                                     {vysled::ozn_1, ozn_1},
                                     {vysled::ucty, "6"},
                                     {vysled::ks, ks}});
    };
    line(1, "V", "+", false, 1400_d);
    line(2, "V", "+", false, 1499.99_d);
    line(3, "N", "-", false, 0_d);
    line(45, "", "", true, 5000_d, "***");
    VypVykazy vykazy(context, QString("R"));
    ASSERT_TRUE(vykazy.zaokruhlenie());
    // The two candidates lie 100 and 0.01 from a half and take one thousand each. The third
    // thousand finds no row, as none takes a second one, so the result is written as 2 + 2 = 4
    // instead of 5.
    EXPECT_EQ(money(row("r_vysled", 1), vysled::ks_tis), 2_d);
    EXPECT_EQ(money(row("r_vysled", 2), vysled::ks_tis), 2_d);
    EXPECT_EQ(money(row("r_vysled", 3), vysled::ks_tis), 0_d) << "a row of 0 is no candidate";
    EXPECT_EQ(money(row("r_vysled", 45), vysled::ks_tis), 4_d) << "one thousand stays unspread";
    EXPECT_TRUE(dialogs.notices.contains("Zaokrúhlenie na tis. Sk..."));
}

TEST(Thousands, RoundedCutAndHowCloseToAHalf) {
    // Rounding at a half goes away from zero, so -1,500 gives -2; cutting goes toward zero, so it
    // gives -1. For the positive amounts closeness is the distance from 500 of what is left after
    // whole thousands: 1,234,567.89 leaves 567.89 and gives 67.89.
    const struct {
        Decimal amount, rounded, cut, closeness;
    } cases[] = {
        {1499.99_d, 1_d, 1_d, 500.00_d - 499.99_d},
        {1500_d, 2_d, 1_d, 0_d},
        {-1500_d, -2_d, -1_d, 0_d},
        {499.99_d, 0_d, 0_d, 0.01_d},
        {12999_d, 13_d, 12_d, 499_d},
        {12480_d, 12_d, 12_d, 20_d},
        {12950_d, 13_d, 12_d, 450_d},
        {1234567.89_d, 1235_d, 1234_d, 67.89_d},
        {-234.56_d, 0_d, 0_d, 265.44_d},
        {-34.56_d, 0_d, 0_d, 534.56_d},
        {45.50_d, 0_d, 0_d, 454.5_d},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.amount.text(2).toStdString());
        EXPECT_EQ(rounded_thousands(c.amount), c.rounded);
        EXPECT_EQ(cut_thousands(c.amount), c.cut);
        EXPECT_EQ(closeness(c.amount), c.closeness);
    }
}

}  // namespace
}  // namespace ravik

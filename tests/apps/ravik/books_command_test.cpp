// The books from the command line: postings handed over as CSV, and the older numbering.

#include "support/files.h"
#include "support/processes.h"
#include "support/testing.h"

namespace ravik {
namespace {

class BooksCommand : public testing::Test {
protected:
    BooksCommand() { EXPECT_EQ(ravik({"init", "--demo", "--orders", "1"}).status, 0); }

    Outcome ravik(const QStringList& words) const {
        qunsetenv("DISPLAY");
        return run(program_path("ravik"), QStringList{"-C", program.path()} + words);
    }
    /// A verb of the demo company.
    Outcome demo(const QStringList& words) const {
        return ravik(words.first(words.first() == "books" ? 2 : 1) +
                     QStringList{"--company", "DEMO"} +
                     words.mid(words.first() == "books" ? 2 : 1));
    }
    QString sql(const QString& statement) const {
        return run("sqlite3", {program / "DEMO/ravik.db", statement}).out.trimmed();
    }

    const TempFolder program;
};

TEST_F(BooksCommand, PostsWhatIsHandedOverOnceAndRefusesItAgainWhole) {
    program.write("predpis.csv", "pdoklad,pr_vyd,suma,ucet,suv_ucet,nazov\n"
                                 "P1,P,10.00,132,321,kabel\n"
                                 "P1,P,20.50,132,321,zdroj\n"
                                 "V1,V,5.25,501,132,vydaj\n");
    ASSERT_EQ(demo({"import", "predpis", program / "predpis.csv"}).status, 0);
    const Outcome posted = demo({"books", "post", "--journal", "s_dennik", "--summed"});
    ASSERT_EQ(posted.status, 0) << posted.err;
    EXPECT_THAT(posted.out, Mentions("Nové riadky denníka s_dennik: 5"));
    EXPECT_EQ(sql("SELECT ROUND(SUM(ma_dat), 2), ROUND(SUM(dal), 2), COUNT(DISTINCT primkey) "
                  "FROM s_dennik"),
              "35.75|35.75|5");
    EXPECT_EQ(sql("SELECT COUNT(*) FROM predpis"), "0");

    ASSERT_EQ(demo({"import", "predpis", program / "predpis.csv"}).status, 0);
    const Outcome again = demo({"books", "post", "--journal", "s_dennik"});
    EXPECT_EQ(again.status, 1);
    EXPECT_THAT(again.err, Mentions("Doklad P1"));
    EXPECT_EQ(sql("SELECT COUNT(*) FROM s_dennik"), "5");
    EXPECT_EQ(sql("SELECT COUNT(*) FROM predpis"), "3") << "kept for another try";
}

TEST_F(BooksCommand, ADocumentsVatRecordGivesItsJournalLinesWhichARebuildReplaces) {
    sql("INSERT INTO doklady (pdoklad, typobratu) VALUES ('F1', 'OF')");
    EXPECT_EQ(demo({"books", "vat", "F1", "vdan23t=20"}).status, 1) << "a new record needs a kind";
    ASSERT_EQ(demo({"books", "vat", "F1", "--kind", "A", "vdan23t=20", "vsum23t=100"}).status, 0);
    const QStringList build{"books", "journal",   "F1",  "--side",   "ODB", "--total",
                            "120",   "--account", "311", "--contra", "604"};
    for (int time = 0; time < 2; ++time) {
        const Outcome built = demo(build);
        ASSERT_EQ(built.status, 0) << built.err;
        EXPECT_THAT(built.out, Mentions("Riadky dokladu F1: 3"));
    }
    EXPECT_EQ(sql("SELECT ucet || ' ' || suv_ucet || ' ' || ROUND(ma_dat, 2) || ' ' || "
                  "ROUND(dal, 2) FROM pdennik ORDER BY primkey"),
              "311 604 120.0 0.0\n604 311 0.0 100.0\n343 311 0.0 20.0");
    EXPECT_EQ(demo({"books", "journal", "F9", "--side", "ODB", "--total", "1", "--account", "311",
                    "--contra", "604"})
                  .status,
              2);
}

TEST_F(BooksCommand, NumbersARowFromItsTemplateAndRecordsTheNumber) {
    const Outcome numbered = demo({"books", "number", "zakazka"});
    ASSERT_EQ(numbered.status, 0) << numbered.err;
    const QString number = sql("SELECT MAX(zakazka) FROM zakazka");
    EXPECT_THAT(numbered.out, Mentions("zakazka=" + number));
    EXPECT_EQ(sql("SELECT TRIM(pospkey) FROM dabacis WHERE TRIM(alias) = 'ZAKAZKA'"), number);
    EXPECT_EQ(demo({"books", "number", "nictakeho"}).status, 1);
}

}  // namespace
}  // namespace ravik

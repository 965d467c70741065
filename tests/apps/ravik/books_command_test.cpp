// The books from the command line: postings handed over as CSV, and the older numbering.

#include "support/files.h"
#include "support/processes.h"
#include "support/testing.h"

#include <QRegularExpression>
#include <fcntl.h>
#include <unistd.h>

namespace ravik {
namespace {

// Runs the ravik program as a separate process on a new demo company and checks three things: the
// exit status, the printed text and the rows left in the company's database. The constructor sets
// up the installation in a temporary folder of its own, so tests share no data. demo() slips the
// company option into a command and passes it to ravik(), while sql() goes around the program,
// both to prepare rows and to read results. Within one test the steps build on each other, so
// their order matters.
class BooksCommand : public testing::Test {
protected:
    // A constructor cannot hold an ASSERT, which returns from its function, so a failed init is
    // only recorded and the test body still runs. The folder is ready by then, since members are
    // built before the constructor's body.
    BooksCommand() { EXPECT_EQ(ravik({"init", "--demo", "--orders", "1"}).status, 0); }

    Outcome ravik(const QStringList& words) const {
        // Changes the environment of the test process itself, so the variable stays unset for
        // later runs too.
        qunsetenv("DISPLAY");
        return run(program_path("ravik"), QStringList{"-C", program.path()} + words);
    }
    /// A verb of the demo company.
    Outcome demo(const QStringList& words) const {
        // The company option has to follow the verb, and "books" has a second word that belongs to
        // it. So "books post --journal x" becomes "books post --company DEMO --journal x", while
        // "import predpis f" becomes "import --company DEMO predpis f". The list must not be
        // empty, and "books" needs its second word.
        return ravik(words.first(words.first() == "books" ? 2 : 1) +
                     QStringList{"--company", "DEMO"} +
                     words.mid(words.first() == "books" ? 2 : 1));
    }
    QString sql(const QString& statement) const {
        // sqlite3 parts columns with "|" and rows with a line break, which is the form the
        // expected strings have. Only the output comes back, so an INSERT gives an empty string.
        return run("sqlite3", {program / "DEMO/ravik.db", statement}).out.trimmed();
    }

    const TempFolder program;
};

TEST_F(BooksCommand, PostsWhatIsHandedOverOnceAndRefusesItAgainWhole) {
    // Two postings share document P1 and the same pair of accounts; V1 stands alone and goes the
    // other way.
    program.write("predpis.csv", "pdoklad,pr_vyd,suma,ucet,suv_ucet,nazov\n"
                                 "P1,P,10.00,132,321,kabel\n"
                                 "P1,P,20.50,132,321,zdroj\n"
                                 "V1,V,5.25,501,132,vydaj\n");
    ASSERT_EQ(demo({"import", "predpis", program / "predpis.csv"}).status, 0);
    const Outcome posted = demo({"books", "post", "--journal", "s_dennik", "--summed"});
    ASSERT_EQ(posted.status, 0) << posted.err;
    EXPECT_THAT(posted.out, Mentions("Nové riadky denníka s_dennik: 5"));
    // Both sides come to 10.00 + 20.50 + 5.25 = 35.75. Five distinct keys for five new lines mean
    // that no two lines share a key.
    EXPECT_EQ(sql("SELECT ROUND(SUM(ma_dat), 2), ROUND(SUM(dal), 2), COUNT(DISTINCT primkey) "
                  "FROM s_dennik"),
              "35.75|35.75|5");
    // Posting uses up its input: the handed-over rows are gone once they are in the journal.
    EXPECT_EQ(sql("SELECT COUNT(*) FROM predpis"), "0");

    // The same documents come a second time. The refusal names P1, and V1 of the same batch is not
    // booked either, so the journal stays at five lines.
    ASSERT_EQ(demo({"import", "predpis", program / "predpis.csv"}).status, 0);
    const Outcome again = demo({"books", "post", "--journal", "s_dennik"});
    EXPECT_EQ(again.status, 1);
    EXPECT_THAT(again.err, Mentions("Doklad P1"));
    EXPECT_EQ(sql("SELECT COUNT(*) FROM s_dennik"), "5");
    EXPECT_EQ(sql("SELECT COUNT(*) FROM predpis"), "3") << "kept for another try";
}

TEST_F(BooksCommand, APackOfATableInUseSaysThatItWaitsAndIsNoSuccess) {
    ASSERT_EQ(demo({"books", "pack", "partner"}).status, 0) << "makes the lock file";
    // Whoever may read the lock file holds off every writer, as another account could when the
    // file let it.
    const int reader = ::open(QFile::encodeName(program / "DEMO/ravik.lck"), O_RDONLY);
    // The file is opened without O_CREAT, so this fails unless the pack above has made it.
    ASSERT_GE(reader, 0);
    // Start 0 with length 0 covers the whole file, however long it grows. The unnamed l_pid
    // becomes 0, which this kind of lock demands.
    struct flock everything {
        .l_type = F_RDLCK, .l_whence = SEEK_SET, .l_start = 0, .l_len = 0
    };
    // The lock belongs to the open file description and not to the process, so closing the
    // descriptor releases it. A read lock is enough to keep a write lock out, and needs no right
    // to write.
    ASSERT_EQ(::fcntl(reader, F_OFD_SETLK, &everything), 0);
    const Outcome held = demo({"books", "pack", "zakazka,partner"});
    ::close(reader);
    EXPECT_EQ(held.status, 1);
    EXPECT_THAT(held.out, Not(Mentions("Pakované")));
    // Both tables are named as waiting, in the order given, though only one lock file is held.
    EXPECT_THAT(held.err, Mentions("čakajú, kým sa uvoľnia: zakazka, partner"));

    // The same command succeeds once the lock is gone, so the failure above came from the lock
    // alone.
    const Outcome freed = demo({"books", "pack", "zakazka,partner"});
    EXPECT_EQ(freed.status, 0) << freed.err;
    EXPECT_THAT(freed.out, Mentions("Pakované: zakazka, partner"));
}

TEST_F(BooksCommand, ADocumentsVatRecordGivesItsJournalLinesWhichARebuildReplaces) {
    sql("INSERT INTO doklady (pdoklad, typobratu) VALUES ('F1', 'OF')");
    EXPECT_EQ(demo({"books", "vat", "F1", "vdan23t=20"}).status, 1) << "a new record needs a kind";
    ASSERT_EQ(demo({"books", "vat", "F1", "--kind", "A", "vdan23t=20", "vsum23t=100"}).status, 0);
    const QStringList build{"books", "journal",   "F1",  "--side",   "ODB", "--total",
                            "120",   "--account", "311", "--contra", "604"};
    // The second round must again report three lines and leave three in the table; lines added to
    // the old ones would make six.
    for (int time = 0; time < 2; ++time) {
        const Outcome built = demo(build);
        ASSERT_EQ(built.status, 0) << built.err;
        EXPECT_THAT(built.out, Mentions("Riadky dokladu F1: 3"));
    }
    // The total of 120 stands in ma_dat on 311, against 100 on 604 and 20 on 343 in dal, so the
    // two sides agree.
    EXPECT_EQ(sql("SELECT ucet || ' ' || suv_ucet || ' ' || ROUND(ma_dat, 2) || ' ' || "
                  "ROUND(dal, 2) FROM pdennik ORDER BY primkey"),
              "311 604 120.0 0.0\n604 311 0.0 100.0\n343 311 0.0 20.0");
    sql("INSERT INTO doklady (pdoklad, typobratu) VALUES ('F2', 'OF')");
    QStringList without_vat = build;
    // Index 2 is the document's number in the command; the copy leaves the first command as it
    // was.
    without_vat[2] = "F2";
    // F2 is in doklady but has no VAT record: status 1, the message on standard output, and no
    // lines written.
    const Outcome refused = demo(without_vat);
    EXPECT_EQ(refused.status, 1);
    EXPECT_THAT(refused.out, Mentions("Doklad F2 nemá záznam DPH"));
    EXPECT_EQ(sql("SELECT COUNT(*) FROM pdennik WHERE pdoklad = 'F2'"), "0");
    // F9 is not in doklady at all, which gives status 2 instead.
    EXPECT_EQ(demo({"books", "journal", "F9", "--side", "ODB", "--total", "1", "--account", "311",
                    "--contra", "604"})
                  .status,
              2);
}

TEST_F(BooksCommand, AJournalTakesCentsTheForeignVatAndSingleEntryBooks) {
    sql("INSERT INTO doklady (pdoklad, typobratu) VALUES ('F1', 'OF')");
    ASSERT_EQ(demo({"books", "vat", "F1", "--kind", "A", "vdan23t=20", "vsum23t=100"}).status, 0);
    const QStringList build{"books", "journal",   "F1",  "--side",   "ODB", "--total",
                            "120",   "--account", "311", "--contra", "604"};
    // One total has a third decimal, the other an exponent; both are refused as bad usage. The
    // pattern is anchored so that only the word that is exactly 120 changes, and the list is
    // copied because replaceInStrings works in place.
    for (const char* total : {"100.005", "1e3"})
        EXPECT_EQ(
            demo(QStringList(build).replaceInStrings(QRegularExpression("^120$"), total)).status, 2)
            << total;
    EXPECT_EQ(sql("SELECT COUNT(*) FROM pdennik"), "0");

    // Foreign amounts go with their total and their currency, or nothing is written.
    const QStringList half_foreign[] = {{"--foreign-vat", "2"},
                                        {"--foreign-vat-reduced", "1", "--currency", "EUR"},
                                        {"--foreign", "12", "--foreign-vat", "2"},
                                        {"--currency", "EUR"}};
    // Each set lacks --foreign, --currency or both, so one message fits them all.
    for (const QStringList& options : half_foreign) {
        const Outcome refused = demo(build + options);
        EXPECT_EQ(refused.status, 2) << options.join(' ').toStdString();
        EXPECT_THAT(refused.err, Mentions("--foreign and --currency"));
    }
    EXPECT_EQ(sql("SELECT COUNT(*) FROM pdennik"), "0");
    const Outcome abroad =
        demo(build + QStringList{"--foreign", "12", "--foreign-vat", "2", "--currency", "EUR"});
    ASSERT_EQ(abroad.status, 0) << abroad.err;
    // The foreign total 12 splits like the home amount: 12 on 311 against 12 - 2 = 10 on 604 and 2
    // on 343.
    EXPECT_EQ(sql("SELECT ucet || ' ' || ROUND(dev_md, 2) || ' ' || ROUND(dev_d, 2) FROM pdennik "
                  "ORDER BY primkey"),
              "311 12.0 0.0\n604 0.0 10.0\n343 0.0 2.0");

    // Replaces the three lines of the run before with two: the total of 120 and the base of 100,
    // without a line for account 343.
    const Outcome single = demo(build + QStringList{"--single-entry"});
    ASSERT_EQ(single.status, 0) << single.err;
    EXPECT_THAT(single.out, Mentions("Riadky dokladu F1: 2, nahradili 3"));
    EXPECT_EQ(sql("SELECT ucet || ' ' || ROUND(ma_dat, 2) || ' ' || ROUND(dal, 2) FROM pdennik "
                  "ORDER BY primkey"),
              "311 120.0 0.0\n604 0.0 100.0");
}

TEST_F(BooksCommand, NumbersARowFromItsTemplateAndRecordsTheNumber) {
    const Outcome numbered = demo({"books", "number", "zakazka"});
    ASSERT_EQ(numbered.status, 0) << numbered.err;
    // Read after the numbering, when the new number is the highest. The output and the dabacis
    // record must both agree with it.
    const QString number = sql("SELECT MAX(zakazka) FROM zakazka");
    EXPECT_THAT(numbered.out, Mentions("zakazka=" + number));
    EXPECT_EQ(sql("SELECT TRIM(pospkey) FROM dabacis WHERE TRIM(alias) = 'ZAKAZKA'"), number);
    EXPECT_EQ(demo({"books", "number", "nictakeho"}).status, 1);
}

TEST_F(BooksCommand, TellsBalancesUninvoicedSumsAndArchives) {
    // OF1 has 100.00 - 40.00 = 60.00 open. OF2 carries a storno date and must not count, or the
    // balance would be 500.00 higher.
    program.write("odb_fakt.csv", "pdoklad,partner,cena,platba,dat_splat,storno\n"
                                  "OF1,P1,100.00,40.00,2020-01-31,\n"
                                  "OF2,P1,500.00,0,2020-01-31,2020-02-01\n");
    program.write("dod_fakt.csv", "pdoklad,partner,cena,platba,dat_splat\n"
                                  "DF1,P1,25.50,0,2020-01-31\n");
    sql("INSERT INTO partner (partner, nazov) VALUES ('P1', 'Opravy s.r.o.')");
    ASSERT_EQ(demo({"import", "odb_fakt", program / "odb_fakt.csv"}).status, 0);
    ASSERT_EQ(demo({"import", "dod_fakt", program / "dod_fakt.csv"}).status, 0);
    const Outcome balance = demo({"books", "balance", "P1"});
    ASSERT_EQ(balance.status, 0) << balance.err;
    // 60.00 owed by the partner less 25.50 owed to it gives 34.50. Both due dates lie in 2020, so
    // the whole sum is overdue. With --customers the 25.50 is left out.
    EXPECT_THAT(balance.out, Mentions("Saldo partnera P1: 34.50, z toho po splatnosti 34.50"));
    EXPECT_THAT(demo({"books", "balance", "P1", "--customers"}).out, Mentions("P1: 60.00"));
    // The first key would match every row if it were pasted into the SQL text; the second is only
    // the beginning of P1. Neither may give a balance.
    for (const char* unknown : {"' OR 1=1 --", "P"}) {
        const Outcome none = demo({"books", "balance", unknown});
        EXPECT_EQ(none.status, 1) << unknown;
        EXPECT_THAT(none.err, Mentions(QString("Partner %1 neexistuje").arg(unknown)));
        EXPECT_THAT(none.out, Not(Mentions("Saldo")));
    }

    sql("INSERT INTO skl_dokl (id_dl, partner, pr_vyd, druh_poh, pr_cenadph) "
        "VALUES ('D1', 'P1', 'V', '01', 12.30)");
    const Outcome unbilled = demo({"books", "unbilled", "P1"});
    ASSERT_EQ(unbilled.status, 0) << unbilled.err;
    EXPECT_THAT(unbilled.out, Mentions("12.30"));

    // The digits are year and month, so SKL2412 is shown as 12/2024. The later one is made first,
    // while the listing must put the earlier month first.
    for (const char* folder : {"DEMO/ARCHIV/SKL2501", "DEMO/ARCHIV/SKL2412"})
        ASSERT_TRUE(QDir().mkpath(program / folder));
    const Outcome archives = demo({"books", "archives", "S"});
    ASSERT_EQ(archives.status, 0) << archives.err;
    EXPECT_THAT(archives.out, Mentions("Archívy modulu S: 2"));
    EXPECT_LT(archives.out.indexOf("12/2024"), archives.out.indexOf("01/2025"));

    const Outcome unknown = demo({"books", "pack", "--orphans", "FOO"});
    EXPECT_EQ(unknown.status, 2);
    EXPECT_THAT(unknown.out, Not(Mentions("poslané"))) << "nothing was sent";

    // With a table missing the sum cannot be known, and the command must fail instead of telling a
    // number.
    sql("DROP TABLE odb_fakt");
    EXPECT_EQ(demo({"books", "balance"}).status, 1) << "an unknown balance is no success";
}

TEST_F(BooksCommand, ComputesAndPrintsTheStatementsOfAYear) {
    // PS is marked P and brings in 5000.00 on 221 against 411; OF adds 1234.56 on 311 against 602.
    program.write("doklady.csv", "pdoklad,zakltyp,datum\nPS,P,2025-01-01\nOF,,2025-05-01\n");
    program.write("pdennik.csv", "pdoklad,primkey,ucet,ma_dat,dal\n"
                                 "PS,1,221,5000.00,0\nPS,2,411,0,5000.00\n"
                                 "OF,3,311,1234.56,0\nOF,4,602,0,1234.56\n");
    ASSERT_EQ(demo({"import", "doklady", program / "doklady.csv"}).status, 0);
    ASSERT_EQ(demo({"import", "pdennik", program / "pdennik.csv"}).status, 0);
    const Outcome computed =
        demo({"books", "statements", "2025", "N", "--pdf", program / "vykazy"});
    ASSERT_EQ(computed.status, 0) << computed.err;
    EXPECT_THAT(computed.out, Mentions("Výsledok hospodárenia: 1234.56, v tisícoch 1"));
    // Assets are 5000.00 + 1234.56 = 6234.56. The other side reaches the same sum from 5000.00 on
    // 411 and the result of 1234.56.
    EXPECT_THAT(computed.out, Mentions("Spolu majetok: 6234.56, v tisícoch 6"));
    EXPECT_THAT(computed.out, Mentions("Spolu vlastné imanie a záväzky: 6234.56, v tisícoch 6"));
    for (const char* file : {"vysledovka.pdf", "suvaha.pdf", "cashflow.pdf"})
        EXPECT_TRUE(QFile::exists(program / (QString("vykazy/") + file))) << file;
    const QString sheet = run("pdftotext", {program / "vykazy/suvaha.pdf", "-"}).out;
    EXPECT_THAT(sheet, Mentions("SPOLU MAJETOK"));
    // The printed sheet uses a decimal comma. Leaving out the thousands keeps the check free of
    // the sign that parts them.
    EXPECT_THAT(sheet, Mentions("234,56"));
    EXPECT_EQ(demo({"books", "statements", "2025", "X"}).status, 2);

    // The sample layout is replaced by the accounting module's, whole or not at all.
    program.write("n_vysled.csv", "riadok,nazov,ucty,nakl,ozn_1\n"
                                  "1,Tržby,602,V,\n2,Náklady,5,N,\n60,Výsledok,,,***\n");
    const Outcome replaced = demo({"books", "layout", "n_vysled", program / "n_vysled.csv"});
    ASSERT_EQ(replaced.status, 0) << replaced.err;
    EXPECT_EQ(sql("SELECT GROUP_CONCAT(CAST(riadok AS INTEGER)) FROM n_vysled"), "1,2,60");
    program.write("zly.csv", "riadok,nic\n1,x\n");
    // One file has an unknown column, the next has a header and no rows. Both are refused before
    // the layout in use is touched.
    EXPECT_EQ(demo({"books", "layout", "n_vysled", program / "zly.csv"}).status, 1);
    program.write("prazdny.csv", "riadok,nazov\n");
    EXPECT_EQ(demo({"books", "layout", "n_vysled", program / "prazdny.csv"}).status, 1);
    EXPECT_EQ(sql("SELECT GROUP_CONCAT(CAST(riadok AS INTEGER)) FROM n_vysled"), "1,2,60")
        << "kept whole";
    // The file is good but doklady is no layout table, so this is a usage error with status 2, not
    // 1.
    EXPECT_EQ(demo({"books", "layout", "doklady", program / "n_vysled.csv"}).status, 2);
    EXPECT_EQ(demo({"books", "statements", "2025", "N"}).status, 0);
    const Outcome no_company = ravik({"books", "statements", "2025", "N"});
    EXPECT_NE(no_company.status, 0);
    EXPECT_THAT(no_company.err, Mentions("treba uviesť, ktorej"));
}

}  // namespace
}  // namespace ravik

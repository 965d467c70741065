// The stock methods of a company on the server, from the command line.

#include "support/files.h"
#include "support/processes.h"
#include "support/store/engines.h"

#include <QRegularExpression>

namespace ravik {
namespace {

// Every test starts with a program folder of its own and two companies in it: one on the test
// server, whose code and database name are both `name`, and the local `miestna`.
class StockCommand : public testing::Test {
protected:
    StockCommand() {
        // Child processes inherit this environment, so each `ravik` started below has to work
        // without a display.
        qunsetenv("DISPLAY");
        EXPECT_EQ(ravik({"init"}).status, 0);
        const ServerLogin server = test_server(name);
        EXPECT_EQ(ravik({"company", "add", name, "Sklad", "--server", server.server, "--driver",
                         server.driver, "--login", server.user, "--password-stdin"},
                        server.password.toUtf8() + '\n')
                      .status,
                  0);
        EXPECT_EQ(ravik({"company", "add", "miestna", "Miestna"}).status, 0);
    }
    // The body runs before the members are destroyed, so `name` is still there to say which
    // databases to drop.
    ~StockCommand() override { drop_test_databases(name); }

    Outcome ravik(const QStringList& words, const QByteArray& input = {}) const {
        return run(program_path("ravik"), QStringList{"-C", program.path()} + words, input);
    }
    Outcome stock(const QString& method, const QStringList& words = {},
                  const QString& company = {}) const {
        // An empty company stands for the one on the server; a test of the local one has to name
        // it.
        return ravik(QStringList{"stock", method, "--company", company.isEmpty() ? name : company} +
                     words);
    }
    void import(const QString& table, const QByteArray& rows) const {
        EXPECT_EQ(
            ravik({"import", "--company", name, table, inputs.write(table + ".csv", rows)}).status,
            0);
    }

    const TempFolder program;
    const TempFolder inputs;
    const QString name = unique_database_name();
};

TEST_F(StockCommand, RecomputesAndReportsOnTheServerAndRefusesALocalCompany) {
    import("druh_skl", "skl_cislo,druh,prie_ncena\nK1,Kábel,2\n");
    import("skl_dokl", "id_dl,pr_vyd,sklad,datum,druh_poh\nP1,P,1,2026-03-01,01\n"
                       "V1,V,1,2026-03-02,01\n");
    import("skl_poh", "id_dl,skl_cislo,pr_vyd,mnozstvo,nak_cena\nP1,K1,P,10,2\nV1,K1,V,4,2\n");

    // 10 pieces received on P1 less 4 issued on V1 leave 6.
    const Outcome levels = stock("sql_aktstav");
    EXPECT_EQ(levels.status, 0) << levels.err;
    EXPECT_TRUE(levels.out.contains(QRegularExpression("K1 +6"))) << levels.out;
    // The date is typed as day.month.year, though the imported rows carry it as year-month-day.
    // The 6 pieces left at a price of 2 make 12.00 for stock 1.
    const Outcome valued = stock("sql_s_invsum", {"31.03.2026"});
    EXPECT_EQ(valued.status, 0) << valued.err;
    EXPECT_TRUE(valued.out.contains(QRegularExpression("1 +12\\.00"))) << valued.out;
    const Outcome history = stock("sql_s_vyberkartu", {"K1"});
    EXPECT_THAT(history.out, Mentions("spoh: 2 riadkov"));

    // A word that is no date is a wrong command line and gives 2; the well-formed command for a
    // local company below gives 1.
    EXPECT_EQ(stock("sql_s_invsum", {"zajtra"}).status, 2);
    const Outcome local = stock("sql_aktstav", {}, "miestna");
    EXPECT_EQ(local.status, 1);
    EXPECT_THAT(local.err, Mentions("potrebuje firmu na databázovom serveri"));
}

TEST_F(StockCommand, LevelsOfAnyNumberOfCardsArePrintedInColumnsThatDoNotWaitForTheRows) {
    QByteArray cards = "skl_cislo,druh\n";
    // Padding to four digits, K0001 to K2345, makes the order of the texts the same as that of the
    // numbers, which the loop over the printed lines relies on.
    for (int card = 1; card <= 2'345; ++card)
        cards += QString("K%1,Karta\n").arg(card, 4, 10, QChar('0')).toUtf8();
    import("druh_skl", cards);
    import("skl_dokl", "id_dl,pr_vyd,sklad,datum,druh_poh\nP1,P,1,2026-03-01,01\n");
    import("skl_poh", "id_dl,skl_cislo,pr_vyd,mnozstvo,nak_cena\nP1,K0001,P,6,2\n");
    // Taken while the largest level is 6, to compare its heading with the one printed once a level
    // of 12345 exists.
    const Outcome small = stock("sql_aktstav");
    import("skl_poh", "id_dl,skl_cislo,pr_vyd,mnozstvo,nak_cena\nP1,K1001,P,12345,2\n");
    const Outcome large = stock("sql_aktstav");
    ASSERT_EQ(large.status, 0) << large.err;

    const QStringList lines = large.out.split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 1 + 2'345) << "every card once, past the pages it is read in";
    EXPECT_EQ(lines[0], small.out.section('\n', 0, 0)) << "the columns are as declared";
    for (int card = 1; card <= 2'345; ++card)
        ASSERT_TRUE(lines[card].startsWith(QString("K%1 ").arg(card, 4, 10, QChar('0'))))
            << lines[card];
    EXPECT_TRUE(lines[1].contains(QRegularExpression("^K0001 +6 "))) << lines[1];
    // K0001 still shows 6 after the second import of movements, so that import added its row to
    // the earlier one.
    EXPECT_TRUE(lines[1'001].contains(QRegularExpression("^K1001 +12345 "))) << lines[1'001];
}

}  // namespace
}  // namespace ravik

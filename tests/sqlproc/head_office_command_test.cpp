// The head-office exchange as an administrator runs it by hand.

#include "support/files.h"

#include "support/processes.h"
#include "support/store/engines.h"
#include "support/testing.h"
#include <QProcess>
#include <QThread>

namespace ravik {
namespace {

// Runs the built program as a process of its own, with its own folder and two companies in
// databases of unique names. The tests see only its exit status and its messages, and look into
// both databases through the connections `here` for the branch and `peer` for the head office.
class HeadOfficeCommand : public testing::Test {
protected:
    // Drops the databases by name, also when a failed ASSERT ends a test early.
    ~HeadOfficeCommand() override {
        drop_test_databases(branch);
        drop_test_databases(head);
    }

    // Runs the program to its end and returns its status and output, so it cannot serve a test
    // that has to step in during the run. The option -C keeps each test to its own folder.
    Outcome ravik(const QStringList& words, const QByteArray& input = {}) const {
        return run(program_path("ravik"), QStringList{"-C", program.path(), "--yes"} + words,
                   input);
    }
    // The password is handed over on standard input with a line end, as --password-stdin asks. The
    // connection goes into `here` for the branch and into `peer` for any other name.
    void add_company(const QString& name) {
        const ServerLogin login = test_server(name);
        const Outcome added =
            ravik({"company", "add", name, "Servis", "--server", login.server, "--driver",
                   login.driver, "--login", login.user, "--password-stdin"},
                  login.password.toUtf8() + '\n');
        ASSERT_EQ(added.status, 0) << added.err;
        (name == branch ? here : peer) = Database::connect(login);
    }

    /// The two companies, the head office the branch's peer 1.
    void make_companies() {
        // The order counts: init prepares the folder before a company can be added, and adding the
        // branch opens `here`, through which the terminal row is written. The number '1' in that
        // row is what the tests pass as --peer.
        ASSERT_EQ(ravik({"init"}).status, 0);
        add_company(branch);
        add_company(head);
        const ServerLogin login = test_server();
        here->execute(Sql("INSERT INTO terminal (cislo, sqlserver, sqldata, sqluser, sqlpass, "
                          "vztah) VALUES ('1', ?, ?, ?, ?, 2)",
                          {login.server, head, login.user, login.password}));
    }

    const TempFolder program;
    const QString branch = unique_database_name();
    const QString head = unique_database_name();
    std::shared_ptr<Database> here;
    std::shared_ptr<Database> peer;
};

TEST_F(HeadOfficeCommand, SendsTheBranchsIssueNotesToThePeerOfItsTerminalTable) {
    make_companies();
    // One document with one line, not yet exported: export is 0 and has to be 1 once the line is
    // with the peer.
    here->execute("INSERT INTO skl_dokl (id_dl, pr_vyd, export) VALUES ('D1', 'V', 0)");
    here->execute("INSERT INTO skl_poh (id_dl, kluc, pr_vyd) VALUES ('D1', 'K1', 'V')");

    const QStringList exchange = {"centrala", "--company", branch};
    const Outcome sent = ravik(exchange + QStringList{"--peer", "1", "VYD"});
    ASSERT_EQ(sent.status, 0) << sent.err;
    EXPECT_THAT(sent.err, Mentions("Výdajky boli úspešne odexportované..."));
    EXPECT_EQ(peer->query_value("SELECT COUNT(*) FROM skl_poh").as<int>(), 1);
    EXPECT_EQ(here->query_value("SELECT export FROM skl_dokl").as<int>(), 1);

    // The exit status tells two kinds of failure apart. It is 1 when the exchange was asked for
    // but could not be done, as with an unknown operation or a peer number missing from the
    // terminal table, and 2 when the command names no company.
    const Outcome unknown = ravik(exchange + QStringList{"--peer", "1", "XYZ"});
    EXPECT_EQ(unknown.status, 1);
    EXPECT_THAT(unknown.err, Mentions("Pri komunikácii sa vyskytol problém"));
    const Outcome no_peer = ravik(exchange + QStringList{"--peer", "7", "VYD"});
    EXPECT_EQ(no_peer.status, 1);
    EXPECT_THAT(no_peer.err, Mentions("nie je v tabuľke terminal"));
    EXPECT_EQ(ravik({"centrala", "VYD"}).status, 2) << "the exchange is the company's";
}

TEST_F(HeadOfficeCommand, ARunKilledHalfWayLeavesNoDocumentWithoutItsLinesAndNoFlagUnearned) {
    make_companies();
    // 20000 documents with 5 lines each make 100000 lines, enough to keep the transfer busy while
    // the test looks for it. The line keys join both numbers, as in "7-3" for the third line of
    // document 7, so they are unique.
    here->execute("INSERT INTO skl_dokl (id_dl, pr_vyd, export) SELECT 'D' || g, 'V', 0 FROM "
                  "generate_series(1, 20000) g");
    here->execute("INSERT INTO skl_poh (id_dl, kluc, pr_vyd) SELECT 'D' || d, d || '-' || l, 'V' "
                  "FROM generate_series(1, 20000) d, generate_series(1, 5) l");
    QProcess exchange;
    // Started without waiting for the end, unlike the calls through ravik(), because the process
    // has to be killed while it works.
    exchange.start(program_path("ravik"), {"-C", program.path(), "--yes", "centrala", "--company",
                                           branch, "--peer", "1", "VYD"});
    ASSERT_TRUE(exchange.waitForStarted());
    // Killed while the lines are on their way.
    qint64 backend = 0;
    for (int tries = 0; tries < 2000 && backend == 0; ++tries) {
        // Looks for the server process that is sending the lines at this moment. The test's own
        // connection must be left out by its pid, since the text of this query contains the
        // pattern it searches for. COALESCE turns "none found" into 0, which keeps the loop going,
        // for about ten seconds at most.
        backend = here->query_value(Sql("SELECT COALESCE(MAX(pid), 0) FROM pg_stat_activity "
                                        "WHERE datname = ? AND pid <> pg_backend_pid() AND "
                                        "state = 'active' AND query LIKE '%INSERT INTO %skl_poh%'",
                                        {branch}))
                      .as<qint64>();
        if (backend == 0)
            QThread::msleep(5);
    }
    exchange.kill();
    exchange.waitForFinished();
    EXPECT_NE(backend, 0) << "the run was not caught on its way";
    // The server ends the run's transaction once it sees its program gone.
    bool ended = false;
    // Killing the program does not end its server process at once, and until that one is gone its
    // transaction is not settled. The counts below would be too early, so the test waits for the
    // pid to vanish, for about thirty seconds at most.
    for (int tries = 0; tries < 3000 && !ended; ++tries) {
        if (here->query_value(Sql("SELECT COUNT(*) FROM pg_stat_activity WHERE pid = ?", {backend}))
                .as<int>() == 0)
            ended = true;
        else
            QThread::msleep(10);
    }
    ASSERT_TRUE(ended);
    // Counts the documents that arrived with any number of lines other than 5; the query after it
    // looks for the opposite, lines without their document.
    EXPECT_EQ(peer->query_value("SELECT COUNT(*) FROM skl_dokl d WHERE (SELECT COUNT(*) FROM "
                                "skl_poh l WHERE l.id_dl = d.id_dl) <> 5")
                  .as<int>(),
              0)
        << "a document arrived without all its lines";
    EXPECT_EQ(peer->query_value("SELECT COUNT(*) FROM skl_poh l WHERE NOT EXISTS (SELECT 1 FROM "
                                "skl_dokl d WHERE d.id_dl = l.id_dl)")
                  .as<int>(),
              0);
    // How many documents got through depends on the moment of the kill and may be none. What must
    // hold is that the branch has set exactly as many flags.
    const int arrived = peer->query_value("SELECT COUNT(*) FROM skl_dokl").as<int>();
    EXPECT_EQ(here->query_value("SELECT COUNT(*) FROM skl_dokl WHERE export = 1").as<int>(),
              arrived)
        << "a flag was set for what did not arrive";
    // A plain second run has to finish the work. Exactly 20000 x 5 = 100000 lines mean that
    // nothing is missing and nothing came twice.
    const Outcome again = ravik({"centrala", "--company", branch, "--peer", "1", "VYD"});
    EXPECT_EQ(again.status, 0) << again.err;
    EXPECT_EQ(peer->query_value("SELECT COUNT(*) FROM skl_poh").as<int>(), 100000);
}

}  // namespace
}  // namespace ravik

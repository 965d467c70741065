// The head-office exchange as an administrator runs it by hand.

#include "support/files.h"
#include "support/processes.h"
#include "support/store/engines.h"
#include "support/testing.h"

namespace ravik {
namespace {

class HeadOfficeCommand : public testing::Test {
protected:
    ~HeadOfficeCommand() override {
        drop_test_databases(branch);
        drop_test_databases(head);
    }

    Outcome ravik(const QStringList& words, const QByteArray& input = {}) const {
        return run(program_path("ravik"), QStringList{"-C", program.path(), "--yes"} + words,
                   input);
    }
    void add_company(const QString& name) const {
        const ServerLogin login = test_server(name);
        const Outcome added =
            ravik({"company", "add", name, "Servis", "--server", login.server, "--driver",
                   login.driver, "--login", login.user, "--password-stdin"},
                  login.password.toUtf8() + '\n');
        ASSERT_EQ(added.status, 0) << added.err;
    }

    const TempFolder program;
    const QString branch = unique_database_name();
    const QString head = unique_database_name();
};

TEST_F(HeadOfficeCommand, SendsTheBranchsIssueNotesToThePeerOfItsTerminalTable) {
    ASSERT_EQ(ravik({"init"}).status, 0);
    add_company(branch);
    add_company(head);
    const ServerLogin login = test_server();
    const auto here = Database::connect(test_server(branch));
    const auto peer = Database::connect(test_server(head));
    here->execute(Sql("INSERT INTO terminal (cislo, sqlserver, sqldata, sqluser, sqlpass, vztah) "
                      "VALUES ('1', ?, ?, ?, ?, 2)",
                      {login.server, head, login.user, login.password}));
    here->execute("INSERT INTO skl_dokl (id_dl, pr_vyd, export) VALUES ('D1', 'V', 0)");
    here->execute("INSERT INTO skl_poh (id_dl, kluc, pr_vyd) VALUES ('D1', 'K1', 'V')");

    const QStringList exchange = {"centrala", "--company", branch};
    const Outcome sent = ravik(exchange + QStringList{"--peer", "1", "VYD"});
    ASSERT_EQ(sent.status, 0) << sent.err;
    EXPECT_THAT(sent.err, Mentions("Výdajky boli úspešne odexportované..."));
    EXPECT_EQ(peer->query_value("SELECT COUNT(*) FROM skl_poh").as<int>(), 1);
    EXPECT_EQ(here->query_value("SELECT export FROM skl_dokl").as<int>(), 1);

    const Outcome unknown = ravik(exchange + QStringList{"--peer", "1", "XYZ"});
    EXPECT_EQ(unknown.status, 1);
    EXPECT_THAT(unknown.err, Mentions("Pri komunikácii sa vyskytol problém"));
    const Outcome no_peer = ravik(exchange + QStringList{"--peer", "7", "VYD"});
    EXPECT_EQ(no_peer.status, 1);
    EXPECT_THAT(no_peer.err, Mentions("nie je v tabuľke terminal"));
    EXPECT_EQ(ravik({"centrala", "VYD"}).status, 2) << "the exchange is the company's";
}

}  // namespace
}  // namespace ravik

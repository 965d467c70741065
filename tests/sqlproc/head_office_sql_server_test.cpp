/*
 * Runs the transfers against a recording SQL Server database and checks the text of the statements
 * instead of their effect. Each transfer's statements are parsed on their own, then all are joined
 * into one script that is searched for the forms that matter. The link is declared ready by hand,
 * and its server and database names appear in the remote table names.
 */
#include "frame/data_workspace.h"
#include "schema/stock.h"
#include "sqlproc/s_sqlproc.h"
#include "support/frame/company_test.h"
#include "support/store/sql_server.h"

namespace ravik {
namespace {

class HeadOfficeOnSqlServer : public testing::Test, public TestInstallation, public Workstation {
protected:
    HeadOfficeOnSqlServer() : TestInstallation(Engine::Local), Workstation(installation()) {
        exchange.web_link_ok = true;
        exchange.web_iplink = "centrala";
        exchange.web_id = "firma";
        exchange.sklad = "1";
    }

    const TempFolder folder;
    // The order of the members counts: the server needs the folder, the workspace needs the
    // server's database and the exchange needs the workspace's context. The stav1 column makes "1"
    // a known warehouse.
    const RecordedSqlServer server{
        {druh_skl::table, {druh_skl::skl_cislo, Field{"stav1", types::quantity}}}, folder.path()};
    DataWorkspace on_server{oapp, *server.database};
    S_sqlproc exchange{on_server.context()};
};

TEST_F(HeadOfficeOnSqlServer, EveryTransferSpeaksTransactSqlThroughFourPartNames) {
    // The other transfers are made of the same kinds of statement over other columns.
    const std::vector<std::function<bool()>> transfers = {
        [&] { return exchange.cent_aktkarty(); }, [&] { return exchange.cent_akcceny(); },
        [&] { return exchange.cent_aktodb(); },   [&] { return exchange.cent_syncpob(true); },
        [&] { return exchange.cent_allfull(); },  [&] { return exchange.cent_uct(); },
    };
    // sqlfluff takes long over one long script, so it reads each transfer's statements alone.
    QString errors;
    QStringList all;
    for (const auto& transfer : transfers) {
        // An expectation instead of an assertion lets the later transfers run and be parsed even
        // if one fails.
        EXPECT_TRUE(transfer());
        errors += server.parse_errors();
        all += *server.statements;
        // Without clearing, the next round would parse and append the same statements again.
        server.statements->clear();
    }
    EXPECT_EQ(errors, "");
    const QString script = all.join(QChar(10));
    EXPECT_THAT(script, AllOf(Mentions("INSERT INTO [centrala].[firma].dbo.[skl_dokl]"),
                              Mentions("INTO #cent_dole_dokl FROM \"skl_dokl\""),
                              Mentions("DELETE FROM [centrala].[firma].dbo.[skl_poh] WHERE"),
                              Mentions("UPDATE t SET")))
        << "without one transaction, what a cut run left is removed first";
    EXPECT_THAT(script, Mentions("\"primkey\" IN (SELECT s.\"primkey\" FROM \"podbfakt\" AS s"))
        << "of the invoice books only the rows that the branch sent, not the head office's own";
    // The quotes are part of the search, so the column name stav1 does not match; a warehouse
    // written into the SQL as a literal would.
    EXPECT_THAT(script, Not(Mentions("'1'"))) << "the warehouse is bound";
}

}  // namespace
}  // namespace ravik

/*
 * Runs the stock methods against a recorded SQL Server and checks that the statements they issue
 * parse as Transact-SQL and contain the expected fragments. The fixture builds a chain: a recorded
 * server with one merged column list, a workspace on its database and the stock object on that
 * workspace. The test calls one group of methods per parameter, takes the recorded statements,
 * sets the DBCC ones aside and parses the rest. The same index picks the group and its
 * expectations, so the two must be changed together.
 */
#include "frame/data_workspace.h"
#include "schema/catalogue.h"
#include "schema/stock.h"
#include "sqlproc/s_sqlproc.h"
#include "support/frame/company_test.h"
#include "support/store/sql_server.h"

#include <set>

namespace ravik {
namespace {

/// Every column that the stock methods read of the company's tables, in one table: the recorded
/// server gives each of its tables these columns.
Table stock_columns() {
    Table all{druh_skl::table, {}};
    // A column name shared by several tables is added once, with the field of the table that comes
    // first in the catalogue.
    std::set<QString> taken;
    for (const TableDeclaration& declared : catalogue().tables) {
        static const std::set<QString> read = {"druh_skl", "skl_dokl",  "skl_poh",  "partner",
                                               "o_dokl",   "o_polozky", "skl_skup", "s_pohneuzak",
                                               "sklady",   "skl_kfg"};
        if (!read.contains(declared.structure.name))
            continue;
        for (const Field& field : declared.structure.fields) {
            if (taken.insert(field.name).second)
                all.fields.push_back(field);
        }
    }
    // This one bypasses the set, so the list stays free of duplicates only while none of the
    // tables read above declares it.
    all.fields.push_back({"stav1", types::quantity});
    return all;
}

/// The methods in groups, so that the parser reads them side by side.
class StockOnSqlServer : public testing::TestWithParam<int>,
                         public TestInstallation,
                         public Workstation {
protected:
    StockOnSqlServer() : TestInstallation(Engine::Local), Workstation(installation()) {}

    // The order of these members matters: each is built from the one before it, and destruction
    // runs in reverse.
    const TempFolder folder;
    const RecordedSqlServer server{stock_columns(), folder.path()};
    DataWorkspace on_server{oapp, *server.database};
    S_sqlproc stock{on_server.context()};
};

TEST_P(StockOnSqlServer, EveryMethodSpeaksTransactSql) {
    const QDate from(2026, 1, 1), to(2026, 1, 31);
    settings.set(s_ako, 1);
    settings.set(o_objter, true);
    settings.set(o_objtyp, true);
    // The lambdas are only stored here. A group's position is its test parameter, so moving a
    // group means moving its case in the switch.
    const std::vector<std::vector<std::function<void()>>> groups = {
        {
            [&] { stock.sql_aktstav(); },
            [&] { stock.sql_aktstav(QString("K1")); },
            [&] { stock.sql_aktstav({}, QString("D1")); },
            [&] { stock.sql_aktstav_sklcis(QString("K1"), QString("1")); },
            [&] { stock.sql_druhy_stav(); },
            [&] { stock.sql_popis_stav(); },
            [&] { stock.sql_zapiscien(3); },
            [&] { stock.update_ncvyd(); },
        },
        {
            [&] { stock.sql_s_sumdr(from, to, 0); },
            [&] { stock.sql_s_obropol(from, to); },
            [&] { stock.sql_s_obrosum(from, to); },
            [&] { stock.sql_csumrocny(QString("2026"), QString("V"), QString("rocny")); },
        },
        {
            [&] { stock.sql_s_obrsum_tlac(from, to); },
            [&] { stock.sql_s_invsum(to); },
            [&] { stock.sql_s_obrprpol(from, to); },
        },
        {
            [&] { stock.sql_s_vyberkartu(QString("K1"), true); },
        },
        {
            [&] { stock.sql_s_vyberdoklad(QString("D1")); },
        },
        {
            [&] { stock.sql_obj_zakopr(); },
            [&] { stock.sql_obj_zakopr(QString("Z1")); },
            [&] { stock.sql_objautvytv(); },
            [&] { stock.udrzba_mdf(QString("firma")); },
        },
    };
    for (const auto& method : groups.at(GetParam()))
        method();
    // The maintenance commands of DBCC are beyond the T-SQL that the parser knows.
    QStringList maintenance, parsed;
    // The recorder's list is emptied and its old content split in order. The part without DBCC
    // goes back before parse_errors, which takes no list of its own.
    for (const QString& statement : std::exchange(*server.statements, {}))
        (statement.startsWith("DBCC ") ? maintenance : parsed) << statement;
    *server.statements = parsed;
    EXPECT_EQ(server.parse_errors(), "");
    // Joined into one text, a fragment counts when any statement of the group contains it.
    const QString text = parsed.join(QChar(10));
    switch (GetParam()) {
    case 0:
        EXPECT_THAT(text, AllOf(Mentions("SELECT * INTO #"), Mentions("sp_addextendedproperty"),
                                Mentions("CREATE VIEW \"s_druhy\"")));
        break;
    case 2: EXPECT_THAT(text, AllOf(Mentions("EXEC s_invent_ncnew"), Mentions("##invent"))); break;
    case 3:
    case 4: EXPECT_THAT(text, Mentions("LEFT JOIN")); break;
    // Tables with ## are visible to other sessions, and sp_getapplock returns a negative number
    // when the lock is not granted. The fragments cover asking, refusal and release, but not their
    // order.
    case 1:
        EXPECT_THAT(
            text,
            AllOf(Mentions("EXEC @granted = master.dbo.sp_getapplock @Resource = N's_sumdrc'"),
                  Mentions("IF @granted < 0 RAISERROR"), Mentions("EXEC s_sumdr_bezk"),
                  Mentions("##s_sumdrc"), Mentions("sp_releaseapplock")));
        break;
    default:
        EXPECT_THAT(maintenance,
                    ElementsAre("DBCC SHRINKDATABASE (\"firma\")", "DBCC UPDATEUSAGE (\"firma\")"));
        EXPECT_THAT(text,
                    AllOf(Mentions("DATABASEPROPERTYEX"), Mentions("ALTER DATABASE \"firma\"")));
        // udrzba_mdf is the last call of its group, so the last statement left is expected to be
        // its switch of database.
        EXPECT_TRUE(parsed.last().startsWith("USE ")) << parsed.last();
    }
}

// The end is exclusive: 0 to 5 for the six groups. A seventh group would not run until this
// becomes 7.
INSTANTIATE_TEST_SUITE_P(, StockOnSqlServer, testing::Range(0, 6));

}  // namespace
}  // namespace ravik

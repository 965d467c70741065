/*
 * Checks how opendbf turns a table name into an open cursor: which database it takes the table
 * from, what happens when the alias is open already, and how exclusive use, packing, archives and
 * private copies behave. The Opendbf tests run on both engines, since the company's tables live on
 * the server in one case and in its folder in the other. A workspace keeps cursors by alias, so
 * what one call leaves open affects the next.
 */
#include "platform/os/files.h"
#include "schema/creation.h"
#include "schema/frame_tables.h"
#include "support/frame/company_test.h"

namespace ravik {
namespace {

using u_uctobd::rok;
constexpr auto periods = u_uctobd::table;

class Opendbf : public CompanyTest {
protected:
    Opendbf() {
        // Entered out of order on purpose: the server gives the rows sorted by year, starting with
        // 2024, and the local table in the order of entry, starting with 2026.
        for (const char* year : {"2026", "2024", "2025"})
            database.insert(periods, {{rok, year}});
    }
    bool on_server() const { return GetParam() == Engine::Server; }
};
ON_BOTH_ENGINES(Opendbf);

TEST_P(Opendbf, FindsEachTableWhereItLives) {
    settings.set(lgnowait, false);
    // Case and blanks around the name do not matter.
    Cursor& rows = opendbf(context, " U_UCTOBD");
    EXPECT_EQ(&rows.database(), &oapp.sqlhndl());
    EXPECT_EQ(rows.get(rok), on_server() ? "2024" : "2026");
    // Rows have to be fetched from the server, so the waiting notice appears there and not for a
    // local table.
    EXPECT_EQ(dialogs.notices, on_server() ? QStringList{"Načítanie údajov..."} : QStringList());
    EXPECT_EQ(&opendbf(context, paktable::table).database(), &oapp.folder_database());
    EXPECT_EQ(&opendbf(context, userlog::table).database(), &oapp.program_database());

    EXPECT_EQ(error_of<NotFound>([&] { opendbf(context, "nosuch"); }),
              "nenasiel som tabulku nosuch");
    // The try variant answers with null where opendbf throws.
    EXPECT_EQ(try_opendbf(context, ""), nullptr);
}

TEST_P(Opendbf, AnOpenAliasKeepsItsPlaceAndEditsButNotItsRestriction) {
    Cursor& rows = opendbf(context, periods, {.buffering = Buffering::OptimisticTable});
    rows.restrict_to(rok == "2025");
    rows.set(rok, "2099");

    // Opening the alias again returns the same cursor. The unsaved 2099 stays in its buffer, while
    // the restriction to 2025 is lifted, so three rows are counted again.
    ASSERT_EQ(&opendbf(context, periods), &rows);
    EXPECT_EQ(rows.get(rok), "2099");
    EXPECT_EQ(rows.count(), 3);
    EXPECT_FALSE(database.exists(periods, rok == "2099"));

    Cursor& work = workspace.create({"pracovny", {rok}});
    // A working table exists in the workspace and in no database, so it must be found by its alias
    // first, even when exclusive use is asked for.
    EXPECT_EQ(&opendbf(context, "pracovny", {.exclusive = true}), &work);
}

TEST_P(Opendbf, ARefusedExclusiveUseLeavesTheAliasClosedAndPacksNothing) {
    Workstation other{installation(), "jana"};
    opendbf(other.context, periods, {.buffering = Buffering::None}).remove();
    opendbf(context, periods);
    // The other program still has the table open. The own shared cursor is closed before exclusive
    // use is tried and is not opened again after the failure, so callers must not go on using the
    // old reference.
    EXPECT_THROW(opendbf(context, periods, {.exclusive = true}), InUse);
    EXPECT_FALSE(workspace.is_open(periods));
    EXPECT_FALSE(pakuj(context, periods, false));

    other.workspace.close_all();
    // With true the user is asked first, and without a Yes nothing is packed.
    EXPECT_FALSE(pakuj(context, periods, true));
    dialogs.answers = {Answer::Yes};
    EXPECT_TRUE(pakuj(context, periods, true));
    Cursor& packed = opendbf(other.context, periods);
    // Deleted rows are made visible: a row that was merely marked would bring the count to 3
    // instead of 2.
    packed.show_deleted(true);
    EXPECT_EQ(packed.count(), 2);
}

TEST_P(Opendbf, AnArchiveNeverShowsTheLiveCompanysRows) {
    const QString name = company.caktfirma + "_V25";
    if (on_server()) {
        // A missing archive database gives null and one message, and is not created along the way.
        EXPECT_EQ(oapp.create_tmpsqlhandle(name), nullptr);
        EXPECT_EQ(dialogs.take().size(), 1);
        oapp.server_database(oapp, {})->create_database(name);
    }
    const auto archive = on_server()
                             ? oapp.create_tmpsqlhandle(name)
                             : oapp.database_in(make_folder(oapp.caktadr + "/ARCHIV/SER2512"));
    ASSERT_NE(archive, nullptr);
    // The archive gets this single table, and it stays empty, so rows found through it could come
    // only from the live company.
    create_declared_table(*archive, *catalogue().find_table(periods));

    const DataWorkspace archived{oapp, *archive};
    EXPECT_EQ(opendbf(context, periods).count(), 3);
    EXPECT_EQ(opendbf(archived, periods).count(), 0);
    // A table that the archive lacks counts as missing and is not taken from the live company.
    // Tables of the program database, such as the login register, are still found.
    EXPECT_FALSE(table_exists(archived, sadzbydph::table));
    EXPECT_TRUE(table_exists(archived, userlog::table));
}

TEST_P(Opendbf, SystemTablesAreCreatedAndCopied) {
    const qint64 rates = database.count(sadzbydph::table);
    database.drop_table(sadzbydph::table);
    // With the table gone, the copy is filled from its declared rows, and the database is left
    // without the table.
    EXPECT_EQ(opendbf_copy(context, sadzbydph::table).count(), rates);
    EXPECT_FALSE(database.has_table(sadzbydph::table));
    // Closes the copy, whose alias would otherwise answer the next call.
    workspace.close_all();
    EXPECT_EQ(rvtabini(context, sadzbydph::table).count(), rates);
    EXPECT_TRUE(database.has_table(sadzbydph::table));

    opendbf_copy(context, periods).remove();
    EXPECT_EQ(database.count(periods), 3);
    opendbf_copy(context, periods).first();
    // The second call returns the open copy with its removed row, not a fresh one, while the
    // database keeps all three.
    EXPECT_EQ(workspace[periods].count(), 2);

    Cursor& definitions = rvtabini(context, "RAVIKINI");
    ASSERT_TRUE(definitions.locate("premenna='e_jazyk'"));
    // Settings declarations can be read as a table too, with name, type and starting value.
    EXPECT_EQ(definitions.values(), (Values{"e_jazyk", "C", "SK"}));
}

TEST(OpendbfWithoutItsServer, StillOpensLocalTablesAndReportsTheOthers) {
    const TestInstallation installation{Engine::Server};
    const Workstation at{installation};
    // Dropped after the program has started, so the connection is lost while it runs.
    drop_test_databases(installation.company.caktfirma);

    EXPECT_NE(try_opendbf(at.context, paktable::table), nullptr);
    EXPECT_THAT(error_of<LostConnection>([&] { opendbf(at.context, periods); }), Mentions(periods));
}

}  // namespace
}  // namespace ravik

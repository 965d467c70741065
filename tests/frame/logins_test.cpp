/*
 * Checks the register of running programs, a table in the program database where a program holds
 * one row from its login to its logout. Other programs read these rows to see who is working and
 * whether somebody is invoicing. The tests start further programs on the same installation, one of
 * them in a process of its own, and compare what each sees.
 */
#include "platform/os/files.h"
#include "schema/frame_tables.h"
#include "support/frame/company_test.h"
#include "support/processes.h"

namespace ravik {
namespace {

// Sorted, because the rows may come in any order and used rows are filled again.
QStringList live_users(Startapp& oapp) {
    QStringList names;
    for (const Record& login : oapp.live_logins())
        names << login.get(userlog::username);
    names.sort();
    return names;
}

class Login : public CompanyTest {};
ON_BOTH_ENGINES(Login);

TEST_P(Login, OpensTheCompanyAndStartsTheApplication) {
    oapp.cappmenu = "SERVISM";
    ASSERT_TRUE(oapp.login());

    // The application's own start comes first, then the common menu, then the menu named in
    // cappmenu.
    EXPECT_THAT(shell.calls, ElementsAre("servstart", "SYSTEMM", "SERVISM"));
    EXPECT_EQ(oapp.sqlhndl().is_server(), GetParam() == Engine::Server);
    EXPECT_EQ(oapp.caktadr, program / company.caktfirma);
    EXPECT_TRUE(settings.has("v_termin"));
    EXPECT_EQ(settings[u_dph2], 23);
    EXPECT_TRUE(QFileInfo(program / "PROFILY/admin/" + oapp.cwinmachinename).isDir());
    EXPECT_THAT(live_users(oapp), ElementsAre("admin"));
    EXPECT_THAT(dialogs.take(), IsEmpty());
    EXPECT_FALSE(QFile::exists(program / "ravik.log"));

    // The application's part of the login can refuse, and the whole login then fails.
    shell.on_login = [](Startapp&) { return false; };
    EXPECT_FALSE(oapp.login());
}

class Logins : public LocalCompanyTest {
protected:
    Database& logins = oapp.program_database();
};

// Uses a separate process because its death must leave the row and the invoicing flag behind, as
// no destructor runs there.
TEST(LoginsOfTwoProcesses, SeeEachOtherAndAKilledOneIsFreed) {
    const TestInstallation installation{Engine::Local};
    ChildProcess other([&](const auto& ready) {
        Workstation jana{installation, "jana"};
        jana.oapp.fa_lock();
        ready();
        // Keeps jana in scope, and so logged in, until the process is killed.
        ChildProcess::sleep_for_ever();
    });
    // Until the child reports itself, its row and its flag may not be written yet.
    ASSERT_TRUE(other.wait_until_ready());
    Workstation admin{installation};
    EXPECT_THAT(live_users(admin.oapp), ElementsAre("admin", "jana"));
    EXPECT_TRUE(admin.oapp.fa_checklock());
    EXPECT_THAT(admin.dialogs.take(), ElementsAre(Mentions("prebieha fakturácia")));

    other.kill();
    // The row of the killed program is still in the table, but it no longer counts as live, and
    // neither does its flag.
    EXPECT_THAT(live_users(admin.oapp), ElementsAre("admin"));
    EXPECT_FALSE(admin.oapp.fa_checklock());

    const Workstation again{installation, "jana"};
    const Records rows =
        admin.oapp.program_database().select(userlog::table, userlog::username == "jana");
    // The new login takes over the row that was left behind: there is one row for jana, with the
    // new identifier and the flag cleared.
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].get(userlog::idlogin), again.oapp.idlogin);
    EXPECT_FALSE(rows[0].get(userlog::lockfa));
}

TEST_F(Logins, ASecondCopyGetsItsOwnRowAndAnEndedOneIsUsedAgain) {
    // Collects the row identifiers of the second copy over two runs. One value at the end means
    // the second run got the same row as the first.
    QSet<qint64> second_rows;
    for (int run = 0; run < 2; ++run) {
        const Workstation copy{installation()};
        const Records rows = logins.select(userlog::table);
        ASSERT_EQ(rows.size(), 2);
        EXPECT_EQ(rows[1].get(userlog::idlogin), copy.oapp.idlogin);
        second_rows << rows[1].get(id_riadok);
    }
    EXPECT_EQ(second_rows.size(), 1);
    EXPECT_EQ(logins.count(userlog::table), 1);

    const QString identifier = oapp.idlogin;
    oapp.zavrifirmu();
    EXPECT_EQ(logins.count(userlog::table), 0);
    oapp.login();
    // Closing the company removes the row, yet the program keeps its identifier through the next
    // login.
    EXPECT_EQ(oapp.idlogin, identifier);
}

TEST_F(Logins, TheHelpFileIsSwitchedOnAtTheStartOnlyWhereItIsFound) {
    write_file(program / "servis.hlp", "pomocník");
    // A bare name is looked for in the program folder and becomes a full path, and a full path
    // stays as it is. A file that is not found leaves the help empty.
    for (const auto& [file, switched] : {std::pair{QString("servis.hlp"), program / "servis.hlp"},
                                         {program / "servis.hlp", program / "servis.hlp"},
                                         {"chyba.hlp", ""},
                                         {"", ""}}) {
        oapp.zavrifirmu();
        oapp.chelpfile = file;
        // Reset in each round, so that the value compared below must have been set by this login.
        shell.help_file.reset();
        ASSERT_TRUE(oapp.login());
        EXPECT_EQ(shell.help_file, switched) << file;
    }
}

TEST_F(Logins, TheInvoicingFlagBlocksOnlyOthersAndARestampKeepsTheLock) {
    Workstation jana{installation(), "jana"};
    oapp.fa_lock();
    oapp.cuserloginname = "novy";
    // Writes the new user name into the existing row. The flag in that row has to survive, or
    // others could start invoicing while this program still does.
    oapp.restamp_login();
    // The holder is not blocked by its own flag.
    EXPECT_FALSE(oapp.fa_checklock());
    EXPECT_TRUE(jana.oapp.fa_checklock());
    EXPECT_THAT(live_users(jana.oapp), ElementsAre("jana", "novy"));
    oapp.fa_unlock();
    EXPECT_FALSE(jana.oapp.fa_checklock());
}

TEST_F(Logins, AnOlderRegisterWorksWithoutItsNewColumns) {
    using namespace userlog;
    // Logged out first, so that no row is lost with the table and the new login has to fill the
    // older layout.
    oapp.odhlasuser();
    logins.drop_table(table);
    logins.create_table({table, {username, apl, machine, firma, datcas}});
    oapp.prihlasuser();
    oapp.fa_lock();

    Workstation jana{installation(), "jana"};
    EXPECT_THAT(live_users(jana.oapp), ElementsAre("admin", "jana"));
    // The older table has no column for the flag, so fa_lock has nowhere to record it and nobody
    // is blocked.
    EXPECT_FALSE(jana.oapp.fa_checklock());
    oapp.odhlasuser();
    // Logging out still removes its own row and leaves jana's, although the table has no
    // identifier column to tell them apart by.
    EXPECT_EQ(logins.count(table), 1);
    EXPECT_FALSE(QFile::exists(program / "ravik.log"));
}

}  // namespace
}  // namespace ravik

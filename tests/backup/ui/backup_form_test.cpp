/*
 * Tests the picker of backup targets and the backup window by typing keys, clicking buttons and
 * reading what the user would see. Drives come from FakeVolumes, while folders, the FTP server and
 * the database server are real test ones. The usual path is to choose a target, click Zálohovať,
 * empty the table, click Obnoviť and count the rows that came back. Answers to questions must be
 * set before the click that raises them, and dialogs.take() collects the messages afterwards.
 */
#include "backup/ui/backup_form.h"

#include "backup/ui/driven.h"
#include "backup/ui/register_backup.h"
#include "platform/os/files.h"
#include "schema/backups.h"
#include "schema/zakazka.h"
#include "support/frame/company_test.h"
#include "support/net/servers.h"
#include "support/store/engines.h"
#include "support/ui/windows.h"

namespace ravik {
namespace {

// Stands in for the machine's drives, so results do not depend on where the tests run. The list is
// open to change, and a test that replaces a root must do so before it builds the form.
struct FakeVolumes : Volumes {
    std::vector<Volume> mounted() const override { return all; }
    QString current() const override { return "/"; }

    std::vector<Volume> all{{"/", Volume::Kind::Fixed},
                            {"/data", Volume::Kind::Fixed},
                            {"/media/usb", Volume::Kind::Removable},
                            {"/net", Volume::Kind::Network}};
};

// Setting lftp and lsql adds nothing while ldrives and lsietdisk are left as they are; once those
// two are off, FTP_ and SQL_ appear in place of the drives. The second fixed disk is preferred
// when it is offered. Otherwise the choice stays "/", even though that is not among the choices.
TEST(TargetPicker, OffersWhatItIsToldToAndPrefersASecondDisk) {
    const std::tuple<std::function<void(Driven&)>, const char*, const char*> cases[] = {
        {[](Driven& d) { d.lftp = d.lsql = true; }, "/ /data /media/usb /net", "/data"},
        {[](Driven& d) { d.llendisketa = d.lnetdir = d.lemail = true; },
         "/media/usb DIR_ Internet_", "/"},
        {[](Driven& d) { d.ldrives = d.lsietdisk = false, d.lftp = d.lsql = true; },
         "Disketa_ FTP_ SQL_", "/"},
    };
    const FakeVolumes volumes;
    for (const auto& [set_up, offered, chosen] : cases) {
        Driven picker(volumes);
        // The switches must be set before Init(), as the choices are read right after it.
        set_up(picker);
        picker.Init();
        QStringList codes;
        for (const Choice& choice : picker.choices())
            codes << choice.code.text();
        EXPECT_EQ(codes.join(' '), offered);
        EXPECT_EQ(picker.vdrive(), chosen);
    }
}

using BackupWindow = LocalCompanyTest;

// The photo lies in the chosen folder itself, so it would be lost if the backup cleared that
// folder and not just its own subfolder.
TEST_F(BackupWindow, BacksUpIntoASubfolderOfItsOwnAndRestoresFromThere) {
    const TempFolder disk;
    disk.write("dovolenka.jpg", "keep me");
    database.insert(zakazka::table, {{zakazka::zakazka, "26000001"}});
    const FakeVolumes volumes;
    BackupForm form(context, volumes);
    show_window(form);

    // {End} takes the last kind of packing, which the .zip file below confirms, and the word after
    // it goes into the next field.
    type_keys("{Tab}" + disk.path() + "{Tab}{End}{Tab}heslo{Tab}");  // A folder typed is chosen.
    click(form, "Zálohovať");
    screenshot(form, "backup");
    EXPECT_THAT(dialogs.take(), ElementsAre("Údaje boli zálohované."));
    EXPECT_THAT(disk.files(),
                ElementsAre(Mentions("/DATZAL.MEM"), Mentions(".zip"), "dovolenka.jpg"));
    EXPECT_THAT(visible_text(form), Mentions("záloha z 10.03.2026"));

    database.erase(zakazka::table);
    // Level 5 may not restore, so the table stays empty; level 9 may. The refused level comes
    // first because a successful restore would fill the table.
    for (const int level : {5, 9}) {
        oapp.cpristup = level;
        dialogs.answers = {Answer::Yes};
        click(form, "Obnoviť");
        EXPECT_EQ(database.count(zakazka::table), level == 9);
    }
}

// The text under the folder grows from one line to two, and the packing field below must not shift
// while the user is working.
TEST_F(BackupWindow, NothingMovesWhenTheFolderChanges) {
    const TempFolder disk;
    const FakeVolumes volumes;
    BackupForm form(context, volumes);
    show_window(form);
    QWidget& packing = *form.fields()["packing"].widget;
    // Measured within the form, so that moving the window itself makes no difference. It is a
    // function because the position is needed before and after the change.
    const auto where = [&] { return packing.mapTo(&form, QPoint()); };
    type_keys("{Tab}{Ctrl+A}{Delete}{Tab}");  // No folder yet: one line.
    EXPECT_THAT(visible_text(form), Mentions("Zvoľte zložku."));
    const QPoint before = where();
    type_keys("{Shift+Tab}" + disk.path() + "{Tab}");  // The folder and what it holds: two.
    EXPECT_THAT(visible_text(form), Mentions("Zatiaľ tu nie je žiadna záloha."));
    EXPECT_EQ(where(), before);
}

TEST_F(BackupWindow, StartsOnTheChosenDiskOnlyWhenTheUserMayWriteThere) {
    const TempFolder second_disk;
    // The disk offered first; the system's root is never proposed, even where it may be written.
    const std::tuple<QString, QString, QString> cases[] = {
        {"/", "/data", oapp.program_folder() + "/RAVIKZAL/"},
        {"/", second_disk.path(), second_disk.path() + "/RAVIKZAL/"},
        {"/", "/", oapp.program_folder() + "/RAVIKZAL/"},
    };
    // No folder is typed here: the backup goes wherever the window proposes. If the second disk
    // cannot be used, that is the program's own folder, and each path ends with the company's
    // code.
    for (const auto& [first, disk, backup] : cases) {
        SCOPED_TRACE(disk.toStdString());
        FakeVolumes volumes;
        volumes.all[0].root = first;
        volumes.all[1].root = disk;
        BackupForm form(context, volumes);
        show_window(form);
        dialogs.answers = {Answer::Yes};  // An earlier case's backup may be replaced.
        click(form, "Zálohovať");
        // The first and third cases share the program's folder, so a question about replacing may
        // come before this message; hence Contains and not an exact list.
        EXPECT_THAT(dialogs.take(), testing::Contains("Údaje boli zálohované."));
        EXPECT_THAT(visible_text(form), Mentions(backup + oapp.caktfirma));
        EXPECT_TRUE(file_exists(backup + oapp.caktfirma + "/DATZAL.MEM"));
    }
}

/// As a shop moving to a server does: the new company opens the old one's backup folder itself.
TEST_F(BackupWindow, RestoresAnotherCompanysBackupFromItsOwnFolder) {
    const TempFolder disk;
    database.insert(zakazka::table, {{zakazka::zakazka, "26000001"}});
    const QString old_backup = disk.path() + "/RAVIKZAL/" + oapp.caktfirma;
    // Made without the window, by the fixture's company, to have a backup under its code before
    // the other company looks.
    ASSERT_TRUE(back_up_company(context, backup_folder_in(context, disk.path()), Packing::Cab));

    const TestInstallation server(Engine::Server);
    Workstation at_server(server);
    // With equal codes the second company would find the backup in its own folder, and the test
    // would prove nothing.
    ASSERT_NE(at_server.oapp.caktfirma, oapp.caktfirma);
    const FakeVolumes volumes;
    BackupForm form(at_server.context, volumes);
    show_window(form);
    type_keys("{Tab}" + disk.path() + "{Tab}");
    // Given the top folder, the window looks under RAVIKZAL and its own company's code, where
    // there is nothing yet.
    EXPECT_THAT(visible_text(form), Mentions(disk.path() + "/RAVIKZAL/" + at_server.oapp.caktfirma +
                                             "\nZatiaľ tu nie je žiadna záloha."));
    // {End} goes behind the path already typed, so this extends it down to the old company's
    // folder. The window must then use that folder as it is, without adding RAVIKZAL and a code
    // once more.
    type_keys("{Shift+Tab}{End}/RAVIKZAL/" + oapp.caktfirma + "{Tab}");
    screenshot(form, "another_company");
    EXPECT_THAT(visible_text(form), Mentions(old_backup + "\nJe tu záloha z 10.03.2026"));

    at_server.oapp.cpristup = administrator_level;
    // The window belongs to at_server, so the answer, the access level and the row count must be
    // set and read there, not on the fixture.
    at_server.dialogs.answers = {Answer::Yes};
    click(form, "Obnoviť");
    EXPECT_THAT(at_server.dialogs.take(), ElementsAre(Mentions("nachádza nasledujúca záloha"),
                                                      "Údaje boli obnovené zo zálohy."));
    EXPECT_TRUE(form.has_restored());
    EXPECT_EQ(at_server.database.count(zakazka::table, zakazka::zakazka == "26000001"), 1);
    // Looking for a backup and restoring one must not leave an empty folder for the new company.
    EXPECT_FALSE(folder_exists(disk.path() + "/RAVIKZAL/" + at_server.oapp.caktfirma));
}

TEST_F(BackupWindow, ReachesDiskettesAnFtpAndADatabaseServerAsTheCommandLineDoes) {
    const TempFolder drive;
    // Must be set before the form is built: it puts a diskette drive, offered as A, at the head of
    // the choices.
    settings.set(e_disketaa, drive.path());
    database.insert(zakazka::table, {{zakazka::zakazka, "26000001"}});
    const FtpServer ftp;
    const TestDatabase transfer(Engine::Server);
    const ServerLogin server = test_server(transfer.name);
    const FakeVolumes volumes;
    oapp.cpristup = administrator_level;
    BackupForm form(context, volumes);
    show_window(form);
    QStringList codes;
    for (const Choice& choice : static_cast<Driven&>(*form.fields()["target"].editor).choices())
        codes << choice.code.text();
    EXPECT_EQ(codes.join(' '), "A / /data /media/usb /net DIR_ Internet_ FTP_ SQL_");

    // The target's keys from the top of the picker, and what is typed into its fields.
    const std::tuple<const char*, QString, std::function<bool()>> targets[] = {
        {"diskettes", "{Home}",
         [&] { return file_exists(drive / ("RAVIKZAL/" + oapp.caktfirma + "/data.inf")); }},
        {"FTP",
         QString("{End}{Up}{Tab}%1:%2{Tab}zalohy{Tab}%3{Tab}%4{Tab}")
             .arg(ftp.host)
             .arg(ftp.port())
             .arg(FtpServer::user, FtpServer::password),
         [&] { return !ftp.root.files().isEmpty(); }},
        {"server",
         "{End}{Tab}" + server.server + "{Tab}" + server.database + "{Tab}" + server.user +
             "{Tab}" + server.password + "{Tab}{Ctrl+A}" + server.driver + "{Tab}",
         [&] { return transfer.connect()->count("exp_zakazka") == 1; }},
    };
    for (const auto& [name, keys, arrived] : targets) {
        SCOPED_TRACE(name);
        // The previous target leaves the focus further down, while each key sequence assumes that
        // it starts in the picker. {Home} is A, {End} the database server and {End}{Up} the FTP.
        form.fields()["target"].widget->setFocus();
        type_keys(keys);
        click(form, "Zálohovať");
        EXPECT_THAT(dialogs.take(), testing::Contains("Údaje boli zálohované."));
        // Checked at the destination itself, since the success message alone would not show that
        // the data had left the machine.
        EXPECT_TRUE(arrived());
        // Emptied for each target, so the single row counted below can only have come back from
        // that target.
        database.erase(zakazka::table);
        dialogs.answers = {Answer::Yes};
        click(form, "Obnoviť");
        EXPECT_THAT(dialogs.take(), testing::Contains("Údaje boli obnovené zo zálohy."));
        EXPECT_EQ(database.count(zakazka::table), 1);
    }
    screenshot(form, "server");
}

TEST_F(BackupWindow, OpensByItsNameAndSaysWhetherItRestored) {
    FormRegistry forms;
    register_backup(forms);
    ModalUser user;
    // Arranged before open(), which does not return until the window is closed. Closing it without
    // a restore gives false.
    user.clicks("Zavrieť");
    EXPECT_EQ(forms.open("Zalohy", context), Value(false));
    EXPECT_THAT(user.seen, ElementsAre(Mentions("Umiestnenie zálohy")));
}

}  // namespace
}  // namespace ravik

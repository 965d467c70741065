#include "backup/ui/backup_form.h"

#include "backup/ui/driven.h"
#include "backup/ui/register_backup.h"
#include "platform/os/files.h"
#include "schema/zakazka.h"
#include "support/frame/company_test.h"
#include "support/ui/windows.h"

namespace ravik {
namespace {

struct FakeVolumes : Volumes {
    std::vector<Volume> mounted() const override { return all; }
    QString current() const override { return "/"; }

    std::vector<Volume> all{{"/", Volume::Kind::Fixed},
                            {"/data", Volume::Kind::Fixed},
                            {"/media/usb", Volume::Kind::Removable},
                            {"/net", Volume::Kind::Network}};
};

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

TEST_F(BackupWindow, BacksUpIntoASubfolderOfItsOwnAndRestoresFromThere) {
    const TempFolder disk;
    disk.write("dovolenka.jpg", "keep me");
    database.insert(zakazka::table, {{zakazka::zakazka, "26000001"}});
    const FakeVolumes volumes;
    BackupForm form(context, volumes);
    show_window(form);

    type_keys("{End}{Tab}" + disk.path() + "{Tab}{End}{Tab}heslo{Tab}");
    click(form, "Zálohovať");
    screenshot(form, "backup");
    EXPECT_THAT(dialogs.take(), ElementsAre("Údaje boli zálohované."));
    EXPECT_THAT(disk.files(),
                ElementsAre(Mentions("/DATZAL.MEM"), Mentions(".zip"), "dovolenka.jpg"));
    EXPECT_THAT(visible_text(form), Mentions("záloha z 10.03.2026"));

    database.erase(zakazka::table);
    for (const int level : {5, 9}) {
        oapp.cpristup = level;
        dialogs.answers = {Answer::Yes};
        click(form, "Obnoviť");
        EXPECT_EQ(database.count(zakazka::table), level == 9);
    }
}

TEST_F(BackupWindow, NothingMovesWhenTheFolderChanges) {
    const TempFolder disk;
    const FakeVolumes volumes;
    BackupForm form(context, volumes);
    show_window(form);
    QWidget& packing = *form.fields()["packing"].widget;
    const auto where = [&] { return packing.mapTo(&form, QPoint()); };
    type_keys("{End}{Tab}{Ctrl+A}{Delete}{Tab}");  // No folder yet: one line.
    EXPECT_THAT(visible_text(form), Mentions("Zvoľte zložku."));
    const QPoint before = where();
    type_keys("{Shift+Tab}" + disk.path() + "{Tab}");  // The folder and what it holds: two.
    EXPECT_THAT(visible_text(form), Mentions("Zatiaľ tu nie je žiadna záloha."));
    EXPECT_EQ(where(), before);
}

TEST_F(BackupWindow, StartsOnTheChosenDiskOnlyWhenTheUserMayWriteThere) {
    const TempFolder second_disk;
    const std::pair<QString, QString> cases[] = {
        {"/data", oapp.program_folder() + "/RAVIKZAL/"},
        {second_disk.path(), second_disk.path() + "/RAVIKZAL/"},
    };
    for (const auto& [disk, backup] : cases) {
        SCOPED_TRACE(disk.toStdString());
        FakeVolumes volumes;
        volumes.all[1].root = disk;
        BackupForm form(context, volumes);
        show_window(form);
        click(form, "Zálohovať");
        EXPECT_THAT(dialogs.take(), ElementsAre("Údaje boli zálohované."));
        EXPECT_THAT(visible_text(form), Mentions(backup + oapp.caktfirma));
        EXPECT_TRUE(file_exists(backup + oapp.caktfirma + "/DATZAL.MEM"));
    }
}

/// As a shop moving to a server does: the new company opens the old one's backup folder itself.
TEST_F(BackupWindow, RestoresAnotherCompanysBackupFromItsOwnFolder) {
    const TempFolder disk;
    database.insert(zakazka::table, {{zakazka::zakazka, "26000001"}});
    const QString old_backup = disk.path() + "/RAVIKZAL/" + oapp.caktfirma;
    ASSERT_TRUE(back_up_company(context, backup_folder_in(context, disk.path()), Packing::Cab));

    const TestInstallation server(Engine::Server);
    Workstation at_server(server);
    ASSERT_NE(at_server.oapp.caktfirma, oapp.caktfirma);
    const FakeVolumes volumes;
    BackupForm form(at_server.context, volumes);
    show_window(form);
    type_keys("{End}{Tab}" + disk.path() + "{Tab}");
    EXPECT_THAT(visible_text(form), Mentions(disk.path() + "/RAVIKZAL/" + at_server.oapp.caktfirma +
                                             "\nZatiaľ tu nie je žiadna záloha."));
    type_keys("{Shift+Tab}{End}/RAVIKZAL/" + oapp.caktfirma + "{Tab}");
    screenshot(form, "another_company");
    EXPECT_THAT(visible_text(form), Mentions(old_backup + "\nJe tu záloha z 10.03.2026"));

    at_server.oapp.cpristup = administrator_level;
    at_server.dialogs.answers = {Answer::Yes};
    click(form, "Obnoviť");
    EXPECT_THAT(at_server.dialogs.take(), ElementsAre(Mentions("nachádza nasledujúca záloha"),
                                                      "Údaje boli obnovené zo zálohy."));
    EXPECT_TRUE(form.has_restored());
    EXPECT_EQ(at_server.database.count(zakazka::table, zakazka::zakazka == "26000001"), 1);
    EXPECT_FALSE(folder_exists(disk.path() + "/RAVIKZAL/" + at_server.oapp.caktfirma));
}

TEST_F(BackupWindow, OpensByItsNameAndSaysWhetherItRestored) {
    FormRegistry forms;
    register_backup(forms);
    ModalUser user;
    user.clicks("Zavrieť");
    EXPECT_EQ(forms.open("Zalohy", context), Value(false));
    EXPECT_THAT(user.seen, ElementsAre(Mentions("Umiestnenie zálohy")));
}

}  // namespace
}  // namespace ravik

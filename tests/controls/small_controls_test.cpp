/*
 * Tests a set of small controls that do not depend on one another: a note editor, a drive list, a
 * pair of lists to move items between, a colour mark, a menu read from a table, menu mnemonics and
 * the opening of documents. Where a modal window is involved, its steps are queued on a ModalUser
 * before the call that opens it, since that call returns only after the window has closed.
 */
#include "controls/controls_test.h"
#include "controls/drive.h"
#include "controls/frmedit.h"
#include "controls/grdfarozn.h"
#include "controls/mnemonics.h"
#include "controls/moverlists.h"
#include "controls/shellexecute.h"
#include "controls/shmenu.h"
#include "platform/os/files.h"

#include <QListWidget>

namespace ravik {
namespace {

class SmallControls : public LocalCompanyTest {};

TEST_F(SmallControls, NoteEditorWritesOnlyWhenAskedAndAllowed) {
    QString note = "viď ZOZNAM.TXT";
    ModalUser user;
    // Three windows are answered in turn: the first is left by Escape, the second saves by
    // Ctrl+Return and the third is closed by its button. The ! typed into the first must not reach
    // the note.
    user.types("!{Escape}")
        .then([](QWidget& window) {
            type_keys("{Return}b");
            screenshot(window, "frmedit");
            type_keys("{Ctrl+Return}");
        })
        .clicks("Koniec");
    EXPECT_FALSE(e_edit(context, note, {}, true));
    EXPECT_TRUE(e_edit(context, note, {}, true));
    // With larchiv set the editor reports no change, although the caller passes the same arguments
    // as before.
    oapp.larchiv = true;
    EXPECT_FALSE(e_edit(context, note, {}, true));
    EXPECT_EQ(note, "viď ZOZNAM.TXT\r\nb");
}

TEST_F(SmallControls, NoteEditorStaysOpenWhenItsFileCannotBeWritten) {
    // The folder does not exist yet, so the first attempt to write must fail.
    const QString folder = program.path() + "/nove";
    Frmedit editor(context, {}, {}, true);
    editor.use_file(folder + "/a.txt");
    show_window(editor);
    type_keys("č{Ctrl+Return}");
    EXPECT_THAT(dialogs.take(), ElementsAre(Mentions("a.txt")));
    EXPECT_TRUE(editor.isVisible());
    EXPECT_EQ(editor.retval(), 0);

    make_folder(folder);
    click(editor, "Zapísať");
    // The letter č is stored as one byte of the Central European code page, not as the two bytes
    // of UTF-8.
    EXPECT_EQ(read_file(folder + "/a.txt"), "\xe8");
    EXPECT_EQ(editor.retval(), 1);
}

TEST(Drive, ValueIsAlwaysTheDriveShown) {
    // A fixed set of volumes, so that the result does not depend on what this computer has
    // mounted.
    struct Three : Volumes {
        std::vector<Volume> mounted() const override {
            return {{"/"},
                    {"/media/usb", Volume::Kind::Removable},
                    {"/mnt/nas", Volume::Kind::Network}};
        }
        QString current() const override { return "/"; }
    } volumes;
    Drive drive(volumes);
    drive.lftp = true;
    drive.init();
    EXPECT_THAT(column_of(*drive.model()), ElementsAre("/  lokálny disk", "/media/usb  disketa",
                                                       "/mnt/nas  sieťový disk", "FTP (Internet)"));
    EXPECT_EQ(drive.vdrive(), "/");
    drive.llendisketa = true;
    drive.init();
    // With only removable drives listed, "/" is no longer among the items, so the value moves to
    // one that is.
    EXPECT_EQ(drive.vdrive(), "/media/usb");
    EXPECT_EQ(SystemVolumes().mounted().at(0).root, "/");
}

TEST(Moverlists, ButtonsMoveItemsToTheEnd) {
    Moverlists lists({"a", "b", "c"}, {"z"});
    show_window(lists);
    lists.lstSource->setCurrentRow(1);
    click(lists, "Pridá vybranú položku");
    click(lists, "Pridá všetky položky");
    // b was moved alone and comes right after z; a and c follow in their old order.
    EXPECT_THAT(lists.selected(), ElementsAre("z", "b", "a", "c"));
    lists.lstSelected->setFocus();
    type_keys("?");
    click(lists, "Odoberie vybranú položku");
    // The button removes everything selected in the list, here all four items, and not just one.
    EXPECT_THAT(lists.selected(), IsEmpty());
}

TEST(Grdfarozn, CancelledDialogKeepsTheColour) {
    Settings variables;
    variables.set("_coznt2", "Urgentné");
    variables.set("coznfarba2", 255);
    // The number picks the variables that belong to this mark: _coznt2, coznfarba2 and
    // loznzaznam2.
    Grdfarozn mark(variables, 2);
    show_window(mark);
    click(mark, "Urgentné");
    ModalUser user;
    user.types("{Escape}");
    click(mark, "Farba…");
    EXPECT_EQ(variables.find("loznzaznam2"), Value(true));
    EXPECT_EQ(variables.find("coznfarba2"), Value(255));
}

TEST_F(SmallControls, MenuTableGivesBarsAndPopups) {
    database.create_table(
        {"ponuka",
         {{"pad", types::text(30)}, {"sprava", types::text(30)}, {"akcia", types::text(30)}}});
    // pad and sprava hold expressions to be evaluated, hence the inner quotes and the +. The
    // action is handed to the callback as it stands.
    database.insert("ponuka",
                    {{"pad", "'Karta'"}, {"sprava", "'Otvorí '+'kartu'"}, {"akcia", "do karta"}});
    database.insert("ponuka", {{"pad", "'Viac'"}, {"akcia", "ACTI POPUP dalsie"}});
    QString ran;
    QMenu popup;
    // This object is a temporary, gone before the action is triggered below, so the menu must keep
    // its own copy of the callback.
    Shmenu{"ponuka", [&](const QString& akcia) { ran = akcia; },
           [](QMenu& further, const QString& name) { further.addAction(name); }}
        .menu(context, popup);
    ASSERT_THAT(entries_of(popup), ElementsAre("Karta", "Viac"));
    popup.actions()[0]->trigger();
    EXPECT_EQ(ran, "do karta");
    EXPECT_EQ(popup.actions()[0]->statusTip(), "Otvorí kartu");
    EXPECT_THAT(entries_of(*popup.actions()[1]->menu()), ElementsAre("dalsie"));
    EXPECT_FALSE(workspace.is_open("shmenu"));
}

TEST(Mnemonics, EachItemTakesItsFirstFreePlainLetter) {
    QMenu menu;
    for (const char* caption : {"&Nová", "Nastavenia", "Číselníky", "Čas", "Úč", "Rock && roll"})
        menu.addAction(caption);
    menu.addSeparator();
    QMenu* inner = menu.addMenu("Zariadenia");
    inner->addAction("Zoznam");
    give_mnemonics(menu);
    QStringList captions;
    for (const QAction* action : menu.actions())
        captions << action->text();
    // N is taken by the first item, so Nastavenia gets its a and Číselníky, after two letters with
    // marks, its s. For Čas nothing is left, as a and s are both taken. The double && is a literal
    // ampersand and does not count as a mnemonic.
    EXPECT_THAT(captions, ElementsAre("&Nová", "N&astavenia", "Čí&selníky", "Čas", "Úč",
                                      "&Rock && roll", "", "&Zariadenia"))
        << "taken letters and those with marks are passed over";
    // A submenu counts its letters separately, so Z can be used again.
    EXPECT_EQ(inner->actions().front()->text(), "&Zoznam");
}

TEST(Shellexecute, ClaimsNoSuccessForWhatItCannotOpen) {
    Shellexecute shell;
    EXPECT_FALSE(shell.rundoc(" "));
    EXPECT_FALSE(shell.rundoc("nie-je.pdf", "/"));
    EXPECT_FALSE(shell.rundoc("/", {}, "Print"));
}

}  // namespace
}  // namespace ravik

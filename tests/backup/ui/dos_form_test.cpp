/*
 * Converts the data that write_dos_firm puts into a temporary folder, using the window as a user
 * would. The access level is set before the form is built, and leaving the folder field with Tab
 * makes the form read the folder. The answer is queued before the click that asks for it.
 */
#include "backup/ui/dos_form.h"

#include "schema/backups.h"
#include "support/dos/dos_edition.h"
#include "support/frame/company_test.h"
#include "support/ui/windows.h"

#include <QPushButton>

namespace ravik {
namespace {

using DosWindow = LocalCompanyTest;

TEST_F(DosWindow, ShowsTheMarkerAndALineForEachTableAndConvertsOnce) {
    const TempFolder dos;
    write_dos_firm(dos.path());
    oapp.cpristup = administrator_level;
    DosForm form(context);
    show_window(form);
    type_keys("{Ctrl+A}" + dos.path() + "{Tab}");
    EXPECT_THAT(visible_text(form), Mentions("Sú tu údaje uložené dňa 15.01.2001 o 10:20."));

    dialogs.answers = {Answer::Yes};
    click(form, "Previesť");
    screenshot(form, "dos");
    // A line reads name, taken of total, and result: 3 of 4 partners give vykr, 3 of 3 groups give
    // ok. Further lines are allowed.
    EXPECT_THAT(form.lines(), testing::IsSupersetOf(
                                  {"Partneri|3 z 4|vykr", "Skupiny skladových kariet|3 z 3|ok"}));
    EXPECT_TRUE(form.has_converted());
    for (const QPushButton* button : form.findChildren<QPushButton*>()) {
        if (button->text().contains("Previesť")) {
            EXPECT_FALSE(button->isEnabled()) << "The data are in the company now.";
        }
    }
}

TEST_F(DosWindow, ReadsADisketteDriveFromItsFolder) {
    const TempFolder dos;
    write_dos_firm(dos.path());
    // The setting maps drive A: to the folder, so the test needs no real drive.
    settings.set(e_disketaa, dos.path());
    oapp.cpristup = administrator_level;
    DosForm form(context);
    show_window(form);
    type_keys("{Ctrl+A}A:{Tab}");
    EXPECT_THAT(visible_text(form), Mentions("Sú tu údaje uložené dňa 15.01.2001 o 10:20."));
    dialogs.answers = {Answer::Yes};
    click(form, "Previesť");
    EXPECT_THAT(form.lines(), testing::Contains("Partneri|3 z 4|vykr"))
        << dialogs.take().join('\n');
}

TEST_F(DosWindow, TheWholeFirmShowsALineForEachTableThatTheCompanyTook) {
    const TempFolder dos;
    write_dos_firm(dos.path());
    oapp.cpristup = administrator_level;
    DosForm form(context);
    show_window(form);
    // The space after Tab presses the control that receives the focus, which brings the stock
    // documents into the conversion.
    type_keys("{Ctrl+A}" + dos.path() + "{Tab} ");
    dialogs.answers = {Answer::Yes};
    click(form, "Previesť");
    EXPECT_THAT(form.lines(),
                testing::IsSupersetOf({"Partneri|3 z 4|vykr", "Skladové doklady|4 z 4|ok"}));
}

}  // namespace
}  // namespace ravik

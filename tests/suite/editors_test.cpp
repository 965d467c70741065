/*
 * Drives the windows for settings, users, numbering and code tables by keys and clicks, then
 * checks what was stored. Each test queues its steps on a ModalUser before registry.open, because
 * the windows are worked while that call runs and the results are read after it. A step that opens
 * a further window is held up until the step for that window is done, so steps are queued in the
 * order in which windows appear. Questions and messages gather in dialogs, and a test that wants a
 * question answered queues the answer beforehand.
 */
#include "frame/startapp.h"
#include "hlavna/editors.h"
#include "hlavna/frm_dialog.h"
#include "hlavna/grdgrid.h"
#include "install/administration.h"
#include "install/login_check.h"
#include "install/registers.h"
#include "install/settings_editing.h"
#include "platform/os/secrets.h"
#include "schema/cash_registers.h"
#include "schema/environment.h"
#include "schema/serviini.h"
#include "suite/suite_forms.h"
#include "support/frame/company_test.h"
#include "support/ui/windows.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QScreen>
#include <QScrollArea>

namespace ravik {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

class Editors : public LocalCompanyTest {
protected:
    Editors() {
        register_suite(registry);
        // Level 9 is enough for every window opened here. The test for administrators lowers it to
        // 5, where they refuse.
        oapp.cpristup = 9;
    }

    // Keys go to whatever has the focus, so a {Tab} inside them moves on and the text after it
    // lands in the next field. The cast to a reference throws if the window is not a Frm_dialog.
    static void type_into(QWidget& window, const QString& id, const QString& keys) {
        auto& form = dynamic_cast<Frm_dialog&>(window);
        form.fields()[id].widget->setFocus();
        type_keys(keys);
    }

    FormRegistry registry;
};

TEST_F(Editors, ASettingsFileIsEditedUnderItsCaptionsAndAChangeIsNotDroppedUnasked) {
    ModalUser user;
    user.then([&](QWidget& window) {
        screenshot(window, "settings");
        type_into(window, v_termin.name, "{Ctrl+A}30{Tab}");
        // No answer is queued, so the question leaves the window open and the typed 30 can still
        // be saved below.
        type_keys("{Esc}");
        EXPECT_THAT(dialogs.take(),
                    ElementsAre("Skutočne chcete opustiť formulár bez uloženia zmien ?"));
        EXPECT_TRUE(window.isVisible());
        click(window, "Uložiť");
    });
    // The name is given in capitals while the file is read back in small letters: both must mean
    // the same settings.
    registry.open(forms::nastavenia, context, {"SERVIINI"});
    EXPECT_EQ(oapp.read_settings(settings_file("serviini"))[v_termin], 30);
}

TEST_F(Editors, LetterCodesAreBoxesUnderTheirMeaningsAndAOneLetterCodeIsAList) {
    Settings stored;
    stored.set(v_povpol, "PXS");  // X: a letter that this build does not know is kept.
    oapp.write_settings(settings_file("serviini"), stored);
    ModalUser user;
    user.then([&](QWidget& window) {
        screenshot(window, "settings_letters");
        const auto box = [&](const char* letter) {
            return window.findChild<QCheckBox*>(QString("pismeno_") + letter);
        };
        ASSERT_TRUE(box("N") && box("P") && box("E"));
        EXPECT_EQ(box("N")->text(), "č. nákupného dokladu  (N)");
        EXPECT_TRUE(box("P")->isChecked());
        EXPECT_TRUE(box("S")->isChecked());
        box("P")->click();
        box("E")->click();
        click(window, "Uložiť");
    });
    registry.open(forms::nastavenia, context, {"serviini"});
    // From PXS, unticking P and ticking E leaves S and E, and X, which has no box, follows at the
    // end.
    EXPECT_EQ(oapp.read_settings(settings_file("serviini"))[v_povpol], "SEX");

    user.then([&](QWidget& window) {
        auto& list = dynamic_cast<Cbocombobox&>(
            *dynamic_cast<Frm_dialog&>(window).fields()[druc.name].widget);
        EXPECT_THAT(list.choices(), ElementsAre(Choice{"P – podvojné účtovníctvo", "P"},
                                                Choice{"J – jednoduché účtovníctvo", "J"}));
        list.setFocus();
        // The list stands on the stored P, so one step down selects J.
        type_keys("{Down}");
        click(window, "Uložiť");
    });
    registry.open(forms::nastavenia, context, {"firmaini"});
    EXPECT_EQ(oapp.read_settings(settings_file("firmaini"))[druc], "J");
}

TEST_F(Editors, OnlyAnAdministratorOpensThem) {
    oapp.cpristup = 5;
    // No ModalUser waits here to close a window, so the refusal has to come before one is shown.
    for (const auto& [name, argument] :
         std::initializer_list<std::pair<const char*, QString>>{{forms::nastavenia, "serviini"},
                                                                {forms::ciselnik, "v_activity"},
                                                                {forms::uzivatelia, {}},
                                                                {forms::firmy, {}},
                                                                {forms::cislovanie, {}}}) {
        EXPECT_EQ(error_of([&] { registry.open(name, context, {argument}); }),
                  "Túto prácu môže robiť iba správca.")
            << name;
    }
}

TEST_F(Editors, TheNumberingListsTablesByTheirCaptionsWithTheAliasBeside) {
    ModalUser user;
    user.then([&](QWidget& list) {
            screenshot(list, "numbering");
            Grdgrid& grid = grid_of(list);
            grid.rows()
                .count_rows();  // The list reads a page at first; the company has more tables.
            const QStringList captions = column_of(grid.rows(), 0);
            // indexOf gives -1 for a missing caption. The check after it stops the step before the
            // value is used as a row.
            const int order = static_cast<int>(captions.indexOf("Servisné zákazky"));
            ASSERT_GE(order, 0) << captions.join(", ").toStdString();
            EXPECT_EQ(column_of(grid.rows(), 1).at(order), "ZAKAZKA");
            // Typed without accents and in small letters, this must still find the row. Return
            // opens its series, which the next step receives.
            type_keys("servisne zak{Return}");
        })
        .then([&](QWidget& series) {
            screenshot(series, "numbering_series");
            EXPECT_EQ(series.windowTitle(), "Číslovanie: Servisné zákazky");
            click(series, "Zrušiť");
        })
        .types("{Escape}");
    registry.open(forms::cislovanie, context);
}

TEST_F(Editors, OnlyADeclaredCodeTableIsEdited) {
    // The access level is 9 here, so the refusal comes from the table and not from the check of
    // the user.
    EXPECT_EQ(error_of([&] { registry.open(forms::ciselnik, context, {"zakazka"}); }),
              "zakazka nie je číselník.");
}

TEST_F(Editors, TheUsersRegisterAddsAndEditsUsersAndKeepsALevelThatItDoesNotShow) {
    Registers registers(oapp);
    add_user(oapp, {{uzivatel::username, "jana"}, {uzivatel::heslo, ""}}, true);
    add_user(oapp, {{uzivatel::username, "peter"}, {uzivatel::heslo, ""}}, false);
    Records users = registers.nacitajuser();
    // Names may come back padded with blanks, hence the trimming. The whole list is written back
    // after peter's level is changed.
    for (Record& row : users)
        if (row.get(uzivatel::username).trimmed() == "peter")
            set_access_level(row, service_application, 7);
    registers.zapisuser(users);

    ModalUser user;
    // The click on Nový runs the second step to its end before this one goes on to choose peter,
    // and Upraviť does the same with the third. The list stays open throughout.
    user.then([&](QWidget& list) {
        screenshot(list, "users");
        click(list, "Nový");
        Grdgrid& grid = grid_of(list);
        EXPECT_TRUE(choose_row(grid, "peter"));
        EXPECT_EQ(grid.source()->get(uzivatel::username).trimmed(), "peter");
        click(list, "Upraviť");
        click(list, "Zavrieť");
    });
    user.then([&](QWidget& form) {
        screenshot(form, "user");
        // One run of keys fills three fields in a row. The initials are typed as en and read back
        // as EN at the end.
        type_into(form, "username", "eva{Tab}Eva Nová{Tab}en");
        // The two passwords differ on purpose. The refusal must keep the form open with its
        // values, so that only the repeated password has to be typed again.
        type_into(form, "heslo", "tajne{Tab}inak");
        click(form, "Uložiť");
        EXPECT_THAT(dialogs.take(), ElementsAre("Heslá sa nezhodujú."));
        EXPECT_THAT(visible_text(form).toStdString(), HasSubstr("Eva Nová"));
        type_into(form, "heslo2", "{Ctrl+A}tajne");
        click(form, "Uložiť");
    });
    user.then([&](QWidget& form) {
        type_into(form, "telefon", "0905 111 222");
        click(form, "Uložiť");
        // Peter's password fields are not touched, and saving must not complain about them.
        EXPECT_THAT(dialogs.take(), ElementsAre());
    });
    registry.open(forms::uzivatelia, context);

    EXPECT_EQ(check_login(registers, "eva", "tajne", service_application).get(uzivatel::cuserinic),
              "EN");
    // The empty password that peter was added with must still let him in, which shows that editing
    // his telephone did not change it.
    const Record peter = check_login(registers, "peter", "", service_application);
    EXPECT_EQ(peter.get(uzivatel::telefon).trimmed(), "0905 111 222");
    EXPECT_EQ(access_level(peter, service_application), 7);
}

TEST_F(Editors, ARegistersPasswordIsTypedMaskedAndStoredSealed) {
    // Reads the row anew at each call and uses the result without a check, so it may be called
    // only once the row has been saved.
    const auto stored = [&] {
        return database.select_first(s_kasy::table, s_kasy::kasa == QString("1"))
            ->get(s_kasy::password);
    };
    ModalUser user;
    // The list stays open while its rows are added and edited in a form of their own.
    user.then([](QWidget& list) {
            // Insert opens the form of the second step and Return, after that form has closed, the
            // form of the third on the saved row.
            type_keys("{Insert}");
            type_keys("{Return}");
            click(list, "Zavrieť");
        })
        .then([&](QWidget& form) {
            type_into(form, s_kasy::kasa.name(), "1{Tab}");
            type_into(form, s_kasy::password.name(), "tajné{Tab}");
            screenshot(form, "ciselnik_s_kasy");
            // The cast gives null for another kind of widget, so it is checked before the echo
            // mode is read.
            const auto* typed = qobject_cast<QLineEdit*>(
                dynamic_cast<Frm_dialog&>(form).fields()[s_kasy::password.name()].widget);
            ASSERT_TRUE(typed);
            EXPECT_EQ(typed->echoMode(), QLineEdit::Password);
            click(form, "Zapísať");
            EXPECT_THAT(dialogs.take(), ElementsAre());
        })
        .then([&](QWidget& form) {
            EXPECT_TRUE(is_sealed(stored()));
            EXPECT_EQ(oapp.unseal(stored()), "tajné");
            // What is not touched stays as it was stored.
            const QString before = stored();
            type_into(form, s_kasy::typfm.name(), "LLARIK{Tab}");
            click(form, "Zapísať");
            // The sealed texts are compared, not the passwords inside them, so a new sealing that
            // gave a different text would show.
            EXPECT_EQ(stored(), before);
            EXPECT_EQ(database.select_first(s_kasy::table)->get(s_kasy::typfm), "LLARIK");
        });
    registry.open(forms::ciselnik, context, {"s_kasy"});
    EXPECT_EQ(oapp.unseal(stored()), "tajné");
}

TEST_F(Editors, AWideCodeTablesFormFitsTheDesignedScreenAndUsesTheRoomThereIs) {
    ModalUser user;
    user.then([](QWidget& list) {
            type_keys("{Insert}");
            click(list, "Zavrieť");
        })
        .then([&](QWidget& form) {
            screenshot(form, "ciselnik_s_kasy_wide");
            const auto* area = form.findChild<QScrollArea*>();
            ASSERT_TRUE(area);
            // The many columns of the registers lie in rows of groups, not in one long row.
            EXPECT_LE(area->widget()->sizeHint().width(), 1366);
            // Two thirds of the available width, in whole pixels: on a screen with 1920 available
            // the form must be wider than 1280.
            EXPECT_GT(form.width(), form.screen()->availableGeometry().width() * 2 / 3);
            // The answer must be queued before Esc, which raises the question about unsaved
            // changes.
            dialogs.answers.push_back(Answer::Yes);  // Leave the new row unsaved.
            type_keys("{Esc}");
        });
    registry.open(forms::ciselnik, context, {"s_kasy"});
}

TEST_F(Editors, TheTechniciansRecordOpensWithAllItsFieldsInView) {
    ModalUser user;
    user.then([](QWidget& list) {
            type_keys("{Insert}");
            click(list, "Zavrieť");
        })
        .then([&](QWidget& form) {
            screenshot(form, "ciselnik_v_technik");
            const auto* area = form.findChild<QScrollArea*>();
            ASSERT_TRUE(area);
            // The height that the content asks for is compared with the visible part of the area,
            // so a form that needs vertical scrolling fails.
            EXPECT_LE(area->widget()->sizeHint().height(), area->viewport()->height())
                << "no field waits below the edge";
            // frameGeometry includes the title bar and borders, so the whole window must fit in
            // 768.
            EXPECT_LE(form.frameGeometry().height(), 768);
            dialogs.answers.push_back(Answer::Yes);
            type_keys("{Esc}");
        });
    registry.open(forms::ciselnik, context, {"v_technik"});
}

}  // namespace
}  // namespace ravik

/*
 * Drives the desktop program from an empty folder through its first start, login, menus, a code
 * table, tax forms and its end, with real windows and scripted keys, dialogs and clock. A window
 * that waits for its user blocks the call that opens it, so a test queues the user's steps on a
 * ModalUser first and then makes the call; the steps are taken in the order in which windows
 * appear. Messages pile up in the scripted dialogs until a test takes them, which also empties the
 * list. The later tests build their folder, company and user directly instead of typing them in.
 */
#include "ekasa/ui/register_window.h"
#include "frame/startapp.h"
#include "hlavna/grdgrid.h"
#include "hlavna/look.h"
#include "install/administration.h"
#include "platform/os/files.h"
#include "print/fdf_templates.h"
#include "schema/customer_columns.h"
#include "schema/environment.h"
#include "schema/service_lists.h"
#include "schema/tax_forms.h"
#include "suite/login_form.h"
#include "suite/servis_shell.h"
#include "suite/suite_forms.h"
#include "support/files.h"
#include "support/scripted.h"
#include "support/ui/windows.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>

namespace ravik {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

/// The desktop program on an empty program folder, as `servis` puts it together.
class NewInstallation : public testing::Test {
protected:
    // The registry is filled with the suite's forms before the shell, which opens them through it,
    // is plugged into the application.
    NewInstallation() {
        apply_look(*qApp);
        register_suite(registry);
        oapp.plug_in(shell);
    }
    // This body runs before the members go, so the application is taken down while the shell, the
    // registry and the program folder still exist.
    ~NewInstallation() override { oapp.destroy(); }

    // Reads the table through a database opened anew on the firm's folder, so it shows what was
    // stored and not what a grid displays. A row reads as code, space, name, such as "X Výmena
    // lampy".
    QStringList activities() {
        QStringList rows;
        const auto database = Database::open_local(program / "FIRMA");
        for (const Record& row : database->select(v_activity::table))
            rows << row.get(v_activity::id_act) + ' ' + row.get(v_activity::activity);
        return rows;
    }

    // The order of the members matters: they are built from the top and destroyed from the bottom.
    // The application is given the folder, clock, dialogs and progress, and the shell the
    // application and registry, so what is passed on must stand above its user.
    TempFolder program;
    ScriptedClock clock;
    ScriptedDialogs dialogs;
    ScriptedProgress progress;
    Startapp oapp{program.path(), "SERVIS", clock, dialogs, progress};
    FormRegistry registry;
    ServisShell shell{oapp, registry};
};

// Five steps are queued here for five windows: the first start, the login, the code table and two
// row windows. The row windows open from within the table's step, so their steps are queued after
// it but run before it ends.
TEST_F(NewInstallation, StartsLogsInAndEditsACodeTableByKeyboard) {
    ModalUser user;
    user.then([&](QWidget& first) {
        screenshot(first, "first_start");
        // The fields may sit in different parent widgets, so their positions are mapped to the
        // window before they are compared.
        const auto left_of = [&](const char* field) {
            return first.findChild<QWidget*>(field)->mapTo(&first, QPoint()).x();
        };
        EXPECT_EQ(left_of("adresar"), left_of("username")) << "the fields of both cards in line";
        EXPECT_THAT(visible_text(first).toStdString(),
                    HasSubstr("V adresári programu " + program.path().toStdString() + " ešte"))
            << "it names the folder that it sets up";
        // Each field takes what its register keeps, and no more; the company's name as long as a
        // firm's name is wherever it is written down.
        const std::pair<const char*, const ColumnInfo*> widths[] = {
            {"adresar", &firmy::adresar},
            {"firma", &customer::firma},
            {"username", &uzivatel::username},
            {"meno", &uzivatel::meno},
            {"cuserinic", &uzivatel::cuserinic}};
        // A field that took more than its column's width would let the user type a text that the
        // column can't hold.
        for (const auto& [id, column] : widths)
            EXPECT_EQ(first.findChild<QLineEdit*>(id)->maxLength(), column->type().width) << id;
        // Enter on the untouched form must be refused with a message about the first field and
        // leave the window open, since the typing below goes on in it.
        type_keys("{Return}");
        EXPECT_THAT(dialogs.take(), ElementsAre("Zadajte adresár firmy.")) << "the first empty one";
        // The last two texts are the password and its repetition, which differ on purpose so that
        // the form refuses them.
        type_keys(
            "FIRMA{Tab}Opravovňa Tatry s.r.o.{Tab}jana{Tab}Jana Malá{Tab}jm{Tab}tajne{Tab}inak{Return}");
        EXPECT_THAT(dialogs.take(), ElementsAre("Heslá sa nezhodujú."));
        // Only the passwords are typed again, so this also shows that the other fields kept their
        // texts and that the cursor went back to the first password field.
        type_keys("{Ctrl+A}tajne{Tab}{Ctrl+A}tajne{Return}");
    });
    user.then([&](QWidget& login) {
        screenshot(login, "login");
        type_keys("{Return}");
        EXPECT_THAT(dialogs.take(), IsEmpty()) << "Enter in the empty name does nothing";
        EXPECT_TRUE(login.isVisible());
        // After the refusal the window stays and still shows the name, so the next line types a
        // password alone.
        type_keys("jana{Tab}zle{Return}");
        EXPECT_THAT(dialogs.take(), ElementsAre("Nesprávne meno alebo heslo."));
        EXPECT_THAT(visible_text(login).toStdString(), HasSubstr("jana"));
        type_keys("tajne{Return}");  // The wrong password is selected, and typed over.
    });
    // The first start must come before the login, because it creates the user and the company that
    // the login needs.
    ASSERT_TRUE(first_start(oapp));
    ASSERT_TRUE(oapp.login());
    // The user is kept here by full name, not by the login name "jana", and the company by its
    // folder, not by its title.
    EXPECT_EQ(oapp.cuzivatel, "Jana Malá");
    EXPECT_EQ(oapp.caktfirma, "FIRMA");
    EXPECT_EQ(oapp.settings[f_nazov], "Opravovňa Tatry s.r.o.") << "the name that heads its sheets";
    ASSERT_TRUE(shell.window().order_list());
    screenshot(shell.window(), "main_window");

    user.then([&](QWidget& table) {
        screenshot(table, "code_table");
        Grdgrid& grid = grid_of(table);
        grid.setFocus();
        // Insert opens an empty row and returns once that row's step has saved it. F2 then opens
        // the row the grid stands on, which must be the new one, as the second row step renames
        // it.
        type_keys("{Insert}");
        type_keys("{F2}");
        EXPECT_THAT(column_of(grid.rows(), 1), testing::Contains("Výmena lampy"));

        grid.setFocus();
        // Right moves to the name column, and the two keys then sort by it, first falling and then
        // rising. "Výmena lampy" leads one way and "Bez závady" the other, so one check alone
        // couldn't pass by a sort that ignores its direction.
        type_keys("{Right}{Ctrl+Down}");
        EXPECT_EQ(column_of(grid.rows(), 1).first(), "Výmena lampy");
        type_keys("{Ctrl+Up}");
        EXPECT_EQ(column_of(grid.rows(), 1).first(), "Bez závady");

        // The search may take effect a moment after the typing, so the test waits until the row
        // with code X is the only one left.
        type_keys("{Ctrl+F}lamp");
        EXPECT_TRUE(wait_until([&] { return column_of(grid.rows(), 0) == QStringList{"X"}; }))
            << column_of(grid.rows(), 0).join(' ').toStdString();
        screenshot(table, "code_table_searched");
        click(table, "Zavrieť");
    });
    user.then([&](QWidget& row) {
        // A code that is taken is refused, and what was typed stays for mending.
        type_keys("B{Tab}Xenónová výmena{Ctrl+S}");
        // Taking the messages empties the list, so they are kept in a variable; the size is
        // asserted before front(), which needs at least one.
        const QStringList refused = dialogs.take();
        ASSERT_EQ(refused.size(), 1);
        EXPECT_THAT(refused.front().toStdString(), HasSubstr("jedinečnosť údajov v tabuľke"));
        EXPECT_THAT(visible_text(row).toStdString(), HasSubstr("Xenónová výmena"));
        // Shift+Tab goes back from the name to the code, where B gives way to X. The name isn't
        // typed again, so the saved row proves that it survived the refusal.
        type_keys("{Shift+Tab}{Ctrl+A}X{Ctrl+S}");
        screenshot(row, "code_table_row");
    });
    // Tab passes over the code, so the name alone changes and the row remains X.
    user.then([](QWidget&) { type_keys("{Tab}{Ctrl+A}Výmena lampy{Ctrl+S}"); });
    // Returns after the table's step has clicked "Zavrieť", so the database is read when the
    // editing is over.
    shell.window().open(forms::ciselnik, {"v_activity"});
    EXPECT_THAT(activities(), testing::Contains("X Výmena lampy"));
    EXPECT_TRUE(dialogs.take().isEmpty());
}

// The first login types both name and password; the second types the password alone, which
// succeeds only if the name is filled in and the cursor stands in the password field.
TEST_F(NewInstallation, TheLoginOffersTheNameThatLastLoggedInHere) {
    initialise_installation(oapp);
    ASSERT_TRUE(add_company(oapp, {{firmy::adresar, "FIRMA"}, {firmy::firma, "Servis"}}));
    add_user(oapp, {{uzivatel::username, "jana"}, {uzivatel::heslo, "tajne"}}, true);
    ModalUser user;
    user.types("jana{Tab}tajne{Return}");
    ASSERT_TRUE(run_login(oapp));
    user.then([&](QWidget& login) {
        screenshot(login, "login_again");
        EXPECT_THAT(visible_text(login).toStdString(), HasSubstr("jana"));
        type_keys("tajne{Return}");  // Straight into the password.
    });
    ASSERT_TRUE(run_login(oapp));
    EXPECT_EQ(oapp.cusername, "jana");
    EXPECT_THAT(dialogs.take(), IsEmpty());
}

TEST_F(NewInstallation, TheAdministrationMenuFitsASmallScreenAndHasALetterForEachItem) {
    initialise_installation(oapp);
    ASSERT_TRUE(add_company(oapp, {{firmy::adresar, "FIRMA"}, {firmy::firma, "Servis"}}));
    // With an empty password, the name and a single Enter are enough to log in.
    add_user(oapp, {{uzivatel::username, "jana"}, {uzivatel::heslo, ""}}, true);
    ModalUser user;
    user.types("jana{Return}");
    ASSERT_TRUE(oapp.login());
    QMenu* administration = nullptr;
    // The text is compared with its "&", so moving the menu's access letter makes the search fail
    // at the assertion below.
    for (QAction* menu : shell.window().menuBar()->actions())
        if (menu->text() == "Sprá&va")
            administration = menu->menu();
    ASSERT_TRUE(administration);
    // A std::function, because the lambda calls itself by name for submenus of whatever depth. The
    // height limit of 700 therefore holds for the nested menus as well as for the top one.
    const std::function<void(QMenu&)> check = [&](QMenu& menu) {
        EXPECT_LE(menu.sizeHint().height(), 700) << menu.title().toStdString();
        for (QAction* action : menu.actions()) {
            // A separator has no text and so can't carry an access letter.
            if (action->isSeparator())
                continue;
            EXPECT_TRUE(action->text().contains('&')) << action->text().toStdString();
            if (action->menu())
                check(*action->menu());
        }
    };
    check(*administration);

    // Where the register's window says that a register is set up, the menu has it.
    QStringList path;
    // Searches depth first while path holds the titles from the top menu down to the current one.
    // A menu without the item takes its own title off again; on success the search returns at once
    // and leaves the path whole, with "Pokladnice" at its end.
    const std::function<bool(QMenu&)> find_registers = [&](QMenu& menu) {
        // remove() changes the string it is called on, so it works on a copy of the title.
        path << QString(menu.title()).remove('&');
        for (QAction* action : menu.actions()) {
            if (action->menu() ? find_registers(*action->menu())
                               : QString(action->text()).remove('&') == "Pokladnice")
                return !action->menu() ? (path << "Pokladnice", true) : true;
        }
        path.removeLast();
        return false;
    };
    ASSERT_TRUE(find_registers(*administration));
    RegisterWindow hint(oapp.context());
    show_window(hint);
    // The expected hint is built from the menu as found, so renaming or moving an item without
    // changing the window's text fails here.
    EXPECT_THAT(visible_text(hint).toStdString(), HasSubstr(path.join(" → ").toStdString()));

    QMenu* tables = administration->actions().front()->menu();
    ASSERT_TRUE(tables);
    // popup() returns at once, unlike exec(), so the open menu can be photographed and hidden
    // again.
    tables->popup({0, 0});
    screenshot(*tables, "code_tables_menu");
    tables->hide();
}

TEST_F(NewInstallation, TheTaxFormsOfEveryCategoryAreOfferedWithTheirWholeNames) {
    initialise_installation(oapp);
    // An installation of an older version kept shorter names: it is widened.
    Database& program = oapp.program_database();
    // Narrows the column to 30 characters to imitate the older table; the second initialisation
    // must bring it back to 100 without being told that the folder is already set up.
    program.change_columns(fdf_vzory::table, {{"vzor", types::text(30)}});
    initialise_installation(oapp);
    EXPECT_EQ(program.structure(fdf_vzory::table).field("vzor").type, types::text(100));

    const TempFolder official;
    // The name has 37 characters without its extension, more than the 30 that the narrowed column
    // could hold.
    official.write("DPH/Danove_priznanie_k_DPH_2026_verzia2-c.fdf",
                   read_file(source_path("resources/tax_forms/vzor-c.fdf")));
    official.write("DPH/Danove_priznanie_k_DPH_2026_verzia2-c.pdf", "%PDF");
    // The FDF and the PDF share a name and count as one form, hence 1 for two files.
    ASSERT_EQ(load_fdf_vzory(oapp.context(), official / "DPH"), 1);
    ASSERT_TRUE(add_company(oapp, {{firmy::adresar, "FIRMA"}, {firmy::firma, "Servis"}}));
    add_user(oapp, {{uzivatel::username, "jana"}, {uzivatel::heslo, ""}}, true);
    ModalUser user;
    user.types("jana{Return}");
    ASSERT_TRUE(oapp.login());
    QMenu* tax_forms = nullptr;
    for (QAction* menu : shell.window().menuBar()->actions())
        if (menu->text() == "Sprá&va")
            for (QAction* item : menu->menu()->actions())
                if (item->text().remove('&') == "Export výkazov")
                    tax_forms = item->menu();
    ASSERT_TRUE(tax_forms);
    // The signal is sent by hand so that whatever fills the menu when it opens runs without the
    // menu being shown.
    Q_EMIT tax_forms->aboutToShow();
    QStringList offered;
    for (QAction* item : tax_forms->actions())
        offered << item->text().remove('&');
    // DPH is the folder loaded above; VZOR is offered although this test loads nothing under that
    // name.
    EXPECT_EQ(offered, (QStringList{"Výkazy DPH", "Výkazy VZOR"}));
    EXPECT_THAT(dialogs.take(), IsEmpty());
}

TEST_F(NewInstallation, ShowsTheMainWindowInTheUsersLanguage) {
    initialise_installation(oapp);
    ASSERT_TRUE(add_company(oapp, {{firmy::adresar, "FIRMA"}, {firmy::firma, "Servis"}}));
    // The last argument makes an ordinary user, where the other tests pass true for an
    // administrator.
    add_user(oapp,
             {{uzivatel::username, "tom"},
              {uzivatel::meno, "Tom Bell"},
              {uzivatel::jazyk, "EN"},
              {uzivatel::heslo, ""}},
             false);
    ModalUser user;
    user.types("tom{Return}");
    ASSERT_TRUE(oapp.login());

    QStringList menus;
    for (const QAction* menu : shell.window().menuBar()->actions())
        menus << menu->text();
    // An ordinary user has no administration menu.
    EXPECT_THAT(menus, ElementsAre("&Service", "&Help"));
    QStringList tips;
    for (const QToolBar* bar : shell.window().findChildren<QToolBar*>())
        for (const QAction* action : bar->actions())
            if (!action->isSeparator() && bar->objectName() == "main_toolbar")
                tips << action->toolTip();
    // A superset, so further buttons may join the toolbar without breaking the test.
    EXPECT_THAT(tips, testing::IsSupersetOf({"Order list", "New order", "Quit the program"}));
    // Leaving the menu out isn't enough: opening the users' form directly must be refused too.
    EXPECT_THROW(registry.open(forms::uzivatelia, oapp.context()), Error);
}

TEST_F(NewInstallation, TheEndClosesAWindowBesideTheMainOneFirstAndThenAsks) {
    initialise_installation(oapp);
    ASSERT_TRUE(add_company(oapp, {{firmy::adresar, "FIRMA"}, {firmy::firma, "Servis"}}));
    add_user(oapp, {{uzivatel::username, "jana"}, {uzivatel::heslo, ""}}, true);
    ModalUser user;
    user.types("jana{Return}");
    ASSERT_TRUE(oapp.login());

    // The dialog has no parent, so it stands beside the main window, and the shell has to find it
    // as the active form by itself.
    QDialog order;
    order.setWindowTitle("Servisný list");
    order.show();
    EXPECT_EQ(shell.active_form()->name, "Servisný list");
    // The first call closes the dialog and stops there, without a question; the second finds no
    // such window and asks.
    oapp.koniec(true);
    EXPECT_FALSE(order.isVisible());
    EXPECT_TRUE(shell.window().isVisible());
    EXPECT_TRUE(dialogs.take().isEmpty());

    oapp.koniec(true);  // The question's default is No.
    EXPECT_THAT(dialogs.take(), ElementsAre("Chcete skutočne ukončiť prácu s programom ?"));
    EXPECT_TRUE(shell.window().isVisible());
}

TEST_F(NewInstallation, HelpWithoutPagesSaysWhereTheirAddressIsSet) {
    ASSERT_FALSE(oapp.lwebhelp);
    try {
        oapp.gowebhelp();
        // Reached only if no error was thrown, so a silent return fails the test.
        FAIL();
    } catch (const Error& error) {
        EXPECT_THAT(error.text().toStdString(), HasSubstr("Správa → Nastavenia → Prostredie"));
    }
}

}  // namespace
}  // namespace ravik

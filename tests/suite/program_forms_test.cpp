// Every form and dialog that the program's rules open by name is one that the program registers.

#include "forms/ui/order_window.h"
#include "hlavna/grdgrid.h"
#include "platform/os/files.h"
#include "schema/order_sides.h"
#include "schema/records.h"
#include "schema/service_registers.h"
#include "suite/program_forms.h"
#include "support/files.h"
#include "support/forms/order_test.h"
#include "support/ui/windows.h"

#include <QApplication>
#include <QDialog>
#include <QDirIterator>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>

namespace ravik {
namespace {

/// The names that the sources run through the order window's host, the order dialogs or the
/// registry, each once: those that they `run`, and those of the order's dialogs and menu.
QStringList names_run_in_sources() {
    // Finds only names written as literals: .run("o_zak" yields o_zak, while a name held in a
    // variable is missed and has to come from pressing the controls. The raw string needs its own
    // delimiter because the pattern contains a bracket followed by a quote.
    static const QRegularExpression call(
        R"re((?:\.run\(|open_order_dialog\(\s*\w+,\s*)"([A-Za-z0-9_]+)")re");
    static const QRegularExpression menu_row(R"re(\bopening\("([A-Za-z0-9_]+)")re");
    QStringList names;
    // The sources are read when the test runs, so the source tree has to be present on that
    // machine.
    QDirIterator files(source_path("src"), {"*.cpp", "*.h"}, QDir::Files,
                       QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        const QString text = QString::fromUtf8(read_file(path));
        for (const QRegularExpressionMatch& found : call.globalMatch(text))
            names << found.captured(1);
        // Menu rows are looked for only below src/forms, so a call of the same name elsewhere adds
        // nothing. QDirIterator gives paths with forward slashes on every platform, so the
        // comparison holds.
        if (path.contains("/src/forms/"))
            for (const QRegularExpressionMatch& found : menu_row.globalMatch(text))
                names << found.captured(1);
    }
    names.removeDuplicates();
    names.sort();
    return names;
}

/// The names that a configuration of the order form hands to `run` from its tables and variables:
/// each enabled control pressed and each offered item of its menu chosen, while the order is shown
/// and while it is edited, on orders received, at an external service and back from one.
QStringList names_run_by_order_form(const Context& context, ScriptedDialogs& dialogs,
                                    OrderProfile profile) {
    OrderDesk desk(context, std::move(profile));
    QStringList names;
    // Instead of opening anything, the host notes the name and returns an empty value. It is set
    // before the desk opens, so no name is lost.
    desk.host.on_run = [&](const QString& name, const Values&) {
        names << name;
        return Value();
    };
    OrderSession& order = desk.order;
    // An action may refuse an order with an Error. That ends only its own step, and a name noted
    // before the refusal is kept. Exceptions of other types still come through.
    const auto guarded = [](const std::function<void()>& step) {
        try {
            step();
        } catch (const Error&) {
        }
    };
    const auto press_all = [&] {
        // Whether a control is enabled is asked just before its press, since an earlier press may
        // have changed the state of the order.
        for (const auto& [id, action] : order.profile().actions)
            if (order.control(id).enabled && order.control(id).visible)
                guarded([&] { order.press(id); });
        // Asked after the controls, which may themselves have started an edit. While lciupravuje()
        // holds, the menu is left alone.
        if (order.lciupravuje())
            return;
        // A row without exists counts as offered and one without is_disabled as enabled. A row
        // without an action is skipped.
        for (const MenuRow& row : order.profile().menu)
            if (row.action && (!row.exists || row.exists(order)) &&
                !(row.is_disabled && row.is_disabled(order)))
                guarded([&] { row.action(order); });
    };
    using namespace zakazka;
    const Record orders[] = {
        {},
        {{stav, order_state::notified}, {id_servis, "EXT1"}},
        {{priorita, "82"}, {id_servis, "EXT1"}, {dat_odexs, QDate(2026, 3, 5)}}};
    // Each configuration stores orders of its own.
    static int number = 26000800;
    desk.open();
    for (const Record& more : orders) {
        const QString stored = QString::number(++number);
        // The order has to be stored before its number is searched for, and cmdhlzak then loads it
        // for the presses that follow.
        desk.store_order(stored, more);
        order.searched_number = stored;
        order.press(control::cmdhlzak);
        press_all();
        // When uprava() starts an edit, the controls are tried again in that state. Leaving it may
        // raise a question, so the answer is set first; the assignment also drops answers left
        // from earlier presses. Without spat() the next order would be searched for during an
        // edit.
        if (order.uprava()) {
            press_all();
            dialogs.answers = {Answer::Yes};
            order.spat();
        }
    }
    return names;
}

class ProgramForms : public OrderTest {
protected:
    // Both registries are filled first, and then a stored order is shown, because the order
    // dialogs are opened on a current order.
    ProgramForms() {
        register_program_forms(registry, dialogs_of_orders);
        store_order("26000001", {{zakazka::vyr_cislo, "SN-1"}});
        open(Opening::Show, "26000001");
    }

    /// Opens it as the order window does, with what a window would be shown closed at once.
    QString opened(const QString& name) {
        QTimer closing;
        // A modal window holds up the call that opened it, and the timer still fires inside its
        // event loop. It repeats every 10 ms, so a window that appears after another has been
        // closed is caught as well.
        QObject::connect(&closing, &QTimer::timeout, [] {
            for (QWidget* window : QApplication::topLevelWidgets()) {
                if (!window->isVisible())
                    continue;
                // A dialog is rejected, which ends its modal loop without accepting anything.
                // Other windows are simply closed.
                if (auto* dialog = qobject_cast<QDialog*>(window))
                    dialog->reject();
                else
                    window->close();
            }
        });
        closing.start(10);
        try {
            // A name known to the order dialogs is opened there with the order's number, even if
            // the registry knows it too. Other names go to the registry without arguments.
            if (dialogs_of_orders.has(name))
                dialogs_of_orders.open(name, order, {Value(order.number())});
            else
                registry.open(name, context, {});
        } catch (const Error& error) {
            // The error becomes the result, so the caller can tell an unregistered name from a
            // form that merely objects to how it was opened.
            return error.text();
        }
        return {};
    }

    FormRegistry registry;
    OrderDialogs dialogs_of_orders;
};
ON_BOTH_ENGINES(ProgramForms);

TEST_P(ProgramForms, EveryNameThatTheRulesRunIsRegistered) {
    QStringList names = names_run_in_sources();
    // The search itself finds what it is to find.
    for (const char* known : {"zakazka", "v_techzakakt", "v_cierlistdet", "impdirxlift", "o_zak"})
        EXPECT_TRUE(names.contains(known)) << known;
    QStringList pressed;
    for (OrderProfile profile : {plain_profile(), erp_profile(), logistics_profile()})
        pressed << names_run_by_order_form(context, dialogs, std::move(profile));
    // If nothing could be pressed, the list would be empty and the loop below would pass without
    // having checked these names.
    for (const char* known : {"v_oprzmena", "v_oprextsimp", "v_oprukerp", "o_zak"})
        EXPECT_TRUE(pressed.contains(known)) << known;
    names << pressed;
    // The two sources overlap, for example in o_zak, and each name needs to be opened only once.
    names.removeDuplicates();
    for (const QString& name : names) {
        const QString failure = opened(name);
        // Only this text counts as a failure. Other errors are accepted, since many names are
        // opened without the arguments that they normally get.
        EXPECT_FALSE(failure.contains("nie je dostupný"))
            << name.toStdString() << ": " << failure.toStdString();
        // Empties the messages of this name, so that they do not pile up over the loop.
        dialogs.take();
    }
}

TEST_P(ProgramForms, TheMovementAndTheBlackListShowWhatIsStored) {
    database.insert(zakazka_hist::table, {{history::kluc, "26000001"},
                                          {history::datum, DateTime(QDate(2026, 3, 2), {9, 0})},
                                          {history::username, "jana"},
                                          {history::popis, "Prijatá do opravy"}});
    // A row of another order, there to show that the movement is filtered: its text must not
    // appear below.
    database.insert(zakazka_hist::table,
                    {{history::kluc, "26000009"}, {history::popis, "Iná zákazka"}});
    database.insert(zakazka_loclog::table,
                    {{zakazka_loclog::zakazka, "26000001"}, {zakazka_loclog::loc_id, "A01_S_PP"}});
    database.insert(v_clist::table, {{v_clist::vyr_cislo, "SN-1"},
                                     {v_clist::datum, QDate(2025, 11, 3)},
                                     {v_clist::popis, "Odcudzené zariadenie"}});
    QStringList seen;
    QTimer looking;
    // The calls to open below wait until their dialogs close, so the reading happens here, inside
    // the modal loop. Until a dialog is up there is no active modal widget and a tick does
    // nothing. Rejecting the dialog lets open return, so each dialog is noted once.
    QObject::connect(&looking, &QTimer::timeout, [&] {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            QStringList cells;
            // The cells are collected column by column, so the text shows that a value is present
            // but not which row it stands in.
            for (Grdgrid* grid : dialog->findChildren<Grdgrid*>())
                for (int column = 0; column < grid->rows().columnCount(); ++column)
                    cells << column_of(grid->rows(), column);
            seen << dialog->windowTitle() + ": " + cells.join(' ');
            // The title was added just above, so a size of 1 means the first dialog, the movement.
            screenshot(*dialog, seen.size() == 1 ? "order_movement" : "black_list_entry");
            dialog->reject();
        }
    });
    looking.start(20);
    dialogs_of_orders.open("v_techzakakt", order, {Value(order.number())});
    dialogs_of_orders.open("v_cierlistdet", order, {Value("P"), Value("SN-1")});
    // Stops the test if a dialog was not seen, before the list is indexed.
    ASSERT_EQ(seen.size(), 2);
    EXPECT_THAT(seen[0], AllOf(Mentions("Pohyb zákazky 26000001"), Mentions("Prijatá do opravy"),
                               Mentions("jana"), Mentions("A01_S_PP"), Not(Mentions("Iná"))));
    EXPECT_THAT(seen[1],
                AllOf(Mentions("SN-1"), Mentions("Odcudzené zariadenie"), Mentions("03.11.2025")));
}

TEST_P(ProgramForms, TheCashRegisterFormsRowOfActionsOpensTheDialogsOfTheMenu) {
    // The flag lfiserp is what sets this order apart from the others here. The caption checked
    // below shows that it led to the cash register's form.
    store_order("26000002", {{zakazka::lfiserp, true}, {zakazka::imei, "12345678901234567"}});
    registry.open("zakazka", context, {"26000002"});
    OrderWindow* window = nullptr;
    // The order window does not hold up registry.open, so it is looked for among the top-level
    // windows. If several were visible, the last would be taken.
    for (QWidget* shown : QApplication::topLevelWidgets())
        if (auto* order_window = dynamic_cast<OrderWindow*>(shown);
            order_window && shown->isVisible())
            window = order_window;
    ASSERT_TRUE(window);
    EXPECT_EQ(window->session().profile().caption, "Servisný list - fiskálna pokladnica");
    // Gives null when the field's widget is not a push button, so the presses below test the
    // pointer first.
    const auto button = [&](const char* id) {
        return qobject_cast<QPushButton*>(window->fields()[id].widget);
    };
    const struct {
        const char* id;
        const char* title;
    } opened[] = {{control::cmdvstcena, "Zmena typu opravy"},
                  {control::cmdprerodp, "Zmena technika"},
                  {control::cmdukonopr, "Ukončenie opravy"},
                  {control::cmdzmcena, "Zmena ceny opravy"},
                  {control::cmdpotvcena, "Potvrdenie vyjadrenia zákazníka"},
                  {control::cmdexpextserv, "Expedícia do ext. servisu"}};
    // Drops what was told while the window opened, so that the check after the loop speaks only of
    // the six presses.
    dialogs.take();
    for (const auto& one : opened) {
        QPushButton* pressed = button(one.id);
        ASSERT_TRUE(pressed && pressed->isVisible() && pressed->isEnabled()) << one.id;
        QString title;
        {
            // One user for each button: a step whose dialog never came is not carried over to the
            // next press. The title then stays empty and the expectation names the button.
            ModalUser user;
            user.then([&](QWidget& dialog) {
                title = dialog.windowTitle();
                screenshot(dialog, QString("register_row_") + one.id);
                QTest::keyClick(&dialog, Qt::Key_Escape);
            });
            // Returns only after the dialog has closed, so the step must be queued before the
            // click. Escape leaves each dialog without carrying out its action, which keeps the
            // order fit for the next button.
            QTest::mouseClick(pressed, Qt::LeftButton);
        }
        EXPECT_THAT(title, Mentions(one.title)) << one.id;
    }
    EXPECT_THAT(dialogs.take(), IsEmpty());
    // A received order is at no external service, so it cannot come back from one.
    for (const char* id : {control::cmdprijextserv, control::cmdvydajopr})
        EXPECT_FALSE(button(id)->isEnabled()) << id;
    // The window outlives the call that opened it, so the test closes it itself.
    window->close();
}

TEST_P(ProgramForms, TheXliftAcceptanceGoesToThePortalModule) {
    // The missing module is reported in a dialog and not as an Error, so the result is empty and
    // the message is found in dialogs.
    EXPECT_EQ(opened("impdirxlift"), "");
    EXPECT_THAT(dialogs.take(),
                ElementsAre("Modul komunikácie s portálmi výrobcov nie je nainštalovaný."));
}

}  // namespace
}  // namespace ravik

/*
 * Fills the program's main window and runs what the user picks in it. Menu and toolbar entries are
 * made by command(), which wraps their work in attempt(); many of them end in open(), which finds
 * a form in the registry by name and then refreshes the status bar. The order list has a data
 * workspace of its own, made just before it in show_order_list() and ended after it when the
 * company changes or the window goes. A close asked for by the user is turned into a request to
 * end the program, and end() is what lets the window really close.
 */
#include "suite/main_window.h"

#include "controls/chart_window.h"
#include "controls/frm_vysled.h"
#include "controls/mnemonics.h"
#include "controls/order_list.h"
#include "frame/app_facts.h"
#include "frame/data_workspace.h"
#include "frame/messages.h"
#include "frame/startapp.h"
#include "hlavna/look.h"
#include "hlavna/window_dialogs.h"
#include "platform/core/date_time.h"
#include "platform/core/text.h"
#include "schema/charts.h"
#include "schema/environment.h"
#include "schema/reports.h"
#include "schema/tax_forms.h"
#include "servis/ui/prehlady_dialog.h"
#include "suite/login_form.h"
#include "suite/suite_forms.h"
#include "vahy/ui/vahy_window.h"

#include <QCloseEvent>
#include <QLabel>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>

namespace ravik {
namespace {

/// The registry's names of the forms that the menus open.
namespace opened {
// These strings must match the names under which the forms are registered; a mismatch shows when
// the entry is chosen, not when the program is compiled.
constexpr auto order = "zakazka";
constexpr auto register_order = "v_zakazerp";      ///< An order for a customer's cash register.
constexpr auto cash_register = "fisk_pokladnica";  ///< The register's own operations.
constexpr auto backup = "zalohy";
constexpr auto dos_data = "prevoddos";  ///< The data of the DOS edition.
constexpr auto closing = "frm_uzav";
}  // namespace opened

/// The frame names the pictures of the shortcut menu by what they mean.
QString icon_of_picture(const QString& picture) {
    // Names other than these two pass through unchanged.
    return picture == "preferences" ? "settings" : picture == "send" ? "mail" : picture;
}

/// "IRIS: chyby" goes into the submenu "IRIS", as "chyby"; "Závady: IRIS: chyby" one deeper.
QMenu* submenu_for(QMenu& menu, QString& caption, std::map<QString, QMenu*>& made) {
    QMenu* into = &menu;
    QString path;
    // Each round cuts one group off the front of the caption, so the caller's string is changed
    // and ends as the bare name of the entry. With "Závady: IRIS: chyby" the path grows from
    // "Závady:" to "Závady:IRIS:" while the caption shrinks to "chyby".
    for (qsizetype colon = caption.indexOf(':'); colon >= 0; colon = caption.indexOf(':')) {
        const QString group = caption.left(colon).trimmed();
        caption = caption.mid(colon + 1).trimmed();
        path += group + ':';
        // Keyed by the whole path and not by the group alone, so that groups of the same name
        // under different parents stay separate menus. A first lookup makes a null entry, and the
        // reference lets the new menu be stored in it.
        QMenu*& submenu = made[path];
        if (!submenu)
            submenu = into->addMenu(group);
        into = submenu;
    }
    return into;
}

/// The code tables by subject, so that the menu of some thirty of them fits a small screen.
QString code_table_group(const QString& table) {
    // Written down by group for the reader, but turned once, on the first call, into a map from
    // table to group.
    static const std::map<QString, QString> groups = [] {
        const std::pair<const char*, QStringList> listed[] = {
            {"Zariadenia", {"v_typy", "v_garkat", "mrt_phil", "v_vyrobca", "v_prisl", "s_vozidlo"}},
            {"Záruky", {"v_garant", "v_garhlss", "v_typyzo"}},
            {"Závady", {"v_poruchy", "v_zavady"}},
            {"Zákazníci a partneri",
             {"partner", "v_zakaznik", "v_predajca", "v_clist", "psc", "psc_cz"}},
            {"Servis",
             {"v_technik", "v_servs", "v_servisy", "v_activity", "v_preprava", "v_ohlas"}},
            {"Doklady a sklad",
             {"s_kasy", "typydokl", "u_uctobd", "sadzbydph", "druh_skl", "v_kateg"}},
            {"E-shop a centrála", {"s_esh_shops", "terminal"}},
        };
        std::map<QString, QString> by_table;
        for (const auto& [group, tables] : listed)
            for (const QString& table : tables)
                by_table[table] = group;
        return by_table;
    }();
    const auto found = groups.find(table);
    if (found != groups.end())
        return found->second;
    // Tables whose names begin with "iris" need no listing above. An empty answer means no group,
    // and the caption then stays without a prefix.
    return table.startsWith("iris") ? "Závady" : QString();
}

}  // namespace

MainWindow::MainWindow(Startapp& oapp, const FormRegistry& registry, ListPrinting* printing)
    : oapp_(oapp), registry_(registry), printing_(printing) {
    setWindowIcon(line_icon("app"));
    setMinimumSize(800, 520);
    user_ = new QLabel(this);
    company_ = new QLabel(this);
    date_ = new QLabel(this);
    for (QLabel* label : {company_, user_, date_})
        statusBar()->addPermanentWidget(label);
    // Fills the middle until show_order_list() puts the list there; setCentralWidget() then
    // disposes of it.
    auto* empty = new QLabel(lncap(oapp_, "Nie je otvorená žiadna firma."), this);
    empty->setAlignment(Qt::AlignCenter);
    setCentralWidget(empty);
}

// The order list reads through the workspace, which the members' destructors would end first.
MainWindow::~MainWindow() {
    delete orders_;
}

// Makes the action for one entry; a failure in its work is handled by attempt() and does not reach
// Qt's event loop. With F1 and the caption "Pomocník" the tooltip ends in "(F1)", while the status
// tip leaves the key out. The toolbar's entries pass no keys, because the menu's actions already
// have them and Qt triggers neither of two actions that share a shortcut in one window.
QAction* MainWindow::command(const QString& caption, const QString& icon, const QKeySequence& keys,
                             std::function<void()> work, const QString& tip) {
    auto* action = new QAction(lncap(oapp_, caption), this);
    if (!icon.isEmpty())
        action->setIcon(line_icon(icon));
    if (!keys.isEmpty()) {
        action->setShortcut(keys);
        action->setShortcutContext(Qt::WindowShortcut);
    }
    const QString shown_tip = lncap(oapp_, tip.isEmpty() ? caption : tip);
    action->setToolTip(keys.isEmpty()
                           ? shown_tip
                           : shown_tip + " (" + keys.toString(QKeySequence::NativeText) + ')');
    action->setStatusTip(shown_tip);
    connect(action, &QAction::triggered, this,
            [this, work = std::move(work)] { attempt(oapp_.dialogs, work); });
    return action;
}

void MainWindow::open(const QString& name, const Values& arguments) {
    // The refresh stands outside the guarded call, so it also follows a form that failed to open.
    attempt(oapp_.dialogs, [&] { registry_.open(name, oapp_.context(), arguments); });
    refresh_status();
}

void MainWindow::new_order() {
    // With the list on screen the adding is left to it. Without one the form is opened directly,
    // with an empty key and "N", the mark for a new order that the list's callback in
    // show_order_list() uses too.
    if (orders_)
        orders_->pridaj();
    else
        open(opened::order, {"", "N"});
}

void MainWindow::clear_menus() {
    menuBar()->clear();
}

void MainWindow::build_menus() {
    // The bar is filled from nothing on every call, so the menus can be built again for another
    // company. The user's level and the message setting are read now and hold until the next
    // build.
    clear_menus();
    QMenu* work = menuBar()->addMenu(lncap(oapp_, "&Servis"));
    // show_order_list() returns at once when the list is already there, so the focus is set here
    // as well. Without a company there is still no list after the call, hence the test.
    work->addAction(command("Zoznam zákaziek", "list", QKeySequence(Qt::Key_F11), [this] {
        show_order_list();
        if (orders_)
            orders_->grid().setFocus();
    }));
    work->addAction(command("Nová zákazka", "new", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_N),
                            [this] { new_order(); }));
    work->addAction(command("Nová zákazka – pokladnica", "new", {}, [this] {
        open(opened::register_order, {"", "N"});
    }));
    work->addAction(command("Prehľady", "sum", {}, [this] {
        PrehladyDialog summaries(oapp_.context(), printing_, this);
        summaries.run();
    }));
    work->addAction(command("Výdaj materiálu", "export", {}, [this] { open("v_vydajsl"); }));
    work->addAction(command("Plánovanie rozvozov", "calendar", {}, [this] { open("rozvozy"); }));
    work->addSeparator();
    QAction* message = command("Poslať správu", "mail", {}, [this] { open(forms::e_aktlog); });
    message->setEnabled(!oapp_.settings[e_nosprava]);
    work->addAction(message);
    work->addAction(command("Pokladnica", "cash", {}, [this] { open(opened::cash_register); }));
    work->addAction(command("Zmeniť firmu", "company", {}, [this] { change_company(); }));
    work->addSeparator();
    work->addAction(command("Koniec", "exit", QKeySequence(Qt::CTRL | Qt::Key_Q),
                            [this] { oapp_.koniec(true); }));

    if (oapp_.cpristup >= administrator_level)
        menuBar()->addMenu(administration_menu());

    QMenu* help = menuBar()->addMenu(lncap(oapp_, "&Pomoc"));
    help->addAction(
        command("Pomocník", "help", QKeySequence(Qt::Key_F1), [this] { oapp_.gowebhelp(); }));
    help->addAction(command("O programe", "info", {}, [this] { open(forms::about); }));
    // Comes last for each menu, because it works on the entries that the menu already holds.
    give_mnemonics(*work);
    give_mnemonics(*help);
}

QMenu* MainWindow::administration_menu() {
    auto* menu = new QMenu(lncap(oapp_, "Sprá&va"), this);
    QMenu* tables = menu->addMenu(line_icon("list"), lncap(oapp_, "Číselníky"));
    std::map<QString, QMenu*> groups;
    std::vector<std::pair<QString, QString>> grouped;
    for (auto [caption, table] : code_tables()) {
        // The group goes in front as one more level: an "iris" table with the caption "IRIS:
        // chyby" becomes "Závady: IRIS: chyby" and lands two submenus deep.
        const QString group = code_table_group(table);
        grouped.emplace_back(group.isEmpty() ? caption : lncap(oapp_, group) + ": " + caption,
                             table);
    }
    // Compares just the part before the first colon, in Slovak order. The sort is stable, so the
    // tables of one group keep the order in which code_tables() gives them.
    std::ranges::stable_sort(grouped, [](const auto& a, const auto& b) {
        return compare_slovak(a.first.section(':', 0, 0), b.first.section(':', 0, 0)) < 0;
    });
    // The pair is copied because submenu_for() cuts the caption down to the name of the entry.
    for (auto [caption, table] : grouped) {
        QMenu* into = submenu_for(*tables, caption, groups);
        into->addAction(
            command(caption, {}, {}, [this, table] { open(forms::ciselnik, {table}); }));
    }
    QMenu* files = menu->addMenu(line_icon("settings"), lncap(oapp_, "Nastavenia"));
    for (const auto& [caption, file] : settings_files())
        files->addAction(
            command(caption, {}, {}, [this, file] { open(forms::nastavenia, {file}); }));
    menu->addSeparator();
    menu->addAction(command("Číslovanie dokladov", "sum", {}, [this] { open(forms::cislovanie); }));
    menu->addAction(command("Používatelia", "users", {}, [this] { open(forms::uzivatelia); }));
    menu->addAction(command("Firmy", "company", {}, [this] { open(forms::firmy); }));
    // One entry for each category of the tax forms, so that the forms that the administrator
    // loads are listed beside the samples; read when the menu opens, since a load adds some.
    QMenu* tax_forms = menu->addMenu(line_icon("print"), lncap(oapp_, "Export výkazov"));
    connect(tax_forms, &QMenu::aboutToShow, this, [this, tax_forms] {
        // The entries from command() belong to the window and not to this menu, so clear() alone
        // would take them out but leave them alive, and more would pile up with each opening.
        for (QAction* old : tax_forms->actions())
            old->deleteLater();
        tax_forms->clear();
        // When the query fails, the handler still goes on, so a menu left empty gets its disabled
        // line below.
        attempt(oapp_.dialogs, [&] {
            for (const Record& row :
                 oapp_.database_of(Home::Program)
                     .query(Sql("SELECT DISTINCT " + quoted("kategoria") + " FROM " +
                                quoted(fdf_vzory::table) + " ORDER BY 1"))) {
                const QString category = row.value_at(0).text().trimmed();
                // Tax forms with a blank category get no entry.
                if (category.isEmpty())
                    continue;
                tax_forms->addAction(command("Výkazy " + category, {}, {}, [this, category] {
                    open("frm_fdf", {category, ""});
                }));
            }
        });
        if (tax_forms->isEmpty())
            tax_forms->addAction(lncap(oapp_, "Nie sú načítané žiadne výkazy"))->setEnabled(false);
        give_mnemonics(*tax_forms);
    });
    menu->addAction(command("Váhy a terminál", "cash", {}, [this] {
        VahyTerminal devices(oapp_.context(), this);
        devices.run();
    }));
    menu->addSeparator();
    menu->addAction(command("Záloha a obnova", "backup", {}, [this] { open(opened::backup); }));
    menu->addAction(
        command("Prevod z verzie pre DOS", "restore", {}, [this] { open(opened::dos_data); }));
    menu->addAction(command("Uzávierka", "sum", {}, [this] { open(opened::closing); }));
    give_mnemonics(*menu);
    return menu;
}

void MainWindow::build_toolbar() {
    // The toolbar is built once; further calls change nothing.
    if (toolbar_)
        return;
    toolbar_ = addToolBar(lncap(oapp_, "Hlavný panel"));
    toolbar_->setObjectName("main_toolbar");
    toolbar_->setMovable(false);
    toolbar_->setIconSize({24, 24});
    toolbar_->setToolButtonStyle(Qt::ToolButtonIconOnly);
    toolbar_->addAction(command("Zoznam zákaziek", "list", {}, [this] { show_order_list(); }));
    toolbar_->addAction(command("Nová zákazka", "new", {}, [this] { new_order(); }));
    toolbar_->addSeparator();
    // The toolbar shows icons alone, so the longer tip is what explains the button.
    QAction* message = command(
        "Poslať správu", "mail", {}, [this] { open(forms::e_aktlog); },
        "Poslať správu prihláseným používateľom");
    message->setEnabled(!oapp_.settings[e_nosprava]);
    toolbar_->addAction(message);
    if (oapp_.cpristup >= administrator_level)
        toolbar_->addAction(
            command("Záloha a obnova", "backup", {}, [this] { open(opened::backup); }));
    toolbar_->addSeparator();
    toolbar_->addAction(command("Pomocník", "help", {}, [this] { oapp_.gowebhelp(); }));
    toolbar_->addAction(command(
        "Koniec", "exit", {}, [this] { oapp_.koniec(true); }, "Ukončiť prácu s programom"));
}

void MainWindow::show_order_list() {
    // Callers need not check either condition: a list that is already shown stays, and without a
    // company the window keeps what it has in the middle.
    if (orders_ || !oapp_.has_company())
        return;
    order_workspace_ = std::make_unique<DataWorkspace>(oapp_);
    BrowseSetup setup = ravik::order_list(oapp_.clock);
    setup.otlac = printing_;
    setup.crepodaba = servrepo::table;
    setup.creports = "Z";  // The lists of orders, not an order's own sheets.
    const FormRegistry& registry = registry_;
    // The callbacks below work in the list's own workspace through this context, so they must not
    // run once order_workspace_ has been reset.
    const Context context = *order_workspace_;
    setup.cmenoformdet = [this, context, &registry](const DetailCall& call) {
        // An existing order is opened with its key and an empty second argument, a new one with
        // "N". The flag is set after the form has opened, so an opening that throws causes no
        // reload later; the key goes back to the list unchanged.
        registry.open(opened::order, context,
                      {call.cklhodnota, call.is_new ? QString("N") : QString()});
        orders_opened_ = true;
        return call.cklhodnota;
    };
    // The chart of the orders shown, by their state.
    setup.chart = [this, context](Cursor& rows) {
        show_chart(context, grafy::orders_by_state, rows, this);
    };
    orders_ = new Frm_vysled(*order_workspace_, std::move(setup), this);
    setCentralWidget(orders_);
    orders_->grid().setFocus();
}

void MainWindow::change_company() {
    // When no other company was opened, the list, the menus and the status bar stay as they are.
    if (!choose_other_company(oapp_, this))
        return;
    // The list reads through the workspace, so it must go first. Deleting it also makes the
    // guarded pointer orders_ null; otherwise show_order_list() would return at once and the new
    // company would get no list. The menus and the status bar come after, since they still show
    // what was read for the old company.
    delete orders_;
    order_workspace_.reset();
    show_order_list();
    build_menus();
    refresh_status();
}

void MainWindow::refresh_status() {
    company_->setText(lncap(oapp_, "Firma:") + ' ' + oapp_.caktfirma);
    // Falls back to cusername while cuzivatel is empty.
    user_->setText(lncap(oapp_, "Používateľ:") + ' ' +
                   (oapp_.cuzivatel.isEmpty() ? oapp_.cusername : oapp_.cuzivatel));
    date_->setText(date_text(oapp_.clock.today()));
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // end() sets ending_ before it calls close(), so that close passes through to Qt. A close from
    // the title bar finds the flag false: the event is refused and the decision goes to koniec().
    if (ending_)
        return QMainWindow::closeEvent(event);
    event->ignore();
    attempt(oapp_.dialogs, [this] { oapp_.koniec(true); });
}

// The flag is tested last, so that std::exchange() clears it only when the other conditions hold.
// Opening an order sets it; while the order window is in front this window is not active and the
// flag waits; on return the list is read again once, and later switches between windows find the
// flag down.
void MainWindow::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    // An order window works beside the list; what it saved shows once the list is back in front.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && orders_ &&
        std::exchange(orders_opened_, false))
        orders_->reload();
}

void MainWindow::contextMenuEvent(QContextMenuEvent* event) {
    if (screen_menu_.empty())
        return;
    QMenu menu(this);
    // Built anew for each click from the menu last given to set_screen_menu(); an item without a
    // caption becomes a separator.
    for (const ScreenMenuItem& item : screen_menu_) {
        if (item.caption.isEmpty()) {
            menu.addSeparator();
            continue;
        }
        QAction* action = menu.addAction(lncap(oapp_, item.caption));
        action->setEnabled(item.enabled);
        if (!item.picture.isEmpty())
            action->setIcon(line_icon(icon_of_picture(item.picture)));
        // The work is copied into the handler, so it does not depend on screen_menu_ staying the
        // same while the menu is open.
        connect(action, &QAction::triggered, this,
                [this, work = item.action] { attempt(oapp_.dialogs, work); });
    }
    menu.exec(event->globalPos());
}

}  // namespace ravik

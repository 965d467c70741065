#include "suite/main_window.h"

#include "controls/browse_setup.h"
#include "controls/frm_vysled.h"
#include "frame/data_workspace.h"
#include "frame/messages.h"
#include "frame/startapp.h"
#include "hlavna/look.h"
#include "hlavna/window_dialogs.h"
#include "hlavna/winpos.h"
#include "install/login_check.h"
#include "platform/core/date_time.h"
#include "schema/environment.h"
#include "schema/reports.h"
#include "suite/login_form.h"
#include "suite/suite_forms.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QDialog>
#include <QLabel>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>
#include <QToolBar>
#include <QUrl>

namespace ravik {
namespace {

/// The registry's names of the forms that the menus open.
namespace opened {
constexpr auto order = "zakazka";
constexpr auto cash_register = "fisk_pokladnica";  ///< The register's own operations.
constexpr auto backup = "zalohy";
}  // namespace opened

QString caption_of(Startapp& oapp, const QString& slovak) {
    return lncap(oapp, slovak);
}

/// The frame names the pictures of the shortcut menu by what they mean.
QString icon_of_picture(const QString& picture) {
    return picture == "preferences" ? "settings" : picture == "send" ? "mail" : picture;
}

/// "IRIS: chyby" goes into the submenu "IRIS", as "chyby".
QMenu* submenu_for(QMenu& menu, QString& caption, std::map<QString, QMenu*>& made) {
    const qsizetype colon = caption.indexOf(':');
    if (colon < 0)
        return &menu;
    const QString group = caption.left(colon).trimmed();
    caption = caption.mid(colon + 1).trimmed();
    QMenu*& submenu = made[group];
    if (!submenu)
        submenu = menu.addMenu(group);
    return submenu;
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
    auto* empty = new QLabel(caption_of(oapp_, "Nie je otvorená žiadna firma."), this);
    empty->setAlignment(Qt::AlignCenter);
    setCentralWidget(empty);
}

// The order list reads through the workspace, which the members' destructors would end first.
MainWindow::~MainWindow() {
    delete orders_;
}

QAction* MainWindow::command(const QString& caption, const QString& icon, const QKeySequence& keys,
                             std::function<void()> work, const QString& tip) {
    auto* action = new QAction(caption_of(oapp_, caption), this);
    if (!icon.isEmpty())
        action->setIcon(line_icon(icon));
    if (!keys.isEmpty()) {
        action->setShortcut(keys);
        action->setShortcutContext(Qt::WindowShortcut);
    }
    const QString shown_tip = caption_of(oapp_, tip.isEmpty() ? caption : tip);
    action->setToolTip(keys.isEmpty()
                           ? shown_tip
                           : shown_tip + " (" + keys.toString(QKeySequence::NativeText) + ')');
    action->setStatusTip(shown_tip);
    connect(action, &QAction::triggered, this,
            [this, work = std::move(work)] { attempt(oapp_.dialogs, work); });
    return action;
}

void MainWindow::open(const QString& name, const Values& arguments) {
    attempt(oapp_.dialogs, [&] { registry_.open(name, oapp_.context(), arguments); });
    refresh_status();
}

void MainWindow::new_order() {
    if (orders_)
        orders_->pridaj();
    else
        open(opened::order, {"", "N"});
}

void MainWindow::clear_menus() {
    menuBar()->clear();
}

void MainWindow::build_menus() {
    clear_menus();
    QMenu* work = menuBar()->addMenu(caption_of(oapp_, "&Servis"));
    work->addAction(command("Zoznam zákaziek", "list", QKeySequence(Qt::Key_F11), [this] {
        show_order_list();
        if (orders_)
            orders_->grid().setFocus();
    }));
    work->addAction(command("Nová zákazka", "new", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_N),
                            [this] { new_order(); }));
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

    QMenu* help = menuBar()->addMenu(caption_of(oapp_, "&Pomoc"));
    help->addAction(
        command("Pomocník", "help", QKeySequence(Qt::Key_F1), [this] { oapp_.gowebhelp(); }));
    help->addAction(command("O programe", "info", {}, [this] { open(forms::about); }));
}

QMenu* MainWindow::administration_menu() {
    auto* menu = new QMenu(caption_of(oapp_, "Sprá&va"), this);
    QMenu* tables = menu->addMenu(line_icon("list"), caption_of(oapp_, "Číselníky"));
    std::map<QString, QMenu*> groups;
    for (auto [caption, table] : code_tables()) {
        QMenu* into = submenu_for(*tables, caption, groups);
        into->addAction(
            command(caption, {}, {}, [this, table] { open(forms::ciselnik, {table}); }));
    }
    QMenu* files = menu->addMenu(line_icon("settings"), caption_of(oapp_, "Nastavenia"));
    for (const auto& [caption, file] : settings_files())
        files->addAction(
            command(caption, {}, {}, [this, file] { open(forms::nastavenia, {file}); }));
    menu->addSeparator();
    menu->addAction(command("Číslovanie dokladov", "sum", {}, [this] { open(forms::cislovanie); }));
    menu->addAction(command("Používatelia", "users", {}, [this] { open(forms::uzivatelia); }));
    menu->addAction(command("Firmy", "company", {}, [this] { open(forms::firmy); }));
    menu->addSeparator();
    menu->addAction(command("Záloha a obnova", "backup", {}, [this] { open(opened::backup); }));
    return menu;
}

void MainWindow::build_toolbar() {
    if (toolbar_)
        return;
    toolbar_ = addToolBar(caption_of(oapp_, "Hlavný panel"));
    toolbar_->setObjectName("main_toolbar");
    toolbar_->setMovable(false);
    toolbar_->setIconSize({24, 24});
    toolbar_->setToolButtonStyle(Qt::ToolButtonIconOnly);
    toolbar_->addAction(command("Zoznam zákaziek", "list", {}, [this] { show_order_list(); }));
    toolbar_->addAction(command("Nová zákazka", "new", {}, [this] { new_order(); }));
    toolbar_->addSeparator();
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
    if (orders_ || !oapp_.has_company())
        return;
    order_workspace_ = std::make_unique<DataWorkspace>(oapp_);
    BrowseSetup setup = ravik::order_list(oapp_.clock);
    setup.otlac = printing_;
    setup.crepodaba = servrepo::table;
    setup.creports = "Z";  // The lists of orders, not an order's own sheets.
    const FormRegistry& registry = registry_;
    const Context context = *order_workspace_;
    setup.cmenoformdet = [this, context, &registry](const DetailCall& call) {
        registry.open(opened::order, context,
                      {call.cklhodnota, call.is_new ? QString("N") : QString()});
        orders_opened_ = true;
        return call.cklhodnota;
    };
    orders_ = new Frm_vysled(*order_workspace_, std::move(setup), this);
    setCentralWidget(orders_);
    orders_->grid().setFocus();
}

void MainWindow::change_company() {
    if (!choose_other_company(oapp_, this))
        return;
    delete orders_;
    order_workspace_.reset();
    show_order_list();
    build_menus();
    refresh_status();
}

void MainWindow::refresh_status() {
    company_->setText(caption_of(oapp_, "Firma:") + ' ' + oapp_.caktfirma);
    user_->setText(caption_of(oapp_, "Používateľ:") + ' ' +
                   (oapp_.cuzivatel.isEmpty() ? oapp_.cusername : oapp_.cuzivatel));
    date_->setText(date_text(oapp_.clock.today()));
}

void MainWindow::closeEvent(QCloseEvent* event) {
    if (ending_)
        return QMainWindow::closeEvent(event);
    event->ignore();
    attempt(oapp_.dialogs, [this] { oapp_.koniec(true); });
}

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
    for (const ScreenMenuItem& item : screen_menu_) {
        if (item.caption.isEmpty()) {
            menu.addSeparator();
            continue;
        }
        QAction* action = menu.addAction(caption_of(oapp_, item.caption));
        action->setEnabled(item.enabled);
        if (!item.picture.isEmpty())
            action->setIcon(line_icon(icon_of_picture(item.picture)));
        connect(action, &QAction::triggered, this,
                [this, work = item.action] { attempt(oapp_.dialogs, work); });
    }
    menu.exec(event->globalPos());
}

ServisShell::ServisShell(Startapp& oapp, const FormRegistry& registry, ListPrinting* printing)
    : oapp_(oapp), registry_(registry),
      window_(std::make_unique<MainWindow>(oapp, registry, printing)) {}

ServisShell::~ServisShell() = default;

bool ServisShell::e_login(Startapp& oapp) {
    return run_login(oapp);
}

void ServisShell::run_program(const QString& name) {
    const QString program = name.trimmed().toLower();
    if (program == "servstart")
        return window_->show_order_list();
    if (program == "systemm")
        return window_->build_menus();
    if (program == "onshutdown")
        return oapp_.koniec(true);
    if (registry_.has(program)) {
        registry_.open(program, oapp_.context(), {});
        return;
    }
    Shell::run_program(name);
}

void ServisShell::open_form(const QString& name, const Values& parameters) {
    if (!registry_.has(name))
        return Shell::open_form(name, parameters);
    registry_.open(name, oapp_.context(), parameters);
    window_->refresh_status();
}

std::optional<ActiveForm> ServisShell::active_form() {
    const QWidget* form = front_form();
    if (!form)
        return {};
    return ActiveForm{form->objectName().isEmpty() ? form->windowTitle() : form->objectName()};
}

void ServisShell::close_active_form() {
    if (QWidget* form = front_form())
        form->close();
}

QWidget* ServisShell::front_form() const {
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    // An order window works beside the main window, and may hold what was typed.
    QWidget* active = QApplication::activeWindow();
    if (active && active != window_.get() && qobject_cast<QDialog*>(active))
        return active;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget != window_.get() && widget->isVisible() && qobject_cast<QDialog*>(widget))
            return widget;
    return nullptr;
}

void ServisShell::end_event_loop() {
    if (!position_key_.isEmpty() && window_->isVisible())
        savewindpos(oapp_.context(), position_key_, *window_);
    window_->end();
    QApplication::quit();
}

void ServisShell::show_toolbar() {
    window_->build_toolbar();
}

void ServisShell::clear_menus() {
    window_->clear_menus();
}

void ServisShell::e_scrrclick(const ScreenMenu& menu) {
    window_->set_screen_menu(menu);
}

void ServisShell::show_main_window(const QString& position_key) {
    position_key_ = position_key;
    window_->refresh_status();
    if (position_key.isEmpty() || !restorewindpos(oapp_.context(), position_key, *window_)) {
        // Where no window manager maximises it, it still takes the screen.
        window_->setGeometry(window_->screen()->availableGeometry());
        window_->showMaximized();
    } else
        window_->show();
}

bool ServisShell::is_minimised() {
    return window_->isMinimized();
}

void ServisShell::set_caption(const QString& text) {
    window_->setWindowTitle(text);
}

void ServisShell::ehelpweb(const QString& topic) {
    if (!oapp_.lwebhelp)  // Nothing is shipped to show, so the user is told where it is set.
        throw Error("Pomocník nie je nastavený: správca zadá jeho adresu (Adresa pomocníka) v "
                    "ponuke Správa → Nastavenia → Prostredie.");
    if (!QDesktopServices::openUrl(QUrl(oapp_.chelpdir + topic)))
        throw Error(QString("Pomocník sa nepodarilo otvoriť: %1").arg(oapp_.chelpdir + topic));
}

QString ServisShell::message_font() {
    return QApplication::font().family();
}

int ServisShell::system_colour(int index) {
    constexpr int selection = 13;
    const QColor colour = index == selection ? QApplication::palette().highlight().color()
                                             : QApplication::palette().window().color();
    return colour.red() | colour.green() << 8 | colour.blue() << 16;
}

}  // namespace ravik

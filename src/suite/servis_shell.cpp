/*
 * Directs the program's windows for the application object: it owns one main window, hands menu,
 * toolbar and caption calls on to it, and opens forms by name through the registry. A name that
 * the registry lacks falls through to the base `Shell`. The form in front is looked up in Qt's
 * window lists at each request, so no pointer to it is kept that could go stale. The position key
 * links start and end: `show_main_window` stores it and `end_event_loop` saves the window's place
 * under it.
 */
#include "suite/servis_shell.h"

#include "frame/startapp.h"
#include "hlavna/winpos.h"
#include "platform/os/process.h"
#include "suite/login_form.h"

#include <QApplication>
#include <QDialog>
#include <QScreen>
#include <QUrl>

namespace ravik {

ServisShell::ServisShell(Startapp& oapp, const FormRegistry& registry, ListPrinting* printing)
    : oapp_(oapp), registry_(registry),
      window_(std::make_unique<MainWindow>(oapp, registry, printing)) {}

ServisShell::~ServisShell() = default;

bool ServisShell::e_login(Startapp& oapp) {
    return run_login(oapp);
}

void ServisShell::run_program(const QString& name) {
    // Names match whatever their case or outer blanks. The three names tested first win over the
    // registry, so a form registered under one of them would not open from here.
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
    // The base gets the name as it came, not the trimmed, lower-case one.
    Shell::run_program(name);
}

void ServisShell::open_form(const QString& name, const Values& parameters) {
    // The name is looked up as given, without the trimming and lower-casing of `run_program`.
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
    // `close` only asks: a form may ignore the close event and stay open, and that answer is
    // dropped here.
    if (QWidget* form = front_form())
        form->close();
}

QWidget* ServisShell::front_form() const {
    // A modal form comes first, because it blocks input to the windows behind it.
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    // An order window works beside the main window, and may hold what was typed.
    QWidget* active = QApplication::activeWindow();
    if (active && active != window_.get() && qobject_cast<QDialog*>(active))
        return active;
    // Reached when no dialog is active, for example while the main window has the focus. With
    // several dialogs open, the order of Qt's list decides.
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget != window_.get() && widget->isVisible() && qobject_cast<QDialog*>(widget))
            return widget;
    return nullptr;
}

void ServisShell::end_event_loop() {
    // Saved before the window is ended, while it still has its place on the screen. A window that
    // is hidden, or was shown without a key, leaves the stored position alone.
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
    // The topic is joined straight onto the help address, so any separator must already be in one
    // of the two.
    if (!opens_on_desktop(QUrl(oapp_.chelpdir + topic)))
        throw Error(QString("Pomocník sa nepodarilo otvoriť: %1").arg(oapp_.chelpdir + topic));
}

QString ServisShell::message_font() {
    return QApplication::font().family();
}

int ServisShell::system_colour(int index) {
    constexpr int selection = 13;
    const QColor colour = index == selection ? QApplication::palette().highlight().color()
                                             : QApplication::palette().window().color();
    // Red goes in the lowest byte and blue in the third, so red 255, green 128, blue 0 gives 255 +
    // 128 * 256 = 33023.
    return colour.red() | colour.green() << 8 | colour.blue() << 16;
}

}  // namespace ravik

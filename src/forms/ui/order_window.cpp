/*
 * Puts one order on screen and carries the user's actions to its session, whose rules decide what
 * happens. The workspace and session are built before the form base, and `open` must then succeed
 * before an order is shown. Menu items, field keys and scanned codes run actions of the order
 * profile, after which the window mirrors the session into its fields. In the other direction the
 * session reaches the user through the `OrderHost` methods, which pick rows, edit text, open other
 * forms, type keys and print. Activating the window switches the scanner and decides anew which
 * menu rows exist.
 */
#include "forms/ui/order_window.h"
#include "forms/order_scanner.h"

#include "controls/frmedit.h"
#include "controls/mnemonics.h"
#include "frame/opendbf.h"
#include "frame/startapp.h"
#include "hlavna/frm_grvyb.h"
#include "hlavna/look.h"
#include "hlavna/window_dialogs.h"
#include "platform/serial/system_port.h"
#include "schema/channels.h"
#include "schema/environment.h"
#include "vahy/snimac.h"

#include <QApplication>
#include <QBoxLayout>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMenu>
#include <QPushButton>
#include <QScopeGuard>
#include <QToolBar>
#include <QToolButton>

namespace ravik {
namespace {

using namespace control;

// The two exact states are tested before the broader `is_ready`, so each keeps its own tone
// whatever that test accepts. A state that matches none of the three is muted.
Tone tone_of_state(const QString& state) {
    if (state == order_state::received)
        return Tone::Info;
    if (state == order_state::in_work)
        return Tone::Warning;
    if (order_state::is_ready(state))
        return Tone::Good;
    return Tone::Muted;
}

// Return and Tab go out as key codes without text, because widgets act on them by code. Any other
// character travels as text with key 0: "a" can be inserted by an editor, but a handler that
// compares key codes will not recognise it.
QKeyEvent key_event(QEvent::Type type, const QChar& character) {
    if (character == '\n')
        return {type, Qt::Key_Return, Qt::NoModifier};
    if (character == '\t')
        return {type, Qt::Key_Tab, Qt::NoModifier};
    return {type, 0, Qt::NoModifier, QString(character)};
}

}  // namespace

namespace detail {

// `host` is the window still under construction: its `OrderHost` base exists, its form base does
// not. Members are destroyed in reverse order of declaration, so the session goes before the
// workspaces, and the workspace before the archive database under it.
OrderWindowParts::OrderWindowParts(const Context& context, OrderHost& host,
                                   const OrderSource& source, OrderProfile profile)
    : company_(std::make_unique<DataWorkspace>(context)) {
    // For the company `archive_` stays null, and `open` later reads that to tell the two kinds of
    // window apart.
    if (!source.archive.isEmpty()) {
        archive_ = context.database().is_server() ? context.oapp.create_tmpsqlhandle(source.archive)
                                                  : context.oapp.database_in(source.archive);
        workspace_ = std::make_unique<DataWorkspace>(context.oapp, *archive_);
    } else {
        workspace_ = std::make_unique<DataWorkspace>(context);
    }
    session_ = std::make_unique<OrderSession>(*workspace_, host, std::move(profile));
}

}  // namespace detail

// The profile is moved into the session by the first initializer, so everything after it, the
// caption included, must read it from there.
OrderWindow::OrderWindow(const Context& context, OrderWindowSeams seams, OrderSource source,
                         OrderProfile profile, QWidget* parent)
    : OrderWindowParts(context, *this, source, std::move(profile)),
      Frm_hlavni(*session_, session_->profile().caption, parent), seams_(seams),
      order_menu_(new QMenu(translated("Zákazka"), this)), state_label_(new StateLabel) {
    OrderSession& order = session();
    otlac = seams_.printing;
    cdbfpicture = "zakazka_obr";
    csignident = order.profile().csignident;
    // The form keeps a pointer into the session's flags, so both work on the same value and the
    // session must outlive the form base.
    ptext = &order.flags.ptext;
    cadding = zakazka::typopravy.name();
    reports.creport = order.profile().creport ? order.profile().creport(order) : QString();
    reports.creports = order.profile().creports;
    lay_out();
    build_order_menu();
    // An order of a closed period looks like a live one, so the title says where it is from.
    if (!source.archive.isEmpty())
        setWindowTitle(windowTitle() + " - " + translated("archív") + ' ' +
                       QFileInfo(QString(source.archive).replace('\\', '/')).fileName());

    // The binder asks the session when a field is left and hands its answer back; on a refresh it
    // takes the state of the controls from the session.
    Binder& f = fields();
    f.on_leave = [this](const QString& id, bool changed) { return session().check(id, changed); };
    f.on_refresh = [this] { fields().apply(session().controls()); };

    start_order_scanner(order, scanner_port_, scanner_,
                        [this](const QString& code) { scanned(code); });
}

OrderWindow::~OrderWindow() {
    // The session outlives the window's base, which would otherwise still hear it.
    session().on_change = {};
    // The scanner's callback captures this window, so the scanner goes while the window is still
    // whole.
    scanner_.reset();
}

// An archive overrides `cinnost`, whatever the caller asked for. On false `Init` has refused and
// no order was selected here.
bool OrderWindow::open(const QString& number, Opening cinnost) {
    const bool archived = archive_ != nullptr;
    if (!Init(archived ? Opening::Archived : cinnost, number.trimmed()))
        return false;
    // A field that a rule hides keeps its room, so that the form does not move under the typist.
    // Buttons in the strips may close up.
    for (const auto& [id, state] : session().controls()) {
        // The session may know a control that this form has no widget for, and fields listed as
        // unused are left free to close up.
        const Control* control = fields().find(id);
        if (control && control->editor && !session().unused.contains(id))
            fields().keep_room(id);
    }
    if (number.trimmed().isEmpty() && cinnost != Opening::New)
        session().last();
    return true;
}

// The items are built afresh each time the menu is about to show, so their language and enabled
// state fit the current order. Clearing the menu also deletes the old actions, and their
// connections with them.
void OrderWindow::build_order_menu() {
    auto* button = new QToolButton;
    button->setText(translated("&Zákazka"));
    button->setMenu(order_menu_);
    button->setPopupMode(QToolButton::InstantPopup);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    button->setToolTip(translated("Úkony so zákazkou (Alt+Z)"));
    toolbar()->addSeparator();
    toolbar()->addWidget(button);
    connect(order_menu_, &QMenu::aboutToShow, this, [this] {
        order_menu_->clear();
        OrderSession& order = session();
        const bool czech = order[e_jazyk].trimmed() == "CZ";
        // Activation normally decides the rows; this covers a menu opened before that has
        // happened.
        if (!menu_rows_)
            decide_menu_rows();
        for (const MenuRow* existing : *menu_rows_) {
            const MenuRow& row = *existing;
            if (row.text.isEmpty()) {
                order_menu_->addSeparator();
                continue;
            }
            const QString text = czech && !row.czech_text.isEmpty() ? row.czech_text : row.text;
            QAction* action = order_menu_->addAction(text);
            // While the order is being edited, a row without `while_editing` is disabled and its
            // `is_disabled` is not even asked. Otherwise `is_disabled` alone decides, and a row
            // without that test is enabled.
            action->setEnabled((!order.lciupravuje() || row.while_editing) &&
                               !(row.is_disabled && row.is_disabled(order)));
            connect(action, &QAction::triggered, this, [this, existing, text] {
                // Which order an item is for is known only now: the user may have moved to
                // another since the rows were laid out.
                if (existing->exists && !existing->exists(session())) {
                    dialogs().inform("Úkon \"" + text + "\" sa na zákazku " +
                                         session().get(zakazka::zakazka).trimmed() + " nevzťahuje.",
                                     translated("Zákazka"));
                    return;
                }
                // Text still being typed is taken over first, so that the action works on it. If
                // that is refused the action is skipped, but the window is mirrored all the same.
                if (take_drafts())
                    attempt(dialogs(), [&] { existing->action(session()); });
                mirror();
            });
        }
        if (order_menu_->isEmpty())
            order_menu_->addAction(translated("(žiadne úkony)"))->setEnabled(false);
        // Mnemonics come last, when all the texts that share the menu are known.
        give_mnemonics(*order_menu_);
    });
}

// The rows are kept as pointers into the profile's own list, so that list must not be changed once
// the window is in use. A row without an `exists` test is always included.
void OrderWindow::decide_menu_rows() {
    OrderSession& order = session();
    std::vector<const MenuRow*> rows;
    for (const MenuRow& row : order.profile().menu) {
        if (!row.exists || row.exists(order))
            rows.push_back(&row);
    }
    menu_rows_ = std::move(rows);
}

void OrderWindow::refresh_display() {
    OrderSession& order = session();
    const bool stored = !order.lcipridaj && order.row().record() > 0;
    const QString state = order.state();
    // An item without an `applies` test requires nothing. An item with no field list stands for
    // the one field of its own id.
    for (const Mandatory& item : order.profile().mandatory) {
        const bool applies = item.applies && item.applies(order);
        for (const ControlId& id : item.fields.empty() ? ControlIds{item.id} : item.fields)
            fields().set_required(id, applies);
    }
    // With neither a stored order nor a new one the label is given an empty name.
    state_label_->set_state(stored || order.lcipridaj ? order_state_name(state) : QString(),
                            tone_of_state(state));
    // The button is recognised by its menu, because no pointer to it or to its toolbar action is
    // kept.
    for (QAction* action : toolbar()->actions()) {
        if (auto* button = qobject_cast<QToolButton*>(toolbar()->widgetForAction(action));
            button && button->menu() == order_menu_)
            action->setEnabled(!order.control(menu_bar).enabled || !order.lciupravuje());
    }
}

void OrderWindow::changeEvent(QEvent* event) {
    Frm_hlavni::changeEvent(event);
    if (event->type() != QEvent::ActivationChange)
        return;
    // Several order windows may be open, so each listens to the scanner only while it is the
    // active one.
    switch_scanner(isActiveWindow());
    // The rows follow the order that was current when the user came to the form; moving to
    // another order within it changes only which of them are disabled.
    if (isActiveWindow())
        decide_menu_rows();
}

// F2 and F12 are taken only while the order is edited and the profile has an action for the
// focused field; otherwise they go on to the form base like other keys.
void OrderWindow::keyPressEvent(QKeyEvent* event) {
    const bool is_field_key = event->key() == Qt::Key_F2 || event->key() == Qt::Key_F12;
    const QString id = focused();
    if (is_field_key && session().lciupravuje() && session().profile().actions.contains(id)) {
        if (take_drafts())
            attempt(dialogs(), [&] { session().press(id); });
        mirror();
        return;
    }
    // Enter in the number to look for finds that order, as the button beside it does.
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // The key is used up here even when the button is missing or disabled, so it does not reach
    // the base.
    if (enter && id == txthlzak) {
        if (auto* find = qobject_cast<QPushButton*>(fields()[cmdhlzak].widget))
            find->click();
        return;
    }
    Frm_hlavni::keyPressEvent(event);
}

void OrderWindow::switch_scanner(bool on) {
    if (!scanner_)
        return;
    // A port that failed turned the setting off, and stays off for the rest of the run.
    const bool wanted = on && session()[e_scan];
    // Assigning only on a difference leaves a scanner alone that is already in the wanted state.
    if (wanted != scanner_->spust())
        scanner_->spust_assign(wanted);
}

void OrderWindow::scanned(const QString& code) {
    OrderSession& order = session();
    if (!order.profile().ean_assign)
        return;
    attempt(dialogs(), [&] { order.profile().ean_assign(order, code); });
    mirror();
}

// The list is opened in the company's workspace, even when the window shows an archive. The answer
// is the row on which the picker left the cursor, or nothing on a cancel.
std::optional<Record> OrderWindow::pick(const RowPick& list) {
    const Context& context = *company_;
    Cursor& rows = opendbf(context, list.table);
    Frm_grvyb picker(context, rows, list.title, grid_columns(list.columns.join(',')), list.order,
                     this);
    if (!picker.vyber(list.search, list.restriction))
        return {};
    return rows.to_record();
}

std::optional<QString> OrderWindow::edit_text(const QString& caption, const QString& text,
                                              bool editable) {
    QString edited = text;
    // The editor opens before `editable` is looked at, so a read-only text is still shown. It then
    // answers nothing, just as a cancel does, and the caller has no edit to store.
    if (!e_edit(session().context(), edited, caption, editable, this) || !editable)
        return {};
    return edited;
}

// The order dialogs receive the session itself, whereas forms of the registry get only its context
// and the arguments. Without a registry an unknown name throws.
Value OrderWindow::run(const QString& name, const Values& arguments) {
    if (seams_.dialogs && seams_.dialogs->has(name))
        return seams_.dialogs->open(name, session(), arguments);
    if (!seams_.registry)
        throw Error(QString("Formulár %1 nie je dostupný.").arg(name));
    return seams_.registry->open(name, session().context(), arguments);
}

void OrderWindow::beep() {
    QApplication::beep();
}

void OrderWindow::focus(const QString& id) {
    fields().focus(id);
}

// Focus may sit on an unnamed inner widget of a field, so the search climbs to the nearest named
// parent. The answer is empty when the focus is outside this window or nothing below the window
// has a name.
QString OrderWindow::focused() const {
    for (QWidget* widget = QApplication::focusWidget(); widget && widget != this;
         widget = widget->parentWidget()) {
        if (!widget->objectName().isEmpty() && widget->window() == this)
            return widget->objectName();
    }
    return {};
}

// The focus is read again for each character, since a key may move it: in "12\t3" the 3 goes
// wherever the tab has led. Once the focus leaves this window, the remaining keys are dropped.
void OrderWindow::type(const QString& keys) {
    for (const QChar character : keys) {
        QWidget* target = QApplication::focusWidget();
        if (!target || target->window() != this)
            return;
        QKeyEvent press = key_event(QEvent::KeyPress, character);
        QKeyEvent release = key_event(QEvent::KeyRelease, character);
        // Sending is synchronous, so a key has had its effect before the next one is aimed. It
        // also leaves ownership here, which events on the stack need; posting them would not.
        QApplication::sendEvent(target, &press);
        QApplication::sendEvent(target, &release);
    }
}

// False means that the drafts were not taken, and callers then leave out the action they were
// about to run.
bool OrderWindow::take_drafts() {
    return fields().finish();
}

// Zero or a negative number still prints once. The first copy that fails ends the run: of 3
// copies, a failed second means that the third is not tried.
void OrderWindow::tlac(int copies) {
    for (int copy = 0; copy < std::max(copies, 1); ++copy) {
        if (!print(PrintAction::Print))
            return;
    }
}

bool OrderWindow::print_from(const QString& creports, const QString& report,
                             const QString& printer) {
    const FormReports own = reports;
    // The guard puts the window's own report settings back on every way out, an exception
    // included.
    const auto restoring = qScopeGuard([&] { reports = own; });
    reports.creports = creports;
    reports.creport = report;
    reports.printer = printer;
    return print(printer.isEmpty() ? PrintAction::Choose : PrintAction::Print);
}

void OrderWindow::tlexport(const QString& cemail) {
    reports.cemail = cemail;
    print(PrintAction::Export);
}

// The base method takes no argument and reads the member, so the identifier is stored first;
// `this->` is needed because the parameter hides it. It stays selected after the call, as it does
// in the two methods below.
void OrderWindow::signcreate(const QString& csignident) {
    if (!otlac) {
        dialogs().warn("Podpis servisného listu nie je v tomto programe k dispozícii.");
        return;
    }
    this->csignident = csignident;
    Frm_hlavni::signcreate();
}

bool OrderWindow::lsigned(const QString& csignident) {
    this->csignident = csignident;
    return Frm_hlavni::lsigned();
}

void OrderWindow::signview(const QString& csignident) {
    this->csignident = csignident;
    Frm_hlavni::signview();
}

}  // namespace ravik

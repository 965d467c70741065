/*
 * Puts a window around a `RecordForm`: the form holds the record and its mode, and the window
 * shows them and passes commands on. A command goes from a toolbar action or button to the form,
 * and the form's `on_change` leads back to `mirror`, which brings fields, toolbar and buttons into
 * line with it. Text still being typed is a draft in the bound fields and must be finished before
 * the form can save it. `Init` starts the form and has to succeed before there is a record to
 * mirror.
 */
#include "hlavna/frm_hlavni.h"

#include "frame/opendbf.h"
#include "hlavna/attachments.h"
#include "hlavna/look.h"
#include "hlavna/record_windows.h"
#include "hlavna/window_dialogs.h"

#include <QAction>
#include <QBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QToolBar>
#include <QToolButton>

namespace ravik {
namespace {

constexpr int room_for_counts = 24;  ///< The toolbar grows by the counts of notes and documents.

/// A command of `RecordForm` that needs nothing from the window.
struct PlainCommand {
    const char* caption;
    const char* icon;
    const char* keys;
    bool (RecordForm::*run)();
    // A flag that is true switches the command off, so `add_plain` negates it.
    bool ToolbarFlags::*disabled;
};

const PlainCommand editing_commands[] = {
    {"Nový", "add", "Ctrl+N", &RecordForm::pridaj, &ToolbarFlags::ltlbnew},
    {"Upraviť", "edit", "F2", &RecordForm::uprava, &ToolbarFlags::ltlbedit},
    {"Kópia", "copy", "Ctrl+D", &RecordForm::pridajcopy, &ToolbarFlags::ltlbcopy},
    {"Vymazať", "delete", "F8", &RecordForm::vymaz, &ToolbarFlags::ltlbdel},
};

const PlainCommand moving_commands[] = {
    {"Prvý", "first", "Alt+Home", &RecordForm::first, &ToolbarFlags::ltlbtop},
    {"Predchádzajúci", "previous", "Alt+Left", &RecordForm::previous, &ToolbarFlags::ltlbback},
    {"Nasledujúci", "next", "Alt+Right", &RecordForm::next, &ToolbarFlags::ltlbnext},
    {"Posledný", "last", "Alt+End", &RecordForm::last, &ToolbarFlags::ltlbbott},
};

const struct {
    const char* caption;
    const char* icon;
    const char* keys;
    PrintAction action;
} printing_commands[] = {
    {"Tlačiť", "print", "Ctrl+P", PrintAction::Print},
    {"Náhľad", "preview", "Ctrl+Shift+P", PrintAction::Preview},
    {"Ďalšie zostavy", "list", "Ctrl+R", PrintAction::Choose},
    {"Exportovať", "export", "Ctrl+M", PrintAction::Export},
};

// Both lambdas keep references, to the form and to the row of the command table. The form must
// outlive the window's actions, and the commands must come from tables that last as long as the
// program.
QAction* add_plain(Frm_hlavni& window, const PlainCommand& command) {
    RecordForm& form = window.form();
    return window.add_action(
        command.caption, command.icon, QKeySequence(command.keys),
        [&form, &command] { (form.*command.run)(); },
        [&form, &command] { return !(form.toolbar().*command.disabled); });
}

// The action must already be on the toolbar and be a plain one, since the cast relies on the
// toolbar having made a `QToolButton` for it.
void show_text(QToolBar& toolbar, QAction* action) {
    static_cast<QToolButton*>(toolbar.widgetForAction(action))
        ->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
}

}  // namespace

Frm_hlavni::Frm_hlavni(RecordForm& form, const QString& caption, QWidget* parent)
    : Frm_dialog(form.context(), caption, parent),
      cmdzapis(add_button("Zapísať", [this] { uloz(); })),
      cmdstorno(add_button("Storno", [this] { cancel_or_close(); })), form_(form),
      toolbar_(new QToolBar), mode_label_(new StateLabel) {
    // A cursor already open under this alias is shared; the table is opened only when there is
    // none.
    Cursor* row = form.context().workspace.find(form.calias);
    fields().set_cursor(row ? row : &opendbf(form.context(), form.calias));
    fields().set_editing(false);

    toolbar_->setIconSize({18, 18});
    // The menu bar's place is above the body and outside the margins of the layout.
    layout()->setMenuBar(toolbar_);
    add_editing_commands();
    add_moving_commands();
    add_side_commands();
    // Index 0 is before the stretch that the base put into the footer, so the state stands at the
    // left and the buttons at the right.
    footer()->insertWidget(0, mode_label_);
    cmdzapis->setProperty("primary", true);
    // `add_button` does not set this, unlike `add_cancel`. With it, a click on Storno leaves the
    // focus in the field and does not finish what is being typed.
    cmdstorno->setFocusPolicy(Qt::TabFocus);

    setWindowFlag(Qt::WindowMaximizeButtonHint);
    remember_position(form.context(), form.calias);
    // The form keeps this callback and may outlive the window; the `QPointer` then turns a late
    // change into nothing.
    form_.on_change = [window = QPointer(this)] {
        if (window)
            window->mirror();
    };
}

QAction* Frm_hlavni::add_action(const QString& caption, const QString& icon,
                                const QKeySequence& keys, std::function<void()> action,
                                std::function<bool()> enabled) {
    QAction* button = toolbar_->addAction(line_icon(icon), translated(caption));
    button->setShortcut(keys);
    if (!keys.isEmpty())
        button->setToolTip(QString("%1 (%2)").arg(button->text(), keys.toString()));
    addAction(button);  // Its keys work even where a narrow toolbar has no room for it.
    connect(button, &QAction::triggered, this, [this, action] { attempt(dialogs(), action); });
    // `mirror_toolbar` asks `enabled` again at each change. An action added without it is enabled
    // each time.
    commands_.push_back({button, std::move(enabled)});
    return button;
}

void Frm_hlavni::add_editing_commands() {
    for (const PlainCommand& command : editing_commands) {
        QAction* action = add_plain(*this, command);
        if (command.run == &RecordForm::pridaj || command.run == &RecordForm::uprava)
            show_text(*toolbar_, action);
    }
    toolbar_->addSeparator();
    add_action(
        "Zapísať", "save", QKeySequence("Ctrl+S"), [this] { uloz(); },
        [this] { return !form_.toolbar().ltlbsave; });
    // It has no shortcut of its own: Escape arrives through `keyPressEvent`, and the caption names
    // the key because no tip is built for it.
    add_action(
        "Zrušiť zmeny (Esc)", "undo", {}, [this] { cancel_or_close(); },
        [this] { return !form_.toolbar().ltlbundo; });
}

void Frm_hlavni::add_moving_commands() {
    toolbar_->addSeparator();
    for (const PlainCommand& command : moving_commands)
        add_plain(*this, command);
}

void Frm_hlavni::add_side_commands() {
    const auto stored = [this] { return is_stored(); };
    // The separator is kept with the printing actions so that it hides together with them.
    printing_.push_back(toolbar_->addSeparator());
    for (const auto& command : printing_commands) {
        printing_.push_back(add_action(
            command.caption, command.icon, QKeySequence(command.keys),
            [this, &command] { print(command.action); },
            [this] { return is_stored() && !form_.lciupravuje(); }));
    }
    toolbar_->addSeparator();
    // A record not yet saved can have a note too, if `ptext` gives the place to keep it until
    // then.
    notes_ = add_action(
        "Poznámky", "note", QKeySequence("F6"), [this] { zobrazpoznamku(!form_.is_read_only()); },
        [this] { return is_stored() || (form_.lcipridaj && ptext); });
    pictures_ = add_action(
        "Dokumenty", "picture", QKeySequence("F7"), [this] { zobrazpictures(); }, stored);
    history_ = add_action(
        "História", "history", QKeySequence("Ctrl+H"), [this] { zobrazhistoriu(); }, stored);
    for (QAction* action : {notes_, pictures_, history_})
        show_text(*toolbar_, action);
}

bool Frm_hlavni::Init(Opening cinnost, const Value& key) {
    bool started = false;
    attempt(dialogs(), [&] {
        started = form_.Init(cinnost, key);
        if (started)
            mirror();
    });
    // The style has to be applied before the size hint is read. The strut then keeps the body at
    // least as wide as the toolbar and the room for its counts.
    toolbar_->ensurePolished();
    body()->addStrut(toolbar_->sizeHint().width() + room_for_counts);
    return started;
}

// A record being added does not count, nor does a cursor that stands on no row. Notes, documents,
// history and signatures hang on the key of a saved record.
bool Frm_hlavni::is_stored() const {
    return !form_.lcipridaj && form_.row().record() > 0;
}

QString Frm_hlavni::key() const {
    return form_.cklhodnota().text();
}

// Drafts are dropped only when the mode changes, so a change during editing keeps what is being
// typed. The cursor and the editing state are set before the fields are refreshed, and the focus
// moves last, when the fields can already be edited.
void Frm_hlavni::mirror() {
    const FormMode mode = form_.mode();
    const bool mode_changed = std::exchange(shown_mode_, mode) != mode;
    fields().set_cursor(&form_.row());
    if (mode_changed)
        fields().drop_drafts();
    fields().set_editing(form_.lciupravuje());
    fields().refresh();
    mirror_toolbar();
    refresh_display();
    if (mode_changed && form_.lciupravuje())
        fields().focus(mode == FormMode::Adding ? cadding : QString());
}

void Frm_hlavni::mirror_toolbar() {
    for (const Command& command : commands_)
        command.action->setEnabled(!command.enabled || command.enabled());
    for (QAction* action : printing_)
        action->setVisible(!reports.crepodaba.isEmpty() || !reports.creport.isEmpty());
    history_->setVisible(form_.lcihistoria);

    const auto show_count = [this](QAction* action, const QString& caption, const QString& table) {
        action->setVisible(!table.isEmpty());
        // Three notes show as "Poznámky (3)"; none, or a record not yet saved, shows the bare
        // caption.
        const qint64 count = is_stored() ? count_for_record(form_.context(), table, key()) : 0;
        action->setText(translated(caption) +
                        (count > 0 ? QString(" (%1)").arg(count) : QString()));
    };
    show_count(notes_, "Poznámky", form_.cdbfpoznamky);
    show_count(pictures_, "Dokumenty", cdbfpicture);

    cmdzapis->setVisible(form_.lciupravuje());
    cmdstorno->setText(translated(form_.lciupravuje() ? "Storno" : "Zavrieť"));
    if (form_.lciupravuje())
        mode_label_->set_state(form_.lcipridaj ? "Nový záznam" : "Úprava", Tone::Warning);
    else
        mode_label_->set_state(form_.is_read_only() ? "Len na čítanie" : "Prezeranie", Tone::Muted);
}

bool Frm_hlavni::uloz() {
    // Read before saving, since the form may no longer be adding afterwards.
    const bool was_new = form_.lcipridaj;
    // The drafts go into the row first; the form saves only what is there.
    if (!fields().finish() || !form_.uloz())
        return false;
    // The request to print holds for one save, so it is cleared as it is read. It stands first in
    // the condition so that it is cleared even when `lautotlac` would print anyway.
    if (std::exchange(ltlachned, false) || (lautotlac && was_new))
        print(PrintAction::Print);
    if (std::exchange(ltlexport, false))
        print(PrintAction::Export);
    if (closes_when_done)
        accept();
    return true;
}

bool Frm_hlavni::spat() {
    if (!form_.lciupravuje())
        return true;
    // The form asks about what is in its row, but knows nothing of a field still being typed.
    const bool only_drafts = fields().has_drafts() && !form_.row().is_changed();
    // Only drafts are asked about here. When the row has changed as well, the question is left to
    // the form, so the user does not get two.
    if (only_drafts && form_.lneulozotazka &&
        !dialogs().ask("Skutočne chcete opustiť formulár bez uloženia zmien ?", "Pozor",
                       Answer::No))
        return false;
    return form_.spat();
}

// While editing, this gives up the changes and leaves the window open, unless the window was
// opened for a single record and closes when done. `reject` ends in `done`, where `query_unload`
// can still refuse.
void Frm_hlavni::cancel_or_close() {
    if (!form_.lciupravuje() || closes_when_done)
        reject();
    else
        spat();
}

bool Frm_hlavni::print(PrintAction action) {
    if (!otlac) {
        dialogs().warn("Tlač nie je v tomto programe k dispozícii.");
        return false;
    }
    bool printed = false;
    attempt(dialogs(), [&] { printed = otlac->print(action, form_, FormReports(reports)); });
    return printed;
}

// A saved record opens its list of notes, a new one only its first note, and with neither nothing
// opens. A read-only form overrules `editable`. The mirroring at the end brings the count on the
// toolbar up to date.
void Frm_hlavni::zobrazpoznamku(bool editable) {
    if (is_stored())
        show_notes(form_.context(), form_.cdbfpoznamky, key(), editable && !form_.is_read_only(),
                   this);
    else if (ptext && form_.lcipridaj)
        edit_first_note(form_.context(), *ptext, this);
    mirror();
}

void Frm_hlavni::zobrazpictures() {
    if (!is_stored()) {
        dialogs().inform("Dokumenty možno pripojiť až k zapísanému záznamu.");
        return;
    }
    Attachments(form_.context(), cdbfpicture, key(), !form_.is_read_only(), this).run();
    mirror();
}

void Frm_hlavni::zobrazhistoriu() {
    const QString& column = form_.ckluchistory;
    // The history may be kept under another column than the form's key; `ckluchistory` names it,
    // and when it is empty the key itself is used.
    show_history(form_.context(), form_.cdbfhistory,
                 column.isEmpty() ? key() : form_.row().value(column).text(), form_.row(), this);
}

bool Frm_hlavni::lsigned() const {
    return is_stored() && has_signature(form_.context(), cdbfpicture, key(), csignident);
}

bool Frm_hlavni::signcreate() {
    // The conditions are tested in order, so for an unsaved or read-only record the signature
    // window does not open and the answer is false.
    const bool taken = is_stored() && !form_.is_read_only() &&
                       take_signature(form_.context(), cdbfpicture, key(), csignident, this);
    mirror();
    return taken;
}

void Frm_hlavni::signview() {
    Attachments window(form_.context(), cdbfpicture, key(), false, this);
    window.show_signature(csignident);
    window.run();
}

void Frm_hlavni::keyPressEvent(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // Handled before the base, where Escape would reject the dialog at once; here it first only
    // ends the editing.
    if (event->key() == Qt::Key_Escape)
        attempt(dialogs(), [this] { cancel_or_close(); });
    else if (enter && event->modifiers() & Qt::ControlModifier && form_.lciupravuje())
        cmdzapis->click();
    else if (enter)
        focusNextChild();
    else
        Frm_dialog::keyPressEvent(event);
}

}  // namespace ravik

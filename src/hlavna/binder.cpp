/*
 * Binds the editors, buttons and labels of a form to cursor columns or variables, and drives them
 * by id. A new control goes through `add`, and an editor goes through `bind` as well, which hangs
 * the binder's hooks on it. When an editor finishes, `finished` writes the value, runs the hooks
 * and either keeps the value or writes the old one back, then refreshes the form. States set by id
 * arrive through `apply` and reach the widgets in `show_state`, which also weighs them against the
 * editing mode. The hooks point into `controls_` and to the binder itself, so the destructor has
 * to detach them from editors that live on in the form.
 */
#include "hlavna/binder.h"

#include "hlavna/layout.h"
#include "hlavna/look.h"
#include "hlavna/window_dialogs.h"

#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>

namespace ravik {
namespace {

// Climbs from the widget to its window and turns every tab widget on the way to the page that
// holds it, so nested tabs open too. The pages of a QTabWidget sit in a QStackedWidget inside it,
// hence the two steps up. A stack without a tab widget around it is left as it is.
void bring_page_forward(QWidget* widget) {
    for (; widget->parentWidget(); widget = widget->parentWidget()) {
        auto* pages = qobject_cast<QStackedWidget*>(widget->parentWidget());
        if (auto* tabs = pages ? qobject_cast<QTabWidget*>(pages->parentWidget()) : nullptr)
            tabs->setCurrentWidget(widget);
    }
}

/// Unlike `isVisible`, this can be asked before the window is shown.
bool is_hidden_on_purpose(const QWidget* widget) {
    // A child that has not been shown yet may count as hidden as well; the explicit flag tells a
    // real `hide` from that. The window itself is not examined.
    for (; !widget->isWindow(); widget = widget->parentWidget()) {
        if (widget->isHidden() && widget->testAttribute(Qt::WA_WState_ExplicitShowHide))
            return true;
    }
    return false;
}

// The caption of the state wins over the one from the options; with neither, the widget keeps its
// text. The optional is a copy, so the mark is added afresh at each call and does not pile up. An
// empty caption gets no mark.
void show_caption(const Control& control) {
    auto caption = control.state.caption ? control.state.caption : control.options.label;
    if (!caption)
        return;
    if (control.required && !caption->isEmpty())
        *caption += " *";
    if (control.label)
        control.label->setText(translated(*caption));
    else if (auto* button = qobject_cast<QAbstractButton*>(control.widget))
        button->setText(translated(*caption));
    else if (auto* state = dynamic_cast<StateLabel*>(control.widget.data()))
        state->set_state(*caption, control.state.tone);
    else if (auto* label = qobject_cast<QLabel*>(control.widget))
        label->setText(translated(*caption));
}

// A plain tone gives an empty sheet, which takes an earlier tint away. The sheet is set only when
// it differs, since setting one makes Qt style the widget again.
void tint(QWidget& widget, Tone tone) {
    const ToneColours colours = colours_of(tone);
    QString sheet;
    if (tone != Tone::Plain) {
        sheet = QString("QLabel { color: %1; } QPushButton { color: %1; background: %2; }")
                    .arg(colours.text.name(), colours.background.name());
    }
    if (sheet != widget.styleSheet())
        widget.setStyleSheet(sheet);
}

}  // namespace

Binder::Binder(Dialogs& dialogs, const Clock& clock, Cursor* row)
    : dialogs_(dialogs), clock_(clock), row_(row) {}

// A widget that was laid out belongs to its parent and may outlive the binder, so its hooks, which
// hold `this` and a reference to the control, are emptied. `widget` is a QPointer and is tested
// first: once the widget is gone, the plain `editor` pointer must not be followed.
Binder::~Binder() {
    for (const Control& control : controls_) {
        if (control.widget && control.editor) {
            control.editor->on_finish = {};
            control.editor->on_complaint = {};
        }
        for (QWidget* widget : {control.widget.data(), static_cast<QWidget*>(control.label)}) {
            if (widget && !widget->parent())
                delete widget;  // It was never laid out.
        }
    }
}

// The limits follow the new cursor, but the fields show its values only after `refresh`.
void Binder::set_cursor(Cursor* row) {
    if (std::exchange(row_, row) == row)
        return;
    for (const Control& control : controls_)
        fit_to_store(control);
}

// Limits are only ever lowered. With a stored width of 30, an editor with no limit or one of 40
// gets 30, while a limit of 20 set by the form stays. Columns that are not text, or that the store
// does not have, are passed over.
void Binder::fit_to_store(const Control& control) const {
    const Field* stored =
        row_ && !control.column.isEmpty() ? row_->structure().find_field(control.column) : nullptr;
    if (!stored || stored->type.kind != Kind::Text || stored->type.width <= 0 || !control.widget)
        return;
    const int width = stored->type.width;
    if (auto* line = dynamic_cast<LineEditor*>(control.editor)) {
        if (line->limit() <= 0 || line->limit() > width)
            line->set_limit(width);
    } else if (auto* plain = qobject_cast<QLineEdit*>(control.widget);
               plain && plain->maxLength() > width) {
        plain->setMaxLength(width);
    } else if (auto* box = dynamic_cast<Edtbox*>(control.editor);
               box && (box->width() <= 0 || box->width() > width))
        box->set_width(width);
}

// The type in the store goes before the declared one, which serves when there is no cursor or the
// store lacks the column.
FieldType Binder::type_of(const ColumnInfo& column) const {
    const Field* stored = row_ ? row_->structure().find_field(column.name()) : nullptr;
    return stored ? stored->type : column.type();
}

Control& Binder::field(const ColumnInfo& column, FieldOptions options) {
    Editor* editor = make_editor(type_of(column), clock_, options.rule, options.lines);
    return field(column, editor, std::move(options));
}

// Both functions look at `row_` when they run, so a later `set_cursor` needs no new binding.
// Reading gives an empty value without a cursor or column; writing has no such fallback and needs
// the cursor to be set.
Control& Binder::field(const ColumnInfo& column, Editor* editor, FieldOptions options) {
    options.label = options.label.value_or(column.caption());
    const QString id = options.id.isEmpty() ? column.name() : options.id;
    Control& control = bind(
        id, editor,
        [this, column] { return row_ && row_->has(column) ? row_->value(column) : Value(); },
        [this, column](const Value& value) { row_->set_value(column.name(), value); },
        std::move(options));
    // `fit_to_store` finds the stored field by this name, so it must be filled in first.
    control.column = column.name();
    fit_to_store(control);
    return control;
}

Control& Binder::combo(const ColumnInfo& column, const Choices& choices, FieldOptions options) {
    return field(column, new Cbocombobox(choices), std::move(options));
}

Control& Binder::bind(const QString& id, Editor* editor, std::function<Value()> read,
                      std::function<void(const Value&)> write, FieldOptions options) {
    // The width in the options sets the size on the screen; what the column can hold is limited in
    // `fit_to_store`.
    if (auto* line = dynamic_cast<LineEditor*>(editor); line && options.width > 0)
        line->set_characters(options.width);
    if (auto* combo = dynamic_cast<Cbocombobox*>(editor); combo && options.width > 0) {
        combo->setMinimumContentsLength(options.width);
        combo->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }
    Control& control = add(id, editor->widget(), std::move(options));
    control.read = std::move(read);
    control.write = std::move(write);
    // The reference to the control stays valid because adding to the end of a deque does not move
    // its elements.
    editor->on_finish = [this, &control](bool changed) { return finished(control, changed); };
    editor->on_complaint = [this](const QString& why) { dialogs_.warn(why); };
    if (control.read)
        editor->set_value(control.read());
    return control;
}

Control& Binder::button(const QString& id, const QString& caption, std::function<void()> action,
                        const QString& icon, const QString& tooltip) {
    QPushButton* button = make_button(caption, icon);
    // The drafts are taken first, and a refused one keeps the action from running. The refresh
    // follows the action in the same block, so an action that throws skips it.
    QObject::connect(button, &QPushButton::clicked, button, [this, action] {
        if (!finish())
            return;
        attempt(dialogs_, [&] {
            action();
            refresh();
        });
    });
    return add(id, button, {.label = caption, .tooltip = tooltip});
}

// An editor is recognised by a cast, so one passed here directly gets its states like any other,
// but no read, write or hooks. Buttons, check boxes and labels carry the caption themselves; other
// widgets get a separate label when the caption is not empty.
Control& Binder::add(const QString& id, QWidget* widget, FieldOptions options) {
    Control& control = controls_.emplace_back(Control{.id = id, .widget = widget});
    control.editor = dynamic_cast<Editor*>(widget);
    control.options = std::move(options);
    const QString caption = control.options.label.value_or("");
    const bool holds_caption =
        qobject_cast<QAbstractButton*>(widget) || qobject_cast<QLabel*>(widget);
    if (!holds_caption && !caption.isEmpty()) {
        control.label = make_label(caption);
        control.label->setBuddy(widget);
    }
    widget->setObjectName(id);
    widget->setAccessibleName(translated(caption));
    if (!control.options.tooltip.isEmpty())
        widget->setToolTip(translated(control.options.tooltip));
    show_state(control);
    return control;
}

Control* Binder::find(const QString& id) {
    const auto found = std::ranges::find(controls_, id, &Control::id);
    return found == controls_.end() ? nullptr : &*found;
}

Control& Binder::operator[](const QString& id) {
    if (Control* control = find(id))
        return *control;
    throw NotFound(QString("Formulár nemá prvok %1.").arg(id));
}

void Binder::apply(const ControlStates& states) {
    for (const auto& [id, state] : states)
        apply(id, state);
}

// Several controls may share an id, and all of them get the state. An equal state is skipped. The
// choices are compared before the state is replaced, since afterwards there would be no old list
// to compare with.
void Binder::apply(const QString& id, const ControlState& state) {
    for (Control& control : controls_) {
        if (control.id != id || control.state == state)
            continue;
        if (control.editor && state.choices && state.choices != control.state.choices)
            control.editor->set_choices(*state.choices);
        control.state = state;
        show_state(control);
    }
}

// Works on a copy, because `apply` skips a control whose state already equals the new one. Unlike
// `apply`, this throws for an unknown id.
void Binder::set_visible(const QString& id, bool visible) {
    ControlState state = (*this)[id].state;
    state.visible = visible;
    apply(id, state);
}

void Binder::set_enabled(const QString& id, bool enabled) {
    ControlState state = (*this)[id].state;
    state.enabled = enabled;
    apply(id, state);
}

void Binder::set_required(const QString& id, bool required) {
    for (Control& control : controls_) {
        if (control.id == id && std::exchange(control.required, required) != required)
            show_caption(control);
    }
}

// The label and the companion must keep their room too, or the row would still shift when the
// field is hidden.
void Binder::keep_room(const QString& id) {
    for (Control& control : controls_) {
        if (control.id != id)
            continue;
        QWidget* companion = control.editor ? control.editor->companion() : nullptr;
        for (QWidget* part :
             {static_cast<QWidget*>(control.label), control.widget.data(), companion}) {
            if (!part)
                continue;
            QSizePolicy policy = part->sizePolicy();
            policy.setRetainSizeWhenHidden(true);
            part->setSizePolicy(policy);
        }
    }
}

void Binder::show_state(Control& control) const {
    const ControlState& state = control.state;
    QWidget* companion = control.editor ? control.editor->companion() : nullptr;
    // A part without a parent that is to be visible only has its explicit flag cleared, so that it
    // appears together with the parent it gets later. Hiding works without a parent.
    for (QWidget* part : {static_cast<QWidget*>(control.label), control.widget.data(), companion}) {
        // Showing a widget that has no parent yet would open it as a window.
        if (part && (!state.visible || part->parent()))
            part->setVisible(state.visible);
        else if (part)
            part->setAttribute(Qt::WA_WState_ExplicitShowHide, false);
    }
    show_caption(control);
    if (state.tooltip)
        control.widget->setToolTip(translated(*state.tooltip));
    if (!control.editor) {
        control.widget->setEnabled(state.enabled);
        tint(*control.widget, state.tone);
        return;
    }
    const Editable when = control.options.editable;
    // Disabling locks a field whatever its kind. With editing off, an enabled `WhileEditing` field
    // turns read-only, an `Always` field can still be changed, and a `Never` field is locked in
    // both modes.
    control.editor->set_editable(state.enabled && when != Editable::Never &&
                                 (editing_ || when == Editable::Always));
    control.editor->set_tab_stop(state.tab_stop);
    control.editor->set_tone(state.tone);
}

// Follows the order of Tab in the window, not the order in which the controls were added. Any
// control with a parent serves to find the window; the focus chain is a ring, so coming back to
// the window ends the search.
QWidget* Binder::first_editable() const {
    const auto laid_out = std::ranges::find_if(controls_, [](const Control& control) {
        return control.widget && control.widget->parent();
    });
    if (laid_out == controls_.end())
        return nullptr;
    QWidget* window = laid_out->widget->window();
    for (QWidget* at = window->nextInFocusChain(); at != window; at = at->nextInFocusChain()) {
        const auto* editor = dynamic_cast<Editor*>(at);
        if (editor && editor->is_editable() && !is_hidden_on_purpose(at) &&
            at->focusPolicy() & Qt::TabFocus)
            return at;
    }
    return nullptr;
}

// An unknown id is treated like an empty one and falls back to the first editable field.
void Binder::focus(const QString& id) {
    const Control* named = id.isEmpty() ? nullptr : find(id);
    QWidget* widget = named ? named->widget.data() : first_editable();
    if (!widget)
        return;
    bring_page_forward(widget);
    widget->setFocus(Qt::TabFocusReason);
}

void Binder::set_editing(bool editing) {
    if (std::exchange(editing_, editing) == editing)
        return;
    for (Control& control : controls_)
        show_state(control);
}

// The hook goes first because it may change which fields are editable, and that decides below
// whether a draft is spared. A draft in a field that has been locked gives way to the stored
// value.
void Binder::refresh() {
    if (on_refresh)
        on_refresh();
    for (const Control& control : controls_) {
        if (control.read && !(control.editor->has_draft() && control.editor->is_editable()))
            control.editor->set_value(control.read());
    }
}

// The new value is stored before the hooks run, so they see it in the row. If a field goes from 5
// to 7 and a hook refuses, 5 is written back while 7 stays in the editor as a draft. `accepted`
// starts as false and is set last, so a write or hook that throws counts as a refusal; `stored`
// stays false when the write itself fails, and then nothing is written back.
bool Binder::finished(Control& control, bool changed) {
    const bool stores = changed && control.write;
    const Value before = stores && control.read ? control.read() : Value();
    bool stored = false;
    bool accepted = false;
    attempt(dialogs_, [&] {
        if (stores)
            control.write(control.editor->value());
        stored = stores;
        if (changed && control.options.on_change)
            control.options.on_change();
        accepted = (!control.options.on_leave || control.options.on_leave()) &&
                   (!on_leave || on_leave(control.id, changed));
    });
    attempt(dialogs_, [&] {
        if (!accepted && stored && control.read)
            control.write(before);
        // The editor drops its draft flag only after this hook returns, so `refresh` would pass
        // this field over; it is shown here instead.
        if (accepted && control.read)
            control.editor->set_value(control.read());
        refresh();
    });
    return accepted;
}

// Stops at the first refusal. Fields without a draft are not finished, so their leave hooks do not
// run.
bool Binder::finish() {
    return std::ranges::all_of(controls_, [](const Control& control) {
        if (!control.editor || !control.editor->has_draft() || control.editor->finish())
            return true;
        bring_page_forward(control.widget);
        return false;
    });
}

// Counts only fields tied to the editing mode; a draft in an `Always` field does not count here,
// though `finish` takes it.
bool Binder::has_drafts() const {
    return std::ranges::any_of(controls_, [](const Control& control) {
        return control.editor && control.editor->has_draft() &&
               control.options.editable == Editable::WhileEditing;
    });
}

// Without `read` there is no value to go back to, and the editor is emptied.
void Binder::drop_drafts() {
    for (const Control& control : controls_) {
        if (control.editor && control.editor->has_draft())
            control.editor->set_value(control.read ? control.read() : Value());
    }
}

}  // namespace ravik

/*
 * Runs the buttons and the boxes for editing in place that the row views share. A click goes
 * through a replaceable function such as cmdpridat_click to begin_adding, begin_editing or vymaz.
 * With ljednoform the first two fill edit_variables and open the boxes, and saving later calls
 * pridaj or uprava. The state in_place_ tells save_boxes which of the two to call, so it goes back
 * to Idle after that call, not before. build_around must run first, since it creates the memo
 * engine and the boxes.
 */
#include "controls/rows_control.h"

#include "controls/rules/sources.h"
#include "frame/text_lists.h"
#include "hlavna/grid_model.h"
#include "hlavna/layout.h"
#include "hlavna/look.h"

#include <QBoxLayout>
#include <QPushButton>

namespace ravik {

RowsControl::RowsControl(const Context& context, QWidget* parent)
    : SourceControl(context, parent), cmdpridat(make_button("Pridať")),
      cmduprav(make_button("Upraviť")), cmdvymaz(make_button("Odobrať")),
      cmduloz(make_button("Uložiť")), boxes_(context.dialogs, context.clock) {
    // The virtual functions are called at the click, not now, so the overrides of a derived class
    // take effect.
    cmdpridat_click = [this] { begin_adding(); };
    cmduprav_click = [this] { begin_editing(); };
    cmdvymaz_click = [this] {
        // Editing ends before the removal, so that a later save cannot store these values into
        // whichever row becomes current.
        if (in_place_ != InPlace::Idle)
            zavriupravy();
        vymaz();
    };
    // The lambdas look the members up at each click, so a host may replace cmdpridat_click and the
    // others at any time after construction.
    const std::pair<QPushButton*, std::function<void()>> clicks[] = {
        {cmdpridat, [this] { cmdpridat_click(); }},
        {cmduprav, [this] { cmduprav_click(); }},
        {cmdvymaz, [this] { cmdvymaz_click(); }},
        {cmduloz, [this] { save_boxes(); }},
    };
    for (const auto& click : clicks) {
        click.first->setParent(this);
        click.first->hide();
        connect(click.first, &QPushButton::clicked, this, [this, click] { perform(click.second); });
    }
    cmduloz->setEnabled(false);
}

void RowsControl::build_around(QWidget* view) {
    // Comes before make_boxes, which asks source() for the types of the columns.
    if (lcijezdrojmemo) {
        memoeng_ = std::make_unique<Memoengine>(context_, *lcijezdrojmemo);
        memoeng_->cretaz();
        cdaba = memoeng_->ccursor();
    }
    auto* rows = new QVBoxLayout;
    auto* buttons =
        new QBoxLayout(lcommandvpravo ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
    auto* whole =
        new QBoxLayout(lcommandvpravo ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom, this);
    whole->setContentsMargins({});
    whole->addLayout(rows, 1);
    rows->addWidget(view, 1);
    setFocusProxy(view);
    if (ljednoform)
        rows->addWidget(make_boxes());

    // The order here is the order on screen and of Tab. Buttons that are not offered are laid out
    // too, but hidden.
    const std::tuple<QPushButton*, bool, const char*> offered[] = {
        {cmduloz, ljednoform, "save"},
        {cmdpridat, lukazcommand && lukazpridat, "add"},
        {cmduprav, lukazcommand, "edit"},
        {cmdvymaz, lukazcommand && lukazvymaz, "delete"},
    };
    for (const auto& [button, shown, icon] : offered) {
        button->setParent(nullptr);  // Joining anew puts it after the rows in the order of Tab.
        button->setParent(this);
        buttons->addWidget(button);
        button->setVisible(shown);
        if (lpicturecmd)
            button->setIcon(line_icon(icon));
    }
    if (lukazcommand || ljednoform)
        buttons->addStretch();
    whole->addLayout(buttons);
}

// Binds an editor for each column of txtzad to edit_variables, not to the source. Typing changes
// that record, and store_in_place carries it into the row. The boxes start locked until
// set_in_place opens them.
QWidget* RowsControl::make_boxes() {
    std::vector<Placed> boxes;
    for (const QString& name : aretaz(txtzad)) {
        const ColumnInfo column(name);
        boxes.emplace_back(boxes_.bind(
            name, make_editor(source().structure().field(name).type, context_.clock),
            [this, column] {
                // A new row starts with an empty record, so its boxes find no column and show an
                // empty value.
                return edit_variables.has(column) ? edit_variables.value(column) : Value();
            },
            [this, name](const Value& value) {
                edit_variables.set({name, value});
            },
            {.label = caption_of(source(), name)}));
    }
    boxes_.set_editing(false);
    return strip(boxes);
}

// The record is replaced before the refresh, because the boxes read their values from it.
void RowsControl::show_in_boxes(Record values) {
    edit_variables = std::move(values);
    boxes_.drop_drafts();
    boxes_.refresh();
}

void RowsControl::set_in_place(InPlace state) {
    in_place_ = state;
    cmduloz->setEnabled(state != InPlace::Idle);
    boxes_.set_editing(state != InPlace::Idle);
    if (state != InPlace::Idle)
        boxes_.focus();
}

void RowsControl::begin_adding() {
    if (!ljednoform)
        return pridaj();
    show_in_boxes({});
    set_in_place(InPlace::Adding);
}

void RowsControl::begin_editing() {
    if (!ljednoform)
        return uprava();
    show_in_boxes(source().to_record());
    set_in_place(InPlace::Editing);
}

// When finish() refuses, the state and the boxes stay as they are and the user can go on typing.
void RowsControl::save_boxes() {
    if (!boxes_.finish())
        return;
    if (lpridaj())
        pridaj();
    else
        uprava();
    zavriupravy();
}

void RowsControl::zavriupravy() {
    set_in_place(InPlace::Idle);
}

// Choosing another row gives up the edit in place: the values belong to the former row, and a save
// would write them into the new one. It also lifts the ban that naplnobsah may have set.
void RowsControl::value_changed() {
    if (in_place_ != InPlace::Idle)
        zavriupravy();
    allow_changes(true);
}

// With `before`, a new row is appended empty, so that `before` has a row to work on and may still
// change edit_variables; the last line then writes them.
void RowsControl::store_in_place(bool is_new, const std::function<void()>& before) {
    Cursor& rows = source();
    if (is_new)
        rows.append(before ? Record() : edit_variables);
    if (before)
        before();
    rows.set(edit_variables);
}

// `vymazbefore` is asked only when there is a row to remove.
bool RowsControl::remove_row() {
    if (source().at_end() || (vymazbefore && !vymazbefore()))
        return false;
    source().remove();
    return true;
}

// Walks all rows and marks the chosen one: with the second of three chosen, a text column gets
// "N", "A", "N" and a logical one false, true, false.
void RowsControl::nastavdefault() {
    Cursor& rows = source();
    const bool is_text = rows.structure().field(cpolebold).type.is_text();
    {
        // The loop moves the cursor. The inner block ends the life of `chosen` before the memo is
        // written and the view refilled.
        const KeptRow chosen(rows);
        for (Cursor& row : rows) {
            const bool is_default = row.record() == chosen.record();
            row.set_value(cpolebold, is_text ? Value(is_default ? "A" : "N") : Value(is_default));
        }
    }
    write_memo();
    naplnobsah();
}

void RowsControl::write_memo() {
    if (memoeng_)
        memoeng_->cursor_to_prem();
}

// For a memo this replaces the rows of the engine, so changes that write_memo has not stored yet
// are lost.
void RowsControl::refresh() {
    if (memoeng_)
        memoeng_->cretaz();
    naplnobsah();
}

// Leaves aside whether the control itself or its parents are disabled; isEnabled() would answer
// false then, whatever allow_changes had set.
bool RowsControl::lpovoluprav() const {
    return cmduprav->isEnabledTo(this);
}

void RowsControl::allow_changes(bool allow) {
    cmduprav->setEnabled(allow);
    cmdvymaz->setEnabled(allow);
}

void RowsControl::add_default_entry(QMenu& menu) {
    if (lcidefault && !cpolebold.isEmpty())
        add_entry(menu, "Nastaviť ako predvoľbu", [this] { nastavdefault(); });
}

}  // namespace ravik

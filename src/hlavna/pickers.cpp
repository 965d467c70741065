/*
 * Lets the user enter a code from a table by typing it, by choosing from suggestions or by picking
 * from a full list. Typing restarts a timer, and when it runs out suggest queries the table and
 * fills the popup. A choice ends in finish, while accept_draft decides whether a code stands,
 * opens the list or is refused. Lookups go through a cursor in the workspace, found by its alias,
 * so whatever else uses that alias sees its position move.
 */
#include "hlavna/pickers.h"

#include "hlavna/frm_grvyb.h"
#include "hlavna/window_dialogs.h"
#include "platform/core/text.h"

#include <QCompleter>
#include <QHeaderView>
#include <QStandardItemModel>
#include <QTreeView>

namespace ravik {
namespace {

constexpr int most_suggestions = 10;

// Opens the table on first use; later calls get the same cursor from the workspace.
Cursor& table_of(const Context& context, const QString& alias) {
    Cursor* open = context.workspace.find(alias);
    return open ? *open : context.workspace.open(alias);
}

/// Names are searched in the code's own box, so it must take more than a code.
constexpr int longest_search = 60;

}  // namespace

// The base class gets the limit for searching, then set_characters narrows the field to the width
// of a code. One can therefore type up to 60 characters into a box that looks made for a short
// code.
Vybhodfilter::Vybhodfilter(const Context& context, CodeTable source)
    : Txttextbox(longest_search, source.rule), context_(context), source_(std::move(source)),
      suggestions_(new QStandardItemModel(this)), completer_(new QCompleter(suggestions_, this)) {
    set_characters(code_width());
    add_button("search", "Vybrať zo zoznamu",
               [this] { attempt(context_.dialogs, [this] { vyber(); }); });
    if (source_.show_description && !source_.cpomhodnota.isEmpty()) {
        description_ = make_label({});
        description_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    }

    auto* list = new QTreeView;
    list->setRootIsDecorated(false);
    list->setHeaderHidden(true);
    list->setAllColumnsShowFocus(true);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    completer_->setPopup(list);
    completer_->setWidget(this);
    // The model holds only rows that suggest has already matched, perhaps by name. Filtering them
    // again by the typed text would drop those whose code does not begin with it.
    completer_->setCompletionMode(QCompleter::UnfilteredPopupCompletion);
    completer_->setMaxVisibleItems(most_suggestions);
    connect(completer_, qOverload<const QString&>(&QCompleter::activated), this,
            [this](const QString& code) { take(code); });

    // Each keystroke starts the wait anew, so the database is asked once typing pauses and not for
    // every letter.
    typing_pause_.setSingleShot(true);
    typing_pause_.callOnTimeout([this] { attempt(context_.dialogs, [this] { suggest(); }); });
    connect(this, &QLineEdit::textEdited, this, [this] { typing_pause_.start(typing_pause); });
}

// The label belongs to a layout's widget once it is placed there; until then nobody else would
// delete it. The QPointer turns null if that widget has gone first.
Vybhodfilter::~Vybhodfilter() {
    if (description_ && !description_->parent())
        delete description_;
}

QWidget* Vybhodfilter::companion() const {
    return description_;
}

Cursor& Vybhodfilter::table() const {
    return table_of(context_, source_.cdaba);
}

int Vybhodfilter::code_width() const {
    return table().structure().field(source_.ckluc).type.width;
}

// The code is moved to the front wherever it was listed, because the completer and
// focusNextPrevChild read it from column 0. For Vyb_partner this gives partner, nazov, meno,
// mesto.
QStringList Vybhodfilter::listed_columns() const {
    QStringList columns = source_.columns;
    if (columns.isEmpty() && !source_.cpomhodnota.isEmpty())
        columns << source_.cpomhodnota;
    columns.removeAll(source_.ckluc);
    columns.prepend(source_.ckluc);
    return columns;
}

// An empty code is not looked up and counts as not found. The description is cleared whenever
// nothing is found, so it cannot describe an earlier code.
bool Vybhodfilter::validhodn() {
    const QString code = value().text();
    const bool found = !code.isEmpty() &&
                       table().find(source_.restriction && Column<QString>(source_.ckluc) == code);
    if (description_)
        description_->setText(found ? table().value(source_.cpomhodnota).text() : QString());
    return found;
}

void Vybhodfilter::vyber() {
    // A draft becomes the search text; without one the list opens unfiltered, even if the box
    // holds a code.
    if (!pick_from_list(has_draft() ? text() : QString()))
        return;
    edited();
    finish();
}

void Vybhodfilter::take(const QString& code) {
    setText(code);
    edited();
    finish();
}

void Vybhodfilter::display(const Value& value) {
    const bool same = value == this->value();
    Txttextbox::display(value);
    // An unchanged value is looked up again only while its description is empty, which spares a
    // query on repeated displays.
    if (!same || (description_ && description_->text().isEmpty()))
        validhodn();
}

bool Vybhodfilter::accept_draft() {
    typing_pause_.stop();
    completer_->popup()->hide();
    const QString code = value().text();
    // validhodn comes first because it also moves the cursor and refreshes the description, even
    // for an empty code. With lvalidkluc off, an unknown code stands if it fits the column: for a
    // width of 6, "ABC" is accepted, but a longer text is taken as a search.
    if (validhodn() || code.isEmpty() || (!source_.lvalidkluc && code.size() <= code_width()))
        return true;
    if (source_.lautvyber)
        return pick_from_list(code);
    const QString name = upper(source_.ckluc.left(1)) + source_.ckluc.mid(1);
    throw BadValue(QString("%1 '%2' sa v číselníku nenachádza...").arg(name, code));
}

// The dialog works on the picker's own cursor, so after a pick the code is read from the row where
// it stands. When the user gives up, the text stays and the answer is false.
bool Vybhodfilter::pick_from_list(const QString& search) {
    typing_pause_.stop();
    completer_->popup()->hide();
    const QString title = source_.ctextvyberu.isEmpty() ? "Výber z číselníka" : source_.ctextvyberu;
    Frm_grvyb list(context_, table(), title, grid_columns(listed_columns().join(',')),
                   source_.ckluc, window());
    if (!list.vyber(search, source_.restriction))
        return false;
    setText(table().value(source_.ckluc).text());
    return true;
}

/// Codes that begin so come first, by the index. The scan for the rest stops at a full list.
void Vybhodfilter::suggest() {
    const QString typed = text().trimmed();
    // The focus may have left during the pause, and a popup would then open over another field.
    if (typed.isEmpty() || !hasFocus()) {
        completer_->popup()->hide();
        return;
    }
    const QStringList columns = listed_columns();
    const Cursor& codes = table();
    const Sql offered = codes.restriction() && source_.restriction;
    const Sql begins = Column<QString>(source_.ckluc).begins_with(typed);
    const QString& name = codes.structure().name;
    Records rows =
        codes.database().select(name, offered && begins, source_.ckluc, most_suggestions);
    // If 4 codes begin with the typed text, up to 6 more rows are sought in the listed columns.
    // Excluding `begins` keeps a row from appearing twice.
    if (const int room = most_suggestions - static_cast<int>(rows.size()); room > 0) {
        const Sql holds = search_condition(codes.structure(), columns, typed);
        std::ranges::move(codes.database().select(name, offered && !begins && holds, {}, room),
                          std::back_inserter(rows));
    }

    suggestions_->clear();
    for (const Record& row : rows) {
        QList<QStandardItem*> cells;
        for (const QString& column : columns)
            cells << new QStandardItem(row.value(column).text());
        suggestions_->appendRow(cells);
    }
    auto* list = static_cast<QTreeView*>(completer_->popup());
    // A stretched last column would distort the header's length, from which the popup's width is
    // taken below.
    list->header()->setStretchLastSection(false);
    for (int column = 0; column < suggestions_->columnCount(); ++column)
        list->setColumnWidth(column,
                             static_cast<QAbstractItemView*>(list)->sizeHintForColumn(column) + 14);
    completer_->complete({0, 0, std::max(width(), list->header()->length() + 4), height()});
    list->setCurrentIndex({});  // What was typed stands until an arrow chooses.
}

void Vybhodfilter::keyPressEvent(QKeyEvent* event) {
    const QAbstractItemView* list = completer_->popup();
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && list->isVisible() && list->currentIndex().isValid()) {
        event->ignore();  // The list takes it.
    } else if (list->isVisible() && (event->key() == Qt::Key_Escape || enter)) {
        completer_->popup()->hide();
        if (enter)
            finish();
    } else {
        Txttextbox::keyPressEvent(event);
    }
}

/// While the list is open, it hands the keys straight to the box, past `Editor`.
bool Vybhodfilter::focusNextPrevChild(bool next) {
    if (QAbstractItemView* list = completer_->popup(); list->isVisible()) {
        // Tab takes the chosen row's code, whichever column is current.
        if (list->currentIndex().isValid())
            setText(list->currentIndex().siblingAtColumn(0).data().toString());
        list->hide();
        // When the draft is refused the focus stays; true tells Qt that the key has been dealt
        // with.
        if (!finish())
            return true;
    }
    return Txttextbox::focusNextPrevChild(next);
}

// The other settings keep their defaults, so an unknown partner opens the list instead of giving a
// message.
Vyb_partner::Vyb_partner(const Context& context)
    : Vybhodfilter(context, {.cdaba = "partner",
                             .ckluc = "partner",
                             .cpomhodnota = "nazov",
                             .columns = {"nazov", "meno", "mesto"},
                             .ctextvyberu = "Výber partnera"}) {}

}  // namespace ravik

/*
 * Shows a cursor's rows in a table and keeps the highlighted row and the cursor's record together.
 * `vytvorpolia` builds the columns and calls `reload`, which highlights the cursor's record, or
 * remembers it in `sought_` until a timer, a key or `stand_on_current` has the rows counted. While
 * `sought_` is set, a change of highlight does not move the cursor. Edits go from the delegate
 * through `store` to the model. Column widths start from `shares_`, and `spreading_` marks the
 * resizing that the grid does itself.
 */
#include "hlavna/grdgrid.h"

#include "hlavna/frm_dialog.h"
#include "hlavna/look.h"
#include "hlavna/window_dialogs.h"
#include "platform/core/text.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QListWidget>
#include <QPainter>
#include <QScopedValueRollback>
#include <QStyledItemDelegate>
#include <numeric>

namespace ravik {
namespace {

// Only the names are filled in. Blobs are left out, as they cannot be shown as text in a cell.
GridColumns all_columns(const Cursor& source) {
    GridColumns columns;
    for (const Field& field : source.fields()) {
        if (field.type.kind != Kind::Blob)
            columns.push_back({field.name});
    }
    return columns;
}

// A width in characters for a column that asks for none. Long fields are capped: a text of 10 gets
// 11, one of 200 gets 26.
int characters_of(FieldType type) {
    switch (type.kind) {
    case Kind::Text: return std::min(type.width + 1, 26);
    case Kind::Number: return std::min(type.width, 12);
    case Kind::Logical: return 2;
    case Kind::DateTime: return 15;
    case Kind::Memo: return 30;
    default: return 10;
    }
}

}  // namespace

// The three lists are matched by place, and a place without a field name is skipped without
// shifting the rest: fields "a,,b" with captions "A,X,B" give a with "A" and b with "B". A width
// that is missing or not a number becomes 0, for which `vytvorpolia` takes the natural width.
GridColumns grid_columns(const QString& fields, const QString& captions, const QString& widths) {
    const QStringList names = fields.split(',');
    GridColumns columns;
    for (int place = 0; place < names.size(); ++place) {
        const auto item = [&](const QString& list) {
            return list.section(',', place, place).trimmed();
        };
        if (!item(fields).isEmpty())
            columns.push_back({item(fields), item(captions), item(widths).toInt()});
    }
    return columns;
}

/// Draws state labels, and edits cells with the editors that forms use.
class Grdgrid::Delegate : public QStyledItemDelegate {
public:
    explicit Delegate(Grdgrid& grid) : QStyledItemDelegate(&grid), grid_(grid) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        // The base class draws the background and selection, and its text is blank because
        // `initStyleOption` clears it for such cells. The label then goes on top, with its text
        // read from the index and not from the option.
        QStyledItemDelegate::paint(painter, option, index);
        if (const QVariant tone = index.data(GridModel::LabelToneRole); tone.isValid()) {
            paint_state(*painter, option.rect.adjusted(4, 2, -2, -2), index.data().toString(),
                        static_cast<Tone>(tone.toInt()));
        }
    }

    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        if (index.data(GridModel::LabelToneRole).isValid())
            option->text.clear();
    }

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&,
                          const QModelIndex& index) const override {
        const FieldType type = grid_.model_->field_of(index.column())->type;
        Editor* editor = make_editor(type, grid_.context_.clock, InputRule::Any, 1);
        // The view places and shows the editor inside `parent`, so the widget has to be its child.
        editor->widget()->setParent(parent);
        return editor->widget();
    }

    void setEditorData(QWidget* widget, const QModelIndex& index) const override {
        dynamic_cast<Editor&>(*widget).set_value(grid_.model_->value_at(index));
    }

    void setModelData(QWidget* widget, QAbstractItemModel*,
                      const QModelIndex& index) const override {
        auto& editor = dynamic_cast<Editor&>(*widget);
        try {
            // An editor in which nothing was typed writes nothing, so passing through a cell
            // leaves the record alone. An `Error` is caught here because it must not travel
            // through Qt's signal handling.
            if (editor.has_draft())
                grid_.store(index, editor.value());
        } catch (const Error& error) {
            grid_.complain(error.text());
        }
    }

    /// Tab and Enter leave a cell only with a value in it.
    bool eventFilter(QObject* widget, QEvent* event) override {
        auto* editor = dynamic_cast<Editor*>(widget);
        const int key =
            event->type() == QEvent::KeyPress ? static_cast<QKeyEvent*>(event)->key() : 0;
        const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
        if (editor && (enter || key == Qt::Key_Tab || key == Qt::Key_Backtab)) {
            // `finish` is expected to call this while it runs. The signal leads to `setModelData`.
            // The handler refers to locals of this function, so it is removed again right after
            // the call.
            editor->on_finish = [&](bool) {
                Q_EMIT commitData(editor->widget());
                return true;
            };
            const bool finished = editor->finish();
            editor->on_finish = {};
            if (finished && enter)
                Q_EMIT closeEditor(editor->widget());
            // An unfinished editor swallows the key and stays open. Enter has been dealt with by
            // now; a finished Tab or Backtab goes on to the base class, which closes the editor
            // and edits the next or previous cell.
            if (!finished || enter)
                return true;
        }
        return QStyledItemDelegate::eventFilter(widget, event);
    }

    bool editorEvent(QEvent* event, QAbstractItemModel*, const QStyleOptionViewItem&,
                     const QModelIndex& index) override {
        const bool clicked = event->type() == QEvent::MouseButtonRelease &&
                             static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton;
        // A release of the left button anywhere in the cell toggles it, not just on the box. The
        // base class is not called, so its own check handling cannot toggle a second time.
        if (clicked && index.flags() & Qt::ItemIsUserCheckable)
            grid_.toggle(index);
        return false;
    }

private:
    Grdgrid& grid_;
};

Grdgrid::Grdgrid(const Context& context, QWidget* parent)
    : QTableView(parent), context_(context), model_(new GridModel(this)) {
    setModel(model_);
    setItemDelegate(new Delegate(*this));
    setSelectionBehavior(SelectRows);
    setSelectionMode(SingleSelection);
    setEditTriggers(DoubleClicked | EditKeyPressed | AnyKeyPressed);
    setHorizontalScrollMode(ScrollPerPixel);
    setAlternatingRowColors(true);
    setTabKeyNavigation(false);
    setWordWrap(false);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Rows of one fixed height need no measuring of their contents.
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 9);

    QHeaderView* header = horizontalHeader();
    header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    header->setHighlightSections(false);
    header->setSectionsMovable(true);
    header->setStretchLastSection(true);
    header->setMinimumSectionSize(24);
    // The table would select the whole column, which means reading every row.
    disconnect(header, &QHeaderView::sectionPressed, this, nullptr);
    disconnect(header, &QHeaderView::sectionEntered, this, nullptr);
    connect(header, &QHeaderView::sectionClicked, this, [this](int column) {
        // Clicks on the same header alternate: ascending, descending, ascending. Another column
        // starts at ascending.
        const bool again = sorted_ == std::pair(column, Qt::AscendingOrder);
        sort_by(column, again ? Qt::DescendingOrder : Qt::AscendingOrder);
    });

    connect(header, &QHeaderView::sectionResized, this, [this, header](int resized) {
        // The last column stretches by itself; any other has been sized by hand.
        if (spreading_ || header->visualIndex(resized) == header->count() - 1)
            return;
        // All widths are taken over, not just the one that changed, so the next spreading keeps
        // the proportions now on screen.
        for (int column = 0; column < std::ssize(shares_); ++column)
            shares_[column] = columnWidth(column);
    });

    connect(this, &QTableView::doubleClicked, this, [this](const QModelIndex& index) {
        // On a cell that can be edited or ticked, the double click belongs to the cell.
        if (!(index.flags() & (Qt::ItemIsEditable | Qt::ItemIsUserCheckable)))
            activate();
    });
    model_->on_failure = [this](const QString& why) { complain(why); };
    counting_.setSingleShot(true);
    counting_.callOnTimeout([this] { attempt(context_.dialogs, [this] { finish_counting(); }); });
}

void Grdgrid::vytvorpolia(Cursor* source, GridColumns columns, const QStringList& also_read) {
    if (source && columns.empty())
        columns = all_columns(*source);
    also_read_ = also_read;
    // `setColumnWidth` fires `sectionResized`, whose handler would otherwise write into `shares_`
    // while it is being filled.
    const QScopedValueRollback own_change(spreading_, true);
    shares_.clear();
    model_->set_source(source, std::move(columns), also_read);
    // The sorted column is kept as a number, which may mean another field among the new columns.
    sorted_.first = -1;
    QHeaderView* header = horizontalHeader();
    header->setSortIndicatorShown(false);
    for (int column = 0; column < model_->columnCount(); ++column) {
        const int width = model_->columns()[column].width;
        // Undoes any moving by the user. Going from left to right, each column lands in its own
        // place and later moves do not disturb it.
        header->moveSection(header->visualIndex(column), column);
        shares_.push_back(width > 0 ? width : natural_width(column));
        setColumnWidth(column, shares_.back());
    }
    reload();
    // A hidden grid may not have its final width yet; `resizeEvent` spreads the columns when it
    // gets one.
    if (lautprepvelkpoli && isVisible())
        poliapropvelkost();
}

// The wider of the cells and the caption, plus 16 pixels of room. A caption counts for at most 160
// pixels, so a long one cannot make a narrow field wide. A column without a field is reckoned as
// 16 characters.
int Grdgrid::natural_width(int column) const {
    const Field* field = model_->field_of(column);
    const QFontMetrics metrics = fontMetrics();
    const int cells = metrics.horizontalAdvance(u'0') * (field ? characters_of(field->type) : 16);
    const int caption = metrics.horizontalAdvance(translated(model_->columns()[column].caption));
    return std::max(cells, std::min(caption, 160)) + 16;
}

GridColumns Grdgrid::odpocetpoli() const {
    GridColumns columns;
    for (int place = 0; place < model_->columnCount(); ++place) {
        // The header knows places on screen, the model knows column numbers; moving a column
        // changes only the first.
        const int column = horizontalHeader()->logicalIndex(place);
        columns.push_back(model_->columns()[column]);
        columns.back().width = columnWidth(column);
    }
    return columns;
}

void Grdgrid::poliapropvelkost() {
    const QScopedValueRollback own_change(spreading_, true);
    QHeaderView* header = horizontalHeader();
    header->setStretchLastSection(false);
    int room = viewport()->width();
    int shares = std::reduce(shares_.begin(), shares_.end());
    for (int column = 0; column < std::ssize(shares_); ++column) {
        // Many columns scroll sideways sooner than become unreadable.
        const int share = shares_[column];
        const int least = std::min(share, natural_width(column) * 2 / 3);
        // Each column gets its part of what is left, so rounding never adds up. With 800 pixels
        // and shares of 100 and 300, the first gets 800 * 100 / 400 = 200, the second 600 * 300 /
        // 300 = 600. The lower limit is two thirds of the natural width, or the share itself if
        // that is smaller.
        setColumnWidth(column, std::max(room * share / std::max(shares, 1), least));
        // The real width is subtracted, so what a column gains from its lower limit is taken from
        // those after it. The room may fall below zero; the limit then decides alone.
        room -= columnWidth(column);
        shares -= share;
    }
    header->setStretchLastSection(true);
}

bool Grdgrid::vyberpolia() {
    if (!source())
        return false;
    // Columns on show come first, in their order on screen, followed by the cursor's other fields.
    // The places in `offered` and in the list must match, as the OK handler picks by place.
    GridColumns offered = odpocetpoli();
    const qsizetype shown = std::ssize(offered);
    for (const GridColumn& column : all_columns(*source())) {
        const auto same = [&](const GridColumn& c) { return same_name(c.field, column.field); };
        if (std::ranges::none_of(offered, same))
            offered.push_back({column.field, caption_of(*source(), column.field)});
    }
    auto* list = new QListWidget;
    for (const GridColumn& column : offered) {
        auto* item = new QListWidgetItem(translated(column.caption), list);
        // The item is already in the list, so the count is its place from one: with three columns
        // on show, items 1 to 3 are ticked.
        item->setCheckState(list->count() <= shown ? Qt::Checked : Qt::Unchecked);
    }
    GridColumns chosen;
    Frm_dialog dialog(context_, "Stĺpce zoznamu", this);
    dialog.add(list, 1);
    dialog.add_ok("OK", [&] {
        for (int place = 0; place < list->count(); ++place) {
            if (list->item(place)->checkState() == Qt::Checked)
                chosen.push_back(offered[place]);
        }
        if (chosen.empty())
            context_.dialogs.warn("Označte aspoň jeden stĺpec.");
        // False keeps the dialog open. `chosen` is then empty, so the next attempt starts afresh.
        return !chosen.empty();
    });
    dialog.add_cancel();
    dialog.resize(340, 460);
    if (!dialog.run())
        return false;
    vytvorpolia(source(), chosen, QStringList(also_read_));
    return true;
}

void Grdgrid::reload() {
    counting_.stop();
    // Cleared before `highlight`, since `currentChanged` ignores new rows while a record is
    // sought.
    sought_ = 0;
    if (!source())
        return;
    const int column = std::max(currentIndex().column(), 0);
    model_->reload();
    const qint64 record = source()->record();
    const int row = model_->loaded_row_of(record);
    // A record that is not among the loaded rows may still turn up, so it is sought after the
    // count. Once the rows are counted, or with no current record, the first row is taken instead.
    if (row >= 0 || record == 0 || model_->is_counted())
        highlight(std::max(row, 0), column);
    else
        sought_ = record;
    // The count waits for the first screen to be drawn, but comes in a hidden grid too.
    if (!model_->is_counted())
        counting_.start(200);
    else if (on_count)
        on_count(model_->rowCount());
}

// May be called early, before the timer fires; once the rows are counted it does nothing but stop
// the timer.
void Grdgrid::finish_counting() {
    counting_.stop();
    if (model_->is_counted())
        return;
    model_->count_rows();
    // `exchange` resets `sought_` before `highlight`, so that `currentChanged` acts on the new
    // row. If the cursor has meanwhile left the sought record, the first row is highlighted.
    if (const qint64 sought = std::exchange(sought_, 0); sought != 0) {
        const qint64 row = source()->record() == sought ? source()->position() : 0;
        highlight(static_cast<int>(std::max<qint64>(row, 0)), 0);
    }
    if (on_count)
        on_count(model_->rowCount());
}

void Grdgrid::highlight(int row, int column) {
    if (model_->rowCount() == 0) {
        // With no row to highlight, the cursor is still moved by `first`, unless it holds changes.
        if (!source()->is_changed())
            source()->first();
        return;
    }
    // This leads to `currentChanged`, which moves the cursor when the row is a different one.
    setCurrentIndex(model_->index(row, std::min(column, model_->columnCount() - 1)));
    scrollTo(currentIndex(), PositionAtCenter);
}

bool Grdgrid::stand_on_current() {
    // Until the sought record is highlighted, the current index may belong to another row.
    if (sought_ != 0)
        finish_counting();
    const qint64 record = model_->record_at(currentIndex().row());
    // The cursor moves only if it stands elsewhere; a record of 0 means there is no row.
    return record != 0 && (source()->record() == record || source()->go_to(record));
}

void Grdgrid::sort_by(int column, Qt::SortOrder order) {
    const Field* field = sortable && source() && column >= 0 ? model_->field_of(column) : nullptr;
    if (field && field->type.kind != Kind::Memo && field->type.kind != Kind::Blob) {
        attempt(context_.dialogs, [&] {
            source()->set_order(field->name + (order == Qt::AscendingOrder ? "" : " DESC"),
                                field->type.is_text() ? Sorting::Slovak : Sorting::Plain);
            // Reached only if `set_order` did not fail, so `sorted_` keeps the last order that
            // worked.
            sorted_ = {column, order};
            reload();
        });
    }
    // Runs after a refusal or a failure too: the header may have moved its arrow at the click, and
    // this puts it back to the order in force.
    horizontalHeader()->setSortIndicator(sorted_.first, sorted_.second);
    horizontalHeader()->setSortIndicatorShown(sorted_.first >= 0);
}

// Lets an `Error` pass to the caller, and then `on_cell_stored` is not called.
void Grdgrid::store(const QModelIndex& index, const Value& value) {
    model_->store(index, value);
    if (on_cell_stored)
        on_cell_stored();
}

void Grdgrid::toggle(const QModelIndex& index) {
    // An empty value becomes true, any other becomes false.
    attempt(context_.dialogs, [&] { store(index, model_->value_at(index).is_empty()); });
}

void Grdgrid::activate() {
    attempt(context_.dialogs, [this] {
        if (on_activate && stand_on_current())
            on_activate();
    });
}

/// Later, because no dialog may open while the grid is drawing or closing a cell.
void Grdgrid::complain(const QString& why) {
    // With `this` as the context, the call is dropped if the grid is destroyed first. The text is
    // copied, as the caller's string may be gone by then.
    QTimer::singleShot(0, this, [this, why] { context_.dialogs.stop(why); });
}

void Grdgrid::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    QTableView::currentChanged(current, previous);
    // Moving within a row changes nothing for the cursor. While a record is sought, the cursor
    // must stay on it, or `finish_counting` would not find it there.
    if (!current.isValid() || current.row() == previous.row() || sought_ != 0)
        return;
    attempt(context_.dialogs, [this] {
        if (stand_on_current() && on_row_change)
            on_row_change();
    });
}

void Grdgrid::mousePressEvent(QMouseEvent* event) {
    // The user's click outranks the sought record. It is cleared first, because the base class
    // changes the current cell and `currentChanged` would ignore that.
    sought_ = 0;
    QTableView::mousePressEvent(event);
}

void Grdgrid::keyPressEvent(QKeyEvent* event) {
    // Keys need the full count: End goes to the last row, and the arrows must start from the
    // sought record. If counting fails, the key is dropped.
    if (!attempt(context_.dialogs, [this] { finish_counting(); }))
        return;
    const int key = event->key();
    const bool control = event->modifiers() & Qt::ControlModifier;
    const QModelIndex current = currentIndex();
    if (control && (key == Qt::Key_Up || key == Qt::Key_Down)) {
        sort_by(current.column(), key == Qt::Key_Up ? Qt::AscendingOrder : Qt::DescendingOrder);
    } else if ((key == Qt::Key_Home || key == Qt::Key_End) && current.isValid()) {
        // Home and End go to the first and last row in the same column; Qt alone would move within
        // the row.
        highlight(key == Qt::Key_Home ? 0 : model_->rowCount() - 1, current.column());
    } else if ((key == Qt::Key_Return || key == Qt::Key_Enter) && on_activate && !control) {
        activate();
    } else if (key == Qt::Key_Space && current.isValid() &&
               !(current.flags() & Qt::ItemIsEditable)) {
        // The current cell if it can be ticked, else the first one that can.
        const QModelIndexList cells = QModelIndexList{current} + selectedIndexes();
        const auto box = std::ranges::find_if(cells, [](const QModelIndex& cell) {
            return cell.flags().testFlag(Qt::ItemIsUserCheckable);
        });
        // Without a cell to tick, Space does nothing. In an editable cell it never gets here but
        // goes to the base class, where typing starts the editing.
        if (box != cells.end())
            toggle(*box);
    } else {
        QTableView::keyPressEvent(event);
    }
}

/// Qt's own search would read the whole table.
void Grdgrid::keyboardSearch(const QString&) {}

void Grdgrid::contextMenuEvent(QContextMenuEvent* event) {
    attempt(context_.dialogs, [&] {
        if (pravetlacidlo)
            pravetlacidlo(event->globalPos());
    });
}

void Grdgrid::paintEvent(QPaintEvent* event) {
    QTableView::paintEvent(event);
    // The screen has now been drawn, so the wait is cut to zero and the count runs once control
    // returns to the event loop. The longer wait set in `reload` serves a grid that is not
    // painted.
    if (counting_.isActive())
        counting_.start(0);
    if (model_->rowCount() == 0) {
        QPainter painter(viewport());
        painter.setPen(colours_of(Tone::Muted).text);
        painter.drawText(viewport()->rect(), Qt::AlignCenter, translated(empty_text));
    }
}

void Grdgrid::resizeEvent(QResizeEvent* event) {
    QTableView::resizeEvent(event);
    // The spreading changes only column widths, so it does not lead back here by resizing the grid
    // itself.
    if (lautprepvelkpoli && source())
        poliapropvelkost();
}

}  // namespace ravik

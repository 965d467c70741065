/*
 * Feeds a table view from a cursor that other code may be using too. The view's data calls end in
 * line_at, which answers from pages_ or walks the cursor through one page, stores the finished
 * lines and goes back to the record it left. set_source leaves the model without rows, so reload
 * has to follow before anything shows. reload learns only the first page's rows, and count_rows
 * later raises rows_ to the full count. store writes through the same cursor and then replaces the
 * one cached line.
 */
#include "hlavna/grid_model.h"

#include "hlavna/editors.h"
#include "hlavna/look.h"
#include "schema/catalogue.h"

#include <QFont>
#include <QScopeGuard>

namespace ravik {
namespace {

constexpr int page_rows = 60;
// At most 8 * 60 = 480 lines stay in memory, however long the table is.
constexpr std::size_t pages_kept = 8;
constexpr int longest_cell = 250;

void return_to(Cursor& cursor, qint64 record) {
    if (cursor.record() != record)
        cursor.go_to(record);
}

}  // namespace

// The cursor's own structure is asked before the declared table, and the first caption that is not
// empty wins. With neither, "nazov" becomes "Nazov"; an expression, which is no field, ends up
// there too.
QString caption_of(const Cursor& source, const QString& name) {
    const TableDeclaration* declared = catalogue().find_table(source.structure().name);
    for (const Table* table : {&source.structure(), declared ? &declared->structure : nullptr}) {
        const Field* field = table ? table->find_field(name) : nullptr;
        if (field && !field->caption.isEmpty())
            return field->caption;
    }
    return name.left(1).toUpper() + name.mid(1);
}

void GridModel::set_source(Cursor* source, GridColumns columns, const QStringList& also_read) {
    beginResetModel();
    source_ = source;
    columns_ = source ? std::move(columns) : GridColumns();
    pages_.clear();
    rows_ = 0;
    // With no rows yet there is nothing to count, so count_rows does nothing until reload has
    // found a full page.
    counted_ = true;
    endResetModel();
    if (!source)
        return;
    QStringList read = also_read;
    bool has_expression = false;
    for (GridColumn& column : columns_) {
        if (column.caption.isEmpty())
            column.caption = caption_of(*source, column.field);
        has_expression |= !source->structure().find_field(column.field);
        read << column.field;
    }
    read.removeDuplicates();
    // Which columns an expression reads is not known here, so a single expression among the
    // columns makes this pass an empty list instead of the collected names.
    source->narrow(has_expression ? QStringList() : read);
}

// Needs a source, and throws on a column out of range. Null is the sign of an expression, on which
// read_line and flags rely.
const Field* GridModel::field_of(int column) const {
    return source_->structure().find_field(columns_.at(column).field);
}

/// Moving would commit a row that a form is still editing.
bool GridModel::may_move() const {
    // The comparison depends on the order of the Buffering values: from PessimisticTable upwards a
    // changed row does not hinder a move, below it the current row must be unchanged.
    return source_ &&
           (source_->buffering() >= Buffering::PessimisticTable || !source_->is_changed());
}

void GridModel::reload() {
    if (!may_move())
        return;
    beginResetModel();
    // Ends the reset even when reading throws, since a view would otherwise wait for an end that
    // never comes.
    const auto ending = qScopeGuard([this] { endResetModel(); });
    pages_.clear();
    rows_ = 0;
    counted_ = true;
    failed_ = false;
    const qint64 record = source_->record();
    source_->first();
    rows_ = static_cast<int>((pages_[0] = read_page(0)).size());
    // 37 rows are the whole table, but 60 may be just its beginning, so a full page stays
    // uncounted. If the table has exactly 60, count_rows finds nothing to add.
    counted_ = rows_ < page_rows;
    return_to(*source_, record);
}

void GridModel::reread() {
    if (!may_move())
        return;
    // Only the cached lines go; each page is read again when the view next asks for one of its
    // rows. The number of rows stays, so the view needs no reset.
    pages_.clear();
    if (rows_ > 0)
        Q_EMIT dataChanged(index(0, 0), index(rows_ - 1, columnCount() - 1));
}

void GridModel::count_rows() {
    // The flag is set before counting, so further calls return at once until a reload finds a full
    // page again.
    if (std::exchange(counted_, true))
        return;
    const int count = static_cast<int>(source_->count());
    if (count <= rows_)
        return;
    // With 60 rows known and 143 counted, rows 60 to 142 are added. A count that is not higher
    // returned above, so rows are never taken away here.
    beginInsertRows({}, rows_, count - 1);
    rows_ = count;
    endInsertRows();
}

// Reads the row on which the cursor stands; the caller has to put it there. Texts and looks are
// settled here, once, so that painting from memory needs no cursor.
GridModel::Line GridModel::read_line() const {
    Line line{source_->record(), source_->is_deleted()};
    for (int column = 0; column < columnCount(); ++column) {
        const Field* field = field_of(column);
        const QString& name = columns_[column].field;
        const Value value = field ? source_->value(name) : source_->evaluate(name);
        CellLook look;
        // A logical gets no text, because data shows it as a tick.
        if (!value.is(Value::Type::Logical)) {
            const QString text = field ? shown_text(value, field->type) : value.text();
            // Cutting comes first, which bounds the work on a long text; simplified then turns
            // line breaks and runs of blanks into single blanks, so the result may be shorter than
            // the limit.
            look.text = text.left(longest_cell).simplified();
        }
        // Runs after the default text is set, so the hook can see and replace it.
        if (cell_look)
            cell_look(*source_, name, look);
        // Bytes are not kept in the page, so value_at gives an empty value for such a cell.
        line.values.push_back(value.is(Value::Type::Bytes) ? Value() : value);
        line.looks.push_back(std::move(look));
    }
    return line;
}

/// A row that has gone since the list was made keeps its place, as an empty line.
GridModel::Page GridModel::read_page(int page) const {
    // Page 2 starts at position 120. Rows that are gone still take a line, because line_at finds a
    // row by its place in the page; only the end of the table makes a page shorter.
    Page lines;
    for (int row = page * page_rows; std::ssize(lines) < page_rows; ++row) {
        const bool found = source_->go_to_position(row);
        if (source_->at_end())
            break;
        lines.push_back(found ? read_line() : Line());
    }
    return lines;
}

// Null means a row out of range, gone or not readable now. The pointer leads into pages_, so use
// it before the next call that may load or drop a page.
const GridModel::Line* GridModel::line_at(int row) const {
    const int page = row / page_rows;
    // A page in memory is answered even while the cursor may not move; only a page that would have
    // to be read is refused.
    if (row < 0 || row >= rows_ || (!pages_.contains(page) && (failed_ || !may_move())))
        return nullptr;
    if (!pages_.contains(page)) {
        if (pages_.size() >= pages_kept) {
            // The map is sorted, so the farthest page is its first or its last. With pages 3 to 10
            // held, asking for 11 compares 8 with -1 and drops 3; asking for 2 compares -1 with 8
            // and drops 10.
            const bool first_is_farthest =
                page - pages_.begin()->first > pages_.rbegin()->first - page;
            pages_.erase(first_is_farthest ? pages_.begin() : std::prev(pages_.end()));
        }
        try {
            const qint64 record = source_->record();
            // The right side is evaluated first, so a read that throws leaves no empty page
            // behind.
            pages_[page] = read_page(page);
            return_to(*source_, record);
        } catch (const Error& error) {
            // The view asks again for every cell and role. The flag stops further reading, and
            // with it a repeated message, until reload clears it.
            failed_ = true;
            if (on_failure)
                on_failure(error.text());
            return nullptr;
        }
    }
    const Page& lines = pages_[page];
    const std::size_t place = row % page_rows;
    return place < lines.size() && lines[place].record != 0 ? &lines[place] : nullptr;
}

qint64 GridModel::record_at(int row) const {
    const Line* line = line_at(row);
    return line ? line->record : 0;
}

// Looks only in memory and never moves the cursor.
int GridModel::loaded_row_of(qint64 record) const {
    for (const auto& [page, lines] : pages_) {
        if (const auto found = std::ranges::find(lines, record, &Line::record);
            found != lines.end())
            return page * page_rows + static_cast<int>(found - lines.begin());
    }
    return -1;
}

Value GridModel::value_at(const QModelIndex& index) const {
    const Line* line = line_at(index.row());
    return line ? line->values[index.column()] : Value();
}

void GridModel::store(const QModelIndex& index, const Value& value) {
    const qint64 record = record_at(index.row());
    if (record == 0 || !source_->go_to(record))
        throw Conflict("Záznam medzitým vymazal iný používateľ.");
    // Below table buffering the cell is committed at once, and reverted if that fails. Otherwise
    // the change waits in the buffer for whoever commits the table.
    const bool commits = source_->buffering() < Buffering::PessimisticTable;
    try {
        source_->set_value(columns_[index.column()].field, value);
        if (commits)
            source_->commit_row();
    } catch (const Error&) {
        if (commits)
            source_->revert_row();
        throw;
    }
    // The page is there because record_at has just loaded it. The whole line is read again and
    // reported, since expressions and cell_look may depend on the changed cell.
    pages_[index.row() / page_rows][index.row() % page_rows] = read_line();
    Q_EMIT dataChanged(index.siblingAtColumn(0), index.siblingAtColumn(columnCount() - 1));
}

int GridModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : rows_;
}

int GridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(columns_.size());
}

QVariant GridModel::data(const QModelIndex& index, int role) const {
    const Line* line = line_at(index.row());
    if (!line)
        return {};
    const Value& value = line->values[index.column()];
    const CellLook& look = line->looks[index.column()];
    // An invalid QVariant tells the view that the role is not set. Without it every cell would get
    // a check box, for example.
    const auto when = [](bool given, QVariant answer) { return given ? answer : QVariant(); };
    switch (role) {
    case Qt::DisplayRole: return look.text;
    case Qt::DecorationRole: return when(!look.icon.isNull(), look.icon);
    // A deleted row is muted whatever tone cell_look chose.
    case Qt::ForegroundRole: return colours_of(line->deleted ? Tone::Muted : look.tone).text;
    case Qt::BackgroundRole: return when(look.background.isValid(), look.background);
    case LabelToneRole: return when(look.as_label, static_cast<int>(look.tone));
    case Qt::TextAlignmentRole:
        return when(value.is(Value::Type::Number), int(Qt::AlignRight | Qt::AlignVCenter));
    case Qt::CheckStateRole:
        return when(value.is(Value::Type::Logical), value.is_empty() ? Qt::Unchecked : Qt::Checked);
    case Qt::FontRole: {
        QFont font;
        font.setBold(look.bold);
        font.setStrikeOut(line->deleted);
        return font;
    }
    default: return {};
    }
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // Without a source there are no columns, so this check also keeps field_of from using a null
    // source.
    if (orientation != Qt::Horizontal || section >= columnCount())
        return {};
    if (role == Qt::DisplayRole || role == Qt::ToolTipRole)
        return translated(columns_[section].caption);
    if (role == Qt::TextAlignmentRole && field_of(section) && field_of(section)->type.is_number())
        return int(Qt::AlignRight | Qt::AlignVCenter);
    return {};
}

// Expressions, blobs and columns not marked editable can only be selected. A logical is made
// checkable instead of editable, so it is ticked in place and no editor opens.
Qt::ItemFlags GridModel::flags(const QModelIndex& index) const {
    const Qt::ItemFlags plain = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    const Field* field = index.isValid() ? field_of(index.column()) : nullptr;
    if (!field || !columns_[index.column()].editable || field->type.kind == Kind::Blob)
        return plain;
    return plain |
           (field->type.kind == Kind::Logical ? Qt::ItemIsUserCheckable : Qt::ItemIsEditable);
}

}  // namespace ravik

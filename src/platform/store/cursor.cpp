// The part of `Cursor` that selects rows, moves among them and reads them.

#include "platform/store/cursor.h"

#include "platform/core/text.h"
#include "platform/expr/filter_sql.h"
#include "platform/store/layout.h"
#include "platform/store/row_list.h"
#include "platform/store/row_scope.h"
#include "platform/store/table_locks.h"

#include <QScopeGuard>
#include <ranges>

namespace ravik {
namespace {

/// Rows enough for a first screen.
constexpr int first_page = 64;

// A shared hold lets other cursors use the table side by side; an exclusive one shuts them out.
// Constructor and destructor both ask here, so the mode released is the mode taken.
ByteLocks::Mode use_mode(bool exclusive) {
    return exclusive ? ByteLocks::Mode::Exclusive : ByteLocks::Mode::Shared;
}

}  // namespace

Cursor::Cursor(Database& database, const QString& table, const CursorOptions& options)
    : database_(database.shared_from_this()),
      alias_(lower((options.alias.isEmpty() ? table : options.alias).trimmed())),
      buffering_(options.buffering), exclusive_(options.exclusive),
      scope_(std::make_unique<RowScope>(*this)) {
    // Number 0 stands for the use of the table as a whole. Row locks in `take_lock` use the record
    // number, which is 0 only past the end.
    if (!database.locks_->take(table, 0, use_mode(exclusive_)))
        throw InUse(QString("S tabuľkou %1 pracuje iný používateľ.").arg(table));
    // A constructor that throws gets no destructor call, so without this guard a failure in
    // `layout` or the check below would leave the table held.
    auto release_on_failure =
        qScopeGuard([&] { database.locks_->release(table, 0, use_mode(exclusive_)); });
    layout_ = database.layout(table);
    if (!layout_->is_numbered)
        throw NotFound(QString("Tabuľka %1 nemá stĺpec id_riadok.").arg(table));
    // From here on the destructor releases the table.
    release_on_failure.dismiss();
}

Cursor::~Cursor() {
    // Row locks go before the hold on the table. Both need `layout_` for the table's name.
    unlock_all();
    database_->locks_->release(layout_->name(), 0, use_mode(exclusive_));
}

const Table& Cursor::structure() const {
    return layout_->table;
}

void Cursor::restrict_to(const Sql& condition) {
    // Leaving the row may commit it, and that may throw; the old restriction is then still in
    // force.
    selection_changed();
    restriction_ = condition;
}

void Cursor::set_filter(const QString& expression) {
    const Expression filter(expression);
    split(filter);  // Unknown names and mixed types throw here, and not at the first read.
    selection_changed();
    filter_ = filter;
}

void Cursor::set_order(const QString& order, Sorting sorting) {
    // Worked out before anything is touched, so an order that throws here leaves the row, the key
    // and the old order alone.
    auto key = layout_->order_key(order);
    selection_changed();
    key_ = std::move(key);
    order_ = order;
    sorting_ = sorting;
    // Empty tells `select` to build the SQL again from the new key.
    order_by_.clear();
}

void Cursor::show_deleted(bool show) {
    if (show == show_deleted_)
        return;
    // The current row stays, since a walk may switch this for a moment.
    show_deleted_ = show;
    // The SQL of the order was made for one value of `with_deleted`, so it has to be built again.
    order_by_.clear();
    forget_rows();
}

void Cursor::narrow(const QStringList& columns) {
    std::vector<int> places;
    for (const QString& column : columns)
        places.push_back(layout_->require(column));
    // The values held are laid out by the old `narrowed_`. With {6, 2} the first value belongs to
    // column 6; after a change to {3} it would pass for column 3. A cursor that has not settled
    // holds no row, and is spared a read.
    if (place_.settled)
        make_whole();
    narrowed_ = std::move(places);
    forget_rows();
}

void Cursor::selection_changed() {
    // Leaves first, while row and edits still belong together. Under table buffering the edits
    // stay. The blank `place_` is unsettled, so the next question about the row walks to the first
    // one of the new selection.
    leave_row();
    forget_rows();
    place_ = {};
}

void Cursor::forget_rows() {
    // A position means something only within the list it was counted in, so the two go together.
    // The current row itself stays.
    rows_.reset();
    position_ = -1;
}

/// What a tag, as an order, leaves out.
Sql Cursor::order_condition(bool with_deleted) const {
    // An order given as columns matches no tag and leaves nothing out.
    const Tag* tag = order_.isEmpty() ? nullptr : structure().find_tag(order_);
    if (!tag)
        return {};
    const Sql indexed = tag->filter.isEmpty() ? Sql() : layout_->tag_condition(*tag);
    if (tag->kind != TagKind::Unique)
        return indexed;
    // A unique tag shows one row for each key, the one with the lowest number. Rows 3 and 7 with
    // key A and row 5 with key B give 3 and 5. The tag's own filter sits inside the subquery, so
    // the lowest is picked among rows that pass it, and need not be repeated outside.
    QStringList operands;
    for (const KeyPart& part : key_)
        operands << layout_->operand(part, with_deleted);
    return Sql("\"id_riadok\" IN (SELECT MIN(\"id_riadok\") FROM " +
               RowList::source(*layout_, with_deleted)) +
           where(indexed) + Sql(" GROUP BY " + operands.join(", ") + ")");
}

// For a table that does not keep deleted rows the wish to see them has no effect.
bool Cursor::reads_deleted() const {
    return show_deleted_ && layout_->keeps_deleted;
}

// Divides a filter into a condition for the engine and the rest, which `select` has to test row by
// row.
SplitFilter Cursor::split(const Expression& filter) const {
    const FilterSource source{alias_, fields(), id_riadok.sql(),
                              RowList::is_deleted(reads_deleted()), layout_->table.searched};
    return split_filter(filter, source, RowScope(*this).outer());
}

std::unique_ptr<RowList> Cursor::select(const Sql& condition, const Expression& more,
                                        int first_rows) const {
    const bool with_deleted = reads_deleted();
    if (order_by_.isEmpty())
        order_by_ = layout_->order_by(key_, database_->dialect(), sorting_ == Sorting::Slovak,
                                      with_deleted);
    RowList::Selection selection{restriction_ && order_condition(with_deleted) && condition,
                                 order_by_, key_.empty(), with_deleted, narrowed_};

    // Collects what the engine cannot test. The translated part of each filter still cuts down the
    // rows that it hands over.
    std::vector<Expression> untranslated;
    for (const Expression* filter : {&filter_, &more}) {
        if (filter->is_empty())
            continue;
        const auto [sql, rest] = split(*filter);
        selection.condition = selection.condition && sql;
        if (!rest.is_empty())
            untranslated.push_back(rest);
    }
    if (!untranslated.empty()) {
        // The test may name any column, so narrowing is given up for this list. The lambda holds
        // its own copy of the expressions, but also `this`, so such a list must not outlive the
        // cursor.
        selection.columns.clear();
        selection.test = [this, untranslated](const Stored& row) {
            const RowScope scope(*this, &row);
            return std::ranges::all_of(untranslated,
                                       [&](auto& filter) { return filter.holds(scope); });
        };
    }
    return std::make_unique<RowList>(*database_, layout_, std::move(selection), first_rows);
}

RowList& Cursor::rows() {
    if (!rows_)
        rows_ = select({}, {}, first_page);
    return *rows_;
}

// Reads one row whole, past filter, order and narrowing. The row is copied out because the list
// ends with this call.
std::optional<Cursor::Stored> Cursor::read(qint64 record, bool even_deleted) const {
    RowList list(
        *database_, layout_,
        {.condition = id_riadok == record, .with_deleted = even_deleted && layout_->keeps_deleted},
        1);
    return list.reaches(0) ? std::optional(*list.at(0)) : std::nullopt;
}

// Copies the row, so the pointer may lead into a list or an edit that soon goes. Null means past
// the end, which is settled too and differs from not having looked yet. `position_` is left to the
// caller.
bool Cursor::stand_on(const Stored* row, bool is_whole) {
    if (row)
        place_.row = *row;
    else
        place_.row.reset();
    place_.settled = true;
    place_.is_whole = is_whole;
    place_.read_at = database_->writes_to(layout_->name());
    return row;
}

// Appended rows are numbered downwards, so going backwards from 0 gives the order of appending:
// with keys -2, -1 and 5 the result is -1, -2.
std::vector<qint64> Cursor::appended_records() const {
    std::vector<qint64> records;
    for (auto edit = std::reverse_iterator(edits_.lower_bound(0)); edit != edits_.rend(); ++edit)
        records.push_back(edit->first);
    return records;
}

/// Stands on the first row that is still there, from a position on in one direction.
bool Cursor::walk(qint64 from, int step) {
    // Positions run through the listed rows and on into the appended ones. With 10 listed rows and
    // appended -1 and -2, position 10 is -1, position 11 is -2, and 12 ends a forward walk. A
    // listed row that can no longer be read comes as null and is passed over.
    RowList& list = rows();
    for (qint64 position = from; position >= 0; position += step) {
        const Stored* row = nullptr;
        bool is_whole = true;
        if (list.reaches(position)) {
            row = list.at(position);
            is_whole = list.reads_all_columns();
        } else if (const auto appended = appended_records();
                   position - list.size() < std::ssize(appended)) {
            row = &edits_.at(appended[position - list.size()]).old;
        } else if (step > 0) {
            break;
        }
        // A buffered deletion is not in the table yet, so the list still has the row and it must
        // be skipped here.
        const auto edited = row && !show_deleted_ ? edits_.find(row->record) : edits_.end();
        if (row && (edited == edits_.end() || !edited->second.deleted)) {
            position_ = position;
            return stand_on(row, is_whole);
        }
    }
    // Running out forwards puts the cursor past the end. Running out backwards changes nothing, so
    // that `previous` stays on the first row and `last` can decide for itself.
    if (step > 0) {
        position_ = -1;
        stand_on(nullptr);
    }
    return false;
}

bool Cursor::first() {
    // Leaving may commit the row, so it comes before the old list is dropped; the new list then
    // sees what was stored.
    leave_row();
    forget_rows();
    return walk(0, +1);
}

bool Cursor::last() {
    leave_row();
    forget_rows();
    // With no rows the walk starts at -1 and ends at once, and the cursor is put past the end.
    return walk(count() - 1, -1) || stand_on(nullptr);
}

bool Cursor::next() {
    // On a cursor that has not settled this finds the first row, so the step below leads to the
    // second.
    if (at_end())
        return false;
    leave_row();
    return walk(position_ >= 0 ? position_ + 1 : place_among_rows().second, +1);
}

bool Cursor::previous() {
    if (at_end())
        return last();
    leave_row();
    // One less is right in both cases: from a row at 4, and from a hidden row whose follower is at
    // 4, the walk starts at 3.
    return walk((position_ >= 0 ? position_ : place_among_rows().first) - 1, -1);
}

/// The position of the current row, and the one after it. For a row that is not shown, because it
/// was deleted or no longer passes the filter, both are the position of the row that follows it.
std::pair<qint64, qint64> Cursor::place_among_rows() {
    if (const qint64 found = position(); found >= 0)
        return {found, found + 1};
    const Values own = values();
    // Reads the row whole, since a narrowed list may lack the key columns. The record number
    // settles equal keys. A row that is gone counts as not coming after.
    const auto comes_after = [&](qint64 position) {
        const Stored* listed = rows().at(position);
        const auto row = listed ? read(listed->record, true) : std::nullopt;
        return row && layout_->compare_rows(key_, sorting_ == Sorting::Slovak, own, record(),
                                            row->values, row->record) < 0;
    };
    // A binary search, which relies on the list being sorted as `compare_rows` sorts. For an own
    // key of 25 among 10, 20 and 30 the follower is at 2, so `next` starts at 2 and `previous` at
    // 1. When no row follows, the result is the size of the list, where the appended rows begin.
    const auto positions = std::views::iota(qint64{0}, rows().size());
    const qint64 follower =
        std::ranges::partition_point(positions, std::not_fn(comes_after)) - positions.begin();
    return {follower, follower};
}

bool Cursor::go_to(qint64 record) {
    // Going to the row that is current already neither commits its edits nor loses its position.
    if (!place_.row || place_.row->record != record) {
        leave_row();
        position_ = -1;
    }
    // An edited or appended row is taken from the buffer, whose `old` has every column.
    if (const auto edit = edits_.find(record); edit != edits_.end())
        return stand_on(&edit->second.old);
    const auto row = read(record, show_deleted_);
    return stand_on(row ? &*row : nullptr);
}

bool Cursor::go_to_position(qint64 position) {
    leave_row();
    // `walk` slides on over rows that are gone or hidden, so the position is compared afterwards.
    // On false the cursor may stand on a later row, or past the end; a negative position does not
    // move it.
    return position >= 0 && walk(position, +1) && position_ == position;
}

bool Cursor::find_first(const Sql& condition, const Expression& more) {
    leave_row();
    // The row comes from a list of its own, so its place in `rows_` is unknown until `position`
    // looks for it.
    position_ = -1;
    const auto list = select(condition, more, 1);
    return stand_on(list->reaches(0) ? list->at(0) : nullptr, list->reads_all_columns());
}

bool Cursor::find(const Sql& condition) {
    return find_first(condition, {});
}

bool Cursor::locate(const QString& expression) {
    return find_first({}, Expression(expression));
}

bool Cursor::seek(const Values& key) {
    return find(layout_->key_condition(key_, key, reads_deleted()));
}

const Cursor::Stored* Cursor::current() const {
    // `self_` leads to a cursor that is not const, which lets a const question make the walk.
    if (!place_.settled)  // Looking for the first row is put off until somebody asks for it.
        (*self_)->walk(0, +1);
    return place_.row ? &*place_.row : nullptr;
}

const Cursor::Edit* Cursor::current_edit() const {
    // With no edits the answer needs no record number, and so no search for the first row. Past
    // the end the number is 0, which is never a key of an edit.
    const auto found = edits_.empty() ? edits_.end() : edits_.find(record());
    return found == edits_.end() ? nullptr : &found->second;
}

bool Cursor::at_end() const {
    return !current();
}

qint64 Cursor::record() const {
    return current() ? place_.row->record : 0;
}

qint64 Cursor::count() {
    if (rows_ && rows_->is_stale())
        forget_rows();
    return rows().size() + std::ssize(appended_records());
}

qint64 Cursor::position() {
    if (at_end() || position_ >= 0)
        return position_;
    // Rows appended earlier have higher numbers. With 10 listed rows and -1, -2 and -3 appended,
    // -2 has one above it and stands at 11.
    if (is_appended())
        return position_ = rows().size() + std::ranges::count_if(appended_records(), [&](qint64 r) {
                               return r > record();
                           });
    // Tries the list at hand first. A row missing there may have come in since, so a fresh list is
    // asked before -1 is the answer.
    position_ = rows_ && !rows_->is_stale() ? rows_->position_of(record()) : -1;
    if (position_ < 0) {
        forget_rows();
        position_ = rows().position_of(record());
    }
    return position_;
}

int Cursor::place_of(std::string_view name) const {
    const int place = layout_->place_of(name);
    // `id_riadok` gets the place just after the last field, 8 in a table of 8 fields, and
    // `value_at` answers that place with the record number.
    return place < 0 && name == id_riadok.key() ? static_cast<int>(fields().size()) : place;
}

void Cursor::make_whole() const {
    if (!current() || place_.is_whole)
        return;
    // A row that has gone meanwhile keeps what was read of it.
    Stored whole{record(), place_.row->deleted, layout_->empty_row};
    for (std::size_t slot = 0; slot < narrowed_.size(); ++slot)
        whole.values[narrowed_[slot]] = place_.row->values[slot];
    place_.row = read(record(), whole.deleted).value_or(whole);
    place_.is_whole = true;
}

Value Cursor::value_at(int place) const {
    if (place == std::ssize(fields()))
        return record();
    if (const Edit* edit = current_edit())
        return edit->values.at(place);
    if (at_end())
        return layout_->empty_row.at(place);
    // Values of a narrowed row go by slot, not by place: with {6, 2}, column 2 is in slot 1.
    // Edits, asked above, are whole and go by place.
    if (const auto slot = std::ranges::find(narrowed_, place);
        !place_.is_whole && slot != narrowed_.end())
        return place_.row->values[slot - narrowed_.begin()];
    // Any other column fetches the whole row, once; later questions find it there.
    make_whole();
    return place_.row->values.at(place);
}

Values Cursor::values() const {
    if (const Edit* edit = current_edit())
        return edit->values;
    make_whole();
    return at_end() ? layout_->empty_row : place_.row->values;
}

Record Cursor::to_record() const {
    std::vector<Cell> cells;
    for (auto field = fields().begin(); Value & value : values())
        cells.emplace_back(field++->name, std::move(value));
    return Record(std::move(cells));
}

QString Cursor::padded(const ColumnInfo& column) const {
    // Only fills up: a text longer than the column comes back uncut.
    return value(column).as<QString>().leftJustified(fields().at(require(column)).type.width);
}

Value Cursor::old_value(const ColumnInfo& column) const {
    const Edit* edit = current_edit();
    // Without an edit the present value is the one that was read. After `refresh` the old value is
    // the fresh one.
    return edit ? edit->old.values.at(require(column)) : value(column);
}

bool Cursor::is_deleted() const {
    const Edit* edit = current_edit();
    return edit ? edit->deleted : current() && place_.row->deleted;
}

Value Cursor::evaluate(const QString& expression) const {
    return Expression(expression).evaluate(scope());
}

}  // namespace ravik

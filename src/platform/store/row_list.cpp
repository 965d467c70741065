/*
 * Serves the rows of a selection by position from a growing list of record numbers and one page of
 * values. `reaches` and `size` extend the list, and `at` then takes a position already listed,
 * fetching its page again by record number when the page does not hold it. The database's count of
 * writes to the table tells when the page must be dropped. Page sizes double from one read to the
 * next, up to a limit.
 */
#include "platform/store/row_list.h"

#include "platform/store/connection.h"
#include "platform/store/dialect.h"
#include "platform/store/layout.h"

#include <QSet>

namespace ravik {
namespace {

constexpr int largest_page = 512;
constexpr int largest_page_with_blobs = 16;

}  // namespace

QString RowList::source(const Layout& layout, bool with_deleted) {
    if (!with_deleted)
        return quoted(layout.name());
    // Deleted rows have no twins in plain capitals, so searches get them computed.
    QString live_twins;
    QString deleted_twins;
    for (const int place : layout.plain) {
        const QString& column = layout.table.fields[place].name;
        live_twins += ", " + quoted(Layout::plain_column(column));
        deleted_twins += ", " + layout.plain_operand(column, true);
    }
    // Both halves must yield the same columns in the same order, as a union matches them by place.
    // The whole takes the table's own name as its alias, so the name stays usable in conditions.
    return QString("(SELECT %1, %2, 0 AS \"_deleted\"%5 FROM %3 UNION ALL SELECT %1, %2, 1%6 FROM "
                   "%4) %3")
        .arg(id_riadok.sql(), layout.column_list, quoted(layout.name()),
             quoted(Layout::deleted_table(layout.name())), live_twins, deleted_twins);
}

RowList::RowList(Database& database, std::shared_ptr<const Layout> layout, Selection selection,
                 int first_page)
    : database_(database), layout_(std::move(layout)), selection_(std::move(selection)),
      begun_at_(database.writes_to(layout_->name())), page_size_(first_page) {
    QStringList names;
    for (const int place : selection_.columns)
        names << layout_->table.fields[place].name;
    from_ = " FROM " + source(*layout_, selection_.with_deleted);
    // `fetch` reads by place and relies on this order: record number, the deleted mark if there is
    // one, then the values.
    select_ = "SELECT \"id_riadok\", " + QString(selection_.with_deleted ? "\"_deleted\", " : "") +
              (names.isEmpty() ? layout_->column_list : quoted(names)) + from_;
}

Sql RowList::is_deleted(bool with_deleted) {
    return with_deleted ? "\"_deleted\" = 1" : !Sql();
}

// `begun_at_` is set once and not renewed with the page, so a later fetch does not make the list
// fresh again.
bool RowList::is_stale() const {
    return begun_at_ != database_.writes_to(layout_->name());
}

// Loops because one read may add nothing, when each of its rows fails the test. A negative
// position reads nothing and gives false.
bool RowList::reaches(qint64 position) {
    while (position >= records_.size() && !complete_)
        read_on();
    return position >= 0 && position < records_.size();
}

// The pointer leads into the current page, so it holds only until the next call that replaces the
// page.
const RowList::Stored* RowList::at(qint64 position) {
    // Whoever writes to the table at each row would throw away each page, so pages start small again.
    if (const quint64 writes = database_.writes_to(layout_->name()); writes != page_read_at_) {
        page_read_at_ = writes;
        page_.clear();
        page_size_ = 1;
    }
    if (position < page_start_ || position >= page_start_ + std::ssize(page_)) {
        const int size = next_page_size();
        // Going backwards, most of the page lies before the position: for position 100 and size 16
        // it covers 88 to 103. At size 1 it starts at the position itself.
        const qint64 start =
            position < page_start_ ? std::max<qint64>(position - size * 3 / 4, 0) : position;
        page_ = fetch(records_.slice(start, std::min<qint64>(size, records_.size() - start)));
        page_start_ = start;
    }
    const Stored& row = page_[position - page_start_];
    return row.record ? &row : nullptr;
}

// With a test the rows themselves must be read; without one their numbers are enough.
qint64 RowList::size() {
    while (!complete_ && selection_.test)
        read_on();
    if (!complete_) {
        list_rest([&](qint64 record) { records_.push_back(record); });
        complete_ = true;
    }
    return records_.size();
}

qint64 RowList::position_of(qint64 record) {
    if (records_.position_of(record) < 0)
        size();
    return records_.position_of(record);
}

void RowList::read_on() {
    if (started_ && !selection_.in_stored_order && !selection_.test)
        return void(size());

    const int size = next_page_size();
    std::vector<Stored> rows;
    if (!started_ || selection_.in_stored_order) {
        rows = fetch(after_last(), size);
        // The end and `last_seen_` are taken before the test removes rows. Otherwise a full page
        // with few matches would look like the last one, and one with none would be read again.
        complete_ = std::ssize(rows) < size;
        if (!rows.empty())
            last_seen_ = rows.back().record;
        // Rows that the walk itself adds must not keep it going. A search reads one row and stops.
        if (!started_ && !complete_ && size > 1 && selection_.in_stored_order)
            last_to_see_ =
                database_.query_value(Sql("SELECT MAX(\"id_riadok\")" + from_)).as<qint64>();
        started_ = true;
    } else {
        // Kept in reverse so that each page is cut off the end without moving the rest: 5, 9, 2 is
        // held as 2, 9, 5, and a page of two takes 5 and 9.
        if (!untested_) {
            std::vector<qint64>& rest = untested_.emplace();
            list_rest([&](qint64 record) { rest.push_back(record); });
            std::ranges::reverse(rest);
        }
        const auto count = std::min<std::size_t>(size, untested_->size());
        rows = fetch(std::vector(untested_->rbegin(), untested_->rbegin() + count));
        untested_->resize(untested_->size() - count);
        complete_ = untested_->empty();
    }

    // Rows fetched by number were tested there, and have record 0 if they failed or are gone. The
    // others are tested here.
    std::erase_if(rows,
                  [&](const Stored& row) { return !row.record || (!untested_ && !passes(row)); });
    // Taken before the numbers are added, so that it is the position of the first new row. The
    // rows just read become the page, which spares `at` a query.
    page_start_ = records_.size();
    page_read_at_ = database_.writes_to(layout_->name());
    for (const Stored& row : rows)
        records_.push_back(row.record);
    page_ = std::move(rows);
}

// With `at_most` 0 there is neither limit nor order, and the caller sorts the rows itself.
std::vector<RowList::Stored> RowList::fetch(const Sql& condition, int at_most) {
    Sql select = Sql(select_) + where(selection_.condition && condition);
    if (at_most > 0)
        select = database_.dialect().limited(std::move(select) + Sql(selection_.order_by), at_most);

    std::vector<Stored> rows;
    database_.run(select, [&](Result& result) {
        Stored& row = rows.emplace_back();
        int column = 0;
        row.record = result.read(column++, types::integer).as<qint64>();
        row.deleted = selection_.with_deleted && result.read(column++, types::logical).as<bool>();
        if (reads_all_columns())
            row.values = layout_->read_row(result, column);
        row.values.reserve(selection_.columns.size());
        for (const int place : selection_.columns) {
            try {
                row.values.push_back(result.read(column++, layout_->table.fields[place].type));
            } catch (const BadValue& error) {
                layout_->throw_misfit(result, layout_->table.fields[place].name, error);
            }
        }
    });
    return rows;
}

/// One row for each record, in their order.
std::vector<RowList::Stored> RowList::fetch(std::span<const qint64> records) {
    std::vector<Stored> rows(records.size());
    if (records.empty())
        return rows;
    // Maps each number to its position, so 7, 3, 9 gives 0, 1, 2. The numbers must be distinct, as
    // a repeated one would not make the map grow.
    QHash<qint64, qsizetype> places;
    for (const qint64 record : records)
        places.insert(record, places.size());
    const Sql listed("\"id_riadok\" IN (" + marks(std::ssize(records)) + ")",
                     {records.begin(), records.end()});
    for (Stored& row : fetch(listed, 0)) {
        if (passes(row))
            rows[places[row.record]] = std::move(row);
    }
    return rows;
}

/// The record numbers that the engine selects, but for those already taken.
void RowList::list_rest(const std::function<void(qint64)>& each) {
    QSet<qint64> taken;
    // In the stored order `after_last` already leaves out what was read.
    if (!selection_.in_stored_order) {
        for (qint64 position = 0; position < records_.size(); ++position)
            taken.insert(records_.at(position));
    }
    database_.run(Sql("SELECT \"id_riadok\"" + from_) +
                      where(selection_.condition && after_last()) + Sql(selection_.order_by),
                  [&](Result& result) {
                      const auto record = result.read(0, types::integer).as<qint64>();
                      if (!taken.contains(record))
                          each(record);
                  });
}

// In a rising list, 1, 2, 3, 7, 8 becomes two runs: one from record 1 at position 0 with length 3,
// one from record 7 at position 3 with length 2.
void RowList::Records::push_back(qint64 record) {
    ++size_;
    if (!rising_)
        return listed_.push_back(record);
    if (!runs_.empty() && runs_.back().first_record + runs_.back().length == record)
        ++runs_.back().length;
    else
        runs_.push_back({record, size_ - 1, 1});
}

qint64 RowList::Records::at(qint64 position) const {
    if (!rising_)
        return listed_[std::size_t(position)];
    // The last run that begins at or before the position, which must be within the list. With runs
    // from 1 and 7 at positions 0 and 3, position 4 gives 7 + (4 - 3) = 8.
    const Run& run =
        *std::prev(std::ranges::upper_bound(runs_, position, {}, &Run::first_position));
    return run.first_record + (position - run.first_position);
}

std::vector<qint64> RowList::Records::slice(qint64 start, qint64 count) const {
    std::vector<qint64> records;
    records.reserve(std::size_t(count));
    for (qint64 position = start; position < start + count; ++position)
        records.push_back(at(position));
    return records;
}

qint64 RowList::Records::position_of(qint64 record) const {
    if (!rising_) {
        const auto found = std::ranges::find(listed_, record);
        return found == listed_.end() ? -1 : found - listed_.begin();
    }
    // The first run that ends after it, which holds it unless it begins after it too.
    const auto run = std::ranges::partition_point(
        runs_, [&](const Run& each) { return each.first_record + each.length <= record; });
    return run != runs_.end() && run->first_record <= record
               ? run->first_position + (record - run->first_record)
               : -1;
}

// Empty in any other order, where a record number says nothing about what was read. A
// `last_to_see_` of 0 sets no upper bound.
Sql RowList::after_last() const {
    if (!started_ || !selection_.in_stored_order)
        return {};
    return id_riadok > last_seen_ && (last_to_see_ ? id_riadok <= last_to_see_ : Sql());
}

// Returns the current size and doubles it for the next read: 50, 100, 200, 400, 512. The lower
// limit for blobs applies only when all columns are read.
int RowList::next_page_size() {
    const auto is_blob = [](const Field& field) { return field.type.kind == Kind::Blob; };
    const bool has_blobs =
        reads_all_columns() && std::ranges::any_of(layout_->table.fields, is_blob);
    const int largest = has_blobs ? largest_page_with_blobs : largest_page;
    const int size = std::min(page_size_, largest);
    page_size_ = std::min(size * 2, largest);
    return size;
}

}  // namespace ravik

/*
 * Gathers rows into INSERT statements of many rows, and offers two helpers for bulk loading. The
 * constructor matches the caller's columns to the table's layout and prepares the text for one
 * row; `add` fits the values and queues them; `finish` sends the queue and must be called after
 * the last row. `copy_rows` ties this to a cursor and a transaction.
 */
#include "platform/store/inserter.h"

#include "platform/core/text.h"
#include "platform/store/cursor.h"
#include "platform/store/layout.h"
#include "platform/store/transaction.h"

namespace ravik {
namespace {

// A server is spared round trips by many rows in one statement. PostgreSQL's driver garbles the
// cast of a date-time whose mark has a number of four digits; SQL Server's limits lie higher.
constexpr std::size_t most_values = 999;
constexpr int most_rows = 500;
constexpr qsizetype most_bytes = 4 << 20;

// Only an estimate: text counts in UTF-16 units, bytes in bytes, and other values as nothing.
qsizetype weight(const Value& value) {
    return value.is(Value::Type::Text)    ? value.as<QString>().size()
           : value.is(Value::Type::Bytes) ? value.as<QByteArray>().size()
                                          : 0;
}

}  // namespace

Inserter::Inserter(Database& database, const QString& table, const QStringList& columns)
    : database_(database), layout_(database.layout(table)) {
    QStringList written;
    for (int source = 0; source < columns.size(); ++source) {
        const int place = layout_->place_of(ColumnInfo(columns[source]).key());
        if (place < 0)
            continue;
        // A pointer into the layout, which `layout_` keeps alive as long as the targets.
        const Field& field = layout_->table.fields[place];
        targets_.push_back({source, &field, std::ranges::count(layout_->folded, place) > 0,
                            std::ranges::count(layout_->plain, place) > 0});
        written << field.name;
        if (targets_.back().has_twin)
            written << Layout::folded_column(field.name);
        if (targets_.back().has_plain_twin)
            written << Layout::plain_column(field.name);
    }
    if (written.isEmpty())
        throw NotFound(
            QString("Tabuľka %1 nemá žiadny z týchto stĺpcov: %2.").arg(table, columns.join(", ")));
    row_marks_ = "(" + marks(written.size()) + ")";
    first_row_ = "INSERT INTO " + quoted(table) + " (" + quoted(written) + ") VALUES " + row_marks_;
}

void Inserter::add(const Values& row) {
    Values fitted;
    fitted.reserve(targets_.size() + layout_->folded.size() + layout_->plain.size());
    for (const Target& target : targets_) {
        // Values must follow the order in which the constructor listed the columns: the field, its
        // folded twin, then its plain twin.
        waiting_bytes_ += weight(fitted.emplace_back(target.field->fit(row.at(target.source))));
        if (!target.has_twin && !target.has_plain_twin)
            continue;
        const QString text = fitted.back().as<QString>();
        if (target.has_twin)
            fitted.push_back(upper(text));
        if (target.has_plain_twin)
            fitted.push_back(plain_upper(text));
    }
    const std::size_t row_size = fitted.size();
    std::ranges::move(fitted, std::back_inserter(waiting_));
    // The last test asks whether another row of this size would still fit. With 10 values a row,
    // 99 rows make 990, and 990 + 10 exceeds 999, so they go out now. SQLite gets its rows one by
    // one.
    if (++waiting_rows_ >= most_rows || !database_.is_server() || waiting_bytes_ >= most_bytes ||
        waiting_.size() + row_size > most_values)
        finish();
}

void Inserter::finish() {
    // The queue is emptied before the write, so rows of a failed statement are not sent again.
    const int rows = std::exchange(waiting_rows_, 0);
    waiting_bytes_ = 0;
    if (rows > 0) {
        const QString text =
            rows == 1 ? first_row_ : first_row_ + QString(", " + row_marks_).repeated(rows - 1);
        database_.write(layout_->name(), {text, std::exchange(waiting_, {})});
    }
}

IndexesAside::IndexesAside(Database& database, const QString& table) : database_(database) {
    if (database.is_server())
        return;
    // Indexes that SQLite made itself for a constraint have no SQL text and cannot be dropped, so
    // they are left alone.
    const Records indexes = database.query(
        {"SELECT \"name\", \"sql\" FROM \"sqlite_master\" WHERE \"type\" = 'index' AND "
         "\"sql\" IS NOT NULL AND \"tbl_name\" = ? COLLATE NOCASE",
         {table}});
    for (const Record& index : indexes) {
        database.execute(Sql("DROP INDEX " + quoted(index.value_at(0).text())));
        definitions_ << index.value_at(1).text();
    }
}

// The list is emptied first, so a second call does nothing. Destruction does not rebuild.
void IndexesAside::rebuild() {
    for (const QString& definition : std::exchange(definitions_, {}))
        database_.execute(Sql(definition));
}

qint64 copy_rows(Cursor& source, Database& target, const QString& table) {
    Transaction copying(target);
    Inserter inserter(target, table, names_of(source.fields()));
    qint64 count = 0;
    for (const Cursor& row : source) {
        inserter.add(row.values());
        ++count;
    }
    // Must come before the commit, or the last queued rows would be missing.
    inserter.finish();
    copying.commit();
    return count;
}

}  // namespace ravik

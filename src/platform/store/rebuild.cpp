// Changing columns. No two engines alter a column alike, and SQLite not at all, so the table is
// built anew and its rows are carried over.

#include "platform/core/text.h"
#include "platform/store/connection.h"
#include "platform/store/dialect.h"
#include "platform/store/layout.h"
#include "platform/store/locks.h"
#include "platform/store/transaction.h"

namespace ravik {
namespace {

// The most rows `convert_rows` holds in memory between one read and the inserts that follow it.
constexpr int rows_at_once = 200;

// The decimal point takes one place of the width, so width 8 with 2 decimals has 5 whole places.
// Width 9 with 3 decimals still has 5 and widens it; width 8 with 3 decimals has 4 and does not.
bool only_widens(FieldType from, FieldType to) {
    const auto whole_places = [](FieldType type) {
        return type.width - (type.decimals ? type.decimals + 1 : 0);
    };
    return from.kind == to.kind && to.decimals >= from.decimals &&
           whole_places(to) >= whole_places(from);
}

/// A text that has become a logical: a word of one of the two stays so, and any other text that
/// holds something is true, as a note that has become a flag is set wherever it was written.
bool logical_of_text(const QString& text) {
    const QString word = text.trimmed().toUpper();
    static const QStringList falsehoods{"", "0", "F", "N", ".F.", ".N."};
    return !falsehoods.contains(word);
}

}  // namespace

// Throws `BadValue` rather than let a value change on its way, apart from trailing spaces. Text
// that becomes a logical, or is parsed into another type, is not compared afterwards.
Value converted(const Value& value, const Field& to) {
    if (value.is_empty() && !(value.is(Value::Type::Text) && to.type.is_text()))
        return to.type.empty_value();
    const bool is_text = value.is(Value::Type::Text);
    if (is_text && to.type.kind == Kind::Logical)
        return logical_of_text(value.text());
    const Value result = is_text || to.type.is_text() ? to.parse(value.text()) : to.fit(value);
    const bool is_kept = to.type.is_text()   ? rtrim(result.text()) == rtrim(value.text())
                         : is_text           ? true
                         : to.type.is_date() ? result.as<DateTime>() == value.as<DateTime>()
                                             : result.as<Decimal>() == value.as<Decimal>();
    if (!is_kept)
        throw BadValue(QString("Hodnota „%1“ by sa v stĺpci %2 stratila.")
                           .arg(value.text().left(40), to.name));
    return result;
}

// Changes only types: each field given must already exist, and the names and order of the columns
// stay. So one column list serves both the old table and the new one.
void Database::change_columns(const QString& table, const Fields& fields) {
    const ExclusiveUse alone(*this, table);
    Transaction changing(*this);
    const auto old = layout(table);
    const QString name = old->name();
    Table fresh{name, old->table.fields, {}, old->table.searched};
    bool plain_copy = true;
    for (const Field& field : fields) {
        FieldType& type = fresh.fields[old->require(field.name)].type;
        // `&=` evaluates its right side for each field. With `&&` the first narrowing would skip
        // the later exchanges, and those fields would keep their old types.
        plain_copy &= only_widens(std::exchange(type, field.type), field.type);
    }

    for (const Tag& tag : old->table.tags)
        drop_tag(name, tag.name);
    const QString deleted = Layout::deleted_table(name);
    QStringList sources{"_rebuilt_live"};
    alter(dialect_.rename_table(name, sources.back()));
    if (old->keeps_deleted)
        alter(dialect_.rename_table(deleted, (sources << "_rebuilt_deleted").back()));
    create_table(fresh);

    // Deleted rows pass through the table itself, so that its numbering goes on after theirs too.
    const QString columns = id_riadok.sql() + ", " + old->column_list;
    const QString insert = "INSERT INTO " + quoted(name) + " (" + columns + ") ";
    with_own_numbers(name, [&] {
        for (const QString& source : sources) {
            const QString select = "SELECT " + columns + " FROM " + quoted(source);
            if (plain_copy)
                execute(Sql(insert + select));
            else
                convert_rows(*old, fresh.fields, select, insert);
        }
    });
    // Runs while the deleted rows are still in the table: with live rows up to 7 and a deleted row
    // 9, number 9 is still there.
    run(dialect_.resume_numbering(name));
    if (old->keeps_deleted) {
        // Picks the deleted rows by their numbers, from the last of the sources. They are copied
        // out of the new table, already converted, before they are removed from it.
        const QString were_deleted =
            QString(" FROM %1 WHERE %2 IN (SELECT %2 FROM %3)")
                .arg(quoted(name), id_riadok.sql(), quoted(sources.back()));
        execute(Sql("INSERT INTO " + quoted(deleted) + " (" + columns + ") SELECT " + columns +
                    were_deleted));
        execute(Sql("DELETE" + were_deleted));
    }

    for (const QString& source : sources)
        alter(Sql("DROP TABLE " + quoted(source)));
    refold(name);
    for (const Tag& tag : old->table.tags)
        index_rows(name, tag);
    changing.commit();
}

// Walks the source by rising record number, which must be above 0 as the walk starts there. With
// 450 rows it reads 200, 200 and 50, and the fourth read, being empty, ends it.
void Database::convert_rows(const Layout& old, const Fields& fresh, const QString& select,
                            const QString& insert) {
    const QString statement = insert + "VALUES (" + marks(std::ssize(fresh) + 1) + ")";
    for (qint64 last = 0;;) {
        std::vector<Values> rows;
        // Without the order, `last` might not be the highest number read, and the next round could
        // skip or repeat rows.
        run(dialect_.limited(Sql(select) + where(id_riadok > last) + " ORDER BY \"id_riadok\"",
                             rows_at_once),
            [&](Result& result) {
                last = result.read(0, id_riadok.type()).as<qint64>();
                Values& row = rows.emplace_back(old.read_row(result, 1));
                for (std::size_t place = 0; place < row.size(); ++place) {
                    if (fresh[place].type != old.table.fields[place].type)
                        row[place] = converted(row[place], fresh[place]);
                }
                // Added only now, as the loop above needs places that match the fields; the
                // statement expects the number first.
                row.insert(row.begin(), last);
            });
        if (rows.empty())
            return;
        for (Values& row : rows)
            execute({statement, std::move(row)});
    }
}

void Database::with_own_numbers(const QString& table, const std::function<void()>& insert) {
    run(dialect_.before_numbered_insert(table));
    try {
        insert();
    } catch (const Error&) {
        run(dialect_.after_numbered_insert(table));  // A rollback would leave it switched on.
        throw;
    }
    // Stands outside the `try`, so that its own failure does not run it a second time.
    run(dialect_.after_numbered_insert(table));
}

}  // namespace ravik

/*
 * Carries rows from a cursor over one database into an inserter on another and changes the kind of
 * a value where the two columns differ. Rows are compared by a digest of their key, or of all
 * their columns, so little is kept in memory for each row. A merge reads the target through before
 * it adds anything, so that its own additions do not count as rows already held.
 */
#include "install/row_copy.h"

#include "install/structures.h"
#include "platform/core/text.h"
#include "platform/store/cursor.h"
#include "platform/store/inserter.h"

#include <QCryptographicHash>
#include <QHash>

namespace ravik {
namespace {

/// Takes the rows of one table into another, whose columns may be of other kinds.
class RowSink {
public:
    RowSink(Database& target, const QString& table, const Fields& source)
        : inserter_(target, table, names_of(source)) {
        for (const Field& field : target.structure(table).fields) {
            const int place = index_of(source, field.name);
            // Only a change of kind is noted. A source column that the target lacks is not, and a
            // target column that the source lacks gives a negative place and is passed over.
            if (place >= 0 && source[place].type.kind != field.type.kind)
                conversions_.emplace_back(place, field);
        }
    }

    void add(const Cursor& row) {
        Values values = row.values();
        // `place` counts in the source's columns, the same order in which the inserter was given
        // their names.
        for (const auto& [place, field] : conversions_)
            values[place] = converted(values[place], field);
        inserter_.add(values);
    }
    void finish() { inserter_.finish(); }

private:
    Inserter inserter_;
    std::vector<std::pair<int, Field>> conversions_;
};

/// Equal for two rows exactly when their keys are, and small whatever the key holds.
QByteArray digest(const Row& row, const std::vector<KeyPart>& key) {
    QCryptographicHash hash(QCryptographicHash::Sha256);
    for (const KeyPart& part : key) {
        const Value value = row.value(part.column);
        // Bytes are hashed as they are. Text of a folded part is put in upper case first, so that
        // keys differing only in letter case count as one.
        const QByteArray bytes = value.is(Value::Type::Bytes)
                                     ? value.as<QByteArray>()
                                     : (part.folded ? upper(value.text()) : value.text()).toUtf8();
        // The length keeps the parts apart: "ab" and "c" give 2:ab1:c, but "a" and "bc" give
        // 1:a2:bc. Without it both would be hashed as abc.
        hash.addData(QByteArray::number(bytes.size()) + ':' + bytes);
    }
    return hash.result();
}

void replace_by_key(Cursor& source, Cursor& target, const Tag& primary, RowSink& sink) {
    const auto key = parse_key(primary.key);
    QHash<QByteArray, qint64> records;
    for (const Cursor& row : target)
        records.insert(digest(row, key), row.record());
    for (const Cursor& row : source) {
        // `take` gives 0 for a key that the target does not hold, and forgets a key once it is
        // found, so that an old row is erased just once.
        if (const qint64 replaced = records.take(digest(row, key)))
            target.database().erase(target.structure().name, id_riadok == replaced);
        sink.add(row);
    }
}

void add_surplus(Cursor& source, Cursor& target, RowSink& sink) {
    const auto whole_row = parse_key(names_of(source.fields()).join('+'));
    QHash<QByteArray, int> copies;
    for (const Cursor& row : target)
        ++copies[digest(row, whole_row)];
    for (const Cursor& row : source) {
        const auto held = copies.find(digest(row, whole_row));
        // Each source row uses up one held copy. With two copies in the target and three in the
        // source, the count goes 1, 0, -1, and only the third row is added.
        if (held == copies.end() || --*held < 0)
            sink.add(row);
    }
}

}  // namespace

void copy_table(Database& source, Database& target, const QString& table) {
    Cursor rows(source, table);
    RowSink sink(target, table, rows.fields());
    for (const Cursor& row : rows)
        sink.add(row);
    sink.finish();
}

void copy_without_duplicates(Database& source, Database& target, const QString& table,
                             const Tag& key, Database& keeper) {
    Cursor rows(source, table);
    const Table dropped_table{"del" + lower(table), rows.fields()};
    konstrutable(keeper, {.structure = dropped_table});
    RowSink kept(target, table, rows.fields());
    RowSink dropped(keeper, dropped_table.name, rows.fields());

    const auto parts = parse_key(key.key);
    QByteArray last_key;
    // Sorting by the key brings equal keys together, and the record number decides which of them
    // comes first. A key a+b is ordered by a, then b, then the record.
    rows.set_order(QString(key.key).replace('+', ',') + ", " + id_riadok.name());
    for (const Cursor& row : rows) {
        if (!key.filter.isEmpty() && !row.evaluate(key.filter).as<bool>()) {
            kept.add(row);
            continue;
        }
        // The exchange remembers this key and returns the one before, so keys 5, 5, 7 go to kept,
        // dropped, kept. The first row meets an empty `last_key`, which no digest equals.
        const QByteArray own_key = digest(row, parts);
        (std::exchange(last_key, own_key) == own_key ? dropped : kept).add(row);
    }
    kept.finish();
    dropped.finish();
}

void merge_table(Database& source, Database& target, const QString& table) {
    Cursor rows(source, table);
    Cursor held(target, table);
    RowSink sink(target, table, rows.fields());
    const Tag* primary = rows.structure().primary_key();
    // A primary key with a filter does not cover every row, so such a table is compared by whole
    // rows instead.
    if (primary && primary->filter.isEmpty())
        replace_by_key(rows, held, *primary, sink);
    else
        add_surplus(rows, held, sink);
    sink.finish();
}

}  // namespace ravik

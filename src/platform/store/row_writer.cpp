/*
 * Writes the edit of one row: an insert, a change of values, or a move between the live table and
 * the table of deleted rows. A change first refuses a row locked by another user, then reads the
 * stored row, lays the edited fields over it, checks the relations both ways and only then writes.
 * The order matters, because the checks and the written difference rest on the row as just read.
 * Refusals are thrown as InUse, Conflict or BrokenReference.
 */
#include "platform/store/row_writer.h"

#include "platform/store/connection.h"
#include "platform/store/dialect.h"
#include "platform/store/layout.h"
#include "platform/store/table_locks.h"

namespace ravik {
namespace {

// Appends the record number to both columns and values, so a row keeps its number when it moves
// between tables.
Sql insert_numbered(const QString& table, qint64 record, std::pair<QStringList, Values> written) {
    auto& [columns, values] = written;
    columns << id_riadok.name();
    values.push_back(record);
    return {"INSERT INTO " + quoted(table) + " (" + quoted(columns) + ") VALUES (" +
                marks(columns.size()) + ")",
            std::move(values)};
}

}  // namespace

// The statement names only the fields that differ from the empty row, while the answer holds all
// the values given.
RowWriter::Stored RowWriter::insert(const Values& values) {
    require_parents(nullptr, values);
    return {database_.insert(layout_, difference(layout_.empty_row, values)), false, values};
}

RowWriter::Stored RowWriter::change(const Stored& old, const Values& values, bool deleted,
                                    OnConflict on_conflict) {
    if (database_.locks_->is_held_by_another(layout_.name(), old.record))
        throw InUse(QString("Záznam tabuľky %1 má zamknutý iný používateľ.").arg(layout_.name()));

    const Stored before = read_for_update(old, on_conflict);
    Stored after{old.record, deleted, before.values};
    // Only fields edited by this user, those where values differs from old, replace what is
    // stored. With old {A, 1}, values {A, 2} and {B, 1} stored by now, the row becomes {B, 2}, so
    // the other user's B survives.
    for (std::size_t place = 0; place < values.size(); ++place) {
        if (values[place] != old.values[place])
            after.values[place] = values[place];
    }
    // A deletion passes null, so a child of any tag blocks it; a change is checked only for the
    // keys it alters.
    if (!before.deleted)
        require_no_children(before.values, deleted ? nullptr : &after.values);
    // A row coming back from the deleted ones passes null, because its parents may have gone
    // meanwhile and even its unchanged keys need a look.
    if (!deleted)
        require_parents(before.deleted ? nullptr : &before.values, after.values);

    // A live row whose values stay the same is not written at all, so no update is built from an
    // empty difference.
    if (deleted)
        move_to_deleted(after);
    else if (before.deleted)
        move_to_live(after);
    else if (after.values != before.values)
        database_.write(layout_.name(),
                        layout_.update_statement(difference(before.values, after.values)) +
                            where(id_riadok == old.record));
    return after;
}

// Looks only in the table where old had the row. One that was deleted or restored meanwhile is
// therefore not found and ends in a Conflict.
RowWriter::Stored RowWriter::read_for_update(const Stored& old, OnConflict on_conflict) {
    const QString table = old.deleted ? Layout::deleted_table(layout_.name()) : layout_.name();
    std::optional<Stored> now;
    database_.run({database_.dialect().select_for_update(layout_.column_list, table), {old.record}},
                  [&](Result& result) {
                      now = {old.record, old.deleted, layout_.read_row(result, 0)};
                  });
    if (!now)
        throw Conflict(
            QString("Záznam tabuľky %1 medzitým odstránil iný používateľ.").arg(layout_.name()));
    // In the other mode the newer values are accepted, and the caller merges its edit into them.
    if (on_conflict == OnConflict::Fail && now->values != old.values)
        throw Conflict(
            QString("Záznam tabuľky %1 medzitým zmenil iný používateľ.").arg(layout_.name()));
    return *now;
}

// Both rows must follow the order of the layout's fields, since they are compared place by place.
Record RowWriter::difference(const Values& from, const Values& to) const {
    std::vector<Cell> cells;
    for (std::size_t place = 0; place < to.size(); ++place) {
        if (to[place] != from[place])
            cells.emplace_back(layout_.table.fields[place].name, to[place]);
    }
    return Record(std::move(cells));
}

Values RowWriter::key_of(const Tag& tag, const Values& row) const {
    Values key;
    for (const KeyPart& part : parse_key(tag.key))
        key.push_back(row[layout_.require(part.column)]);
    return key;
}

void RowWriter::require_parents(const Values* before, const Values& after) {
    for (const Tag& tag : layout_.table.tags) {
        if (tag.parent_table.isEmpty())
            continue;
        const Values key = key_of(tag, after);
        // A key that is blank in every part refers to nothing; one that is partly filled is still
        // looked up.
        if (std::ranges::all_of(key, &Value::is_empty) || (before && key == key_of(tag, *before)))
            continue;
        const auto parent = database_.layout(tag.parent_table);
        if (!database_.exists(parent->name(),
                              parent->key_condition(parent->order_key(tag.parent_tag), key)))
            throw BrokenReference(
                QString("Tabuľka %1 nemá záznam „%2“, na ktorý odkazuje tabuľka %3.")
                    .arg(parent->name(), key.front().text(), layout_.name()));
    }
}

void RowWriter::require_no_children(const Values& before, const Values* after) {
    for (const auto& [table, tag] : layout_.children) {
        const Tag* own = layout_.table.find_tag(tag.parent_tag);
        // Without an own tag the key is empty, and all_of holds for an empty range, so the loop
        // moves on before own is dereferenced.
        const Values key = own ? key_of(*own, before) : Values();
        if (std::ranges::all_of(key, &Value::is_empty) || (after && key == key_of(*own, *after)))
            continue;
        if (database_.exists(table,
                             database_.layout(table)->key_condition(parse_key(tag.key), key)))
            throw BrokenReference(QString("Na záznam „%1“ tabuľky %2 odkazuje tabuľka %3.")
                                      .arg(key.front().text(), layout_.name(), table));
    }
}

void RowWriter::move_to_deleted(const Stored& row) {
    database_.erase(layout_.name(), id_riadok == row.record);
    if (!layout_.keeps_deleted)
        return;
    const QString deleted = Layout::deleted_table(layout_.name());
    // A row that was already deleted still has its copy here, which has to go before the new one
    // is inserted under the same number.
    database_.erase(deleted, id_riadok == row.record);
    database_.run(
        insert_numbered(deleted, row.record, {names_of(layout_.table.fields), row.values}));
}

void RowWriter::move_to_live(const Stored& row) {
    const Sql insert = insert_numbered(layout_.name(), row.record,
                                       layout_.to_write(difference(layout_.empty_row, row.values)));
    // The insert brings its own id_riadok instead of taking a new number, hence with_own_numbers.
    database_.with_own_numbers(layout_.name(), [&] { database_.write(layout_.name(), insert); });
    database_.erase(Layout::deleted_table(layout_.name()), id_riadok == row.record);
}

}  // namespace ravik

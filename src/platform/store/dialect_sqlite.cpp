/*
 * Spells out for SQLite what the store asks of an engine: how a row is picked, how a transaction
 * starts, what types are called and where the catalogue lies. `Dialect::sqlite()` hands out one
 * shared object without state. Statements pass to the engine unchanged, while column names come
 * back in lower case. Catalogue queries and `read_column` belong together, as the reader expects
 * name and type in the order that `list_columns` selects.
 */
#include "platform/core/text.h"
#include "platform/store/dialect.h"
#include "platform/store/sqlite.h"

namespace ravik {
namespace {

class Sqlite final : public Dialect {
    Family family() const override { return Family::Sqlite; }

    QString to_engine(const QString& statement) const override { return statement; }
    QString from_engine(const QString& column) const override { return lower(column); }
    QString slovak_collation() const override { return "slovak"; }
    // SQLite has no FOR UPDATE, so a plain SELECT must do, and the write lock taken by `begin`
    // keeps other writers away. `columns` goes in as given, so the caller quotes it.
    QString select_for_update(const QString& columns, const QString& table) const override {
        return "SELECT " + columns + " FROM " + quoted(table) + " WHERE \"id_riadok\" = ?";
    }
    QString now() const override { return "datetime('now', 'localtime')"; }

    /// Takes the write lock at once: two readers that both went on to write could not wait it out.
    Sql begin() const override { return "BEGIN IMMEDIATE"; }
    /// The twin of a local database is a copy, which nobody else changes.
    std::vector<Sql> begin_snapshot() const override { return {}; }

    QString type_name(FieldType type) const override { return sqlite_type_name(type); }
    QString record_number_type() const override { return "INTEGER PRIMARY KEY AUTOINCREMENT"; }
    Sql list_tables() const override {
        // GLOB, because in LIKE the underscore would match any character.
        return "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT GLOB 'sqlite_*'";
    }
    Sql find_table(const QString& table) const override {
        return {"SELECT 1 FROM pragma_table_info(?) LIMIT 1", {table}};
    }
    Sql find_index(const QString& index) const override {
        return {"SELECT 1 FROM pragma_index_info(?) LIMIT 1", {index}};
    }
    // SQLite keeps one schema number per database, so the table's name is ignored and a change to
    // another table alters the stamp too.
    Sql structure_stamp(const QString&) const override { return "PRAGMA schema_version"; }
    Sql list_columns(const QString& table) const override {
        return {"SELECT name, type FROM pragma_table_info(?) ORDER BY cid", {table}};
    }
    Field read_column(const Record& row) const override {
        return {lower(row.value_at(0).as<QString>()),
                parse_sqlite_type(row.value_at(1).as<QString>()).value_or(types::memo)};
    }
};

}  // namespace

const Dialect& Dialect::sqlite() {
    static const Sqlite dialect;
    return dialect;
}

}  // namespace ravik

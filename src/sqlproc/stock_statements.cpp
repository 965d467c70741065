/*
 * Builds the SQL text that differs between SQL Server and the other servers, and turns query
 * answers into cursors of a workspace. The statement builders only return `Sql` for the caller to
 * run in its own order and transaction, while the helpers that take a non-const `Database` query
 * it at once. A work table is made, joined and dropped under the one name that `work_table` gives
 * it, and `update_from` fixes the aliases `t` and `s` that its callers' conditions must use.
 */
#include "sqlproc/stock_statements.h"

#include "platform/core/text.h"
#include "platform/store/cursor.h"
#include "platform/store/dialect.h"
#include "schema/stock.h"

namespace ravik::stock {

bool on_sql_server(const Database& company) {
    return company.dialect().family() == Dialect::Family::SqlServer;
}

// On SQL Server the `#` itself makes the table temporary; elsewhere the name is plain and
// `create_work_table` has to say TEMPORARY.
QString work_table(const Database& company, const QString& name) {
    return on_sql_server(company) ? '#' + name : quoted(name);
}

Sql drop_work_table(const Database& company, const QString& name) {
    return Sql("DROP TABLE IF EXISTS " + work_table(company, name));
}

Sql create_work_table(const Database& company, const QString& name, const Sql& select) {
    if (on_sql_server(company))
        return Sql("SELECT * INTO " + work_table(company, name) + " FROM (") + select +
               Sql(") AS s");
    return Sql("CREATE TEMPORARY TABLE " + work_table(company, name) + " AS ") + select;
}

std::vector<Sql> for_summing_all_lines(const Database& company) {
    if (company.dialect().family() != Dialect::Family::Postgres)
        return {};
    // SET LOCAL lasts until the transaction ends and does nothing outside one, so these must run
    // in the same transaction as the summing.
    return {Sql("SET LOCAL work_mem = '64MB'"), Sql("SET LOCAL jit = off")};
}

void keep_room_on_pages(Database& company, const QString& table, int fill) {
    if (company.dialect().family() != Dialect::Family::Postgres)
        return;
    // Counts 1 only if the table exists, the user has its owner's rights and no fill factor is set
    // yet. So a factor already there is kept, and the ALTER is not repeated on later runs.
    const Sql needs_room(
        "SELECT COUNT(*) FROM pg_class c WHERE c.oid = to_regclass(?) AND pg_has_role(c.relowner, "
        "'USAGE') AND NOT EXISTS (SELECT 1 FROM unnest(c.reloptions) o WHERE o LIKE "
        "'fillfactor=%')",
        {quoted(table)});
    if (company.query_value(needs_room).as<qint64>() > 0)
        company.execute(
            Sql("ALTER TABLE " + quoted(table) + QString(" SET (fillfactor = %1)").arg(fill)));
}

// The columns set in `sets` must stand without an alias, as PostgreSQL refuses one there; `join`
// may use both.
Sql update_from(const Database& company, const QString& table, const QString& sets, const Sql& from,
                const Sql& join) {
    if (on_sql_server(company))
        return Sql("UPDATE t SET " + sets + " FROM " + quoted(table) + " AS t JOIN ") + from +
               Sql(" AS s ON ") + join;
    return Sql("UPDATE " + quoted(table) + " AS t SET " + sets + " FROM ") + from +
           Sql(" AS s WHERE ") + join;
}

QString trimmed(const QString& expression) {
    return "LTRIM(RTRIM(" + expression + "))";
}

QString not_archived(const QString& alias) {
    return trimmed("COALESCE(" + alias + ".\"archiv\", '')") + " = ''";
}

Fields columns_of(Database& company, const QString& table, const QStringList& names) {
    const Table structure = company.structure(table);
    Fields fields;
    for (const QString& name : names)
        fields.push_back({lower(name), structure.field(lower(name)).type});
    return fields;
}

std::vector<Values> rows_of(Database& company, const Sql& select) {
    std::vector<Values> rows;
    company.each_row(select, [&](const Values& values) { rows.push_back(values); });
    return rows;
}

// Values meet fields by position, so `fields` must follow the order of the select; surplus values
// or fields are passed over. The workspace holds the cursor, and a later delivery under the same
// alias closes it.
Cursor& deliver(Workspace& workspace, const QString& alias, Fields fields,
                const std::vector<Values>& rows) {
    std::vector<Record> records;
    records.reserve(rows.size());
    for (const Values& values : rows) {
        Record row;
        for (std::size_t at = 0; at < fields.size() && at < values.size(); ++at)
            row.set(Cell(fields[at].name, fields[at].fit(values[at])));
        records.push_back(std::move(row));
    }
    workspace.close(alias);
    Cursor& cursor = workspace.create({lower(alias), std::move(fields)});
    for (const Record& row : records)
        cursor.append(row);
    cursor.first();
    return cursor;
}

Cursor& deliver(Workspace& workspace, Database& company, const QString& alias, Fields fields,
                const Sql& select) {
    // The rows are read before the old cursor is closed, so a failing query leaves that one in
    // place.
    return deliver(workspace, alias, std::move(fields), rows_of(company, select));
}

QStringList warehouses(Database& company) {
    QStringList codes;
    company.each_row(Sql("SELECT " + quoted(sklady::sklad.name()) + " FROM " +
                         quoted(sklady::table) + " ORDER BY " + quoted("id_riadok")),
                     [&](const Values& values) {
                         const QString code = values.at(0).text().trimmed();
                         if (!code.isEmpty())
                             codes << code;
                     });
    return codes;
}

// With `stav` as the base name, the code "HL 1" gives `stavhl1`. Codes that differ only in case or
// spaces give the same column.
QString stock_column(const QString& warehouse) {
    return lower(QString(druh_skl::stav.name()) + QString(warehouse).remove(' '));
}

}  // namespace ravik::stock

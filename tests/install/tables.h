#pragma once

#include "platform/store/database.h"
#include "platform/store/inserter.h"
#include "platform/store/transaction.h"

namespace ravik {

/// Adds rows, each with a value for every column in order.
inline void add_rows(Database& database, const QString& table, const std::vector<Values>& rows) {
    Transaction adding(database);
    Inserter inserter(database, table, names_of(database.structure(table).fields));
    for (const Values& row : rows)
        inserter.add(row);
    inserter.finish();
    adding.commit();
}

inline void make_table(Database& database, const Table& table,
                       const std::vector<Values>& rows = {}) {
    if (database.has_table(table.name))
        database.drop_table(table.name);
    database.create_table(table);
    add_rows(database, table.name, rows);
}

/// The rows in stored order, such as "a,1 b,2": of the columns named, or of all.
inline QString rows_of(Database& database, const QString& table, QStringList columns = {}) {
    if (columns.isEmpty())
        columns = names_of(database.structure(table).fields);
    QStringList rows;
    for (const Record& row : database.select(table)) {
        QStringList cells;
        for (const QString& column : columns)
            cells << row.value(column).text();
        rows << cells.join(',');
    }
    return rows.join(' ');
}

}  // namespace ravik

#pragma once

// Pieces of the stock methods, which compute on the company's server and bring back only their
// result. Each statement is written once for both engines of a company on a server; where they
// differ, the dialect decides.

#include "platform/store/database.h"
#include "platform/store/workspace.h"

namespace ravik::stock {

bool on_sql_server(const Database& company);

/// A table of this connection alone: "#name" on SQL Server, a temporary table elsewhere.
QString work_table(const Database& company, const QString& name);
Sql drop_work_table(const Database& company, const QString& name);
/// Fills a new work table with the rows of `select`, which begins with "SELECT" and has one FROM.
Sql create_work_table(const Database& company, const QString& name, const Sql& select);

/// What a statement that sums all the stock lines may take on PostgreSQL, for the rest of its
/// transaction: memory enough to sort the sums of some 100,000 cards without spilling them to
/// disk, and no compiling of the statement, which cost more than it saved. Nothing elsewhere.
std::vector<Sql> for_summing_all_lines(const Database& company);

/// On PostgreSQL, has new rows of `table` fill no more than `fill` per cent of a page, so that a
/// statement can rewrite them in place, without new entries in the indexes. The rows in place
/// move into such pages as they are next written. A table that already has its fill, or that
/// another login owns, is left as it is. Throws `StoreError`.
void keep_room_on_pages(Database& company, const QString& table, int fill);

/// Sets columns of `table` (alias `t`) from the rows of `from` (alias `s`) that meet `join`.
Sql update_from(const Database& company, const QString& table, const QString& sets, const Sql& from,
                const Sql& join);

/// The expression trimmed of blanks on both sides.
QString trimmed(const QString& expression);
/// A document that the closing has not archived.
QString not_archived(const QString& alias);

/// The columns of a delivered cursor, each with the type of the source table's column of that
/// name, as the company has them. A name that the table lacks takes `otherwise`.
Fields columns_of(Database& company, const QString& table, const QStringList& names);

/// The rows of `select`, each as its values.
std::vector<Values> rows_of(Database& company, const Sql& select);
/// Puts rows, column for column, into a work cursor `alias` of `fields`, in place of one that is
/// open.
Cursor& deliver(Workspace& workspace, const QString& alias, Fields fields,
                const std::vector<Values>& rows);
/// The same with the rows of `select`.
Cursor& deliver(Workspace& workspace, Database& company, const QString& alias, Fields fields,
                const Sql& select);

/// The warehouses of `sklady` in the table's order, trimmed, without blank codes.
QStringList warehouses(Database& company);
/// A warehouse's stock column of the cards: "stav" and the code without blanks.
QString stock_column(const QString& warehouse);

}  // namespace ravik::stock

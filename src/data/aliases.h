#pragma once

// Small things that saving, numbering and the record form all do with tables.

#include "frame/context.h"

namespace ravik {

/// The open aliases of a list divided by commas, in its order.
std::vector<Cursor*> open_among(const Workspace& workspace, const QString& aliases);
/// The list divided by commas names the alias as a whole item: "pdph" is not in "pdphkv".
bool whole_item(const QString& list, const QString& alias);
/// The alias as it is open, or else its table, opened with this buffering.
Cursor& opened(const Context& context, const QString& alias, Buffering buffering);

/// Stands on a record, or on the first row when it is gone.
void return_to(Cursor& rows, qint64 record);
/// Looks at the table afresh and returns to the current record.
void requery(Cursor& rows);

/// The table has the column, and of its declared kind; a memo and a text stand for each other.
bool holds(const Table& table, const ColumnInfo& column);

}  // namespace ravik

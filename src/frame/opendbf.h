#pragma once

// Tables by name, wherever they live: in the workspace's database (the company's or an archive's),
// else in the company's folder, else in the program folder.

#include "frame/context.h"

namespace ravik {

/// Opens the table under its own name, or `options.alias`; on a server in its default order.
/// Narrow it with `Cursor::restrict_to`.
///
/// An alias that is open stays where it stands, with its order, filter and edits, but is the whole
/// table again: its restriction is lifted. It takes the buffering asked for unless edits wait, and
/// is opened anew only to change between shared and exclusive use. A work cursor, and any alias
/// beginning with "_", is left as it is.
///
/// Throws `NotFound`, `InUse` or `LostConnection`, and the alias is then closed.
Cursor& opendbf(const Context& context, const QString& table, const CursorOptions& options = {});
/// The same, but null in place of an error.
Cursor* try_opendbf(const Context& context, const QString& table,
                    const CursorOptions& options = {});

/// The database that holds the table, for queries without a cursor. Throws as `opendbf` does.
Database& database_of(const Context& context, const QString& table);
bool table_exists(const Context& context, const QString& table);
/// Throws `Damaged`, naming the database and what it lacks, when a company's database holds none
/// of the company's tables, or, with `read_whole`, when any part of it cannot be read. Such a
/// database has been emptied, cut short or swapped: it must not be backed up over a good backup,
/// upgraded into an empty company, or worked on.
void require_company_tables(Database& database, bool read_whole = false);

/// Opens a declared table, which is first created in its home when it is nowhere. The name of a
/// definition table gives a work cursor of its settings: `premenna`, `typ` and `defahodn`.
Cursor& rvtabini(const Context& context, const QString& table, const CursorOptions& options = {});
/// A writable work copy of a system table (the opener's mode -1): of its stored rows, or of its
/// starting rows when it is stored nowhere. An alias that is open is left as it is.
Cursor& opendbf_copy(const Context& context, const QString& table);

/// Removes the table's deleted rows for good, after a question when `ask` is set, and leaves it
/// open. False when the user declines or somebody else has it open.
bool pakuj(const Context& context, const QString& table, bool ask);

}  // namespace ravik

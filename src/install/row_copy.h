#pragma once

// Copying the rows of a table into the table of the same name in another database. Columns are
// matched by name, and a value is converted where its column has changed its type. Each copy is
// part of the caller's transaction.

#include "platform/store/database.h"

namespace ravik {

void copy_table(Database& source, Database& target, const QString& table);

/// Copies in the order of `key`, and of the rows with one value of it only the first stored. Rows
/// that the tag's filter leaves out are all copied. The others are added to the table "del" + the
/// table's name in `keeper`, which is created when missing.
void copy_without_duplicates(Database& source, Database& target, const QString& table,
                             const Tag& key, Database& keeper);

/// Copies into a table that may hold rows already. A row replaces the one of the same primary key;
/// without such a key, it is added as far as the source has more copies of it than the target.
void merge_table(Database& source, Database& target, const QString& table);

}  // namespace ravik

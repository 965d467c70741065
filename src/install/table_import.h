#pragma once

#include "platform/os/secrets.h"
#include "platform/store/database.h"
#include "schema/catalogue.h"

namespace ravik {

/// Adds the rows of a file to a table, all or nothing, and answers their count. A table that is
/// missing is created from its declaration; secret columns are sealed with `key`.
///
/// A file named "*.dbf" is a DBF table, whose deleted rows and unknown columns are passed over. Any
/// other is UTF-8 CSV with a header row, ISO dates and 0/1 for logicals. Columns left out or empty
/// get their empty value. A value that would be cut is an error, and errors name line and column.
qint64 import_table(Database& database, const QString& table, const QString& path,
                    const SecretKey& key, const Catalogue& declared = catalogue());

/// Throws `BadValue` for a text that `field` would cut. The message leaves the text out.
void require_room(const Field& field, const Value& value);

}  // namespace ravik

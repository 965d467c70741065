#pragma once

// Data folders of the DOS edition, written byte by byte as that edition wrote them: tables in the
// layout of dBASE III with their memos in DBT files and text in code page 895, and the backup
// marker as a binary file of saved variables.

#include "platform/core/value.h"
#include "platform/store/database.h"
#include "schema/dos_edition.h"

#include <map>

namespace ravik {

using DosRows = std::vector<Values>;

struct DosTableOptions {
    uchar page_mark = 0;  ///< What the header says of the code page; the DOS edition said nothing.
    /// Rows whose deleted mark is set, by their place.
    std::vector<int> deleted;
};

/// Writes `folder/file` and, when it has memos, its DBT file. A text is padded or cut to its width.
void write_dos_table(const QString& folder, const DosLayout& layout, const DosRows& rows,
                     const DosTableOptions& options = {});
/// The layout of that file among the DOS edition's.
const DosLayout& dos_layout(const QString& file);

/// A value of the marker; a text, a number, a date or a logical.
using DosMarkerValues = std::vector<std::pair<QString, Value>>;
QByteArray dos_marker_bytes(const DosMarkerValues& values);

/// A firm's data of the DOS edition, in every file that the conversion table names, with the
/// cases that the conversion must handle. Its rows are listed by file.
std::map<QString, DosRows> sample_dos_firm();
/// Writes them, with a marker of a plain backup made on 15.1.2001 at 10:20.
void write_dos_firm(const QString& folder);

/// The values of some columns of every row of a table, as text, divided by "|": what a converted
/// table holds, to compare.
QStringList columns_of(Database& database, const QString& table, const QStringList& columns);

}  // namespace ravik

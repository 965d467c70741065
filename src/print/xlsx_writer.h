#pragma once

#include "platform/store/cursor.h"

namespace ravik {

/// What an XLSX sheet shows of a cursor: the columns by name, each headed by its caption or, for
/// want of one, its name.
struct XlsxColumns {
    QStringList names;
    QStringList captions;
    bool leaves_empty_blank = false;  ///< An empty value leaves its cell blank, as a null does.
};

/// Writes a workbook of one sheet, a row of captions and then a row of each row of `rows`, into
/// `path`. The sheet's XML is made a row at a time as the archive compresses it, so that neither
/// the rows nor the sheet are held in memory or copied on disk. Throws `FileError`.
void write_xlsx(const QString& path, Cursor& rows, const XlsxColumns& columns);

}  // namespace ravik

#pragma once

// A workbook in the format of Excel 5.0 (BIFF5 in a compound file), written by us: no packaged
// library writes it.

#include "platform/core/value.h"

namespace ravik {

/// One sheet of cells, kept in memory and written at once. Texts are text cells in Windows-1250,
/// never formulas; dates show as 31.12.2026, and moments with their time.
class BiffSheet {
public:
    static constexpr int max_rows = 16384;
    static constexpr int max_columns = 256;
    static constexpr int max_text = 255;

    /// Throws `BadValue` beyond the format's rows or columns.
    /// A text is cut to `max_text`, and a character that the code page lacks is replaced.
    void add_row(const Values& cells);

    /// The whole file.
    QByteArray workbook(const QString& sheet_name) const;

private:
    QByteArray cells_;
    int rows_ = 0;
    int columns_ = 0;
    std::vector<int> widths_;  ///< In characters, of the columns that hold dates; 0 elsewhere.
};

}  // namespace ravik

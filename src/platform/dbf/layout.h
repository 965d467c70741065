#pragma once

// The header of a DBF file and the places of cells in its records.

#include "platform/core/code_page.h"
#include "platform/core/error.h"
#include "platform/core/field.h"
#include "platform/os/files.h"

namespace ravik {

/// How a cell is stored, by the letter in the header.
enum class DbfType : char {
    Character = 'C',
    Varchar = 'V',
    Numeric = 'N',
    Float = 'F',
    Integer = 'I',
    Double = 'B',
    Currency = 'Y',
    Logical = 'L',
    Date = 'D',
    DateTime = 'T',
    Memo = 'M',
    General = 'G',
    Picture = 'P',
    Blob = 'W',
    NullFlags = '0',
};

struct DbfColumn {
    Field field;
    DbfType type;
    int offset = 0;  ///< In the record, whose first byte is the deleted mark.
    int size = 0;
    int null_bit = -1;   ///< In the record's flags; -1 when it cannot be null.
    int short_bit = -1;  ///< Set when the last byte of a varchar holds its length.

    bool is_memo() const { return field.type.kind == Kind::Memo || field.type.kind == Kind::Blob; }
};

struct DbfLayout {
    static constexpr char deleted_mark = '*';
    static constexpr char end_of_file = 0x1A;

    /// For a new table. Throws `BadValue` for fields that the format cannot hold.
    static DbfLayout of(const Fields& fields, CodePage page, bool nullable, bool dbase = false);
    /// Also checks that the file is long enough for all its rows.
    static DbfLayout read(const InputFile& file, std::optional<CodePage> page);

    /// With the names that the columns have now, which must be short.
    QByteArray header(QDate modified) const;
    bool has_memos() const { return std::ranges::any_of(columns, &DbfColumn::is_memo); }

    std::vector<DbfColumn> columns;
    CodePage page = CodePage::Windows1250;
    qint64 row_count = 0;
    int header_size = 0;
    int record_size = 1;
    int flags_offset = 0;
    int flags_size = 0;
    /// Memos in a DBT file in place of an FPT file: the layout of dBASE III.
    bool has_dbase_memos = false;
};

/// The file beside `table` with another extension, which is in capitals when the table's is.
QString companion_path(const QString& table, const QString& extension);
Damaged damaged_table(const QString& path, const QString& reason);

}  // namespace ravik

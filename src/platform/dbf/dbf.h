#pragma once

// DBF tables, read and written row by row in constant memory. Beside `x.dbf` lie its memos,
// `x.fpt`, and `x.nam` with the full names of the columns that a DBF header cannot hold, so callers
// see only full names. A file that breaks the format is `Damaged`.

#include "platform/core/code_page.h"
#include "platform/core/field.h"

#include <memory>
#include <optional>

namespace ravik {

struct DbfRow {
    Values values;  ///< One for each field.
    bool deleted = false;
};

/// Reads the tables of dBASE III and of FoxPro, old and visual.
class DbfReader {
public:
    /// `page` holds over the file's own mark. A file without a mark is in Windows-1250.
    explicit DbfReader(const QString& path, std::optional<CodePage> page = {});
    ~DbfReader();

    /// Double and currency columns are numbers; general and binary ones are blobs.
    const Fields& fields() const;
    qint64 row_count() const;  ///< With the rows marked deleted.

    /// Nothing after the last row. Texts come without trailing blanks and a blank cell as the
    /// empty value. Null is a null, or a number that had overflowed into asterisks.
    std::optional<DbfRow> next();
    void rewind();

private:
    struct Source;
    std::unique_ptr<Source> source_;
};

struct DbfOptions {
    CodePage page = CodePage::Windows1250;
    bool keeps_nulls = false;  ///< Otherwise a null is written as the empty value.
    /// The layout of dBASE III, with its memos in a DBT file, for programs that read no later one.
    /// It holds no nulls and no binary contents.
    bool dbase = false;
};

/// Writes a Visual FoxPro table, or one of dBASE III. Until `commit`, the files of that name stay as they were.
class DbfWriter {
public:
    DbfWriter(const QString& path, const Fields& fields, DbfOptions options = {});
    ~DbfWriter();

    /// A text is cut to its width. Throws `BadValue`, and adds no row, for a value of another type
    /// or a number that does not fit.
    void add(const Values& values, bool deleted = false);
    void commit();

    qint64 row_count() const;
    /// What the code page could not hold. The caller says so.
    const Replaced& replaced() const;

private:
    struct Target;
    std::unique_ptr<Target> target_;
};

/// Those of the table's files that exist: what must be copied, packed or removed together.
QStringList dbf_files(const QString& path);

/// The size that a table's file, or its memo file (FPT or DBT), has by the header at its `start`,
/// so that what grows beyond it is known to be no such file; nothing for a file of another kind,
/// or a start too short to tell.
std::optional<qint64> size_by_header(const QString& name, QByteArrayView start);

}  // namespace ravik

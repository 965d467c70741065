#pragma once

// The tables of the DOS edition on their way into this one. A conversion holds a table in memory
// while it renames, widens and fills its columns, and keeps what it made in the database of its
// conversion folder. The DOS files themselves are only read.

#include "platform/core/code_page.h"
#include "platform/store/database.h"

namespace ravik {

/// A table's structure and rows, changed as a whole.
class WorkTable {
public:
    WorkTable() = default;
    explicit WorkTable(Fields fields) : fields_(std::move(fields)) {}

    /// A table of the DOS edition. Its text is read in code page 895, whatever its header says,
    /// and what Windows-1250 cannot hold is replaced and counted in `replaced`. Rows marked
    /// deleted stay behind. Throws `Damaged` for a file that breaks the format, and for a byte in
    /// its text that the page gives no character (a control character outside a memo's breaks).
    static WorkTable read_dos(const QString& path, Replaced& replaced);
    /// Throws `NotFound` when the database has no such table.
    static WorkTable load(Database& database, const QString& table);
    /// Replaces the table of that name, all or nothing.
    void save(Database& database, const QString& table) const;

    const Fields& fields() const { return fields_; }
    std::vector<Values>& rows() { return rows_; }
    const std::vector<Values>& rows() const { return rows_; }
    qsizetype size() const { return std::ssize(rows_); }
    bool empty() const { return rows_.empty(); }

    bool has(QStringView column) const { return index_of(fields_, column) >= 0; }
    bool has_text(QStringView column) const;
    /// Throws `NotFound`.
    int place(QStringView column) const;
    const Field& field(QStringView column) const { return fields_[place(column)]; }

    /// The value as its column holds it.
    Value get(qsizetype row, QStringView column) const { return rows_[row][place(column)]; }
    QString text(qsizetype row, QStringView column) const { return get(row, column).text(); }
    Decimal number(qsizetype row, QStringView column) const;
    QDate date(qsizetype row, QStringView column) const;
    /// Fitted to the column: a text is cut to its width.
    void set(qsizetype row, QStringView column, const Value& value);

    /// Does nothing when the table has such a column already.
    void add_column(const Field& field);
    /// Nothing when there is no column `from`.
    void rename(const QString& from, const QString& to);
    /// Another width or type; the values are kept as far as the new type holds them.
    void change(const QString& column, FieldType type);
    /// A row of empty values; answers its place.
    qsizetype add_row();
    /// The rows of `other`, by column name; columns that this table lacks are passed over.
    void append(const WorkTable& other);
    /// Keeps the rows for which `keep` holds, in their order.
    void keep_rows(const std::function<bool(qsizetype)>& keep);
    /// A stable sort by the values that `key` gives.
    void sort_by(const std::function<QString(qsizetype)>& key);

private:
    Fields fields_;
    std::vector<Values> rows_;
};

/// The key of a code list in its tree: the code and "_". The parent is the code one character
/// shorter, and "0_" above the top codes. Each is cut to its column's width.
void fill_tree(WorkTable& table, const QString& code_column);

/// Takes out the rows whose key repeats that of an earlier row, compared exactly, and answers
/// them. The first row of each key stays, and the rows keep their order.
WorkTable take_duplicates(WorkTable& table, const QString& key);

/// Replaces the rows of a table of the company by those of `source`, matched by column name.
/// Columns that the table lacks are passed over, and one that is narrower than the source's is
/// widened first. Throws `Damaged`, before anything changes, when the table has none of the
/// source's columns. Use it inside a transaction.
void replace_rows(Database& target, const QString& table, const WorkTable& source);

}  // namespace ravik

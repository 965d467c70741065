#pragma once

#include "platform/store/database.h"

namespace ravik {

class Cursor;

/// Adds many rows quickly, in small memory. Use it inside a `Transaction`. Relations are not
/// checked, and a failure may surface a few rows after the one at fault.
class Inserter {
public:
    /// `columns` names the values of each row. Those that the table lacks are passed over, and the
    /// table's other columns stay empty.
    Inserter(Database& database, const QString& table, const QStringList& columns);

    void add(const Values& row);
    /// Stores the rows that still wait.
    void finish();

private:
    struct Target {
        int source;  ///< The place of its value in a row.
        const Field* field;
        bool has_twin;
        bool has_plain_twin;
    };

    Database& database_;
    std::shared_ptr<const Layout> layout_;
    std::vector<Target> targets_;
    QString first_row_;  ///< The statement for one row, and the marks of each further one.
    QString row_marks_;
    Values waiting_;
    int waiting_rows_ = 0;
    qsizetype waiting_bytes_ = 0;
};

/// Sets aside the indexes of a table that is about to take many rows, so that SQLite builds each
/// one once, sorted, in place of keeping all of them up to date row by row. `rebuild` brings them
/// back; inside a transaction a failure, a row against a unique index among them, leaves the table
/// as it was. Servers keep their indexes.
class IndexesAside {
public:
    IndexesAside(Database& database, const QString& table);
    void rebuild();

private:
    Database& database_;
    QStringList definitions_;
};

/// Adds the rows that `source` shows, in its order, to a table, by column name and all or nothing.
/// Answers their count.
qint64 copy_rows(Cursor& source, Database& target, const QString& table);

}  // namespace ravik

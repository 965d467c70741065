#pragma once

#include "platform/dbf/dbf.h"
#include "platform/store/database.h"

namespace ravik {

/// A table of a backup, read as today's structure needs it. The file itself is never changed.
class BackupTable {
public:
    explicit BackupTable(const QString& path);

    const Fields& fields() const { return fields_; }
    qint64 row_count() const { return file_->row_count(); }
    /// Nothing after the last row. Rows marked deleted are passed over.
    std::optional<Values> next();
    void rewind() { file_->rewind(); }

    /// Renames the columns that older payroll tables had under other names.
    void adapt_payroll(const QString& live_table);
    /// For a company whose partner codes have six characters: those of four get "00" in front.
    void widen_partner_codes();
    /// Adds the numeric column `primkey` where there is none.
    void require_counter();
    /// Numbers `primkey` from `last` + 1 on, in the order of reading.
    void renumber_after(qint64 last);

    /// Adds all rows to a table, by column name. Use it inside a transaction.
    void append_to(Database& database, const QString& table,
                   const std::function<void()>& now_and_then);

private:
    int text_column(QStringView name) const;  ///< -1 when there is none.

    std::unique_ptr<DbfReader> file_;
    Fields fields_;
    std::vector<std::function<void(Values&)>> changes_;
};

/// The counter key of the tables that have one.
inline constexpr Column<qint64> counter_key{"primkey", types::number(15)};
/// 0 for an empty table.
qint64 largest_counter(Database& database, const QString& table);

/// The rows whose column holds the key, blanks on either side aside. An index can serve it.
Sql holds_key(const Field& column, const Value& key);
/// Marks those rows deleted.
void remove_rows(Database& database, const QString& table, const Sql& which,
                 const Record& last_change = {});

}  // namespace ravik

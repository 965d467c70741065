#pragma once

#include "platform/core/settings.h"
#include "platform/report/render.h"
#include "platform/store/cursor.h"

namespace ravik {

/// The names that a layout reads: the host's texts (also as `m.name`), the row's columns and
/// whatever lies around the row; `rvar.name` are the report's variables.
class PrintScope : public Scope {
public:
    /// All three must outlive it.
    PrintScope(const Scope& row, const Settings& texts, const Settings& rvar)
        : row_(row), texts_(texts), rvar_(rvar) {}

    std::optional<Value> value(const QString& alias, const QString& name) const override;
    std::optional<RowState> row_state(const QString& alias) const override {
        return row_.row_state(alias);
    }
    std::optional<Value> call(const QString& function, const Values& arguments) const override {
        return row_.call(function, arguments);
    }

private:
    const Scope& row_;
    const Settings& texts_;
    const Settings& rvar_;
};

/// The rows of a cursor that meet a condition, in the cursor's order. The cursor must outlive it,
/// and it moves the cursor.
class CursorRows : public ReportRows {
public:
    CursorRows(Cursor& cursor, const QString& condition, const Settings& texts,
               const Settings& rvar);

    qsizetype count() const override { return std::ssize(records_); }
    const Scope& row(qsizetype index) override;

private:
    Cursor& cursor_;
    std::vector<qint64> records_;
    PrintScope scope_;
};

/// A layout of a folder, or one built into the program. Throws `FileError` or `ReportError`.
ReportLayout layout_of(const QString& path);

}  // namespace ravik

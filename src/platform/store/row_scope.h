#pragma once

#include "platform/store/cursor.h"

namespace ravik {

/// The names of an expression that is about one row of a cursor: its current row, or one that a
/// filter is being tried on.
class Cursor::RowScope final : public Scope {
public:
    explicit RowScope(const Cursor& cursor, const Stored* tried = nullptr)
        : cursor_(cursor), tried_(tried) {}

    std::optional<Value> value(const QString& alias, const QString& name) const override;
    std::optional<RowState> row_state(const QString& alias) const override;
    std::optional<Value> call(const QString& function, const Values& arguments) const override {
        return outer().call(function, arguments);
    }

    /// What lies around the row: the other aliases and the settings.
    const Scope& outer() const;

private:
    bool is_own(const QString& alias) const { return alias.isEmpty() || alias == cursor_.alias_; }

    const Cursor& cursor_;
    const Stored* tried_;
};

}  // namespace ravik

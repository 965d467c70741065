#pragma once

#include "platform/core/clock.h"
#include "platform/core/settings.h"
#include "platform/expr/expression.h"

namespace ravik {

/// The outermost scope: each setting as `name` and as `m.name`, and DATE(), DATETIME() and TIME().
/// It reads them when asked, so both must outlive it.
class SettingsScope : public Scope {
public:
    SettingsScope(const Settings& settings, const Clock& clock)
        : settings_(settings), clock_(clock) {}

    std::optional<Value> value(const QString& alias, const QString& name) const override;
    std::optional<Value> call(const QString& function, const Values& arguments) const override;

private:
    const Settings& settings_;
    const Clock& clock_;
};

}  // namespace ravik

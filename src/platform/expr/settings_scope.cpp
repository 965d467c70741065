/*
 * Looks a name up in the settings and takes the current date or time from the clock, answering
 * nullopt for an unknown alias, an unknown function or a call with arguments.
 */
#include "platform/expr/settings_scope.h"

namespace ravik {

std::optional<Value> SettingsScope::value(const QString& alias, const QString& name) const {
    return alias.isEmpty() || alias == u"m" ? settings_.find(name) : std::nullopt;
}

std::optional<Value> SettingsScope::call(const QString& function, const Values& arguments) const {
    if (!arguments.empty())
        return std::nullopt;
    if (function == u"date")
        return clock_.today();
    if (function == u"datetime")
        return clock_.now().whole_seconds();
    if (function == u"time")
        return clock_.now().time().toString("HH:mm:ss");
    return std::nullopt;
}

}  // namespace ravik

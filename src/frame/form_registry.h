#pragma once

#include "frame/context.h"
#include "platform/core/value.h"

#include <QMap>
#include <functional>

namespace ravik {

/// The forms and programs of the suite, found by the names that menus, data and rules use.
///
/// Text in data never names code directly: a name is looked up here, without regard to letter
/// case, and an unknown one is a clear error. Each subsystem that has windows offers a function
/// that adds its own, and the program wires them together, so no layer needs a higher one.
class FormRegistry {
public:
    /// Opens the form on the caller's context and waits for its answer; null when it was
    /// cancelled or has none. It may throw `Error`, which the caller tells the user.
    using Opener = std::function<Value(const Context& context, const Values& arguments)>;

    /// A later opener of the same name replaces the earlier one.
    void add(const QString& name, const Opener& opener);
    bool has(const QString& name) const;
    /// Throws `Error` naming the form when nothing of that name is registered.
    Value open(const QString& name, const Context& context, const Values& arguments = {}) const;
    /// The registered names, in lower case and sorted.
    QStringList names() const { return openers_.keys(); }

private:
    QMap<QString, Opener> openers_;
};

/// An opener's argument at that place, as text; empty when it is missing or empty.
QString argument_text(const Values& arguments, std::size_t at);

}  // namespace ravik

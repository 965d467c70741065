#pragma once

#include "platform/core/value.h"

#include <QMap>
#include <functional>

namespace ravik {

class OrderSession;

/// The dialogs that work on the order in a form: its actions, lines, deposit and the like. The
/// rules name them; the program adds them, so that the order form needs none of their windows.
///
/// The order window's `OrderHost::run` looks a name up here first, and then among the suite's
/// forms, which see only the form's context.
class OrderDialogs {
public:
    /// Works on the form's order and answers; null when it was cancelled or has none. It may throw
    /// `Error`, which the caller tells the user.
    using Opener = std::function<Value(OrderSession& order, const Values& arguments)>;

    /// A later opener of the same name replaces the earlier one. Names are blind to case.
    void add(const QString& name, const Opener& opener);
    bool has(const QString& name) const;
    /// Throws `Error` naming the dialog when nothing of that name is registered.
    Value open(const QString& name, OrderSession& order, const Values& arguments = {}) const;

private:
    QMap<QString, Opener> openers_;
};

}  // namespace ravik

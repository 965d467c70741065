#pragma once

#include "platform/expr/expression.h"

namespace ravik {

/// The arguments of one call, already checked against the function's signature.
struct Arguments {
    const Values& values;
    const Scope& scope;

    bool has(size_t place) const { return place < values.size(); }
    const Value& operator[](size_t place) const { return values[place]; }
    QString text(size_t place) const {
        return has(place) ? values[place].as<QString>() : QString();
    }
    Decimal number(size_t place) const { return values[place].as<Decimal>(); }
    /// The whole part, kept so small that adding two cannot overflow.
    int whole(size_t place, int otherwise = 0) const;
    QDate date(size_t place) const { return values[place].as<QDate>(); }
    DateTime moment(size_t place) const { return values[place].as<DateTime>(); }
};

/// A function of the language itself.
struct BuiltIn {
    const char* name;
    /// A letter for each argument: C a text, N a number, D a date or date-time, X anything. A small
    /// letter may be left out, and a closing * admits any number of further arguments.
    std::string_view signature;
    Value (*body)(const Arguments&);

    bool accepts(const Values& arguments) const;
};

/// The function called `name`, or whose name begins with these four or more letters; else null.
const BuiltIn* find_built_in(const QString& name);

}  // namespace ravik

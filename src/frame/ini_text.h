#pragma once

// The text of a settings file: lines of a name, " = " and a literal.

#include "platform/core/value.h"

namespace ravik {

struct IniLine {
    QString name;
    Value value;
};

/// The lines that pair a name with a literal. Nothing else is read, and nothing is evaluated.
std::vector<IniLine> parse_ini(const QString& text);
/// One line with its CR LF. Throws `BadValue` when it is too long to be read back.
QString ini_line(const QString& name, const Value& value);

}  // namespace ravik

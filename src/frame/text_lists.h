#pragma once

// Lists held in one text, divided by a delimiter.

#include <QStringList>

namespace ravik {

/// The list with `item` at its end. The delimiter "CRLF" means a line break.
QString addtostring(const QString& item, const QString& list, const QString& delimiter = ",");
/// The trimmed pieces of a list, empty ones included; none for a blank text.
QStringList aretaz(const QString& list, const QString& delimiter = ",");

}  // namespace ravik

#pragma once

// A file's attribute letters. Here a file is read-only ("R") when its owner may not write it and
// hidden ("H") when its name begins with a point; each is an archive ("A") and none the system's.

#include <QString>

namespace ravik {

/// False, and nothing changed, for a missing file and for letters that it cannot be given.
bool setattrib(const QString& path, const QString& letters = "A");
/// Empty for a missing file.
QString getattrib(const QString& path);

}  // namespace ravik

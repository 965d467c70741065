#pragma once

#include "platform/core/settings.h"

namespace ravik {

/// What a `*.mem` file holds. Every value comes back with its type and to the last digit.
struct SavedVariables {
    using Rows = std::vector<Values>;

    Settings values;
    QMap<QString, Rows> arrays;  ///< By name, in lower case.

    friend bool operator==(const SavedVariables&, const SavedVariables&) = default;
};

/// Throws `FileError` for a file that is missing or forbidden, and `Damaged`.
SavedVariables read_variables(const QString& path);
/// The same, but a missing file holds nothing.
SavedVariables read_variables_if_any(const QString& path);
/// Replaces the file with JSON that a person can read.
void write_variables(const QString& path, const SavedVariables& variables);

}  // namespace ravik

#pragma once

#include <QString>

namespace ravik {

/// Unpacks a CAB package over a folder. Nothing is replaced unless all of it unpacks, and stays
/// inside the folder.
void q_xunpack(const QString& package, const QString& folder);

/// Applies what waits in the folder UPDATE: the executable, or else the package. An executable
/// that cannot be copied waits for the next start; a package is deleted even when it is refused.
/// Throws what went wrong.
void apply_waiting_update(const QString& program_folder);

}  // namespace ravik

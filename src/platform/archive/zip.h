#pragma once

#include "platform/archive/archive.h"

namespace ravik {

/// With a password the files are encrypted by AES-128, as WinZip does it. For no entries it writes
/// nothing and answers false.
bool pack_zip(const QString& path, const ArchiveEntries& entries, const QString& password = {},
              const ArchiveProgress& progress = {});

/// Replaces files in `folder`, which is made when missing, and answers their paths. An archive
/// that is not encrypted ignores the password. The `limits` hold as `UnpackLimits` says.
QStringList unpack_zip(const QString& path, const QString& folder, const QString& password = {},
                       const ArchiveProgress& progress = {}, const UnpackLimits& limits = {});

}  // namespace ravik

#pragma once

#include "platform/archive/archive.h"

#include <optional>

namespace ravik {

/// With a password the files are encrypted by AES-128, as WinZip does it. For no entries it writes
/// nothing and answers false.
bool pack_zip(const QString& path, const ArchiveEntries& entries, const QString& password = {},
              const ArchiveProgress& progress = {});

/// The most that the entry `name` may unpack to, whatever the archive's directory says, such as
/// what a table's header makes; nothing where only the directory knows. It is asked with no bytes
/// before anything is unpacked, and again with the entry's first bytes (all of a short one).
using EntryLimit = std::function<std::optional<qint64>(const QString& name, QByteArrayView start)>;

struct UnpackLimits {
    EntryLimit largest;
    /// The bytes free where the files are unpacked; by default those of its volume.
    std::function<qint64(const QString& folder)> free_space;
};

/// Replaces files in `folder`, which is made when missing, and answers their paths. An archive
/// that is not encrypted ignores the password. An entry that grows past its limit is `Damaged`,
/// and an archive whose files would not fit where they are unpacked is a `FileError`, refused
/// before anything is written.
QStringList unpack_zip(const QString& path, const QString& folder, const QString& password = {},
                       const ArchiveProgress& progress = {}, const UnpackLimits& limits = {});

}  // namespace ravik

#pragma once

#include "platform/archive/archive.h"
#include "platform/os/files.h"

namespace ravik {

/// With a password the files are encrypted by AES-128, as WinZip does it. For no entries it writes
/// nothing and answers false.
bool pack_zip(const QString& path, const ArchiveEntries& entries, const QString& password = {},
              const ArchiveProgress& progress = {});

/// A part of a package that is made as it is packed: `read` fills up to `length` bytes of `data`
/// and answers how many, 0 once the part is whole. It may throw, which ends the packing.
struct StreamedEntry {
    QString name;
    std::function<qint64(char* data, qint64 length)> read;
};

/// Writes a ZIP of the deflated parts, each read once, in order, as it is compressed: nothing of
/// them is held whole in memory or copied on disk. The file is replaced only when it is whole.
/// Throws `FileError`, or what a part's reader threw.
void pack_zip_streamed(const QString& path, const std::vector<StreamedEntry>& entries);

/// Replaces files in `folder`, which is made when missing, and answers their paths. An archive
/// that is not encrypted ignores the password. The `limits` hold as `UnpackLimits` says. Into a
/// working folder whose files are read and thrown away, `AtomicFile::Durability::Scratch` waits
/// for no disk.
QStringList unpack_zip(const QString& path, const QString& folder, const QString& password = {},
                       const ArchiveProgress& progress = {}, const UnpackLimits& limits = {},
                       AtomicFile::Durability durability = AtomicFile::Durability::Synced);

}  // namespace ravik

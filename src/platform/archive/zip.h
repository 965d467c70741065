#pragma once

#include "platform/archive/archive.h"
#include "platform/os/files.h"

#include <optional>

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
/// Into a working folder whose files are read and thrown away, `AtomicFile::Durability::Scratch`
/// waits for no disk.
QStringList unpack_zip(const QString& path, const QString& folder, const QString& password = {},
                       const ArchiveProgress& progress = {}, const UnpackLimits& limits = {},
                       AtomicFile::Durability durability = AtomicFile::Durability::Synced);

}  // namespace ravik

#pragma once

// What the CAB and ZIP archives share. Packing and unpacking stream, and either do everything or
// leave nothing behind. A cut or corrupt archive is `Damaged`; a full disk is a `FileError`.

#include "platform/core/error.h"

#include <QStringList>
#include <functional>
#include <optional>

namespace ravik {

/// A volume of a chained set is not there, or is one of another set.
class MissingVolume : public Damaged {
public:
    using Damaged::Damaged;
};

/// An entry's name leads out of the folder that the archive is unpacked into.
class UnsafeEntry : public Damaged {
public:
    using Damaged::Damaged;
};

/// The archive is encrypted, and the password is missing or wrong.
class WrongPassword : public Error {
public:
    using Error::Error;
};

struct ArchiveEntry {
    QString path;  ///< The file to pack.
    QString name;  ///< Its relative path in the archive.
};
using ArchiveEntries = std::vector<ArchiveEntry>;

/// Hears how many of the files' bytes are done. It may throw to cancel the work.
using ArchiveProgress = std::function<void(qint64 done, qint64 total)>;

/// The most that the entry `name` may unpack to, whatever the archive's directory says, such as
/// what a table's header makes; nothing where only the directory knows. It is asked with no bytes
/// before anything is unpacked, and again with the entry's first bytes (all of a short one).
using EntryLimit = std::function<std::optional<qint64>(const QString& name, QByteArrayView start)>;

/// What unpacking may write: an entry that grows past its limit is `Damaged`, and an archive whose
/// files would not fit where they are unpacked is a `FileError`, refused before anything is written.
struct UnpackLimits {
    EntryLimit largest;
    /// The bytes free where the files are unpacked; by default those of its volume.
    std::function<qint64(const QString& folder)> free_space;
};

/// The files directly in `folder` that fit `mask`.
ArchiveEntries entries_in(const QString& folder, const QString& mask = "*");
/// Those of its subfolders too. Links to folders are not followed.
ArchiveEntries entries_below(const QString& folder, const QString& mask = "*");

}  // namespace ravik

#pragma once

#include "platform/archive/archive.h"
#include "platform/os/files.h"

#include <memory>

namespace ravik {

inline constexpr qint64 usual_volume_size = 8'000'000;
inline constexpr qint64 smallest_volume_size = 40'000;

/// Writes a chained set of volumes, none larger than `volume_size`, and answers their paths; none
/// for no entries. The first is `path`. After "x.cab" or "x_1.cab" come "x_2.cab", "x_3.cab" ...,
/// and an older set of that name goes whole. One volume at a time is held in memory. The format
/// holds no file of 2 GB or more.
QStringList pack_cab(const QString& path, const ArchiveEntries& entries,
                     qint64 volume_size = usual_volume_size, const ArchiveProgress& progress = {});

/// Packs as `pack_cab` does, on a thread of its own, while the caller makes the files that follow.
/// A file must not change once it is given. Nothing is reported on the way: `commit` waits for the
/// files given and answers the volumes, or throws what went wrong. Until then, or when it is
/// dropped, the set of that name stays as it was.
class CabPacking {
public:
    explicit CabPacking(const QString& path, qint64 volume_size = usual_volume_size);
    ~CabPacking();
    Q_DISABLE_COPY_MOVE(CabPacking)

    /// An entry of a name given before is passed over.
    void add(const ArchiveEntries& entries);
    QStringList commit();

private:
    struct Worker;
    std::unique_ptr<Worker> worker_;
};

/// Moves a whole set into `folder` under the same names, replacing an older set of that name there.
/// Answers the new paths.
QStringList move_cab(const QStringList& volumes, const QString& folder);

/// Unpacks the whole set that the volume `path` belongs to, replacing files in `folder`, which is
/// made when missing. Answers the paths of the files. The `limits` hold as `UnpackLimits` says.
/// Into a working folder whose files are read and thrown away, `AtomicFile::Durability::Scratch`
/// waits for no disk.
QStringList unpack_cab(const QString& path, const QString& folder,
                       const ArchiveProgress& progress = {}, const UnpackLimits& limits = {},
                       AtomicFile::Durability durability = AtomicFile::Durability::Synced);

/// Sorts CAB files into archives, each a list of its volumes in order. An unreadable file is an
/// archive of its own and a broken chain is several, so that unpacking them tells what is wrong.
std::vector<QStringList> cab_archives(const QStringList& paths);

}  // namespace ravik

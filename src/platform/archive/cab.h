#pragma once

#include "platform/archive/archive.h"

namespace ravik {

inline constexpr qint64 usual_volume_size = 8'000'000;
inline constexpr qint64 smallest_volume_size = 40'000;

/// Writes a chained set of volumes, none larger than `volume_size`, and answers their paths; none
/// for no entries. The first is `path`. After "x.cab" or "x_1.cab" come "x_2.cab", "x_3.cab" ...,
/// and an older set of that name goes whole. One volume at a time is held in memory. The format
/// holds no file of 2 GB or more.
QStringList pack_cab(const QString& path, const ArchiveEntries& entries,
                     qint64 volume_size = usual_volume_size, const ArchiveProgress& progress = {});

/// Unpacks the whole set that the volume `path` belongs to, replacing files in `folder`, which is
/// made when missing. Answers the paths of the files.
QStringList unpack_cab(const QString& path, const QString& folder,
                       const ArchiveProgress& progress = {});

/// Sorts CAB files into archives, each a list of its volumes in order. An unreadable file is an
/// archive of its own and a broken chain is several, so that unpacking them tells what is wrong.
std::vector<QStringList> cab_archives(const QStringList& paths);

}  // namespace ravik

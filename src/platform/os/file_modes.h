#pragma once

#include <QString>
#include <sys/types.h>

namespace ravik {

// The access that files and folders get, for the other files of platform/os. Whatever the umask, a
// new file is the writer's to write and its group's to read (0640) and a new folder also its
// group's to enter (0750); nobody else may read them, which is how the tables are kept.

inline constexpr mode_t file_mode = 0640;
inline constexpr mode_t folder_mode = 0750;
/// The one exception, for a file that other accounts must read. No file of the shop's is such.
inline constexpr mode_t readable_file_mode = 0644;

/// One of the writer's groups, which a file it writes may keep.
bool is_own_group(gid_t group);
/// What a file of the writer's own that is replaced or added to keeps of its mode: never more
/// than `widest` allows, and nothing for others beyond reading.
mode_t narrowed(mode_t mode, mode_t widest = file_mode | 0110);

/// Opens a file for adding to it, made with `file_mode` when missing. One that the writer already
/// has is narrowed. -1 with errno on failure; a link as the last part of the path is refused.
int open_or_create(const QString& path, int flags);

}  // namespace ravik

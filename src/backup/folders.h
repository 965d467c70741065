#pragma once

#include <QStringList>

namespace ravik {

/// The file of a table in a backup's folder. Throws when the name leads out of the folder.
QString table_file(const QString& folder, const QString& table, const char* extension = ".dbf");

/// Whether a backup may be proposed on the disk mounted at `disk`: the user may write there, and it
/// is neither the root of the file system, which is the system's, nor `data_disk`, the disk of the
/// data itself.
bool may_propose_disk(const QString& disk, const QString& data_disk);

/// Removes the files of a folder, but for those whose names hold one of `spared`, in any case.
void remove_files(const QString& folder, const QStringList& spared);

// A backup to a folder is written into a folder of its own inside it, and takes the older
// backup's place only once it is whole and marked. At any moment the folder holds a whole backup,
// or the means to finish the move of one; a backup that is not whole is never found there.

/// Where a new backup of `folder` is written.
QString new_set_folder(const QString& folder);
/// Puts the marked new backup in the place of the older one. Its marker goes last.
void replace_with_new_set(const QString& folder);
/// After a run that was cut short: a marked new backup is put in place, and any other is dropped
/// unless `keep_unmarked`, for a restore, which must not take a backup that is being written.
void settle_new_set(const QString& folder, bool keep_unmarked = false);

}  // namespace ravik

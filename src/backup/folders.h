#pragma once

#include <QStringList>

namespace ravik {

/// The file of a table in a backup's folder. Throws when the name leads out of the folder.
QString table_file(const QString& folder, const QString& table, const char* extension = ".dbf");

/// Removes the files of a folder, but for those whose names hold one of `spared`, in any case.
void remove_files(const QString& folder, const QStringList& spared);

}  // namespace ravik

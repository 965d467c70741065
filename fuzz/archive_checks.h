#pragma once

// What the archive harnesses check after unpacking: nothing lands outside the target folder.

#include "harness.h"

#include "platform/archive/archive.h"

#include <QDir>
#include <QDirIterator>

namespace ravik::fuzz {

/// Two small files in a subfolder, as the backups pack them.
inline ArchiveEntries sample_entries() {
    scratch_file("a.txt", "Zákazka 1\r\n");
    QDir().mkpath(scratch() + "/sub");
    scratch_file("sub/b.dbf", QByteArray(300, 'x') + QByteArray("\0\x1a", 2));
    return {{scratch() + "/a.txt", "a.txt"}, {scratch() + "/sub/b.dbf", "sub/b.dbf"}};
}

/// The archive `name` of the scratch folder has been unpacked into its "out", giving `paths`.
inline void check_unpacked(const QString& name, const QStringList& paths) {
    const QString target = QDir(scratch() + "/out").canonicalPath() + '/';
    for (const QString& path : paths)
        must(QFileInfo(path).absoluteFilePath().startsWith(target), "an entry stays inside", path);
    QDirIterator everything(scratch(), QDir::AllEntries | QDir::Hidden | QDir::System |
                                           QDir::NoDotAndDotDot);
    while (everything.hasNext()) {
        const QString found = everything.next();
        must(everything.fileName() == name || everything.fileName() == "out", "nothing is left "
             "beside the target", found);
    }
}

}  // namespace ravik::fuzz

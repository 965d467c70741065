#include "platform/archive/archive.h"

#include "platform/os/files.h"

#include <QFileInfo>

namespace ravik {

ArchiveEntries entries_in(const QString& folder, const QString& mask) {
    ArchiveEntries entries;
    for (const QString& path : list_files(folder, mask))
        entries.push_back({path, QFileInfo(path).fileName()});
    return entries;
}

ArchiveEntries entries_below(const QString& folder, const QString& mask) {
    ArchiveEntries entries = entries_in(folder, mask);
    for (const QString& path : list_folders(folder)) {
        const QFileInfo subfolder(path);
        if (subfolder.isSymLink())
            continue;
        for (const ArchiveEntry& entry : entries_below(path, mask))
            entries.push_back({entry.path, subfolder.fileName() + '/' + entry.name});
    }
    return entries;
}

}  // namespace ravik

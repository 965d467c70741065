/*
 * Translates attribute letters to and from the owner's write permission and the file's hidden
 * state.
 */
#include "install/file_attributes.h"

#include "platform/os/files.h"

#include <QFileInfo>

namespace ravik {

bool setattrib(const QString& path, const QString& letters) {
    const QFileInfo file(resolve_path(path));
    // The hidden state is compared, not changed: "H" must be given for a hidden file and left out
    // for another.
    if (!file.exists() || letters.contains('S') || letters.contains('H') != file.isHidden())
        return false;
    return set_read_only(file.filePath(), letters.contains('R'));
}

QString getattrib(const QString& path) {
    const QFileInfo file(resolve_path(path));
    if (!file.exists())
        return {};
    return QString(file.permission(QFile::WriteOwner) ? "" : "R") + (file.isHidden() ? "HA" : "A");
}

}  // namespace ravik

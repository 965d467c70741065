/*
 * Opens a file that can be found, and otherwise accepts the name only as an address of one of
 * three schemes.
 */
#include "controls/shellexecute.h"

#include "platform/core/text.h"
#include "platform/os/files.h"
#include "platform/os/process.h"

#include <QDir>
#include <QUrl>

namespace ravik {

bool Shellexecute::rundoc(const QString& file, const QString& folder, const QString& operation) {
    if (is_blank(file))
        return false;
    cfilename = file;
    if (!is_blank(operation) && !same_name(operation, u"Open"))
        return false;
    const QString name = file.trimmed();
    // An absolute name ignores `folder`. Files are tried first, so the scheme matters only when
    // none is found.
    if (const auto path = find_path(QDir(folder.trimmed()).absoluteFilePath(name)))
        return opens_on_desktop(QUrl::fromLocalFile(*path));
    const QUrl address(name);
    return QStringList{"http", "https", "mailto"}.contains(address.scheme()) &&
           opens_on_desktop(address);
}

}  // namespace ravik

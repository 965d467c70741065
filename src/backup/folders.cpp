#include "backup/folders.h"

#include "platform/core/text.h"
#include "platform/os/files.h"

#include <QFileInfo>

namespace ravik {

QString table_file(const QString& folder, const QString& table, const char* extension) {
    return path_inside(folder, lower(table.trimmed()) + extension);
}

void remove_files(const QString& folder, const QStringList& spared) {
    for (const QString& path : list_files(folder)) {
        const QString name = QFileInfo(path).fileName();
        if (std::ranges::none_of(
                spared, [&](auto& part) { return name.contains(part, Qt::CaseInsensitive); }))
            remove_file(path);
    }
}

}  // namespace ravik

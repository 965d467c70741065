#include "support/files.h"

#include "platform/core/error.h"

#include <QDirIterator>

namespace ravik {

TempFolder::TempFolder() : folder_(QDir::temp().filePath("ravik-test.XXXXXX")) {
    if (!folder_.isValid())
        throw FileError(folder_.errorString());
}

QString TempFolder::write(const QString& name, const QByteArray& content) const {
    QFile file(*this / name);
    QDir().mkpath(QFileInfo(file).path());
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
        throw FileError("Cannot write " + file.fileName());
    return file.fileName();
}

QByteArray TempFolder::read(const QString& name) const {
    QFile file(*this / name);
    if (!file.open(QIODevice::ReadOnly))
        throw FileError("Cannot read " + file.fileName());
    return file.readAll();
}

QStringList TempFolder::files() const {
    QStringList found;
    QDirIterator walk(path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (walk.hasNext())
        found << QDir(path()).relativeFilePath(walk.next());
    found.sort();
    return found;
}

QString source_path(const QString& relative) {
    return SOURCE_FOLDER "/" + relative;
}

QString program_path(const QString& name) {
    return BUILD_FOLDER "/bin/" + name;
}

}  // namespace ravik

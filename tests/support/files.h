#pragma once

#include <QStringList>
#include <QTemporaryDir>

namespace ravik {

/// A folder that goes with the test.
class TempFolder {
public:
    TempFolder();

    QString path() const { return folder_.path(); }
    QString operator/(const QString& name) const { return folder_.filePath(name); }
    /// Makes the file, with the folders above it, and answers its path.
    QString write(const QString& name, const QByteArray& content) const;
    QByteArray read(const QString& name) const;
    /// Every file below the folder, as sorted relative paths.
    QStringList files() const;

private:
    QTemporaryDir folder_;
};

/// A file of the repository, such as "tests/support/net/ftp_server.py".
QString source_path(const QString& relative);
/// One of our programs, as built.
QString program_path(const QString& name);

}  // namespace ravik

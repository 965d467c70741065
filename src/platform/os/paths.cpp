// The part of files.h that finds and judges names.

#include "platform/core/text.h"
#include "platform/os/file_failure.h"
#include "platform/os/files.h"

#include <QDir>
#include <QDirIterator>
#include <QRegularExpression>

namespace ravik {
namespace {

// Both separators are accepted on input, so the rest of the code has to look for '/' alone.
QString with_plain_slashes(QString path) {
    return path.replace('\\', '/');
}

// An empty folder adds no slash, so a relative name stays relative instead of landing at the root.
// joined("", "a") is "a", joined("/", "a") is "/a", and joined("/x", "") is "/x/", a form that
// `path_inside` relies on.
QString joined(const QString& folder, const QString& name) {
    return folder.isEmpty() || folder.endsWith('/') ? folder + name : folder + '/' + name;
}

/// Of several spellings the first in order wins, so that every process takes the same one.
QString real_name(const QString& folder, const QString& name) {
    // The exact spelling wins over others, and the folder is read entry by entry only when it is
    // absent.
    if (QFileInfo::exists(joined(folder, name)))
        return name;
    QString found;
    QDirIterator entries(folder.isEmpty() ? "." : folder,
                         QDir::AllEntries | QDir::Hidden | QDir::System);
    while (entries.hasNext()) {
        entries.next();
        const QString entry = entries.fileName();
        // The order is by character code, upper case first: asked for "readme" where "Readme" and
        // "README" exist, this takes "README".
        if (entry.compare(name, Qt::CaseInsensitive) == 0 && (found.isEmpty() || entry < found))
            found = entry;
    }
    // A name without a match stays as given, so the path of a file yet to be created can be
    // resolved too.
    return found.isEmpty() ? name : found;
}

QRegularExpression pattern_of(const QString& mask) {
    QString pattern = QRegularExpression::escape(mask).replace("\\*", ".*").replace("\\?", ".");
    // A final ".*" also fits a name without an extension: "report.*" takes "report" and
    // "report.txt", but not "reports", and "*.*" takes every name. The four characters cut off are
    // the escaped dot and the ".*" after it.
    if (pattern.endsWith("\\..*"))
        pattern = pattern.chopped(4) + "(\\..*)?";
    return QRegularExpression(QRegularExpression::anchoredPattern(pattern),
                              QRegularExpression::CaseInsensitiveOption |
                                  QRegularExpression::DotMatchesEverythingOption);
}

QStringList list(const QString& folder, const QString& mask, QDir::Filter kind) {
    // A missing folder gives an empty list, as does an empty name. Only a folder that exists and
    // cannot be read throws, so that it is not mistaken for an empty one.
    const auto real = find_path(folder);
    if (!real)
        return {};
    const QDir entries(*real);
    if (entries.exists() && !entries.isReadable())
        throw file_failure("Priečinok %1 sa nedá čítať", *real, EACCES);
    const QRegularExpression pattern = pattern_of(mask);
    QStringList paths;
    for (const QString& name : entries.entryList(kind | QDir::Hidden | QDir::NoDotAndDotDot,
                                                 QDir::Name | QDir::IgnoreCase)) {
        if (pattern.match(name).hasMatch())
            paths << joined(*real, name);
    }
    return paths;
}

/// Where `path` leads when links are followed, as far as it exists.
QString destination_of(const QString& path) {
    // A missing end is taken off name by name until something exists, whose links are followed,
    // and is then put back. With /data/link leading to /srv, "/data/link/new.txt" gives
    // "/srv/new.txt". The root ends the recursion.
    const QFileInfo info(path);
    if (info.exists())
        return info.canonicalFilePath();
    return info.isRoot() ? path : joined(destination_of(info.absolutePath()), info.fileName());
}

}  // namespace

QString resolve_path(const QString& path) {
    const QString plain = with_plain_slashes(path);
    // The quick way out is only for paths already in plain form. "a//b/" takes the long way even
    // when it exists, and comes back as "a/b".
    if (!plain.contains("//") && !plain.endsWith('/') && QFileInfo::exists(plain))
        return plain;
    // The path grows one name at a time, because a folder can be searched only under its real
    // spelling. "/DATA/File.txt" passes through "/" and "/data" to "/data/file.txt" if those are
    // the names on disk.
    QString resolved = plain.startsWith('/') ? "/" : "";
    for (const QString& name : plain.split('/', Qt::SkipEmptyParts))
        resolved = joined(resolved, real_name(resolved, name));
    return resolved;
}

QString resolve_path(const QString& folder, const QString& relative) {
    return resolve_path(joined(folder, relative));
}

std::optional<QString> find_path(const QString& path) {
    const QString resolved = resolve_path(path);
    // The caller gets the spelling found on disk, which may differ from the one it gave.
    return QFileInfo::exists(resolved) ? std::optional(resolved) : std::nullopt;
}

std::optional<QString> find_path(const QString& folder, const QString& relative) {
    return find_path(joined(folder, relative));
}

bool file_exists(const QString& path) {
    return QFileInfo(resolve_path(path)).isFile();
}

bool folder_exists(const QString& path) {
    return QFileInfo(resolve_path(path)).isDir();
}

bool may_write(const QString& path) {
    return QFileInfo(path).isWritable();
}

bool is_file_system_root(const QString& path) {
    return QDir(path).isRoot();
}

QStringList list_files(const QString& folder, const QString& mask) {
    return list(folder, mask, QDir::Files);
}

QStringList list_folders(const QString& folder, const QString& mask) {
    return list(folder, mask, QDir::Dirs);
}

bool fits_mask(const QString& name, const QString& mask) {
    return pattern_of(mask).match(name).hasMatch();
}

bool is_safe_name(QStringView name) {
    const auto is_forbidden = [](QChar c) {
        return c < u' ' || QStringView(u"/\\:*?\"<>|").contains(c);
    };
    // Blanks are trimmed only to recognise an empty name and the dots, so " .. " is refused as
    // well. The forbidden characters are sought in the whole name, line breaks at its ends
    // included.
    const QStringView bare = name.trimmed();
    return !bare.isEmpty() && bare != u"." && bare != u".." &&
           std::ranges::none_of(name, is_forbidden);
}

bool stays_inside(QStringView relative) {
    const QString plain = with_plain_slashes(relative.toString());
    // A leading colon is how Qt names its resources, and a second one a drive.
    if (plain.startsWith('/') || plain.startsWith(':') || plain.indexOf(':') == 1 ||
        plain.contains(QChar::Null))
        return false;
    // "." names no entry, so a path made only of dots and slashes is refused. So is "a/../b",
    // although it would end up inside.
    QStringList names = plain.split('/', Qt::SkipEmptyParts);
    names.removeAll(".");
    return !names.isEmpty() &&
           std::ranges::none_of(names, [](const QString& name) { return alltrim(name) == ".."; });
}

QString path_inside(const QString& folder, const QString& relative) {
    if (stays_inside(relative)) {
        // The text alone cannot show where a link leads, so both ends are compared with their
        // links followed. The folder may therefore be a link itself.
        const QString root = destination_of(resolve_path(folder.isEmpty() ? "." : folder));
        const QString path = resolve_path(folder, relative);
        // The slash that `joined` adds to the root keeps "/database" from passing as part of
        // "/data". What is returned is the resolved path, with its links still in it.
        if (destination_of(path).startsWith(joined(root, "")))
            return path;
    }
    throw FileError(QString("Cesta %1 vedie mimo priečinka %2.").arg(relative, folder));
}

}  // namespace ravik

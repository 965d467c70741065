#include "platform/archive/transfer.h"

#include "platform/os/system.h"

#include <QDir>

namespace ravik {

void ByteCounter::move_to(qint64 done) {
    done_ = done;
    if (progress_)
        progress_(std::min(done_, total_), total_);
}

Unpacking::~Unpacking() {
    files_.clear();
    for (const QString& folder : made_folders_)
        try {
            remove_empty_folder(folder);
        } catch (const FileError&) {
            // A folder that cannot go is left as it is, with the files that are not this one's.
        }
}

AtomicFile& Unpacking::add_file(const QString& name) {
    const QString path = place_of(name);
    if (!files_.empty())
        files_.back().finish();  // Only one is open at a time, however many there are.
    make_missing(QFileInfo(path).absolutePath());
    return files_.emplace_back(path, AtomicFile::Access::OwnerAndGroup, durability_);
}

void Unpacking::add_folder(const QString& name) {
    if (QDir::cleanPath(name) != ".")
        make_missing(QFileInfo(place_of(name)).absoluteFilePath());
}

QStringList Unpacking::commit() {
    if (!files_.empty())
        files_.back().finish();
    QStringList paths;
    for (AtomicFile& file : files_) {
        file.commit();
        paths << file.path();
    }
    made_folders_.clear();
    return paths;
}

QString Unpacking::place_of(const QString& name) const {
    try {
        return path_inside(folder_, name);
    } catch (const FileError&) {
        throw UnsafeEntry(QString("Archív %1 obsahuje položku %2, ktorá vedie mimo cieľového "
                                  "priečinka.")
                              .arg(archive_, name));
    }
}

void Unpacking::make_missing(const QString& folder) {
    if (QFileInfo(folder).isDir())
        return;
    make_missing(QFileInfo(folder).absolutePath());
    made_folders_.prepend(make_folder(folder));
}

qint64 checked_size(const ArchiveEntries& entries) {
    qint64 size = 0;
    for (const ArchiveEntry& entry : entries) {
        if (!stays_inside(entry.name))
            throw BadValue(QString("Názov %1 nemôže byť v archíve.").arg(entry.name));
        size += InputFile(entry.path).size();
    }
    return size;
}

QString stored_name(const char* bytes, CodePage old_page) {
    const QByteArrayView name(bytes);
    return name.isValidUtf8() ? QString::fromUtf8(name) : decode(name, old_page);
}

Damaged damaged_archive(const QString& path) {
    return Damaged(QString("Archív %1 je poškodený alebo neúplný.").arg(path));
}

void check_free_space(const QString& path, const QString& folder, quint64 total,
                      const UnpackLimits& limits) {
    const qint64 free = limits.free_space ? limits.free_space(folder) : free_bytes(folder);
    if (free < 0 || total <= static_cast<quint64>(free))
        return;
    constexpr double megabyte = 1024 * 1024;
    throw FileError(QString("Archív %1 sa rozbalí na %2 MB, no v adresári %3 je voľných len %4 MB.")
                        .arg(path)
                        .arg(double(total) / megabyte, 0, 'f', 1)
                        .arg(folder)
                        .arg(double(free) / megabyte, 0, 'f', 1));
}

}  // namespace ravik

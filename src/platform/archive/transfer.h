#pragma once

// The parts that packing and unpacking are made of, whatever the format.

#include "platform/archive/archive.h"
#include "platform/core/code_page.h"
#include "platform/os/files.h"

#include <deque>

namespace ravik {

/// Counts bytes for an `ArchiveProgress`.
class ByteCounter {
public:
    ByteCounter(ArchiveProgress progress, qint64 total)
        : progress_(std::move(progress)), total_(total) {}

    void advance(qint64 bytes) { move_to(done_ + bytes); }
    void move_to(qint64 done);
    qint64 total() const { return total_; }

private:
    ArchiveProgress progress_;
    qint64 total_;
    qint64 done_ = 0;
};

/// The files that come out of one archive. They all appear at `commit`; without it the folder is
/// as it was.
class Unpacking {
public:
    Unpacking(QString archive, QString folder,
              AtomicFile::Durability durability = AtomicFile::Durability::Synced)
        : archive_(std::move(archive)), folder_(std::move(folder)), durability_(durability) {}
    ~Unpacking();
    Q_DISABLE_COPY_MOVE(Unpacking)

    // Both throw `UnsafeEntry`.
    AtomicFile& add_file(const QString& name);
    void add_folder(const QString& name);

    QStringList commit();

private:
    QString place_of(const QString& name) const;
    void make_missing(const QString& folder);

    QString archive_;
    QString folder_;
    AtomicFile::Durability durability_;
    std::deque<AtomicFile> files_;
    QStringList made_folders_;  ///< The deepest first.
};

/// The size of all the files. Throws for one that cannot be read, or whose name is unsafe.
qint64 checked_size(const ArchiveEntries& entries);
/// A name in an archive is in UTF-8 when it can be, and otherwise in the format's `old_page`.
QString stored_name(const char* bytes, CodePage old_page);
Damaged damaged_archive(const QString& path);
/// Refuses, before anything is written, files that would fill the volume they go to.
void check_free_space(const QString& path, const QString& folder, quint64 total,
                      const UnpackLimits& limits);

}  // namespace ravik

#pragma once

#include <QStringList>
#include <optional>
#include <sys/types.h>

namespace ravik {

// Every path taken here may have either slash and any letter case. Every failure is a `FileError`
// that names the file. A file is replaced as a whole or not at all, even when the power fails.
// Whatever the umask, a file made here is its writer's to write and its group's to read (0640), and
// a folder also its group's to enter (0750). A link that another account made is never written
// through.

/// The file or folder as it is really spelled, if it is there. An exact spelling wins.
std::optional<QString> find_path(const QString& path);
std::optional<QString> find_path(const QString& folder, const QString& relative);
/// The real spelling as far as the path exists, then the rest as given: the path to open or create.
QString resolve_path(const QString& path);
QString resolve_path(const QString& folder, const QString& relative);

bool file_exists(const QString& path);
bool folder_exists(const QString& path);
/// Whether this account may write into the folder or file at `path`; false where it is missing.
bool may_write(const QString& path);
/// Whether `path` is the root of the file system.
bool is_file_system_root(const QString& path);

/// The paths of the files in `folder` whose names fit `mask`, sorted by name; none when the folder
/// is missing. A mask knows "*" and "?", and "*.*" takes names without a point too.
QStringList list_files(const QString& folder, const QString& mask = "*");
QStringList list_folders(const QString& folder, const QString& mask = "*");
bool fits_mask(const QString& name, const QString& mask);

/// One component of a path: no slash, colon, wildcard or control character, and not "." or "..".
bool is_safe_name(QStringView name);
/// Names something below the folder that it is relative to: it is not absolute, and has no drive
/// letter and no ".." component.
bool stays_inside(QStringView relative);
/// `resolve_path` for a name that came from outside. Throws unless it stays inside `folder`, also
/// when links are followed.
QString path_inside(const QString& folder, const QString& relative);

QByteArray read_file(const QString& path);
/// A text file that the shop writes itself: UTF-8 today, Windows-1250 from older installations.
/// A file that is not whole UTF-8 is read as Windows-1250.
QString read_shop_text(const QString& path);
/// The folder must exist, and the path must be whole: a relative one is refused.
void write_file(const QString& path, QByteArrayView content);
/// Adds to the end of a log, which is made when missing. Lines of two processes do not mix. A log
/// of the writer's that others could read no longer can. A log that another account made is not
/// added to, unless that account owns the log's folder; the failure names the account. A relative
/// path is refused.
void append_to_file(const QString& path, QByteArrayView content);
/// Replaces `to`, a file's path.
void copy_file(const QString& from, const QString& to);
/// Replaces `to`, a file's path, which may be on another disk.
void move_file(const QString& from, const QString& to);
/// False when there was no such file.
bool remove_file(const QString& path);
/// With everything in it; links are not followed. False when there was no such folder.
bool remove_folder(const QString& path);
/// False when there was no such folder, or something is still in it.
bool remove_empty_folder(const QString& path);
/// Into the desktop's trash, from where the user can take it back.
void move_to_trash(const QString& path);
/// A read-only file can be written by nobody; one that is not can by its owner again. False when
/// there is no such file or its permissions cannot be changed.
bool set_read_only(const QString& path, bool read_only);
/// Makes an empty file that only its owner and its group can read, whatever the umask, unless
/// there is one. False when there was.
bool create_private_file(const QString& path);
/// With the folders above it, unless it is there. Answers its real spelling.
QString make_folder(const QString& path);

/// A file open for reading at any place.
class InputFile {
public:
    explicit InputFile(const QString& path);
    ~InputFile();
    Q_DISABLE_COPY_MOVE(InputFile)

    const QString& path() const { return path_; }
    qint64 size() const { return size_; }  ///< When it was opened.
    /// Fewer than `count` bytes only where the file ends.
    QByteArray read_at(qint64 offset, qint64 count) const;

private:
    QString path_;
    int descriptor_ = -1;
    qint64 size_ = 0;
};

/// A file that is written under a temporary name and takes the place of `path` at `commit`.
/// Without a commit nothing is left behind, and the old file is as it was.
class AtomicFile {
public:
    /// A file of the writer's that is replaced passes on its mode as far as the access allows, and
    /// a group of the writer's; the new file is always the writer's own.
    enum class Access {
        OwnerAndGroup,  ///< Nobody else can read it, from its first byte on: every file of the
                        ///< shop's.
        Everybody       ///< Other accounts may read it too. No file of the shop's needs that.
    };

    /// Whether a power cut may cost the file once it is committed.
    enum class Durability {
        Synced,  ///< It is on the disk when `finish` returns: every file that is kept.
        Scratch  ///< A working copy that the program reads back and throws away, such as a
                 ///< restore's unpacked tables: a cut restore starts anew, so nothing waits for
                 ///< the disk.
    };

    explicit AtomicFile(const QString& path, Access access = Access::OwnerAndGroup,
                        Durability durability = Durability::Synced);
    ~AtomicFile();
    Q_DISABLE_COPY_MOVE(AtomicFile)

    const QString& path() const { return path_; }
    /// For a library that writes the file by itself. It may overwrite or replace this empty file.
    const QString& temporary_path() const { return temporary_path_; }
    qint64 size() const { return flushed_ + buffer_.size(); }  ///< Of what `write` was given.

    void write(QByteArrayView bytes);
    /// Overwrites bytes that were written before, such as a count in a header.
    void write_at(qint64 offset, QByteArrayView bytes);
    /// Ends the writing and puts the content on the disk. Files that belong together are all
    /// finished before any is committed, so that a full disk replaces none of them.
    void finish();
    void commit();
    /// Commits unless `path` exists, in one step; false when it does.
    bool commit_if_absent();

private:
    void flush();
    void settle(int descriptor) const;

    QString path_;
    mode_t mode_;
    Durability durability_;
    std::optional<gid_t> group_;
    QString temporary_path_;
    int descriptor_ = -1;
    QByteArray buffer_;
    qint64 flushed_ = 0;
    bool finished_ = false;
};

/// `copy_file` with the access that the copy is to have.
void copy_file(const QString& from, const QString& to, AtomicFile::Access access);

/// A file of the writer's alone (0600) in the system's temporary folder, under a name that no other
/// account can take first. It goes with the object.
class TemporaryFile {
public:
    /// The name ends in `suffix`, such as ".html", by which the desktop knows what it is.
    TemporaryFile(const QString& suffix, QByteArrayView content);
    ~TemporaryFile();
    Q_DISABLE_COPY_MOVE(TemporaryFile)

    const QString& path() const { return path_; }

private:
    QString path_;
};

/// A folder of the writer's alone (0700) in the system's temporary folder, under a name that no
/// other account can take first. It goes with the object, with everything in it.
class TemporaryFolder {
public:
    TemporaryFolder();
    ~TemporaryFolder();
    Q_DISABLE_COPY_MOVE(TemporaryFolder)

    const QString& path() const { return path_; }

private:
    QString path_;
};

}  // namespace ravik

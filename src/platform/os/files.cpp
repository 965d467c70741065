#include "platform/os/files.h"

#include "platform/core/code_page.h"
#include "platform/os/file_failure.h"
#include "platform/os/file_modes.h"

#include <QDir>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QStringDecoder>
#include <cstdlib>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ravik {
namespace {

constexpr qint64 chunk_size = 256 * 1024;
constexpr auto cannot_read = "Súbor %1 sa nedá čítať";
constexpr auto cannot_write = "Súbor %1 sa nedá zapísať";

int open_file(const QString& path, int flags, mode_t mode = 0666) {
    return ::open(QFile::encodeName(path), flags | O_CLOEXEC, mode);
}

bool rename_file(const QString& from, const QString& to) {
    return ::rename(QFile::encodeName(from), QFile::encodeName(to)) == 0;
}

/// A file opened for appending takes the bytes at its end, whatever the offset.
void write_all(int descriptor, qint64 offset, QByteArrayView bytes, const QString& path) {
    while (!bytes.isEmpty()) {
        const ssize_t written = ::pwrite(descriptor, bytes.data(), bytes.size(), offset);
        if (written < 0 && errno == EINTR)
            continue;
        if (written < 0)
            throw file_failure(cannot_write, path);
        bytes = bytes.sliced(written);
        offset += written;
    }
}

/// Makes a rename last. Some shared disks cannot, and the file is whole either way, so a failure
/// here is no error.
void sync_folder_of(const QString& path) {
    const int folder = open_file(QFileInfo(path).path(), O_RDONLY | O_DIRECTORY);
    if (folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
}

/// The writer's own, or that of the owner of its folder, who could read or put any file there.
bool is_trusted(uid_t owner, const QString& path) {
    struct stat folder {};
    return owner == ::geteuid() ||
           (::stat(QFile::encodeName(QFileInfo(path).path()), &folder) == 0 &&
            owner == folder.st_uid);
}

/// Writing through a link replaces the file behind it and keeps the link, but only a link of the
/// writer's or of the owner of its folder, who could put any file there anyway. One that another
/// account planted, say in a folder that everybody writes to, is refused: it would turn the write
/// to a file of that account's choice.
QString file_behind(const QString& path) {
    struct stat link {};
    if (::lstat(QFile::encodeName(path), &link) != 0 || !S_ISLNK(link.st_mode))
        return path;
    if (!is_trusted(link.st_uid, path))
        throw FileError(
            QString("Súbor %1 sa nedá zapísať: je to odkaz iného používateľa.").arg(path));
    const QFileInfo info(path);
    return info.exists() ? info.canonicalFilePath() : path;
}

/// Names the account, so that whoever looks after the machine knows whose file to take away.
FileError foreign_log(const QString& path, uid_t owner) {
    const passwd* account = ::getpwuid(owner);
    return FileError(QString("Súbor %1 sa nedá zapísať: je to súbor iného používateľa (%2).")
                         .arg(path, account ? QString::fromLocal8Bit(account->pw_name)
                                            : QString::number(owner)));
}

mode_t mode_of(AtomicFile::Access access) {
    return access == AtomicFile::Access::Everybody ? readable_file_mode : file_mode;
}

mode_t widest_of(AtomicFile::Access access) {
    return mode_of(access) | 0110;
}

}  // namespace

InputFile::InputFile(const QString& path) : path_(resolve_path(path)) {
    // Without O_NONBLOCK, opening a pipe would wait for ever.
    descriptor_ = open_file(path_, O_RDONLY | O_NONBLOCK);
    if (descriptor_ < 0)
        throw file_failure(cannot_read, path_);
    struct stat status {};
    if (::fstat(descriptor_, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(descriptor_);
        throw file_failure(cannot_read, path_, EISDIR);
    }
    size_ = status.st_size;
}

InputFile::~InputFile() {
    ::close(descriptor_);
}

QByteArray InputFile::read_at(qint64 offset, qint64 count) const {
    QByteArray bytes(std::max<qint64>(std::min(count, size_ - offset), 0), Qt::Uninitialized);
    qint64 done = 0;
    while (done < bytes.size()) {
        const ssize_t got =
            ::pread(descriptor_, bytes.data() + done, bytes.size() - done, offset + done);
        if (got == 0)
            break;
        if (got < 0 && errno != EINTR)
            throw file_failure(cannot_read, path_);
        done += std::max<ssize_t>(got, 0);
    }
    bytes.truncate(done);
    return bytes;
}

AtomicFile::AtomicFile(const QString& path, Access access, Durability durability)
    : path_(file_behind(resolve_path(path))), mode_(mode_of(access)), durability_(durability) {
    struct stat old {};
    const bool replaces = ::stat(QFile::encodeName(path_), &old) == 0;
    if (path_.isEmpty() || (replaces && !S_ISREG(old.st_mode)))
        throw file_failure(cannot_write, path_, EISDIR);
    // A file of another account's gives the new one neither its owner nor its group: that account
    // would read what was written, or own it.
    if (replaces && old.st_uid == ::geteuid())
        mode_ = narrowed(old.st_mode, widest_of(access));
    if (replaces && is_own_group(old.st_gid))
        group_ = old.st_gid;
    temporary_path_ = QFileInfo(path_).dir().filePath(
        QString(".ravik-%1.tmp").arg(QRandomGenerator::system()->generate64(), 0, 16));
    descriptor_ = open_file(temporary_path_, O_WRONLY | O_CREAT | O_EXCL, mode_of(access));
    if (descriptor_ < 0)
        throw file_failure(cannot_write, path_);
    settle(descriptor_);
}

void AtomicFile::settle(int descriptor) const {
    // As far as we may: not every disk keeps owners or modes.
    if (group_)
        std::ignore = ::fchown(descriptor, static_cast<uid_t>(-1), *group_);
    ::fchmod(descriptor, mode_);
}

AtomicFile::~AtomicFile() {
    if (descriptor_ >= 0)
        ::close(descriptor_);
    if (!temporary_path_.isEmpty())
        ::unlink(QFile::encodeName(temporary_path_));
}

void AtomicFile::write(QByteArrayView bytes) {
    if (buffer_.size() + bytes.size() <= chunk_size) {
        buffer_.append(bytes);
        return;
    }
    flush();
    write_all(descriptor_, flushed_, bytes, path_);
    flushed_ += bytes.size();
}

void AtomicFile::write_at(qint64 offset, QByteArrayView bytes) {
    flush();
    write_all(descriptor_, offset, bytes, path_);
}

void AtomicFile::flush() {
    write_all(descriptor_, flushed_, buffer_, path_);
    flushed_ += buffer_.size();
    buffer_.resize(0);
}

void AtomicFile::finish() {
    if (finished_)
        return;
    flush();
    buffer_.clear();
    if (::close(std::exchange(descriptor_, -1)) != 0)
        throw file_failure(cannot_write, path_);
    // Opened anew, since a library may have put another file under the temporary name.
    const int written = open_file(temporary_path_, O_RDONLY);
    if (written < 0)
        throw file_failure(cannot_write, path_);
    const auto closing = qScopeGuard([&] { ::close(written); });
    settle(written);
    if (durability_ == Durability::Synced && ::fsync(written) != 0)
        throw file_failure(cannot_write, path_);
    finished_ = true;
}

void AtomicFile::commit() {
    finish();
    if (!rename_file(temporary_path_, path_))
        throw file_failure(cannot_write, path_);
    temporary_path_.clear();
    if (durability_ == Durability::Synced)
        sync_folder_of(path_);
}

bool AtomicFile::commit_if_absent() {
    finish();
    if (!QFile::rename(temporary_path_, path_)) {
        if (QFileInfo::exists(path_))
            return false;
        throw file_failure(cannot_write, path_, EACCES);
    }
    temporary_path_.clear();
    sync_folder_of(path_);
    return true;
}

QByteArray read_file(const QString& path) {
    const InputFile file(path);
    return file.read_at(0, file.size());
}

QString read_shop_text(const QString& path) {
    const QByteArray bytes = read_file(path);
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8(bytes);
    return utf8.hasError() ? decode(bytes) : text;
}

namespace {

/// A relative path would be taken from the process's current folder, which no caller chose.
void refuse_relative(const QString& path) {
    if (!QDir::isAbsolutePath(resolve_path(path)))
        throw FileError(QString(cannot_write).arg(path) + ": nie je zadaný celou cestou.");
}

}  // namespace

void write_file(const QString& path, QByteArrayView content) {
    refuse_relative(path);
    AtomicFile file(path);
    file.write(content);
    file.commit();
}

void append_to_file(const QString& path, QByteArrayView content) {
    refuse_relative(path);
    const QString real = file_behind(resolve_path(path));
    const int descriptor = open_or_create(real, O_WRONLY | O_APPEND);
    struct stat status {};
    if (descriptor < 0) {
        const int code = errno;
        if (code == EACCES && ::stat(QFile::encodeName(real), &status) == 0 &&
            status.st_uid != ::geteuid())
            throw foreign_log(real, status.st_uid);
        throw file_failure(cannot_write, real, code);
    }
    const auto closing = qScopeGuard([&] { ::close(descriptor); });
    // Another account that made the log first would read every line; the folder's owner could
    // read whatever lands in its folder anyway, so a run as root still adds to the shop's logs.
    if (::fstat(descriptor, &status) == 0 && !is_trusted(status.st_uid, real))
        throw foreign_log(real, status.st_uid);
    write_all(descriptor, 0, content, real);
}

void copy_file(const QString& from, const QString& to, AtomicFile::Access access) {
    const InputFile source(from);
    AtomicFile target(to, access);
    for (qint64 offset = 0; offset < source.size(); offset += chunk_size)
        target.write(source.read_at(offset, chunk_size));
    target.commit();
}

void copy_file(const QString& from, const QString& to) {
    copy_file(from, to, AtomicFile::Access::OwnerAndGroup);
}

bool create_private_file(const QString& path) {
    const int descriptor = open_file(resolve_path(path), O_WRONLY | O_CREAT | O_EXCL, file_mode);
    if (descriptor < 0) {
        if (errno == EEXIST)
            return false;
        throw file_failure(cannot_write, path);
    }
    ::fchmod(descriptor, file_mode);
    ::close(descriptor);
    return true;
}

void move_file(const QString& from, const QString& to) {
    const QString target = resolve_path(to);
    if (rename_file(resolve_path(from), target))
        return sync_folder_of(target);
    if (errno != EXDEV)
        throw file_failure("Súbor %1 sa nedá presunúť", from);
    copy_file(from, target);
    remove_file(from);
}

bool remove_file(const QString& path) {
    const QString real = resolve_path(path);
    if (::unlink(QFile::encodeName(real)) == 0)
        return true;
    if (errno == ENOENT || errno == ENOTDIR)
        return false;
    throw file_failure("Súbor %1 sa nedá vymazať", real);
}

bool remove_folder(const QString& path) {
    const QFileInfo folder(resolve_path(path));
    if (!folder.isDir())
        return false;
    if (folder.isSymLink())
        return remove_file(folder.filePath());
    if (folder.isRoot() || !QDir(folder.filePath()).removeRecursively())
        throw FileError(QString("Priečinok %1 sa nedá vymazať.").arg(folder.filePath()));
    return true;
}

bool remove_empty_folder(const QString& path) {
    const QString real = resolve_path(path);
    if (::rmdir(QFile::encodeName(real)) == 0)
        return true;
    if (errno == ENOENT || errno == ENOTDIR || errno == ENOTEMPTY || errno == EEXIST)
        return false;
    throw file_failure("Priečinok %1 sa nedá vymazať", real);
}

void move_to_trash(const QString& path) {
    QFile file(resolve_path(path));
    if (!file.moveToTrash())
        throw FileError(QString("Súbor %1 sa nedá presunúť do koša.").arg(path));
}

bool set_read_only(const QString& path, bool read_only) {
    const QFileInfo file(resolve_path(path));
    if (!file.exists())
        return false;
    const auto owner = QFile::WriteOwner | QFile::WriteUser;
    const auto everybody = owner | QFile::WriteGroup | QFile::WriteOther;
    return QFile::setPermissions(file.filePath(), read_only ? file.permissions() & ~everybody
                                                            : file.permissions() | owner);
}

namespace {

/// Makes the folders above first. A folder that another process makes meanwhile is as good.
void make_folders(const QString& path) {
    if (QFileInfo(path).isDir())
        return;
    if (const QString above = QFileInfo(path).path(); above != path)
        make_folders(above);
    const QByteArray name = QFile::encodeName(path);
    if (::mkdir(name, folder_mode) != 0) {
        if (errno == EEXIST && QFileInfo(path).isDir())
            return;
        throw file_failure("Priečinok %1 sa nedá vytvoriť", path);
    }
    const int folder = open_file(path, O_RDONLY | O_DIRECTORY | O_NOFOLLOW);
    struct stat status {};
    if (folder >= 0 && ::fstat(folder, &status) == 0)  // Keeping the group that it inherits.
        ::fchmod(folder, folder_mode | (status.st_mode & S_ISGID));
    if (folder >= 0)
        ::close(folder);
}

}  // namespace

QString make_folder(const QString& path) {
    const QString real = resolve_path(path);
    if (real.isEmpty())
        throw FileError(QString("Priečinok %1 sa nedá vytvoriť.").arg(real));
    make_folders(real);
    return real;
}

TemporaryFile::TemporaryFile(const QString& suffix, QByteArrayView content) {
    QByteArray name = QFile::encodeName(QDir::tempPath() + "/ravik-XXXXXX" + suffix);
    const int descriptor =
        ::mkstemps(name.data(), static_cast<int>(QFile::encodeName(suffix).size()));
    if (descriptor < 0)
        throw file_failure(cannot_write, QFile::decodeName(name));
    path_ = QFile::decodeName(name);
    const auto closing = qScopeGuard([&] { ::close(descriptor); });
    try {
        write_all(descriptor, 0, content, path_);
    } catch (const FileError&) {
        ::unlink(name.constData());
        throw;
    }
}

TemporaryFile::~TemporaryFile() {
    ::unlink(QFile::encodeName(path_).constData());
}

TemporaryFolder::TemporaryFolder() {
    QByteArray name = QFile::encodeName(QDir::tempPath() + "/ravik-XXXXXX");
    if (!::mkdtemp(name.data()))
        throw file_failure("Priečinok %1 sa nedá vytvoriť", QFile::decodeName(name));
    path_ = QFile::decodeName(name);
}

TemporaryFolder::~TemporaryFolder() {
    try {
        remove_folder(path_);
    } catch (const FileError&) {
        // What cannot be removed stays in the system's temporary folder, which is cleared anyway.
    }
}

}  // namespace ravik

#include "platform/os/files.h"

#include "platform/core/code_page.h"
#include "platform/os/file_failure.h"

#include <QDir>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QStringDecoder>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ravik {
namespace {

constexpr qint64 chunk_size = 256 * 1024;
constexpr auto cannot_read = "Súbor %1 sa nedá čítať";
constexpr auto cannot_write = "Súbor %1 sa nedá zapísať";

/// What the files of a company get: its owner writes them, and its group may read them.
constexpr mode_t private_mode = 0640;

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

/// Writing through a link replaces the file behind it and keeps the link.
QString file_behind(const QString& path) {
    const QFileInfo info(path);
    return info.isSymLink() && info.exists() ? info.canonicalFilePath() : path;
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

AtomicFile::AtomicFile(const QString& path, Access access)
    : path_(file_behind(resolve_path(path))) {
    struct stat old {};
    const bool replaces = ::stat(QFile::encodeName(path_), &old) == 0;
    if (path_.isEmpty() || (replaces && !S_ISREG(old.st_mode)))
        throw file_failure(cannot_write, path_, EISDIR);
    temporary_path_ = QFileInfo(path_).dir().filePath(
        QString(".ravik-%1.tmp").arg(QRandomGenerator::system()->generate64(), 0, 16));
    const bool is_usual = access == Access::Usual;
    descriptor_ =
        open_file(temporary_path_, O_WRONLY | O_CREAT | O_EXCL, is_usual ? 0666 : private_mode);
    if (descriptor_ < 0)
        throw file_failure(cannot_write, path_);
    if (!is_usual)
        ::fchmod(descriptor_, private_mode);
    if (replaces) {
        // As far as we may: not every disk keeps owners, and only root gives a file away.
        if (!is_usual || ::fchown(descriptor_, old.st_uid, old.st_gid) != 0)
            std::ignore = ::fchown(descriptor_, static_cast<uid_t>(-1), old.st_gid);
        if (is_usual)
            ::fchmod(descriptor_, old.st_mode & 0777);
    }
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
    if (::fsync(written) != 0)
        throw file_failure(cannot_write, path_);
    finished_ = true;
}

void AtomicFile::commit() {
    finish();
    if (!rename_file(temporary_path_, path_))
        throw file_failure(cannot_write, path_);
    temporary_path_.clear();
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

void write_file(const QString& path, QByteArrayView content) {
    AtomicFile file(path);
    file.write(content);
    file.commit();
}

void append_to_file(const QString& path, QByteArrayView content) {
    const QString real = resolve_path(path);
    const int descriptor = open_file(real, O_WRONLY | O_CREAT | O_APPEND);
    if (descriptor < 0)
        throw file_failure(cannot_write, real);
    const auto closing = qScopeGuard([&] { ::close(descriptor); });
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
    copy_file(from, to, AtomicFile::Access::Usual);
}

bool create_private_file(const QString& path) {
    const int descriptor = open_file(resolve_path(path), O_WRONLY | O_CREAT | O_EXCL, private_mode);
    if (descriptor < 0) {
        if (errno == EEXIST)
            return false;
        throw file_failure(cannot_write, path);
    }
    ::fchmod(descriptor, private_mode);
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

QString make_folder(const QString& path) {
    const QString real = resolve_path(path);
    if (real.isEmpty() || !QDir().mkpath(real))
        throw FileError(QString("Priečinok %1 sa nedá vytvoriť.").arg(real));
    return real;
}

}  // namespace ravik

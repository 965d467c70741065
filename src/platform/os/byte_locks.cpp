#include "platform/os/byte_locks.h"

#include "platform/core/error.h"
#include "platform/os/file_modes.h"

#include <QFile>
#include <fcntl.h>
#include <unistd.h>

namespace ravik {
namespace {

struct flock request(qint64 byte, ByteLocks::Mode mode) {
    constexpr short types[] = {F_UNLCK, F_RDLCK, F_WRLCK};
    return {
        .l_type = types[static_cast<int>(mode)], .l_whence = SEEK_SET, .l_start = byte, .l_len = 1};
}

}  // namespace

ByteLocks::ByteLocks(const QString& path) : path_(path), file_(open_or_create(path, O_RDWR)) {
    // Shared locks need no more than this, and a folder may be read-only. An account that may
    // not read the file cannot take them either, so it cannot hold off the shop's writers.
    if (file_ < 0)
        file_ = open(QFile::encodeName(path), O_RDONLY | O_CLOEXEC);
    if (file_ < 0)
        fail();
}

ByteLocks::~ByteLocks() {
    close(file_);
}

bool ByteLocks::try_set(qint64 byte, Mode mode) {
    auto lock = request(byte, mode);
    if (fcntl(file_, F_OFD_SETLK, &lock) == 0)
        return true;
    if (errno != EAGAIN && errno != EACCES && mode != Mode::Free)
        fail();
    return false;
}

bool ByteLocks::is_held_by_another(qint64 byte) const {
    auto lock = request(byte, Mode::Exclusive);
    if (fcntl(file_, F_OFD_GETLK, &lock) != 0)
        fail();
    return lock.l_type != F_UNLCK;
}

void ByteLocks::fail() const {
    throw FileError(
        QString("Súbor zámkov %1 sa nedá použiť: %2").arg(path_, qt_error_string(errno)));
}

}  // namespace ravik

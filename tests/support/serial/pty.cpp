/*
 * Plays the device at the master side of a pseudo-terminal, while the port under test opens the
 * path in device_.
 */
#include "support/serial/pty.h"

#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

namespace ravik {

Pty::Pty() : master_(posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC)) {
    if (master_ < 0 || grantpt(master_) || unlockpt(master_))
        throw std::runtime_error("no pseudo-terminal");
    device_ = ptsname(master_);
}

void Pty::send(const QByteArray& bytes) {
    if (write(master_, bytes.constData(), bytes.size()) != bytes.size())
        throw std::runtime_error("cannot write to the pseudo-terminal");
}

QByteArray Pty::receive(qsizetype count) {
    QByteArray bytes;
    // The five seconds begin anew with each byte, so asking for three bytes may take almost
    // fifteen.
    pollfd input{master_, POLLIN};
    for (char byte;
         bytes.size() < count && poll(&input, 1, 5000) > 0 && read(master_, &byte, 1) > 0;)
        bytes += byte;
    return bytes;
}

void Pty::unplug() {
    // Resetting master_ lets the destructor follow an explicit unplug without closing the
    // descriptor twice.
    if (master_ >= 0)
        close(std::exchange(master_, -1));
}

}  // namespace ravik

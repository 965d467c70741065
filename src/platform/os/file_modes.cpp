/*
 * Decides which group and mode bits a file may keep, and opens files by those rules.
 * `open_or_create` tries an existing file first and makes one only when there is none. It checks
 * the open descriptor, not the path, so the file it looks at is the one it returns.
 */
#include "platform/os/file_modes.h"

#include <QFile>
#include <algorithm>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace ravik {

bool is_own_group(gid_t group) {
    if (group == ::getegid())
        return true;
    const int count = ::getgroups(0, nullptr);
    std::vector<gid_t> groups(std::max(count, 0));
    return count > 0 && ::getgroups(count, groups.data()) == count &&
           std::ranges::find(groups, group) != groups.end();
}

mode_t narrowed(mode_t mode, mode_t widest) {
    // With the default `widest` of 0750, a mode of 0666 becomes 0640.
    return mode & widest & 0777;
}

int open_or_create(const QString& path, int flags) {
    const QByteArray name = QFile::encodeName(path);
    flags |= O_CLOEXEC | O_NOFOLLOW;
    for (;;) {
        if (const int descriptor = ::open(name, flags); descriptor >= 0) {
            struct stat status {};
            if (::fstat(descriptor, &status) == 0 && status.st_uid == ::geteuid() &&
                S_ISREG(status.st_mode) && narrowed(status.st_mode) != (status.st_mode & 0777))
                ::fchmod(descriptor, narrowed(status.st_mode));
            return descriptor;
        }
        if (errno != ENOENT)
            return -1;
        // `O_EXCL` ensures that the file is new; its mode is then set again, since the umask may
        // have cut it.
        if (const int made = ::open(name, flags | O_CREAT | O_EXCL, file_mode); made >= 0) {
            ::fchmod(made, file_mode);
            return made;
        }
        if (errno != EEXIST)  // Else another process made it meanwhile.
            return -1;
    }
}

}  // namespace ravik

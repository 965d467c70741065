// The FTP listing parser: a name that the listing calls a safe file is joined to the download
// folder inside it; any other is refused by the join.

#include "harness.h"

#include "platform/net/ftp_listing.h"
#include "platform/os/files.h"

#include <QDir>

namespace ravik::fuzz {

std::vector<QByteArray> seeds() {
    return {"-rw-r--r--    1 ftp      ftp          1234 Mar 29 02:30 zak123.cab\r\n"
            "drwxr-xr-x    2 ftp      ftp          4096 Dec 01  2025 archiv\r\n"
            "lrwxrwxrwx    1 ftp      ftp            10 Jan 02 10:00 odkaz -> ../etc\r\n",
            "03-29-26  02:30AM                 1234 ZAK123.CAB\r\n"
            "12-01-25  10:00PM       <DIR>          archiv\r\n"};
}

void take(const QByteArray& input) {
    const QString folder = scratch() + "/down";
    QDir().mkpath(folder);
    const QString inside = QDir(folder).canonicalPath() + '/';
    for (const FtpEntry& entry : parse_ftp_listing(QString::fromUtf8(input), QDate(2026, 3, 29))) {
        QString path;
        try {
            path = path_inside(folder, entry.name.toLower());
        } catch (const FileError&) {
            must(!entry.is_safe_file(), "a safe file is joined to its folder", entry.name);
            continue;
        }
        must(QFileInfo(path).absoluteFilePath().startsWith(inside), "a name stays inside",
             entry.name + " " + path);
    }
}

}  // namespace ravik::fuzz

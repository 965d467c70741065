/*
 * Downloads one file over FTP and accepts it only when it is at least `ftpvelkost` bytes long. The
 * attempt runs in a lambda, so that a refusal and a thrown Error both lead to one place, where the
 * connection is closed and a rejected file deleted. Without a connection the function returns
 * before it touches the local file.
 */
#include "autkom/channels/published_versions.h"

#include "autkom/channels/ftp_internet.h"
#include "platform/os/files.h"
#include "schema/versions.h"

#include <QFileInfo>

namespace ravik {

bool fetch_published_versions(const Settings& settings, Dialogs& dialogs, Progress& progress,
                              const QString& local, const QString& remote) {
    Ftp_internet ftp(settings, dialogs, progress);
    ftp.lcserver = settings[e_verftp].trimmed();
    ftp.lcusername = settings[e_verusr].trimmed();
    ftp.lcpassword = settings[e_verpas];
    ftp.nftpport = settings[e_verport];
    ftp.lcadresar = "www";
    ftp.lcpodadresar = "ver38";
    ftp.lpermanent = true;
    ftp.ldelsourceftp = false;
    if (ftp.lcserver.isEmpty() || !ftp.ftpconect())
        return false;
    const auto fetched = [&] {
        if (ftp.aftpdir(ftp.ftp_fulladr()).empty())
            return false;
        // An earlier copy left here could pass the size check although the transfer wrote nothing.
        remove_file(local);
        ftp.lcsource = remote;
        ftp.lctarget = local;
        if (!ftp.ftpgetfilesize() || !ftp.ftpgetfile() || !ftp.ftp_ok)
            return false;
        // A download that stopped short is no list.
        return file_exists(local) && QFileInfo(local).size() >= ftp.ftpvelkost;
    };
    bool whole = false;
    try {
        whole = fetched();
    } catch (const Error&) {
        whole = false;
    }
    ftp.ftpclose();
    if (!whole)
        remove_file(local);
    return whole;
}

}  // namespace ravik

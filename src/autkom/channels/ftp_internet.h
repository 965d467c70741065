#pragma once

#include "platform/core/dialogs.h"
#include "platform/core/progress.h"
#include "platform/core/settings.h"
#include "platform/net/ftp.h"

namespace ravik {

/// What a host fills in before it calls `Ftp_internet`. The values stay from call to call.
struct FtpProperties {
    QString lcserver;            ///< The server's name or address.
    QString lcusername;          ///< The login name.
    QString lcpassword;          ///< The password.
    int nftpport = 21;           ///< The server's port; 0 means 21 too.
    QString lcadresar = "ftp";   ///< The remote folder.
    QString lcpodadresar;        ///< A subfolder of it.
    bool lpassive = true;        ///< Passive mode of the data connection.
    QString lcnopassive;         ///< A server whose name contains this switches `lpassive` off.
    int ntimeout = 25;           ///< Seconds for connecting, and for each silence of the server.
    QString lcproxy;             ///< An FTP proxy.
    int nproxyport = 0;          ///< Its port; 0 when none is given.
    bool lpermanent = true;      ///< Always on line; otherwise the user is reminded to hang up.
    bool lautodial = false;      ///< Dial first. There is no dial-up here: the line counts as up.
    QString lcsource;            ///< Upload: the local path. Download: the remote file's name.
    QString lctarget;            ///< Upload: the remote path. Download: the local path.
    QString lctargetdir;         ///< The local folder that `ftpgetdir` fills.
    QString csavedir;            ///< The backup's folder for kept copies; none is made here.
    bool ldelsource = true;      ///< Delete the local file once it is uploaded.
    bool ldelsourceftp = false;  ///< Delete the remote file once it is downloaded whole.
    int nftpworkbuffersize = 4096;  ///< Bytes in one step of the progress.

    // HTTP downloads.
    QString httpserver;  ///< The download site's host; by default `e_httpsrv`.
    QString httppath;    ///< A path on it, beginning with "/".
};

/// The FTP client. An operation answers whether it worked, and leaves the reason of a failure in
/// `cErrorMsg`. A failed transfer deletes nothing and leaves no partial local file. Remote names are
/// written and read in lower case.
class Ftp_internet : public FtpProperties {
public:
    /// Under the start name "RIZUDED", `ftpgetdir` shows no message.
    Ftp_internet(const Settings& settings, Dialogs& dialogs, Progress& progress,
                 const QString& start_name = {});

    bool ftp_ok = false;      ///< The last transfer was complete.
    qint64 ftpvelkost = 0;    ///< The size that it was expected to have.
    qint64 ftpprenesene = 0;  ///< The bytes that it moved.
    int nError = 0;           ///< 1 after a failure, 0 after a good connection or listing.
    QString cErrorMsg;        ///< Why it failed; never with the password.

    /// Connects, in place of an earlier connection. No message.
    bool ftpconect();
    /// Closes the connection; false when there was none, or the line had broken.
    bool ftpclose();
    /// The remote folder joined with its subfolder: `lcfulladr`.
    QString ftp_fulladr() const;

    /// Lists a remote folder; the empty text means the login folder. `nError` tells a failure from
    /// an empty folder.
    std::vector<FtpEntry> aftpdir(const QString& folder);
    /// Puts the size of `lcsource` into `ftpvelkost`. False, with a message, when the remote folder
    /// is empty or unreadable; true also when the name is not in it.
    bool ftpgetfilesize();
    /// Downloads `lcsource` of the remote folder into `lctarget`. A name that is not among the
    /// folder's files answers true too, but with `ftp_ok` false.
    bool ftpgetfile();
    /// Uploads `lcsource` to `lctarget`.
    bool ftpsendfile();
    /// Uploads, and deletes nothing.
    bool ftpputfile(const QString& local, const QString& remote);
    bool ftpdeletefile(const QString& remote);       ///< Deletes a remote file.
    bool ftpcreatedirectory(const QString& remote);  ///< Makes a remote folder.
    /// Renames a remote file, replacing a file of the new name: the server holds the old file or
    /// the new one, never a part of either.
    bool ftprenamefile(const QString& from, const QString& to);

    /// Connects, uploads the files of a local folder until one fails, and closes. True when there
    /// were files and all went.
    bool senddir(const QString& folder);
    /// Connects and downloads the files of the remote folder into `lctargetdir`. True when there
    /// were files and all came whole. The connection stays open.
    bool ftpgetdir();

    /// Downloads one file by HTTP GET into `lctarget`, or into `lcfulladr` below the current
    /// folder. A name that is no address is looked for on `httpserver` + `httppath`. The target is
    /// replaced only by a whole answer with a 2xx status; anything else leaves it as it was and
    /// answers false, with the reason in `cErrorMsg`. No message.
    bool http_getfile(const QString& name);
    /// The same download, always from `httpserver` + `httppath`.
    bool chttp_getfile(const QString& name);
    /// The same download as `http_getfile`; the body also stays in `respxml`.
    bool msxml_getfile(const QString& name);
    /// The address of a download: a name that is an address, or the download site's.
    QString http_address(const QString& name) const;
    QByteArray respxml;  ///< The body of the last download of `msxml_getfile`.

private:
    bool download(const QString& address, const QString& name, QByteArray* body = nullptr);
    enum class Download { Whole, Short, Failed };

    /// Downloads a listed file of the remote folder, and with `ldelsourceftp` deletes it there.
    Download ftpgetfileex(const FtpEntry& entry, const QString& local);
    QString remote_path(const QString& name) const;
    std::optional<FtpEntry> source_among(const std::vector<FtpEntry>& entries) const;
    bool send_files(const QString& folder);
    void onftpbufferupdate(qint64 bytes);  ///< Moves the progress.

    FtpConnection& connection();
    bool attempt(const std::function<void()>& operation);
    void fail(const QString& reason);
    void tell_not_connected();
    void tell_nothing_listed();

    Dialogs& dialogs_;
    Progress& progress_;
    bool quiet_downloads_;
    std::unique_ptr<FtpConnection> connection_;
};

}  // namespace ravik

#pragma once

#include "platform/net/ftp_listing.h"
#include "platform/net/net_error.h"

#include <functional>
#include <memory>

namespace ravik {

class CurlHandle;

struct FtpAccount {
    QString host;
    int port = 0;  ///< 0: the usual 21, here and for the proxy.
    QString user;  ///< Empty: anonymous.
    QString password;
    bool passive = true;
    std::chrono::seconds timeout{25};  ///< For connecting, and for each silence of the server.
    /// An FTP gateway, where we log in as "user@host". A host without a dot in its name is local
    /// and is called directly.
    QString proxy;
    int proxy_port = 0;
    int chunk_size = 4096;  ///< Progress is told at least this often.
};

/// A login on an FTP server. Transfers are binary and streamed. A remote path starts at the login
/// folder, or at the root when it begins with "/". Failures are `NetError`, or `FileError` on our
/// side; after a broken line the next call logs in again.
class FtpConnection {
public:
    /// Told the bytes so far.
    using OnProgress = std::function<void(qint64)>;

    explicit FtpConnection(FtpAccount account);
    ~FtpConnection();

    /// The entries of a folder or a file pattern, in the server's order.
    std::vector<FtpEntry> list(const QString& folder);
    /// Answers the size. `local` appears, or is replaced, only when the server has confirmed the
    /// end and at least `expected_size` bytes came; otherwise the transfer is `Interrupted`.
    qint64 download(const QString& remote, const QString& local, qint64 expected_size = 0,
                    const OnProgress& on_progress = {});
    /// Returns only when the server has confirmed that it holds the whole file.
    void upload(const QString& local, const QString& remote, const OnProgress& on_progress = {});
    void remove(const QString& remote);
    void make_folder(const QString& remote);
    /// Gives a remote file another name, in one step of the server: a reader finds the old file or
    /// the new one. Whether an existing `to` is replaced is the server's choice.
    void rename(const QString& from, const QString& to);

    /// False when the last call ended with the line broken.
    bool is_connected() const { return !broken_; }

private:
    void prepare(const QString& path);
    void watch_line(const std::function<void()>& request);
    /// Runs commands of the form "VERB path"; a refusal of any of them throws.
    void command(const QByteArrayList& lines);

    FtpAccount account_;
    std::unique_ptr<CurlHandle> curl_;
    bool broken_ = false;
};

}  // namespace ravik

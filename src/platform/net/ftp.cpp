#include "platform/net/ftp.h"

#include "platform/net/curl_handle.h"
#include "platform/os/files.h"

namespace ravik {
namespace {

constexpr int usual_port = 21;

/// The account with which the server, or the proxy in front of it, is called.
FtpAccount as_called(FtpAccount account) {
    if (account.user.isEmpty())
        account.user = "anonymous";
    if (!account.proxy.isEmpty() && account.host.contains('.')) {
        account.user += '@' + account.host;
        if (account.port != 0 && account.port != usual_port)
            account.user += ':' + QString::number(account.port);
        account.host = account.proxy;
        account.port = account.proxy_port;
    }
    if (account.port == 0)
        account.port = usual_port;
    account.chunk_size = std::max(account.chunk_size, 1);
    return account;
}

QByteArray checked_path(const QString& path) {
    if (has_control_character(path))
        throw RequestRefused("Meno súboru na FTP serveri obsahuje riadiaci znak.");
    return path.toUtf8();
}

}  // namespace

FtpConnection::FtpConnection(FtpAccount account)
    : account_(as_called(std::move(account))),
      curl_(std::make_unique<CurlHandle>(account_.host, account_.timeout)) {
    prepare({});
    curl_->set(CURLOPT_NOBODY, 1);
    curl_->perform();
}

FtpConnection::~FtpConnection() = default;

std::vector<FtpEntry> FtpConnection::list(const QString& folder) {
    prepare(folder.isEmpty() || folder.endsWith('/') ? folder : folder + '/');
    QByteArray listing;
    watch_line([&] { listing = curl_->fetch(); });
    return parse_ftp_listing(QString::fromUtf8(listing), QDate::currentDate());
}

qint64 FtpConnection::download(const QString& remote, const QString& local, qint64 expected_size,
                               const OnProgress& on_progress) {
    AtomicFile file(local);
    prepare(remote);
    curl_->set(CURLOPT_BUFFERSIZE, account_.chunk_size);
    // Read to the real end, so that the caller notices a file that is still growing.
    curl_->set(CURLOPT_IGNORE_CONTENT_LENGTH, 1);
    qint64 size = 0;
    const auto store = [&](QByteArrayView bytes) {
        file.write(bytes);
        size += bytes.size();
        if (on_progress)
            on_progress(size);
    };
    watch_line([&] { curl_->perform({.received = store}); });
    if (size < expected_size) {
        throw Interrupted(QString("Zo súboru %1 prišlo len %2 z %3 bajtov.")
                              .arg(remote, QString::number(size), QString::number(expected_size)));
    }
    file.commit();
    return size;
}

void FtpConnection::upload(const QString& local, const QString& remote,
                           const OnProgress& on_progress) {
    const InputFile file(local);
    qint64 sent = 0;
    prepare(remote);
    curl_->set(CURLOPT_UPLOAD, 1);
    const auto next_chunk = [&](qint64 most) {
        const QByteArray chunk = file.read_at(sent, std::min<qint64>(most, account_.chunk_size));
        sent += chunk.size();
        if (on_progress && !chunk.isEmpty())
            on_progress(sent);
        return chunk;
    };
    watch_line([&] { curl_->perform({.next_to_send = next_chunk}); });
}

void FtpConnection::remove(const QString& remote) {
    command({"DELE " + checked_path(remote)});
}

void FtpConnection::make_folder(const QString& remote) {
    command({"MKD " + checked_path(remote)});
}

void FtpConnection::rename(const QString& from, const QString& to) {
    // A refused RNFR makes the server refuse the RNTO after it, which is the answer looked at.
    command({"RNFR " + checked_path(from), "RNTO " + checked_path(to)});
}

void FtpConnection::watch_line(const std::function<void()>& request) {
    broken_ = false;
    try {
        request();
    } catch (const NetError& error) {
        broken_ = !dynamic_cast<const RequestRefused*>(&error);
        throw;
    }
}

void FtpConnection::prepare(const QString& path) {
    // Slashes are encoded too, but for the one that marks a listing: the path arrives as it is.
    const bool listing = path.endsWith('/');
    const QByteArray encoded = checked_path(path).toPercentEncoding();
    curl_->prepare(server_url("ftp", account_.host, account_.port) +
                       (listing ? encoded.chopped(3) + '/' : encoded),
                   "ftp");
    curl_->log_in(account_.user, account_.password);
    curl_->set(CURLOPT_PROXY, "");
    curl_->set(CURLOPT_FTP_FILEMETHOD, CURLFTPMETHOD_NOCWD);
    if (!account_.passive)
        curl_->set(CURLOPT_FTPPORT, "-");
}

void FtpConnection::command(const QByteArrayList& lines) {
    prepare({});
    curl_->set(CURLOPT_NOBODY, 1);
    // Without the asterisk libcurl would hang up on a refusal.
    QByteArrayList quoted;
    for (const QByteArray& line : lines)
        quoted << '*' + line;
    curl_->set_list(CURLOPT_QUOTE, quoted);
    watch_line([&] { curl_->perform(); });
    if (curl_->response_code() >= 400)
        curl_->throw_refusal();
}

}  // namespace ravik

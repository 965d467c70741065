/*
 * Runs requests over one libcurl handle and turns their failures into errors of our own. A request
 * starts with `prepare`, which wipes earlier options, so `log_in` and other settings must follow
 * it, and `perform` or `fetch` comes last. While it runs, libcurl calls `on_write`, `on_read` and
 * `on_debug`, which pass the data to and from `streams_`. What a stream throws waits in `thrown_`
 * until libcurl has returned; any other failure goes to `fail`, which chooses the error by its
 * code.
 */
#include "platform/net/curl_handle.h"

#include <QUrl>
#include <cstring>

namespace ravik {
namespace {

// 32 MiB, a limit for `fetch` only; a stream given to `perform` sets its own.
constexpr qsizetype largest_answer = 32 << 20;

}  // namespace

bool has_control_character(QStringView text) {
    return std::ranges::any_of(text, [](QChar c) { return c.category() == QChar::Other_Control; });
}

QByteArray server_url(const QString& scheme, const QString& host, int port) {
    QUrl url(scheme + ":/");
    url.setHost(host);
    // QUrl leaves the host empty when it cannot accept one, so this test has to follow `setHost`.
    if (url.host().isEmpty() || port < 1 || port > 65535)
        throw Unreachable(QString("Adresa servera „%1:%2“ nie je platná.").arg(host).arg(port));
    url.setPort(port);
    return url.toEncoded();
}

// At least one second, because libcurl takes 0 as its default or as no limit at all.
CurlHandle::CurlHandle(QString server, std::chrono::seconds timeout)
    : server_(std::move(server)), timeout_(std::max(timeout, std::chrono::seconds{1})) {
    if (!curl_)
        throw NetError("Sieťovú knižnicu sa nepodarilo spustiť.");
}

// The low speed options end a request that moves less than a byte a second for the whole timeout.
// A long transfer may go on as long as data flows.
void CurlHandle::prepare(const QByteArray& url, const char* protocols) {
    // Drops the options, the login among them, but keeps open connections for reuse.
    curl_easy_reset(curl_.get());
    set(CURLOPT_URL, url.constData());
    set(CURLOPT_PROTOCOLS_STR, protocols);
    set(CURLOPT_USERAGENT, "Ravik");

    set(CURLOPT_CONNECTTIMEOUT, timeout_.count());
    set(CURLOPT_SERVER_RESPONSE_TIMEOUT, timeout_.count());
    set(CURLOPT_ACCEPTTIMEOUT_MS, std::chrono::milliseconds(timeout_).count());
    set(CURLOPT_LOW_SPEED_LIMIT, 1);
    set(CURLOPT_LOW_SPEED_TIME, timeout_.count());

    // The usual way to trust a company's own authority, which libcurl does not follow by itself.
    if (const QByteArray authorities = qgetenv("SSL_CERT_FILE"); !authorities.isEmpty())
        set(CURLOPT_CAINFO, authorities.constData());

    curl_easy_setopt(curl_.get(), CURLOPT_WRITEFUNCTION, on_write);
    curl_easy_setopt(curl_.get(), CURLOPT_READFUNCTION, on_read);
    // libcurl calls this only while CURLOPT_VERBOSE is on. Without it `last_reply_` would stay
    // empty and `fail` could not quote the server.
    curl_easy_setopt(curl_.get(), CURLOPT_DEBUGFUNCTION, on_debug);
    // The callbacks get this object's address, which holds because it can be neither copied nor
    // moved.
    for (const CURLoption option : {CURLOPT_WRITEDATA, CURLOPT_READDATA, CURLOPT_DEBUGDATA})
        curl_easy_setopt(curl_.get(), option, this);
    set(CURLOPT_VERBOSE, 1);
}

void CurlHandle::log_in(const QString& user, const QString& password) {
    if (has_control_character(user + password))
        throw LoginRefused("Meno alebo heslo pre server " + server_ + " obsahuje riadiaci znak.");
    // Kept so that `fail` can hide it in a reply. libcurl copies the strings set below, so the
    // temporaries may go.
    password_ = password;
    set(CURLOPT_USERNAME, qUtf8Printable(user));
    set(CURLOPT_PASSWORD, qUtf8Printable(password));
}

// libcurl does not copy a list, so `list_` must hold it until the request is over. The first
// append gets null and starts the list; without items the option is set to null.
void CurlHandle::set_list(CURLoption option, const QByteArrayList& items) {
    list_.reset();
    for (const QByteArray& item : items)
        list_.reset(curl_slist_append(list_.release(), item.constData()));
    curl_easy_setopt(curl_.get(), option, list_.get());
}

void CurlHandle::perform(Streams streams) {
    streams_ = std::move(streams);
    // Otherwise a later failure could quote the refusal of an earlier request.
    last_reply_.clear();
    const CURLcode code = curl_easy_perform(curl_.get());
    // The streams may refer to locals of the caller, as in `fetch`, so they are dropped before
    // anything is thrown.
    streams_ = {};
    // Goes before the test of the code: a stream that throws also makes libcurl fail, and that
    // general error would hide the cause.
    thrown_.rethrow();
    if (code != CURLE_OK)
        fail(code);
}

QByteArray CurlHandle::fetch() {
    QByteArray answer;
    perform({.received = [&](QByteArrayView bytes) {
        if (answer.append(bytes).size() > largest_answer)
            throw Interrupted("Odpoveď servera " + server_ + " je príliš dlhá.");
    }});
    return answer;
}

QString CurlHandle::peer_address() const {
    const char* address = nullptr;
    // The text belongs to libcurl, so it is copied at once.
    curl_easy_getinfo(curl_.get(), CURLINFO_PRIMARY_IP, &address);
    return address ? QString::fromLatin1(address) : QString();
}

int CurlHandle::response_code() const {
    long code = 0;
    curl_easy_getinfo(curl_.get(), CURLINFO_RESPONSE_CODE, &code);
    return static_cast<int>(code);
}

/// An exception must not pass through libcurl, so it is kept until the request has ended.
bool CurlHandle::guarded(const std::function<void()>& step) {
    // After the first exception no further step runs, so the first is the one reported.
    return !thrown_.is_set() && thrown_.attempt(step);
}

// The third parameter is the number of bytes, as the second is 1 for libcurl. Returning it means
// that all were taken, which also holds when nobody wants them.
size_t CurlHandle::on_write(char* data, size_t, size_t size, void* self) {
    auto& handle = *static_cast<CurlHandle*>(self);
    const auto take = [&] { handle.streams_.received({data, qsizetype(size)}); };
    return !handle.streams_.received || handle.guarded(take) ? size : CURL_WRITEFUNC_ERROR;
}

size_t CurlHandle::on_read(char* data, size_t, size_t size, void* self) {
    auto& handle = *static_cast<CurlHandle*>(self);
    QByteArray bytes;
    if (!handle.guarded([&] { bytes = handle.streams_.next_to_send(qint64(size)); }))
        return CURL_READFUNC_ABORT;
    std::memcpy(data, bytes.constData(), bytes.size());
    // 0 bytes tell libcurl that the upload is complete.
    return bytes.size();
}

int CurlHandle::on_debug(CURL*, curl_infotype kind, char* data, size_t size, void* self) {
    if (kind != CURLINFO_HEADER_IN && kind != CURLINFO_HEADER_OUT)
        return 0;
    auto& handle = *static_cast<CurlHandle*>(self);
    const QByteArray line = QByteArray(data, qsizetype(size)).trimmed();
    // In FTP and SMTP a reply that starts with 4 or 5, such as "550", is a refusal. The latest one
    // is kept for the message.
    if (kind == CURLINFO_HEADER_IN && (line.startsWith('4') || line.startsWith('5')))
        handle.last_reply_ = QString::fromUtf8(line);
    // The result is ignored because this callback cannot stop a request. The next guarded read or
    // write will, and `perform` throws in any case.
    if (handle.streams_.dialogue)
        handle.guarded([&] { handle.streams_.dialogue(kind == CURLINFO_HEADER_OUT, line); });
    return 0;
}

void CurlHandle::fail(CURLcode code) const {
    // Hides the password before the reply is cut to 256 characters, or a part of it could remain
    // at the cut. An empty one is skipped, since QString would insert the stars around each
    // character.
    const QString reply =
        password_.isEmpty() ? last_reply_ : QString(last_reply_).replace(password_, "***");
    const QString reason = reply.isEmpty() ? curl_easy_strerror(code) : reply.left(256);
    const QString refused = "Server " + server_ + " odmietol požiadavku (" + reason + ").";
    switch (code) {
    case CURLE_URL_MALFORMAT:
    case CURLE_UNSUPPORTED_PROTOCOL:
    case CURLE_COULDNT_RESOLVE_PROXY:
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_CONNECT:
        throw Unreachable("Na server " + server_ + " sa nepodarilo pripojiť (" + reason + ").");
    case CURLE_LOGIN_DENIED:
        // Without the server's words, which may repeat the login in some encoding.
        throw LoginRefused("Server " + server_ + " odmietol prihlásenie.");
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CACERT_BADFILE:
        throw Untrusted("Certifikát servera " + server_ + " sa nepodarilo overiť.");
    case CURLE_USE_SSL_FAILED:
        throw NoEncryption("Server " + server_ + " neponúka šifrované spojenie.");
    case CURLE_SSL_CONNECT_ERROR:
        throw Untrusted("So serverom " + server_ + " sa nedá nadviazať šifrované spojenie.");
    // A transfer that falls below the low speed limit ends up here as well.
    case CURLE_OPERATION_TIMEDOUT:
    case CURLE_FTP_ACCEPT_TIMEOUT:
        throw Interrupted(
            QString("Server %1 neodpovedal do %2 s.").arg(server_).arg(timeout_.count()));
    case CURLE_REMOTE_ACCESS_DENIED:
    case CURLE_REMOTE_FILE_NOT_FOUND:
    case CURLE_REMOTE_DISK_FULL:
    case CURLE_FTP_COULDNT_RETR_FILE:
    case CURLE_UPLOAD_FAILED:
    // `throw_refusal` passes this code too, so both kinds of refusal read the same.
    case CURLE_QUOTE_ERROR: throw RequestRefused(refused);
    case CURLE_SEND_ERROR:
    case CURLE_WEIRD_SERVER_REPLY:
        // This is also how libcurl reports a mail server's "no".
        if (!last_reply_.isEmpty())
            throw RequestRefused(refused);
        [[fallthrough]];
    // Codes without a case of their own count as a broken connection.
    default:
        throw Interrupted("Spojenie so serverom " + server_ + " sa prerušilo (" + reason + ").");
    }
}

}  // namespace ravik

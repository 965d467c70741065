#pragma once

// For the sources of this folder only: nobody else sees libcurl.

#include "platform/core/deferred_error.h"
#include "platform/net/net_error.h"

#include <QByteArrayList>
#include <chrono>
#include <curl/curl.h>
#include <functional>
#include <memory>

namespace ravik {

/// Whether `text` holds a character that could end a command or a header.
bool has_control_character(QStringView text);

/// "scheme://host:port/". Throws `Unreachable` for what cannot be a host name.
QByteArray server_url(const QString& scheme, const QString& host, int port);

/// One libcurl handle with our rules: certificates are verified, every wait has a limit, and a
/// failure is a `NetError`. Its connection stays open from one request to the next.
class CurlHandle {
public:
    /// `server` is for messages. `timeout` limits connecting and each silence of the server.
    CurlHandle(QString server, std::chrono::seconds timeout);
    Q_DISABLE_COPY_MOVE(CurlHandle)

    /// What a request reads and writes. Whatever these throw ends it and comes out of `perform`.
    struct Streams {
        std::function<void(QByteArrayView)> received;
        std::function<QByteArray(qint64 most)> next_to_send;  ///< Empty at the end.
        std::function<void(bool outgoing, QByteArray line)> dialogue;
    };

    /// Forgets the options of the last request and begins one for `url`.
    void prepare(const QByteArray& url, const char* protocols);
    void log_in(const QString& user, const QString& password);
    void set(CURLoption option, long value) { curl_easy_setopt(curl_.get(), option, value); }
    void set(CURLoption option, const char* text) { curl_easy_setopt(curl_.get(), option, text); }
    /// A request has at most one such list.
    void set_list(CURLoption option, const QByteArrayList& items);

    void perform(Streams streams = {});
    /// Performs, and answers what came. A server that never stops sending is cut off.
    QByteArray fetch();

    int response_code() const;
    /// The address that the last request reached, such as "127.0.0.1"; empty before.
    QString peer_address() const;
    /// The error for a "no" that `perform` was told to pass over.
    [[noreturn]] void throw_refusal() const { fail(CURLE_QUOTE_ERROR); }

private:
    static size_t on_write(char* data, size_t, size_t size, void* self);
    static size_t on_read(char* data, size_t, size_t size, void* self);
    static int on_debug(CURL*, curl_infotype kind, char* data, size_t size, void* self);
    bool guarded(const std::function<void()>& step);
    [[noreturn]] void fail(CURLcode code) const;

    QString server_;
    std::chrono::seconds timeout_;
    QString password_;
    QString last_reply_;
    Streams streams_;
    DeferredError thrown_;
    std::unique_ptr<curl_slist, void (*)(curl_slist*)> list_{nullptr, curl_slist_free_all};
    /// Last, since saying goodbye to the server still uses the members above.
    std::unique_ptr<CURL, void (*)(CURL*)> curl_{curl_easy_init(), curl_easy_cleanup};
};

}  // namespace ravik

#pragma once

#include "platform/net/net_error.h"

#include <QByteArrayList>
#include <chrono>

namespace ravik {

struct HttpResponse {
    int status = 0;
    QByteArray body;
};

/// One GET of an http or https address, which goes out as it is given, already percent-encoded.
/// Redirections are followed, and `timeout` limits the whole. An error page is a response like any
/// other; no response is a `NetError`.
HttpResponse http_get(const QByteArray& url,
                      std::chrono::seconds timeout = std::chrono::seconds{30});

/// One request of `method` ("GET", "POST") to an http or https address, with the header lines
/// `headers` ("Name: value") and, unless it is a GET, the `body`. Certificates are verified, and
/// `timeout` limits the whole. An error status is a response like any other; no response is a
/// `NetError`, whose text names the server and none of the headers.
HttpResponse http_request(const QByteArray& method, const QByteArray& url,
                          const QByteArrayList& headers, const QByteArray& body = {},
                          std::chrono::seconds timeout = std::chrono::seconds{30});

}  // namespace ravik

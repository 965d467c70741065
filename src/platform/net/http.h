#pragma once

#include "platform/net/net_error.h"

#include <QByteArray>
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

}  // namespace ravik

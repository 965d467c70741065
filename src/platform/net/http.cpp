#include "platform/net/http.h"

#include "platform/net/curl_handle.h"

#include <QHostAddress>
#include <QUrl>

namespace ravik {

HttpResponse http_get(const QByteArray& url, std::chrono::seconds timeout) {
    const QString host = QUrl::fromEncoded(url).host();
    CurlHandle curl(host, timeout);
    curl.prepare(url, "http,https");
    curl.set(CURLOPT_TIMEOUT, timeout.count());
    curl.set(CURLOPT_FOLLOWLOCATION, 1);
    curl.set(CURLOPT_MAXREDIRS, 5);
    // To the system's proxy, "localhost" would be the proxy itself.
    if (host == "localhost" || QHostAddress(host).isLoopback())
        curl.set(CURLOPT_PROXY, "");
    const QByteArray body = curl.fetch();
    return {curl.response_code(), body};
}

}  // namespace ravik

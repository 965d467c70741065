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

HttpResponse http_request(const QByteArray& method, const QByteArray& url,
                          const QByteArrayList& headers, const QByteArray& body,
                          std::chrono::seconds timeout) {
    const QString host = QUrl::fromEncoded(url).host();
    CurlHandle curl(host, timeout);
    curl.prepare(url, "http,https");
    curl.set(CURLOPT_TIMEOUT, timeout.count());
    if (host == "localhost" || QHostAddress(host).isLoopback())
        curl.set(CURLOPT_PROXY, "");
    for (const QByteArray& header : headers)
        if (has_control_character(QString::fromLatin1(header)))
            throw RequestRefused("Hlavička požiadavky na server " + host + " nie je platná.");
    curl.set_list(CURLOPT_HTTPHEADER, headers);
    if (method == "GET") {
        curl.set(CURLOPT_HTTPGET, 1);
    } else {
        curl.set(CURLOPT_CUSTOMREQUEST, method.constData());
        curl.set(CURLOPT_POSTFIELDSIZE, static_cast<long>(body.size()));
        curl.set(CURLOPT_COPYPOSTFIELDS, body.constData());
    }
    const QByteArray answer = curl.fetch();
    return {curl.response_code(), answer};
}

}  // namespace ravik

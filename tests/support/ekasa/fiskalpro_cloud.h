#pragma once

#include "support/net/servers.h"

#include <QJsonArray>
#include <QJsonObject>

namespace ravik {

/// The FiskalPro cloud service on 127.0.0.1 over TLS, with a certificate of its own that this
/// process trusts while the object lives. Each request takes the next turn.
class FiskalproCloud : public PythonServer {
public:
    struct Turn {
        int status = 200;
        QByteArray reply;
        double delay = 0;  ///< Seconds before the answer.
        int pieces = 1;
        bool close = false;  ///< Hangs up without an answer.
    };
    struct Request {
        QString method, path;
        QJsonObject headers;
        QByteArray body;
    };

    FiskalproCloud();
    ~FiskalproCloud();

    QString url() const { return QString("https://127.0.0.1:%1").arg(port()); }
    void expect(const Turn& turn);
    /// Every request so far.
    std::vector<Request> requests() const;

private:
    QJsonArray turns_;
    QByteArray trusted_before_;
};

}  // namespace ravik

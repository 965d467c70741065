#pragma once

#include "platform/net/net_error.h"

#include <QByteArray>
#include <chrono>
#include <memory>

class QTcpSocket;

namespace ravik {

/// A plain TCP connection whose calls block, each for at most `timeout`.
class TcpConnection {
public:
    /// Throws `Unreachable`.
    TcpConnection(const QString& host, int port, std::chrono::milliseconds timeout);
    ~TcpConnection();

    /// Throws `Interrupted`.
    void send(const QByteArray& bytes);
    /// The next bytes that come, at most `most`; none when the peer has hung up. Throws
    /// `Interrupted` when it stays silent.
    QByteArray receive(qint64 most);

private:
    QString host_;
    int timeout_msecs_;
    std::unique_ptr<QTcpSocket> socket_;
};

}  // namespace ravik

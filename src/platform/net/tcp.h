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

/// A TCP connection whose calls never wait: each looks at the line once and returns, so that the
/// caller paces its waits with its own clock. Each look lets the event loop run, which is how
/// connecting makes progress.
class TcpLink {
public:
    enum class State { Connecting, Connected, Closed };

    /// Starts connecting.
    TcpLink(const QString& host, int port);
    ~TcpLink();
    Q_DISABLE_COPY_MOVE(TcpLink)

    /// Where the connection stands now; a refused or lost one is `Closed`.
    State look();
    /// Hands the bytes to the line; false when it is not connected.
    bool send(const QByteArray& bytes);
    /// What has come since the last take; nothing when nothing has.
    QByteArray take();

private:
    std::unique_ptr<QTcpSocket> socket_;
};

}  // namespace ravik

#pragma once

#include <QByteArrayList>
#include <mutex>
#include <thread>
#include <vector>

namespace ravik {

/// A TCP server on 127.0.0.1 that takes one request a connection, answers it with the next of its
/// `replies`, and hangs up. With no reply left it keeps the line open and says nothing.
class ScriptedPeer {
public:
    explicit ScriptedPeer(QByteArrayList replies = {});
    ~ScriptedPeer();

    int port() const { return port_; }
    QByteArrayList requests() const;

private:
    void serve(QByteArrayList replies);

    int listener_;
    int port_ = 0;
    mutable std::mutex mutex_;
    QByteArrayList requests_;
    std::vector<int> kept_waiting_;
    std::thread thread_;
};

QByteArray http_reply(int status, const QByteArray& body);

/// A port of 127.0.0.1 on which nobody listens.
inline constexpr int closed_port = 1;

}  // namespace ravik

#pragma once

#include <QByteArrayList>
#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

namespace ravik {

/// A TCP server on 127.0.0.1 that takes one request a connection, answers it with the next of its
/// `replies`, and hangs up. With no reply left it keeps the line open and says nothing. With a
/// `pause` it thinks that long before each reply, as a slow gateway does.
class ScriptedPeer {
public:
    explicit ScriptedPeer(QByteArrayList replies = {},
                          std::chrono::milliseconds pause = std::chrono::milliseconds(0));
    ~ScriptedPeer();

    int port() const { return port_; }
    QByteArrayList requests() const;

private:
    void serve(QByteArrayList replies, std::chrono::milliseconds pause);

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

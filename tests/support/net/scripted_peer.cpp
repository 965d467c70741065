/*
 * Plays a TCP server from one background thread, which handles connections strictly one after
 * another. The thread and the test share the recorded requests, which the mutex guards.
 */
#include "support/net/scripted_peer.h"

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace ravik {

ScriptedPeer::ScriptedPeer(QByteArrayList replies, std::chrono::milliseconds pause)
    : listener_(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
    // The port stays zero, so the system picks a free one; getsockname then writes it back into
    // `address`.
    sockaddr_in address{.sin_family = AF_INET, .sin_addr = {htonl(INADDR_LOOPBACK)}};
    socklen_t size = sizeof address;
    auto* generic = reinterpret_cast<sockaddr*>(&address);
    if (bind(listener_, generic, size) || listen(listener_, 4) ||
        getsockname(listener_, generic, &size))
        throw std::runtime_error("cannot listen on loopback");
    port_ = ntohs(address.sin_port);
    thread_ = std::thread(&ScriptedPeer::serve, this, std::move(replies), pause);
}

ScriptedPeer::~ScriptedPeer() {
    // On Linux the shutdown wakes the blocked accept4 with an error, which ends the loop in serve.
    // Descriptors are closed only after the join, when the thread can no longer use them.
    shutdown(listener_, SHUT_RDWR);
    thread_.join();
    close(listener_);
    for (const int client : kept_waiting_)
        close(client);
}

QByteArrayList ScriptedPeer::requests() const {
    const std::scoped_lock lock(mutex_);
    return requests_;
}

void ScriptedPeer::serve(QByteArrayList replies, std::chrono::milliseconds pause) {
    for (int client; (client = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC)) >= 0;) {
        QByteArray request(65536, '\0');
        request.truncate(recv(client, request.data(), request.size(), 0));
        std::this_thread::sleep_for(pause);
        const std::scoped_lock lock(mutex_);
        // Recorded before the reply goes out, so a client that has its answer will find its
        // request in the list.
        requests_ << request;
        if (replies.isEmpty()) {
            kept_waiting_.push_back(client);
            continue;
        }
        const QByteArray reply = replies.takeFirst();
        // Without MSG_NOSIGNAL, a client that has already hung up would end the whole test process
        // through SIGPIPE.
        send(client, reply.constData(), reply.size(), MSG_NOSIGNAL);
        close(client);
    }
}

QByteArray http_reply(int status, const QByteArray& body) {
    return "HTTP/1.1 " + QByteArray::number(status) + " Status\r\nConnection: close\r\n" +
           "Content-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body;
}

}  // namespace ravik

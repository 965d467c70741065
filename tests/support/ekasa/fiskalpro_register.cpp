/*
 * Plays a cash register on a loopback socket, without a thread of its own: nothing happens until
 * the test calls tick(). A tick accepts connections, cuts the received bytes into frames, compares
 * these with the expected turns and sends what is due of the replies. Deviations gather in faults
 * and don't stop the exchange, so a test has to look at them itself.
 */
#include "support/ekasa/fiskalpro_register.h"

#include <fcntl.h>
#include <netinet/in.h>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>

namespace ravik {

// The port is left at zero, so the system picks a free one and getsockname() reads it back. The
// listener doesn't block, which lets tick() return when nobody is connecting.
FiskalproRegister::FiskalproRegister()
    : listener_(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0)) {
    sockaddr_in address{.sin_family = AF_INET, .sin_addr = {htonl(INADDR_LOOPBACK)}};
    socklen_t size = sizeof address;
    auto* generic = reinterpret_cast<sockaddr*>(&address);
    if (bind(listener_, generic, size) || listen(listener_, 8) ||
        getsockname(listener_, generic, &size))
        throw std::runtime_error("cannot listen on loopback");
    port_ = ntohs(address.sin_port);
}

// The listener is -1 if a turn has already closed it.
FiskalproRegister::~FiskalproRegister() {
    for (const Connection& connection : open_)
        close(connection.socket);
    if (listener_ >= 0)
        close(listener_);
}

// Two equal lead bytes, the length with its high byte first, the text, the XOR of its bytes and a
// zero. "AB" when fiscalized gives 00 00 00 02 41 42 03 00.
QByteArray FiskalproRegister::frame(const QByteArray& text, bool fiscalized) {
    QByteArray bytes(2, fiscalized ? '\0' : '\1');
    bytes.append(char(text.size() >> 8)).append(char(text.size() & 0xff)).append(text);
    char check = 0;
    for (const char c : text)
        check = char(check ^ c);
    return bytes.append(check).append('\0');
}

QByteArray FiskalproRegister::answer(int code) {
    return QByteArray("\x02") + char(code) + '\x04';
}

QByteArray FiskalproRegister::information(const QByteArrayList& lines) {
    QByteArray bytes("\x02\x06");
    for (const QByteArray& line : lines)
        bytes += '\n' + line;
    return bytes + '\x04';
}

// The four kinds of command listed below get no reply within a batch, the others get code 6. The
// last command gets the given reply whatever its kind.
void FiskalproRegister::expect_batch(const QByteArrayList& commands, const QByteArray& last) {
    for (qsizetype i = 0; i < commands.size(); ++i) {
        const QByteArray& command = commands[i];
        const bool unanswered = command.startsWith("FITEM") || command.startsWith("FTEXT") ||
                                command.startsWith("FTSIGNAL") || command.startsWith("FSRST");
        expect({command, i + 1 == commands.size() ? last : unanswered ? QByteArray() : answer(6)});
    }
}

void FiskalproRegister::take(Connection& connection) {
    char chunk[4096];
    // Reads until nothing is waiting. A frame may arrive in parts or several together, so the
    // bytes are collected per connection.
    for (ssize_t got; (got = recv(connection.socket, chunk, sizeof chunk, MSG_DONTWAIT)) > 0;)
        connection.buffer.append(chunk, got);
    while (connection.buffer.size() >= 4) {
        const int length = (uchar(connection.buffer[2]) << 8) | uchar(connection.buffer[3]);
        // Four bytes stand before the text and two after it, hence length + 6. An incomplete frame
        // stays in the buffer for a later tick.
        if (connection.buffer.size() < length + 6)
            return;
        const QByteArray framed = connection.buffer.left(length + 6);
        connection.buffer.remove(0, length + 6);
        const QByteArray text = framed.mid(4, length);
        received.emplace_back(connection.number, text);
        // The standing reply serves only once the scripted turns have run out.
        if (turns_.empty() && otherwise) {
            pending_.push_back({connection.socket, *otherwise, 0, 1, 0, false, false});
            continue;
        }
        if (turns_.empty()) {
            faults << "unexpected: " + QString::fromLatin1(text);
            continue;
        }
        Turn turn = turns_.front();
        turns_.pop_front();
        // A trailing "*" stands for a request identifier: nine capital letters or digits.
        if (turn.command.endsWith('*')) {
            const QByteArray head = turn.command.chopped(1);
            const QByteArray rest = text.mid(head.size());
            const bool fits =
                text.startsWith(head) && rest.size() == 9 && std::ranges::all_of(rest, [](char c) {
                    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z');
                });
            // The pattern is replaced by the text that came, so the comparison below passes; if
            // the identifier doesn't fit, the "*" stays and is reported as a difference.
            turn.command = fits ? text : turn.command;
            if (fits)
                identifiers << QString::fromLatin1(rest);
        }
        // Comparing whole frames also checks the lead bytes, length and check byte. A wrong frame
        // uses up its turn and is still answered.
        if (framed != frame(turn.command, fiscalized))
            faults << "expected " +
                          QString::fromLatin1(frame(turn.command, fiscalized).toHex(' ')) +
                          ", got " + QString::fromLatin1(framed.toHex(' '));
        if (turn.silent || (turn.reply.isEmpty() && !turn.hang_up))
            continue;
        // At least one piece, since write() divides by this number.
        pending_.push_back({connection.socket, turn.reply, turn.delay, std::max(turn.pieces, 1), 0,
                            turn.hang_up, turn.then_gone});
    }
}

void FiskalproRegister::write(Pending& pending) {
    if (pending.hang_up) {
        shutdown(pending.socket, SHUT_RDWR);
        pending.sent = pending.pieces;
        return;
    }
    const qsizetype size = pending.reply.size();
    // Splits without gaps even when the size doesn't divide evenly: ten bytes in three pieces go
    // as 0–3, 3–6 and 6–10.
    const qsizetype from = size * pending.sent / pending.pieces;
    const qsizetype to = size * (pending.sent + 1) / pending.pieces;
    // A connection that the driver has closed takes nothing: that reply is lost, as it should be.
    send(pending.socket, pending.reply.constData() + from, to - from, MSG_NOSIGNAL | MSG_DONTWAIT);
    // Once the last piece is out, the register can be made to vanish: new connections are refused,
    // while open ones remain.
    if (++pending.sent == pending.pieces && pending.then_gone && listener_ >= 0) {
        close(listener_);
        listener_ = -1;
    }
}

// Reading comes before writing, so a reply without delay starts in the tick that received its
// request. A delay counts ticks, and a reply in pieces sends one per tick.
void FiskalproRegister::tick() {
    for (int client;
         listener_ >= 0 && (client = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC)) >= 0;)
        open_.push_back({client, ++connection_count_, {}});
    // Connections stay in the list until the destructor, so the socket numbers held by pending
    // replies remain valid.
    for (Connection& connection : open_)
        take(connection);
    for (Pending& pending : pending_) {
        if (pending.delay > 0)
            --pending.delay;
        else
            write(pending);
    }
    // Finished replies are removed after the loop, because erasing inside it would upset the
    // iteration.
    std::erase_if(pending_, [](const Pending& p) { return p.sent >= p.pieces; });
}

}  // namespace ravik

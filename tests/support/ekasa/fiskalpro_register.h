#pragma once

#include <QByteArray>
#include <QStringList>
#include <algorithm>
#include <deque>
#include <optional>
#include <vector>

namespace ravik {

/// A FiskalPro register on 127.0.0.1 that takes framed command lines and answers as each turn
/// says. It checks every frame byte for byte against the frame it builds itself.
///
/// It keeps pace with the driver's clock: each `tick`, called from the clock's pause, lets it take
/// connections, read and write once. So a test decides how long the register takes without
/// waiting out real time.
class FiskalproRegister {
public:
    struct Turn {
        /// The command text, in Windows-1250, that must come next. A trailing "*" stands for a
        /// request identifier.
        QByteArray command;
        QByteArray reply;        ///< Empty for a line that gets no reply.
        int delay = 0;           ///< Ticks between the command and the first byte of the reply.
        int pieces = 1;          ///< The reply comes in this many pieces, one a tick.
        bool hang_up = false;    ///< Closes the connection in place of the reply.
        bool silent = false;     ///< Never answers.
        bool then_gone = false;  ///< After this reply the register takes no more connections.
    };

    FiskalproRegister();
    ~FiskalproRegister();

    int port() const { return port_; }
    void expect(Turn turn) { turns_.push_back(std::move(turn)); }
    /// Each command of a batch: OK to the lines that wait for a reply, and `last` to the last.
    void expect_batch(const QByteArrayList& commands, const QByteArray& last);
    void tick();

    /// The frame of a command as the register must receive it.
    static QByteArray frame(const QByteArray& text, bool fiscalized = false);
    /// A reply whose result code is `code`.
    static QByteArray answer(int code);
    /// An information reply: a code, then `lines` each after an LF, and the end byte.
    static QByteArray information(const QByteArrayList& lines);

    /// The command texts in the order they came, each with the number of its connection.
    std::vector<std::pair<int, QByteArray>> received;
    QStringList faults;       ///< What came that no turn expected, or in a wrong frame.
    QStringList identifiers;  ///< The request identifiers that came in place of "*".
    bool fiscalized = false;  ///< The frames begin with 00 00.
    /// When set, the reply to every command that no turn expects, which is then no fault.
    std::optional<QByteArray> otherwise;
    std::size_t waiting() const { return turns_.size(); }
    int connections() const { return connection_count_; }

private:
    struct Connection {
        int socket = -1;
        int number = 0;
        QByteArray buffer;
    };
    struct Pending {
        int socket;
        QByteArray reply;
        int delay, pieces, sent = 0;
        bool hang_up, then_gone;
    };
    void take(Connection& connection);
    void write(Pending& pending);

    int listener_ = -1;
    int port_ = 0;
    int connection_count_ = 0;
    std::deque<Turn> turns_;
    std::vector<Connection> open_;
    std::vector<Pending> pending_;
};

}  // namespace ravik

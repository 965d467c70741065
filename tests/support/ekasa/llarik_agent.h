#pragma once

#include <QByteArray>
#include <QString>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace ravik {

/// The register's agent: a thread of its own that watches an exchange folder, takes `vstup.csv`
/// and writes `vystup.csv` as each turn says.
///
/// It keeps pace with the driver's clock: each `tick`, called from the clock's pause, lets it
/// look at the folder once and waits until it has. So a test decides how long the agent takes
/// without waiting out real time.
class LlarikAgent {
public:
    struct Turn {
        QByteArray request;  ///< What it must receive, byte for byte.
        QByteArray reply;    ///< Written once the request is taken.
        int delay = 0;       ///< Ticks between the taking and the first byte of the reply.
        int pieces = 1;      ///< The reply is written in this many pieces, one a tick.
        int gap = 0;         ///< Ticks of silence after each piece but the last: a slow writer.
        bool leaves_request = false;  ///< Reads the request and leaves it in the folder.
    };

    explicit LlarikAgent(QString folder);
    ~LlarikAgent();

    void expect(Turn turn);
    /// One look at the folder; returns once the agent has acted on it.
    void tick();

    /// Each request as it was taken.
    std::vector<QByteArray> received() const;
    /// The turns not yet served.
    std::size_t waiting() const;

private:
    void run();
    void look();

    QString folder_;
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<Turn> turns_;
    std::vector<QByteArray> received_;
    std::optional<Turn> serving_;
    int written_ = 0;  ///< Pieces of the current reply.
    int idle_ = 0;     ///< Ticks since the request was taken, or since the last piece.
    quint64 ticks_ = 0, looked_ = 0;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace ravik

#include "support/ekasa/llarik_agent.h"

#include <QDir>
#include <QFile>

namespace ravik {

LlarikAgent::LlarikAgent(QString folder) : folder_(std::move(folder)), thread_([this] { run(); }) {}

LlarikAgent::~LlarikAgent() {
    {
        const std::scoped_lock lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    thread_.join();
}

void LlarikAgent::expect(Turn turn) {
    const std::scoped_lock lock(mutex_);
    turns_.push_back(std::move(turn));
}

void LlarikAgent::tick() {
    std::unique_lock lock(mutex_);
    const quint64 tick = ++ticks_;
    changed_.notify_all();
    changed_.wait(lock, [&] { return looked_ >= tick; });
}

std::vector<QByteArray> LlarikAgent::received() const {
    const std::scoped_lock lock(mutex_);
    return received_;
}

std::size_t LlarikAgent::waiting() const {
    const std::scoped_lock lock(mutex_);
    return turns_.size() + (serving_ ? 1 : 0);
}

void LlarikAgent::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [&] { return stopping_ || looked_ < ticks_; });
        if (stopping_)
            return;
        look();
        looked_ = ticks_;
        changed_.notify_all();
    }
}

void LlarikAgent::look() {
    const QDir folder(folder_);
    if (!serving_) {
        QFile request(folder.filePath("vstup.csv"));
        if (turns_.empty() || !request.exists() || !request.open(QIODevice::ReadOnly))
            return;
        const QByteArray bytes = request.readAll();
        request.close();
        serving_ = turns_.front();
        turns_.pop_front();
        received_.push_back(bytes);
        if (!serving_->leaves_request)
            request.remove();
        if (bytes != serving_->request)  // The driver is told, and the test sees what came.
            serving_->reply = "ERR;The request differs from the expected one.";
        written_ = 0;
        idle_ = 0;
        return;
    }
    if (idle_++ < (written_ == 0 ? serving_->delay : serving_->gap))
        return;
    idle_ = 0;
    const QByteArray& reply = serving_->reply;
    const qsizetype piece = (reply.size() + serving_->pieces - 1) / serving_->pieces;
    QFile out(folder.filePath("vystup.csv"));
    if (out.open(QIODevice::Append))
        out.write(reply.mid(written_ * piece, piece));
    if (++written_ >= serving_->pieces)
        serving_.reset();
}

}  // namespace ravik

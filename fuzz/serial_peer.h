#pragma once

// A device at the other end of a serial line, for the harnesses of the programs that read one:
// it sends the input, a few bytes at a time, as the line is read, and time passes only as the
// reader waits.

#include "platform/core/clock.h"
#include "platform/core/dialogs.h"
#include "platform/serial/serial_port.h"

namespace ravik::fuzz {

class StepClock : public Clock {
public:
    DateTime now() const override { return DateTime(QDate(2026, 3, 10), QTime(9, 30)); }
    std::chrono::milliseconds uptime() const override { return time_; }
    void pause(std::chrono::milliseconds span) override { time_ += span; }

private:
    std::chrono::milliseconds time_{0};
};

/// Says nothing and answers each question with its default.
class QuietDialogs : public Dialogs {
public:
    Answer show(const Message& message) override {
        ++shown;
        return message.default_answer;
    }
    void notice(const QString&) override {}
    int shown = 0;
};

/// Each read takes at most `chunk` of the bytes still to come; the first input byte chooses it.
class FeedPort : public SerialPort {
public:
    explicit FeedPort(QByteArray input) {
        chunk_ = input.isEmpty() ? 1 : 1 + quint8(input.front()) % 16;
        coming_ = input.mid(1);
    }
    void open(const QString&) override { open_ = true; }
    void close() override { open_ = false; }
    bool is_open() const override { return open_; }
    LineSettings line() const override { return line_; }
    void set_line(const LineSettings& line) override { line_ = line; }
    void write(const QByteArray& bytes) override { written += bytes; }
    qint64 available(std::chrono::milliseconds) override {
        return std::min<qint64>(chunk_, coming_.size());
    }
    QByteArray read(qint64 most) override {
        const QByteArray taken = coming_.left(std::min<qint64>(most, chunk_));
        coming_.remove(0, taken.size());
        return taken;
    }
    void discard() override {}
    ModemLines modem_lines() override { return {true, true, true}; }
    void set_dtr(bool) override {}
    void set_rts(bool) override {}

    bool exhausted() const { return coming_.isEmpty(); }
    QByteArray written;

private:
    QByteArray coming_;
    qint64 chunk_ = 1;
    bool open_ = false;
    LineSettings line_;
};

}  // namespace ravik::fuzz

#include "skl_fm/serial_line.h"

namespace ravik {

using namespace std::chrono_literals;

FmSerialLine::FmSerialLine(std::unique_ptr<SerialPort> port, Dialogs& dialogs, FmPause pause)
    : port_(std::move(port)), dialogs_(dialogs), pause_(std::move(pause)) {}

void FmSerialLine::close() {
    port_->close();
    lines_ = {};
}

void FmSerialLine::discard() {
    try {
        if (port_->is_open())
            port_->discard();
    } catch (const SerialError&) {
        // A port that fails now fails the send that follows.
    }
}

bool FmSerialLine::is_open() const {
    return port_->is_open();
}

bool FmSerialLine::open(const QString& name, const LineSettings& line, bool raise) {
    try {
        if (name.isEmpty())
            throw SerialError("no port");
        port_->open(name);
        port_->set_line(line);
        if (raise) {
            port_->set_dtr(true);
            port_->set_rts(true);
        }
        return true;
    } catch (const SerialError&) {
        port_->close();
        return false;
    }
}

const ModemLines& FmSerialLine::sample() {
    try {
        lines_ = port_->is_open() ? port_->modem_lines() : ModemLines{};
    } catch (const SerialError&) {
        lines_ = {};
    }
    return lines_;
}

bool FmSerialLine::put(QByteArrayView bytes) {
    try {
        port_->write(bytes.toByteArray());
        return true;
    } catch (const SerialError&) {
        return false;
    }
}

bool FmSerialLine::write_one_by_one(QByteArrayView text, const Pacing& pacing, bool tell,
                                    bool tell_slow) {
    for (const char c : text) {
        // Our port hands each byte to the system and returns once it has left, or fails when the
        // line stays blocked: that is the output buffer that never drains.
        if (!put(QByteArrayView(&c, 1))) {
            if (tell)
                dialogs_.show({pacing.blocked});
            return false;
        }
        int looks = 0;
        for (sample(); !(pacing.on_dsr ? lines_.dsr : lines_.cts); sample()) {
            if (++looks > pacing.looks) {
                if (tell_slow && pacing.tells_slow)
                    dialogs_.notice("prekročený počet opakovaní...001");
                break;  // The writer goes on with the next character.
            }
            pause_(pacing.pause, pacing.text, 0);
        }
    }
    return true;
}

bool FmSerialLine::write_blocks(QByteArrayView text, qsizetype size, bool tell,
                                const std::function<void(QByteArrayView)>& each) {
    for (qsizetype at = 0; at < text.size(); at += size) {
        const QByteArrayView block = text.sliced(at, std::min(size, text.size() - at));
        each(block);
        if (!put(block)) {
            if (tell)
                dialogs_.show({"002-prekročený počet opakovaní..."});
            return false;
        }
        for (int looks = 0; looks < 200; ++looks) {
            if (sample().cts)
                break;
            pause_(100ms, "zapisujem na port...", 0);
        }
    }
    return true;
}

qint64 FmSerialLine::waiting() {
    return port_->available(0ms);
}

QByteArray FmSerialLine::take_waiting() {
    return port_->read(port_->available(0ms));
}

}  // namespace ravik

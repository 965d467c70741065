/*
 * Wraps a serial port so that its failures come back as results: operations run through `attempt`,
 * which turns a `SerialError` into false and keeps its text for `getlasterror`. Reads measure
 * their time on the clock passed in.
 */
#include "vahy/comm_io.h"

namespace ravik {

using namespace std::chrono_literals;

bool Comm_io::open(const QString& name) {
    return attempt([&] { port_.open(name); });
}

bool Comm_io::setserialparamstr(const QString& definition) {
    // A closed port gives false without a new error text. A definition that cannot be used sets
    // the present line again, and that counts as success.
    const auto line = getcommstatedcb();
    return line && setcommstatedcb(line->with(definition).value_or(*line));
}

std::optional<LineSettings> Comm_io::getcommstatedcb() const {
    return isopen() ? std::optional(port_.line()) : std::nullopt;
}

bool Comm_io::setcommstatedcb(const LineSettings& line) {
    return attempt([&] { port_.set_line(line); });
}

void Comm_io::getsize() {
    attempt([&] { port_.discard(); });
}

bool Comm_io::write(const QByteArray& bytes) {
    return attempt([&] { port_.write(bytes); });
}

std::optional<QByteArray> Comm_io::readnumbytes(int count) {
    constexpr auto per_byte = 10ms;
    const auto deadline = clock_.uptime() + count * per_byte;
    QByteArray bytes;
    const bool read = attempt([&] {
        while (bytes.size() < count) {
            const auto left = deadline - clock_.uptime();
            // For 5 bytes the whole read has 50 ms. The first byte may use all of it, but each
            // later wait is cut to 10 ms, so a short answer ends early.
            if (left <= 0ms || !port_.available(bytes.isEmpty() ? left : std::min(left, per_byte)))
                break;
            bytes += port_.read(count - bytes.size());
        }
    });
    // If the port fails midway, the bytes already read are dropped.
    return read ? std::optional(bytes) : std::nullopt;
}

std::optional<QByteArray> Comm_io::readbyte(std::chrono::milliseconds wait) {
    QByteArray byte;
    const bool read = attempt([&] {
        if (port_.available(wait) > 0)
            byte = port_.read(1);
    });
    return read ? std::optional(byte) : std::nullopt;
}

std::optional<bool> Comm_io::has_input() {
    std::optional<bool> waiting;
    attempt([&] { waiting = port_.available(0ms) > 0; });
    return waiting;
}

bool Comm_io::attempt(const std::function<void()>& operation) {
    try {
        operation();
        return true;
    } catch (const SerialError& error) {
        // Success does not clear this text, so it means something only right after a failure.
        last_error_ = error.text();
        return false;
    }
}

}  // namespace ravik

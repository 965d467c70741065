#pragma once

#include "platform/core/clock.h"
#include "platform/serial/serial_port.h"

#include <functional>

namespace ravik {

/// The serial port of a polled device. It shows no message and throws nothing: an operation answers
/// whether it worked, and `getlasterror` says why not. Use it in this order: `open`, `nastav_port`,
/// `getsize`, reads and writes, `close`.
class Comm_io {
public:
    Comm_io(SerialPort& port, const Clock& clock,
            QString definition = "baud=9600 data=7 stop=1 parity=e ")
        : port_(port), clock_(clock), definition_(std::move(definition)) {}
    ~Comm_io() { close(); }
    Q_DISABLE_COPY_MOVE(Comm_io)

    /// Takes the port for itself, in place of one that is still open.
    bool open(const QString& name);
    void close() { port_.close(); }
    bool isopen() const { return port_.is_open(); }  ///< Whether it holds the port.

    /// Sets the line by this object's own definition.
    bool nastav_port() { return setserialparamstr(definition_); }
    /// Sets the line by a definition; one that makes no sense leaves it as it is.
    bool setserialparamstr(const QString& definition);
    std::optional<LineSettings> getcommstatedcb() const;  ///< The line's state.
    bool setcommstatedcb(const LineSettings& line);       ///< Sets the line's state.
    /// Prepares for polling: what has come so far is thrown away.
    void getsize();

    bool write(const QByteArray& bytes);
    /// Whether all that was written has gone to the driver, which `write` itself waits for.
    bool flush() const { return isopen(); }
    /// Up to `count` bytes, perhaps none. It ends after 10 ms without a further byte, and after
    /// 10 ms for each byte asked for in all. Nothing when the port failed.
    std::optional<QByteArray> readnumbytes(int count);
    /// The next byte, after waiting at most `wait` for it; empty when none came. Nothing when the
    /// port failed.
    std::optional<QByteArray> readbyte(std::chrono::milliseconds wait);
    /// Whether a read would find a byte at once. Nothing when the port failed.
    std::optional<bool> has_input();

    const QString& getlasterror() const { return last_error_; }  ///< Why the last one failed.

private:
    bool attempt(const std::function<void()>& operation);

    SerialPort& port_;
    const Clock& clock_;
    QString definition_;
    QString last_error_;
};

}  // namespace ravik

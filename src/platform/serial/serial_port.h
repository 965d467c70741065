#pragma once

#include "platform/core/error.h"

#include <QByteArray>
#include <chrono>
#include <optional>

namespace ravik {

/// A port is missing, held by somebody else, unplugged, or refuses its line settings.
class SerialError : public Error {
public:
    using Error::Error;
};

enum class Parity { None, Even, Odd, Mark, Space };
enum class FlowControl { None, XonXoff, RtsCts };

struct LineSettings {
    int baud = 9600;
    int data_bits = 8;
    Parity parity = Parity::None;
    int stop_bits = 1;
    FlowControl flow = FlowControl::None;

    /// These settings changed by a text such as "baud=9600 data=7 stop=1 parity=e", with flow
    /// control off. Items with other names change nothing. Nothing for a text that makes no sense.
    std::optional<LineSettings> with(const QString& definition) const;

    friend bool operator==(const LineSettings&, const LineSettings&) = default;
};

/// The handshake lines that the device at the other end drives.
struct ModemLines {
    bool cts = false;  ///< Clear to send.
    bool dsr = false;  ///< Data set ready.
    bool dcd = false;  ///< Carrier detect.

    friend bool operator==(const ModemLines&, const ModemLines&) = default;
};

/// A serial line whose calls block. Any of them may throw `SerialError`, save `close` and `is_open`.
class SerialPort {
public:
    virtual ~SerialPort() = default;

    /// Takes the port called `name` ("COM3", "com3:") for itself, at 9600 8N1 with DTR on. A port
    /// that is still open is closed first.
    virtual void open(const QString& name) = 0;
    virtual void close() = 0;
    virtual bool is_open() const = 0;

    virtual LineSettings line() const = 0;
    virtual void set_line(const LineSettings& line) = 0;

    /// Returns when the driver has taken every byte. A line that stays blocked is an error.
    virtual void write(const QByteArray& bytes) = 0;
    /// How many bytes can be read, after waiting at most `wait` for there to be any.
    virtual qint64 available(std::chrono::milliseconds wait) = 0;
    /// At most `most` of the available bytes. It never waits.
    virtual QByteArray read(qint64 most) = 0;
    /// Throws away what has come and was not read.
    virtual void discard() = 0;

    /// The lines as they stand now. A port without such wires, as a pseudo-terminal, throws.
    virtual ModemLines modem_lines() = 0;
    /// Raises or drops DTR. Under RTS/CTS flow control the port drives RTS itself.
    virtual void set_dtr(bool on) = 0;
    virtual void set_rts(bool on) = 0;
};

}  // namespace ravik

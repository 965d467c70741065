#pragma once

#include "platform/serial/serial_port.h"
#include "support/scripted.h"

#include <map>

namespace ravik {

/// A serial port with a test at its other end. Waiting moves the scripted clock.
class ScriptedPort : public SerialPort {
public:
    explicit ScriptedPort(ScriptedClock& clock) : clock_(clock) {}

    /// The device sends `bytes`, `delay` from now.
    void feed(const QByteArray& bytes, std::chrono::milliseconds delay = {});

    bool present = true;  ///< False: it cannot be opened, and fails when it is open.
    QStringList opened;   ///< The name given to each `open` that worked.
    QByteArray written;
    std::function<void(const QByteArray& bytes)> on_write;  ///< How the device reacts.
    /// The lines that the device drives, for the test to raise and drop. Without `wired` the port
    /// has no such lines, as a pseudo-terminal.
    ModemLines lines{.cts = true, .dsr = true, .dcd = true};
    bool wired = true;
    bool dtr = false, rts = false;  ///< As the program left them.
    /// A write fails as on a line that stays blocked.
    bool stuck = false;

    void open(const QString& name) override;
    void close() override { open_ = false; }
    bool is_open() const override { return open_; }
    LineSettings line() const override { return line_; }
    void set_line(const LineSettings& line) override;
    void write(const QByteArray& bytes) override;
    qint64 available(std::chrono::milliseconds wait) override;
    QByteArray read(qint64 most) override;
    void discard() override;
    ModemLines modem_lines() override;
    void set_dtr(bool on) override;
    void set_rts(bool on) override;

private:
    void catch_up();

    ScriptedClock& clock_;
    bool open_ = false;
    LineSettings line_;
    std::multimap<std::chrono::milliseconds, QByteArray> coming_;
    QByteArray input_;
};

/// A GSM modem on a scripted port.
class ScriptedModem : public ScriptedPort {
public:
    explicit ScriptedModem(ScriptedClock& clock);

    /// The answer to the commands that begin with a key. Other commands get "OK".
    std::map<QByteArray, QByteArray> answers;
    /// Each without its closing CR LF. That of an SMS includes the text.
    QByteArrayList commands;

private:
    QByteArray command_;
};

}  // namespace ravik

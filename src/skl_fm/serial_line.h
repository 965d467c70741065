#pragma once

#include "skl_fm/transport.h"

#include "platform/serial/serial_port.h"

#include <functional>
#include <memory>

namespace ravik {

class Varos;

/// How a text goes out one character at a time: after each one the writer waits for the line
/// that says the device takes more.
struct Pacing {
    bool on_dsr = false;  ///< Waits on DSR rather than on CTS.
    int looks = 200;      ///< Looks at the line before the writer goes on regardless.
    std::chrono::milliseconds pause{200};
    const char* text = "zapisujem na port";                    ///< Shown while it waits.
    const char* blocked = "prekročený počet opakovaní...002";  ///< When a byte does not leave.
    bool tells_slow = true;  ///< Whether a line that stays down is noticed, where the driver tests.
};

/// The serial line to the device, with its handshake lines. It opens, paces and reads as the
/// driver's traits and register row say.
class FmSerialLine : public FmTransport {
public:
    FmSerialLine(std::unique_ptr<SerialPort> port, Varos& driver);

    bool open() override;
    bool is_open() const override;
    void close() override;
    void discard() override;
    bool lock(bool take) override { return take; }

    /// One character at a time, paced by the driver's traits; false, after its message, when the
    /// line is down or the port closed.
    bool send(QByteArrayView request) override;
    void end_page(QByteArrayView bytes) override { send(bytes); }
    bool send_receipt(const QByteArray& text) override;

    /// ESC "s", then DSR.
    bool status() override;
    bool printer_state() override;
    QByteArray info_reply() override;
    QByteArray ask(const FmQuestion& question) override;
    std::optional<ModemLines> lines_now() override { return sample(); }

    /// Opens the port `name` with `line`, raising DTR and RTS where `raise`; false, with the port
    /// closed again, when it cannot be had.
    bool open_port(const QString& name, const LineSettings& line, bool raise);
    /// Samples CTS, DCD and DSR. A port without the lines never says that the device is ready.
    const ModemLines& sample();
    /// The lines as last sampled; none while the port is closed.
    const ModemLines& lines() const { return lines_; }
    /// The bytes at once; false when the line stays blocked.
    bool put(QByteArrayView bytes);
    /// `text` paced by `pacing`; false, after its message where `tell`, when a byte does not leave.
    /// `tell_slow` notices a line that stays down, after which the writer goes on.
    bool write_one_by_one(QByteArrayView text, const Pacing& pacing, bool tell, bool tell_slow);
    /// `text` in blocks of `size`, each after CTS rises; `each` sees a block before it leaves.
    bool write_blocks(QByteArrayView text, qsizetype size, bool tell,
                      const std::function<void(QByteArrayView)>& each);
    /// How many bytes wait to be read; throws `SerialError` when the port fails.
    qint64 waiting();
    /// Every byte that waits; throws `SerialError` when the port fails.
    QByteArray take_waiting();

private:
    std::unique_ptr<SerialPort> port_;
    Varos& driver_;
    ModemLines lines_;
};

}  // namespace ravik

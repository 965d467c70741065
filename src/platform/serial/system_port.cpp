/*
 * Drives a serial port of the machine through `QSerialPort` and turns its refusals into
 * `SerialError`. A port name is first resolved to a device, which then also names the port in
 * error messages. All work on an open port goes through one accessor that throws while the port is
 * closed. The line settings are remembered here, because the handling of RTS depends on the flow
 * control in force.
 */
#include "platform/serial/system_port.h"

#include "platform/core/text.h"

#include <QSerialPort>

namespace ravik {
namespace {

// Limits each single wait for progress, not the whole of a long write.
constexpr int write_limit_msecs = 10'000;
/// What nobody reads must not pile up without end.
constexpr qint64 input_queue_size = 64 << 10;

QSerialPort::Parity qt_parity(Parity parity) {
    switch (parity) {
    case Parity::Even: return QSerialPort::EvenParity;
    case Parity::Odd: return QSerialPort::OddParity;
    case Parity::Mark: return QSerialPort::MarkParity;
    case Parity::Space: return QSerialPort::SpaceParity;
    case Parity::None: break;
    }
    return QSerialPort::NoParity;
}

QSerialPort::FlowControl qt_flow(FlowControl flow) {
    switch (flow) {
    case FlowControl::XonXoff: return QSerialPort::SoftwareControl;
    case FlowControl::RtsCts: return QSerialPort::HardwareControl;
    case FlowControl::None: break;
    }
    return QSerialPort::NoFlowControl;
}

class SystemPort : public SerialPort {
public:
    explicit SystemPort(QString mapping) : mapping_(std::move(mapping)) {}

    // `device_` is set before opening, so that a failure can name it. `port_` takes the new port
    // only once it is open, so a failed call leaves this object closed.
    void open(const QString& name) override {
        close();
        device_ = serial_device(name, mapping_);
        auto port = std::make_unique<QSerialPort>(device_);
        port->setReadBufferSize(input_queue_size);
        if (!port->open(QIODevice::ReadWrite))
            fail("sa nedá otvoriť (" + port->errorString() + ")");
        port->setDataTerminalReady(true);  // Refused where there is no such wire, which is no loss.
        port_ = std::move(port);
        // The defaults of `LineSettings`, 9600 8N1 without flow control, are also those of a fresh
        // `QSerialPort`.
        line_ = {};
    }
    void close() override { port_.reset(); }
    bool is_open() const override { return port_ != nullptr; }

    LineSettings line() const override { return line_; }
    // The casts rely on Qt's enumerators having the plain numbers as values: `Data7` is 7 and
    // `TwoStop` is 2. `line_` changes only after all five settings were accepted.
    void set_line(const LineSettings& line) override {
        if (!port().setBaudRate(line.baud) ||
            !port().setDataBits(static_cast<QSerialPort::DataBits>(line.data_bits)) ||
            !port().setParity(qt_parity(line.parity)) ||
            !port().setStopBits(static_cast<QSerialPort::StopBits>(line.stop_bits)) ||
            !port().setFlowControl(qt_flow(line.flow)))
            fail("neprijal nastavenie linky");
        line_ = line;
    }

    // `QSerialPort` only buffers the bytes, so the loop waits until its buffer is empty. After a
    // failure the rest is dropped, or it would go out ahead of the next message.
    void write(const QByteArray& bytes) override {
        bool going = port().write(bytes) == bytes.size();
        while (going && port().bytesToWrite() > 0)
            going = port().waitForBytesWritten(write_limit_msecs);
        if (!going) {
            port().clear(QSerialPort::Output);
            fail("neprijal odosielané údaje");
        }
    }

    qint64 available(std::chrono::milliseconds wait) override {
        if (port().bytesAvailable() == 0) {
            // A sound line either brings bytes or lets the time run out.
            port().clearError();
            // The wait also answers false when the time runs out, and only the error code tells
            // that from a lost device. An older error must therefore be cleared first.
            if (!port().waitForReadyRead(static_cast<int>(wait.count())) &&
                port().error() != QSerialPort::TimeoutError)
                fail("bol odpojený");
        }
        return port().bytesAvailable();
    }
    QByteArray read(qint64 most) override { return port().read(most); }
    void discard() override { port().clear(QSerialPort::Input); }

    ModemLines modem_lines() override {
        // Having no signals set is a valid answer, so only the error code shows a failure, and it
        // must not be left over from an earlier call.
        port().clearError();
        const QSerialPort::PinoutSignals lines = port().pinoutSignals();
        if (port().error() != QSerialPort::NoError)
            fail("nemá riadiace linky");
        return {.cts = lines.testFlag(QSerialPort::ClearToSendSignal),
                .dsr = lines.testFlag(QSerialPort::DataSetReadySignal),
                .dcd = lines.testFlag(QSerialPort::DataCarrierDetectSignal)};
    }
    void set_dtr(bool on) override {
        if (!port().setDataTerminalReady(on))
            fail("nemá linku DTR");
    }
    void set_rts(bool on) override {
        // Qt refuses to set RTS by hand under hardware flow control, so the call does nothing then
        // instead of failing.
        if (line_.flow == FlowControl::RtsCts)
            return;
        if (!port().setRequestToSend(on))
            fail("nemá linku RTS");
    }

private:
    QSerialPort& port() {
        if (!port_)
            fail("nie je otvorený");
        return *port_;
    }
    [[noreturn]] void fail(const QString& what) const {
        throw SerialError("Sériový port " + device_ + " " + what + ".");
    }

    QString mapping_;
    QString device_;
    LineSettings line_;
    std::unique_ptr<QSerialPort> port_;
};

}  // namespace

// The first matching item of the mapping wins. Without one, "com3:" loses its colon and gives
// number 3, hence "/dev/ttyS2", as those devices count from 0. A name without a positive number
// after "COM" is returned as it is.
QString serial_device(const QString& name, const QString& mapping) {
    QString port = name.trimmed();
    if (port.endsWith(':'))
        port.chop(1);
    for (const QString& item : mapping.split(';')) {
        if (same_name(item.section('=', 0, 0), port))
            return item.section('=', 1).trimmed();
    }
    const int number = port.startsWith("COM", Qt::CaseInsensitive) ? port.mid(3).toInt() : 0;
    return number > 0 ? "/dev/ttyS" + QString::number(number - 1) : port;
}

std::unique_ptr<SerialPort> make_system_port(const QString& mapping) {
    return std::make_unique<SystemPort>(mapping);
}

}  // namespace ravik

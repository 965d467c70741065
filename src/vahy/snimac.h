#pragma once

#include "platform/core/dialogs.h"
#include "platform/core/settings.h"
#include "vahy/comm_io.h"

#include <QTimer>

namespace ravik {

/// The barcode and QR scanner on a serial line. A form switches it on while it is the active one,
/// when `e_scan` says that there is a scanner, and hears the codes through `ean_assign`.
///
/// A port that is missing, or is unplugged later, gives one message and turns `e_scan` off for the
/// rest of the run.
class Snimac {
public:
    /// `ctypapl` is the letter of the running module, which chooses the setting that names the
    /// port; without one the port is COM5. With `lautostart` it is switched on at once.
    Snimac(SerialPort& port, Settings& settings, const Clock& clock, Dialogs& dialogs,
           const QString& ctypapl = "V", bool lautostart = false);

    QString commport;    ///< The port's name, such as "COM3:".
    int npocbytes = 60;  ///< The size of a poll's reads after the first.
    /// Hears each code, and the empty text at each switching on. Polls never overlap, so it may
    /// show a dialog.
    std::function<void(const QString& ean)> ean_assign;

    const QString& ean() const { return ean_; }  ///< The last code read.
    bool spust() const { return spust_; }        ///< Whether it is switched on.
    /// Switches it on, afresh when it is on already, or off.
    void spust_assign(bool on);

    /// What the timer does every 400 ms. It waits only while bytes are arriving.
    void poll();

    /// The check character of a frame: the exclusive-or of its bytes.
    static char lrc(QByteArrayView bytes);
    /// Switches on, and asks a payment terminal on the scanner's port for 15.00.
    bool paytermwrite();

private:
    void inicializacia();  ///< Opens the port and starts polling.
    void ukonc();          ///< Stops polling and closes the port.
    void give_up();
    std::optional<QByteArray> receive();
    QByteArrayList take_codes(const QByteArray& received);
    void assign(const QString& code);

    Comm_io comm_io1_;
    Settings& settings_;
    Dialogs& dialogs_;
    QTimer timer1_;
    QString ean_;
    QByteArray begun_;       ///< A code whose end has not come yet.
    bool after_cr_ = false;  ///< An LF that comes next belongs to the last code's end.
    bool spust_ = false;
    bool polling_ = false;
};

}  // namespace ravik

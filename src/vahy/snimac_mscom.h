#pragma once

#include "platform/core/decimal.h"
#include "platform/core/dialogs.h"
#include "platform/core/settings.h"
#include "vahy/comm_io.h"

#include <QTimer>

namespace ravik {

/// What a serial device types into the application, as if from the keyboard.
class KeyboardBuffer {
public:
    virtual ~KeyboardBuffer() = default;
    virtual void type(const QString& text) = 0;
    virtual void press_enter() = 0;
};

/// One serial line for three devices, chosen by `crezim`: a barcode scanner, a counter scale that
/// speaks the CAS protocol ("CAS"), and a payment terminal that is sent an amount. It is switched on
/// and off as the scanner is, and hands each received text to `ean_assign`; the terminal's
/// answers arrive there too, as codes.
class Snimac_mscom {
public:
    Snimac_mscom(SerialPort& port, const Clock& clock, Dialogs& dialogs);

    QString crezim = "PAY";
    int komunikacny_port = 1;             ///< COM1 to COM9.
    QString kom_params = "9600,n,8,1";    ///< Bauds, parity, data bits, stop bits.
    bool lzobrazinfo = true;              ///< Tell the user when the port cannot be opened.
    KeyboardBuffer* lkeyboard = nullptr;  ///< Also types each received character there.
    /// Hears each received text, after the scale has reacted to it.
    std::function<void(const QString& ean)> on_ean;
    /// Shows a weight as a new line of text of the application's main window.
    std::function<void(const QString& line)> show_line;

    /// Takes the port number from the settings: the scale's `e_vaport`, else the cash register's
    /// scanner port `s_scport`.
    void Init(const Settings& settings);

    const QString& ean() const { return ean_; }
    const QString& cvaha() const { return cvaha_; }  ///< The last weight text of the scale.
    bool lportopen() const { return lportopen_; }
    bool spust() const { return lportopen_; }
    void spust_assign(bool on);

    void inicializacia();  ///< Opens the port when it is closed, and starts polling.
    void ukonc();          ///< Stops polling and closes the port.
    /// What the timer does every 200 ms: one received text, whole.
    void poll();

    void ean_assign(const QString& text);
    void cvaha_assign(const QString& weight);
    void odvaz();  ///< Asks the scale for a weight.
    bool cas_vahawrite(const QByteArray& bytes);
    /// Sends the payment terminal a request for `amount`; false when it could not be sent.
    bool paytermwrite(const Decimal& amount);

    /// The check character of a frame: the exclusive-or of its bytes.
    static char lrc(QByteArrayView bytes);
    /// The weight in the scale's weight field ("  1.250"); a field that is not a number with its
    /// decimal point throws `BadValue` in the scale's name.
    static Decimal read_weight(const QString& field);
    /// The request for `amount`, with its check character; nothing for zero, a negative amount or
    /// one that does not fit.
    static std::optional<QByteArray> payment_request(const Decimal& amount);
    /// The line of "9600,e,7,1", with XON/XOFF; nothing for a text that makes no sense.
    static std::optional<LineSettings> line_of(const QString& kom_params);

private:
    void scale_answered(const QString& text);

    Comm_io comm_io_;
    const Clock& clock_;
    Dialogs& dialogs_;
    QTimer timer1_;
    QString ean_;
    QString cvaha_;
    bool lportopen_ = false;
    bool polling_ = false;
    /// When the scale was last asked and has not answered yet.
    std::optional<std::chrono::milliseconds> scale_asked_;
};

}  // namespace ravik

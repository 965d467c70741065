#pragma once

#include "platform/core/clock.h"
#include "platform/core/dialogs.h"
#include "platform/core/settings.h"
#include "platform/serial/serial_port.h"

namespace ravik {

class Database;

enum class SmsResult {
    Sent = 0,
    NotSent = 1,
    // The rest come only from the TCP gateway.
    BadServiceCode = 2,
    RequestNotSent = 4,
    NoAnswer = 5,
    NotConnected = 8,
};

/// A phone number as it is sent: its digits and a leading "+". Of several, divided by "," or ";",
/// the first.
QString e_zruszn(const QString& number);

/// Sends one SMS by one of four channels, and reads those that the modem received. Its only message
/// is about a serial port that cannot be opened.
class Sms {
public:
    /// `com` is the modem's port; the other channels leave it alone.
    Sms(const Settings& settings, SerialPort& com, Clock& clock, Dialogs& dialogs);

    QString ctypgsm = "GSMBRANA";        ///< The channel; only its beginning counts.
    QString c_ipadresa;                  ///< The address of the TCP gateway or of the mail server.
    QString c_ipport;                    ///< The gateway's port, or the modem's "COMn".
    QString c_httpserver = "localhost";  ///< The host of the HTTP gateway.
    QString c_email;                     ///< The HTTP gateway's MailTo.
    QString c_smsfrom;                   ///< The sender of an SMS that goes as mail.
    QString c_pin_twist;                 ///< The SIM card's PIN; while it is empty none is sent.
    QString c_telefon;                   ///< The recipient's number, as stored.
    QString c_message;                   ///< The text.
    int n_oneskor = 0;                   ///< A delay in seconds, which nothing here uses.
    QString csmssubor = "DEZO";          ///< The table of received messages.
    QString ctextwait = "Odosielanie SMS...";  ///< What the modem is doing.
    bool lportok = false;                      ///< The last exchange could open the modem's port.
    int smtp_port = 25;                        ///< The mail server's port.
    std::chrono::seconds timeout{30};          ///< For each wait on a gateway.
    QString failure;  ///< Why the last SMS did not go, where that is known.

    /// Each SMS setting that `settings` holds replaces its property, even when it is empty.
    void take_settings(const Settings& settings);
    /// Takes the three values of a company's v_gsm.mem.
    void take_v_gsm(const Settings& saved);

    /// Sends `c_message` to `c_telefon` by the channel `ctypgsm`.
    SmsResult sendtogsm();
    SmsResult sendgsmbrana(const QString& cislo, const QString& c_ttext);  ///< The TCP gateway.
    SmsResult sendvpntmobile();                                            ///< The HTTP gateway.
    SmsResult sendsmtpmail();  ///< A mail server that turns mail into SMS.
    SmsResult sendgsmtwist();  ///< The modem.

    /// Moves the messages that the modem received into the table `csmssubor` of `database`, and
    /// keeps the modem's listing as "sms_prijate.txt" in `folder`. When storing throws, the modem
    /// still has them all.
    void getgsmtwist(Database& database, const QString& folder);

private:
    SmsResult failed(SmsResult result, const QString& reason);
    /// Unlocks the SIM card and chooses text mode, once. False when the port cannot be opened.
    bool init_twist();
    /// One exchange with the modem; empty when its port cannot be opened.
    QByteArray write_port(const QByteArray& command);

    SerialPort& com_;
    Clock& clock_;
    Dialogs& dialogs_;
    bool modem_ready_ = false;
};

}  // namespace ravik

/*
 * Sends one SMS through a TCP gateway, an HTTP gateway, a mail server or a serial modem.
 * `sendtogsm` chooses by the beginning of `ctypgsm`; each channel cleans the number with
 * `e_zruszn`, turns the errors it catches into an SmsResult and leaves the reason in `failure`.
 * The modem channel alone keeps state between calls: `init_twist` prepares the modem once, and
 * `lportok` tells whether the last exchange could open the port.
 */
#include "autkom/channels/sms.h"

#include "autkom/channels/gsm_modem.h"
#include "platform/core/code_page.h"
#include "platform/core/text.h"
#include "platform/net/http.h"
#include "platform/net/smtp.h"
#include "platform/net/tcp.h"
#include "schema/channels.h"

#include <QRegularExpression>

namespace ravik {
namespace {

constexpr char ctrl_z = 26;
constexpr char escape = 27;

/// The bytes of the TCP gateway's frame.
namespace gateway {
constexpr char header = 28;
constexpr char send_sms = 1;
constexpr int place_of_answer = 2;
constexpr char done = 16;
constexpr char bad_service_code = 18;
}  // namespace gateway

/// Without the bytes that would end the gateway's field or the modem's command.
QByteArray framed_text(const QString& text) {
    QByteArray bytes = encode(text).bytes;
    bytes.removeIf([](char byte) { return byte == '\0' || byte == ctrl_z || byte == escape; });
    return bytes;
}

QByteArray query_value(const QString& text) {
    // Works on the code page's bytes, not on UTF-8. A "&" in the text becomes %26 and so cannot
    // start another parameter; the characters "@,:/" stay as they are.
    return encode(alltrim(text)).bytes.toPercentEncoding("@,:/");
}

/// "192.168.001.010" as "192.168.1.10", since the system would read a leading zero as octal.
QString plain_address(const QString& address) {
    // One part that is not a number, as in a host name or an empty address, returns the whole
    // address merely trimmed.
    QStringList parts = address.split('.');
    for (QString& part : parts) {
        bool is_number = false;
        part = QString::number(part.toInt(&is_number));
        if (!is_number)
            return alltrim(address);
    }
    return parts.join('.');
}

}  // namespace

// The first alternative cuts from the first "," or ";" to the end, across line breaks too; the
// second drops every other character that is not a digit, except a "+" at the very start. "+12
// 34/5, 678" becomes "+12345". Trimming comes first so that a "+" after blanks still counts as
// leading.
QString e_zruszn(const QString& number) {
    static const QRegularExpression surplus(R"((?s)[,;].*|(?!^\+)[^0-9])");
    return number.trimmed().remove(surplus);
}

Sms::Sms(const Settings& settings, SerialPort& com, Clock& clock, Dialogs& dialogs)
    : com_(com), clock_(clock), dialogs_(dialogs) {
    take_settings(settings);
}

void Sms::take_settings(const Settings& settings) {
    const std::pair<const Setting<QString>&, QString&> texts[] = {
        {e_smsip, c_ipadresa},   {e_smspor, c_ipport},      {e_smstyp, ctypgsm},
        {e_smsmai, c_email},     {e_smshttp, c_httpserver}, {e_smsfrom, c_smsfrom},
        {e_smspin, c_pin_twist},
    };
    // A setting that is absent or not a text leaves the property's default in place.
    for (const auto& [setting, property] : texts) {
        if (settings.find(setting.name).value_or(Value()).is(Value::Type::Text))
            property = settings[setting];
    }
    // `n_oneskor` counts seconds, so a setting of 2 becomes 120. `take_v_gsm` copies its value
    // without this factor.
    if (settings.find(v_smst.name).value_or(Value()).is(Value::Type::Number))
        n_oneskor = settings[v_smst] * 60;
}

// Replaces the three properties without asking whether they were saved, so of this and
// `take_settings` the later call wins.
void Sms::take_v_gsm(const Settings& saved) {
    c_ipadresa = saved[v_gsmip];
    c_ipport = saved[v_gsmpo];
    n_oneskor = saved[v_gsmon];
}

// No prefix tested here is the beginning of another, so the order of the tests does not matter.
// `failure` is cleared only here; a channel called directly keeps the old reason when it succeeds.
SmsResult Sms::sendtogsm() {
    failure.clear();
    if (ctypgsm.startsWith("GSMBRANA"))
        return sendgsmbrana(c_telefon, c_message);
    if (ctypgsm.startsWith("GSMSMTP"))
        return sendsmtpmail();
    if (ctypgsm.startsWith("GSMTMOBILE"))
        return sendvpntmobile();
    if (ctypgsm.startsWith("GSMTWIST"))
        return sendgsmtwist();
    return failed(SmsResult::NotSent, "Spôsob odosielania SMS „" + ctypgsm + "“ nie je známy.");
}

SmsResult Sms::sendgsmbrana(const QString& cislo, const QString& c_ttext) {
    // The frame is 28, 1, 0, the number, 0, the text, 0. Number "123" with text "Ahoj" makes 12
    // bytes. The zeros divide the fields, which is why `framed_text` removes them from the text.
    const QByteArray request = QByteArray() + gateway::header + gateway::send_sms + '\0' +
                               e_zruszn(cislo).toLatin1() + '\0' + framed_text(c_ttext) + '\0';
    // Moved on before each step, so the one catch below knows how far the exchange came:
    // connecting, sending or waiting for the answer.
    SmsResult if_it_fails = SmsResult::NotConnected;
    try {
        TcpConnection connection(plain_address(c_ipadresa), c_ipport.toInt(), timeout);
        if_it_fails = SmsResult::RequestNotSent;
        connection.send(request);
        if_it_fails = SmsResult::NoAnswer;
        // The third byte decides: 16 is success, 18 a bad service code, anything else a refusal.
        // An answer shorter than three bytes leaves this empty and counts as NotSent.
        const QByteArray verdict = connection.receive(request.size()).mid(gateway::place_of_answer);
        if (verdict.startsWith(gateway::done))
            return SmsResult::Sent;
        return failed(verdict.startsWith(gateway::bad_service_code) ? SmsResult::BadServiceCode
                                                                    : SmsResult::NotSent,
                      "GSM brána správu neprijala.");
    } catch (const NetError& error) {
        return failed(if_it_fails, error.text());
    }
}

SmsResult Sms::sendvpntmobile() {
    const QByteArray url =
        "http://" + alltrim(c_httpserver).toUtf8() + ':' + alltrim(c_ipport).toUtf8() +
        "/sendsms.htm?DA=" + query_value(e_zruszn(c_telefon)) + "&UD=" + query_value(c_message) +
        "&OnDisp=&MailTo=" + query_value(c_email);
    try {
        const HttpResponse response = http_get(url, timeout);
        // A status of 200 with an empty body still counts as not sent; what the body says is not
        // examined.
        if (response.status < 400 && !response.body.trimmed().isEmpty())
            return SmsResult::Sent;
        return failed(SmsResult::NotSent,
                      QString("SMS brána správu nepotvrdila (HTTP %1).").arg(response.status));
    } catch (const NetError& error) {
        return failed(SmsResult::NotSent, error.text());
    }
}

SmsResult Sms::sendsmtpmail() {
    // The tidied address is written back to the property. The recipient below is the cleaned
    // number with "@sms", such as "12345@sms".
    c_ipadresa = plain_address(c_ipadresa);
    try {
        send_mail({.host = c_ipadresa, .port = smtp_port, .timeout = timeout},
                  {.from = c_smsfrom,
                   .to = e_zruszn(c_telefon) + "@sms",
                   .subject = "Oznam o ukončení opravy",
                   .body = MailBody::plain(alltrim(c_message))});
        return SmsResult::Sent;
    } catch (const Error& error) {
        return failed(SmsResult::NotSent, error.text());
    }
}

SmsResult Sms::sendgsmtwist() {
    // Stays empty when the modem cannot be prepared, which leads to the error branch below.
    QByteArray answer;
    if (init_twist()) {
        ctextwait = " Zasielam SMS  ...";
        answer = write_port("AT+CMGS=\"" + e_zruszn(c_telefon).toLatin1() + "\"\r\n" + '\0' +
                            framed_text(alltrim(c_message)) + ctrl_z + escape);
    }
    // A modem that is still sending has only echoed the command.
    const bool echoed = answer.endsWith(QByteArray() + ctrl_z + escape + "\r\n");
    if (echoed || ends_with_ok(answer)) {
        ctextwait = " SMS úspešne odoslaná ...";
        return SmsResult::Sent;
    }
    ctextwait = " Chyba pri zasielaní SMS ...";
    // Without a port `write_port` has already stored the reason, and `failed` would overwrite it.
    return lportok ? failed(SmsResult::NotSent, "GSM modem odoslanie správy nepotvrdil.")
                   : SmsResult::NotSent;
}

// Success is remembered for the life of the object; after a failure to open the port the next call
// starts again from the PIN query.
bool Sms::init_twist() {
    if (modem_ready_)
        return true;
    ctextwait = " Zisťujem PIN kód ...";
    const QByteArray card = write_port("AT+CPIN?");
    ctextwait = " Skoncil som  PIN kód ...";
    if (card.contains("SIM PIN") && !is_blank(c_pin_twist)) {
        ctextwait = " Doplňujem PIN kód ...";
        write_port("AT+CPIN=" + c_pin_twist.simplified().toLatin1());
        // Gives the card time to accept the PIN before the next command.
        clock_.pause(std::chrono::seconds{3});
    }
    // Skipped once the port has failed, so that the user is not warned twice for one attempt.
    if (lportok)
        write_port("AT+CMGF=1");
    modem_ready_ = lportok;
    return modem_ready_;
}

// "COM3" gives port COM3; an empty `c_ipport`, or one without a digit in fourth place, gives COM1.
// Callers tell a failed port from an empty answer by `lportok`, which is set anew on each call.
QByteArray Sms::write_port(const QByteArray& command) {
    const QString name = "COM" + QString::number(std::max(c_ipport.mid(3, 1).toInt(), 1));
    try {
        lportok = true;
        return ask_modem(com_, name, clock_, command);
    } catch (const SerialError& error) {
        lportok = false;
        failure = error.text();
        dialogs_.warn("Port " + c_ipport +
                          " pravdepodobne používa iné zariadenie a modem nebude aktivovaný...",
                      "Aktivácia GSM modemu");
        return {};
    }
}

// Lets a channel record the reason and return its result in one expression.
SmsResult Sms::failed(SmsResult result, const QString& reason) {
    failure = reason;
    return result;
}

}  // namespace ravik

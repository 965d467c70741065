#include "platform/net/smtp.h"

#include "platform/net/curl_handle.h"

#include <QBuffer>
#include <QHostAddress>

namespace ravik {
namespace {

constexpr int usual_port = 25;

/// Passes the dialogue on, but of a login only the method and the codes of the replies.
class MaskedTrace {
public:
    explicit MaskedTrace(SmtpTrace trace) : trace_(std::move(trace)) {}

    void operator()(bool outgoing, QByteArray line) {
        if (outgoing && line.startsWith("AUTH ")) {
            logging_in_ = true;
            line = "AUTH " + line.split(' ').value(1) + " ***";
        } else if (logging_in_ && outgoing) {
            line = "***";
        } else if (logging_in_) {
            logging_in_ = !line.startsWith("235");
            line = line.left(3) + " ***";
        }
        if (trace_)
            trace_((outgoing ? "> " : "< ") + line);
    }

private:
    SmtpTrace trace_;
    bool logging_in_ = false;
};

/// Whether the address that the line went to is one of this machine's own.
bool is_loopback(const QString& address) {
    return QHostAddress(address).isLoopback();
}

QString clear_login_refusal(const SmtpAccount& account) {
    return QString("Server %1 neponúka šifrované spojenie (STARTTLS), a tak mu heslo nebolo "
                   "odoslané. Nešifrovane sa heslo posiela len serveru na tomto počítači, alebo "
                   "keď to dovolí nastavenie e_mplain (Heslo pre SMTP aj bez šifrovania).")
        .arg(account.host);
}

}  // namespace

void send_mail(const SmtpAccount& account, const Mail& mail, const SmtpTrace& trace) {
    const QByteArray message = mail.message();
    CurlHandle curl(account.host, account.timeout);
    const auto attempt = [&](long encryption) {
        QBuffer content;
        content.setData(message);
        content.open(QIODevice::ReadOnly);
        curl.prepare(server_url("smtp", account.host, account.port ? account.port : usual_port),
                     "smtp");
        curl.set(CURLOPT_PROXY, "");
        curl.set(CURLOPT_USE_SSL, encryption);
        if (!account.user.isEmpty())
            curl.log_in(account.user, account.password);
        curl.set(CURLOPT_MAIL_FROM, mail.sender().constData());
        curl.set_list(CURLOPT_MAIL_RCPT, mail.recipients());
        curl.set(CURLOPT_UPLOAD, 1);
        curl.perform({.next_to_send = [&](qint64 most) { return content.read(most); },
                      .dialogue = MaskedTrace(trace)});
    };
    // Where a login must not go in clear, the line is first asked to be encrypted, which ends the
    // call before the login when the server offers no encryption; only then is it known whether
    // the server is on this machine.
    const bool guards_login = !account.user.isEmpty() && !account.plain_login;
    if (account.starttls || !guards_login)
        return attempt(account.starttls ? CURLUSESSL_ALL : CURLUSESSL_TRY);
    try {
        attempt(CURLUSESSL_ALL);
    } catch (const NoEncryption&) {
        if (!is_loopback(curl.peer_address()))
            throw NoEncryption(clear_login_refusal(account));
        attempt(CURLUSESSL_TRY);
    }
}

}  // namespace ravik

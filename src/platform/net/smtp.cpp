#include "platform/net/smtp.h"

#include "platform/net/curl_handle.h"

#include <QBuffer>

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

}  // namespace

void send_mail(const SmtpAccount& account, const Mail& mail, const SmtpTrace& trace) {
    QBuffer message;
    message.setData(mail.message());
    message.open(QIODevice::ReadOnly);

    CurlHandle curl(account.host, account.timeout);
    curl.prepare(server_url("smtp", account.host, account.port ? account.port : usual_port),
                 "smtp");
    curl.set(CURLOPT_PROXY, "");
    if (account.starttls)
        curl.set(CURLOPT_USE_SSL, CURLUSESSL_ALL);
    if (!account.user.isEmpty())
        curl.log_in(account.user, account.password);
    curl.set(CURLOPT_MAIL_FROM, mail.sender().constData());
    curl.set_list(CURLOPT_MAIL_RCPT, mail.recipients());
    curl.set(CURLOPT_UPLOAD, 1);
    curl.perform({.next_to_send = [&](qint64 most) { return message.read(most); },
                  .dialogue = MaskedTrace(trace)});
}

}  // namespace ravik

/*
 * Runs Python scripts as server processes and reads back what they log. The base class starts a
 * script and learns its port from the first line of output; the derived classes pass it paths and
 * credentials, and turn its log files from the work folder into lists. Trusting the mail server's
 * certificate changes the environment of the whole process, so it matters to other TLS clients in
 * the same test.
 */
#include "support/net/servers.h"

#include "support/processes.h"

#include <QJsonDocument>
#include <QNetworkInterface>

namespace ravik {

PythonServer::~PythonServer() {
    process_.kill();
    // Waits until the process is gone, so that it cannot write into work_ while that is being
    // destroyed.
    process_.waitForFinished();
}

void PythonServer::start(const QString& script, const QStringList& arguments) {
    // Errors of the script appear among the test's own, which leaves standard output free for the
    // port number.
    process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process_.start("/usr/bin/python3",
                   QStringList(source_path("tests/support/net/" + script)) + arguments);
    // Output may arrive in pieces, so this waits for a whole line. It gives up after a minute
    // without output, or as soon as the script ends.
    while (!process_.canReadLine()) {
        if (!process_.waitForReadyRead(60'000))
            throw std::runtime_error(script.toStdString() + " did not start");
    }
    port_ = process_.readLine().trimmed().toInt();
}

QByteArrayList PythonServer::lines_of(const QString& log) const {
    // A log that does not exist yet counts as empty: nothing has reached the server so far.
    return QFile::exists(work_ / log) ? work_.read(log).trimmed().split('\n') : QByteArrayList();
}

FtpServer::FtpServer(const QString& login) {
    start("ftp_server.py", {root.path(), work_ / "commands", login, password});
}

QStringList FtpServer::commands() const {
    const QByteArrayList lines = lines_of("commands");
    return {lines.begin(), lines.end()};
}

SmtpServer::SmtpServer(bool starttls, Reach reach) : reach_(reach) {
    QStringList arguments{reach == Reach::Everywhere ? "0.0.0.0" : host, work_.path(), user,
                          password};
    if (starttls) {
        run("openssl",
            QProcess::splitCommand(u"req -x509 -newkey ec -pkeyopt ec_paramgen_curve:P-256 -nodes "
                                   "-subj /CN=test -addext subjectAltName=IP:127.0.0.1")
                << "-out" << work_ / "certificate"
                << "-keyout" << work_ / "key");
        arguments << work_ / "certificate" << work_ / "key";
    }
    start("smtp_server.py", arguments);
}

SmtpServer::~SmtpServer() {
    if (trusted_before_)
        qputenv("SSL_CERT_FILE", *trusted_before_);
}

void SmtpServer::trust() {
    // Only the first call saves the earlier value. A second one would otherwise save this server's
    // own certificate as the value to restore.
    if (!trusted_before_)
        trusted_before_ = qgetenv("SSL_CERT_FILE");
    qputenv("SSL_CERT_FILE", (work_ / "certificate").toUtf8());
}

SmtpAccount SmtpServer::outside_account() const {
    if (reach_ != Reach::Everywhere)
        throw std::logic_error("the server listens on loopback alone");
    for (const QHostAddress& address : QNetworkInterface::allAddresses()) {
        if (address.protocol() == QAbstractSocket::IPv4Protocol && !address.isLoopback())
            return {address.toString(), port(), user, password};
    }
    throw std::runtime_error("this machine has no address but loopback");
}

std::vector<ReceivedLogin> SmtpServer::logins() const {
    std::vector<ReceivedLogin> logins;
    // Each line is one JSON object. A key that is absent reads as an empty string or false, not as
    // an error.
    for (const QByteArray& line : lines_of("logins")) {
        const QVariantMap read = QJsonDocument::fromJson(line).toVariant().toMap();
        logins.push_back(
            {read["user"].toString(), read["password"].toString(), read["encrypted"].toBool()});
    }
    return logins;
}

std::vector<ReceivedMail> SmtpServer::mails() const {
    std::vector<ReceivedMail> mails;
    for (const QByteArray& line : lines_of("mails")) {
        const QVariantMap read = QJsonDocument::fromJson(line).toVariant().toMap();
        ReceivedMail mail{.sender = read["sender"].toString(),
                          .recipients = read["recipients"].toStringList(),
                          .encrypted = read["encrypted"].toBool(),
                          .logged_in = read["logged_in"].toBool(),
                          .type = read["type"].toString(),
                          .charset = read["charset"].toString(),
                          .text = read["text"].toString()};
        for (const auto& [name, value] : read["headers"].toMap().toStdMap())
            mail.headers[name] = value.toString();
        // JSON cannot carry raw bytes, so attachments travel as Base64: "YWJj" becomes "abc".
        for (const auto& [name, content] : read["attachments"].toMap().toStdMap())
            mail.attachments[name] = QByteArray::fromBase64(content.toByteArray());
        mails.push_back(mail);
    }
    return mails;
}

}  // namespace ravik

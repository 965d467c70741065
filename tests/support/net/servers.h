#pragma once

// Real servers on 127.0.0.1, each on a free port and for as long as its object lives.

#include "platform/net/ftp.h"
#include "platform/net/smtp.h"
#include "support/files.h"

#include <QMap>
#include <QProcess>

namespace ravik {

class PythonServer {
public:
    static constexpr char host[] = "127.0.0.1";
    static constexpr char user[] = "servis";
    static constexpr char password[] = "tajne:heslo@1";

    ~PythonServer();
    int port() const { return port_; }

protected:
    /// Throws when the server does not come up.
    void start(const QString& script, const QStringList& arguments);
    QByteArrayList lines_of(const QString& log) const;

    TempFolder work_;

private:
    QProcess process_;
    int port_ = 0;
};

/// The beginning of a file's name asks for a fault:
///   "short"  a download ends after 4096 bytes, as if all were well
///   "drop"   the server hangs up instead of confirming; a download gets 4096 bytes
///   "hang"   a download never starts
///   "grow"   the file gains four bytes between the listing and the download
///   "full"   an upload is taken, and then refused for lack of space
///   "slow"   an upload is taken at about 300 KB a second
class FtpServer : public PythonServer {
public:
    explicit FtpServer(const QString& login = user);

    FtpAccount account() const { return {host, port(), user, password}; }
    QStringList commands() const;  ///< Every line that clients have sent.

    TempFolder root;  ///< The login folder.
};

/// A mail as an independent MIME parser has read it.
struct ReceivedMail {
    QString sender;          ///< Of the envelope.
    QStringList recipients;  ///< Of the envelope.
    bool encrypted = false;
    bool logged_in = false;
    QMap<QString, QString> headers;
    QString type;  ///< Of the text, such as "text/html".
    QString charset;
    QString text;
    QMap<QString, QByteArray> attachments;
};

/// A login as the server received it, whether or not it was the right one.
struct ReceivedLogin {
    QString user;
    QString password;
    bool encrypted = false;
};

/// Takes mail with or without a login, save for recipients whose address begins with "refused".
class SmtpServer : public PythonServer {
public:
    /// Where it listens: `Loopback` alone, or every address of this machine, so that it can be
    /// reached as a server on another machine is.
    enum class Reach { Loopback, Everywhere };

    /// With `starttls` it offers a certificate that nobody trusts before `trust`.
    explicit SmtpServer(bool starttls = false, Reach reach = Reach::Loopback);
    ~SmtpServer();

    /// Makes this process and its children trust the certificate while the server lives.
    void trust();
    SmtpAccount account() const { return {host, port(), user, password}; }
    /// The account over an address of this machine that is not a loopback one. Throws where the
    /// machine has none, or the server listens on loopback alone.
    SmtpAccount outside_account() const;
    std::vector<ReceivedMail> mails() const;
    std::vector<ReceivedLogin> logins() const;

private:
    std::optional<QByteArray> trusted_before_;
    Reach reach_;
};

}  // namespace ravik

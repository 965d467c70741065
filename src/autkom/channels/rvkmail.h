#pragma once

#include "platform/core/dialogs.h"
#include "platform/core/settings.h"
#include "platform/net/smtp.h"

namespace ravik {

/// What a host fills in before it calls `Rvkmail::send`. The values stay from one mail to the next,
/// and so do the server, sender and login that a send took from the settings.
struct MailProperties {
    QString crecipient;  ///< Recipients, divided by "," or ";".
    QString ccclist;     ///< Recipients of copies.
    QString cbcclist;    ///< Recipients of blind copies; the socket channel sends none.
    QString csender;     ///< The sender; empty: `e_macc`.
    QString csubject;    ///< The subject.
    QString cmessage;    ///< The text; it counts as HTML when it contains "<body".
    QString csmtphost;   ///< The server; empty: `e_smsmai`.
    /// Send `chtmlstr` or `cmhtfile`, where there is one, and not `cmessage`.
    bool smtp_html = true;
    QString cattachment;  ///< A file to attach; for the socket channel several, divided by ",".

    bool ldirect = false;   ///< Send by SMTP, and not through a mail program.
    bool lchilkat = false;  ///< With `ldirect`: the component channel, and not the socket channel.
    bool lbatch = false;    ///< With `ldirect`: send nothing.

    // The component channel.
    QString chtmlstr;            ///< The text as HTML.
    QByteArray cdataattachment;  ///< The content of an attachment that is not a file.
    QString cdataattfilename;    ///< Its name; empty: there is none.
    QString smtpport;            ///< The port. With the server from the settings: `e_msport`.
    bool tls_ssl = false;        ///< STARTTLS. With the server from the settings: `e_mtls`.
    QString smtpusername;        ///< The login; empty: `e_mname` and `e_mpass`.
    QString smtppassword;        ///< Its password.

    // The socket channel.
    QString cmhtfile;       ///< An .mht file that holds the text.
    QString csmtpport;      ///< The port.
    QString csmtpusername;  ///< The login; empty: none.
    QString csmtppassword;  ///< Its password.
    bool ltest = false;     ///< Test mode: its own defaults, and the dialogue goes to `e_mtrace`.
    bool lzobrnosend = false;  ///< Show a failure to send.

    // Mail programs.
    QString cusername;  ///< The name of the mail profile.
    QString cclient;    ///< The program that `zistiklienta` chose.
};

/// The mail sender. Its two SMTP channels are one client, and differ in the properties they read.
/// Mail programs, templates and Database Mail say that they are not available, and fail.
class Rvkmail : public MailProperties {
public:
    /// Relative names of files start at `folder`.
    Rvkmail(const Settings& settings, Dialogs& dialogs, QString folder = {})
        : settings_(settings), dialogs_(dialogs), folder_(std::move(folder)) {}

    int nretval = 1;                   ///< The answer of the last `send`.
    QString cerrormsg;                 ///< Why the last mail did not go; never with the password.
    std::chrono::seconds timeout{60};  ///< For each silence of the server.

    /// Sends by the channel that the properties and `e_emcl` choose: 1 when the mail went, else 0.
    int send();
    int sendchilkatsmtp();  ///< The component channel. A refusal shows no message.
    int sendsmtpmail();     ///< The socket channel.
    void zistiklienta();    ///< Chooses the mail program.

    bool sendmail();             ///< Sends through the system's mail profile.
    bool createtext();           ///< Fills the mail from a template.
    bool createdbmailprofile();  ///< Sets up Database Mail on the server.
    bool senddbmail();           ///< Sends through Database Mail.

private:
    bool knows_server_and_sender();
    bool deliver(const SmtpAccount& account, const std::function<Mail()>& compose,
                 const SmtpTrace& trace = {});
    Mail component_mail() const;
    Mail socket_mail() const;
    QString path_of(const QString& file) const;
    MailBody attached(const QString& file) const;
    bool not_available(const QString& what);

    const Settings& settings_;
    Dialogs& dialogs_;
    QString folder_;
};

}  // namespace ravik

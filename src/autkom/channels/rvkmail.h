#pragma once

#include "platform/core/dialogs.h"
#include "platform/core/settings.h"
#include "platform/net/smtp.h"

#include <array>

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
    QString chtmlstr;               ///< The text as HTML.
    QByteArray cdataattachment;     ///< The content of an attachment that is not a file.
    QString cdataattfilename;       ///< Its name; empty: there is none.
    QStringList extra_attachments;  ///< Further files to attach.
    QString smtpport;               ///< The port. With the server from the settings: `e_msport`.
    bool tls_ssl = false;           ///< STARTTLS. With the server from the settings: `e_mtls`.
    QString smtpusername;           ///< The login; empty: `e_mname` and `e_mpass`.
    QString smtppassword;           ///< Its password.

    // The socket channel.
    QString cmhtfile;       ///< An .mht file that holds the text.
    QString csmtpport;      ///< The port.
    QString csmtpusername;  ///< The login; empty: none.
    QString csmtppassword;  ///< Its password.
    bool ltest = false;     ///< Test mode: its own defaults, and the dialogue goes to `e_mtrace`.
    bool lzobrnosend = false;  ///< Show a failure to send.

    // Mail programs.
    QString cusername;         ///< The name of the mail profile.
    QString cpassword;         ///< Its password.
    QString cclient;           ///< The program that `zistiklienta` chose.
    QString cfilename;         ///< The mail program's file; empty: found on the search path.
    bool lhtml = false;        ///< The text is HTML.
    bool lshowoutlook = true;  ///< The mail program shows the mail, and the user sends it.

    // Templates.
    QString cidmailident;             ///< The template's key.
    QString cmessagehtm;              ///< Its HTML text, as it is being filled.
    QString cmessagetxt;              ///< Its plain text, likewise.
    std::array<QString, 6> mht_info;  ///< Its placeholders, one per line of `klucslova`.
};

class Database;
class Scope;

/// The mail sender. Its two SMTP channels are one client, and differ in the properties they read.
/// A mail program is started with a list of arguments that no shell reads, and each value is
/// written so that it cannot end its item or add another. The mail programs of other systems, and
/// the system's mail profile, cannot be reached here: they answer that they failed, and why.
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
    /// Chooses the mail program: `e_emcl`, or else the system's handler of mailto addresses.
    void zistiklienta();

    int send_thunderbird();  ///< 1 when the compose window was started, else 0.
    bool send_outlook();     ///< Fails: there is no such program here.
    int send_groupwise();    ///< Fails likewise.
    int shellexec();         ///< The mailto handler; 1 when it was started, else 0.
    bool sendmapimail();     ///< Sends through the system's mail profile; there is none here.
    bool sendmail();         ///< Likewise.

    /// Fills the mail from the template `cidmailident` of the program's tables and the company's
    /// own texts. Its placeholders are expressions that `data` answers; they read no password. One
    /// that fails, or gives no text, stays as it is.
    void createtext(Database& program, Database& company, const Scope& data);

    /// Sets up the server's Database Mail profile of the program on `server`, or removes it when
    /// it exists. False, with the server's text in `cerrormsg`, when the server refused.
    bool createdbmailprofile(Database& server);
    /// Sends the mail through that profile. False likewise.
    bool senddbmail(Database& server);

private:
    bool knows_server_and_sender();
    bool deliver(const SmtpAccount& account, const std::function<Mail()>& compose,
                 const SmtpTrace& trace = {});
    Mail component_mail() const;
    Mail socket_mail() const;
    QString path_of(const QString& file) const;
    MailBody attached(const QString& file) const;
    /// Starts the mail program; false, with the reason in `cerrormsg`, when it cannot be.
    bool start(const QString& program, const QStringList& arguments);
    bool no_program(const QString& name);
    bool no_mapi();
    bool has_database_mail(Database& server);

    const Settings& settings_;
    Dialogs& dialogs_;
    QString folder_;
};

}  // namespace ravik

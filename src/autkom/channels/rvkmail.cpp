/*
 * Picks a channel for one mail, builds the mail from the properties and sends it. Both SMTP
 * channels go the same way: blank properties are filled from the settings, server and sender are
 * checked, and `deliver` composes and sends. They differ in the properties they read, in how they
 * treat attachments, and in that only the socket channel shows a notice and can report a failed
 * delivery in a dialog. Filled properties stay filled, so later mails from the same object use
 * them again.
 */
#include "autkom/channels/rvkmail.h"

#include "platform/core/code_page.h"
#include "platform/core/text.h"
#include "platform/os/files.h"
#include "schema/channels.h"

#include <QDir>
#include <QScopedValueRollback>

namespace ravik {
namespace {

void fill_if_empty(QString& property, const QString& value) {
    if (is_blank(property))
        property = value;
}

/// A UTF-8 document that was stored byte for byte reads as garbled Windows-1250, which this undoes.
/// A text that is sound already stays as it is.
QString read_as_utf8(const QString& text) {
    // "é" stored as the UTF-8 bytes C3 A9 reads as "Ă©"; encoding that gives C3 A9 back, which is
    // valid UTF-8 and becomes "é". A sound "é" encodes to the single byte E9, which is not valid
    // UTF-8, so the text is kept. The round trip through `decode` rules out texts that lose
    // characters in the code page.
    const QByteArray bytes = encode(text).bytes;
    return decode(bytes) == text && bytes.isValidUtf8() ? QString::fromUtf8(bytes) : text;
}

MailBody html_body(QString html) {
    if (html.contains("charset=utf-8", Qt::CaseInsensitive))
        html = read_as_utf8(html);
    // Drops whatever stands before the first tag. Without a "<" `indexOf` gives -1, which is
    // raised to 0 so that the whole text stays.
    html = html.mid(std::max<qsizetype>(html.indexOf('<'), 0));
    return fits_1250(html) ? MailBody::html(encode(html).bytes, "windows-1250")
                           : MailBody::html(html.toUtf8(), "utf-8");
}

}  // namespace

int Rvkmail::send() {
    // An HTML `cmessage` stands in for `chtmlstr` during this call only; the old value returns on
    // every way out, so the next mail does not inherit this text.
    const QScopedValueRollback for_this_mail(chtmlstr,
                                             cmessage.contains("<body") ? cmessage : chtmlstr);
    if (cmessage.contains("<body"))
        lhtml = true;
    // The setting overrules the channel that the host chose, and both flags stay set afterwards.
    if (settings_[e_emcl].startsWith("smtp"))
        ldirect = lchilkat = true;

    if (!ldirect) {
        zistiklienta();
        nretval = cclient == "thunderbird" ? send_thunderbird()
                  : cclient == "outlook"   ? int(send_outlook())
                  : cclient == "groupwise" ? send_groupwise()
                                           : shellexec();
    } else if (lbatch) {
        cerrormsg = "V dávkovom režime sa pošta neodosiela.";
        nretval = 0;
    } else {
        nretval = lchilkat ? sendchilkatsmtp() : sendsmtpmail();
    }
    return nretval;
}

int Rvkmail::sendchilkatsmtp() {
    // Port and STARTTLS belong to the server, so they are taken only together with it. A host that
    // names its own server keeps its own port and `tls_ssl`.
    if (is_blank(csmtphost)) {
        csmtphost = settings_[e_smsmai];
        smtpport = settings_[e_msport];
        if (settings_.has(e_mtls))
            tls_ssl = settings_[e_mtls];
    }
    fill_if_empty(csender, settings_[e_macc]);
    // Login and password are replaced as a pair, so a login from the host is never combined with
    // the password of the settings.
    if (is_blank(smtpusername)) {
        smtpusername = alltrim(settings_[e_mname]);
        smtppassword = alltrim(settings_[e_mpass]);
    }
    const SmtpAccount account{alltrim(csmtphost),
                              smtpport.toInt(),
                              alltrim(smtpusername),
                              alltrim(smtppassword),
                              tls_ssl,
                              settings_[e_mplain],
                              timeout};
    return knows_server_and_sender() && deliver(account, [&] { return component_mail(); });
}

Mail Rvkmail::component_mail() const {
    Mail mail{csender,
              crecipient,
              ccclist,
              cbcclist,
              csubject,
              smtp_html && !is_blank(chtmlstr) ? html_body(chtmlstr) : MailBody::plain(cmessage)};
    if (!is_blank(cattachment))
        mail.attachments.push_back(attached(cattachment));
    for (const QString& file : extra_attachments)
        mail.attachments.push_back(attached(file));
    if (!is_blank(cdataattfilename))
        mail.attachments.push_back(MailBody::attachment(cdataattfilename, cdataattachment));
    return mail;
}

int Rvkmail::sendsmtpmail() {
    // The ordinary settings come first, so the test values below fill only what is still blank
    // after them.
    fill_if_empty(csmtphost, settings_[e_smsmai]);
    fill_if_empty(csender, settings_[e_macc]);
    SmtpTrace trace;
    if (ltest) {
        fill_if_empty(csmtphost, settings_[e_mtesthost]);
        fill_if_empty(csender, settings_[e_mtestacc]);
        fill_if_empty(csubject, "skuska");
        lzobrnosend = true;
        trace = [file = path_of(settings_[e_mtrace])](const QByteArray& line) {
            append_to_file(file, QByteArray(line + "\r\n"));
        };
    }
    // This has to follow the fills above, since it judges their outcome. It shows its own message,
    // so returning 0 is enough here.
    if (!knows_server_and_sender())
        return 0;

    const SmtpAccount account{alltrim(csmtphost),
                              csmtpport.toInt(),
                              alltrim(csmtpusername),
                              alltrim(csmtppassword),
                              false,
                              settings_[e_mplain],
                              timeout};
    {
        // The inner block ends the notice before the failure dialog below appears.
        const Notice notice(dialogs_, "Odosielanie mailu...");
        if (deliver(
                account, [&] { return socket_mail(); }, trace))
            return 1;
    }
    if (lzobrnosend) {
        dialogs_.show({.text = "Mail sa nepodarilo odoslať...",
                       .title = "Automatické odoslanie mailu",
                       .icon = Icon::Stop,
                       .timeout = std::chrono::seconds{5}});
    }
    return 0;
}

Mail Rvkmail::socket_mail() const {
    Mail mail{csender,
              crecipient,
              ccclist,
              {},
              csubject,
              smtp_html && !is_blank(cmhtfile) ? MailBody::web_archive(read_file(path_of(cmhtfile)))
                                               : MailBody::plain(alltrim(cmessage))};
    // Here `cattachment` is a list, while `component_mail` takes it as one name. Blank items are
    // skipped: "a.pdf,,b.pdf" gives two attachments.
    for (const QString& file : cattachment.split(',')) {
        if (!is_blank(file))
            mail.attachments.push_back(attached(file));
    }
    return mail;
}

bool Rvkmail::knows_server_and_sender() {
    if (!is_blank(csmtphost) && !is_blank(csender))
        return true;
    cerrormsg = "Nemáte nastavený server odchádzajúcej pošty (SMTP server).";
    dialogs_.stop(cerrormsg + "\r\nMaily nebudú odoslané...", "Odoslanie e-mailov");
    return false;
}

// `compose` is called inside the try, so an Error from reading an attachment ends in `cerrormsg`
// just like one from the server. The old reason is cleared first and cannot outlive a mail that
// went.
bool Rvkmail::deliver(const SmtpAccount& account, const std::function<Mail()>& compose,
                      const SmtpTrace& trace) {
    cerrormsg.clear();
    try {
        send_mail(account, compose(), trace);
        return true;
    } catch (const Error& error) {
        cerrormsg = error.text();
        return false;
    }
}

QString Rvkmail::path_of(const QString& file) const {
    return resolve_path(QDir(folder_).filePath(alltrim(file)));
}

// Only the last part of the path names the attachment, so the recipient does not see the sender's
// folders.
MailBody Rvkmail::attached(const QString& file) const {
    const QString path = path_of(file);
    return MailBody::attachment(QFileInfo(path).fileName(), read_file(path));
}

}  // namespace ravik

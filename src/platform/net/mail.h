#pragma once

#include <QByteArrayList>
#include <QString>
#include <vector>

namespace ravik {

/// The content of a mail, ready for the wire: its "Content-" headers, an empty line and the body.
class MailBody {
public:
    static MailBody plain(const QString& text);
    /// `charset` names the character set that `bytes` are in.
    static MailBody html(const QByteArray& bytes, const QByteArray& charset);
    /// A saved web page (.mht), which is a MIME message already.
    static MailBody web_archive(const QByteArray& file);
    static MailBody attachment(const QString& name, const QByteArray& content);
    /// The parts, one after another.
    static MailBody mixed(const std::vector<MailBody>& parts);

    const QByteArray& bytes() const { return bytes_; }

private:
    MailBody(const QByteArrayList& headers, const QByteArray& body);

    QByteArray bytes_;
};

/// A list of addresses is divided by "," or ";", each as "a@b.sk" or "Name <a@b.sk>".
struct Mail {
    QString from;
    QString to;
    QString cc;
    QString bcc;
    QString subject;
    MailBody body = MailBody::plain({});
    std::vector<MailBody> attachments;

    // These three throw `BadValue` for an address that is none, such as one with a line break
    // inside. Line breaks in the subject and in the names of attachments become blanks.

    QByteArray sender() const;          ///< The bare address.
    QByteArrayList recipients() const;  ///< The bare addresses, those of blind copies too.
    QByteArray message() const;         ///< Headers and content, as the server gets them.
};

}  // namespace ravik

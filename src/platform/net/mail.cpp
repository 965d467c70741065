#include "platform/net/mail.h"

#include "platform/net/curl_handle.h"

#include <QDateTime>
#include <QMimeDatabase>
#include <QRegularExpression>
#include <QUuid>

namespace ravik {
namespace {

constexpr char crlf[] = "\r\n";
constexpr qsizetype line_width = 76;

QByteArray unique_word() {
    return QUuid::createUuid().toByteArray(QUuid::Id128);
}

QByteArray with_crlf(QByteArray text) {
    return text.replace(crlf, "\n").replace('\r', '\n').replace('\n', crlf);
}

QString on_one_line(QString text) {
    static const QRegularExpression controls(R"(\p{Cc}+)");
    return text.replace(controls, " ");
}

bool is_printable_ascii(const QByteArray& bytes) {
    return std::ranges::all_of(bytes, [](char c) { return c >= ' ' && c <= '~'; });
}

QByteArray base64_lines(const QByteArray& bytes) {
    const QByteArray encoded = bytes.toBase64();
    QByteArray lines;
    for (qsizetype at = 0; at < encoded.size(); at += line_width)
        lines += encoded.mid(at, line_width) + crlf;
    return lines;
}

/// Any text as encoded words of a header, folded between whole characters.
QByteArray encoded_words(const QString& text) {
    constexpr qsizetype bytes_in_word = 39;
    QByteArrayList words;
    for (QByteArray rest = text.toUtf8(); !rest.isEmpty();) {
        qsizetype size = std::min(rest.size(), bytes_in_word);
        while (size < rest.size() && (rest[size] & 0xC0) == 0x80)
            --size;
        words << "=?utf-8?B?" + rest.left(size).toBase64() + "?=";
        rest.remove(0, size);
    }
    return words.join("\r\n ");
}

QByteArray header_text(const QString& text) {
    const QString line = on_one_line(text);
    const bool plain = is_printable_ascii(line.toUtf8()) && line.size() <= line_width;
    return plain ? line.toUtf8() : encoded_words(line);
}

struct Address {
    QString name;
    QByteArray mailbox;
};

std::vector<Address> addresses_in(const QString& list) {
    static const QRegularExpression item(R"((?:"[^"]*"|[^,;])+)");
    static const QRegularExpression form(R"(^(?|([^<>]*)<([^\s<>]+)>|()([^\s<>]+))$)");
    std::vector<Address> addresses;
    for (const auto& found : item.globalMatch(list)) {
        const QString text = found.captured().trimmed();
        if (text.isEmpty())
            continue;
        const auto parts = form.match(text);
        if (!parts.hasMatch() || has_control_character(text))
            throw BadValue("E-mailová adresa „" + on_one_line(text) + "“ nie je platná.");
        addresses.push_back({parts.captured(1).remove('"').trimmed(), parts.captured(2).toUtf8()});
    }
    return addresses;
}

/// Nothing for an empty list.
QByteArray address_header(const char* header, const QString& list) {
    QByteArrayList items;
    for (const auto& [name, mailbox] : addresses_in(list))
        items << (name.isEmpty() ? mailbox : encoded_words(name) + " <" + mailbox + '>');
    return items.isEmpty() ? QByteArray() : header + items.join(",\r\n ") + crlf;
}

}  // namespace

MailBody::MailBody(const QByteArrayList& headers, const QByteArray& body)
    : bytes_(headers.join(crlf) + crlf + crlf + body) {}

MailBody MailBody::plain(const QString& text) {
    const QByteArray type = "Content-Type: text/plain; charset=utf-8";
    const QByteArray bytes = with_crlf(text.toUtf8());
    // Gateways that turn a mail into an SMS may decode nothing, so a simple text goes as it is.
    constexpr qsizetype longest_line = 998;
    if (bytes.size() <= longest_line && is_printable_ascii(QByteArray(bytes).replace(crlf, "")))
        return {{type}, bytes};
    return {{type, "Content-Transfer-Encoding: base64"}, base64_lines(bytes)};
}

MailBody MailBody::html(const QByteArray& bytes, const QByteArray& charset) {
    return {{"Content-Type: text/html; charset=" + charset, "Content-Transfer-Encoding: base64"},
            base64_lines(bytes)};
}

MailBody MailBody::web_archive(const QByteArray& file) {
    const QByteArray message = with_crlf(file);
    const qsizetype end_of_headers = message.indexOf("\r\n\r\n");
    static const QRegularExpression content_header(R"((?im)^Content-[^\r]*(\r\n[ \t][^\r]*)*)");
    QByteArrayList headers;
    for (const auto& found :
         content_header.globalMatch(QString::fromLatin1(message.left(end_of_headers))))
        headers << found.captured().toLatin1();
    if (headers.isEmpty())
        throw Damaged("Súbor s textom správy nie je vo formáte MHT.");
    return {headers, message.mid(end_of_headers + 4)};
}

MailBody MailBody::attachment(const QString& name, const QByteArray& content) {
    const QByteArray bytes = on_one_line(name).toUtf8();
    const bool plain = is_printable_ascii(bytes) && !bytes.contains('"') && !bytes.contains('\\');
    const QByteArray file_name =
        plain ? "filename=\"" + bytes + '"' : "filename*=utf-8''" + bytes.toPercentEncoding();
    const QMimeType type = QMimeDatabase().mimeTypeForFile(name, QMimeDatabase::MatchExtension);
    // The types of whole messages may not be sent in base64.
    const bool nested = type.name().startsWith("message/") || type.name().startsWith("multipart/");
    return {{"Content-Type: " + (nested ? "application/octet-stream" : type.name()).toLatin1(),
             "Content-Disposition: attachment;\r\n " + file_name,
             "Content-Transfer-Encoding: base64"},
            base64_lines(content)};
}

MailBody MailBody::mixed(const std::vector<MailBody>& parts) {
    const QByteArray boundary = unique_word();
    QByteArray body;
    for (const MailBody& part : parts)
        body += "--" + boundary + crlf + part.bytes() + crlf;
    return {{"Content-Type: multipart/mixed; boundary=" + boundary},
            body + "--" + boundary + "--" + crlf};
}

QByteArray Mail::sender() const {
    const auto addresses = addresses_in(from);
    if (addresses.size() != 1)
        throw BadValue("Správa musí mať práve jedného odosielateľa.");
    return addresses.front().mailbox;
}

QByteArrayList Mail::recipients() const {
    QByteArrayList mailboxes;
    for (const QString& list : {to, cc, bcc}) {
        for (const Address& address : addresses_in(list))
            mailboxes << address.mailbox;
    }
    if (mailboxes.isEmpty())
        throw BadValue("Správa nemá žiadneho príjemcu.");
    return mailboxes;
}

QByteArray Mail::message() const {
    std::vector<MailBody> parts = attachments;
    parts.insert(parts.begin(), body);
    return "Date: " + QDateTime::currentDateTime().toString(Qt::RFC2822Date).toLatin1() + crlf +
           "Message-ID: <" + unique_word() + '@' + sender().split('@').last() + '>' + crlf +
           address_header("From: ", from) + address_header("To: ", to) +
           address_header("Cc: ", cc) + "Subject: " + header_text(subject) + crlf +
           "MIME-Version: 1.0" + crlf +
           (attachments.empty() ? body : MailBody::mixed(parts)).bytes();
}

}  // namespace ravik

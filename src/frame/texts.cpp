#include "frame/texts.h"

#include "platform/core/text.h"
#include "platform/os/secrets.h"

namespace ravik {

QString addtostring(const QString& item, const QString& list, const QString& delimiter) {
    return is_blank(list) ? item : list + (delimiter == "CRLF" ? "\r\n" : delimiter) + item;
}

QStringList aretaz(const QString& list, const QString& delimiter) {
    QStringList pieces = is_blank(list) ? QStringList() : list.split(delimiter);
    for (QString& piece : pieces)
        piece = alltrim(piece);
    return pieces;
}

QString u_convinttostr(Decimal amount) {
    if (amount.is_zero())
        return {};
    const Decimal rounded = amount.rounded(2);
    return (rounded < 0 ? "-" : "") + rounded.abs().truncated().text();
}

QString u_convdestostr(Decimal amount, bool beznul) {
    return amount.is_zero() && beznul ? QString() : amount.text(2).right(2);
}

QString e_convucettoiban(const QString& account, const QString& bank_code) {
    static const QRegularExpression form(R"(^(?:(\d{1,6})-)?(\d{2,10})/(\d{4})$)");
    const auto parts = form.match(QString(account + '/' + bank_code).remove(u' '));
    if (!parts.hasMatch())
        return {};
    const QString number = parts.captured(3) + pad_left(parts.captured(1), 6, u'0') +
                           pad_left(parts.captured(2), 10, u'0');
    // ISO 13616: the country follows the number, with S as 28 and K as 20, and then "00".
    int remainder = 0;
    for (const QChar digit : number + "282000")
        remainder = (remainder * 10 + digit.digitValue()) % 97;
    return "SK" + pad_left(QString::number(98 - remainder), 2, u'0') + number;
}

QString q_encrypt(const QString& text, const QString& key) {
    if (key.isEmpty())
        throw BadValue("Šifrovací kľúč e_sifra nie je nastavený.");
    return text.isEmpty() ? text : encipher(text, key);
}

QString q_decrypt(const QString& enciphered, const QString& key) {
    if (enciphered.isEmpty())
        return {};
    if (const auto text = decipher(enciphered, key))
        return *text;
    throw WrongKey("Text sa nedá dešifrovať kľúčom e_sifra.");
}

}  // namespace ravik

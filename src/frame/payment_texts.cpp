#include "frame/payment_texts.h"

#include "platform/core/text.h"

#include <QRegularExpression>

namespace ravik {

QString u_convinttostr(Decimal amount) {
    if (amount.is_zero())
        return {};
    const Decimal rounded = amount.rounded(2);
    return (rounded < 0 ? "-" : "") + rounded.abs().truncated().text();
}

QString u_convdestostr(Decimal amount) {
    return amount.text(2).right(2);
}

QString u_convdestostr(Decimal amount, const Value&) {
    return amount.is_zero() ? QString() : u_convdestostr(amount);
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

}  // namespace ravik

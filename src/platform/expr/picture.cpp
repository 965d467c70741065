/*
 * Formats a value by a picture, which is a mask that may be preceded by codes after an @. pictured
 * separates the two, masked fills the mask according to the value's type, and the remaining codes
 * then alter the finished text in a fixed order.
 */
#include "platform/expr/picture.h"

#include "platform/core/text.h"

namespace ravik {
namespace {

bool is_digit_place(QChar c) {
    return c == u'9' || c == u'#';
}

QString masked_number(Decimal number, const QString& mask, bool leading_zeros) {
    const qsizetype point = mask.contains(u'.') ? mask.indexOf(u'.') : mask.size();
    const int places = std::count_if(mask.begin(), mask.begin() + point, is_digit_place);
    const int decimals = std::count_if(mask.begin() + point, mask.end(), is_digit_place);
    // The sign is taken after rounding, so -0.001 with two decimals shows no minus.
    const bool negative = number.rounded(decimals) < 0;

    QString digits = number.abs().text(decimals).remove(u'.');
    // True when no place is left for a leading zero: ".99" shows 0.5 as ".50", and "9.99" shows
    // -0.5 as "-.50".
    if (places == negative && digits.startsWith(u'0'))
        digits.remove(0, 1);
    if (leading_zeros)
        digits = digits.rightJustified(places + decimals - negative, u'0');
    if (negative)
        digits.prepend(u'-');
    // A number too long for the mask becomes stars rather than losing digits.
    if (digits.size() > places + decimals)
        return QString(mask.size(), u'*');

    QString result = mask;
    for (qsizetype place = mask.size() - 1; place >= 0; --place) {
        // Separators left of the last digit give way to the minus or a blank: "9,999" shows -123
        // as " -123", not "-,123".
        const bool past_the_digits = place < point && (digits.isEmpty() || digits == u"-");
        if (is_digit_place(mask[place]) || past_the_digits) {
            result[place] = digits.isEmpty() ? u' ' : digits.back();
            digits.chop(1);
        }
    }
    return result;
}

QString masked_text(const QString& text, const QString& mask, bool inserting) {
    QString result;
    qsizetype taken = 0;
    for (const QChar wanted : mask) {
        const QChar given = taken < text.size() ? text[taken] : u' ';
        const bool is_place = QStringView(u"!9#ANX").contains(wanted.toUpper());
        result += wanted == u'!' ? given.toUpper() : is_place ? given : wanted;
        // When inserting, a literal uses up no character: "999-99" turns "12345" into "123-45".
        // Otherwise it covers one, giving "123-5" and a blank.
        taken += is_place || !inserting;
    }
    return result;
}

QString masked(const Value& value, const QString& mask, const QString& codes) {
    using enum Value::Type;
    if (mask.isEmpty())
        return value.text();
    if (value.is(Number))
        return masked_number(value.as<Decimal>(), mask, codes.contains(u'L'));
    if (value.is(Text))
        return masked_text(value.as<QString>(), mask, codes.contains(u'R'));
    if (value.is(Logical) && mask == u"Y")
        return value.as<bool>() ? "A" : "N";
    return value.text();
}

}  // namespace

QString pictured(const Value& value, const QString& picture) {
    const bool has_codes = picture.startsWith(u'@');
    const QString codes = has_codes ? upper(picture.section(u' ', 0, 0)) : QString();
    QString text = masked(value, has_codes ? picture.section(u' ', 1) : picture, codes);
    // Emptiness is judged by the value, not by its text, and the blanks keep the width.
    if (codes.contains(u'Z') && value.is_empty())
        text.fill(u' ');
    if (codes.contains(u'!'))
        text = upper(text);
    if (codes.contains(u'B'))
        text = pad_right(ltrim(text), text.size());
    // Trimming comes last, so it also removes the blanks that code B moved to the end.
    return codes.contains(u'T') ? alltrim(text) : text;
}

}  // namespace ravik

/*
 * Turns reply text into numbers in one chain: integer calls number, which parses the field and
 * checks its size, and a field that fails is refused with the BadValue that refused builds. The
 * free functions at the end run the same chain through one shared reader for the cash register.
 */
#include "platform/core/device_reply.h"

#include "platform/core/error.h"

namespace ravik {
namespace {

/// What came, short and printable, for the message.
QString shown(QStringView text) {
    QString shown;
    for (const QChar c : text.left(24))
        shown += c.isPrint() ? c : QChar('?');
    return text.size() > 24 ? shown + u'…' : shown;
}

/// The number that `text` begins with, or nothing when it begins with none.
std::optional<Decimal> leading(QStringView text) {
    const QStringView rest = text.trimmed();
    // A sign counts only with a digit right after it, so "-5 kg" passes, while "- 5" or "kg" gives
    // nothing.
    const qsizetype digit = rest.startsWith(u'-') || rest.startsWith(u'+') ? 1 : 0;
    if (rest.size() <= digit || rest[digit] < u'0' || rest[digit] > u'9')
        return std::nullopt;
    return Decimal::leading(rest);
}

}  // namespace

BadValue ReplyReader::refused(QStringView text, const QString& field) const {
    return BadValue(
        QString("%1 neplatnú hodnotu v poli „%2“: „%3“.").arg(sender_, field, shown(text)));
}

Decimal ReplyReader::number(QStringView text, const QString& field, ReplyReading reading,
                            int whole_digits) const {
    std::optional<Decimal> value;
    try {
        value = reading == ReplyReading::Whole ? Decimal::parse(text) : leading(text);
    } catch (const BadValue&) {  // Too many digits for any number.
        throw refused(text, field);
    }
    // The limit is ten to the power of whole_digits: with 2 it is 100, so 99.5 passes and 100 or
    // -100 is refused.
    Decimal limit = 1;
    for (int digit = 0; digit < whole_digits; ++digit)
        limit *= 10;
    if (!value || value->abs() >= limit)
        throw refused(text, field);
    return *value;
}

int ReplyReader::integer(QStringView text, const QString& field, ReplyReading reading) const {
    const Decimal value = number(text, field, reading, 9);
    // Nine digits reach 999999999, which fits an int; "12.5" passes number and is stopped here.
    if (!value.is_whole())
        throw refused(text, field);
    return value.to_int();
}

namespace {
const ReplyReader cash_register{"Pokladnica vrátila"};
}  // namespace

Decimal reply_number(QStringView text, const QString& field, ReplyReading reading,
                     int whole_digits) {
    return cash_register.number(text, field, reading, whole_digits);
}

int reply_int(QStringView text, const QString& field, ReplyReading reading) {
    return cash_register.integer(text, field, reading);
}

}  // namespace ravik

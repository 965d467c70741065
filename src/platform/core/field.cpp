/*
 * Brings values into the shape that a column stores. Field::parse first reads text into a typed
 * value with read_as and then goes through Field::fit, as a value that came typed does, so both
 * ways end in fit_to and its one rule per kind. A BadValue from fit_to gets the field's name put
 * in front, if there is one.
 */
#include "platform/core/field.h"

#include "platform/core/error.h"
#include "platform/core/text.h"

namespace ravik {
namespace {

/// SQLite holds a number as a double, and every engine must hold the same.
constexpr int max_digits = 15;

QString fit_text(QString text, int width) {
    // The width counts UTF-16 units. A cut that would fall between the halves of a surrogate pair
    // moves one unit back, so the text may end one short of the width.
    if (text.size() > width)
        text.truncate(width > 0 && text.at(width - 1).isHighSurrogate() ? width - 1 : width);
    return rtrim(std::move(text));
}

Decimal fit_number(Decimal number, FieldType type) {
    // Rounding comes before the range check because it can carry: at two decimals 999.996 becomes
    // 1000.00, one digit longer.
    number = number.rounded(type.decimals);
    // The point and a minus sign take places of the width: at width 6 with 2 decimals three whole
    // places remain, so 999.99 fits, while a negative number has two and stops at -99.99.
    const int whole_places = type.width - (type.decimals ? type.decimals + 1 : 0) - (number < 0);
    qint64 limit = 1;
    for (int place = std::min(whole_places, max_digits - type.decimals); place > 0; --place)
        limit *= 10;
    if (number.abs() >= limit)
        throw BadValue(QString("Číslo %1 je príliš veľké.").arg(number.text()));
    return number;
}

DateTime fit_moment(DateTime moment) {
    static const QDate blank_on_servers(1900, 1, 1);
    // Any time on this day counts as empty too, because only the date is compared.
    if (moment.date() == blank_on_servers)
        return {};
    if (!moment.is_empty() && (moment.date().year() < 1 || moment.date().year() > 9999))
        throw BadValue("Rok musí byť od 1 do 9999.");
    return moment.whole_seconds();
}

Value fit_to(FieldType type, const Value& value) {
    switch (type.kind) {
    case Kind::Text: return fit_text(value.as<QString>(), type.width);
    case Kind::Memo: return value.as<QString>();
    case Kind::Number: return fit_number(value.as<Decimal>(), type);
    case Kind::Integer: return value.as<Decimal>().rounded().to_int();
    case Kind::Logical: return value.as<bool>();
    case Kind::Date: return fit_moment(value.as<DateTime>()).date();
    case Kind::DateTime: return fit_moment(value.as<DateTime>());
    case Kind::Blob: return value.as<QByteArray>();
    }
    Q_UNREACHABLE();
}

/// A text that cannot be read comes back as it is, for `fit` to refuse by name.
Value read_as(FieldType type, const QString& text) {
    if (type.is_text())
        return text;
    if (is_blank(text))
        return {};
    if (const auto number = type.is_number() ? Decimal::parse(text) : std::nullopt)
        return *number;
    if (const auto moment = type.is_date() ? parse_date_time(text) : std::nullopt)
        return *moment;
    if (type.kind == Kind::Logical && (same_name(text, u"1") || same_name(text, u".T.")))
        return true;
    if (type.kind == Kind::Logical && (same_name(text, u"0") || same_name(text, u".F.")))
        return false;
    return text;
}

}  // namespace

Value FieldType::empty_value() const {
    return fit_to(*this, {});
}

Value Field::fit(const Value& value) const {
    try {
        return fit_to(type, value);
    } catch (const BadValue& error) {
        if (name.isEmpty())
            throw;
        throw BadValue(QString("Údaj %1: %2").arg(name, error.text()));
    }
}

Value Field::parse(const QString& text) const {
    return fit(read_as(type, text));
}

int index_of(const Fields& fields, QStringView name) {
    const auto found =
        std::ranges::find_if(fields, [&](const Field& f) { return same_name(f.name, name); });
    return found == fields.end() ? -1 : static_cast<int>(found - fields.begin());
}

QStringList names_of(const Fields& fields) {
    QStringList names;
    for (const Field& field : fields)
        names << field.name;
    return names;
}

}  // namespace ravik

/*
 * Turns the content of a variant into the type that a caller asks for, or into text for people.
 * The conversions lean on each other: whole numbers go through `Decimal`, and plain dates through
 * `DateTime`. What no rule of theirs covers ends in `held_as`, which gives the held content, an
 * empty value for null, or `BadValue`.
 */
#include "platform/core/value.h"

#include "platform/core/error.h"
#include "platform/core/text.h"

namespace ravik {

bool Value::is_empty() const {
    switch (type()) {
    case Type::Null: return true;
    case Type::Text: return is_blank(std::get<QString>(held_));
    case Type::Number:
    case Type::Logical: return !as<bool>();
    case Type::Date:
    case Type::DateTime: return as<DateTime>().is_empty();
    case Type::Bytes: return std::get<QByteArray>(held_).isEmpty();
    }
    Q_UNREACHABLE();
}

QString Value::text() const {
    switch (type()) {
    case Type::Null: return {};
    case Type::Text: return as<QString>();
    case Type::Number: return as<Decimal>().text();
    case Type::Logical: return as<bool>() ? ".T." : ".F.";
    case Type::Date: return date_text(as<QDate>());
    case Type::DateTime: return date_time_text(as<DateTime>());
    case Type::Bytes: return QString::fromLatin1(as<QByteArray>().toHex());
    }
    Q_UNREACHABLE();
}

template <class T>
const T& Value::held_as(const char* wanted) const {
    // Static, because the method answers a reference, which must outlive the call for a null too.
    static const T empty{};
    if (const T* held = std::get_if<T>(&held_))
        return *held;
    if (is_null())
        return empty;
    // `text()` asks only for the type that is held, so it cannot come back to this line.
    throw BadValue(QString("Hodnota „%1“ nie je %2.").arg(text().left(40), wanted));
}

template <>
QString Value::as() const {
    return held_as<QString>("text");
}

template <>
Decimal Value::as() const {
    return is(Type::Logical) ? Decimal(int{std::get<bool>(held_)}) : held_as<Decimal>("číslo");
}

template <>
int Value::as() const {
    // Through `Decimal`, so true gives 1, while a text throws even when it consists of digits.
    return as<Decimal>().to_int();
}

template <>
qint64 Value::as() const {
    return as<Decimal>().to_int64();
}

template <>
bool Value::as() const {
    return is(Type::Number) ? !std::get<Decimal>(held_).is_zero() : held_as<bool>("áno alebo nie");
}

template <>
QDate Value::as() const {
    return as<DateTime>().date();
}

template <>
DateTime Value::as() const {
    if (is(Type::Date))
        return std::get<QDate>(held_);
    // A text that does not parse goes on to `held_as` and ends in `BadValue`.
    if (const auto moment = is(Type::Text) ? parse_iso(std::get<QString>(held_)) : std::nullopt)
        return *moment;
    return held_as<DateTime>("dátum");
}

template <>
QByteArray Value::as() const {
    return held_as<QByteArray>("súbor ani obrázok");
}

}  // namespace ravik

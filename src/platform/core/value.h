#pragma once

#include "platform/core/date_time.h"
#include "platform/core/decimal.h"

#include <QByteArray>
#include <variant>
#include <vector>

namespace ravik {

/// What a column, a setting or an expression holds. `Value()` is null.
class Value {
public:
    enum class Type { Null, Text, Number, Logical, Date, DateTime, Bytes };

    Value() = default;
    Value(QString text) : held_(std::move(text)) {}
    Value(const char* text) : held_(QString::fromUtf8(text)) {}
    Value(Decimal number) : held_(number) {}
    template <std::integral Whole>
    Value(Whole whole)
        : held_(std::conditional_t<std::same_as<Whole, bool>, bool, Decimal>(whole)) {}
    Value(char) = delete;  ///< Neither a text nor a number for certain.
    Value(QDate date) : held_(date) {}
    Value(DateTime moment) : held_(moment) {}
    Value(QByteArray bytes) : held_(std::move(bytes)) {}

    Type type() const { return static_cast<Type>(held_.index()); }
    bool is(Type wanted) const { return type() == wanted; }
    bool is_null() const { return is(Type::Null); }
    /// Null, a blank text, zero, false, an empty date or no bytes.
    bool is_empty() const;

    /// The value as `QString`, `Decimal`, `int`, `qint64`, `bool`, `QDate`, `DateTime` or
    /// `QByteArray`. Null gives the empty value. Logicals and numbers stand for each other, as do
    /// dates, date-times and their ISO texts, since engines answer so; the rest throws `BadValue`.
    template <class T>
    T as() const;

    /// For people: numbers as short as can be, "31.12.2026", ".T." and ".F.".
    QString text() const;

    /// Of the same type and the same content, to the last blank.
    friend bool operator==(const Value&, const Value&) = default;

private:
    template <class T>
    const T& held_as(const char* wanted) const;

    std::variant<std::monostate, QString, Decimal, bool, QDate, DateTime, QByteArray> held_;
};

template <>
QString Value::as() const;
template <>
Decimal Value::as() const;
template <>
int Value::as() const;
template <>
qint64 Value::as() const;
template <>
bool Value::as() const;
template <>
QDate Value::as() const;
template <>
DateTime Value::as() const;
template <>
QByteArray Value::as() const;

using Values = std::vector<Value>;

}  // namespace ravik

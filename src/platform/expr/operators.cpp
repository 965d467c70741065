/*
 * Applies an operator to two values. operate sends comparisons to order_of and its relatives, and
 * the rest to arithmetic. Types are grouped into families, and shared_family throws a Mistake when
 * two values belong to different ones; a null goes with either. Results out of range raise
 * BadValue instead. The function table uses order_of and check_text_length as well, so a change to
 * either also reaches functions such as INLIST, MIN and REPLICATE.
 */
#include "platform/expr/operators.h"

#include "platform/core/text.h"

#include <cmath>

namespace ravik {
namespace {

using Type = Value::Type;

constexpr qint64 max_text_length = 4'000'000;
constexpr int max_days = 3'650'000;
// The 64-bit type matters: max_days * seconds_a_day is 315,360,000,000, which an int cannot hold.
constexpr qint64 seconds_a_day = 24 * 60 * 60;

/// The type that stands for all those that `value` compares with.
Type family_of(const Value& value) {
    // Logical values join the numbers and dates join date-times, so such pairs may be compared.
    if (value.is(Type::Logical))
        return Type::Number;
    return value.is(Type::DateTime) ? Type::Date : value.type();
}

[[noreturn]] void mixed(const Value& left, const Value& right) {
    throw Mistake(QString("Nesúhlasia typy: %1 a %2.").arg(type_name(left), type_name(right)));
}

// A null takes on the family of the other value; only two nulls give Null.
Type shared_family(const Value& left, const Value& right) {
    if (!left.is_null() && !right.is_null() && family_of(left) != family_of(right))
        mixed(left, right);
    return family_of(left.is_null() ? right : left);
}

// Apart from trailing blanks, texts must agree in full: "ab  " is identical to "ab", but "abc" is
// not, although order_of calls "abc" and "ab" level.
bool identical(const Value& left, const Value& right) {
    if (shared_family(left, right) == Type::Text)
        return rtrim(left.as<QString>()) == rtrim(right.as<QString>());
    return order_of(left, right) == 0;
}

bool within(const Value& part, const Value& whole) {
    if (const Type family = shared_family(part, whole);
        family != Type::Text && family != Type::Null)
        mixed(part, whole);
    // QString::contains finds an empty text everywhere, so an empty part is refused first.
    return !part.as<QString>().isEmpty() && whole.as<QString>().contains(part.as<QString>());
}

/// A date moves by days, a date-time by seconds.
Value moved(const Value& moment, Decimal steps) {
    const bool by_days = moment.is(Type::Date);
    // The limit is tested on the Decimal, before to_int64 and the addition could overflow. The
    // result still has to pass within_calendar.
    if (steps.abs() > (by_days ? max_days : max_days * seconds_a_day))
        throw BadValue("Dátum je mimo rozsahu.");
    if (by_days)
        return within_calendar(moment.as<QDate>().addDays(steps.to_int64()));
    return within_calendar(moment.as<DateTime>() + std::chrono::seconds(steps.to_int64()));
}

// The difference comes in milliseconds. Two dates a day apart give 86,400,000 / 1000 / 86,400 = 1
// day; if either side is a date-time, the answer is in seconds.
Value span_between(const Value& later, const Value& earlier) {
    const qint64 seconds = (later.as<DateTime>() - earlier.as<DateTime>()).count() / 1000;
    return later.is(Type::Date) && earlier.is(Type::Date) ? seconds / seconds_a_day : seconds;
}

/// Subtraction joins too, but moves the blanks of the left text to the end.
Value joined(const QString& left, Operator operation, const QString& right) {
    const qint64 length = left.size() + right.size();
    check_text_length(length);
    // "ab  " minus "cd" gives "abcd" and two blanks, so both operators make a text of the same
    // length. The check above keeps that length within int.
    return operation == Operator::Add ? left + right : pad_right(rtrim(left) + right, int(length));
}

// Works in double, so digits beyond its precision are lost. A negative base with a fractional
// exponent gives NaN and 0 to the power of -1 gives infinity; both are refused before the
// conversion to Decimal.
Decimal power(Decimal base, Decimal exponent) {
    const double result = std::pow(base.to_double(), exponent.to_double());
    if (!std::isfinite(result))
        throw BadValue("Mocnina nemá výsledok.");
    return Decimal::from_double(result);
}

/// Has the sign of the divisor.
Decimal modulo(Decimal number, Decimal divisor) {
    // For -7 and 3 a rest of -1 differs in sign from the divisor and becomes -1 + 3 = 2. A zero
    // rest is left alone, or it would turn into the divisor.
    const Decimal rest = number % divisor;
    return !rest.is_zero() && (rest < 0) != (divisor < 0) ? rest + divisor : rest;
}

Decimal calculated(Decimal left, Operator operation, Decimal right) {
    switch (operation) {
    case Operator::Add: return left + right;
    case Operator::Subtract: return left - right;
    case Operator::Multiply: return left * right;
    case Operator::Divide: return left / right;
    case Operator::Modulo: return modulo(left, right);
    default: return power(left, right);
    }
}

Value arithmetic(const Value& left, Operator operation, const Value& right) {
    const bool adds = operation == Operator::Add;
    const bool subtracts = operation == Operator::Subtract;
    // Moving a date by a number must be handled before shared_family, which would reject the pair.
    // A number may also stand before the date, but only for addition.
    if ((adds || subtracts) && family_of(left) == Type::Date && right.is(Type::Number))
        return moved(left, adds ? right.as<Decimal>() : -right.as<Decimal>());
    if (adds && left.is(Type::Number) && family_of(right) == Type::Date)
        return moved(right, left.as<Decimal>());

    const Type family = shared_family(left, right);
    if (family == Type::Null)
        return {};
    if (family == Type::Number)
        return calculated(left.as<Decimal>(), operation, right.as<Decimal>());
    if (family == Type::Text && (adds || subtracts))
        return joined(left.as<QString>(), operation, right.as<QString>());
    if (family == Type::Date && subtracts)
        return span_between(left, right);
    // Pairs of one family without a meaning for the operator end here too, such as the sum of two
    // dates or the product of two texts.
    mixed(left, right);
}

}  // namespace

Value operate(const Value& left, Operator operation, const Value& right) {
    switch (operation) {
    case Operator::Equal: return order_of(left, right) == 0;
    case Operator::NotEqual: return order_of(left, right) != 0;
    case Operator::Identical: return identical(left, right);
    case Operator::Less: return order_of(left, right) < 0;
    case Operator::LessOrEqual: return order_of(left, right) <= 0;
    case Operator::Greater: return order_of(left, right) > 0;
    case Operator::GreaterOrEqual: return order_of(left, right) >= 0;
    case Operator::Within: return within(left, right);
    default: return arithmetic(left, operation, right);
    }
}

std::strong_ordering order_of(const Value& left, const Value& right) {
    switch (shared_family(left, right)) {
    case Type::Text:
        // The sides are not interchangeable: "abcd" against "ab" is level, while "ab" against
        // "abcd" is less. Callers therefore keep the examined value on the left.
        if (matches(left.as<QString>(), right.as<QString>()))
            return std::strong_ordering::equal;
        return rtrim(left.as<QString>()).compare(rtrim(right.as<QString>())) <=> 0;
    // Both sides are read as DateTime, which lets a date be compared with a date-time.
    case Type::Date: return left.as<DateTime>() <=> right.as<DateTime>();
    case Type::Bytes: return left.as<QByteArray>().compare(right.as<QByteArray>()) <=> 0;
    default: return left.as<Decimal>() <=> right.as<Decimal>();
    }
}

// Meant to be called with the computed length before the text is built. Exactly 4,000,000
// characters still pass.
void check_text_length(qint64 length) {
    if (length > max_text_length)
        throw BadValue("Výsledný text je príliš dlhý.");
}

QString type_name(const Value& value) {
    // Indexed by Value::Type, so the order must follow that enumeration. The letters of VARTYPE in
    // the function table depend on the same order.
    constexpr const char* names[] = {"prázdna hodnota", "text",        "číslo", "logická hodnota",
                                     "dátum",           "dátum a čas", "súbor"};
    return names[static_cast<int>(value.type())];
}

}  // namespace ravik

/*
 * Calculates with decimal numbers kept as whole counts of 10^-12 in a 128-bit integer, so 12.5 is
 * 12500000000000 units. Sums, products and quotients pass through `checked`, which keeps them
 * below 10^36 units. That leaves room for one more factor of ten in 128 bits, and the loops that
 * multiply by ten rely on it. Text comes in through `read`, which `parse` and `leading` share, and
 * goes out through `text`, which rounds first.
 */
#include "platform/core/decimal.h"

#include "platform/core/error.h"

#include <cmath>
#include <limits>

namespace ravik {
namespace {

using Units = __int128;

[[noreturn]] void overflow() {
    throw BadValue("Číslo je príliš veľké.");
}

void require_divisor(Units divisor) {
    if (divisor == 0)
        throw BadValue("Delenie nulou.");
}

Units magnitude(Units units) {
    return units < 0 ? -units : units;
}

Units times(Units a, Units b) {
    Units product = 0;
    // Overflow of a signed number is undefined, so it has to be caught in the multiplication, not
    // afterwards.
    if (__builtin_mul_overflow(a, b, &product))
        overflow();
    return product;
}

// Division cuts towards zero, so half the divisor is added away from zero first: -25 by 10 becomes
// -30 / 10 = -3.
Units divide_rounding(Units dividend, Units positive_divisor) {
    const Units half = positive_divisor / 2;
    return (dividend < 0 ? dividend - half : dividend + half) / positive_divisor;
}

template <class Whole>
Whole narrowed(Units whole) {
    if (whole > std::numeric_limits<Whole>::max() || whole < std::numeric_limits<Whole>::min())
        overflow();
    return static_cast<Whole>(whole);
}

}  // namespace

Decimal Decimal::checked(Units units) {
    constexpr Units limit = one * one * one;
    if (magnitude(units) >= limit)
        overflow();
    return of_units(units);
}

Decimal Decimal::from_double(double value, int decimals) {
    // Written as a negation so that NaN, for which every comparison is false, is refused too.
    if (!(std::abs(value) < 1e24))
        overflow();
    // A stored amount lies next to a whole number of its last decimal, and needs no printing.
    const double digits = value * static_cast<double>(static_cast<qint64>(power_of_ten(decimals)));
    const double nearest = std::nearbyint(digits);
    // Near a half the digits decide instead: 12.345 to two decimals gives 1234.5, which is 0.5
    // from a whole number and goes on below.
    if (std::abs(nearest) < 1e15 && std::abs(digits - nearest) < 0.25)
        return scaled(static_cast<qint64>(nearest), decimals);

    const QStringList parts = QString::number(value, 'e', 14).split('e');
    const Units mantissa = QString(parts[0]).remove('.').toLongLong();
    // The mantissa has 14 digits after its point. For 12.345 it is 123450000000000 with exponent
    // 1, so the shift is 1 - 14 + 12 = -1, and a division by ten gives the units of 12.345.
    const int shift = parts[1].toInt() - 14 + max_decimals;
    // The limit of 30 keeps the power within 128 bits; a mantissa of fifteen digits is 0 by then
    // anyway.
    const Units units = shift >= 0 ? mantissa * power_of_ten(shift)
                                   : divide_rounding(mantissa, power_of_ten(std::min(-shift, 30)));
    return checked(units).rounded(decimals);
}

/// Reads the number at the start of `text` and moves `text` past it.
Decimal Decimal::read(QStringView& text, QStringView points, bool& has_digits) {
    const auto take = [&](QStringView any_of) {
        const bool found = !text.isEmpty() && any_of.contains(text.front());
        text = text.sliced(found);
        return found;
    };
    const auto take_digit = [&] {
        const int digit = text.isEmpty() ? -1 : text.front().unicode() - '0';
        if (digit < 0 || digit > 9)
            return -1;
        text = text.sliced(1);
        has_digits = true;
        return digit;
    };

    // Takes one sign at most: after "+" a "-" is no digit and ends the number.
    const bool negative = !take(u"+") && take(u"-");
    Units units = 0;
    // Checked at each digit, before the next multiplication could leave 128 bits.
    for (int digit = 0; (digit = take_digit()) >= 0;)
        units = checked(units * 10 + digit * one).units_;
    if (take(points)) {
        auto weight = static_cast<qint64>(one);
        // The twelfth decimal meets a weight of 10 and adds single units. The thirteenth meets 1
        // and only rounds, by one unit from 5 up. After that the weight is 0, and further digits
        // are read but add nothing.
        for (int digit = 0; (digit = take_digit()) >= 0; weight /= 10)
            units += weight == 1 ? digit >= 5 : digit * (weight / 10);
    }
    return of_units(negative ? -units : units);
}

std::optional<Decimal> Decimal::parse(QStringView text) {
    text = text.trimmed();
    bool has_digits = false;
    try {
        const Decimal number = read(text, u".,", has_digits);
        // Something left over makes the text no number, and so does a lone sign or point, which
        // has no digits.
        return has_digits && text.isEmpty() ? std::optional(number) : std::nullopt;
    } catch (const BadValue&) {
        return std::nullopt;  // Too many digits to be a number.
    }
}

// Stops at the first character that does not fit, so "12,5" gives 12 here. Too many digits throw,
// unlike in `parse`.
Decimal Decimal::leading(QStringView text) {
    text = text.trimmed();
    bool has_digits = false;
    return read(text, u".", has_digits);
}

Decimal Decimal::rounded(int decimals) const {
    if (decimals >= max_decimals)
        return *this;
    // With -2 the step is 100, and 1250 becomes 1300. From -25 down every number rounds to 0, so
    // the limit changes no result and keeps the power within 128 bits.
    const Units step = power_of_ten(max_decimals - std::max(decimals, -25));
    return checked(divide_rounding(units_, step) * step);
}

qint64 Decimal::to_int64() const {
    return narrowed<qint64>(units_ / one);
}

int Decimal::to_int() const {
    return narrowed<int>(units_ / one);
}

double Decimal::to_double() const {
    // Without its trailing zeros the quotient is of two exact doubles, so it is the nearest one.
    auto fraction = static_cast<qint64>(units_ % one);
    auto divisor = static_cast<qint64>(one);
    // For 12.5 this leaves 5 and 10, and the quotient is 125 / 10. A fraction of 0 stops at a
    // divisor of 1.
    for (; divisor > 1 && fraction % 10 == 0; divisor /= 10)
        fraction /= 10;
    return static_cast<double>(units_ / one * divisor + fraction) / static_cast<double>(divisor);
}

QString Decimal::text() const {
    QString result = text(max_decimals);
    // All twelve decimals are there, so the point stops this loop and the zeros of 100 survive.
    while (result.endsWith('0'))
        result.chop(1);
    return result.endsWith('.') ? result.chopped(1) : result;
}

namespace {

/// Writes `value` before `end`, in at least `width` digits, and answers where it begins. Tables
/// and sheets turn thousands of numbers into text, so this goes without a string on the way.
char* digits_before(char* end, quint64 value, int width) {
    // Runs at least once, so that 0 is written as "0".
    do {
        *--end = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (--width > 0 || value != 0);
    return end;
}

}  // namespace

QString Decimal::text(int decimals) const {
    const Units units = rounded(decimals).units_;
    const Units size = magnitude(units);
    char text[2 * max_decimals + 2 + 1 + max_decimals];
    char* const point = text + 2 * max_decimals + 2;
    // The whole part can exceed 64 bits and is written in two halves of twelve digits. The lower
    // is filled with zeros when there is an upper one: 5000000000007 is "5" and "000000000007".
    const auto low = static_cast<quint64>(size / one % one);
    char* start = digits_before(point, low, size >= one * one ? max_decimals : 1);
    if (size >= one * one)
        start = digits_before(start, static_cast<quint64>(size / one / one % one), 1);
    // Asked of the rounded number, so -0.004 with two decimals is "0.00" without a sign.
    if (units < 0)
        *--start = '-';
    char* end = point;
    if (decimals > 0) {
        *end++ = '.';
        // Writes all twelve decimals; `end` then keeps those wanted, and rounding has made the
        // rest zeros.
        digits_before(end + max_decimals, static_cast<quint64>(size % one), max_decimals);
        end += std::min(decimals, max_decimals);
    }
    QString result = QString::fromLatin1(start, end - start);
    if (decimals > max_decimals)
        result += QString(decimals - max_decimals, '0');
    return result;
}

Decimal operator*(Decimal a, Decimal b) {
    constexpr Units one = Decimal::one;
    // The full product of the units would not fit, so `b` is split into whole and fraction, and
    // then `a` for the fraction of `b`. For 1.5 * 2.5 that is 3 + 0.5 + 0.25. Only the last part,
    // fraction by fraction, needs rounding.
    const Units a_fraction = a.units_ % one;
    const Units b_fraction = b.units_ % one;
    return Decimal::checked(times(a.units_, b.units_ / one)) +
           Decimal::checked(a.units_ / one * b_fraction +
                            divide_rounding(a_fraction * b_fraction, one));
}

Decimal operator/(Decimal a, Decimal b) {
    require_divisor(b.units_);
    const Units divisor = magnitude(b.units_);
    Units quotient = magnitude(a.units_) / divisor;
    Units rest = magnitude(a.units_) % divisor;
    // Long division, one decimal a turn, on magnitudes; the sign comes last. 2 / 3 gathers twelve
    // sixes, and the rest then rounds the last one up to 7.
    for (int place = 0; place < Decimal::max_decimals; ++place) {
        quotient = Decimal::checked(quotient).units_ * 10 + rest * 10 / divisor;
        rest = rest * 10 % divisor;
    }
    quotient += rest * 2 >= divisor;
    return Decimal::checked((a.units_ < 0) == (b.units_ < 0) ? quotient : -quotient);
}

Decimal operator%(Decimal a, Decimal b) {
    require_divisor(b.units_);
    // Both sides count the same units, so their remainder is exact: -7.5 % 2 is -1.5.
    return Decimal::of_units(a.units_ % b.units_);
}

}  // namespace ravik

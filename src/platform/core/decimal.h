#pragma once

#include <QString>
#include <compare>
#include <concepts>
#include <optional>

namespace ravik {

/// An exact decimal number with twelve decimals and up to 24 whole digits. Whatever is rounded is
/// rounded halves away from zero. Overflow and division by zero throw `BadValue`.
class Decimal {
public:
    static constexpr int max_decimals = 12;

    constexpr Decimal() = default;
    template <std::integral Whole>
    requires(!std::same_as<Whole, bool>) constexpr Decimal(Whole whole)
        : units_(Units{whole} * one) {}

    /// `scaled(1250, 2)` is 12.50.
    static constexpr Decimal scaled(qint64 digits, int decimals) {
        return of_units(digits * power_of_ten(max_decimals - decimals));
    }
    /// The first fifteen digits of `value`, which are all that a double holds for certain.
    static Decimal from_double(double value, int decimals = max_decimals);
    /// A whole text such as "-12.5" or "12,5"; blanks around it are allowed, nothing else.
    static std::optional<Decimal> parse(QStringView text);
    /// The number that `text` begins with, after any blanks; 0 when there is none.
    static Decimal leading(QStringView text);

    Decimal rounded(int decimals = 0) const;  ///< Negative `decimals` round to tens, hundreds ...
    Decimal truncated() const { return of_units(units_ / one * one); }
    Decimal abs() const { return of_units(units_ < 0 ? -units_ : units_); }
    bool is_zero() const { return units_ == 0; }
    bool is_whole() const { return units_ % one == 0; }

    qint64 to_int64() const;  ///< The whole part.
    int to_int() const;       ///< The whole part.
    double to_double() const;
    QString text() const;              ///< As short as can be: "12.5", "-3".
    QString text(int decimals) const;  ///< Rounded or filled: "12.50".

    Decimal operator-() const { return of_units(-units_); }
    friend Decimal operator+(Decimal a, Decimal b) { return checked(a.units_ + b.units_); }
    friend Decimal operator-(Decimal a, Decimal b) { return checked(a.units_ - b.units_); }
    friend Decimal operator*(Decimal a, Decimal b);
    friend Decimal operator/(Decimal a, Decimal b);
    friend Decimal operator%(Decimal a, Decimal b);  ///< Has the sign of `a`.
    Decimal& operator+=(Decimal other) { return *this = *this + other; }
    Decimal& operator-=(Decimal other) { return *this = *this - other; }
    Decimal& operator*=(Decimal other) { return *this = *this * other; }
    Decimal& operator/=(Decimal other) { return *this = *this / other; }
    friend constexpr auto operator<=>(const Decimal&, const Decimal&) = default;

private:
    using Units = __int128;
    static constexpr Units one = 1'000'000'000'000;

    static constexpr Units power_of_ten(int exponent) {
        Units power = 1;
        while (exponent-- > 0)
            power *= 10;
        return power;
    }
    static constexpr Decimal of_units(Units units) {
        Decimal result;
        result.units_ = units;
        return result;
    }
    static Decimal checked(Units units);
    static Decimal read(QStringView& text, QStringView points, bool& has_digits);

    Units units_ = 0;
};

/// `12.50_d` is exact, since the digits never pass through a double.
consteval Decimal operator""_d(const char* literal) {
    qint64 digits = 0;
    int decimals = 0;
    for (bool in_fraction = false; *literal; ++literal) {
        if (*literal == '.') {
            in_fraction = true;
        } else if (*literal != '\'') {
            digits = digits * 10 + (*literal - '0');
            decimals += in_fraction;
        }
    }
    return Decimal::scaled(digits, decimals);
}

}  // namespace ravik

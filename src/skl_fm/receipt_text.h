#pragma once

// The pieces that the drivers' receipts and reports are built of.

#include "skl_fm/varos.h"

#include "platform/core/text.h"

namespace ravik::fm {

inline const QByteArray crlf = "\r\n";
inline constexpr char so = 14;   ///< Double width for the next character.
inline constexpr char dc2 = 18;  ///< Back to the normal pitch.

inline constexpr auto unknown_rate = "Položka %1 nemá sadzbu DPH, ktorú pokladnica pozná; doklad "
                                     "sa nevytlačí.";
inline constexpr auto too_wide = "Suma %1 sa nezmestí do riadku dokladu; doklad sa nevytlačí.";

/// Codes that the module passes on to its printer.
inline QByteArray pass_through(QByteArrayView codes) {
    return escape("F") + codes.toByteArray() + etx;
}

inline QByteArray print_mode(char mode) {
    return pass_through(escape("!") + mode);
}

inline QByteArray underline_on() {
    return print_mode(char(129));
}

inline QByteArray underline_off() {
    return print_mode(1) + crlf;
}

/// The end of a report's page.
inline QByteArray page_end() {
    return "\r\n\r\n" + pass_through(QByteArray(1, ff));
}

inline QByteArray feed_and_cut(int lines) {
    return escape("F") + QByteArray(lines, lf) + pass_through(escape("i"));
}

/// The TM300's drawer pulse.
inline QByteArray tm300_pulse() {
    return pass_through(escape("p") + "\x01\x14\x50" + escape("p") + QByteArray("\x00\x14\x50", 3));
}

inline QByteArray number(const Decimal& value, int width, int decimals) {
    return fixed_number(value, width, decimals).toLatin1();
}

inline QByteArray amount(const Decimal& value, int width) {
    return number(value, width, 2);
}

inline QByteArray blanks(int count) {
    return QByteArray(std::max(count, 0), ' ');
}

inline QByteArray pad(const QByteArray& text, int width) {
    return text.size() >= width ? text.left(width) : text + blanks(width - int(text.size()));
}

/// A text of the caller's or of the data: a control byte in it would be a command of the device.
inline QString clean(const QString& text) {
    return without_controls(text, false);
}

inline QByteArray trim_blanks(QByteArray text) {
    while (text.startsWith(' '))
        text.remove(0, 1);
    while (text.endsWith(' '))
        text.chop(1);
    return text;
}

/// The decimals that a quantity is printed with: those of the register's setting, or more, up to
/// the three that the devices take, where the quantity has them: half an hour of work is 0.5 and
/// never 1.
inline int places(const Decimal& value, int ndesm) {
    int decimals = std::clamp(ndesm, 0, 3);
    while (decimals < 3 && value.rounded(decimals) != value)
        ++decimals;
    return decimals;
}

/// The quantity of an item in `widths[places]` characters.
inline QByteArray quantity(const Decimal& value, int ndesm, std::array<int, 4> widths) {
    const int decimals = places(value, ndesm);
    return number(value, widths[decimals], decimals);
}

/// The digit of the tax code of a line by its VAT level or rate; 0 when the driver knows neither.
inline char tax_digit(const ReceiptLine& line, const Decimal& dph1, const Decimal& dph2) {
    const bool back = line.mnozstvo <= 0;
    const QString level = line.dph_hlad.trimmed();
    if (level == "2" || (level.isEmpty() && line.dan == dph2))
        return back ? '5' : '2';
    if (level == "1" || (level.isEmpty() && line.dan == dph1))
        return back ? '4' : '1';
    if (level == "0" || (level.isEmpty() && line.dan.is_zero()))
        return back ? '6' : '3';
    return 0;
}

/// The FM2000's digit, which knows the rates alone and takes 19 and 10 per cent for its two.
inline char rate_digit(const ReceiptLine& line, const Decimal& dph1, const Decimal& dph2) {
    const bool back = line.mnozstvo <= 0;
    if (line.dan == 19 || (line.dan != 10 && line.dan == dph2))
        return back ? '5' : '2';
    if (line.dan == 10 || line.dan == dph1)
        return back ? '4' : '1';
    if (line.dan.is_zero())
        return back ? '6' : '3';
    return 0;
}

/// The discount's codes of the basic, reduced and zero rate, for a discount and for a surcharge.
inline const char* const discount_codes[3][2] = {{"5B", "2"}, {"4B", "1"}, {"6B", "3"}};

/// Eight digits: year, month and day.
inline QByteArray digits_of(QDate date) {
    return date.toString("yyyyMMdd").toLatin1();
}

}  // namespace ravik::fm

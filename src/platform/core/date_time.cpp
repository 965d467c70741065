/*
 * Calculates with moments of a wall clock and turns them into text and back. A moment is a date
 * and the milliseconds since its midnight, so sums carry whole days over into the date. The
 * parsers take the numbers out of a text and leave it to `if_valid` to refuse days and times that
 * do not exist. They answer an empty value for a blank text, and no value at all for a wrong one.
 */
#include "platform/core/date_time.h"

#include "platform/core/error.h"

#include <QRegularExpression>

namespace ravik {
namespace {

constexpr qint64 msecs_a_day = 24 * 60 * 60 * 1000;

/// The number in `count` places of `text` from `from` on; -1 when they are not all digits.
int digits_at(QStringView text, qsizetype from, qsizetype count) {
    // Checked first, since `sliced` must not reach past the end. The -1 needs no test by the
    // callers: `if_valid` turns it down.
    if (from + count > text.size())
        return -1;
    int number = 0;
    for (const QChar c : text.sliced(from, count)) {
        if (c < u'0' || c > u'9')
            return -1;
        number = number * 10 + (c.unicode() - '0');
    }
    return number;
}

std::optional<DateTime> if_valid(QDate date, QTime time) {
    // Qt accepts negative years, so the test of the year is also what stops a -1 from `digits_at`.
    if (!date.isValid() || date.year() < 1 || !time.isValid())
        return std::nullopt;
    return DateTime(date, time);
}

/// Writes `number` into the `count` places before `end`, with leading zeros, and answers where it
/// begins. A format string would be parsed anew at each call, which a restore of many rows feels.
char* put_digits(char* end, int number, int count) {
    // Filled from the right: 7 in two places writes "7", then "0". Digits beyond `count` are lost,
    // so the number must fit.
    while (count-- > 0) {
        *--end = static_cast<char>('0' + number % 10);
        number /= 10;
    }
    return end;
}

// Begins with a blank, to be joined straight to a date. Each offset is the place just after its
// two digits.
QString time_text(QTime time) {
    char text[] = " 00:00:00";
    put_digits(text + 3, time.hour(), 2);
    put_digits(text + 6, time.minute(), 2);
    put_digits(text + 9, time.second(), 2);
    return QString::fromLatin1(text, sizeof text - 1);
}

}  // namespace

DateTime DateTime::whole_seconds() const {
    return *this - std::chrono::milliseconds(msecs_ % 1000);
}

DateTime DateTime::operator+(std::chrono::milliseconds span) const {
    const qint64 total = msecs_ + span.count();
    // The remainder is made positive so that a span can lead back over midnight. One second past
    // midnight less two seconds gives a total of -1000, a rest of 86399000 and -1 day: 23:59:59 of
    // the day before.
    const qint64 rest = (total % msecs_a_day + msecs_a_day) % msecs_a_day;
    return {date_.addDays((total - rest) / msecs_a_day),
            QTime::fromMSecsSinceStartOfDay(static_cast<int>(rest))};
}

std::chrono::milliseconds operator-(DateTime later, DateTime earlier) {
    if (later.is_empty() || earlier.is_empty())
        return {};
    return std::chrono::milliseconds(earlier.date_.daysTo(later.date_) * msecs_a_day +
                                     later.msecs_ - earlier.msecs_);
}

// An empty date has the lowest Julian day there is, which sorts it first.
std::strong_ordering operator<=>(DateTime a, DateTime b) {
    return std::pair(a.date_.toJulianDay(), a.msecs_) <=>
           std::pair(b.date_.toJulianDay(), b.msecs_);
}

QString date_text(QDate date, bool century) {
    if (!date.isValid())
        return {};
    return QString::asprintf("%02d.%02d.%0*d", date.day(), date.month(), century ? 4 : 2,
                             century ? date.year() : date.year() % 100);
}

QString date_time_text(DateTime moment, bool century) {
    // Without this test an empty moment would come out as a bare " 00:00:00".
    return moment.is_empty() ? QString()
                             : date_text(moment.date(), century) + time_text(moment.time());
}

QString iso_text(QDate date) {
    int year = 0;
    int month = 0;
    int day = 0;
    date.getDate(&year, &month, &day);
    // `put_digits` has four places for the year and no sign, so other years, and the empty date,
    // are left to Qt.
    if (!date.isValid() || year < 0 || year > 9999)
        return date.toString(Qt::ISODate);
    char text[] = "0000-00-00";
    put_digits(text + 4, year, 4);
    put_digits(text + 7, month, 2);
    put_digits(text + 10, day, 2);
    return QString::fromLatin1(text, sizeof text - 1);
}

QDate within_calendar(QDate date) {
    // The empty date is not valid either, and must pass, so validity is asked before the year.
    if (date.isValid() && (date.year() < 1 || date.year() > 9999))
        throw BadValue("Dátum je mimo rozsahu.");
    return date;
}

DateTime within_calendar(DateTime moment) {
    within_calendar(moment.date());
    return moment;
}

QString iso_text(DateTime moment) {
    return moment.is_empty() ? QString() : iso_text(moment.date()) + time_text(moment.time());
}

std::optional<QDate> parse_date(QStringView text) {
    // A text with a time is refused rather than cut down to its date.
    const auto moment = text.contains(':') ? std::nullopt : parse_date_time(text);
    return moment ? std::optional(moment->date()) : std::nullopt;
}

std::optional<DateTime> parse_date_time(QStringView text) {
    static const QRegularExpression blank(R"(^[ .:/-]*$)");
    static const QRegularExpression form(
        R"(^ *(\d\d?) *[./-] *(\d\d?) *[./-] *(\d{4}|\d\d?)(?: +(\d\d?):(\d\d)(?::(\d\d))?)? *$)");
    const QString subject = text.toString();
    // Separators alone, as in "  .  .    ", also mean the empty value. `form` would refuse them.
    if (blank.match(subject).hasMatch())
        return DateTime();
    const auto match = form.match(subject);
    if (!match.hasMatch())
        return std::nullopt;
    // A group that took no part reads as 0, so a date alone gets midnight and a missing second is
    // 0.
    const auto number = [&](int group) { return match.capturedView(group).toInt(); };
    // 81 becomes 1981 and 80 becomes 2080, while four digits stand as written: "0026" is the year
    // 26.
    const int century = match.capturedLength(3) == 4 ? 0 : number(3) > 80 ? 1900 : 2000;
    return if_valid({century + number(3), number(2), number(1)}, {number(4), number(5), number(6)});
}

std::optional<DateTime> parse_iso(QStringView text) {
    text = text.trimmed();
    if (text.isEmpty())
        return DateTime();
    const auto at = [&](qsizetype place, QStringView any_of) {
        return place < text.size() && any_of.contains(text[place]);
    };
    // `at` is false beyond the end, so short texts fail here without a test of their length.
    if (!at(4, u"-") || !at(7, u"-"))
        return std::nullopt;
    const QDate date(digits_at(text, 0, 4), digits_at(text, 5, 2), digits_at(text, 8, 2));
    if (text.size() == 10)
        return if_valid(date, {0, 0});
    // The time is "08:05", "08:05:00", or the latter with a dot and more, which is not read.
    const bool has_seconds = at(16, u":") && (text.size() == 19 || at(19, u"."));
    if (!at(10, u" T") || !at(13, u":") || (text.size() != 16 && !has_seconds))
        return std::nullopt;
    return if_valid(date, {digits_at(text, 11, 2), digits_at(text, 14, 2),
                           has_seconds ? digits_at(text, 17, 2) : 0});
}

}  // namespace ravik

#pragma once

#include <QDate>
#include <QTime>
#include <chrono>
#include <compare>
#include <optional>

namespace ravik {

// A date is a `QDate`, and `QDate()` is the empty date, which sorts before every other.

/// What the clock on the wall shows: a date and a time with no zone, so it never shifts and has no
/// gap in spring. `DateTime()` is empty and sorts first; a date alone means its midnight.
class DateTime {
public:
    DateTime() = default;
    DateTime(QDate date, QTime time = {})
        : date_(date), msecs_(date.isValid() ? time.msecsSinceStartOfDay() : 0) {}

    bool is_empty() const { return !date_.isValid(); }
    QDate date() const { return date_; }
    QTime time() const { return QTime::fromMSecsSinceStartOfDay(msecs_); }
    DateTime whole_seconds() const;

    /// An empty moment stays empty.
    DateTime operator+(std::chrono::milliseconds span) const;
    DateTime operator-(std::chrono::milliseconds span) const { return *this + -span; }
    /// Zero when either is empty.
    friend std::chrono::milliseconds operator-(DateTime later, DateTime earlier);
    friend bool operator==(DateTime, DateTime) = default;
    friend std::strong_ordering operator<=>(DateTime a, DateTime b);

private:
    QDate date_;
    int msecs_ = 0;
};

// Each text of an empty value is "", and each parser reads a blank text as the empty value. A
// parser answers nothing for a text that is no date.

QString date_text(QDate date, bool century = true);            ///< "31.12.2026"
QString date_time_text(DateTime moment, bool century = true);  ///< "31.12.2026 08:05:00"
QString iso_text(QDate date);                                  ///< "2026-12-31"
QString iso_text(DateTime moment);                             ///< "2026-12-31 08:05:00"

/// `date` when it lies in the years 1 to 9999, which the store and the literals hold; otherwise
/// `BadValue` "Dátum je mimo rozsahu.". An empty date is left as it is.
QDate within_calendar(QDate date);
DateTime within_calendar(DateTime moment);

/// Day, month and year, divided by ".", "/" or "-". A two-digit year above 80 is in the 1900s.
std::optional<QDate> parse_date(QStringView text);
/// Such a date, then optionally hours, minutes and seconds.
std::optional<DateTime> parse_date_time(QStringView text);
/// "2026-12-31", then optionally a blank or "T" and a time. Fractions of a second are dropped.
std::optional<DateTime> parse_iso(QStringView text);

}  // namespace ravik

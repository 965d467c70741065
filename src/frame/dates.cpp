#include "frame/dates.h"

#include "platform/core/decimal.h"

namespace ravik {
namespace {

constexpr int june = 6;
constexpr int july = 7;
constexpr int august = 8;
constexpr int holiday_months = 2;

QDate date_of(const QString& year, const QString& month, const QString& day, bool short_year) {
    static const QRegularExpression digits(R"(^\d{1,4} \d\d \d\d$)");
    if (!digits.match(QStringList{year.trimmed(), month, day}.join(u' ')).hasMatch())
        return {};
    const int century = !short_year ? 0 : year.toInt() > 80 ? 1900 : 2000;
    return {century + year.toInt(), month.toInt(), day.toInt()};
}

int month_of_period(const QString& period) {
    return Decimal::leading(period.left(2)).to_int();
}

}  // namespace

QDate ymdctod(const QString& digits) {
    const int year = digits.size() == 6 ? 2 : 4;
    return date_of(digits.left(year), digits.mid(year, 2), digits.mid(year + 2, 2), year == 2);
}

QDate dmyctod(const QString& digits) {
    return date_of(digits.mid(4), digits.mid(2, 2), digits.left(2), digits.size() == 6);
}

bool emptydat(DateTime moment) {
    return moment.is_empty() || moment.date() == QDate(1900, 1, 1);
}

QString period_of(QDate date) {
    return date.toString("MM.yyyy");
}

int year_of_period(const QString& period) {
    return Decimal::leading(period.mid(3)).to_int();
}

MonthRule school_rule(const QString& region) {
    return region == "HU" ? MonthRule::HungarianSchool : MonthRule::School;
}

QString plusmy(const QString& period, int months, MonthRule rule) {
    const QDate start(year_of_period(period), month_of_period(period), 1);
    if (rule == MonthRule::School) {
        if (months >= 12 && months % 12 > 6)
            months += holiday_months * (months / 12);
        if (start.month() <= june)
            months += holiday_months;
    }
    QDate end = start.addMonths(rule == MonthRule::Plain ? months : months - 1);
    if (rule == MonthRule::School && (end.month() == july || end.month() == august))
        end = QDate(end.year(), june, 1);
    if (rule == MonthRule::HungarianSchool && end.month() >= july)
        end = end.addMonths(holiday_months);
    return period_of(end);
}

int plusmy(const QString& from, const QString& to, MonthRule rule) {
    const int first = month_of_period(from);
    const int last = month_of_period(to);
    const int years = year_of_period(to) - year_of_period(from);
    int count = 12 * years + last - first + 1;
    if (rule != MonthRule::School)
        return count;
    if ((first <= july && last > august) || years > 1)
        count -= holiday_months;
    if (first <= july && last >= august && years >= 1)
        count -= holiday_months * years;
    if (last == july || last == august)
        count -= last - june;
    return count;
}

QDate addmontodat(QDate start, int months, bool noplusjeden) {
    // Where the month lacks the start's day, this is its last day already.
    const QDate next_term = start.addMonths(noplusjeden ? months : months + 1);
    return next_term.day() == start.day() ? next_term.addDays(-1) : next_term;
}

}  // namespace ravik

#pragma once

// Dates written as digits, and month periods, which are the text "MM.YYYY".

#include "platform/core/date_time.h"

namespace ravik {

/// YYMMDD or YYYYMMDD; the empty date when that is no date.
QDate ymdctod(const QString& digits);
/// DDMMYY or DDMMYYYY, likewise.
QDate dmyctod(const QString& digits);
/// No date: the empty one, or the server's 1 January 1900.
bool emptydat(DateTime moment);

/// The period that a date lies in; empty for the empty date.
QString period_of(QDate date);
int year_of_period(const QString& period);

/// How `plusmy` counts.
enum class MonthRule {
    Plain,
    LastMonth,        ///< Answers the last month of a run that begins with the start month.
    School,           ///< The same, without the summer holidays.
    HungarianSchool,  ///< The school rule of the region "HU".
};
/// The school rule that holds in a region (`e_region`).
MonthRule school_rule(const QString& region);

/// The period `months` later; empty when `period` is none.
QString plusmy(const QString& period, int months = 0, MonthRule rule = MonthRule::Plain);
/// The count of months from one period to another, both included.
int plusmy(const QString& from, const QString& to, MonthRule rule = MonthRule::Plain);

/// The last day of a term that begins on `start` and lasts `months` + 1 whole months; with
/// `noplusjeden`, just `months`.
QDate addmontodat(QDate start, int months, bool noplusjeden = false);

}  // namespace ravik

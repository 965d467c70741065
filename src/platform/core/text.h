#pragma once

#include "platform/core/decimal.h"

#include <QStringList>

namespace ravik {

// Trimming takes off blanks only: tabs and line breaks are content.

QString rtrim(QString text);
QString ltrim(QString text);
QString alltrim(QString text);
/// Holds nothing but blanks, tabs and line breaks.
bool is_blank(QStringView text);

/// Exactly `width` characters: filled on that side, or cut at the end.
QString pad_right(const QString& text, int width, QChar fill = u' ');
QString pad_left(const QString& text, int width, QChar fill = u' ');

/// Capitals, letter for letter, so that the text keeps its length ("ß" stays).
QString upper(QString text);
QString lower(QString text);
/// Capitals without diacritics, letter for letter, as a search compares: "Horváth" is "HORVATH".
QString plain_upper(QString text);
/// The letters with diacritics that `plain_upper` replaces, in either case, and their plain
/// capitals in the same places, for an engine's TRANSLATE.
extern const QString accented_letters;
extern const QString plain_capitals;
/// Equal, letter case and outer blanks aside: how names of tables, columns and settings compare.
bool same_name(QStringView a, QStringView b);
/// Whether `stored` begins with `searched`, where `stored` counts as filled with blanks.
bool matches(QStringView stored, QStringView searched);
/// Negative, zero or positive, in the order of a Slovak dictionary: "č" after "c", "ch" after "h".
int compare_slovak(QStringView a, QStringView b);

/// Right-aligned in `width` places. Decimals give way first; asterisks when the rest does not fit.
QString number_text(Decimal number, int width, int decimals = 0);
/// Right-aligned in `width` places with exactly `decimals`, halves rounded away from zero. A number
/// that needs more room takes it: no digit is ever lost.
QString fixed_number(Decimal number, int width, int decimals);
/// For people to read: "1 234,50".
QString amount_text(Decimal amount, int decimals = 2);

}  // namespace ravik

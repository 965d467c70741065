#pragma once

#include "platform/store/database.h"

namespace ravik {

/// The numbers of one shape, prefix + counter + suffix, that a text column holds. Leading blanks do
/// not count. It keeps an index of its own on the column, by ending, length and text, so the cost
/// of a question does not grow with the table.
class StoredNumbers {
public:
    StoredNumbers(Database& database, QString table, const QString& column, QString prefix,
                  QString suffix);

    bool has(const QString& number) const;
    /// The highest counter among the rows that meet `condition`; 0 when there is none.
    Decimal highest_counter(const Sql& condition = {}) const;

private:
    Sql of_length(qsizetype length, const QString& ending) const;
    int longest(int at_most) const;
    Decimal highest_among(const Sql& same_length, QChar from, QChar beyond) const;

    Database& database_;
    QString table_;
    QString prefix_;
    QString suffix_;
    // The index's expressions.
    QString text_;
    QString length_;
    QString ending_;
};

/// The text between a prefix and a suffix of these lengths, whatever those hold.
QString counter_text(const QString& number, qsizetype prefix_length, qsizetype suffix_length);
/// The whole number that `text` begins with; 0 when there is none, or a negative one.
Decimal read_counter(const QString& text);

}  // namespace ravik

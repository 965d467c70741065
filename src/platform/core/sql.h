#pragma once

#include "platform/core/value.h"

#include <QStringList>

namespace ravik {

/// A statement, or a piece of one, with the values of its "?" marks. It is written in the subset
/// that SQLite, PostgreSQL and SQL Server share, with names in double quotes. As a condition, the
/// empty text holds for every row.
struct Sql {
    Sql() = default;
    Sql(const char* text, Values values = {}) : text(text), values(std::move(values)) {}
    explicit Sql(QString text) : text(std::move(text)) {}
    Sql(QString text, Values values) : text(std::move(text)), values(std::move(values)) {}

    bool is_empty() const { return text.isEmpty(); }
    Sql& operator+=(const Sql& more);

    QString text;
    Values values;
};

Sql operator+(Sql a, const Sql& b);
Sql operator&&(const Sql& a, const Sql& b);
Sql operator||(const Sql& a, const Sql& b);
Sql operator!(const Sql& condition);

/// " WHERE " and the condition; nothing for an empty one.
Sql where(const Sql& condition);
/// A name of a table or column, in lower case and delimited, whatever it holds.
QString quoted(const QString& name);
/// Such names, divided by commas.
QString quoted(const QStringList& names);
/// "?, ?, ?"
QString marks(qsizetype count);
/// `column` is one of `values`, as conditions of at most a few hundred values each: one statement
/// takes only so many values on every engine (on SQL Server 2100), however many rows are meant.
std::vector<Sql> among(const QString& column, const Values& values);

enum class Comparison { Equal, NotEqual, Less, LessOrEqual, Greater, GreaterOrEqual };

/// Compares the SQL expression `operand` with a value as the program would: trailing blanks do not
/// count, an empty date is the earliest one, and the answer is never NULL.
Sql compare(const QString& operand, Comparison how, const Value& value);
/// The text `operand` begins with `prefix`, as `matches` has it. An index can serve this.
Sql compare_beginning(const QString& operand, const QString& prefix);
/// The text `operand` holds `part` somewhere.
Sql compare_containing(const QString& operand, const QString& part);
Sql compare_containing(const Sql& operand, const QString& part);
/// The text `operand` in capitals without diacritics, as `plain_upper` gives it, on every engine.
/// With a `twin` column that holds it already, the twin is read, unless a writer of plain SQL left
/// it empty.
QString plain_upper_sql(const QString& operand, const QString& twin = {});

}  // namespace ravik

/*
 * Builds SQL from pieces that carry their values along, so that question marks and values stay in
 * the same order when pieces are joined. The compare functions make conditions from an operand,
 * spliced in as written, and a value, passed as a parameter; the operators combine conditions and
 * treat an empty one as true for every row.
 */
#include "platform/core/sql.h"

#include "platform/core/text.h"

#include <algorithm>

namespace ravik {
namespace {

Sql always(bool holds) {
    return holds ? "1 = 1" : "1 = 0";
}

const char* sign_of(Comparison how) {
    // The order follows the enumerators of Comparison, whose number is the index.
    constexpr const char* signs[] = {" = ?", " <> ?", " < ?", " <= ?", " > ?", " >= ?"};
    return signs[static_cast<int>(how)];
}

Sql compare_date(const QString& operand, Comparison how, const Value& date) {
    using enum Comparison;
    const Sql is_empty(operand + " IS NULL");
    const Sql is_filled(operand + " IS NOT NULL");
    // NULL stands for the empty date, which comes before every other: nothing is less than it,
    // everything is greater or equal, and the rest asks only whether the operand is filled.
    if (date.is_empty()) {
        if (how == Less || how == GreaterOrEqual)
            return always(how == GreaterOrEqual);
        return how == Equal || how == LessOrEqual ? is_empty : is_filled;
    }
    // A plain comparison with NULL yields NULL. A NULL row precedes a filled date, so it is let in
    // for <>, < and <=; for the others IS NOT NULL makes the result false, which also keeps a NOT
    // around it right.
    const Sql plain(operand + sign_of(how), {date});
    return how == NotEqual || how == Less || how == LessOrEqual ? plain || is_empty
                                                                : plain && is_filled;
}

}  // namespace

Sql& Sql::operator+=(const Sql& more) {
    text += more.text;
    values.insert(values.end(), more.values.begin(), more.values.end());
    return *this;
}

Sql operator+(Sql a, const Sql& b) {
    a += b;
    return a;
}

Sql operator&&(const Sql& a, const Sql& b) {
    if (a.is_empty() || b.is_empty())
        return a.is_empty() ? b : a;
    return "(" + a + ") AND (" + b + ")";
}

Sql operator||(const Sql& a, const Sql& b) {
    // An empty side already holds for every row, so the whole does.
    return a.is_empty() || b.is_empty() ? Sql() : "(" + a + ") OR (" + b + ")";
}

Sql operator!(const Sql& condition) {
    return condition.is_empty() ? always(false) : "NOT (" + condition + ")";
}

Sql where(const Sql& condition) {
    return condition.is_empty() ? Sql() : " WHERE " + condition;
}

QString quoted(const QString& name) {
    return '"' + lower(name.trimmed()).replace('"', "\"\"") + '"';
}

QString quoted(const QStringList& names) {
    QStringList result;
    for (const QString& name : names)
        result << quoted(name);
    return result.join(", ");
}

QString marks(qsizetype count) {
    return QStringList(count, "?").join(", ");
}

std::vector<Sql> among(const QString& column, const Values& values) {
    constexpr std::ptrdiff_t at_once = 500;
    std::vector<Sql> parts;
    // 1200 values make three parts of 500, 500 and 200; no values make no part at all.
    for (std::ptrdiff_t from = 0; from < std::ssize(values); from += at_once) {
        const Values some(values.begin() + from,
                          values.begin() + std::min(from + at_once, std::ssize(values)));
        parts.push_back({quoted(column) + " IN (" + marks(std::ssize(some)) + ")", some});
    }
    return parts;
}

Sql compare(const QString& operand, Comparison how, const Value& value) {
    if (value.is(Value::Type::Date) || value.is(Value::Type::DateTime))
        return compare_date(operand, how, value);
    return {operand + sign_of(how),
            {value.is(Value::Type::Text) ? rtrim(value.as<QString>()) : value}};
}

Sql compare_beginning(const QString& operand, const QString& prefix) {
    if (prefix.isEmpty())
        return always(true);
    // The last UTF-16 unit plus one bounds the range: "ab" covers the texts from "ab" up to but
    // without "ac".
    QString beyond = prefix;
    beyond.back() = QChar(beyond.back().unicode() + 1);
    const Sql in_range(operand + " >= ? AND " + operand + " < ?", {prefix, beyond});
    // The blanks that fill a column are not stored, yet they match those of the prefix.
    return prefix.endsWith(' ') ? in_range || compare(operand, Comparison::Equal, prefix)
                                : in_range;
}

Sql compare_containing(const QString& operand, const QString& part) {
    return compare_containing(Sql(operand), part);
}

Sql compare_containing(const Sql& operand, const QString& part) {
    QString pattern = part;
    // The escape sign itself goes first; later it would double the ones just put in. "5%" becomes
    // "5!%".
    for (const QChar special : QStringView(u"!%_["))
        pattern.replace(special, QString('!') + special);
    return operand + Sql(" LIKE ? ESCAPE '!'", {QString('%' + pattern + '%')});
}

QString plain_upper_sql(const QString& operand, const QString& twin) {
    // The letters are translated in both cases, since a server's UPPER may know only ASCII.
    const QString folded =
        "TRANSLATE(UPPER(" + operand + "), '" + accented_letters + "', '" + plain_capitals + "')";
    // A column's default fills a twin that plain SQL did not write.
    return twin.isEmpty() ? folded : "COALESCE(NULLIF(" + twin + ", ''), " + folded + ")";
}

}  // namespace ravik

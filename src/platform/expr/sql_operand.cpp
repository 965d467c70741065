/*
 * Turns a comparison between a column and a constant, or between two columns, into an SQL
 * condition, or gives up with nullopt. `sql_call` first wraps the column in a function or notes
 * which part of a date counts, and the overloads of `sql_comparison` then pick a helper by the
 * types. The helpers check the constant before they let a condition out. Several of them supply
 * just the conditions for less and equal, and `by_outcome` derives the rest. Nothing is kept
 * between calls.
 */
#include "platform/expr/sql_operand.h"

#include "platform/core/text.h"

namespace ravik {
namespace {

using Part = SqlOperand::Part;
using Type = Value::Type;

/// The years that every engine can hold, with room for the day after.
constexpr int first_year = 1901;
constexpr int last_year = 9998;
// Limits the length of a constant and the numbers given to LEFT() and SUBSTR(), and stands in for
// a count that SUBSTR() was not given.
constexpr int longest_part = 1000;

// Identical becomes Equal here, so `text_comparison` looks at the operator again to tell the two
// apart. Within and the arithmetic operators give nothing.
std::optional<Comparison> comparison_of(Operator operation) {
    switch (operation) {
    case Operator::Equal:
    case Operator::Identical: return Comparison::Equal;
    case Operator::NotEqual: return Comparison::NotEqual;
    case Operator::Less: return Comparison::Less;
    case Operator::LessOrEqual: return Comparison::LessOrEqual;
    case Operator::Greater: return Comparison::Greater;
    case Operator::GreaterOrEqual: return Comparison::GreaterOrEqual;
    default: return std::nullopt;
    }
}

/// The operator that says the same with its sides exchanged.
Operator mirrored(Operator operation) {
    // 5 < x becomes x > 5. Equal, NotEqual and Identical read the same from both sides.
    switch (operation) {
    case Operator::Less: return Operator::Greater;
    case Operator::LessOrEqual: return Operator::GreaterOrEqual;
    case Operator::Greater: return Operator::Less;
    case Operator::GreaterOrEqual: return Operator::LessOrEqual;
    default: return operation;
    }
}

/// Any comparison, from the conditions for its two simplest outcomes.
Sql by_outcome(Comparison how, const Sql& less, const Sql& equal) {
    // Both conditions must be true or false but never NULL, since the negated forms would then be
    // NULL as well. For 5 against 3 neither holds, so Greater, GreaterOrEqual and NotEqual come
    // out true.
    switch (how) {
    case Comparison::Equal: return equal;
    case Comparison::NotEqual: return !equal;
    case Comparison::Less: return less;
    case Comparison::LessOrEqual: return less || equal;
    case Comparison::Greater: return !less && !equal;
    case Comparison::GreaterOrEqual: return !less;
    }
    Q_UNREACHABLE();
}

// A logical counts as the number 0 or 1, so it can be compared with numbers and with other
// logicals.
bool is_numeric(FieldType type) {
    return type.is_number() || type.kind == Kind::Logical;
}

/// Engines order, count and bind these characters as the evaluator does.
bool is_plain(const QString& text) {
    // Surrogates start at 0xD800, so they are kept out and each character left is one UTF-16 unit.
    // Lengths and cuts then mean the same on both sides.
    return text.size() <= longest_part &&
           std::ranges::all_of(text, [](QChar c) { return !c.isNull() && c.unicode() < 0xD7FF; });
}

bool is_count(const Value& value) {
    return value.is(Type::Number) && value.as<Decimal>() >= 1 &&
           value.as<Decimal>() <= longest_part;
}

// The SQL of a text already lacks trailing blanks. Leaving it unwrapped lets an engine use an
// index on the column.
QString without_blanks(const SqlOperand& text) {
    return text.type.kind == Kind::Memo ? "RTRIM(" + text.sql + ')' : text.sql;
}

// A cut may end in a blank inside the text, as the first 3 characters of "AB CD" do, hence the
// RTRIM. The width is what remains from `start` on: with a width of 10, start 8 and count 5 give
// min(5, 3) = 3. Callers make sure that `start` is within the width.
SqlOperand slice(const SqlOperand& text, int start, int count) {
    return {QString("RTRIM(SUBSTRING(%1, %2, %3))")
                .arg(text.sql, QString::number(start), QString::number(count)),
            types::text(std::min(count, text.type.width - start + 1))};
}

std::optional<SqlOperand> text_call(const QString& function, const SqlOperand& text,
                                    const Values& arguments) {
    // Changes of case keep the width, while the trimming functions give width 0, because the
    // length then depends on the row.
    if (arguments.empty()) {
        if (function == u"upper" || function == u"lower")
            return SqlOperand{upper(function) + '(' + text.sql + ')', text.type};
        if (function == u"plain")
            return SqlOperand{plain_upper_sql(text.sql), text.type};
        if (function == u"rtrim" || function == u"trim")
            return SqlOperand{without_blanks(text), types::text(0)};
        if (function == u"alltrim")
            return SqlOperand{"LTRIM(" + without_blanks(text) + ')', types::text(0)};
        return std::nullopt;
    }
    // Memos are not cut. The arguments must all be counts before the first is read as an integer
    // below.
    if (text.type.kind != Kind::Text || !std::ranges::all_of(arguments, is_count))
        return std::nullopt;
    const int first = arguments.front().as<int>();
    if (function == u"left" && arguments.size() == 1 && text.type.width > 0)
        return slice(text, 1, first);
    // A varying width is 0 and fails the last test, as `first` is at least 1. Without a count, a
    // width of 10 and a start of 4 give min(1000, 7) = 7.
    if (function == u"substr" && arguments.size() <= 2 && first <= text.type.width)
        return slice(text, first, arguments.size() == 2 ? arguments[1].as<int>() : longest_part);
    return std::nullopt;
}

// Equality of texts, unless Identical, looks only at as much of the left side as the right one
// has, so "ABC" equals "AB". If the constant is at least as long as the column is wide, the
// beginning is the whole text and a plain comparison will do. A width of 0 never counts as
// covered.
MaybeSql text_comparison(const SqlOperand& left, Operator operation, const QString& right) {
    const auto how = comparison_of(operation);
    if (!how || !is_plain(right))
        return std::nullopt;
    const QString text = without_blanks(left);
    const bool covers_all = left.type.width > 0 && right.size() >= left.type.width;
    if (operation == Operator::Identical || covers_all)
        return compare(text, *how, right);
    return by_outcome(*how, compare(text, Comparison::Less, right), compare_beginning(text, right));
}

MaybeSql date_comparison(const SqlOperand& left, Comparison how, DateTime right) {
    const int year = right.date().year();
    // An empty date has no year to test, so it skips the range.
    if (!right.is_empty() && (year < first_year || year > last_year))
        return std::nullopt;
    // The constant must fit the column's precision. 5.3.2026 14:30 against a column of dates gives
    // nothing, as dropping the time would change the result.
    if (left.type.kind == Kind::DateTime)
        return right == right.whole_seconds() ? MaybeSql(compare(left.sql, how, right))
                                              : std::nullopt;
    return right == DateTime(right.date()) ? MaybeSql(compare(left.sql, how, right.date()))
                                           : std::nullopt;
}

/// Compares a date with the whole span from `first` to the day before `beyond`.
MaybeSql span_comparison(const SqlOperand& left, Comparison how, QDate first, QDate beyond) {
    // The day 5.3.2026 becomes "from 5.3. and before 6.3.", so a moment at 14:30 on that day
    // counts as equal. An empty date gives nothing. So does a span that ends in 9999, such as the
    // year 9998, since `date_comparison` refuses its end.
    const MaybeSql before = date_comparison(left, Comparison::Less, first);
    const MaybeSql from = date_comparison(left, Comparison::GreaterOrEqual, first);
    const MaybeSql until = date_comparison(left, Comparison::Less, beyond);
    if (!first.isValid() || !before || !from || !until)
        return std::nullopt;
    // `from` is already the whole answer here, so the negation of `before` is not needed.
    return how == Comparison::GreaterOrEqual ? *from : by_outcome(how, *before, *from && *until);
}

MaybeSql part_comparison(const SqlOperand& left, Comparison how, const Value& right) {
    if (left.part == Part::Day && right.is(Type::Date))
        return span_comparison(left, how, right.as<QDate>(), right.as<QDate>().addDays(1));
    // The year 2026 runs from 1.1.2026 to before 1.1.2027, which leaves the column free of
    // functions. A fraction or a year out of range gives nothing.
    if (left.part == Part::Year && right.is(Type::Number)) {
        const Decimal year = right.as<Decimal>();
        if (year.is_whole() && year >= first_year && year <= last_year)
            return span_comparison(left, how, {year.to_int(), 1, 1}, {year.to_int() + 1, 1, 1});
    }
    return std::nullopt;
}

// The constant must survive the trip through the column's type. For a number it must be below
// 10^15 and come back unchanged from a double; for an integer 2.5 is refused, and for a logical
// anything but 0 and 1.
MaybeSql number_comparison(const SqlOperand& left, Comparison how, Decimal right) {
    // SQLite compares doubles, and a server may read the value as one of the column's own type.
    const bool exact = left.type.kind == Kind::Number
                           ? right.abs() < 1'000'000'000'000'000 &&
                                 Decimal::from_double(right.to_double()) == right
                       : left.type.kind == Kind::Integer
                           ? right.is_whole() && right.abs() <= std::numeric_limits<int>::max()
                           : right == 0 || right == 1;
    return exact ? MaybeSql(compare(left.sql, how, right)) : std::nullopt;
}

/// `left $ whole`, as in STAV $ 'PV': the text is one of the pieces of its own width.
MaybeSql among_pieces(const SqlOperand& left, const QString& whole) {
    // For a width of 2, "ABCD" gives AB, BC and CD. Each piece loses its trailing blanks because
    // the column has none either. A constant shorter than the width is refused, as the list in IN
    // would be empty.
    const int width = left.type.width;
    if (left.type.kind != Kind::Text || width == 0 || whole.size() < width || !is_plain(whole))
        return std::nullopt;
    Values pieces;
    for (qsizetype place = 0; place + width <= whole.size(); ++place)
        pieces.emplace_back(rtrim(whole.sliced(place, width)));
    return Sql(left.sql + " IN (" + marks(pieces.size()) + ')', pieces);
}

}  // namespace

std::optional<SqlOperand> sql_call(const QString& function, SqlOperand operand,
                                   const Values& arguments) {
    if (operand.type.is_text())
        return text_call(function, operand, arguments);
    // For a date the SQL stays as it is and only `part` changes, so that the comparison can become
    // a span. YEAR() may follow TTOD(), but nothing may follow YEAR().
    if (!operand.type.is_date() || operand.part == Part::Year || !arguments.empty() ||
        (function != u"year" && function != u"ttod"))
        return std::nullopt;
    operand.part = function == u"year" ? Part::Year : Part::Day;
    return operand;
}

MaybeSql sql_comparison(const SqlOperand& left, Operator operation, const Value& right) {
    // Within has to be handled here, because `comparison_of` below refuses it.
    if (left.type.is_text() && right.is(Type::Text)) {
        return operation == Operator::Within
                   ? among_pieces(left, right.as<QString>())
                   : text_comparison(left, operation, right.as<QString>());
    }
    const auto how = comparison_of(operation);
    if (!how)
        return std::nullopt;
    // This must come before the test for dates. Otherwise TTOD() of a moment at 14:30 would be
    // compared with midnight and would not equal its own day.
    if (left.part != Part::Whole)
        return part_comparison(left, *how, right);
    if (left.type.is_date() && (right.is(Type::Date) || right.is(Type::DateTime)))
        return date_comparison(left, *how, right.as<DateTime>());
    if (is_numeric(left.type) && (right.is(Type::Number) || right.is(Type::Logical)))
        return number_comparison(left, *how, right.as<Decimal>());
    return std::nullopt;
}

// Sides can be exchanged freely unless a text is involved, where equality depends on which side is
// the shorter. Identical compares whole texts, so it may be turned round too.
MaybeSql sql_comparison(const Value& left, Operator operation, const SqlOperand& right) {
    if (!right.type.is_text() || operation == Operator::Identical)
        return sql_comparison(right, mirrored(operation), left);
    if (!left.is(Type::Text))
        return std::nullopt;
    const QString text = left.as<QString>();
    // A part that ends in a blank could match the blanks that fill the column.
    if (operation == Operator::Within && !text.isEmpty() && !text.endsWith(u' ') && is_plain(text))
        return compare_containing(right.sql, text);
    // Padding takes the constant to the column's width, so `text_comparison` compares it whole and
    // not as a beginning: "AB" against a width of 5 goes in as five characters. Ordering, and a
    // column of varying width, give nothing.
    if ((operation == Operator::Equal || operation == Operator::NotEqual) && right.type.width > 0)
        return text_comparison(right, operation, pad_right(text, right.type.width));
    return std::nullopt;
}

MaybeSql sql_comparison(const SqlOperand& left, Operator operation, const SqlOperand& right) {
    const auto how = comparison_of(operation);
    if (!how || left.part != Part::Whole || right.part != Part::Whole)
        return std::nullopt;
    const QString& a = left.sql;
    const QString& b = right.sql;
    // An empty date is NULL and sorts before every other. The tests for NULL settle each condition
    // before a bare < or = could make it NULL. A date against a date with time gives nothing.
    if (left.type.is_date() && left.type.kind == right.type.kind) {
        // One `arg` with both texts fills them in together, so a "%2" inside the first is left
        // alone.
        const auto sql = [&](const char* text) { return Sql(QString(text).arg(a, b)); };
        return by_outcome(*how, sql("%2 IS NOT NULL AND (%1 IS NULL OR %1 < %2)"),
                          sql("%1 IS NULL AND %2 IS NULL") ||
                              sql("%1 IS NOT NULL AND %2 IS NOT NULL AND %1 = %2"));
    }
    // If the left column is no wider than the right one, the beginning that equality looks at is
    // the whole left text. Width 3 against 5 passes, while 5 against 3 passes only for Identical.
    const bool whole_texts = left.type.kind == Kind::Text && right.type.kind == Kind::Text &&
                             (operation == Operator::Identical ||
                              (left.type.width > 0 && left.type.width <= right.type.width));
    if (whole_texts || (is_numeric(left.type) && is_numeric(right.type)))
        return by_outcome(*how, Sql(a + " < " + b), Sql(a + " = " + b));
    return std::nullopt;
}

// Each type has its own empty value: NULL for a date, 0 for a number or a logical. For a text, "!"
// is the character right after the blank, so an empty text and one that starts with a blank or a
// tab sort before it. The four values are bound in the order of the question marks.
MaybeSql sql_is_empty(const SqlOperand& operand) {
    if (operand.type.is_date())
        return Sql(operand.sql + " IS NULL");
    if (is_numeric(operand.type))
        return Sql(operand.sql + " = 0");
    if (!operand.type.is_text())
        return std::nullopt;
    // Tabs and line breaks are empty too. The first test is there for an index to serve.
    return Sql(QString("%1 < ? AND RTRIM(REPLACE(REPLACE(REPLACE(%1, ?, ''), ?, ''), ?, '')) = ''")
                   .arg(operand.sql),
               {"!", "\t", "\r", "\n"});
}

// Two conditions give "(a) OR (b)", with no brackets around the whole, and a single one comes back
// as it is. No conditions give an empty `Sql`.
Sql sql_list(const std::vector<Sql>& conditions, const QString& word) {
    if (conditions.size() == 1)
        return conditions.front();
    Sql list;
    for (const Sql& condition : conditions)
        list += Sql(list.is_empty() ? "(" : ' ' + word + " (") + condition + ")";
    return list;
}

}  // namespace ravik

/*
 * Reads and writes settings as lines of a name, an equals sign and a literal. `parse_ini` cuts the
 * text into lines and keeps those whose right side `parse_literal` recognises; `ini_line` goes the
 * other way through `literal_of`. The two directions must agree on quoting and on the longest
 * line, or a written setting could not be read back.
 */
#include "frame/ini_text.h"

#include "platform/core/dialogs.h"
#include "platform/core/error.h"
#include "platform/core/text.h"

namespace ravik {
namespace {

constexpr int longest_line = 254;

std::optional<Value> date_literal(const QString& inside) {
    static const QRegularExpression form(R"(^\^\s*(\d{4})-(\d{1,2})-(\d{1,2})$)");
    if (inside.isEmpty())
        return QDate();
    // Without a match the captures are empty and give the date 0-0-0, which is invalid, just as
    // 2024-02-30 is. Both yield no value, and the line is dropped.
    const auto parts = form.match(inside);
    const QDate date(parts.captured(1).toInt(), parts.captured(2).toInt(),
                     parts.captured(3).toInt());
    return date.isValid() ? std::optional<Value>(date) : std::nullopt;
}

std::optional<Value> parse_literal(const QString& literal) {
    const auto is_between = [&](QChar opening, QChar closing) {
        return literal.size() >= 2 && literal.front() == opening && literal.back() == closing;
    };
    QString inside = literal.mid(1, literal.size() - 2);
    // Quotes within must come in pairs: 'a''b' reads as a'b, while 'a'b' leaves a single quote
    // over and is refused.
    if (is_between(u'\'', u'\'') && !QString(inside).remove("''").contains(u'\''))
        return inside.replace("''", "'");
    // These delimiters have no escape, so a closing one inside the text makes the literal invalid.
    if ((is_between(u'"', u'"') || is_between(u'[', u']')) && !inside.contains(literal.back()))
        return inside;
    if (is_between(u'{', u'}'))
        return date_literal(inside.trimmed());
    if (same_name(literal, u".T.") || same_name(literal, u".F."))
        return same_name(literal, u".T.");
    if (const auto number = literal.contains(u',') ? std::nullopt : Decimal::parse(literal))
        return *number;
    return {};
}

QString text_literal(const QString& value) {
    // Line breaks become spaces and trailing blanks go, as a literal must fit on one line; such
    // text does not read back unchanged.
    QString text = rtrim(with_plain_breaks(value).replace(u'\n', u' '));
    // Delimiters that need no escape are preferred: it's is written as "it's", and in square
    // brackets if it also holds a double quote. Quotes are doubled only when a closing bracket
    // occurs too.
    if (text.contains(u'\'') && !text.contains(u'"'))
        return '"' + text + '"';
    if (text.contains(u'\'') && !text.contains(u']'))
        return '[' + text + ']';
    return '\'' + text.replace("'", "''") + '\'';
}

QString literal_of(const Value& value) {
    if (value.is(Value::Type::Text))
        return text_literal(value.as<QString>());
    if (value.is(Value::Type::Date))
        return value.is_empty() ? "{}" : "{^" + iso_text(value.as<QDate>()) + '}';
    if (value.is(Value::Type::Number)) {
        // Four decimals in twelve places, as the file has always shown them, unless that would
        // lose a digit.
        const Decimal number = value.as<Decimal>();
        const QString digits = number_text(number, 12, 4).trimmed();
        // 1.5 is written as 1.5000, but 1.23456 does not survive four decimals and is written in
        // full.
        return Decimal::parse(digits) == number ? digits : number.text();
    }
    return value.text();
}

}  // namespace

std::vector<IniLine> parse_ini(const QString& text) {
    std::vector<IniLine> lines;
    for (const QString& whole : with_plain_breaks(text).split(u'\n')) {
        // A longer line is read in pieces, each as a line of its own: 600 characters give pieces
        // of 254, 254 and 92.
        for (qsizetype start = 0; start < whole.size(); start += longest_line) {
            const QString line = whole.mid(start, longest_line);
            if (const auto value = parse_literal(line.section(u'=', 1).trimmed()))
                lines.push_back({line.section(u'=', 0, 0).trimmed(), *value});
        }
    }
    return lines;
}

QString ini_line(const QString& name, const Value& value) {
    const QString line = name + " = " + literal_of(value);
    // Measured without CR LF, to match the cut in `parse_ini`: 254 characters still pass, 255
    // throw.
    if (line.size() > longest_line)
        throw BadValue(QString("Hodnota nastavenia %1 je príliš dlhá.").arg(name));
    return line + "\r\n";
}

}  // namespace ravik

/*
 * Writes filter conditions as expression text and joins them. comparison produces the full set of
 * cells, and code_condition builds on it; containing makes one search term, which
 * search_expression repeats for each word and column. all_of joins the parts and adds parentheses
 * where an OR would otherwise mix with the AND around it. The functions keep no state and evaluate
 * nothing.
 */
#include "controls/rules/condition_text.h"

#include "platform/core/error.h"
#include "platform/core/text.h"
#include "platform/expr/expression.h"
#include "platform/expr/tokens.h"
#include "schema/browsing.h"

namespace ravik {
namespace {

// Follows the depth of parentheses through the tokens: "a or b" has a bare OR, "(a or b) and c"
// has none. Tokens other than signs are skipped, so the word inside a quoted text does not count.
bool has_bare_or(const QString& expression) {
    try {
        int depth = 0;
        for (const Token& token : tokens_of(expression)) {
            if (token.type != Token::Type::Sign)
                continue;
            depth += (token.spelling == u"(") - (token.spelling == u")");
            if (depth == 0 && token.spelling == u"or")
                return true;
        }
        return false;
    } catch (const Error&) {
        return true;  // Parentheses do no harm; whoever applies the filter reports the mistake.
    }
}

}  // namespace

// Blank parts go first, so that the count below covers real ones: a single condition stays without
// parentheses, while "a .OR. b" and "c" give "(a .OR. b) .AND. c". With nothing left, the result
// is empty.
QString all_of(QStringList expressions) {
    expressions.removeIf([](const QString& expression) { return is_blank(expression); });
    for (QString& expression : expressions) {
        expression = expression.trimmed();
        if (expressions.size() > 1 && has_bare_or(expression))
            expression = '(' + expression + ')';
    }
    return expressions.join(" .AND. ");
}

QString condition_literal(const Value& value) {
    if (value.is(Value::Type::Date))
        return "CTOD('" + value.text() + "')";
    return literal(value.is(Value::Type::Text) ? alltrim(value.as<QString>()) : value);
}

QString period_expression(const QString& column, const QString& from, const QString& to,
                          bool has_time) {
    QStringList bounds;
    if (!from.isEmpty())
        bounds << column + ">=" + from;
    // For a column with time the end is the start of the next day, left out: up to kon_ob becomes
    // "<kon_ob+1", which takes in the whole last day, where "<=" would stop at its midnight.
    if (!to.isEmpty())
        bounds << (has_time ? column + '<' + to + "+1" : column + "<=" + to);
    return '(' + bounds.join(" .and. ") + ')';
}

QString period_text(const QString& name, QDate from, QDate to) {
    return name + (from.isValid() ? " od " + date_text(from) : QString()) +
           (to.isValid() ? " do " + date_text(to) : QString());
}

Record comparison(const QString& column, const QString& name, const QString& operation,
                  const Value& value) {
    using namespace pompodm;
    const QString shown = alltrim(value.text());
    return {{pole, column},
            {nazovpola, name},
            {operator_, operation},
            {hodnota, shown},
            {podm_fox, column + operation + condition_literal(value)},
            {podm_slk, name + "  " + shown}};
}

Record code_condition(const QString& column, const QString& name, const Value& code, bool exactly) {
    return comparison(column, name, exactly ? "==" : "=", code);
}

// Only texts are tested, since "=" matches by the beginning only between texts. The code itself is
// passed over, or it would always find itself.
bool begins_another(const Value& code, const Values& codes) {
    const QString start = code.text();
    return code.is(Value::Type::Text) && std::ranges::any_of(codes, [&](const Value& other) {
               return other != code && other.text().startsWith(start);
           });
}

/// Letters compare in plain capitals, so that "horvath" finds "Horváth".
QString containing(const QString& column, const QString& part) {
    // A part whose capitals and small letters are the same has no letters: "123" in CISLO gives
    // '123'$CISLO.
    if (upper(part) == lower(part))  // Numbers are found much sooner without folding.
        return literal(part) + '$' + column;
    // Both sides are folded in the same way; folding one alone would make the comparison miss
    // accented or small letters.
    return literal(plain_upper(part)) + "$PLAIN(" + column + ')';
}

// The words "x 1" over columns A and B give ('X'$PLAIN(A) .OR. 'X'$PLAIN(B)) .AND. ('1'$A .OR.
// '1'$B). A single word stays without parentheses, so the result should be joined with other
// conditions through all_of. Blank input gives an empty expression.
QString search_expression(const QStringList& columns, const QString& words) {
    QStringList each_word;
    for (const QString& word : words.split(' ', Qt::SkipEmptyParts)) {
        QStringList anywhere;
        for (const QString& column : columns)
            anywhere << containing(column, word);
        each_word << anywhere.join(" .OR. ");
    }
    return all_of(each_word);
}

}  // namespace ravik

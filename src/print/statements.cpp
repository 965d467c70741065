/*
 * Edits query text by scanning it, without a full parse. `top_level` finds a clause keyword that
 * belongs to the outer statement, and `with_condition` cuts the text at the positions it returns.
 * `take_target` works apart from them and strips a trailing target by pattern.
 */
#include "print/statements.h"

#include <QRegularExpression>

namespace ravik {

std::optional<QString> take_target(QString& statement) {
    static const QRegularExpression into(R"(\s+INTO\s+(?:CURSOR\s+|TABLE\s+)?(\w+)\s*;?\s*$)",
                                         QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = into.match(statement);
    if (!match.hasMatch())
        return std::nullopt;
    // `SELECT a FROM t INTO CURSOR x;` leaves `SELECT a FROM t` and returns `x`: the semicolon
    // goes with the target.
    statement.truncate(match.capturedStart());
    return match.captured(1);
}

bool mentions(const QString& statement, const char* word) {
    return statement.contains(word, Qt::CaseInsensitive);
}

qsizetype top_level(const QString& statement, const QStringList& words, qsizetype from) {
    const auto is_word = [&](qsizetype at) {
        return at >= 0 && at < statement.size() &&
               (statement[at].isLetterOrNumber() || statement[at] == '_');
    };
    int depth = 0;
    QChar quote;
    for (qsizetype at = from; at < statement.size(); ++at) {
        const QChar c = statement[at];
        if (!quote.isNull()) {
            // A doubled quote, as in 'it''s', closes the string and reopens it at the next
            // character, so the scan stays in step.
            if (c == quote)
                quote = QChar();
            continue;
        }
        if (c == '\'' || c == '"') {
            quote = c;
        } else if (c == '(') {
            ++depth;
        } else if (c == ')') {
            --depth;
        } else if (depth == 0 && c.isLetter() && !is_word(at - 1)) {
            // Both neighbours are checked, so neither `ORDERS` nor `my_order` counts as ORDER.
            for (const QString& word : words)
                if (statement.mid(at, word.size()).compare(word, Qt::CaseInsensitive) == 0 &&
                    !is_word(at + word.size()))
                    return at;
        }
    }
    return statement.size();
}

Sql with_condition(const QString& statement, const Sql& condition) {
    static const QStringList after_where{"GROUP", "HAVING", "WINDOW", "ORDER", "LIMIT"};
    const qsizetype where = top_level(statement, {"WHERE"});
    if (where < statement.size()) {
        const qsizetype from = where + 5;
        const qsizetype end = top_level(statement, after_where, from);
        // The brackets keep an OR together: `WHERE a = 1 OR b = 2 ORDER BY c` becomes `WHERE (a =
        // 1 OR b = 2) AND`, the condition, then `ORDER BY c`.
        return Sql(statement.left(from) + " (" + statement.mid(from, end - from).trimmed() +
                   ") AND ") +
               condition + Sql(" " + statement.mid(end));
    }
    const qsizetype end = top_level(statement, after_where);
    return Sql(statement.left(end).trimmed() + " WHERE ") + condition +
           Sql(" " + statement.mid(end));
}

}  // namespace ravik

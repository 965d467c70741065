/*
 * Joins the parser and the evaluator in `Expression`, and writes values back as expression text.
 * Parsing and evaluation both run inside `quoting` with the source text, so that their errors can
 * show it.
 */
#include "platform/expr/expression.h"

#include "platform/core/text.h"
#include "platform/expr/syntax.h"

namespace ravik {
namespace {

QString text_literal(const QString& text) {
    // Each piece runs as far as one kind of quote can carry it.
    QStringList pieces;
    QStringView rest = text;
    do {
        const auto reach = [&](QChar quote) {
            return std::ranges::find(rest, quote) - rest.begin();
        };
        // A quote that does not occur reaches to the end, and a tie goes to the apostrophe. For
        // it's "x" the double quote reaches further, so the first piece is "it's " and the second
        // '"x"'. An empty text still passes once and gives ''.
        const QChar quote = reach(u'\'') >= reach(u'"') ? u'\'' : u'"';
        const qsizetype length = reach(quote);
        pieces << quote + rest.first(length).toString() + quote;
        rest = rest.sliced(length);
    } while (!rest.isEmpty());
    // The parentheses keep the joined pieces one operand wherever the literal is put.
    return pieces.size() == 1 ? pieces.front() : '(' + pieces.join('+') + ')';
}

}  // namespace

ExpressionError error_in(const QString& text, const Error& cause) {
    constexpr qsizetype shown = 200;
    const QString quote = text.size() > shown ? text.left(shown) + "…" : text;
    return ExpressionError(QString("Chyba vo výraze „%1“: %2").arg(quote.trimmed(), cause.text()));
}

Expression::Expression(const QString& text) {
    if (is_blank(text))
        return;
    text_ = text;
    // The tree is constant from here on, so copies of the expression can share it.
    root_ = std::make_shared<ExpressionNode>(quoting(text, [&] { return parse_expression(text); }));
}

Value Expression::evaluate(const Scope& scope) const {
    return root_ ? quoting(text_, [&] { return ravik::evaluate(*root_, scope); }) : Value();
}

bool Expression::holds(const Scope& scope) const {
    // No expression means no restriction, so it holds without asking the scope.
    return !root_ || quoting(text_, [&] { return ravik::holds(*root_, scope); });
}

QString literal(const Value& value) {
    using enum Value::Type;
    switch (value.type()) {
    case Null: return ".NULL.";
    case Text: return text_literal(value.as<QString>());
    case Number:
    case Logical: return value.text();
    case Date: return value.is_empty() ? "{}" : "{^" + iso_text(value.as<QDate>()) + '}';
    case DateTime:
        return value.is_empty() ? "{:}" : "{^" + iso_text(value.as<ravik::DateTime>()) + '}';
    case Bytes: break;
    }
    throw BadValue("Súbor ani obrázok nemožno zapísať do výrazu.");
}

}  // namespace ravik

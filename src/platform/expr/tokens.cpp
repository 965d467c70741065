/*
 * Cuts the text of an expression into tokens in one pass from left to right. `tokens_of` skips
 * blanks and hands the rest of the text to `first_token`, which chooses by the first characters
 * how to read a constant, a word or a sign. These helpers do not know where they are, so they
 * report a length, and `tokens_of` turns it into places in the text. What fits no rule throws
 * `Mistake`.
 */
#include "platform/expr/tokens.h"

#include "platform/core/text.h"
#include "platform/expr/syntax.h"

namespace ravik {
namespace {

/// As written and as meant. A sign stands before those that it begins with.
constexpr std::pair<QStringView, QStringView> signs[] = {
    {u".and.", u"and"}, {u".or.", u"or"}, {u".not.", u"not"}, {u"==", u"=="}, {u"<>", u"<>"},
    {u"!=", u"<>"},     {u"<=", u"<="},   {u"=<", u"<="},     {u">=", u">="}, {u"=>", u">="},
    {u"->", u"."},      {u"**", u"^"},    {u"#", u"<>"},      {u"!", u"not"},
};
// Signs that stand for themselves. They are tried after `signs`, or "<=" would fall apart into "<"
// and "=".
constexpr QStringView plain_signs = u"=<>$+-*/%^(),.";

// Only ASCII digits, whereas QChar::isDigit() takes those of other scripts too.
bool is_digit(QChar c) {
    return c >= u'0' && c <= u'9';
}

bool is_word_letter(QChar c) {
    return c.isLetter() || is_digit(c) || c == u'_';
}

// Gives 0 when the first character does not belong, which `number_token` relies on for ".5".
qsizetype run_of(QStringView text, bool (*belongs)(QChar)) {
    return std::ranges::find_if_not(text, belongs) - text.begin();
}

/// A token whose `to` is its length.
Token constant_token(Value value, qsizetype length) {
    return {.type = Token::Type::Constant, .constant = std::move(value), .to = length};
}

Token sign_token(QStringView meant, qsizetype length) {
    return {.type = Token::Type::Sign, .spelling = meant.toString(), .to = length};
}

/// What stands between the first character of `text` and the next `closing`.
QStringView enclosed(QStringView text, QChar closing) {
    // The search starts at 1 because the opening quote may be the same character. There is no
    // escape: 'it''s' is read as two constants.
    const qsizetype end = text.indexOf(closing, 1);
    if (end < 0)
        throw Mistake(QString("Chýba uzatvárací znak %1.").arg(closing));
    return text.sliced(1, end - 1);
}

/// What stands between braces: "^2026-12-31", "31.12.2026" or nothing, with or without a time.
Value date_constant(QStringView written) {
    // Puts the day first, so "^2026-12-31 10:00" becomes "31.12.2026 10:00" and the parser sees
    // one order. Text without "^" passes unchanged.
    static const QRegularExpression year_first(R"(^ *\^ *(\d{4})[-./](\d\d?)[-./](\d\d?)[ ,T]*)");
    const auto moment = parse_date_time(written.toString().replace(year_first, R"(\3.\2.\1 )"));
    if (!moment)
        throw Mistake(QString("„%1“ nie je dátum.").arg(written));
    // A colon is what makes it a date with time.
    return written.contains(u':') ? Value(*moment) : Value(moment->date());
}

Token number_token(QStringView text) {
    // "12.5" has length 2 + 1 + 1 = 4. In "5." the point is left for the next token.
    qsizetype length = run_of(text, is_digit);
    // In "1.AND.x" the point belongs to the operator.
    if (length + 1 < text.size() && text[length] == u'.' && is_digit(text[length + 1]))
        length += 1 + run_of(text.sliced(length + 1), is_digit);
    const auto number = Decimal::parse(text.first(length));
    if (!number)
        throw Mistake(QString("Číslo %1 je priveľké.").arg(text.first(length).left(40)));
    return constant_token(*number, length);
}

Token word_token(QStringView text) {
    const qsizetype length = run_of(text, is_word_letter);
    const QString word = lower(text.first(length).toString());
    // These are signs even without points, so they cannot serve as names.
    if (word == u"and" || word == u"or" || word == u"not")
        return sign_token(word, length);
    return {.type = Token::Type::Word, .spelling = word, .to = length};
}

// The order matters. Numbers go before words, as digits are word letters too, and ".5", ".t." and
// ".null." go before the signs, where a lone point would be taken.
Token first_token(QStringView text) {
    const QChar first = text.front();
    const auto begins = [&](QStringView with) {
        return text.startsWith(with, Qt::CaseInsensitive);
    };
    if (first == u'\'' || first == u'"' || first == u'[') {
        const QStringView inside = enclosed(text, first == u'[' ? u']' : first);
        // The 2 are the opening and closing characters, which the constant lacks but the length
        // must cover.
        return constant_token(inside.toString(), inside.size() + 2);
    }
    if (first == u'{') {
        const QStringView inside = enclosed(text, u'}');
        return constant_token(date_constant(inside), inside.size() + 2);
    }
    if (is_digit(first) || (first == u'.' && text.size() > 1 && is_digit(text[1])))
        return number_token(text);
    if (is_word_letter(first))
        return word_token(text);
    if (begins(u".t.") || begins(u".f."))
        return constant_token(begins(u".t."), 3);
    if (begins(u".null."))
        return constant_token({}, 6);
    for (const auto& [written, meant] : signs) {
        if (begins(written))
            return sign_token(meant, written.size());
    }
    if (plain_signs.contains(first))
        return sign_token(text.first(1), 1);
    throw Mistake(QString("Znak „%1“ sem nepatrí.").arg(first));
}

}  // namespace

std::vector<Token> tokens_of(const QString& text) {
    std::vector<Token> tokens;
    for (qsizetype place = 0; place < text.size();) {
        if (text[place].isSpace()) {
            ++place;
            continue;
        }
        Token token = first_token(QStringView(text).sliced(place));
        token.from = place;
        // `to` is a length until now: 3 characters found at place 4 give from 4 and to 7, and the
        // search goes on at 7. No token has length 0, so the loop ends.
        place = token.to += place;
        tokens.push_back(std::move(token));
    }
    // The end is an empty token of the default type, placed behind the last character.
    tokens.push_back({.from = text.size(), .to = text.size()});
    return tokens;
}

}  // namespace ravik

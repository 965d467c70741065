/*
 * Implements the built-in functions of the expression language as one constant table, whose rows
 * pair a name and a signature of letters with a body. find_built_in looks a row up by name, and
 * accepts holds the actual values against the signature. The bodies then read their arguments by
 * place without checking again, so a row's signature and its body must be changed together. Bodies
 * that build long texts pass the expected size to check_text_length first, and those that compare
 * values share order_of with the operators.
 */
#include "platform/expr/functions.h"

#include "platform/core/text.h"
#include "platform/expr/operators.h"
#include "platform/expr/picture.h"

namespace ravik {
namespace {

using A = const Arguments&;
using Type = Value::Type;

// Two of these add up to 2,000,000,000, still below the int limit of 2,147,483,647; three would
// not fit.
constexpr int max_whole = 1'000'000'000;

/// An argument that sets the length of the result.
int length(A a, size_t place, int otherwise = 0) {
    // A negative length counts as 0. The limit is checked here, before a caller reserves memory
    // for the result.
    const int wanted = std::max(a.whole(place, otherwise), 0);
    check_text_length(wanted);
    return wanted;
}

// Places count from 1, so ("abcdef", 3, 2) reads mid(2, 2) and gives "cd". A start below 1 gives
// an empty text, and a missing length becomes max_whole, which reaches to the end.
Value substring(A a) {
    const int start = a.whole(1);
    return start < 1 ? QString() : a.text(0).mid(start - 1, std::max(a.whole(2, max_whole), 0));
}

// The count goes through length and is therefore at most 4,000,000 before it is multiplied, even
// when the text is empty. The second check then covers the size of the whole result.
Value replicated(A a) {
    check_text_length(a.text(0).size() * length(a, 1));
    return a.text(0).repeated(length(a, 1));
}

// Only the first character of the third argument counts. When it is missing or empty, text gives
// an empty string and a blank is used.
QChar filler(A a) {
    return a.text(2).isEmpty() ? u' ' : a.text(2).front();
}

// Pads on the left up to half of the free space, then on the right up to the full width. "abc" in
// 8 gets (8 + 3) / 2 = 5 first, so two blanks go before it and three after: an odd blank lands on
// the right. The min matters for a text longer than the width, where the half would exceed it.
Value centred(A a) {
    const QString text = a[0].text();
    const int width = length(a, 1);
    const int with_left_half = std::min<int>(width, (width + text.size()) / 2);
    return pad_right(pad_left(text, with_left_half, filler(a)), width, filler(a));
}

// A missing third argument reads as an empty text, so the occurrences are deleted.
Value replaced(A a) {
    QString text = a.text(0);
    // Qt finds an empty text between all characters and would insert the replacement there, so
    // nothing is replaced instead.
    if (a.text(1).isEmpty())
        return text;
    // The size is worked out before the text grows: "aXbX" with "X" turned into "yz" gives 4 + 2 *
    // (2 - 1) = 6. A shorter replacement makes the second part negative.
    check_text_length(text.size() + text.count(a.text(1)) * (a.text(2).size() - a.text(1).size()));
    return text.replace(a.text(1), a.text(2));
}

// Replaces characters by their place in the second text; when a character is listed twice there,
// its first place counts.
Value translated(A a) {
    const QString from = a.text(1);
    const QString to = a.text(2);
    QString result;
    for (const QChar c : a.text(0)) {
        // A character that is not listed has place -1, which passes the comparison and is copied
        // as it is. One whose place has no partner in the third text is dropped: "cab!" with "abc"
        // and "x" becomes "x!".
        if (const qsizetype place = from.indexOf(c); place < to.size())
            result += place < 0 ? c : to[place];
    }
    return result;
}

// ("abcdef", 2, 3, "XY") keeps "a", inserts "XY" and goes on at offset 1 + 3, giving "aXYef". A
// start below 1 counts as 1. The check ignores the removed part, so it tests an upper bound of the
// result.
Value stuffed(A a) {
    const int start = std::max(a.whole(1) - 1, 0);
    check_text_length(a.text(0).size() + a.text(3).size());
    return QString(a.text(0).left(start) + a.text(3) + a.text(0).mid(start + length(a, 2)));
}

// Only white space begins a new word, so "anna-mária" becomes "Anna-mária".
Value proper(A a) {
    QString text = lower(a.text(0));
    for (qsizetype place = 0; place < text.size(); ++place) {
        if (place == 0 || text[place - 1].isSpace())
            text[place] = text[place].toUpper();
    }
    return text;
}

/// Where the first text occurs in the second for the n-th time, counted from 1; else 0.
qsizetype place_of(A a, Qt::CaseSensitivity sensitivity) {
    // indexOf would report an empty text as found at once, so it is ruled out first.
    if (a.text(0).isEmpty())
        return 0;
    qsizetype place = 0;
    int wanted = a.whole(2, 1);
    // The place counted from 1 is also the offset just behind the start of the match, so the next
    // search may overlap it: the second "aa" in "aaa" is at 2. A miss turns -1 into 0 and ends the
    // loop. A count below 1 acts as 1, because the body runs before the test.
    do
        place = a.text(1).indexOf(a.text(0), place, sensitivity) + 1;
    while (place > 0 && --wanted > 0);
    return place;
}

/// The first text is a pattern with * and ?. Trailing blanks do not count.
Value like(A a) {
    const QString pattern = rtrim(a.text(0));
    const QString text = rtrim(a.text(1));
    // Only the latest star is remembered. On a mismatch it swallows one more character and
    // matching resumes behind it: "*ab" against "aab" fails at the second "a", moves star_reach to
    // 1 and then succeeds. star_reach grows with each retry, so the loop ends.
    qsizetype in_pattern = 0;
    qsizetype after_star = -1;
    qsizetype star_reach = 0;
    for (qsizetype in_text = 0; in_text < text.size();) {
        // A null character marks the end of the pattern. The isNull test below keeps it from
        // matching a null character in the text and moving in_pattern past the end.
        const QChar wanted = in_pattern < pattern.size() ? pattern[in_pattern] : QChar();
        if (wanted == u'*') {
            after_star = ++in_pattern;
            star_reach = in_text;
        } else if (!wanted.isNull() && (wanted == u'?' || wanted == text[in_text])) {
            ++in_pattern;
            ++in_text;
        } else if (after_star >= 0) {
            in_pattern = after_star;
            in_text = ++star_reach;
        } else {
            return false;
        }
    }
    // With the text used up, what is left of the pattern may consist of stars only, as in "a*"
    // against "a".
    return pattern.sliced(in_pattern).remove(u'*').isEmpty();
}

// The result is one UTF-16 unit, hence the limit of 0xFFFF.
Value character(A a) {
    if (a.whole(0) < 0 || a.whole(0) > 0xFFFF)
        throw BadValue(QString("Znak s kódom %1 neexistuje.").arg(a[0].text()));
    return QString(QChar(a.whole(0)));
}

// Truncation goes towards zero, so a negative fraction needs one less: -2.5 gives -2 - 1 = -3,
// while 2.5 stays at 2. CEILING uses it with both signs turned.
Decimal floor_of(Decimal number) {
    return number.truncated() - int{number < number.truncated()};
}

// The mere presence of the second argument selects the form yyyyMMdd; its value is not read. An
// invalid date has no digits and is padded to eight blanks, so the width stays the same.
Value date_as_text(A a) {
    if (a.has(1))
        return pad_right(a.date(0).toString("yyyyMMdd"), 8);
    return a.date(0).isValid() ? date_text(a.date(0)) : "  .  .    ";
}

// Without a second argument whole gives 0, which leads to the default form. Form 1 is padded to 14
// characters even when the moment is empty.
Value moment_as_text(A a) {
    const DateTime moment = a.moment(0);
    const QString time = moment.is_empty() ? QString() : moment.time().toString("HHmmss");
    switch (a.whole(1)) {
    case 1: return pad_right(moment.date().toString("yyyyMMdd") + time, 14);
    case 2: return date_time_text(moment).right(8);
    default: return date_time_text(moment);
    }
}

/// Sunday is 1, unless the second argument names another first day (2 is Monday).
Value day_of_week(A a) {
    const int first = std::clamp(a.whole(1, 1), 1, 7);
    // Qt numbers Monday 1 to Sunday 7. With first 1, Sunday gives (7 + 8 - 1) % 7 + 1 = 1; with
    // first 2, Monday gives (1 + 8 - 2) % 7 + 1 = 1. An invalid date gives 0.
    return a.date(0).isValid() ? (a.date(0).dayOfWeek() + 8 - first) % 7 + 1 : 0;
}

// A fixed locale keeps the names of days and months independent of the computer's settings.
QLocale slovak() {
    return {QLocale::Slovak, QLocale::Slovakia};
}

// The signature demands two arguments, so begin() + 1 exists. The sought value stands on the left
// of order_of, so "abcd" is found by a listed "ab". The search stops at the first hit, and a value
// of another type throws only if it is reached before that.
Value in_list(A a) {
    return std::any_of(a.values.begin() + 1, a.values.end(),
                       [&](const Value& listed) { return order_of(a[0], listed) == 0; });
}

bool is_less(const Value& a, const Value& b) {
    return order_of(a, b) < 0;
}

// A missing argument becomes an empty alias, which is put to the scope too; it only gets a
// different message when the scope has no answer.
Scope::RowState row(A a) {
    const QString alias = lower(a.text(0).trimmed());
    if (const auto state = a.scope.row_state(alias))
        return *state;
    throw Mistake(alias.isEmpty() ? QString("Nie je otvorená žiadna tabuľka.")
                                  : QString("Tabuľka „%1“ nie je otvorená.").arg(alias));
}

// clang-format off
constexpr BuiltIn built_ins[] = {
    // Texts
    {"alltrim",   "C",    [](A a) -> Value { return alltrim(a.text(0)); }},
    {"ltrim",     "C",    [](A a) -> Value { return ltrim(a.text(0)); }},
    {"rtrim",     "C",    [](A a) -> Value { return rtrim(a.text(0)); }},
    {"trim",      "C",    [](A a) -> Value { return rtrim(a.text(0)); }},
    {"upper",     "C",    [](A a) -> Value { return upper(a.text(0)); }},
    {"lower",     "C",    [](A a) -> Value { return lower(a.text(0)); }},
    {"plain",     "C",    [](A a) -> Value { return plain_upper(a.text(0)); }},
    {"proper",    "C",    proper},
    {"len",       "C",    [](A a) -> Value { return a.text(0).size(); }},
    {"left",      "CN",   [](A a) -> Value { return a.text(0).left(std::max(a.whole(1), 0)); }},
    {"right",     "CN",   [](A a) -> Value { return a.text(0).right(std::max(a.whole(1), 0)); }},
    {"substr",    "CNn",  substring},
    {"stuff",     "CNNC", stuffed},
    {"strtran",   "CCc",  replaced},
    {"chrtran",   "CCC",  translated},
    {"space",     "N",    [](A a) -> Value { return QString(length(a, 0), u' '); }},
    {"replicate", "CN",   replicated},
    {"padl",      "XNc",  [](A a) -> Value { return pad_left(a[0].text(), length(a, 1), filler(a)); }},
    {"padr",      "XNc",  [](A a) -> Value { return pad_right(a[0].text(), length(a, 1), filler(a)); }},
    {"padc",      "XNc",  centred},
    {"at",        "CCn",  [](A a) -> Value { return place_of(a, Qt::CaseSensitive); }},
    {"atc",       "CCn",  [](A a) -> Value { return place_of(a, Qt::CaseInsensitive); }},
    {"like",      "CC",   like},
    {"chr",       "N",    character},
    {"asc",       "C",    [](A a) -> Value { return int{pad_right(a.text(0), 1, {})[0].unicode()}; }},
    {"isdigit",   "C",    [](A a) -> Value { return pad_right(a.text(0), 1)[0].isDigit(); }},
    {"isalpha",   "C",    [](A a) -> Value { return pad_right(a.text(0), 1)[0].isLetter(); }},

    // Numbers
    {"str",       "Nnn",  [](A a) -> Value { return number_text(a.number(0), length(a, 1, 10), std::min(a.whole(2), 18)); }},
    {"val",       "C",    [](A a) -> Value { return Decimal::leading(a.text(0)); }},
    {"round",     "Nn",   [](A a) -> Value { return a.number(0).rounded(std::clamp(a.whole(1), -18, 18)); }},
    {"int",       "N",    [](A a) -> Value { return a.number(0).truncated(); }},
    {"floor",     "N",    [](A a) -> Value { return floor_of(a.number(0)); }},
    {"ceiling",   "N",    [](A a) -> Value { return -floor_of(-a.number(0)); }},
    {"abs",       "N",    [](A a) -> Value { return a.number(0).abs(); }},
    {"mod",       "NN",   [](A a) -> Value { return operate(a[0], Operator::Modulo, a[1]); }},

    // Dates. DATE() and DATETIME() without arguments need a clock, so the scope answers them.
    {"date",      "NNN",  [](A a) -> Value { return within_calendar(QDate(a.whole(0), a.whole(1), a.whole(2))); }},
    {"datetime",  "NNNnnn", [](A a) -> Value { return within_calendar(DateTime({a.whole(0), a.whole(1), a.whole(2)}, {a.whole(3), a.whole(4), a.whole(5)})); }},
    {"ctod",      "C",    [](A a) -> Value { return parse_date_time(a.text(0)).value_or(DateTime()).date(); }},
    {"ctot",      "C",    [](A a) -> Value { return parse_date_time(a.text(0)).value_or(DateTime()); }},
    {"dtoc",      "Dn",   date_as_text},
    {"dtos",      "D",    [](A a) -> Value { return pad_right(a.date(0).toString("yyyyMMdd"), 8); }},
    {"ttoc",      "Dn",   moment_as_text},
    {"ttod",      "D",    [](A a) -> Value { return a.date(0); }},
    {"dtot",      "D",    [](A a) -> Value { return a.moment(0); }},
    {"year",      "D",    [](A a) -> Value { return a.date(0).year(); }},
    {"month",     "D",    [](A a) -> Value { return a.date(0).month(); }},
    {"day",       "D",    [](A a) -> Value { return a.date(0).day(); }},
    {"hour",      "D",    [](A a) -> Value { return a.moment(0).time().hour(); }},
    {"minute",    "D",    [](A a) -> Value { return a.moment(0).time().minute(); }},
    {"sec",       "D",    [](A a) -> Value { return a.moment(0).time().second(); }},
    {"dow",       "Dn",   day_of_week},
    {"cdow",      "D",    [](A a) -> Value { return slovak().standaloneDayName(a.date(0).dayOfWeek()); }},
    {"cmonth",    "D",    [](A a) -> Value { return slovak().standaloneMonthName(a.date(0).month()); }},
    {"gomonth",   "DN",   [](A a) -> Value { return within_calendar(a.date(0).addMonths(std::clamp(a.whole(1), -120'000, 120'000))); }},

    // Any type. IIF is not here, because it evaluates only the branch it takes.
    {"empty",     "X",    [](A a) -> Value { return a[0].is_empty(); }},
    {"isnull",    "X",    [](A a) -> Value { return a[0].is_null(); }},
    {"nvl",       "XX",   [](A a) -> Value { return a[a[0].is_null()]; }},
    {"evl",       "XX",   [](A a) -> Value { return a[a[0].is_empty()]; }},
    {"vartype",   "X",    [](A a) -> Value { return QString(QChar(u"XCNLDTQ"[int(a[0].type())])); }},
    {"inlist",    "XX*",  in_list},
    {"between",   "XXX",  [](A a) -> Value { return order_of(a[0], a[1]) >= 0 && order_of(a[0], a[2]) <= 0; }},
    {"min",       "XX*",  [](A a) -> Value { return std::ranges::min(a.values, is_less); }},
    {"max",       "XX*",  [](A a) -> Value { return std::ranges::max(a.values, is_less); }},
    {"transform", "Xc",   [](A a) -> Value { return pictured(a[0], a.text(1)); }},

    // Rows
    {"recno",     "c",    [](A a) -> Value { return row(a).record; }},
    {"deleted",   "c",    [](A a) -> Value { return row(a).deleted; }},
    {"eof",       "c",    [](A a) -> Value { return row(a).at_end; }},
};
// clang-format on

bool is_optional(char letter) {
    // Small letters follow the capitals in ASCII, but the star precedes both and has to be named.
    return letter >= 'a' || letter == '*';
}

// A null fits any letter, because it is treated as X. Logical values pass for numbers, so bodies
// may read them as Decimal. The star falls to the default and takes anything.
bool fits(const Value& value, char letter) {
    switch (value.is_null() ? 'X' : std::toupper(letter)) {
    case 'C': return value.is(Type::Text);
    case 'N': return value.is(Type::Number) || value.is(Type::Logical);
    case 'D': return value.is(Type::Date) || value.is(Type::DateTime);
    default: return true;
    }
}

}  // namespace

// The number is clamped while still a Decimal, so 5,000,000,000 becomes 1,000,000,000 before the
// conversion to int. The value of otherwise is returned unclamped.
int Arguments::whole(size_t place, int otherwise) const {
    return has(place) ? std::clamp<Decimal>(number(place), -max_whole, max_whole).to_int()
                      : otherwise;
}

bool BuiltIn::accepts(const Values& arguments) const {
    for (size_t place = 0; place < signature.size(); ++place) {
        // Only the first letter without an argument is examined, so in a signature no required
        // letter may follow an optional one. "CNn" accepts two arguments, but one argument stops
        // at the N and is refused.
        if (place == arguments.size())
            return is_optional(signature[place]);
        if (!fits(arguments[place], signature[place]))
            return false;
    }
    // Arguments beyond the signature need the closing star and are not checked one by one: "XX*"
    // takes five values of whatever type.
    return arguments.size() == signature.size() || signature.ends_with('*');
}

// Names are compared exactly with the table's small letters, so the caller must pass small
// letters.
const BuiltIn* find_built_in(const QString& name) {
    const BuiltIn* abbreviated = nullptr;
    for (const BuiltIn& built_in : built_ins) {
        const QLatin1String full_name(built_in.name);
        if (full_name == name)
            return &built_in;
        // The search goes on after an abbreviation, because a later row may bear the exact name.
        // "repl" finds "replicate", while "date" gets its own row although it also begins
        // "datetime". If several rows fitted an abbreviation, the last would win.
        if (name.size() >= 4 && full_name.startsWith(name))
            abbreviated = &built_in;
    }
    return abbreviated;
}

}  // namespace ravik

/*
 * Evaluates expression texts in a FoxPro-like language against settings and a scripted clock, and
 * splits filters into an SQL part and a rest. The fixture's scope supplies names and the time, so
 * that results such as DATE() are fixed. Wrong texts must end in an ExpressionError that quotes
 * them, whether they fail in parsing, in types or in calculation. Filters are checked the same way
 * while they are being split, without a row at hand.
 */
#include "platform/expr/filter_sql.h"
#include "platform/expr/settings_scope.h"
#include "support/scripted.h"
#include "support/testing.h"

namespace ravik {
namespace {

class Expressions : public testing::Test {
protected:
    Expressions() {
        settings.set("zac_ob", QDate(2026, 1, 1));
        // The trailing blanks matter: comparisons have to overlook them, and ALLT has to remove
        // them.
        settings.set("meno", "Žofia   ");
        settings.set("nula", 0);
    }

    Value value_of(const QString& text) const { return Expression(text).evaluate(scope); }

    // Offers four typed fields of zakazka. Names that are not fields, such as zac_ob, are looked
    // up in the scope and enter the SQL as values.
    SplitFilter split(const QString& text) const {
        using namespace types;
        const Fields fields{{"stav", types::text(1)},
                            {"kod", types::text(8)},
                            {"datum", date},
                            {"cena", number(10, 2)}};
        return split_filter(Expression(text), {"zakazka", fields, "id_riadok", "1 = 0"}, scope);
    }

    Settings settings;
    ScriptedClock clock;
    // Declared last because it is built from settings and clock. It refers to the settings and
    // does not copy them: the constructor body fills them after the scope exists.
    SettingsScope scope{settings, clock};
};

TEST_F(Expressions, GiveTheirValues) {
    // The first case gives 1 + 2 * 9 + 0.5 = 19.5, as the power binds tightest. With =, texts are
    // compared only to the length of the right side, so 'ABC' = 'AB' holds, the reverse does not,
    // and 'ABC' > 'AB' is false. A minus between texts moves the trailing blanks to the end. The
    // remainder takes the sign of the divisor, so -7 % 3 is 2. IIF and OR leave the unneeded side
    // alone, or 1 / nula would fail.
    const std::pair<const char*, Value> cases[] = {
        {"1 + 2 * 3 ^ 2 - -4 / 8", 19.5_d},
        {"10 - 3 - 2", 5},
        {"0.1 + .2 = 0.3", true},
        {"-7 % 3", 2},
        {"1=1.AND.2#3.and..NOT..F.", true},
        {".T. OR .T. AND .F.", true},
        {"!1 = 2", true},
        {".T. = 1 AND .F. != 1", true},
        {"'a' + \"'\" + [\"]", "a'\""},
        {"'a  ' - 'b'", "ab  "},
        {"'ABC' = 'AB'", true},
        {"'AB' = 'ABC'", false},
        {"'ABC' == 'AB'", false},
        {"'ABC' > 'AB'", false},
        {"MENO == 'Žofia' AND m.meno = 'Ž' AND M->Meno <> 'Z'", true},
        {"'fi' $ meno AND NOT '' $ meno", true},
        {"zac_ob + 31", QDate(2026, 2, 1)},
        {"DATE() - zac_ob", 68},
        {"{} < zac_ob AND {1.1.2026} = {^2026-1-1}", true},
        {"DATETIME() - {^2026-03-10 09:00}", 1800},
        {"TIME()", "09:30:00"},
        {"UPPER(ALLT(meno)) + STR(2.345, 6, 2) + STR(1000, 3)", "ŽOFIA  2.35***"},
        {"SUBSTR('abcdef', 2, 3) + LEFT('xy', -1) + RIGHT('xy', 5) + SUBSTR('a', 9)", "bcdxy"},
        {"PADL(7, 3, '0') + PADC('a', 4, '.') + STUFF('abc', 2, 1, 'XY')", "007.a..aXYc"},
        {"CHRTRAN('a-b c', '- ', '_') + STRTRAN('aXa', 'a')", "a_bcX"},
        {"AT('a', 'banana', 2) + VAL(' 12.5 ks') + ROUND(-2.5, 0) + FLOOR(-0.5)", 12.5_d},
        {"LIKE('*a?a', 'banana') AND !LIKE('b*x', 'banana')", true},
        {"DTOC(GOMONTH(CTOD('31.1.26'), 1)) + DTOS({})", "28.02.2026        "},
        {"EMPTY(CTOD('31.2.2026')) AND YEAR({}) = 0 AND DOW(DATE(), 2) = 2", true},
        {"INLIST(2, 1, 2) AND BETWEEN('Bz', 'A', 'B') AND MAX(1, 3, 2) = 3", true},
        {"IIF(nula = 0, 0, 1 / nula)", 0},
        {"nula = 0 OR 1 / nula > 1", true},
        {"TRANSFORM(-1234.5, '999 999.99')", " -1 234.50"},
        {"TRANSFORM(-123, '9,999') + TRANSFORM(1000, '999')", " -123***"},
        {"TRANSFORM(42, '@L 9999') + TRANSFORM(0, '@Z 9.9')", "0042   "},
        {"TRANSFORM('81101', '@R 999 99') + TRANSFORM('č', '@!')", "811 01Č"},
    };
    // The clock stands at 2026-03-10 09:30: DATE() is 68 days after zac_ob, and DATETIME() 1800
    // seconds after nine. The sum with AT is 4 + 12.5 - 3 - 1 = 12.5.
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(value_of(text), expected) << text;
}

TEST_F(Expressions, FaultsAreErrorsThatQuoteThem) {
    // Some of these parse well and fail only when evaluated. In the last one each count is modest,
    // but the product is nearly ten thousand million characters, so the size of the result has to
    // be bounded before it is built.
    for (const char* text : {"1 +",
                             "(1",
                             "'open",
                             "1 2",
                             "a.",
                             "1; 2",
                             "{31.2.2026}",
                             "neznama",
                             "zakazka.meno",
                             "NIC()",
                             "LEFT(1, 1)",
                             "LEFT('a')",
                             "IIF(.T.)",
                             "meno = 1",
                             "meno AND .T.",
                             "1 / nula",
                             "RECNO()",
                             "9 ^ 999",
                             "zac_ob + 99999999999",
                             "SPACE(999999999999)",
                             "REPLICATE(SPACE(99999), 99999)"})
        EXPECT_THAT(error_of<ExpressionError>([&] { value_of(text); }), Mentions(text));
}

TEST_F(Expressions, DepthIsBoundedButListsMayBeLong) {
    // Each piece opens one more level of the expression, so 20,000 of them must meet the limit and
    // not the end of the stack.
    for (const char* piece : {"(", "-", "+", "!", "ABS(", "1+"}) {
        const QString text = QString(piece).repeated(20'000) + '1';
        EXPECT_THAT(error_of([&] { value_of(text); }), Mentions("príliš zložitý")) << piece;
    }
    // A chain of OR does not count as depth. Since nula is 0, the 5000 comparisons are all false
    // and the result rests on the closing .T.
    EXPECT_EQ(value_of(QString("nula=1 OR ").repeated(5000) + ".T."), Value(true));
}

TEST_F(Expressions, LiteralsReadBackAsTheirValues) {
    // One text holds an apostrophe, a double quote and a closing bracket, so no single pair of
    // delimiters can enclose it. Written carelessly, it would read back as a condition with OR .T.
    // inside.
    for (const Value& value : Values{"", "O'K", "'\"]' OR .T. OR '", "a\r\nb ", -12.5_d, true,
                                     QDate(), QDate(2026, 2, 3), DateTime(), clock.now(), Value()})
        EXPECT_EQ(value_of(literal(value)), value);
    EXPECT_EQ(literal("P"), "'P'");
}

TEST_F(Expressions, ADateOutsideTheCalendarIsAnErrorAndNeverAnEmptyDate) {
    // In the first text the runs of minus signs cancel out to a shift of -2222218 days, far before
    // year 1. An empty date as the result would pass for a date left blank.
    for (const char* text :
         {"{^2026-02-03}---1--5-2----5-2-----0--2---2222225", "{^0001-01-01} - 1",
          "{^9999-12-31} + 1", "{^2026-02-03 10:00:00} - 70000000000", "DATE(10000, 1, 1)",
          "DATE(-5, 1, 1)", "GOMONTH({^9999-01-01}, 12)", "DATETIME(10000, 1, 1, 0, 0, 0)"})
        EXPECT_THAT(error_of([&] { value_of(text); }), Mentions("mimo rozsahu")) << text;
    // The first and last days of the calendar are themselves still allowed.
    EXPECT_EQ(value_of("{^9999-12-30} + 1"), Value(QDate(9999, 12, 31)));
    EXPECT_EQ(value_of("{^0001-01-02} - 1"), Value(QDate(1, 1, 1)));
    EXPECT_EQ(value_of(literal(QDate(1, 1, 1))), Value(QDate(1, 1, 1)));
}

TEST_F(Expressions, FiltersGoToSqlAsFarAsTheyCan) {
    // The parts joined by AND are judged one by one. The middle one, with its division and OR,
    // stays behind as the rest, with its text unchanged, while the comparisons on either side go
    // to SQL.
    const auto [sql, rest] =
        split("STAV='P' .AND. (100/cena > 2 OR nula=1) .AND. (zakazka.datum>=zac_ob AND "
              "LEFT(kod,2)=='AB')");
    // LEFT(kod,2)=='AB' turns into a range from "AB" up to but not including "AC". Values are
    // bound to the question marks, so their order must follow the text.
    EXPECT_EQ(sql.text, R"(("stav" = ?) AND (("datum" >= ?) AND ("datum" IS NOT NULL)) AND )"
                        R"(("kod" >= ? AND "kod" < ?))");
    EXPECT_THAT(sql.values, ElementsAre(Value("P"), QDate(2026, 1, 1), Value("AB"), Value("AC")));
    EXPECT_EQ(rest.text(), "(100/cena > 2 OR nula=1)");
}

TEST_F(Expressions, AFilterIsCheckedBeforeAnyRowIsRead) {
    // The faults hide where evaluation might not reach, such as behind an OR or in a branch of
    // IIF, yet the split has to report them.
    for (const char* text : {"stav = 1", "kod", "cena = 0 OR neznama = 1", "cena = 0 OR kod",
                             "IIF(cena > 5, datum = 'x', .T.)"})
        EXPECT_THAT(error_of<ExpressionError>([&] { split(text); }), Mentions(text));
}

}  // namespace
}  // namespace ravik

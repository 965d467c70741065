/*
 * Checks small routines that need no company: dates read from digits, shifted and counted periods,
 * contract terms, split amounts, text lists and account numbers. Cases mostly stand in tables of
 * input and expected result, and the input is streamed to name a case that fails.
 */
#include "frame/dates.h"
#include "frame/payment_texts.h"
#include "frame/text_lists.h"
#include "support/testing.h"

namespace ravik {
namespace {

TEST(Dates, AreReadFromDigits) {
    // Each row holds the same kind of case for both readers. Two-digit years turn over between 80
    // and 81: 80 is 2080, 81 is 1981. Ten digits are accepted with the year first, where the rest
    // is ignored, and refused with the day first. A day that does not exist, such as 30 February,
    // gives a null date.
    const std::tuple<const char*, const char*, QDate> cases[] = {
        {"800229", "290280", {2080, 2, 29}},
        {"811231", "311281", {1981, 12, 31}},
        {"2020051599", "15052020", {2020, 5, 15}},
        {"20200230", "1505202099", {}},
        {"      ", "0101xx", {}},
        {"", "", {}}};
    for (const auto& [year_first, day_first, date] : cases) {
        EXPECT_EQ(ymdctod(year_first), date) << year_first;
        EXPECT_EQ(dmyctod(day_first), date) << day_first;
    }
    // 1 January 1900 stands for an empty date, whatever the time of day.
    EXPECT_TRUE(emptydat(QDate()) && emptydat({QDate(1900, 1, 1), QTime(12, 0)}));
    EXPECT_FALSE(emptydat(QDate(1900, 1, 2)));
}

TEST(Periods, ShiftByEachRule) {
    using enum MonthRule;
    // LastMonth counts the starting month in, so 3 months from 11.2020 end in 01.2021. School also
    // leaves out July and August: 10 months from 01.2021 are January to June and September to
    // December. Under School, 12 months mean one school year and end in 06.2021, while
    // HungarianSchool counts them out, ten up to June and two from September, to 10.2021.
    const std::tuple<const char*, int, MonthRule, const char*> cases[] = {
        {"11.2020", 3, Plain, "02.2021"},
        {"05.2020", -13, Plain, "04.2019"},
        {"11.2020", 3, LastMonth, "01.2021"},
        {"05.2020", 0, LastMonth, "04.2020"},
        {"09.2020", 10, School, "06.2021"},
        {"01.2021", 10, School, "12.2021"},
        {"09.2020", 12, School, "06.2021"},
        {"09.2020", 20, School, "06.2022"},
        {"03.2021", 5, HungarianSchool, "09.2021"},
        {"09.2020", 12, HungarianSchool, "10.2021"},
        {"", 1, Plain, ""}};
    for (const auto& [start, months, rule, end] : cases)
        EXPECT_EQ(plusmy(start, months, rule), end) << start << " + " << months;
}

TEST(Periods, AreCountedWithAndWithoutHolidays) {
    // Both ends count, so a month to itself is 1, and going back from June to March is -3 + 1 =
    // -2. The school count leaves out the summer: March to July 2020 is 5 months, or 4 without
    // July.
    const std::tuple<QString, QString, int, int> cases[] = {
        {"05.2020", "05.2020", 1, 1},   {"06.2021", "03.2021", -2, -2},
        {"01.2020", "12.2021", 24, 20}, {"03.2020", "07.2020", 5, 4},
        {"03.2020", "08.2020", 6, 4},   {"03.2020", "09.2020", 7, 5},
        {"09.2020", "12.2021", 16, 16}};
    for (const auto& [from, to, plain, school] : cases) {
        EXPECT_EQ(plusmy(from, to, school_rule("HU")), plain) << from << to;
        EXPECT_EQ(plusmy(from, to, school_rule("SK")), school) << from << to;
    }
}

TEST(Dates, ATermEndsTheDayBeforeItsAnniversaryOrWithAShortMonth) {
    // The second argument is the number of months beyond the first, so 0 is a term of one month.
    // With true it is the full number, and 12 gives one year.
    EXPECT_EQ(addmontodat({2020, 1, 15}, 0), QDate(2020, 2, 14));
    EXPECT_EQ(addmontodat({2020, 1, 1}, 11), QDate(2020, 12, 31));
    EXPECT_EQ(addmontodat({2020, 1, 15}, 12, true), QDate(2021, 1, 14));
    // February has no 31st, so the term ends on the last day of the month and no further day is
    // taken off.
    EXPECT_EQ(addmontodat({2020, 1, 31}, 0), QDate(2020, 2, 29));
    EXPECT_EQ(addmontodat({}, 1), QDate());
}

TEST(Amounts, SplitIntoWholePartAndHundredths) {
    // The sign stays with the whole part, even on a zero as in -0|50, because the hundredths carry
    // none. Rounding comes before the split, so 1.999 gives 2|00.
    const std::pair<Decimal, const char*> cases[] = {
        {0, "|00"},        {12345.67_d, "12345|67"}, {-0.5_d, "-0|50"}, {0.05_d, "0|05"},
        {-1.5_d, "-1|50"}, {1.999_d, "2|00"},        {100, "100|00"}};
    for (const auto& [amount, boxes] : cases)
        EXPECT_EQ(u_convinttostr(amount) + '|' + u_convdestostr(amount), boxes);
    // A second argument of any value, false and null too, blanks zero and nothing else.
    for (const Value& beznul : {Value(true), Value(false), Value(), Value("x"), Value(0)}) {
        EXPECT_EQ(u_convdestostr(0, beznul), "");
        EXPECT_EQ(u_convdestostr(7, beznul), "00");
        EXPECT_EQ(u_convdestostr(-0.5_d, beznul), "50");
    }
}

TEST(Lists, AreJoinedAndSplit) {
    // The new piece is the first argument, the list so far the second. An empty list gets no
    // separator, and CRLF is a word for a line break.
    EXPECT_EQ(addtostring("c", addtostring(" b", addtostring("a", "")), "CRLF"), "a, b\r\nc");
    // Commas at the end yield empty elements, but a blank text yields no element at all.
    EXPECT_THAT(aretaz("a, b,,"), ElementsAre("a", "b", "", ""));
    EXPECT_THAT(aretaz(" "), IsEmpty());
}

TEST(Accounts, BecomeIbans) {
    // Prefix and number are padded with zeros to 6 and 10 digits. A missing bank code or an
    // account that is not a number gives an empty text, not an error.
    EXPECT_EQ(e_convucettoiban("19-8742637541 ", "1200"), "SK3112000000198742637541");
    EXPECT_EQ(e_convucettoiban("8742637541", ""), "");
    EXPECT_EQ(e_convucettoiban("účet", "1200"), "");
}

}  // namespace
}  // namespace ravik

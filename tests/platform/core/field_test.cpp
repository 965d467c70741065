/*
 * Checks how a Value converts to C++ types and how a Field brings a value, through fit, or a
 * written text, through parse, to its declared type. The cases run from tables, and whatever does
 * not fit has to surface as BadValue.
 */
#include "platform/core/field.h"

#include "support/testing.h"

namespace ravik {
namespace {

using namespace types;

TEST(Value, ConvertsOnlyBetweenKindredTypes) {
    EXPECT_EQ(Value(true).as<int>(), 1);
    EXPECT_EQ(Value("2026-12-31 08:00:00").as<QDate>(), QDate(2026, 12, 31));
    EXPECT_EQ(Value().as<QString>(), "");
    EXPECT_THROW(Value("12").as<int>(), BadValue);
    EXPECT_THROW(Value(12).as<QString>(), BadValue);
    EXPECT_TRUE(Value(" \t").is_empty());
    EXPECT_FALSE(Value(0.001_d).is_empty());
}

TEST(Field, HoldsAValueAsItsTypeAllows) {
    // Texts are cut to their width and lose trailing blanks, while a memo keeps them. The emoji
    // takes two UTF-16 units, so a cut after two units would split it and only "a" stays.
    const std::tuple<FieldType, Value, Value> cases[] = {
        {text(4), " ab cd", " ab"},
        {text(2), "a🙂", "a"},
        {memo, "a ", "a "},
        {number(5, 2), 99.994_d, 99.99_d},
        {number(5, 2), -9.99_d, -9.99_d},
        {integer, 2.5_d, 3},
        {logical, {}, false},
        {date, QDate(1900, 1, 1), QDate()},
        {date_time, DateTime({2026, 1, 1}, {1, 2, 3, 999}), DateTime({2026, 1, 1}, {1, 2, 3})},
    };
    for (const auto& [type, value, held] : cases)
        EXPECT_EQ((Field{"a", type}.fit(value)), held);
}

TEST(Field, RefusesByNameWhatDoesNotFit) {
    // Rounding comes before the check of the width: 99.995 becomes 100.00 and -10 becomes -10.00,
    // six characters each where five fit.
    const std::pair<FieldType, Value> cases[] = {
        {number(5, 2), 99.995_d}, {number(5, 2), -10}, {number(20), 1'000'000'000'000'000},
        {integer, 3'000'000'000}, {text(5), 1},        {date, QDate(10000, 1, 1)},
    };
    for (const auto& [type, value] : cases) {
        const Field field{"cena", type};
        EXPECT_THAT(error_of<BadValue>([&] { field.fit(value); }), Mentions("cena"));
    }
}

TEST(Field, ReadsTheTextsOfDataFiles) {
    const std::tuple<FieldType, const char*, Value> cases[] = {
        {number(6, 2), " 12,5 ", 12.5_d},
        {integer, "", 0},
        {logical, ".t.", true},
        {logical, "0", false},
        {date, "2026-12-31", QDate(2026, 12, 31)},
        {date, "31.12.2026", QDate(2026, 12, 31)},
    };
    for (const auto& [type, written, value] : cases)
        EXPECT_EQ((Field{"a", type}.parse(written)), value);
    for (const FieldType type : {integer, logical, date})
        EXPECT_THROW((Field{"a", type}.parse("12x")), BadValue);
}

}  // namespace
}  // namespace ravik

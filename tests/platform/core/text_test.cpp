/*
 * Checks the text helpers for trimming, padding, searching, Slovak sorting and number layout,
 * where widths and blanks decide the result.
 */
#include "platform/core/text.h"

#include "support/testing.h"

namespace ravik {
namespace {

TEST(Text, TrimsOnlyBlanksAndKeepsLengthsInCapitals) {
    EXPECT_EQ(alltrim("  \ta b\n "), "\ta b\n");
    // The usual capital of ß is two letters, which would lengthen the text.
    EXPECT_EQ(upper("ľščß"), "ĽŠČß");
    EXPECT_EQ(pad_left("12345", 3), "123");
    EXPECT_EQ(pad_right("a", -1), "");
}

TEST(Text, AStoredTextCountsAsFilledWithBlanks) {
    // "Nov" matches "Nov  " because the stored side is taken as padded, but "Novák" fails against
    // "Nov " since its fourth letter is no blank.
    const std::tuple<QString, QString, bool> cases[] = {
        {"Novák", "Nov", true},  {"Nov", "Nov  ", true},   {"Nov", "", true},
        {"Nov", "Novák", false}, {"Novák", "Nov ", false}, {"", "N", false},
    };
    for (const auto& [stored, searched, expected] : cases)
        EXPECT_EQ(matches(stored, searched), expected) << stored << '|' << searched;
}

TEST(Text, SortsAsASlovakDictionary) {
    QStringList names{"Žilina", "Chren", "Čaj", "Ivan", "cukor", "Hudák", "Zvolen"};
    // Č sorts as a letter after C, and Ch as one letter after H.
    std::ranges::sort(names, [](auto& a, auto& b) { return compare_slovak(a, b) < 0; });
    EXPECT_EQ(names.join(' '), "cukor Čaj Hudák Chren Ivan Zvolen Žilina");
}

TEST(Text, NumbersGiveUpDecimalsBeforeTheyOverflow) {
    // -12.56 needs six places, so at width 5 it drops to -12.6. 999.5 rounds to 1000, which no
    // longer fits three places even without decimals, and gives stars.
    const std::tuple<Decimal, int, const char*> cases[] = {
        {12.5_d, 7, "  12.50"}, {-12.56_d, 5, "-12.6"}, {99.99_d, 3, "100"}, {999.5_d, 3, "***"}};
    for (const auto& [number, width, text] : cases)
        EXPECT_EQ(number_text(number, width, 2), text);
    EXPECT_EQ(amount_text(-123456.785_d), "-123 456,79");
}

TEST(Text, FixedNumbersRoundHalvesAwayFromZeroAndNeverLoseADigit) {
    // Here the decimals stay: 123456.70 takes nine places and runs over its width of 8.
    const std::tuple<Decimal, int, const char*> cases[] = {
        {12.345_d, 8, "   12.35"}, {-0.005_d, 6, " -0.01"}, {123456.7_d, 8, "123456.70"}};
    for (const auto& [number, width, text] : cases)
        EXPECT_EQ(fixed_number(number, width, 2), text);
    EXPECT_EQ(amount_text(1000, 0), "1 000");
}

}  // namespace
}  // namespace ravik

#include "platform/core/decimal.h"

#include "support/testing.h"

namespace ravik {
namespace {

TEST(Decimal, RoundsHalvesAwayFromZero) {
    const std::tuple<Decimal, int, const char*> cases[] = {
        {2.675_d, 2, "2.68"},
        {-2.675_d, 2, "-2.68"},
        {0.5_d, 0, "1"},
        {-0.004_d, 2, "0.00"},
        {9.995_d, 2, "10.00"},
        {1250, -2, "1300"},
        {1'000'000'000'007.05_d, 2, "1000000000007.05"},
        {-1.5_d, 14, "-1.50000000000000"},
        {0, 3, "0.000"},
    };
    for (const auto& [number, decimals, text] : cases)
        EXPECT_EQ(number.text(decimals), text);
}

TEST(Decimal, CalculatesExactly) {
    EXPECT_EQ(0.1_d + 0.2_d, 0.3_d);
    EXPECT_EQ(-19.99_d * 1.23_d, -24.5877_d);
    EXPECT_EQ(Decimal(-2) / 3, -0.666666666667_d);
    EXPECT_EQ((999'999'999'999.5_d * 999'999'999'999).text(), "999999999998500000000000.5");
    EXPECT_THROW(Decimal(1) / 0, BadValue);
    EXPECT_THROW(Decimal(1'000'000'000'000) * 1'000'000'000'000, BadValue);
}

TEST(Decimal, TakesFromADoubleOnlyWhatItHolds) {
    EXPECT_EQ(Decimal::from_double(0.1 + 0.2), 0.3_d);
    EXPECT_EQ(Decimal::from_double(1.005, 2), 1.01_d);
    EXPECT_EQ(Decimal::from_double(123456789.12), 123456789.12_d);
    EXPECT_EQ((9999999999999.99_d).to_double(), 9999999999999.99);
}

TEST(Decimal, ReadsTexts) {
    EXPECT_EQ(Decimal::parse(u" -12,5 "), -12.5_d);
    for (const char* bad : {"", "-", "1.2.3", "12a", "1 2", "9999999999999999999999999999"})
        EXPECT_EQ(Decimal::parse(QString(bad)), std::nullopt) << bad;
    EXPECT_EQ(Decimal::leading(u"  12.5kg"), 12.5_d);
    EXPECT_EQ(Decimal::leading(u"kg"), 0);
}

}  // namespace
}  // namespace ravik

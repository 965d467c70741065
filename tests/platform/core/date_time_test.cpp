#include "platform/core/date_time.h"

#include "support/testing.h"

namespace ravik {
namespace {

using namespace std::chrono_literals;

QString shown(std::optional<DateTime> moment) {
    return moment ? date_time_text(*moment) : "refused";
}

TEST(DateTime, ReadsWhatPeopleType) {
    const std::pair<QString, const char*> cases[] = {
        {"1. 2. 2026", "01.02.2026 00:00:00"},
        {"31/12/80 8:05", "31.12.2080 08:05:00"},
        {"1-1-81 23:59:59", "01.01.1981 23:59:59"},
        {"  .  .    ", ""},
        {"29.2.2026", "refused"},
        {"1.1.2026 24:00", "refused"},
        {"1.1.202", "refused"},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(shown(parse_date_time(text)), expected) << text;
    EXPECT_EQ(parse_date(u"1.1.2026 8:05"), std::nullopt);
}

TEST(DateTime, ReadsWhatDatabasesAnswer) {
    const std::pair<QString, const char*> cases[] = {
        {"2026-12-31", "31.12.2026 00:00:00"},
        {"2026-12-31T08:05", "31.12.2026 08:05:00"},
        {"2026-12-31 08:05:09.997", "31.12.2026 08:05:09"},
        {" ", ""},
        {"2026-12-3", "refused"},
        {"2026-12-31 8:05", "refused"},
        {"2O26-12-31", "refused"},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(shown(parse_iso(text)), expected) << text;
}

TEST(DateTime, CountsAcrossMidnightAndEmptyStaysFirst) {
    const DateTime start({2026, 1, 1}, {0, 30});
    EXPECT_EQ(iso_text(start - 1h), "2025-12-31 23:30:00");
    EXPECT_EQ((start + 49h) - start, 49h);
    EXPECT_EQ(DateTime() + 1h, DateTime());
    EXPECT_EQ(start - DateTime(), 0h);
    EXPECT_LT(DateTime(), DateTime(QDate(1, 1, 1)));
}

TEST(DateTime, IsoTextHasItsPlacesFilled) {
    const std::pair<DateTime, const char*> cases[] = {
        {DateTime({1, 2, 3}, {4, 5, 6}), "0001-02-03 04:05:06"},
        {DateTime({999, 12, 31}), "0999-12-31 00:00:00"},
        {DateTime({9999, 10, 9}, {23, 59, 59}), "9999-10-09 23:59:59"},
        {DateTime(), ""},
    };
    for (const auto& [moment, text] : cases)
        EXPECT_EQ(iso_text(moment), text);
    EXPECT_EQ(iso_text(QDate(2026, 7, 1)), "2026-07-01");
    EXPECT_EQ(iso_text(QDate()), "");
}

}  // namespace
}  // namespace ravik

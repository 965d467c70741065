/*
 * Checks that a Setting supplies its default until Settings holds a usable value under its name,
 * and that it reads written text by its own type.
 */
#include "platform/core/settings.h"

#include "support/testing.h"

namespace ravik {
namespace {

constexpr Setting<int> days{"days", 21, "A whole number."};
constexpr Setting<Decimal> rate{"rate", 1.25_d, "A number."};
constexpr Setting<bool> prints{"prints", true, "A logical."};
constexpr Setting<QString> title{"title", "Servis", "A text."};

TEST(Settings, TheDefaultHoldsUntilAValueOfTheRightTypeIsSet) {
    Settings settings;
    EXPECT_EQ(settings[rate], 1.25_d);
    EXPECT_TRUE(settings[prints]);
    // Names are found whatever their case and outer blanks, and a stored 0 counts as set.
    settings.set(" DAYS ", 0);
    // A number under a text setting is passed over on reading, so the default still shows.
    settings.set("title", 5);
    settings.set(prints, false);
    EXPECT_EQ(settings[days], 0);
    EXPECT_EQ(settings[title], "Servis");
    EXPECT_FALSE(settings[prints]);
    settings.remove("Days");
    EXPECT_EQ(settings[days], 21);
}

TEST(Settings, ATextIsReadByTheDeclaredType) {
    EXPECT_EQ(rate.parse("30,126"), Value(30.126_d));
    EXPECT_EQ(title.parse("007"), Value("007"));
    EXPECT_THAT(error_of<BadValue>([] { days.parse("soon"); }), Mentions("days"));
}

}  // namespace
}  // namespace ravik

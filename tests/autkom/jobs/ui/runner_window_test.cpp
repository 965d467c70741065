/*
 * Shows the runner's window and checks that descriptions and progress reach its widgets.
 */
#include "autkom/jobs/ui/runner_window.h"

#include "support/ui/windows.h"

#include <QLabel>
#include <QProgressBar>

namespace ravik {
namespace {

TEST(RunnerWindow, ShowsTheJobAndHowFarItHasCome) {
    RunnerWindow window;
    show_window(window);
    EXPECT_EQ(window.lblpopis()->text(), "Komunikácia");
    window.describe_job("Odosielanie stavu opráv na WWW server...");
    window.set({true, "prvy@firma.sk", 3, 10});
    EXPECT_EQ(window.lbltepl()->text(), "prvy@firma.sk");
    EXPECT_EQ(window.oletep()->maximum(), 10);
    EXPECT_EQ(window.oletep()->value(), 3);
    screenshot(window, "riziver");

    // The total set above is 10, so 11 is out of range and the bar must stay at 3.
    window.move_to(11);
    EXPECT_EQ(window.oletep()->value(), 3) << "a count beyond the total leaves the bar";
    // close() returns false when the window rejects the closing.
    EXPECT_FALSE(window.close()) << "a person cannot close it";
    EXPECT_TRUE(window.isVisible());
}

}  // namespace
}  // namespace ravik

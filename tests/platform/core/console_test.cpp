#include "platform/core/console.h"

#include "support/testing.h"

#include <sstream>

namespace ravik {
namespace {

TEST(Console, AnswersWithoutWaitingAndNeverRetries) {
    const std::tuple<Buttons, Answer, Answer, Answer> cases[] = {
        {Buttons::YesNo, Answer::No, Answer::No, Answer::Yes},
        {Buttons::OkCancel, Answer::Cancel, Answer::Cancel, Answer::Ok},
        {Buttons::RetryCancel, Answer::Retry, Answer::Cancel, Answer::Cancel},
    };
    std::ostringstream out;
    for (const auto& [buttons, usual, alone, told_yes] : cases) {
        const Message question{.buttons = buttons, .default_answer = usual};
        EXPECT_EQ(ConsoleDialogs(out, false).show(question), alone);
        EXPECT_EQ(ConsoleDialogs(out, true).show(question), told_yes);
    }
}

TEST(Console, WritesMessagesButNotNoticesOrShortJobs) {
    std::ostringstream out;
    ConsoleDialogs dialogs(out, false);
    ConsoleProgress progress(out);
    const ProgressScope job(progress, "Záloha", 10);
    dialogs.notice("Pracujem");
    dialogs.ask("Prvý\n\rdruhý\rtretí?", "Obnova", Answer::No);
    EXPECT_EQ(out.str(), "Obnova: Prvý\ndruhý\ntretí? [Nie]\n");
}

}  // namespace
}  // namespace ravik

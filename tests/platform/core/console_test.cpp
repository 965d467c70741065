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

TEST(Console, OnlyAPersonAtTheTerminalAnswersWhatNeedsAPerson) {
    // What the person types, or nobody there; then the answer of each kind of question.
    const std::tuple<const char*, std::optional<QString>, Answer, Answer, Answer> cases[] = {
        {"Enter goes on", QString(), Answer::Ok, Answer::Yes, Answer::Retry},
        {"an answer ends", QString("n"), Answer::Cancel, Answer::No, Answer::Cancel},
        {"the input ended", std::nullopt, Answer::Cancel, Answer::No, Answer::Cancel},
    };
    for (const auto& [meaning, typed, insert, again, retry] : cases) {
        SCOPED_TRACE(meaning);
        std::ostringstream out;
        int asked = 0;
        ConsoleDialogs dialogs(out, true, [&] {
            ++asked;
            return typed;
        });
        const auto shown = [&](Buttons buttons) {
            return dialogs.show({"Vložte disketu č. 2",
                                 "Výmena diskety",
                                 Icon::Warning,
                                 buttons,
                                 Answer::Yes,
                                 {},
                                 true});
        };
        EXPECT_EQ(shown(Buttons::Ok), insert);
        EXPECT_EQ(shown(Buttons::YesNo), again);
        EXPECT_EQ(shown(Buttons::RetryCancel), retry);
        EXPECT_EQ(asked, 3);
        EXPECT_THAT(out.str(), testing::StartsWith("Výmena diskety: Vložte disketu č. 2\n[Enter"));
    }
    // Without a terminal the work ends, whatever the answer Yes of the command line.
    std::ostringstream out;
    ConsoleDialogs nobody(out, true);
    const std::pair<Buttons, Answer> endings[] = {{Buttons::Ok, Answer::Cancel},
                                                  {Buttons::YesNo, Answer::No},
                                                  {Buttons::RetryCancel, Answer::Cancel}};
    for (const auto& [buttons, ending] : endings)
        EXPECT_EQ(
            nobody.show({"Vložte disketu", {}, Icon::Warning, buttons, Answer::Yes, {}, true}),
            ending);
    EXPECT_THAT(out.str(), testing::HasSubstr("nikto neodpovedá"));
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

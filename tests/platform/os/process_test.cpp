#include "platform/os/process.h"

#include "support/files.h"
#include "support/testing.h"

namespace ravik {
namespace {

using namespace std::chrono_literals;

TEST(Process, ArgumentsArriveUnreadAndResultsComeBack) {
    const TempFolder folder;
    folder.write("here", "in folder,");
    const ProgramResult result = run_program(
        {"sh", {"-c", "cat here -; printf %s \"$0\" >&2; exit 3", "$(id); 'a' *"}, folder.path()},
        60s, "input");
    EXPECT_EQ(result.exit_code, 3);
    EXPECT_EQ(result.output, "in folder,input");
    EXPECT_EQ(result.errors, "$(id); 'a' *");
}

TEST(Process, FailuresAreTold) {
    const std::tuple<Command, std::chrono::milliseconds, const char*> cases[] = {
        {{"true; true"}, 60s, "nedá spustiť"},
        {{"sh", {"-c", "kill -KILL $$"}}, 60s, "havaroval"},
        {{"sh", {"-c", "sleep 600 & sleep 600"}}, 50ms, "neskončil včas"},
    };
    for (const auto& [command, limit, text] : cases)
        EXPECT_THAT(error_of<ProgramError>([&] { run_program(command, limit); }), Mentions(text));
    EXPECT_THROW(start_program({"/no/such/program"}), ProgramError);
}

}  // namespace
}  // namespace ravik

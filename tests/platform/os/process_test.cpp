#include "platform/os/process.h"

#include "platform/os/files.h"

#include "support/files.h"
#include "support/testing.h"

#include <QScopeGuard>
#include <sys/stat.h>
#include <thread>

namespace ravik {
namespace {

using namespace std::chrono_literals;

TEST(Process, ArgumentsArriveUnreadAndResultsComeBack) {
    const TempFolder folder;
    folder.write("here", "in folder,");
    // The argument after the script becomes $0 and is printed unchanged, so nothing on the way
    // expanded it. The dash makes cat read standard input after the file, which shows both the
    // working folder and the input at once. Exit code 3 is a result, not an error.
    const ProgramResult result = run_program(
        {"sh", {"-c", "cat here -; printf %s \"$0\" >&2; exit 3", "$(id); 'a' *"}, folder.path()},
        60s, "input");
    EXPECT_EQ(result.exit_code, 3);
    EXPECT_EQ(result.output, "in folder,input");
    EXPECT_EQ(result.errors, "$(id); 'a' *");
}

TEST(Process, FailuresAreTold) {
    // The first command is taken whole as a program name, not as a shell line, so it cannot start.
    // In the last, the background sleep inherits the output and could hold it open, yet the limit
    // must still end the wait.
    const std::tuple<Command, std::chrono::milliseconds, const char*> cases[] = {
        {{"true; true"}, 60s, "nedá spustiť"},
        {{"sh", {"-c", "kill -KILL $$"}}, 60s, "havaroval"},
        {{"sh", {"-c", "sleep 600 & sleep 600"}}, 50ms, "neskončil včas"},
    };
    for (const auto& [command, limit, text] : cases)
        EXPECT_THAT(error_of<ProgramError>([&] { run_program(command, limit); }), Mentions(text));
    EXPECT_THROW(start_program({"/no/such/program"}), ProgramError);
}

TEST(Process, AWatchedStartTellsAnEarlyEndAndLeavesALongRunAlone) {
    const TempFolder folder;
    EXPECT_EQ(start_program_watched({"sh", {"-c", "exit 4"}}, 5s), 4);
    EXPECT_EQ(start_program_watched({"sh", {"-c", "printf x > here"}, folder.path()}, 5s), 0);
    EXPECT_EQ(read_file(folder / "here"), "x");
    // A program that cannot be started reports 127, the shell's code for a command not found,
    // instead of throwing.
    EXPECT_EQ(start_program_watched({"/no/such/program"}, 5s), 127);
    // One that outlives the watch goes on by itself, and is not waited for.
    EXPECT_EQ(
        start_program_watched({"sh", {"-c", "sleep 1; printf y > late"}, folder.path()}, 50ms),
        std::nullopt);
    // Polls for at most 100 times 50 ms, five seconds, for a file due after about one.
    for (int wait = 0; wait < 100 && !file_exists(folder / "late"); ++wait)
        std::this_thread::sleep_for(50ms);
    EXPECT_EQ(read_file(folder / "late"), "y");
}

TEST(Process, TheDesktopIsHandedAWholeFileOrAnAddressAndAnOpenerThatTakesNothingFails) {
    const TempFolder folder;
    // Writes its argument to a file named after itself, and exits with 3 for one particular
    // address. It uses only shell builtins, because PATH will hold nothing but its own folder.
    const QString opener =
        folder.write("bin/xdg-open", "#!/bin/sh\n[ \"$1\" = https://example.sk/x ] && exit 3\n"
                                     "printf %s \"$1\" > \"$0.seen\"\n");
    ::chmod(QFile::encodeName(opener), 0700);
    const QByteArray path = qgetenv("PATH");
    const auto back = qScopeGuard([&] { qputenv("PATH", path); });
    qputenv("PATH", QFile::encodeName(folder / "bin"));

    // A relative file name is completed with the folder given, so the opener sees an absolute
    // path.
    open_on_desktop(QUrl::fromLocalFile("a b.pdf"), folder.path());
    EXPECT_EQ(read_file(opener + ".seen"), QFile::encodeName(folder / "a b.pdf"));
    EXPECT_TRUE(opens_on_desktop(QUrl("mailto:jan@example.sk")));
    EXPECT_EQ(read_file(opener + ".seen"), "mailto:jan@example.sk");
    EXPECT_THAT(error_of<ProgramError>([] { open_on_desktop(QUrl("https://example.sk/x")); }),
                Mentions("kódom 3"));
    EXPECT_FALSE(opens_on_desktop(QUrl("https://example.sk/x")));

    // With no opener to be found, the answer is false rather than an exception.
    qputenv("PATH", QFile::encodeName(folder / "none"));
    EXPECT_FALSE(opens_on_desktop(QUrl::fromLocalFile(folder / "a b.pdf")));
}

}  // namespace
}  // namespace ravik

// The desktop program's command line, as a real process.

#include "support/files.h"
#include "support/processes.h"

namespace ravik {
namespace {

TEST(ServisCommand, AnswersItsCommandLineWithTheCommonExitCodes) {
    const TempFolder program;
    const QString servis = program_path("servis");
    const Outcome help = run(servis, {"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_THAT(help.out.toStdString(), testing::HasSubstr("Usage: servis [-C PROGRAM_FOLDER]"));
    EXPECT_EQ(run(servis, {"--version"}).status, 0);

    const Outcome wrong = run(servis, {"-C", program.path(), "order"});
    EXPECT_EQ(wrong.status, 2);
    EXPECT_THAT(wrong.err.toStdString(), testing::HasSubstr("unknown argument order"));

    // Nobody can log in where nobody waits, and the empty folder stays empty.
    const Outcome batch = run(servis, {"-C", program.path(), "--batch"});
    EXPECT_EQ(batch.status, 1);
    EXPECT_THAT(batch.err.toStdString(), testing::HasSubstr("needs a display"));
    EXPECT_TRUE(program.files().isEmpty());
}

}  // namespace
}  // namespace ravik

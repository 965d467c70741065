// Tax forms from the command line, without a display.

#include "platform/os/files.h"
#include "support/files.h"
#include "support/processes.h"
#include "support/testing.h"

namespace ravik {
namespace {

TEST(FdfCommand, FillsAFormThroughItsDataProgramAndRefusesOneWithoutDataOrUnknown) {
    const TempFolder program;
    const TempFolder out;
    qunsetenv("DISPLAY");
    const auto ravik = [&](const QStringList& words) {
        return run(program_path("ravik"), QStringList{"-C", program.path()} + words);
    };
    ASSERT_EQ(ravik({"init", "--demo", "--orders", "1"}).status, 0);
    const struct {
        const char* form;
        const char* message;
    } cases[] = {
        {"zoznam-c.fdf", "nemá pripravené údaje"},
        {"nic-c.fdf", "nie je medzi predlohami"},
    };
    for (const auto& each : cases) {
        const Outcome outcome = ravik({"fdf", "--company", "DEMO", each.form, out / "a.fdf"});
        EXPECT_EQ(outcome.status, 1) << each.form;
        EXPECT_THAT(outcome.err, Mentions(each.message));
        EXPECT_FALSE(QFile::exists(out / "a.fdf"));
    }
    const Outcome filled = ravik({"fdf", "--company", "DEMO", "vzor-c.fdf", out / "a.fdf"});
    ASSERT_EQ(filled.status, 0) << filled.err.toStdString();
    EXPECT_THAT(QString::fromLatin1(read_file(out / "a.fdf")),
                testing::AllOf(Mentions("%FDF-1.2"), Mentions("/T (meno)")));
    EXPECT_TRUE(QFile::exists(out / "vzor-print.pdf"));
}

}  // namespace
}  // namespace ravik

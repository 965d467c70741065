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
    // The sample with pages has a data program too: its records fill two pages.
    const Outcome pages = ravik({"fdf", "--company", "DEMO", "zoznam-c.fdf", out / "z.fdf"});
    ASSERT_EQ(pages.status, 0) << pages.err.toStdString();
    EXPECT_THAT(QString::fromLatin1(read_file(out / "z.fdf")), Mentions("<< /T (2)/Kids"));

    // From the template files of the program folder, the FDF names the PDF lying there.
    const QStringList from_files{"fdf",     "--company",  "DEMO",
                                 "--files", "vzor-c.fdf", out / "c.fdf"};
    const Outcome missing = ravik(from_files);
    EXPECT_EQ(missing.status, 1);
    EXPECT_THAT(missing.err, Mentions("Chýba vzorový FDF súbor (" +
                                      (program / "DRSR_VZORY/vzor-c.fdf").toLower() + ")"));
    // As the template files do, it names its PDF by the name alone.
    program.write("DRSR_VZORY/vzor-c.fdf", read_file(source_path("resources/tax_forms/vzor-c.fdf"))
                                               .replace("vzor-c.pdf", "vzor-print.pdf"));
    const Outcome from_file = ravik(from_files);
    ASSERT_EQ(from_file.status, 0) << from_file.err.toStdString();
    EXPECT_THAT(QString::fromLatin1(read_file(out / "c.fdf")),
                testing::AllOf(Mentions("/F (" + program / "DRSR_VZORY/vzor-print.pdf" + ")"),
                               Mentions("/V (1250.50)/T (R1)")));

    // The official templates are loaded by the user; a folder without any says so.
    const TempFolder official;
    official.write("DPFO-c.fdf", "%FDF-1.2\n<< /V ()/T (r1)>>\n%%EOF\n");
    official.write("DPFO-c.pdf", "%PDF");
    const Outcome loaded = ravik({"fdf", "load", official.path()});
    ASSERT_EQ(loaded.status, 0) << loaded.err.toStdString();
    EXPECT_THAT(loaded.out, Mentions("Načítané predlohy: 1"));
    const Outcome none = ravik({"fdf", "load", out / "nic"});
    EXPECT_EQ(none.status, 1);
    EXPECT_THAT(none.err, Mentions("nie je žiadna predloha FDF"));
    const Outcome refused = ravik({"fdf", "--company", "DEMO", "DPFO-c.fdf", out / "b.fdf"});
    EXPECT_EQ(refused.status, 1);
    EXPECT_THAT(refused.err, Mentions("formulár účtovníctva alebo miezd"));
}

}  // namespace
}  // namespace ravik

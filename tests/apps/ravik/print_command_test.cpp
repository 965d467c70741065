// Printing and exporting from the command line, without a display.

#include "platform/os/files.h"
#include "support/files.h"
#include "support/processes.h"
#include "support/testing.h"

#include <sys/stat.h>
#include <unistd.h>

namespace ravik {
namespace {

// Runs the printing and exporting commands as separate processes, with a new demo installation of
// three orders and an empty output folder for each test. Results are read back with other programs
// where content matters, and otherwise judged by exit status, messages and the folder's listing.
// Status 1 stands for a request that failed on its data, report or output path, and status 2 for
// arguments refused as such, like a count of 0 or an unknown extension.
class PrintCommand : public testing::Test {
protected:
    PrintCommand() { EXPECT_EQ(ravik({"init", "--demo", "--orders", "3"}).status, 0); }

    Outcome ravik(const QStringList& words) const {
        qunsetenv("DISPLAY");
        return run(program_path("ravik"), QStringList{"-C", program.path()} + words);
    }

    const TempFolder program;
    const TempFolder out;
};

TEST_F(PrintCommand, PrintsASheetAndExportsATableByTheFilesExtension) {
    const Outcome printed =
        ravik({"print", "--company", "DEMO", "V_PRIJZAK", "26000001", out / "list.pdf"});
    ASSERT_EQ(printed.status, 0) << printed.err;
    // The dash makes pdftotext write to standard output, where the order's number must be found as
    // real text.
    EXPECT_THAT(run("pdftotext", {out / "list.pdf", "-"}).out, Mentions("26000001"));

    for (const char* file :
         {"zakazky.xlsx", "zakazky.xls", "zakazky.csv", "zakazky.xml", "zakazky.dbf"}) {
        const Outcome exported = ravik({"export", "--company", "DEMO", "zakazka", out / file});
        EXPECT_EQ(exported.status, 0) << exported.err;
        EXPECT_TRUE(QFile::exists(out / file)) << file;
    }
    // The expected 3 is the number of orders the fixture asks for with --orders, so the two must
    // be changed together.
    EXPECT_THAT(python("import dbfread, sys\n"
                       "print(len(list(dbfread.DBF(sys.argv[1], encoding='cp1250'))))\n",
                       {out / "zakazky.dbf"}),
                Mentions("3"));
    EXPECT_EQ(ravik({"export", "--company", "DEMO", "zakazka", out / "zakazky.ods"}).status, 2);
}

TEST_F(PrintCommand, BadInputGivesOneMessageExitOneAndNoFile) {
    // An unknown order, an unknown report and a folder that does not exist. The output path must
    // stay last in each list, because the loop takes it from there.
    const QStringList cases[] = {
        {"V_PRIJZAK", "99999999", out / "a.pdf"},
        {"V_NIC", "26000001", out / "b.pdf"},
        {"V_PRIJZAK", "26000001", out / "chyba/c.pdf"},
    };
    for (const QStringList& words : cases) {
        const Outcome outcome = ravik(QStringList{"print", "--company", "DEMO"} + words);
        EXPECT_EQ(outcome.status, 1) << words.join(' ');
        // With the final line end trimmed, a message of one line holds no line break.
        EXPECT_EQ(outcome.err.trimmed().count('\n'), 0) << outcome.err;
        EXPECT_FALSE(QFile::exists(words.last()));
    }
    EXPECT_EQ(out.files(), QStringList());
}

TEST_F(PrintCommand, AReportIsNamedByItsBareName) {
    // Real copies of the report lie in the company's folder, so a refusal of the paths leading to
    // them cannot be put down to a missing file.
    for (const char* file : {"V_PRIJZAK.FRX", "V_PRIJZAK.FRT"})
        program.write(QString("DEMO/cudzie/") + file,
                      read_file(source_path(QString("resources/reports/") + file)));
    for (const QString& report : {QString("cudzie/V_PRIJZAK"), QString("DEMO/cudzie/V_PRIJZAK"),
                                  program / "DEMO/cudzie/V_PRIJZAK", QString("../../etc/passwd")}) {
        const Outcome outcome =
            ravik({"print", "--company", "DEMO", report, "26000001", out / "a.pdf"});
        EXPECT_EQ(outcome.status, 1) << report;
        EXPECT_THAT(outcome.err, Mentions("nesmie obsahovať cestu")) << report;
        // The message must speak of the path alone and not name a report file that was looked for.
        EXPECT_THAT(outcome.err, Not(Mentions(".FRX")));
    }
    EXPECT_EQ(out.files(), QStringList());
}

TEST_F(PrintCommand, AnExportOfBadInputGivesOneMessageExitOneAndNoFile) {
    // One unknown table, then a missing folder for three formats.
    const QStringList cases[] = {
        {"nictakeho", out / "a.csv"},
        {"zakazka", out / "chyba/b.xlsx"},
        {"zakazka", out / "chyba/c.xls"},
        {"zakazka", out / "chyba/d.dbf"},
    };
    for (const QStringList& words : cases) {
        const Outcome outcome = ravik(QStringList{"export", "--company", "DEMO"} + words);
        EXPECT_EQ(outcome.status, 1) << words.join(' ');
        EXPECT_EQ(outcome.err.trimmed().count('\n'), 0) << outcome.err;
    }
    // The listing of the whole folder would also reveal a temporary or half-written file under
    // another name.
    EXPECT_EQ(out.files(), QStringList());
}

TEST_F(PrintCommand, AnOutputThatAnotherAccountMadeFirstNeitherLeadsElsewhereNorStaysItsOwn) {
    // Another account, which the tests running as root stand in for by giving files away.
    constexpr uid_t other = 4242;
    // lchown changes a link itself rather than the file it points to, which matters for the links
    // made below. Giving files away takes root, hence the hint in the message.
    const auto give_away = [](const QString& path) {
        EXPECT_EQ(::lchown(QFile::encodeName(path), other, other), 0) << "not root";
    };
    const QString theirs = out.write("theirs.txt", "theirs");
    give_away(theirs);
    const QStringList printing{"print", "--company", "DEMO", "V_PRIJZAK", "26000001"};
    const QStringList exporting{"export", "--company", "DEMO", "zakazka"};
    for (const QStringList& words : {exporting, printing}) {
        for (const char* extension : {".csv", ".dbf", ".pdf"}) {
            // Skips the pairs that do not belong together. Printing with .csv compares true with
            // false and is skipped, while printing with .pdf compares true with true and runs.
            // That leaves .csv and .dbf for exporting and .pdf for printing.
            if ((words == printing) != (QString(extension) == ".pdf"))
                continue;
            const QString touched = out.write(QString("sec2") + extension, "");
            give_away(touched);
            ::chmod(QFile::encodeName(touched), 0644);
            const QString link = out / (QString("x") + extension);
            QFile::link(theirs, link);
            give_away(link);

            // An ordinary file of another account may be replaced, but the result must belong to
            // the caller. Its mode must be 0640 and not the 0644 set before, so neither owner nor
            // rights are carried over.
            const Outcome replacing = ravik(words + QStringList{touched});
            EXPECT_EQ(replacing.status, 0) << replacing.err;
            // The struct starts zeroed, so after a failed stat the mode would read 0 and miss the
            // expected 0640, even though user 0 would match root.
            struct stat status {};
            ::stat(QFile::encodeName(touched), &status);
            EXPECT_EQ(status.st_uid, ::geteuid()) << extension;
            EXPECT_EQ(status.st_gid, ::getegid()) << extension;
            EXPECT_EQ(status.st_mode & 0777, 0640) << extension;

            // A link of another account is refused instead of followed, and the unchanged text of
            // its target proves that nothing was written through it.
            const Outcome through = ravik(words + QStringList{link});
            EXPECT_EQ(through.status, 1) << extension;
            EXPECT_THAT(through.err, Mentions("odkaz iného používateľa")) << extension;
            EXPECT_EQ(out.read("theirs.txt"), "theirs") << extension;
        }
    }
}

TEST_F(PrintCommand, IssuesQrLabelsAndPrintsTheCommandSheet) {
    // Zero, a word that is no number, and a count that is too large are refused as arguments.
    for (const char* count : {"0", "x", "1001"}) {
        const Outcome refused = ravik({"qr-labels", "--company", "DEMO", count, out / "a.pdf"});
        EXPECT_EQ(refused.status, 2) << count;
    }
    const Outcome labels = ravik({"qr-labels", "--company", "DEMO", "2", out / "qr.pdf"});
    ASSERT_EQ(labels.status, 0) << labels.err;
    const Outcome sheet = ravik({"command-sheet", "--company", "DEMO", out / "cmd.pdf"});
    ASSERT_EQ(sheet.status, 0) << sheet.err;
    const QString text = run("pdftotext", {out / "qr.pdf", "-"}).out;
    // The caption appears once on each label, so two labels give two.
    EXPECT_EQ(text.count("Stav opravy"), 2);
    EXPECT_THAT(run("pdftotext", {out / "cmd.pdf", "-"}).out, Mentions("CMD_CMD_SAVE"));
    // The list is compared in order and in full, which also shows that the refused counts left no
    // a.pdf.
    EXPECT_EQ(out.files(), QStringList({"cmd.pdf", "qr.pdf"}));
}

}  // namespace
}  // namespace ravik

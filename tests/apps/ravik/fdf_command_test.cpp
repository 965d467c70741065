// Tax forms from the command line, without a display.

#include "platform/os/files.h"
#include "platform/store/database.h"
#include "support/files.h"
#include "support/processes.h"
#include "support/testing.h"

namespace ravik {
namespace {

// Drives the built program as a separate process, as a user would from a shell, and judges it by
// exit status, messages and the files it leaves. Every test starts with init in a temporary
// program folder, since the later commands work on the database made there. Templates are loaded
// from folders the tests fill with copies of the sample form under other names, then written out
// as an FDF with its PDF. The steps within a test build on one another, so their order matters.
// Finished FDFs are handed to pdftk together with their PDF, which shows that another program
// accepts them.
TEST(FdfCommand, FillsAFormThroughItsDataProgramAndRefusesOneWithoutDataOrUnknown) {
    const TempFolder program;
    const TempFolder out;
    qunsetenv("DISPLAY");
    // The -C option and folder go before the words of the command, so no call can touch an
    // installation outside the temporary folder.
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
        // The refused call aims at the same a.fdf that the successful one writes below. Its
        // absence here shows that the later content comes from that later call alone.
        const Outcome outcome = ravik({"fdf", "--company", "DEMO", each.form, out / "a.fdf"});
        EXPECT_EQ(outcome.status, 1) << each.form;
        EXPECT_THAT(outcome.err, Mentions(each.message));
        EXPECT_FALSE(QFile::exists(out / "a.fdf"));
    }
    const Outcome filled = ravik({"fdf", "--company", "DEMO", "vzor-c.fdf", out / "a.fdf"});
    ASSERT_EQ(filled.status, 0) << filled.err.toStdString();
    EXPECT_THAT(QString::fromLatin1(read_file(out / "a.fdf")),
                testing::AllOf(Mentions("%FDF-1.2"), Mentions("/T (meno)")));
    // The PDF is put beside the FDF without being asked for. Its name comes from the template's,
    // with the ending -c.fdf turned into -print.pdf: vzor-c.fdf gives vzor-print.pdf.
    EXPECT_TRUE(QFile::exists(out / "vzor-print.pdf"));
    // The sample with pages has a data program too: its records fill two pages.
    const Outcome pages = ravik({"fdf", "--company", "DEMO", "zoznam-c.fdf", out / "z.fdf"});
    ASSERT_EQ(pages.status, 0) << pages.err.toStdString();
    // A field named 2 that has children is how the second page shows in the FDF.
    EXPECT_THAT(QString::fromLatin1(read_file(out / "z.fdf")), Mentions("<< /T (2)/Kids"));

    // From the template files of the program folder, the FDF names the PDF lying there.
    const QStringList from_files{"fdf",     "--company",  "DEMO",
                                 "--files", "vzor-c.fdf", out / "c.fdf"};
    // This has to run before the template is put into the folder. The message gives the whole path
    // in lower case, hence toLower on the expected text.
    const Outcome missing = ravik(from_files);
    EXPECT_EQ(missing.status, 1);
    EXPECT_THAT(missing.err, Mentions("Chýba vzorový FDF súbor (" +
                                      (program / "DRSR_VZORY/vzor-c.fdf").toLower() + ")"));
    // As the template files do, it names its PDF by the name alone.
    program.write("DRSR_VZORY/vzor-c.fdf", read_file(source_path("resources/tax_forms/vzor-c.fdf"))
                                               .replace("vzor-c.pdf", "vzor-print.pdf"));
    // The same words as before now succeed, so the template file was all that was lacking.
    const Outcome from_file = ravik(from_files);
    ASSERT_EQ(from_file.status, 0) << from_file.err.toStdString();
    EXPECT_THAT(QString::fromLatin1(read_file(out / "c.fdf")),
                testing::AllOf(Mentions("/F (" + program / "DRSR_VZORY/vzor-print.pdf" + ")"),
                               Mentions("/V (1250.50)/T (R1)")));

    // The official templates are loaded by the user, under their whole names, in the category
    // of their folder; loading them again replaces them. A folder without any says so.
    const TempFolder official;
    // The name has 41 characters, and the query below finds its row only if it was stored uncut.
    const QString form = "Danove_priznanie_k_DPH_2026_verzia2-c.fdf";
    official.write("DPH/" + form, read_file(source_path("resources/tax_forms/vzor-c.fdf")));
    // QString::replace changes the string it is called on, so it works on a copy of the constant
    // name.
    official.write("DPH/" + QString(form).replace(".fdf", ".pdf"),
                   read_file(source_path("resources/tax_forms/vzor-c.pdf")));
    for (int time = 0; time < 2; ++time) {
        const Outcome loaded = ravik({"fdf", "load", official / "DPH"});
        ASSERT_EQ(loaded.status, 0) << loaded.err.toStdString();
        EXPECT_THAT(loaded.out, Mentions("Načítané predlohy: 1"));
    }
    // The trimmed output equals DPH only for a single row. Had the second load added a row instead
    // of replacing the first, the output would hold DPH twice, on two lines.
    EXPECT_EQ(run("sqlite3", {program / "ravik.db",
                              "SELECT kategoria FROM fdf_vzory WHERE vzor = '" + form + "'"})
                  .out.trimmed(),
              "DPH");
    // The folder out/nic is never created, so this covers a path that does not exist.
    const Outcome none = ravik({"fdf", "load", out / "nic"});
    EXPECT_EQ(none.status, 1);
    EXPECT_THAT(none.err, Mentions("nie je žiadna predloha FDF"));
    // A loaded form has no data program: it is written as its template stands.
    const Outcome blank = ravik({"fdf", "--company", "DEMO", form, out / "b.fdf"});
    ASSERT_EQ(blank.status, 0) << blank.err.toStdString();
    // One whose data program belongs to the accounting module is refused.
    run("sqlite3", {program / "ravik.db",
                    "UPDATE fdf_vzory SET prgstru = 'u_dph_data' WHERE vzor = '" + form + "'"});
    // b.fdf had to be written before the update, because from then on the same form is refused.
    const Outcome refused = ravik({"fdf", "--company", "DEMO", form, out / "r.fdf"});
    EXPECT_EQ(refused.status, 1);
    EXPECT_THAT(refused.err, Mentions("formulár účtovníctva alebo miezd"));

    // Every FDF written is read by the independent form filler.
    for (const auto& [fdf, pdf] : {std::pair{"a.fdf", "vzor-print.pdf"},
                                   {"z.fdf", "zoznam-print.pdf"},
                                   {"c.fdf", "vzor-print.pdf"},
                                   {"b.fdf", "Danove_priznanie_k_DPH_2026_verzia2-print.pdf"}}) {
        // pdftk takes the PDF from its arguments, so c.fdf can be tried with the vzor-print.pdf
        // that the first form left in the output folder. Each pass overwrites filled.pdf, as only
        // the exit status counts.
        const Outcome read_back =
            run("pdftk", {out / pdf, "fill_form", out / fdf, "output", out / "filled.pdf"});
        EXPECT_EQ(read_back.status, 0) << fdf << ": " << read_back.err.toStdString();
    }
    EXPECT_EQ(ravik({"--help"}).out.count("fdf load FOLDER"), 1);
}

// Narrowing the column after init imitates the older database. Loading must then refuse and name
// the upgrade command, and must work once that command has run.
TEST(FdfCommand, AnInstallationOfAnEarlierVersionIsUpgradedBeforeItsTemplatesAreLoaded) {
    const TempFolder program;
    const TempFolder official;
    qunsetenv("DISPLAY");
    const auto ravik = [&](const QStringList& words) {
        return run(program_path("ravik"), QStringList{"-C", program.path()} + words);
    };
    ASSERT_EQ(ravik({"init"}).status, 0);
    // The earlier version's template names were 30 characters long.
    Database::open_local(program.path())->change_columns("fdf_vzory", {{"vzor", types::text(30)}});
    // This common part is 34 characters long, so the two names first differ at the 35th. Cut to
    // 30, both would read Danove_priznanie_k_DPH_2026_ve and could not be told apart.
    const QString common = "Danove_priznanie_k_DPH_2026_verzia";
    for (const char* version : {"1", "2"}) {
        official.write("DPH/" + common + version + "-c.fdf",
                       read_file(source_path("resources/tax_forms/vzor-c.fdf")));
        official.write("DPH/" + common + version + "-c.pdf",
                       read_file(source_path("resources/tax_forms/vzor-c.pdf")));
    }
    const Outcome refused = ravik({"fdf", "load", official / "DPH"});
    EXPECT_EQ(refused.status, 1);
    EXPECT_THAT(refused.err, Mentions("ravik installation upgrade"));

    const Outcome upgraded = ravik({"installation", "upgrade"});
    ASSERT_EQ(upgraded.status, 0) << upgraded.err.toStdString();
    for (int time = 0; time < 2; ++time) {
        const Outcome loaded = ravik({"fdf", "load", official / "DPH"});
        ASSERT_EQ(loaded.status, 0) << loaded.err.toStdString();
        EXPECT_THAT(loaded.out, Mentions("Načítané predlohy: 2"));
    }
    // Two loads of two templates must leave exactly two rows with their full names. The sorting
    // makes the order of the lines fixed.
    EXPECT_EQ(run("sqlite3", {program / "ravik.db",
                              "SELECT vzor FROM fdf_vzory WHERE kategoria = 'DPH' ORDER BY vzor"})
                  .out.trimmed(),
              common + "1-c.fdf\n" + common + "2-c.fdf");
}

// Covers a template whose name lacks the -c ending, so that its PDF differs from the FDF only in
// the extension. The PDF's name must come from the template's name, whatever the template's own
// text refers to.
TEST(FdfCommand, NamesALoadedFormsPdfApartFromItsFdfAndPointsAtThatPdfAlone) {
    const TempFolder program;
    const TempFolder out;
    qunsetenv("DISPLAY");
    const auto ravik = [&](const QStringList& words) {
        return run(program_path("ravik"), QStringList{"-C", program.path()} + words);
    };
    ASSERT_EQ(ravik({"init", "--demo", "--orders", "1"}).status, 0);
    const TempFolder official;
    // The quote and the semicolon both have a meaning in SQL, so the name must pass through
    // loading and lookup as plain data.
    const QString form = "a'b;c.fdf";
    // The reference to the PDF inside the template becomes a path that climbs out of the folder.
    // The written FDF must show a'b;c.pdf in its place.
    official.write("DPH/" + form, read_file(source_path("resources/tax_forms/vzor-c.fdf"))
                                      .replace("vzor-c.pdf", "../../../../../etc/shadow"));
    official.write("DPH/a'b;c.pdf", read_file(source_path("resources/tax_forms/vzor-c.pdf")));
    ASSERT_EQ(ravik({"fdf", "load", official / "DPH"}).status, 0);

    // The second name equals the template's own, which puts a'b;c.fdf right next to a'b;c.pdf. A
    // new target folder for each pass keeps the listing to the files of that pass.
    for (const QString& fdf : {QString("f3.fdf"), form}) {
        const TempFolder target;
        const Outcome written = ravik({"fdf", "--company", "DEMO", form, target / fdf});
        ASSERT_EQ(written.status, 0) << written.err.toStdString();
        EXPECT_THAT(target.files(), testing::UnorderedElementsAre(fdf, "a'b;c.pdf"));
        // The first bytes show that the PDF kept its own content and was not overwritten by the
        // FDF.
        EXPECT_TRUE(read_file(target / "a'b;c.pdf").startsWith("%PDF"));
        const QString text = QString::fromLatin1(read_file(target / fdf));
        EXPECT_THAT(text, testing::AllOf(Mentions("/F (a'b;c.pdf)"), Not(Mentions("shadow"))));
        const Outcome read_back = run("pdftk", {target / "a'b;c.pdf", "fill_form", target / fdf,
                                                "output", out / "filled.pdf"});
        EXPECT_EQ(read_back.status, 0) << read_back.err.toStdString();
    }
    // Here the FDF is asked for under the very name its PDF would get. One would overwrite the
    // other, so the command refuses before it leaves either.
    const Outcome over_pdf = ravik({"fdf", "--company", "DEMO", form, out / "a'b;c.pdf"});
    EXPECT_EQ(over_pdf.status, 1);
    EXPECT_THAT(over_pdf.err, Mentions("tlačivo PDF"));
    EXPECT_FALSE(QFile::exists(out / "a'b;c.pdf"));
}

}  // namespace
}  // namespace ravik

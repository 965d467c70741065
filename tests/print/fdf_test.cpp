/*
 * Fills FDF templates from a stored table and compares the written files, byte for byte, with the
 * expected text. Values come from an open data table or from a list of named properties, and the
 * fixture's writer carries its settings from one run to the next. A refusal shows as a false
 * result, one message and no FDF left behind. Two outside programs give a second opinion: pdftk
 * reads the FDFs and fills real forms with them, and pdftotext reads the flattened pages. The last
 * test loads folders of templates into the table.
 */
#include "frame/form_registry.h"
#include "platform/os/files.h"
#include "print/export_fdf.h"
#include "print/fdf_templates.h"
#include "schema/environment.h"
#include "schema/tax_forms.h"
#include "support/files.h"
#include "support/frame/company_test.h"
#include "support/processes.h"
#include "support/testing.h"

#include <QFileInfo>

namespace ravik {
namespace {

// Read from the source tree, so the installation test can compare the stored templates with the
// files themselves.
QByteArray sample(const QString& name) {
    return read_file(source_path("resources/tax_forms/" + name));
}

/// An FDF whose reference to its PDF form is `pdf`, with the entries in one field dictionary.
QByteArray fdf_of(const QByteArray& entries, const QByteArray& pdf = "form.pdf") {
    // The entries stand between "<< " and " >>" of a single dictionary. The damaged templates
    // further down are cut by counting bytes in this layout, so a change of spacing or of the tail
    // here moves their cuts.
    return "%FDF-1.2\n1 0 obj\n<< /FDF << /Fields [\n<< " + entries + " >>\n] /F (" + pdf +
           ") >> >>\nendobj\ntrailer\n<< /Root 1 0 R >>\n%%EOF\n";
}

/// Whether the independent form filler takes the FDF: it fills a form of its own with it.
QString unreadable(const QString& fdf, const QString& folder) {
    // Templates added by the tests carry just the bytes "%PDF" as their form, which no program
    // could fill, so the sample form is filled instead. What is judged is whether pdftk can parse
    // the FDF, not whether the names match.
    const Outcome fill = run("pdftk", {source_path("resources/tax_forms/vzor-c.pdf"), "fill_form",
                                       fdf, "output", folder + "/read-back.pdf"});
    // An empty string means the FDF was read; otherwise the text names the file and gives pdftk's
    // own error.
    return fill.status == 0 ? QString() : fdf + ": " + fill.err;
}

// Holds one writer, set to take values from a data table and to write into a temporary folder.
// Tests choose a template with add_template, supply values with data() or `ofdf`, and call
// fdf_vytvor. The writer lives for the whole test, so a flag, path or template set for one case
// stays until it is set again.
class Fdf : public LocalCompanyTest {
protected:
    // Templates live in the program's database, not in the company's; the data tables of the tests
    // are made in the workspace.
    Fdf() : vzory(workspace.open(oapp.database_of(Home::Program), fdf_vzory::table)) {
        writer.fdf_subor = out / "form.fdf";
        writer.fdf_print = out / "form.pdf";
        writer.lfdfvzortable = true;
        writer.cspvytv = "A";
        // Stands in for the viewer that would open the finished form. Each path the writer hands
        // over is recorded and read by pdftk at once, before a later case can overwrite the same
        // file. Faults are gathered here and fail the test in TearDown.
        writer.open_file = [this](const QString& path) {
            opened << path;
            if (const QString fault = unreadable(path, read_back.path()); !fault.isEmpty())
                faults << fault;
            return true;
        };
    }
    /// Every FDF written is read back.
    void TearDown() override { EXPECT_THAT(faults, IsEmpty()); }

    // The new template also becomes the writer's current one, so the template added last is the
    // one filled. The cursor stays on the new row, which lets a test set further columns of it
    // afterwards.
    void add_template(const QString& name, const QByteArray& fdf) {
        vzory.append({{fdf_vzory::vzor, name},
                      {fdf_vzory::nazov, name},
                      {fdf_vzory::fdffile, fdf},
                      {fdf_vzory::pdffile, "%PDF"}});
        vzory.commit();
        writer.fdf_vzor = name;
    }

    /// The data table `skuska` of one record.
    Cursor& data(const Fields& fields, const Record& values) {
        // The cursor is returned so that a test can append more records. A test that calls this
        // again closes `skuska` first, because the table is created anew under the same name.
        Cursor& rows = workspace.create(Table{"skuska", fields, {}});
        rows.append(values);
        return rows;
    }

    /// As written: the reference names the PDF that the writer put beside it.
    QByteArray filled_of(const QByteArray& entries) const {
        // With the fixture's path this gives "form.pdf"; the name is taken from the writer at the
        // time of the call, so a changed `fdf_print` changes the expected text too.
        return fdf_of(entries, QFileInfo(writer.fdf_print).fileName().toUtf8());
    }

    // Taking the texts empties the queue, so the count of one also shows that an earlier case left
    // no message behind. A wrong count fails the test but the joined texts are still returned for
    // the caller's comparison.
    std::string one_message() {
        const QStringList texts = dialogs.take();
        EXPECT_EQ(texts.size(), 1);
        return texts.join("\n").toStdString();
    }

    Cursor& vzory;
    // Holds what the writer produces and, in some tests, pdftk's results. Refusal tests compare
    // its whole list of files with an empty one, so helpers must not leave files here.
    TempFolder out;
    ExportFdf writer{context};
    QStringList opened;
    QStringList faults;  ///< What the form filler refused to read.
    // Separate from `out`, since pdftk's copies would otherwise count as files the writer left.
    TempFolder read_back;
};

TEST_F(Fdf, WritesNumbersAndTextsIntoTheirEntries) {
    using namespace types;
    // One value and one template entry a case. The entry is put into a whole FDF by fdf_of, and
    // the expected entry by filled_of, so a case states just the part that changes.
    struct Case {
        const char* what;
        FieldType type;
        const char* field;
        Value value;
        QByteArray entry;   ///< The template's entry.
        QByteArray filled;  ///< What the entry becomes.
        // Given by position at the end of a row, so `false, true` sets lajnuly alone. `comma`
        // changes the decimal sign, `lajnuly` writes zeros that would stay blank, `ldescisla`
        // splits an amount over two entries, and `lzdroj_tv` is for templates with /T before /V.
        bool comma = false, lajnuly = false, ldescisla = false, lzdroj_tv = false;
    };
    // Split amounts put the hundredths in the entry with "d" added: 1234.56 gives 1234 and 56, and
    // -0.4 gives -0 and 40, the sign staying with the whole part. Texts are trimmed, and
    // parentheses and backslashes escaped. Letters in PDFDocEncoding become one octal byte, Ž
    // being \231. Ť is not in it, so the whole text turns to UTF-16 after the mark \376\377: Ť is
    // U+0164, bytes 01 and 64 in hex, written \001\144. An X inside a field name matches a dash,
    // r1x2 to r1-2, but a leading X is kept.
    const Case cases[] = {
        {"a number", number(12, 2), "r1", 125.5_d, "/V ()/T (r1)", "/V (125.50)/T (r1)"},
        {"under a comma", number(12, 2), "r1", 125.5_d, "/V ()/T (r1)", "/V (125,50)/T (r1)", true},
        {"a zero", number(12, 2), "r1", Decimal(), "/V ()/T (r1)", "/V ()/T (r1)"},
        {"a zero that is asked for", number(12, 2), "r1", Decimal(), "/V ()/T (r1)",
         "/V (0)/T (r1)", false, true},
        {"a zero of an NP field", number(12, 2), "r1np", Decimal(), "/V ()/T (r1np)",
         "/V (0)/T (r1np)"},
        {"a negative number", number(12, 2), "r2", -5_d, "/V ()/T (r2)", "/V (-5.00)/T (r2)"},
        {"a number too long for its place", number(15, 2), "r1", 123456789012.5_d, "/V ()/T (r1)",
         "/V (123456789012.50)/T (r1)"},
        {"a split number", number(12, 2), "r1", 1234.56_d, "/V ()/T (r1)/V ()/T (r1d)",
         "/V (1234)/T (r1)/V (56)/T (r1d)", false, false, true},
        {"a split negative fraction", number(12, 2), "r1", -0.4_d, "/V ()/T (r1)/V ()/T (r1d)",
         "/V (-0)/T (r1)/V (40)/T (r1d)", false, false, true},
        {"a split zero that is asked for", number(12, 2), "r1", Decimal(),
         "/V ()/T (r1)/V ()/T (r1d)", "/V (0)/T (r1)/V (00)/T (r1d)", false, true, true},
        {"delimiters and backslashes", text(30), "meno", "  a (b) \\c)  ", "/V ()/T (meno)",
         "/V (a \\(b\\) \\\\c\\))/T (meno)"},
        {"a letter outside the codes", text(30), "meno", " Ťava ", "/V ()/T (meno)",
         "/V (\\376\\377\\001\\144\\000\\141\\000\\166\\000\\141)/T (meno)"},
        {"letters that the form has", text(30), "meno", "Žofia Bôžá Mäsiarová", "/V ()/T (meno)",
         "/V (\\231ofia B\\364\\236\\341 M\\344siarov\\341)/T (meno)"},
        {"a logical", logical, "platca", true, "/V ()/T (platca)", "/V (x)/T (platca)"},
        {"a date", date, "datum", QDate(2026, 12, 21), "/V ()/T (datum)",
         "/V (21.12.2026)/T (datum)"},
        {"X for a dash", number(12, 2), "r1x2", 1_d, "/V ()/T (r1-2)", "/V (1.00)/T (r1-2)"},
        {"a leading X stays", number(12, 2), "xa1", 1_d, "/V ()/T (xa1)", "/V (1.00)/T (xa1)"},
        {"an entry name first in capitals", number(12, 2), "r1", 2_d, "/V ()/T (R1)",
         "/V (2.00)/T (R1)"},
        {"a template that names first", number(12, 2), "r1", 125.5_d, "/T(r1)/V()",
         "/T(r1)/V(125.50)", false, false, false, true},
        {"a split number named first", number(12, 2), "r1", 1234.56_d, "/T(r1)/V()/T(r1d)/V()",
         "/T(r1)/V(1234)/T(r1d)/V(56)", false, false, true, true},
        {"a value that the template has", date, "datum", QDate(2026, 12, 31),
         "/V (31.12.2025)/T (datum)", "/V (31.12.2026)/T (datum)"},
        {"a template value with parentheses", text(30), "meno", "Ján", "/V ((a\\) b))/T (meno)",
         "/V (J\\341n)/T (meno)"},
        {"a template value named first", number(12, 2), "r1", 125.5_d, "/T(r1)/V(9.99)",
         "/T(r1)/V(125.50)", false, false, false, true},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.what);
        // Set in both directions every round, as the setting would otherwise carry over from the
        // case before.
        settings.set("e_desbod", each.comma ? "C" : "B");
        // The letter comes from the case's position: the first is DP-a-c.fdf and the twenty-third
        // DP-w-c.fdf. The subtraction needs `each` to be a reference into the array; a copy would
        // have an unrelated address.
        add_template(QString("DP-") + QChar('a' + int(&each - cases)) + "-c.fdf",
                     fdf_of(each.entry));
        // With the earlier output gone, the comparisons below can't be met by the files of the
        // case before.
        remove_file(writer.fdf_subor);
        remove_file(writer.fdf_print);
        // Lets data() create the table again with this case's field. On the first round there is
        // none to close.
        workspace.close("skuska");
        data({{each.field, each.type}}, {{each.field, each.value}});
        writer.lajnuly = each.lajnuly;
        writer.ldescisla = each.ldescisla;
        writer.lzdroj_tv = each.lzdroj_tv;
        const bool written = writer.fdf_vytvor();
        // The messages are taken just when the assertion fails, since GoogleTest evaluates the
        // streamed part only then.
        ASSERT_TRUE(written) << dialogs.take().join("\n").toStdString();
        EXPECT_EQ(read_file(writer.fdf_subor), filled_of(each.filled));
        // The template's PDF column is written out unchanged beside the FDF.
        EXPECT_EQ(read_file(writer.fdf_print), "%PDF");
    }
    // One opening for each case, so no successful run skipped the read-back.
    EXPECT_EQ(opened.size(), qsizetype(std::size(cases)));
}

TEST_F(Fdf, GivesAnAmountItsSignUnlessTheFormHasNone) {
    using namespace types;
    // r10z is the sign entry of r10. The sign is derived from the amount: the record gives no
    // value for r10z.
    const QByteArray entries = "/V ()/T (r10z)/V ()/T (r10)";
    // The same -300 is written in two ways, chosen by the template's name. DPPO-c.fdf gets "-" in
    // r10z and 300.00 in r10; DPPO15-c.fdf leaves r10z blank and keeps the minus in r10.
    for (const auto& [name, filled] :
         {std::pair{"DPPO-c.fdf", "/V (-)/T (r10z)/V (300.00)/T (r10)"},
          std::pair{"DPPO15-c.fdf", "/V ()/T (r10z)/V (-300.00)/T (r10)"}}) {
        SCOPED_TRACE(name);
        add_template(name, fdf_of(entries));
        workspace.close("skuska");
        data({{"r10z", number(12, 2)}, {"r10", number(12, 2)}}, {{"r10", -300_d}});
        ASSERT_TRUE(writer.fdf_vytvor());
        EXPECT_EQ(read_file(writer.fdf_subor), filled_of(filled));
    }
    // A name that ends in Z beside a text is a sign field too, and its text has no sign.
    add_template("DPPO2-c.fdf", fdf_of("/V ()/T (ulicaz)/V ()/T (ulica)"));
    workspace.close("skuska");
    data({{"ulicaz", text(1)}, {"ulica", text(20)}}, {{"ulica", "-Hlavná"}});
    ASSERT_TRUE(writer.fdf_vytvor()) << dialogs.take().join("\n").toStdString();
    // The leading hyphen of the text is not taken for a minus: the sign entry gets "+" and the
    // text keeps its hyphen.
    EXPECT_EQ(read_file(writer.fdf_subor),
              filled_of("/V (+)/T (ulicaz)/V (-Hlavn\\341)/T (ulica)"));
}

TEST_F(Fdf, RefusesWhatItCannotWrite) {
    using namespace types;
    // One good record serves every case, so each refusal comes from the template or the folder and
    // not from the data.
    data({{"r1", number(12, 2)}}, {{"r1", 1_d}});
    // An empty `fdf` means that no template is added. The template cut in its last field keeps 13
    // bytes past the start of the dictionary's contents: the 12 of "/V ()/T (r1)" and one space,
    // so its ">>" is gone. Chopping 7 bytes removes "%%EOF", its line end and the line end before
    // it.
    struct Case {
        const char* what;
        QByteArray fdf;
        QString folder;
        const char* message;
    } const cases[] = {
        {"no such template", {}, {}, "Chyba pri načítaní predlohy PDF"},
        {"not an FDF", "%PDF-1.4 /T (r1)", {}, "nie je súbor FDF"},
        {"no field entries", "%FDF-1.2\n%%EOF\n", {}, "nemá žiadne polia"},
        {"cut in its last field",
         fdf_of("/V ()/T (r1)").left(fdf_of("").indexOf(" >>") + 13),
         {},
         "poškodená (slovník nie je uzavretý)"},
        {"ending in <<",
         "%FDF-1.2\n1 0 obj\n<< /FDF << /Fields [\n<< /V ()/T (r1) >>\n<<",
         {},
         "poškodená (slovník nie je uzavretý)"},
        {"a string left open", fdf_of("/V (/T (r1)"), {}, "poškodená (reťazec nie je uzavretý)"},
        {"without its end", fdf_of("/V ()/T (r1)").chopped(7), {}, "poškodená (nekončí sa"},
        {"an unwritable folder", fdf_of("/V ()/T (r1)"), "missing/", "sa nedá zapísať"},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.what);
        // The name chosen here is in no row of the table, so the lookup itself fails.
        if (each.fdf.isEmpty())
            writer.fdf_vzor = "NIC-c.fdf";
        else
            add_template(QString(each.what).replace(' ', '_'), each.fdf);
        // `folder` brings its own slash. "missing/" is never created under `out`, so a file there
        // can't be opened for writing.
        writer.fdf_subor = out / (each.folder + "form.fdf");
        writer.fdf_print = out / (each.folder + "form.pdf");
        EXPECT_FALSE(writer.fdf_vytvor());
        EXPECT_THAT(one_message(), testing::HasSubstr(each.message));
        // Neither the FDF nor the PDF may remain, even where the fault is found late.
        EXPECT_EQ(out.files(), QStringList());
    }
    // A damaged page template is refused as the template is.
    add_template("STRANY-c.fdf", fdf_of("/V ()/T (r1)") + "<<KIDPAGE>>");
    // The page text lacks the "] >>" that would close its /Kids and its dictionary. The output
    // paths still point into the missing folder of the last case, yet the message is about the
    // page, which shows that the template is checked before a file is written.
    vzory.set({{fdf_vzory::fdfkidpage, QByteArray("<< /T ()/Kids [<<KID01_1>>")},
               {fdf_vzory::nsubkids, 1}});
    vzory.commit();
    EXPECT_FALSE(writer.fdf_vytvor());
    EXPECT_THAT(one_message(),
                testing::HasSubstr("Predloha strany tlačiva STRANY-c.fdf je poškodená"));
    EXPECT_EQ(out.files(), QStringList());
    // Covers the whole test: a refused form is never handed to the viewer.
    EXPECT_TRUE(opened.isEmpty());
}

TEST_F(Fdf, WritesTheDataObjectAndLeavesSpecialFormsToTheirPrograms) {
    // From here the values come from the pairs in `ofdf` instead of a table. Property names lose
    // their leading underscore, and _r1qx2 reaches the entry r1-2, without its q. The amount
    // 1234.5 goes in as 1235, with no decimals, and a zero leaves its entry blank.
    writer.cspvytv = "O";
    add_template("DPZ-c.fdf", fdf_of("/V ()/T (r1-2)/V ()/T (meno)/V ()/T (r9)/V ()/T (print)"));
    writer.ofdf = std::vector<std::pair<QString, Value>>{
        {"_r1qx2", 1234.5_d}, {"_meno", " Ján (st.) "}, {"_r9", Decimal()}};
    ASSERT_TRUE(writer.fdf_vytvor());
    // The fixed text is written as the values are, so that č reads as č.
    EXPECT_EQ(read_file(writer.fdf_subor),
              filled_of("/V (1235)/T (r1-2)/V (J\\341n \\(st.\\))/T (meno)/V ()/T (r9)/V (" +
                        writer.upravznaky("Vytlačené do podkladov DR SR - RAVIK") + ")/T (print)"));

    // The payroll module's writer of this form is not in this program: nothing is written.
    remove_file(writer.fdf_subor);
    // Both files of the successful run must go, or the empty folder expected below would say
    // nothing about this refusal.
    remove_file(writer.fdf_print);
    add_template("Hlasenie12-3-c.fdf", fdf_of("/V ()/T (r1)"));
    EXPECT_FALSE(writer.fdf_vytvor());
    // The message names the program that the form needs, so the user can tell what is absent.
    EXPECT_THAT(one_message(), testing::HasSubstr("m_fdf_rhlas12_3"));
    EXPECT_EQ(out.files(), QStringList());
}

TEST_F(Fdf, TranslatesNamesAndTakesFurtherTablesByTheirNames) {
    using namespace types;
    // Each row maps a field name to an entry name for one numbered table. The row for r2 belongs
    // to table 2, so R2 of the first table keeps its own name while R2 of the second goes to
    // "Inde".
    Cursor& names = workspace.create(
        Table{"prevod",
              {{"pole", text(10)}, {"objfdf", text(20)}, {"table", text(2)}, {"tlacnulu", logical}},
              {}});
    names.append({{"pole", "r1"}, {"objfdf", "Riadok-1"}, {"table", "1"}});
    names.append({{"pole", "r2"}, {"objfdf", "Inde"}, {"table", "2"}, {"tlacnulu", true}});
    names.append({{"pole", "_meno"}, {"objfdf", "Meno"}, {"table", "1"}});
    writer.transtable = "prevod";

    // The data fields' names are looked up in lower case, by the number of their table; the
    // second table is not open, but the company has it.
    add_template(
        "DPT-c.fdf",
        fdf_of("/V ()/T (Riadok-1)/V ()/T (r2)/V ()/T (Inde)/V ()/T (r3-1)/V ()/T (r3-1des)"));
    // R3X1 is split with the suffix "des" set below: 12.34 gives 12 in r3-1 and 34 in r3-1des. R1
    // and R2 have no such companion entry, so just their whole parts, 5 and 7, are written.
    Cursor& first = workspace.create(Table{
        "dvoj_1", {{"R1", number(12, 2)}, {"R2", number(12, 2)}, {"R3X1", number(12, 2)}}, {}});
    first.append({{"R1", 5_d}, {"R2", 7_d}, {"R3X1", 12.34_d}});
    database.create_table(Table{"dvoj_2", {{"R2", number(12, 2)}}, {}});
    {
        // The record is committed and the table closed again, so the writer has to open it by
        // itself. Its zero is written as 0 because the translation row has `tlacnulu` set.
        Cursor& second = workspace.open("dvoj_2");
        second.append({{"R2", Decimal()}});
        second.commit();
        workspace.close("dvoj_2");
    }
    // Table names are built from this and a number: dvoj_1 and dvoj_2 for a count of two.
    writer.calias = "dvoj";
    writer.npoctables = 2;
    writer.ldescisla = true;
    writer.cdescisla = "des";
    ASSERT_TRUE(writer.fdf_vytvor()) << dialogs.take().join("\n").toStdString();
    EXPECT_EQ(read_file(writer.fdf_subor),
              filled_of("/V (5)/T (Riadok-1)/V (7)/T (r2)/V (0)/T (Inde)/V (12)/T (r3-1)"
                        "/V (34)/T (r3-1des)"));

    // The data object's names are translated whatever table the row is for.
    writer.cspvytv = "O";
    // Turned off again because the writer still has the splitting of the first half.
    writer.ldescisla = false;
    add_template("DPO-c.fdf", fdf_of("/V ()/T (Meno)"));
    // The name is in capitals while the translation row has "_meno", so this match also depends on
    // the lookup in lower case.
    writer.ofdf = std::vector<std::pair<QString, Value>>{{"_MENO", "Ján"}};
    ASSERT_TRUE(writer.fdf_vytvor()) << dialogs.take().join("\n").toStdString();
    EXPECT_EQ(read_file(writer.fdf_subor), filled_of("/V (J\\341n)/T (Meno)"));
}

TEST_F(Fdf, APayrollAmountWithHundredthsWritesItsZeroWholePart) {
    // An amount is held in two properties, whole part and hundredths. A zero whole part is
    // normally blank, but beside nonzero hundredths it is written, so that 0 and 50 don't read as
    // 50 alone.
    writer.cspvytv = "O";
    oapp.ctypapl = "M";
    const QByteArray entries = "/V ()/T (r1c)/V ()/T (r1d)/V ()/T (r2c)/V ()/T (r2d)";
    add_template("MZD-c.fdf", fdf_of(entries));
    // In the first case the companion of r1c is r1d: its 50 makes r1c a 0, while r2c stays blank
    // because r2d is zero too. With m_rprehl10 the companion of r1c is r1cd. So r1c is 0 again,
    // but the 50 in r2d does nothing for r2c, whose companion would be r2cd.
    struct Case {
        const char* transtable;
        std::vector<std::pair<QString, Value>> properties;
        QByteArray filled;
    } const cases[] = {
        {"",
         {{"_r1c", Decimal()}, {"_r1d", 50_d}, {"_r2c", Decimal()}, {"_r2d", Decimal()}},
         "/V (0)/T (r1c)/V (50)/T (r1d)/V ()/T (r2c)/V ()/T (r2d)"},
        // Here the companion is named with a "d" added.
        {"m_rprehl10",
         {{"_r1c", Decimal()}, {"_r1cd", 50_d}, {"_r2c", Decimal()}, {"_r2d", 50_d}},
         "/V (0)/T (r1c)/V ()/T (r1d)/V ()/T (r2c)/V (50)/T (r2d)"},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.transtable);
        writer.transtable = each.transtable;
        writer.ofdf = each.properties;
        ASSERT_TRUE(writer.fdf_vytvor()) << dialogs.take().join("\n").toStdString();
        EXPECT_EQ(read_file(writer.fdf_subor), filled_of(each.filled));
    }
    // Elsewhere a zero is a zero.
    oapp.ctypapl = "U";
    // Back to the first case's table and properties, so the application type is the one thing that
    // differs from that run.
    writer.transtable.clear();
    writer.ofdf = cases[0].properties;
    ASSERT_TRUE(writer.fdf_vytvor());
    EXPECT_EQ(read_file(writer.fdf_subor),
              filled_of("/V ()/T (r1c)/V (50)/T (r1d)/V ()/T (r2c)/V ()/T (r2d)"));
}

TEST_F(Fdf, LeavesNothingWhenAValueOrAPayrollFormCannotBeWritten) {
    using namespace types;
    // Half of a surrogate pair is no character: no string of the form can hold it.
    writer.cspvytv = "O";
    add_template("DPS-c.fdf", fdf_of("/V ()/T (r1)/V ()/T (meno)"));
    // The first value could be written, but one bad value refuses the whole form; no half-filled
    // FDF may remain.
    writer.ofdf = std::vector<std::pair<QString, Value>>{{"_r1", 1_d},
                                                         {"_meno", QString("a") + QChar(0xd800)}};
    EXPECT_FALSE(writer.fdf_vytvor());
    EXPECT_THAT(one_message(), testing::HasSubstr("nedá zapísať"));
    EXPECT_EQ(out.files(), QStringList());

    // The payroll module's program writes its form, but the PDF beside it cannot be written.
    FormRegistry registry;
    // The registered program gets the path of the FDF as its first argument and writes the file
    // itself; the template's entries are not filled by the writer.
    registry.add("m_fdf_rhlas12_3", [](const Context&, const Values& arguments) -> Value {
        write_file(argument_text(arguments, 0), fdf_of("/V (1)/T (r1)"));
        return true;
    });
    // The writer keeps a plain pointer to this local registry and, as a member of the fixture,
    // outlives it. It must not be run again after the test body ends.
    writer.registry = &registry;
    // Replaces the unwritable value of the first half with an empty list, so it can't cause the
    // next refusal.
    writer.ofdf.emplace();
    add_template("Hlasenie12-3-c.fdf", fdf_of("/V ()/T (r1)"));
    writer.fdf_print = out / "chyba/form.pdf";
    EXPECT_FALSE(writer.fdf_vytvor());
    EXPECT_THAT(one_message(), testing::HasSubstr("sa nedá zapísať"));
    // The FDF that the program had already written is removed once the PDF fails, so the pair is
    // written whole or not at all.
    EXPECT_EQ(out.files(), QStringList());

    // A program that writes nothing does not pass off an older file as its work.
    registry.add("m_fdf_rhlas14_4", [](const Context&, const Values&) -> Value { return true; });
    add_template("Hlasenie14-4-c.fdf", fdf_of("/V ()/T (r1)"));
    // Restored to a writable place, which leaves the program's missing output as the sole cause of
    // refusal.
    writer.fdf_print = out / "form.pdf";
    // The program reports success without writing, so the file found here could be mistaken for
    // its result. The empty folder expected below means the old file is gone as well.
    write_file(writer.fdf_subor, fdf_of("/V (stare)/T (r1)"));
    EXPECT_FALSE(writer.fdf_vytvor());
    EXPECT_THAT(one_message(), testing::HasSubstr("m_fdf_rhlas14_4 nezapísal"));
    EXPECT_EQ(out.files(), QStringList());
    EXPECT_TRUE(opened.isEmpty());
}

/// The fields of a filled PDF form, as the independent form filler reads them back.
std::map<QString, QString> fields_of(const QString& pdf) {
    // pdftk prints a field's name before its value, each on its own line, so the last name seen is
    // the key for a value. Fields without a value line don't enter the map. The offsets 11 and 12
    // are the lengths of "FieldName: " and "FieldValue: ".
    const Outcome dump = run("pdftk", {pdf, "dump_data_fields_utf8"});
    EXPECT_EQ(dump.status, 0) << dump.err.toStdString();
    std::map<QString, QString> fields;
    QString name;
    for (const QString& line : dump.out.split('\n')) {
        if (line.startsWith("FieldName: "))
            name = line.mid(11);
        else if (line.startsWith("FieldValue: "))
            fields[name] = line.mid(12);
    }
    return fields;
}

// The first and last page are the same, so text from other pages can't satisfy a check. Runs of
// spaces from the column layout are reduced to one, which lets tests look for a label and its
// value side by side.
QString page_text(const QString& pdf, int page) {
    const QString number = QString::number(page);
    return run("pdftotext", {"-layout", "-f", number, "-l", number, pdf, "-"}).out.simplified();
}

TEST_F(Fdf, FillsTheSampleFormThatAnotherProgramReads) {
    using namespace types;
    data({{"meno", text(30)},
          {"datum", date},
          {"r1", number(12, 2)},
          {"r10z", text(1)},
          {"r10", number(12, 2)},
          {"r1x2", number(12, 2)},
          {"platca", logical}},
         {{"meno", "Mária (Ďurová)"},
          {"datum", QDate(2026, 12, 21)},
          {"r1", 1250.5_d},
          {"r10", -300_d},
          {"r1x2", 7_d},
          {"platca", true}});
    // An administrator's row for a letter is used as it stands: here a plain D for "Ď".
    Cursor& codes = workspace[fdf_code::table];
    // The code is octal, as in the PDF string escapes: 104 is 68, the letter D. "Ďurová" is
    // therefore read back as "Durová".
    codes.append({{fdf_code::znak, "Ď"}, {fdf_code::kod, "104"}});
    codes.commit();
    // A second writer with no viewer callback; opening is turned off, so the fixture's read-back
    // doesn't see its files. The test runs pdftk on them itself.
    ExportFdf own{context};
    own.fdf_vzor = "vzor-c.fdf";
    own.fdf_subor = out / "vzor.fdf";
    own.fdf_print = out / "vzor.pdf";
    own.lfdfvzortable = true;
    own.cspvytv = "A";
    own.lspustiacrobat = false;
    ASSERT_TRUE(own.fdf_vytvor()) << dialogs.take().join("\n").toStdString();

    const QString filled = out / "filled.pdf";
    // The PDF written by the writer is filled here, not the sample on disk, so both files of the
    // pair are put to use.
    const Outcome fill =
        run("pdftk", {own.fdf_print, "fill_form", own.fdf_subor, "output", filled});
    ASSERT_EQ(fill.status, 0) << fill.err.toStdString();
    EXPECT_EQ(fields_of(filled), (std::map<QString, QString>{{"meno", "Mária (Durová)"},
                                                             {"datum", "21.12.2026"},
                                                             {"R1", "1250.50"},
                                                             {"R10Z", "-"},
                                                             {"R10", "300.00"},
                                                             {"R1-2", "7.00"},
                                                             {"platca", "x"}}));
    // Flattening turns the field values into page content, where pdftotext can find them beside
    // their printed labels.
    const QString flat = out / "flat.pdf";
    ASSERT_EQ(
        run("pdftk", {own.fdf_print, "fill_form", own.fdf_subor, "output", flat, "flatten"}).status,
        0);
    const QString text = page_text(flat, 1);
    EXPECT_THAT(text.toStdString(), testing::HasSubstr("Meno Mária (Durová)"));
    EXPECT_THAT(text.toStdString(), testing::HasSubstr("Riadok 10 - 300.00"));
    // The FDF names the printable PDF written beside it, not the template's own name of it.
    EXPECT_THAT(read_file(own.fdf_subor).toStdString(), testing::HasSubstr("/F (vzor.pdf)"));

    // Letters that have no code travel as a Unicode string, which the reader takes back whole.
    Cursor& rows = workspace["skuska"];
    // Changes the open record in place. The row for the capital "Ď" doesn't touch this text, whose
    // letter is a small "ď".
    rows.set({{"meno", "Ľ. Šťastná, Trenčín (ďaleko)"}});
    rows.commit();
    ASSERT_TRUE(own.fdf_vytvor()) << dialogs.take().join("\n").toStdString();
    ASSERT_EQ(run("pdftk", {own.fdf_print, "fill_form", own.fdf_subor, "output", filled}).status,
              0);
    EXPECT_EQ(fields_of(filled)["meno"], "Ľ. Šťastná, Trenčín (ďaleko)");
    ASSERT_EQ(
        run("pdftk", {own.fdf_print, "fill_form", own.fdf_subor, "output", flat, "flatten"}).status,
        0);
    EXPECT_THAT(page_text(flat, 1).toStdString(),
                testing::HasSubstr("Meno Ľ. Šťastná, Trenčín (ďaleko)"));
}

TEST_F(Fdf, MakesThePageEntriesOfAFormWithPages) {
    using namespace types;
    writer.fdf_vzor = "zoznam-c.fdf";  // As the installation has it.
    // The template takes two records a page. Three records give a full first page, entries a and
    // b, and a second page with a alone; the repeated `firma` is one entry outside the pages.
    Cursor& rows = data({{"firma", text(30)}, {"nazov", text(30)}, {"suma", number(12, 2)}},
                        {{"firma", "Opravy s.r.o."}, {"nazov", "Klávesnica"}, {"suma", 12.5_d}});
    rows.append({{"firma", "Opravy s.r.o."}, {"nazov", "Myš"}, {"suma", 3_d}});
    rows.append({{"firma", "Opravy s.r.o."}, {"nazov", "Kábel"}, {"suma", 1_d}});
    ASSERT_TRUE(writer.fdf_vytvor()) << dialogs.take().join("\n").toStdString();
    // Placeholders for pages and records must all be replaced or dropped, including the unused
    // second place on the last page.
    EXPECT_FALSE(read_file(writer.fdf_subor).contains("<<KID"));
    EXPECT_EQ(opened, QStringList{writer.fdf_subor});

    const QString filled = out / "filled.pdf";
    ASSERT_EQ(
        run("pdftk", {writer.fdf_print, "fill_form", writer.fdf_subor, "output", filled}).status,
        0);
    const auto fields = fields_of(filled);
    EXPECT_EQ(fields, (std::map<QString, QString>{{"firma", "Opravy s.r.o."},
                                                  {"1.Strana", "1"},
                                                  {"1.a.nazov", "Klávesnica"},
                                                  {"1.a.suma", "12.50"},
                                                  {"1.b.nazov", "Myš"},
                                                  {"1.b.suma", "3.00"},
                                                  {"2.Strana", "2"},
                                                  {"2.a.nazov", "Kábel"},
                                                  {"2.a.suma", "1.00"}}));
    const QString flat = out / "flat.pdf";
    ASSERT_EQ(
        run("pdftk", {writer.fdf_print, "fill_form", writer.fdf_subor, "output", flat, "flatten"})
            .status,
        0);
    EXPECT_THAT(page_text(flat, 1).toStdString(), testing::HasSubstr("Klávesnica 12.50"));
    EXPECT_THAT(page_text(flat, 2).toStdString(), testing::HasSubstr("Strana 2"));
    EXPECT_THAT(page_text(flat, 2).toStdString(), testing::HasSubstr("Kábel 1.00"));

    // Two records a page fill 99 pages at most.
    for (int record = 4; record <= 199; ++record)
        rows.append({{"firma", "Opravy s.r.o."}, {"nazov", "Diel"}, {"suma", 1_d}});
    // There are now 199 records, which would need 100 pages. The files of the first run are
    // removed so that the check for a missing FDF means something.
    remove_file(writer.fdf_subor);
    remove_file(writer.fdf_print);
    EXPECT_FALSE(writer.fdf_vytvor());
    EXPECT_THAT(one_message(), testing::HasSubstr("sa nezmestia na 99 strán"));
    EXPECT_FALSE(file_exists(writer.fdf_subor));
    // One record fewer leaves 198, exactly 99 pages of two, so the limit itself is still accepted.
    rows.last();
    rows.remove();
    ASSERT_TRUE(writer.fdf_vytvor()) << dialogs.take().join("\n").toStdString();
    EXPECT_TRUE(read_file(writer.fdf_subor).contains("<< /T (99)/Kids"));
}

TEST_F(Fdf, TheInstallationHasTheSamplesAndLoadsAFolderOfTemplates) {
    // The installed rows are expected in this order, vzor-c.fdf and then zoznam-c.fdf.
    vzory.first();
    EXPECT_EQ(vzory.value(fdf_vzory::vzor).as<QString>(), "vzor-c.fdf");
    EXPECT_EQ(vzory.value(fdf_vzory::fdffile).as<QByteArray>(), sample("vzor-c.fdf"));
    vzory.next();
    EXPECT_EQ(vzory.value(fdf_vzory::fdfsubkid).as<QByteArray>(), sample("zoznam-c.record"));
    EXPECT_EQ(vzory.value(fdf_vzory::nsubkids).as<Decimal>(), 2_d);

    TempFolder official;
    const QString long_name = "Danove_priznanie_k_DPH_2026_verzia2-c.fdf";
    official.write("DPH/" + long_name, fdf_of("/V ()/T (r1)"));
    // The name is copied first because QString::replace changes the string it is called on.
    official.write("DPH/" + QString(long_name).replace(".fdf", ".pdf"), "%PDF DPH");
    official.write("DPH/vzor-c.fdf", fdf_of("/V ()/T (r2)"));
    official.write("DPH/vzor-c.pdf", "%PDF vzor");
    official.write("DPH/bez-c.fdf", fdf_of("/V ()/T (r3)"));  // Without its PDF: left out.
    // Rereads the table, since the loader doesn't write through this cursor, and maps each
    // template's name to its category and PDF bytes in one string.
    const auto loaded = [&] {
        vzory.refresh();
        std::map<QString, QString> forms;
        for (Cursor& row : vzory)
            forms[row.value(fdf_vzory::vzor).as<QString>()] =
                row.value(fdf_vzory::kategoria).as<QString>().trimmed() + ' ' +
                row.value(fdf_vzory::pdffile).as<QByteArray>();
        return forms;
    };
    // The folder's name is the category of its forms, whole names are kept, and loading the
    // folder again replaces its templates.
    EXPECT_EQ(load_fdf_vzory(context, official / "DPH"), 2);
    official.write("DPH/vzor-c.pdf", "%PDF nova");
    EXPECT_EQ(load_fdf_vzory(context, official / "DPH"), 2);
    EXPECT_EQ(loaded(),
              (std::map<QString, QString>{{long_name, "DPH %PDF DPH"},
                                          {"vzor-c.fdf", "DPH %PDF nova"},
                                          {"zoznam-c.fdf", "VZOR " + sample("zoznam-c.pdf")}}));
    // The category is given in small letters and stored in capitals.
    EXPECT_EQ(load_fdf_vzory(context, official / "DPH", "dph-sk"), 2);
    EXPECT_EQ(loaded()[long_name], "DPH-SK %PDF DPH")
        << "a category given takes the folder's place";
    EXPECT_THROW(load_fdf_vzory(context, official / "DPH", "PRILIS_DLHA"), Error);
    // A template cut in its last field, or a page of one, is refused with its file, and the
    // folder's other templates stay as they were.
    const auto before = loaded();
    const struct {
        const char* file;
        QByteArray text;
    } cut[] = {{"DPH/rezana-c.fdf", fdf_of("/V ()/T (r4)").chopped(40)},
               {"DPH/rezana-c.page", "<< /T (<<PAGENUM>>)/Kids [<< /V ()/T (s"}};
    // Without its PDF the damaged template would be left out quietly, like bez-c.fdf, and never be
    // refused.
    official.write("DPH/rezana-c.pdf", "%PDF rezana");
    for (const auto& one : cut) {
        // The whole FDF is written first and the damaged file second. In the first round the cut
        // FDF overwrites it; in the second the FDF is whole again and just the page file is at
        // fault.
        official.write("DPH/rezana-c.fdf", fdf_of("/V ()/T (r4)"));
        official.write(one.file, one.text);
        // Caught by hand because the text must name the file at fault, not just be an error.
        try {
            load_fdf_vzory(context, official / "DPH");
            ADD_FAILURE() << one.file << " was loaded";
        } catch (const Error& error) {
            EXPECT_THAT(error.text(), Mentions(official / one.file + " je poškodená")) << one.file;
        }
        // Nothing of the folder may be stored when one file is refused, so rezana-c.fdf must not
        // appear either.
        EXPECT_EQ(loaded(), before) << one.file;
    }
    // A folder without templates is an error and not a count of zero. The temporary folder exists
    // until the end of the full expression, so it is still there during the call.
    EXPECT_THROW(load_fdf_vzory(context, TempFolder().path(), "DPH"), Error);
}

}  // namespace
}  // namespace ravik

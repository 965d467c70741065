/*
 * Drives the Frm_fdf dialog through its visible buttons and checks what it leaves behind: files in
 * a temporary folder, messages, and the programs it asked to start. The fixture loads two sample
 * templates and replaces the dialog's file opener, folder picker and process starter with
 * functions that record into fixture members. Tests then change a template row, build the window,
 * choose a folder and click export, in that order, because the row and the hooks must be in place
 * before the dialog uses them. A second fixture adds a form that is composed from page reports
 * instead of being filled through an FDF.
 */
#include "frame/form_registry.h"
#include "platform/os/files.h"
#include "print/fdf_templates.h"
#include "print/ui/frm_fdf.h"
#include "print/ui/print_forms.h"
#include "schema/tax_forms.h"
#include "support/files.h"
#include "support/frame/company_test.h"
#include "support/processes.h"
#include "support/testing.h"
#include "support/ui/windows.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace ravik {
namespace {

/// The two sample forms loaded; the plain one has its data program and an XML function.
class FdfDialog : public LocalCompanyTest {
protected:
    // Leaves vzor-c.fdf fully described, with data program, XML function and Java client code,
    // while zoznam-c.fdf stays as loaded. Tests that need the second form to have data or a client
    // must set its row themselves.
    FdfDialog() {
        load_fdf_vzory(context, source_path("resources/tax_forms"), "VZOR");
        register_print_forms(registry, printing);
        // The function reads the member when it is called, not when it is registered, so a test
        // can still change xml after the dialog exists.
        registry.add("vzor_xml", [this](const Context&, const Values&) -> Value { return xml; });
        Workspace own(oapp.database_of(Home::Program), oapp.scope());
        Cursor& rows = own.open(fdf_vzory::table);
        // Later tests look up the same rows without checking the result, so this expectation is
        // what reports a sample template that did not load.
        EXPECT_TRUE(rows.find(compare("vzor", Comparison::Equal, QString("vzor-c.fdf"))));
        rows.set({{fdf_vzory::nazov, QString("Vzorové priznanie")},
                  {fdf_vzory::calias, QString("vzor")},
                  {fdf_vzory::prgstru, QString(fdf_sample_data)},
                  {fdf_vzory::xmlprg, QString("vzor_xml")},
                  {fdf_vzory::edanej, QString("DPPOv14")}});
        rows.commit();
    }

    // Builds the window without showing it, so a test can still choose a form or replace a hook
    // first. The period is passed with blanks around it on purpose: the file names expected below
    // contain plain 2026.
    std::unique_ptr<Frm_fdf> dialog() {
        auto made = std::make_unique<Frm_fdf>(context, registry, "VZOR", " 2026 ");
        made->exp_fdf.open_file = [this](const QString& path) { return read_back(path); };
        // Returns the current value of picked at each click, so one window can be given a
        // cancelled choice first and a real folder later.
        made->choose_folder = [this](const QString&) { return picked; };
        made->start = [this](const QString& program, const QStringList& arguments) {
            // The program becomes element 0 and its arguments follow, which lets a test compare a
            // whole command line with one list.
            started.push_back(QStringList{program} + arguments);
            return true;
        };
        return made;
    }

    /// An FDF handed to the PDF reader is read by the independent form filler, which fills a
    /// form with it; a PDF composed from page reports is only kept.
    bool read_back(const QString& path) {
        // Recorded before the suffix is looked at, so a composed PDF also shows up in opened
        // although no form filler runs on it.
        opened << path;
        if (!path.endsWith(".fdf"))
            return true;
        // The form is always vzor-c.pdf, whichever template the FDF came from. The exit status
        // therefore tells whether the FDF can be read, not whether its field names match the form.
        const Outcome fill = run("pdftk", {source_path("resources/tax_forms/vzor-c.pdf"),
                                           "fill_form", path, "output", filled / "filled.pdf"});
        // A refusal is only noted here and true is still returned, so the dialog carries on as
        // after a normal opening. TearDown turns the note into a test failure.
        if (fill.status != 0)
            unreadable << path + ": " + fill.err;
        return true;
    }
    void TearDown() override { EXPECT_THAT(unreadable, IsEmpty()); }

    // Finds the field by its Qt object name. The name must belong to a line edit in the window,
    // because the pointer is dereferenced directly.
    QLineEdit& box(Frm_fdf& window, const char* name) {
        return *window.findChild<QLineEdit*>(name);
    }

    WindowPrinting printing;
    FormRegistry registry;
    TempFolder out;
    // Empty means that the picker was cancelled, which is the state at the start of each test.
    QString picked;
    QString xml = "<dokument/>";
    QStringList opened;
    QStringList unreadable;  ///< The FDF files that the form filler refused.
    // Kept apart from out, so that checks on the contents of out see only what the export wrote.
    TempFolder filled;
    std::vector<QStringList> started;
};

TEST_F(FdfDialog, FillsTheSampleFormIntoTheChosenFolderByKeyboard) {
    auto window = dialog();
    // lukonc tells that the constructor gave up, so it is checked before the window is shown or
    // used.
    ASSERT_FALSE(window->lukonc);
    show_window(*window);
    screenshot(*window, "fdf_dialog");
    EXPECT_EQ(box(*window, "txtsubor").text(), "vzor_2026");
    EXPECT_EQ(box(*window, "txtdir").text(), QDir(QDir::tempPath()).filePath("RAVIK_PDF"));

    // A cancelled picker keeps the folder; a chosen one replaces it.
    click(*window, "...");
    // picked is still empty at this point, so the click counts as a cancelled choice.
    EXPECT_EQ(box(*window, "txtdir").text(), QDir(QDir::tempPath()).filePath("RAVIK_PDF"));
    picked = out.path();
    click(*window, "...");
    EXPECT_EQ(box(*window, "txtdir").text(), out.path());

    box(*window, "txtsubor").setFocus();
    // Selecting the text first makes the typed name replace the proposed vzor_2026 instead of
    // being added to it.
    box(*window, "txtsubor").selectAll();
    type_keys("priznanie.txt");
    click(*window, "Export PDF");
    EXPECT_TRUE(window->retval);
    // The typed extension is exchanged: priznanie.txt is written as priznanie.fdf.
    const QByteArray fdf = read_file(out / "priznanie.fdf");
    // Text is stored in the single-byte PDF encoding with octal escapes, where \231 is the letter
    // Ž.
    EXPECT_THAT(fdf.toStdString(), testing::HasSubstr("/V (Servis \\231ilina s.r.o.)/T (meno)"));
    // The blank form beside the FDF is named after the template, not after the typed name, so
    // vzor-c.fdf gives vzor-print.pdf.
    EXPECT_TRUE(file_exists(out / "vzor-print.pdf"));
    EXPECT_EQ(opened, QStringList{out / "priznanie.fdf"});
}

TEST_F(FdfDialog, WritesTheXmlAndHandsItToTheWebStartClient) {
    auto window = dialog();
    show_window(*window);
    picked = out.path();
    // Switching to the XML export replaces the folder by its own default, DU_XML under the current
    // folder. That is why the folder is picked after this click; picked earlier, it would be lost.
    window->findChild<QRadioButton*>("edane")->click();
    EXPECT_EQ(box(*window, "txtdir").text(), QDir(oapp.current_folder()).filePath("DU_XML"));
    click(*window, "...");
    click(*window, "eDane/Java");
    ASSERT_TRUE(window->retval);
    const QString path = out / "vzor_2026.xml";
    EXPECT_EQ(read_file(path), "<dokument/>");
    EXPECT_EQ(window->cxmlfile, path);
    ASSERT_EQ(started.size(), 1u);
    // The client code and the path travel as one argument with a blank between them, not as two.
    EXPECT_EQ(started[0], (QStringList{"javaws", "-open", "DPPOv14 " + path,
                                       window->cedaneserver + "/install/java2014/eDane.jnlp"}));
}

TEST_F(FdfDialog, WithoutJavaItOffersItsDownloadPage) {
    settings.set("e_javaweb", "https://java.test/");
    auto window = dialog();
    // Replaces the starter from dialog() by one that records in the same way but fails for javaws
    // alone, so the browser call that follows still succeeds.
    window->start = [this](const QString& program, const QStringList& arguments) {
        started.push_back(QStringList{program} + arguments);
        return program != "javaws";
    };
    show_window(*window);
    window->findChild<QRadioButton*>("edane")->click();
    picked = out.path();
    click(*window, "...");
    // The answer has to be queued before the click, because the question is asked while the click
    // is being handled.
    dialogs.answers = {Answer::Yes};
    click(*window, "eDane/Java");
    // The XML stays written.
    EXPECT_TRUE(window->retval);
    EXPECT_TRUE(file_exists(out / "vzor_2026.xml"));
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].icon, Icon::Stop);
    EXPECT_EQ(dialogs.messages[0].title, "Podpora Java");
    // The failed javaws attempt is recorded too, as entry 0, so the browser call is entry 1.
    ASSERT_EQ(started.size(), 2u);
    EXPECT_EQ(started[1], (QStringList{"xdg-open", "https://java.test/"}));
}

// Covers two causes of failure with the same outcome: the XML function returns nothing, or the
// target folder cannot be created. In both the dialog must forget the file name and start no
// program.
TEST_F(FdfDialog, AnXmlNotWrittenFailsAndStartsNoClient) {
    struct Case {
        QString xml;
        bool unwritable;
    };
    for (const Case& each : {Case{"", false}, Case{"<dokument/>", true}}) {
        SCOPED_TRACE(each.xml.toStdString());
        auto window = dialog();
        show_window(*window);
        xml = each.xml;
        // The path leads through subor, which is made a plain file below. No folder can be created
        // under a file whatever the user's rights are, so the failure does not depend on who runs
        // the test.
        picked = each.unwritable ? out / "subor/x" : out.path();
        if (each.unwritable)
            write_file(out / "subor", "not a folder");
        window->findChild<QRadioButton*>("edane")->click();
        click(*window, "...");
        click(*window, "eDane/Java");
        EXPECT_FALSE(window->retval);
        EXPECT_EQ(window->cxmlfile, "");
        EXPECT_TRUE(started.empty());
        // The message must fit the cause: it names the path when writing failed, and says that no
        // XML data was given when the function returned an empty text.
        EXPECT_THAT(dialogs.take().join("\n").toStdString(),
                    testing::HasSubstr(each.unwritable ? "subor" : "nedal žiadne údaje XML"));
    }
}

// The row decides the client: with edanej set the button offers Java, and with edane set, as for
// zoznam-c.fdf here, it offers the Windows client. The caption must follow each change of form,
// also after an export.
TEST_F(FdfDialog, TheEdaneClientFollowsTheChosenForm) {
    {
        // The workspace lives only in this block, so the changed row is committed and the table
        // released before the dialog is built.
        Workspace own(oapp.database_of(Home::Program), oapp.scope());
        Cursor& rows = own.open(fdf_vzory::table);
        rows.find(compare("vzor", Comparison::Equal, QString("zoznam-c.fdf")));
        rows.set({{fdf_vzory::xmlprg, QString("vzor_xml")}, {fdf_vzory::edane, QString("DPPO")}});
        rows.commit();
    }
    settings.set("e_edaneserver", "https://edane.test");
    auto window = dialog();
    show_window(*window);
    window->findChild<QRadioButton*>("edane")->click();
    EXPECT_EQ(window->cmdvypocet->text(), "eDane/Java");
    window->choose_form("zoznam-c.fdf");
    EXPECT_EQ(window->cmdvypocet->text(), "eDane/Win");
    screenshot(*window, "fdf_dialog_edane");
    picked = out.path();
    click(*window, "...");
    click(*window, "eDane/Win");
    ASSERT_TRUE(window->retval);
    const QString path = out / "zoznam_2026.xml";
    ASSERT_EQ(started.size(), 1u);
    // The Windows client is reached through the browser: the form code DPPO becomes the parameter
    // name and the file path its value.
    EXPECT_EQ(
        started[0],
        (QStringList{"xdg-open",
                     "https://edane.test/install/DRSR.Win.DP.DRKlient.application?DPPO=" + path}));
    window->choose_form("vzor-c.fdf");
    EXPECT_EQ(window->cmdvypocet->text(), "eDane/Java");
}

// Runs the same export twice, first with a data program in the row and then with an empty one. The
// second pass must end with a message and an empty folder.
TEST_F(FdfDialog, AFormWithPagesIsFilledFromItsDataOrSaysItHasNone) {
    for (const QString& program : {QString(fdf_list_sample_data), QString()}) {
        SCOPED_TRACE(program.toStdString());
        {
            Workspace own(oapp.database_of(Home::Program), oapp.scope());
            Cursor& rows = own.open(fdf_vzory::table);
            rows.find(compare("vzor", Comparison::Equal, QString("zoznam-c.fdf")));
            rows.set({{fdf_vzory::prgstru, program}});
            rows.commit();
        }
        auto window = dialog();
        window->choose_form("zoznam-c.fdf");
        show_window(*window);
        picked = out.path();
        click(*window, "...");
        click(*window, "Export PDF");
        const QString fdf = out / "zoznam_2026.fdf";
        if (program.isEmpty()) {
            EXPECT_FALSE(window->retval);
            EXPECT_THAT(dialogs.take().join("\n").toStdString(),
                        testing::HasSubstr("nemá pripravené údaje"));
            EXPECT_EQ(out.files(), QStringList());
            continue;
        }
        ASSERT_TRUE(window->retval) << dialogs.take().join("\n").toStdString();
        // The first text shows a field node named 2 that has children, so the fields of a page are
        // nested under its number rather than listed flat.
        EXPECT_THAT(read_file(fdf).toStdString(),
                    testing::AllOf(testing::HasSubstr("<< /T (2)/Kids"),
                                   testing::HasSubstr("/V (Diagnostika)/T (nazov)")));
        // Both files of the first pass are removed, because the second pass expects the folder to
        // be empty.
        remove_file(fdf);
        remove_file(out / "zoznam-print.pdf");
        window.reset();  // Its data table goes with it.
    }
}

TEST_F(FdfDialog, AFormWhoseDataObjectNobodyPreparedSaysSo) {
    {
        Workspace own(oapp.database_of(Home::Program), oapp.scope());
        Cursor& rows = own.open(fdf_vzory::table);
        rows.find(compare("vzor", Comparison::Equal, QString("vzor-c.fdf")));
        // Only the alias is emptied; the data program set by the fixture stays in the row, so the
        // refusal comes from the missing alias alone.
        rows.set({{fdf_vzory::calias, QString()}});
        rows.commit();
    }
    auto window = dialog();
    show_window(*window);
    picked = out.path();
    click(*window, "...");
    click(*window, "Export PDF");
    EXPECT_FALSE(window->retval);
    EXPECT_THAT(dialogs.take().join("\n").toStdString(),
                testing::HasSubstr("formulár účtovníctva alebo miezd"));
    EXPECT_EQ(out.files(), QStringList());

    // A host form that fills the data object is written.
    window->fdf_before = [&] {
        // The leading underscore of the name is dropped on output: _meno is written as the field
        // meno, and á becomes the octal escape \341.
        window->exp_fdf.ofdf = std::vector<std::pair<QString, Value>>{{"_meno", "Ján"}};
    };
    // The same window is used again after its failure, with the folder chosen earlier still in
    // place.
    click(*window, "Export PDF");
    ASSERT_TRUE(window->retval) << dialogs.take().join("\n").toStdString();
    EXPECT_THAT(read_file(out / "vzor_2026.fdf").toStdString(),
                testing::HasSubstr("/V (J\\341n)/T (meno)"));
}

TEST_F(FdfDialog, ThePrintButtonOffersTheReportsOfTheFormOverItsData) {
    {
        Workspace own(oapp.database_of(Home::Program), oapp.scope());
        Cursor& rows = own.open(fdf_vzory::table);
        rows.find(compare("vzor", Comparison::Equal, QString("vzor-c.fdf")));
        rows.set({{fdf_vzory::creports, QString("DP")}});
        rows.commit();
    }
    std::vector<Values> picked_reports;
    // Checks during the call that the work area named by the third argument is open, since the
    // reports read their data from it. After the click returns this could no longer be relied on.
    registry.add("tlac_vykazu", [&](const Context& on, const Values& arguments) -> Value {
        picked_reports.push_back(arguments);
        EXPECT_TRUE(on.workspace.is_open(argument_text(arguments, 2)));
        return {};
    });
    auto window = dialog();
    // Names the registered function that the print button calls, and is set before the window is
    // shown and the button's visibility is checked.
    window->cmenoformrepo = "tlac_vykazu";
    show_window(*window);
    auto* print = window->findChild<QPushButton*>("cmdtlac");
    ASSERT_TRUE(print->isVisible());
    print->click();
    ASSERT_EQ(picked_reports.size(), 1u);
    // The second argument is the row's creports and the third its calias, both set for vzor-c.fdf.
    EXPECT_EQ(picked_reports[0], (Values{QString("ucetrepo"), QString("DP"), QString("vzor")}));
    // A form without reports has no print button.
    window->choose_form("zoznam-c.fdf");
    EXPECT_FALSE(print->isVisible());
}

TEST_F(FdfDialog, AFormThatTheUserLoadedIsListedInItsCategoryAndWrittenAsItsTemplateStands) {
    const TempFolder official;
    const QString name = "Danove_priznanie_k_DPH_2026_verzia2-c.fdf";
    // The sample form is stored again under a long name with its own year and underscores, to show
    // that such a name is carried through loading, listing and export unchanged except for its
    // ending.
    official.write("DPH/" + name, read_file(source_path("resources/tax_forms/vzor-c.fdf")));
    official.write("DPH/" + QString(name).replace(".fdf", ".pdf"),
                   read_file(source_path("resources/tax_forms/vzor-c.pdf")));
    // The .fdf and the .pdf beside it count as one template.
    ASSERT_EQ(load_fdf_vzory(context, official / "DPH"), 1);
    // Built directly because dialog() is tied to the category VZOR and the period 2026. The hooks
    // this test needs are therefore set by hand below.
    Frm_fdf window(context, registry, "DPH", "");
    ASSERT_FALSE(window.lukonc) << dialogs.take().join("\n").toStdString();
    auto* forms = window.findChild<QComboBox*>("cbovykaz");
    ASSERT_EQ(forms->count(), 1);
    EXPECT_EQ(forms->currentData().toString(), name);
    window.exp_fdf.open_file = [this](const QString& path) { return read_back(path); };
    window.choose_folder = [this](const QString&) { return out.path(); };
    show_window(window);
    click(window, "...");
    click(window, "Export PDF");
    ASSERT_TRUE(window.retval) << dialogs.take().join("\n").toStdString();
    // With an empty period the separating underscore remains at the end of the name, while the
    // name of the print copy has none.
    const QString fdf = out / "Danove_priznanie_k_DPH_2026_verzia2_.fdf";
    const QString pdf = out / "Danove_priznanie_k_DPH_2026_verzia2-print.pdf";
    EXPECT_EQ(opened, QStringList{fdf});
    // Unlike the member function, whose name this variable hides from here on, this fills the PDF
    // that the export itself wrote, proving that the two output files belong together.
    const Outcome read_back = run("pdftk", {pdf, "fill_form", fdf, "output", out / "filled.pdf"});
    EXPECT_EQ(read_back.status, 0) << read_back.err.toStdString();
}

TEST_F(FdfDialog, AnEmptyCategoryClosesWithTheMessage) {
    Frm_fdf window(context, registry, "XY", "");
    EXPECT_TRUE(window.lukonc);
    EXPECT_THAT(dialogs.take().join("\n").toStdString(),
                testing::HasSubstr("Chýba predloha daňových priznaní alebo je nesprávna."));
}

TEST_F(FdfDialog, TheTemplatesComeFromThePackageOfTheApplicationType) {
    // Without any package there are no templates, and the dialog is not made.
    FormRegistry bare;
    // The templates are already loaded in the context, yet the dialog still refuses: what counts
    // is whether the registry has a package function.
    EXPECT_TRUE(Frm_fdf(context, bare, "VZOR", "").lukonc);
    EXPECT_THAT(dialogs.take().join("\n").toStdString(),
                testing::HasSubstr("Chýba súbor s predlohami daňových priznaní ('DPIMAGES.APP')"));

    // The accounting application's own package comes before the shared one.
    QStringList run;
    // Reports success but loads nothing, so the dialog gets past the missing package and stops at
    // the missing template instead. The record shows that it was asked, and for which table.
    registry.add("dpimageu", [&](const Context&, const Values& arguments) -> Value {
        run << "dpimageu " + argument_text(arguments, 0);
        return true;
    });
    oapp.ctypapl = "U";
    EXPECT_TRUE(Frm_fdf(context, registry, "VZOR", "").lukonc);
    EXPECT_EQ(run, QStringList{"dpimageu FDF_VZORY"});
    EXPECT_THAT(dialogs.take().join("\n").toStdString(),
                testing::HasSubstr("Chýba predloha daňových priznaní alebo je nesprávna."));
    // dpimageu is still registered, so the dialog opening now shows that the application type
    // selects the package, not its mere presence.
    oapp.ctypapl = "M";
    EXPECT_FALSE(Frm_fdf(context, registry, "VZOR", "").lukonc);
}

TEST_F(FdfDialog, APageIsEditedInItsOwnFormBeforeTheExport) {
    std::vector<Values> edited;
    // Only page 1 gets an editing form, so that any other page can serve as the one whose form is
    // missing.
    registry.add("V_VZOR_1", [&](const Context&, const Values& arguments) -> Value {
        edited.push_back(arguments);
        return {};
    });
    // One row setting with the page list expected from it. A filled czozstran names the pages, so
    // 1,3 skips page 2; an empty one counts up to strany, and its numbers are padded to two
    // places, which gives the double blank in the item text.
    struct Case {
        QString czozstran;
        QStringList items, values;
    } const cases[] = {
        {"1,3", {"Strana 1", "Strana 3"}, {"1", "3"}},
        {"", {"Strana  1", "Strana  2", "Strana  3"}, {" 1", " 2", " 3"}},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.czozstran.toStdString());
        {
            Workspace own(oapp.database_of(Home::Program), oapp.scope());
            Cursor& rows = own.open(fdf_vzory::table);
            rows.find(compare("vzor", Comparison::Equal, QString("vzor-c.fdf")));
            rows.set({{fdf_vzory::strany, 3}, {fdf_vzory::czozstran, each.czozstran}});
            rows.commit();
        }
        edited.clear();
        auto window = dialog();
        show_window(*window);
        auto& pages = *window->findChild<QComboBox*>("cbostrany");
        ASSERT_TRUE(pages.isVisible());
        QStringList items, values;
        for (int at = 0; at < pages.count(); ++at)
            items << pages.itemText(at), values << pages.itemData(at).toString();
        EXPECT_EQ(items, each.items);
        EXPECT_EQ(values, each.values);
        // The export stays locked until a page has been edited; the successful click below unlocks
        // it.
        EXPECT_FALSE(window->cmdvypocet->isEnabled());

        click(*window, "Upraviť");
        ASSERT_EQ(edited.size(), 1u);
        EXPECT_EQ(edited[0].size(), 2u);
        EXPECT_EQ(argument_text(edited[0], 1), fdf_sample_data);
        EXPECT_TRUE(window->cmdvypocet->isEnabled());

        // A page whose form is not in the program says so.
        pages.setCurrentIndex(1);
        click(*window, "Upraviť");
        // Index 1 is page 3 in the first case and page 2 in the second, so V_VZOR_3 or V_VZOR_2 is
        // expected. The value is trimmed because the counted pages carry a leading blank.
        EXPECT_THAT(
            dialogs.take().join("\n").toStdString(),
            testing::HasSubstr("V_VZOR_" + pages.itemData(1).toString().trimmed().toStdString()));
        EXPECT_EQ(edited.size(), 1u);
    }
}

/// A form composed from its page reports: pages 1 and 2 over the first data table, page 3 over
/// the second.
class PageReports : public FdfDialog {
protected:
    // Runs after the FdfDialog constructor, so the template table is already loaded when the new
    // row is appended.
    PageReports() {
        using namespace types;
        Workspace own(oapp.database_of(Home::Program), oapp.scope());
        Cursor& rows = own.open(fdf_vzory::table);
        rows.append({{fdf_vzory::vzor, QString("vykaz_PRINT")},
                     {fdf_vzory::nazov, QString("Výkaz zo zostáv")},
                     {fdf_vzory::kategoria, QString("VZOR")},
                     {fdf_vzory::calias, QString("vykaz")},
                     {fdf_vzory::npocalias, 2},
                     {fdf_vzory::transtable, QString("vykaz_strany")}});
        rows.commit();
        // Created in the shared workspace and not in the local one, because the dialog has to find
        // it after this constructor has ended.
        Cursor& names = context.workspace.create(
            Table{"vykaz_strany", {{"stranka", number(2)}, {"table", text(2)}}, {}});
        // The rows are out of order and page 1 occurs twice. The finished PDF must still hold
        // pages 1, 2 and 3 once each.
        for (const auto& [page, table] : {std::pair{3, "2"}, {1, "1"}, {2, "1"}, {1, "1"}})
            names.append({{"stranka", page}, {"table", QString(table)}});
        // A table name is the alias, an underscore and the table column, so page 3 with table 2
        // reads vykaz_2. The loop variable text hides the type function of that name, hence
        // types::text.
        for (const auto& [table, text] : {std::pair{"vykaz_1", "Prvá"}, {"vykaz_2", "Druhá"}})
            context.workspace.create(Table{table, {{"nazov", types::text(20)}}, {}})
                .append({{"nazov", QString(text)}});
        // Each layout prints its own page number and the nazov of its table, so the text of a page
        // shows which report was used and over which data.
        for (int page = 1; page <= 3; ++page)
            program.write("ZOSTAVY/VYKAZ_" + QString::number(page) + ".FRX",
                          QString("detail 10\n  field 0 0 150 6 : 'Strana %1 ' + nazov\n")
                              .arg(page)
                              .toUtf8());
    }
};

TEST_F(PageReports, ComposesTheFormFromItsPageReportsIntoOnePdf) {
    auto window = dialog();
    window->choose_form("vykaz_PRINT");
    show_window(*window);
    picked = out.path();
    click(*window, "...");
    click(*window, "Export PDF");
    ASSERT_TRUE(window->retval) << dialogs.take().join("\n").toStdString();
    // For this form the period follows the template name without an underscore, unlike vzor_2026.
    const QString pdf = out / "vykaz_PRINT2026.pdf";
    EXPECT_EQ(opened, QStringList{pdf});
    const QString text = run("pdftotext", {"-layout", pdf, "-"}).out;
    // pdftotext ends each page with a form feed, so the empty part after the last one has to be
    // skipped for the count to be 3.
    const QStringList pages = text.split('\f', Qt::SkipEmptyParts);
    ASSERT_EQ(pages.size(), 3) << text.toStdString();
    EXPECT_EQ(pages[0].simplified(), "Strana 1 Prvá");
    EXPECT_EQ(pages[1].simplified(), "Strana 2 Prvá");
    EXPECT_EQ(pages[2].simplified(), "Strana 3 Druhá");
    // Done: the export waits for a page to be edited again.
    EXPECT_FALSE(window->cmdvypocet->isEnabled());
}

TEST_F(PageReports, WithoutItsListOfPagesNothingIsWritten) {
    // The data tables and layouts stay in place; only the list that assigns them to pages is gone,
    // and the export must stop before it writes or opens a file.
    context.workspace.close("vykaz_strany");
    auto window = dialog();
    window->choose_form("vykaz_PRINT");
    show_window(*window);
    picked = out.path();
    click(*window, "...");
    click(*window, "Export PDF");
    EXPECT_FALSE(window->retval);
    EXPECT_THAT(dialogs.take().join("\n").toStdString(),
                testing::HasSubstr("chyba pri načítaní predlôh..."));
    EXPECT_EQ(out.files(), QStringList());
    EXPECT_TRUE(opened.isEmpty());
}

}  // namespace
}  // namespace ravik

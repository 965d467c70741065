#include "frame/form_registry.h"
#include "platform/os/files.h"
#include "print/fdf_templates.h"
#include "print/ui/frm_fdf.h"
#include "print/ui/print_forms.h"
#include "schema/tax_forms.h"
#include "support/files.h"
#include "support/frame/company_test.h"
#include "support/testing.h"
#include "support/ui/windows.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QRadioButton>

namespace ravik {
namespace {

/// The two sample forms loaded; the plain one has its data program and an XML function.
class FdfDialog : public LocalCompanyTest {
protected:
    FdfDialog() {
        load_fdf_vzory(context, source_path("resources/tax_forms"));
        register_print_forms(registry);
        registry.add("vzor_xml", [this](const Context&, const Values&) -> Value { return xml; });
        Workspace own(oapp.database_of(Home::Program), oapp.scope());
        Cursor& rows = own.open(fdf_vzory::table);
        EXPECT_TRUE(rows.find(compare("vzor", Comparison::Equal, QString("vzor-c.fdf"))));
        rows.set({{fdf_vzory::nazov, QString("Vzorové priznanie")},
                  {fdf_vzory::calias, QString("vzor")},
                  {fdf_vzory::prgstru, QString(fdf_sample_data)},
                  {fdf_vzory::xmlprg, QString("vzor_xml")},
                  {fdf_vzory::edanej, QString("DPPOv14")}});
        rows.commit();
    }

    std::unique_ptr<Frm_fdf> dialog() {
        auto made = std::make_unique<Frm_fdf>(context, registry, "VZOR", " 2026 ");
        made->writer.open_file = [this](const QString& path) {
            opened << path;
            return true;
        };
        made->choose_folder = [this](const QString&) { return picked; };
        made->start = [this](const QString& program, const QStringList& arguments) {
            started.push_back(QStringList{program} + arguments);
            return true;
        };
        return made;
    }

    QLineEdit& box(Frm_fdf& window, const char* name) {
        return *window.findChild<QLineEdit*>(name);
    }

    FormRegistry registry;
    TempFolder out;
    QString picked;
    QString xml = "<dokument/>";
    QStringList opened;
    std::vector<QStringList> started;
};

TEST_F(FdfDialog, FillsTheSampleFormIntoTheChosenFolderByKeyboard) {
    auto window = dialog();
    ASSERT_FALSE(window->lukonc);
    show_window(*window);
    screenshot(*window, "fdf_dialog");
    EXPECT_EQ(box(*window, "txtsubor").text(), "vzor_2026");
    EXPECT_EQ(box(*window, "txtdir").text(), QDir(QDir::tempPath()).filePath("RAVIK_PDF"));

    // A cancelled picker keeps the folder; a chosen one replaces it.
    click(*window, "...");
    EXPECT_EQ(box(*window, "txtdir").text(), QDir(QDir::tempPath()).filePath("RAVIK_PDF"));
    picked = out.path();
    click(*window, "...");
    EXPECT_EQ(box(*window, "txtdir").text(), out.path());

    box(*window, "txtsubor").setFocus();
    box(*window, "txtsubor").selectAll();
    type_keys("priznanie.txt");
    click(*window, "Export PDF");
    EXPECT_TRUE(window->retval);
    const QByteArray fdf = read_file(out / "priznanie.fdf");
    EXPECT_THAT(fdf.toStdString(), testing::HasSubstr("/V (Servis \\231ilina s.r.o.)/T (meno)"));
    EXPECT_TRUE(file_exists(out / "vzor-print.pdf"));
    EXPECT_EQ(opened, QStringList{out / "priznanie.fdf"});
}

TEST_F(FdfDialog, WritesTheXmlAndHandsItToTheWebStartClient) {
    auto window = dialog();
    show_window(*window);
    picked = out.path();
    window->findChild<QRadioButton*>("edane")->click();
    EXPECT_EQ(box(*window, "txtdir").text(), QDir::current().filePath("DU_XML"));
    click(*window, "...");
    click(*window, "eDane/Java");
    ASSERT_TRUE(window->retval);
    const QString path = out / "vzor_2026.xml";
    EXPECT_EQ(read_file(path), "<dokument/>");
    EXPECT_EQ(window->cxmlfile, path);
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0], (QStringList{"javaws", "-open", "DPPOv14 " + path,
                                       window->cedaneserver + "/install/java2014/eDane.jnlp"}));
}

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
        picked = each.unwritable ? out / "subor/x" : out.path();
        if (each.unwritable)
            write_file(out / "subor", "not a folder");
        window->findChild<QRadioButton*>("edane")->click();
        click(*window, "...");
        click(*window, "eDane/Java");
        EXPECT_FALSE(window->retval);
        EXPECT_EQ(window->cxmlfile, "");
        EXPECT_TRUE(started.empty());
        dialogs.take();
    }
}

TEST_F(FdfDialog, AnEmptyCategoryClosesWithTheMessage) {
    Frm_fdf window(context, registry, "XY", "");
    EXPECT_TRUE(window.lukonc);
    EXPECT_THAT(dialogs.take().join("\n").toStdString(),
                testing::HasSubstr("Chýba predloha daňových priznaní alebo je nesprávna."));
}

}  // namespace
}  // namespace ravik

/*
 * Opens the print windows as real widgets, works them through cell edits, clicks and dialog
 * results, and checks what they show and return. The fixture stores one order and selects it into
 * the cursor zakazxx, which the designer, the previews and the overview then read by that name or
 * through a row source. Windows shown directly can be examined step by step. Modal ones hold up
 * the test, so their user's callback is registered before the call that opens them.
 */
#include "frame/opendbf.h"
#include "platform/os/files.h"
#include "print/report_rows.h"
#include "print/ui/designer.h"
#include "print/ui/preview.h"
#include "print/ui/print_forms.h"
#include "print/ui/report_picker.h"
#include "support/files.h"
#include "support/forms/order_test.h"
#include "support/testing.h"
#include "support/ui/windows.h"

#include <QApplication>
#include <QListWidget>
#include <QPointer>
#include <QTableView>
#include <QTableWidget>

namespace ravik {
namespace {

class PrintWindows : public LocalOrderTest {
protected:
    PrintWindows() {
        store_order("26000417", {{zakazka::firma, "Šťastný"}, {zakazka::popis, "Nejde zapnúť."}});
        opendbf(context, zakazka::table);
        workspace.select_into("zakazxx", Sql("SELECT * FROM zakazka"));
    }
    const TempFolder folder;
};

TEST_F(PrintWindows, ThePickerOffersTheKindsAskedForAndSaysWhatToDo) {
    ReportPicker picker(context, "servrepo", "P");
    show_window(picker);
    screenshot(picker, "report_picker");
    auto* list = picker.findChild<QListWidget*>();
    QStringList names;
    for (int row = 0; row < list->count(); ++row)
        names << list->item(row)->data(Qt::UserRole).toString();
    EXPECT_EQ(names, (QStringList{"V_PRIJZAK", "V_PRIJZQR", "V_PRIJZAK2", "V_PRIJZAKA5",
                                  "V_PRIJZEM", "V_LBZEAN"}));
    // Rows count from 0, so row 3 is the fourth name above, V_PRIJZAKA5.
    list->setCurrentRow(3);
    click(picker, "Náhľad");
    ASSERT_TRUE(picker.choice());
    EXPECT_EQ(picker.choice()->report, "V_PRIJZAKA5");
    EXPECT_EQ(picker.choice()->output, ReportChoice::Output::Preview);
}

TEST_F(PrintWindows, TheDesignerShowsEachChangeAndSavesOnlyWhenAsked) {
    const QString path = folder / "V_PRIJZAK.FRX";
    // save() writes to the path the designer was given, so it gets a copy and the shipped layout
    // stays as it is.
    copy_file(source_path("resources/reports/V_PRIJZAK.FRX"), path);
    const QByteArray before = read_file(path);
    ReportDesigner designer(context, path, "zakazxx");
    show_window(designer);
    EXPECT_THAT(visible_text(designer), Mentions("Strán: 1"));
    screenshot(designer, "report_designer");

    QTableWidget* table = designer.table();
    int row = 0;
    // The quotes belong to the cell's text. Without a match row ends at rowCount(), and the
    // assertion after the loop stops the test before item() is dereferenced for a row that does
    // not exist.
    while (row < table->rowCount() && table->item(row, 7)->text() != "\"POPIS ZÁVADY\"")
        ++row;
    ASSERT_LT(row, table->rowCount());
    table->item(row, 7)->setText("\"ZÁVADA PODĽA ZÁKAZNÍKA\"");
    // Text in a numeric column brings up the message but does not block the later save().
    table->item(row, 2)->setText("široko");
    EXPECT_THAT(visible_text(designer), Mentions("Rozmer musí byť číslo"));
    EXPECT_EQ(read_file(path), before);

    ASSERT_TRUE(designer.save());
    EXPECT_THAT(QString::fromUtf8(read_file(path)), Mentions("ZÁVADA PODĽA ZÁKAZNÍKA"));
    EXPECT_THAT(QString::fromUtf8(read_file(path)), Not(Mentions("\"POPIS ZÁVADY\"")));
}

TEST_F(PrintWindows, ThePreviewShowsEveryPage) {
    // The row source is a temporary that dies at the end of this statement; the document is used
    // after that, so render() has to be done with the rows when it returns.
    ReportDocument document =
        render(layout_of(":/reports/V_ZOZZAK.FRX"),
               *std::make_unique<CursorRows>(workspace["zakazxx"], "", Settings(), Settings()));
    Preview preview(context, document, "Náhľad [zoznam zákaziek]");
    show_window(preview);
    screenshot(preview, "preview");
    EXPECT_EQ(preview.pages()->page_count(), 1);
}

TEST_F(PrintWindows, AReportsPreviewRunsInItsHostWindowUntilClosed) {
    const ReportDocument document =
        render(layout_of(":/reports/V_ZOZZAK.FRX"),
               *std::make_unique<CursorRows>(workspace["zakazxx"], "", Settings(), Settings()));
    WindowDevices devices;
    ModalUser user;
    // Neither value can pass below unless the callback met a Preview.
    int pages = -1;
    QString title;
    user.then([&](QWidget& window) {
        if (auto* preview = dynamic_cast<Preview*>(&window)) {
            pages = preview->pages()->page_count();
            title = window.windowTitle();
        }
        // Clicked for whatever window opened, since preview() does not return before the window
        // closes.
        click(window, "Zavrieť");
    });
    devices.preview(context, document, "Náhľad [zoznam zákaziek]");
    EXPECT_EQ(pages, 1);
    EXPECT_EQ(title, "Náhľad [zoznam zákaziek]");
}

TEST_F(PrintWindows, ThePageSetupStartsFromTheReportsOwnAndGivesBackTheChoice) {
    WindowDevices devices;
    {
        // The block ends this user before a second one answers the next dialog.
        ModalUser user;
        user.then([&](QWidget& window) {
            screenshot(window, "page_setup");
            static_cast<QDialog&>(window).accept();
        });
        const std::optional<QString> chosen =
            devices.page_setup("PAPERSIZE=11\nORIENTATION=1\nCOLOR=2");
        ASSERT_TRUE(chosen);
        for (const char* line : {"PAPERSIZE=11", "ORIENTATION=1", "COLOR=2"})
            EXPECT_TRUE(chosen->split('\n').contains(line)) << line << " in " << *chosen;
    }
    ModalUser user;
    user.then([&](QWidget& window) { static_cast<QDialog&>(window).reject(); });
    EXPECT_FALSE(devices.page_setup("PAPERSIZE=9"));
}

TEST_F(PrintWindows, DoesNotTakeAPrinterThatTheSystemLacksForOneThatIsThere) {
    EXPECT_FALSE(WindowDevices().has_printer("Etikety, ktoré tu nie sú"));
}

TEST_F(PrintWindows, TheOverviewShowsTheRowsOfItsConditionAndOutlivesItsForm) {
    store_order("26000418", {{zakazka::firma, "Druhý"}});
    workspace.select_into("zakazxx", Sql("SELECT * FROM zakazka"));
    // Standing on the second record makes a move by browse() visible in the check of record()
    // below.
    workspace["zakazxx"].go_to(2);
    WindowDevices devices;
    // It returns at once, with the window open.
    devices.browse(context, "zakazxx", "zakazka = '26000417'", "Zoznam zákaziek");
    QWidget* window = nullptr;
    for (QWidget* each : QApplication::topLevelWidgets())
        if (each->isVisible() && each->windowTitle() == "Zoznam zákaziek")
            window = each;
    ASSERT_TRUE(window);
    // QPointer turns null when the widget is destroyed, which the last line relies on.
    const QPointer<QWidget> kept = window;
    auto* view = window->findChild<QTableView*>();
    EXPECT_EQ(view->editTriggers(), QAbstractItemView::NoEditTriggers);
    EXPECT_EQ(workspace["zakazxx"].count(), 2);
    EXPECT_EQ(workspace["zakazxx"].record(), 2);
    // The form's rows go, as when the form closes; the overview has its own.
    workspace.close("zakazxx");
    // This filter excludes the overview's order, so a view that shared the form's table would lose
    // its row or show the other one.
    opendbf(context, zakazka::table).set_filter("zakazka = '26000418'");
    QAbstractItemModel& model = *view->model();
    ASSERT_EQ(model.rowCount(), 1);
    QStringList shown;
    for (int column = 0; column < model.columnCount(); ++column)
        shown << model.index(0, column).data().toString();
    EXPECT_THAT(shown.join('|'), Mentions("Šťastný"));
    EXPECT_THAT(shown.join('|'), Not(Mentions("Druhý")));
    screenshot(*window, "overview");
    click(*window, "Zavrieť");
    // A deferred delete waits for the event loop, which does not run here, so it is delivered by
    // hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(kept);
}

}  // namespace
}  // namespace ravik

/*
 * Runs the logistics configuration of the order window with key presses and simulated scanner
 * input, then checks the database, the messages and a list of would-be printouts. The fixture sets
 * up the shop before a window exists: settings, a device type, two guarantors and the price that
 * one of them pays. The first test opens its window through the registry, and the other two build
 * theirs directly from the same helpers. Values are compared both in the session and in the stored
 * rows, since the two differ until a change is saved or cancelled.
 */
#include "data/record_printing.h"
#include "forms/logistics_controls.h"
#include "forms/ui/order_forms.h"
#include "forms/ui/order_window.h"
#include "schema/channels.h"
#include "schema/guarantors.h"
#include "schema/order_lines.h"
#include "schema/order_sides.h"
#include "schema/service_lists.h"
#include "schema/service_staff.h"
#include "support/forms/ui/order_typing.h"
#include "support/frame/company_test.h"
#include "support/serial/pty.h"
#include "support/ui/windows.h"

#include <QApplication>
#include <QMenu>
#include <QTest>

namespace ravik {
namespace {

/// Keeps which sheet of which order would have been printed.
struct KeptPrinting : RecordPrinting {
    // Reports success without printing, so the window carries on as after a real printout. An
    // entry reads like "P1 v_prijzak 26000001": the set of reports, the report, and the order's
    // number without its padding.
    bool print(PrintAction, RecordForm& form, const FormReports& reports) override {
        printed << reports.creports + ' ' + reports.creport + ' ' +
                       form.row().value(zakazka::zakazka).text().trimmed();
        return true;
    }
    QStringList printed;
};

/// A shop in logistics mode, whose guarantor bills each warranty repair at the intake.
class LogisticsWindow : public CompanyTest {
protected:
    const KeysSearchAlone keys_search_alone;

    LogisticsWindow() {
        settings.set(v_rozv, true);
        settings.set(v_auttl, true);
        settings.set(v_typs, 1);
        database.insert(v_typy::table, {{v_typy::typ, "UE40"},
                                        {v_typy::druh, "Televízor"},
                                        {v_typy::vyrobca, "Samsung"},
                                        {v_typy::garkat, "TV"}});
        // The stock number 900 given here must turn up on the billed line of a warranty repair,
        // and the named routine is the one that checks its serial number.
        database.insert(v_garant::table, {{v_garant::id_garant, "SAM"},
                                          {v_garant::oznacenie, "Samsung"},
                                          {v_garant::sklcispr, "900"},
                                          {v_garant::prgkontvc, "KONTVC_VZOR"}});
        database.insert(v_garant::table,
                        {{v_garant::id_garant, "LG"}, {v_garant::oznacenie, "LG"}});
        // Each guarantor's price is a column of its own in v_garkat, so the column has to be added
        // before it can be filled. The update inserts nothing: it relies on a row for TV being
        // there already.
        const auto price = v_garkat::price_of("SAM");
        database.add_column(v_garkat::table, {price.name(), types::number(7, 2)});
        database.update(v_garkat::table, {{price, 80}}, v_garkat::garkat == "TV");
        // The windows opened through the registry receive `printing`, so their printouts end up in
        // the list that the tests read.
        register_order_forms(registry, order_dialogs, &printing);
    }

    // Reads the table anew on each call, sorted by number, so index 0 is the first order taken in
    // and index 1 its copy.
    std::vector<Record> orders() {
        return database.select(zakazka::table, {}, zakazka::zakazka.name());
    }
    // A function that returns a value cannot use ASSERT, so a wrong count is recorded with EXPECT
    // and the search still returns a window, or null when none is visible. The caller has to check
    // for null.
    OrderWindow* the_shown_window() {
        std::vector<OrderWindow*> open;
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (auto* order = dynamic_cast<OrderWindow*>(widget); order && order->isVisible())
                open.push_back(order);
        }
        EXPECT_EQ(open.size(), 1);
        return open.empty() ? nullptr : open.front();
    }
    /// The messages, without the notice that a server gives on passing an empty web code: no QR
    /// code has been issued in these tests.
    QStringList told() {
        QStringList texts = dialogs.take();
        texts.removeAll("Neexistujúci QR kód...");
        return texts;
    }

    OrderDialogs order_dialogs;
    FormRegistry registry;
    KeptPrinting printing;
};
ON_BOTH_ENGINES(LogisticsWindow);

TEST_P(LogisticsWindow, TakesInCopiesEditsCancelsAndPrintsAnOrderByKeyboard) {
    // The suite's entry of orders begins a new one in the company's configuration.
    ASSERT_EQ(registry.open("zakazka", context, {Value(""), Value("N")}), Value(""));
    OrderWindow* window = the_shown_window();
    ASSERT_TRUE(window);
    show_window(*window);
    EXPECT_EQ(window->session().profile().creports, "P1");
    // The frame geometry includes the title bar and borders, so the whole window has to fit a
    // screen of 1366 by 768.
    EXPECT_LE(window->frameGeometry().width(), 1366);
    EXPECT_LE(window->frameGeometry().height(), 768);
    EXPECT_EQ(window->focused(), zakazka::typopravy.name());

    // A warranty repair; the guarantor's routine finds a blank in the serial number.
    type_keys("z{Tab}");
    type_order(*window,
               {{zakazka::typ, "ue40"},
                {zakazka::vyr_cislo, "sn 1001{Tab}"},
                {zakazka::popis, "Nezapne sa"},
                {zakazka::firma, "Horváthová{Tab}Eva{Tab}Štúrova 3{Tab}811 02{Tab}Bratislava"},
                {zakazka::id_garant, "s{Tab}"},
                {zakazka::typzaropr, "z{Tab}"},
                {zakazka::dat_predaj, "1.12.2025{Tab}"}});
    // Sold on 1 December 2025 and brought in on 10 March 2026, the device is a little over three
    // months old.
    EXPECT_THAT(visible_text(*window), Mentions("V záruce"));
    EXPECT_THAT(visible_text(*window), Mentions("Upozorniť na poznámku"));
    screenshot(*window, "logistics_warranty_status");
    type_order(*window, {{zakazka::zar_list, "pd-1"},
                         {zakazka::predajca, "Elektro Mráz"},
                         {control::cbodo, "o{Tab}o{Tab}"},
                         {zakazka::custreq, "O"}});
    screenshot(*window, "logistics_intake");
    type_keys("{Ctrl+S}");
    // The message warns and does not stop the save: the order is expected in the table right after
    // it.
    EXPECT_THAT(told(), ElementsAre("Nesprávne výrobné číslo !!!"));
    ASSERT_EQ(orders().size(), 1);
    const QString first = orders()[0].get(zakazka::zakazka).trimmed();
    EXPECT_EQ(orders()[0].get(zakazka::priorita), "22");
    EXPECT_EQ(orders()[0].get(zakazka::custreq), "O");
    EXPECT_EQ(database.select_first(o_dokl::table).value().get(o_dokl::datum),
              DateTime(QDate(2026, 3, 10)));
    // The line combines two tables: 900 is the stock number of guarantor SAM, and 80 is SAM's
    // price for category TV, to which the typed device UE40 belongs.
    const Record billed = database.select_first(o_polozky::table).value();
    EXPECT_EQ(billed.get(o_polozky::skl_cislo).trimmed(), "900");
    EXPECT_EQ(billed.get(o_polozky::cena), Decimal(80));
    EXPECT_THAT(printing.printed, ElementsAre("P1 v_prijzak " + first));
    screenshot(*window, "logistics_saved");

    // A copy is a paid repair of the same device, without the texts.
    type_keys("{Ctrl+D}");
    EXPECT_EQ(window->session().type(), "B");
    // Only what the copy lacks is typed here; the serial number and the sale date checked below
    // come from the first order.
    type_order(*window, {{zakazka::popis, "Bzučí"},
                         {zakazka::cena, "40"},
                         {control::cbodo, "o{Tab}o{Tab}"},
                         {zakazka::custreq, "D"}});
    type_keys("{Ctrl+S}");
    // Passing its serial number, the typist hears that the device is known.
    EXPECT_THAT(
        told(),
        AllOf(Not(IsEmpty()),
              testing::Each(QString("Zariadenie s týmto výrobným číslom už v oprave bolo !"))));
    ASSERT_EQ(orders().size(), 2);
    const Record copy = orders()[1];
    EXPECT_EQ(copy.get(zakazka::typopravy), "B");
    EXPECT_EQ(copy.get(zakazka::vyr_cislo), "SN 1001");
    EXPECT_EQ(copy.get(zakazka::dat_predaj), QDate(2025, 12, 1));
    EXPECT_EQ(copy.get(zakazka::popis), "Bzučí");
    EXPECT_TRUE(copy.get(zakazka::uzopr));

    // Edited, then edited again and cancelled: only the first change stays. The next action is
    // only shown here.
    type_keys("{F2}");
    EXPECT_FALSE(window->session().control(zakazka::actionnext).enabled);
    type_order(*window, {{zakazka::meno, "{Ctrl+A}Jana"}});
    type_keys("{Ctrl+S}");
    EXPECT_THAT(told(), IsEmpty());
    EXPECT_EQ(orders()[1].get(zakazka::meno).trimmed(), "Jana");
    type_keys("{F2}");
    type_order(*window, {{zakazka::meno, "{Ctrl+A}Nič"}});
    // The answer is queued before the key is pressed, because the question is asked and answered
    // while Esc is being handled.
    dialogs.answers = {Answer::Yes};
    type_keys("{Esc}");
    told();
    // A cancelled edit has three traces to check: the session has stopped editing, the stored name
    // is untouched, and the window's own row is back to Jana.
    EXPECT_FALSE(window->session().lciupravuje());
    EXPECT_EQ(orders()[1].get(zakazka::meno).trimmed(), "Jana");
    EXPECT_EQ(window->session().get(zakazka::meno).trimmed(), "Jana");

    // The copy printed itself when it was saved; the key prints the order shown.
    type_keys("{Ctrl+P}");
    const QString second = orders()[1].get(zakazka::zakazka).trimmed();
    // The three entries come from saving the intake, saving the copy and pressing the key. Saving
    // the later edit printed nothing.
    EXPECT_THAT(printing.printed, ElementsAre("P1 v_prijzak " + first, "P1 v_prijzak " + second,
                                              "P1 v_prijzak " + second));
    screenshot(*window, "logistics_edited");
    // Orders of this form are never deleted.
    EXPECT_EQ(database.count(zakazka::table), 2);
    window->close();
}

TEST_P(LogisticsWindow, ScannedSheetsMoveTheOrderOfTheScannedLabelWithOneLogRow) {
    database.insert(v_servs::table, {{v_servs::kod_serv, "A01"}, {v_servs::lservis, true}});
    for (const auto& [number, code] : {std::pair("26000001", "QR0001"), {"26000002", "QR0002"}})
        database.insert(
            zakazka::table,
            {{zakazka::zakazka, number}, {zakazka::kod_www, code}, {zakazka::loc_id, "A01_S_PP"}});
    // A pseudo-terminal plays the scanner. The settings map COM7 to its device path and are made
    // before the window, which is to listen on that port.
    Pty scanner;
    settings.set(e_scan, true);
    settings.set(e_scport, "COM7");
    settings.set(e_comporty, "COM7=" + scanner.device());
    OrderWindow window(context, {&order_dialogs, &registry, &printing}, {}, logistics_profile());
    ASSERT_TRUE(window.open("26000001", Opening::Show));
    show_window(window);
    OrderSession& order = window.session();
    // Reads the stored location, not the session's, so the test can tell a location that is merely
    // shown from one that was saved.
    const auto location = [&](const char* number) {
        return database.select_first(zakazka::table, zakazka::zakazka == number)
            ->get(zakazka::loc_id);
    };

    // The code in the address carries the suffix "_et", which must be dropped to find the order
    // whose web code is QR0002. Input arrives through the event loop, hence the waiting after each
    // sheet.
    scanner.send("https://stav.example.sk/?id_www=QR0002_et\r\n");
    ASSERT_TRUE(wait_until([&] { return order.number() == "26000002"; }));
    scanner.send("CMD_LOC_A01_S_VO\r\n");
    ASSERT_TRUE(wait_until([&] { return order.get(zakazka::loc_id) == "A01_S_VO"; }));
    EXPECT_TRUE(window.fields()[control::cmdlocsave].widget->isEnabled());
    scanner.send("CMD_CMD_SAVE\r\n");
    ASSERT_TRUE(wait_until([&] { return !order.is_location_panel_open; }));
    EXPECT_EQ(location("26000002"), "A01_S_VO");
    // The order that was open before the label was scanned must keep its place.
    EXPECT_EQ(location("26000001"), "A01_S_PP");
    const Records rows = database.select(zakazka_loclog::table);
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].get(zakazka_loclog::loc_id_old), "A01_S_PP");

    // Cancelling returns to A01_S_VO, the location last saved, and not to the original A01_S_PP;
    // it adds no row to the log.
    scanner.send("CMD_LOC_A01_S_NV\r\n");
    ASSERT_TRUE(wait_until([&] { return order.get(zakazka::loc_id) == "A01_S_NV"; }));
    scanner.send("CMD_CMD_CANCEL\r\n");
    ASSERT_TRUE(wait_until([&] { return !order.is_location_panel_open; }));
    EXPECT_EQ(order.get(zakazka::loc_id), "A01_S_VO");
    EXPECT_EQ(location("26000002"), "A01_S_VO");
    EXPECT_EQ(database.count(zakazka_loclog::table), 1);
    EXPECT_THAT(dialogs.take(), testing::IsEmpty());
}

TEST_P(LogisticsWindow, PrintsQrLabelsAndCommandSheetsWhileAnOrderIsTyped) {
    OrderWindow window(context, {&order_dialogs, &registry, &printing}, {}, logistics_profile());
    ASSERT_TRUE(window.open({}, Opening::New));
    show_window(window);
    QMenu* menu = order_menu(window);
    ASSERT_NE(menu, nullptr);
    // Emitting the signal stands in for opening the menu, so that the rows are up to date before
    // their state is read.
    Q_EMIT menu->aboutToShow();
    QStringList enabled;
    for (const QAction* action : menu->actions()) {
        if (action->isEnabled())
            enabled << QString(action->text()).remove('&');
    }
    // Other rows may be enabled too; the test insists on these two alone.
    EXPECT_THAT(enabled, testing::IsSupersetOf({"Tlač QR štítkov", "Tlač príkazov snímača"}));
}

}  // namespace
}  // namespace ravik

/*
 * Works the dialogs that open from a repair order: actions, lines, wages, status, device history,
 * supplementary data, material and locations. The fixture shows order "1", in work; the tests
 * reach a dialog's parts by captions, field names and keys, then read the outcome from the
 * database, from the order or from the recorded messages. Action dialogs are built from rows of a
 * table, and a refused action keeps its dialog open. The device history also opens through two
 * registries, one for the suite's forms and one for the order window.
 */
#include "forms/order_dialogs.h"
#include "frame/form_registry.h"
#include "hlavna/grdgrid.h"
#include "schema/order_lines.h"
#include "schema/order_sides.h"
#include "schema/service_lists.h"
#include "schema/service_registers.h"
#include "schema/service_staff.h"
#include "schema/stock.h"
#include "servis/ui/action_dialog.h"
#include "servis/ui/device_history_dialog.h"
#include "servis/ui/lines_dialog.h"
#include "servis/ui/location_history_dialog.h"
#include "servis/ui/material_overview_dialog.h"
#include "servis/ui/repair_dialogs.h"
#include "servis/ui/status_dialog.h"
#include "servis/ui/supplementary_dialog.h"
#include "servis/ui/wages_dialog.h"
#include "support/forms/order_test.h"
#include "support/testing.h"
#include "support/ui/windows.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTableWidget>

namespace ravik {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class RepairWindows : public LocalOrderTest {
protected:
    RepairWindows() {
        database.insert(v_technik::table,
                        {{v_technik::id_technik, "AD"}, {v_technik::technik, "Adam Dlhý"}});
        // The deposit of 20 is what makes the sum still to pay differ from the final price.
        store_order("1", {{zakazka::stav, order_state::in_work}, {zakazka::zaloha, 20}});
        open(Opening::Show, "1");
    }
    // Read anew from the database at each call, so a test sees what was stored and not what the
    // open order holds in memory. The row has to exist, since value() is taken unchecked.
    Record stored() {
        return database.select_first(zakazka::table, zakazka::zakazka == "1").value();
    }
};

TEST_F(RepairWindows, TheActionDialogAsksWhatItsRowNamesAndStoresIt) {
    ActionDialog finishing(order, *repair_action("v_oprukon"));
    show_window(finishing);
    EXPECT_THAT(visible_text(finishing), Mentions("Ukončil *"));
    // The one who finished is required too, yet the refusal names just the description, because
    // the dialog has already filled in the technician; that is where AD comes from below.
    click(finishing, "Zapísať");
    EXPECT_THAT(dialogs.take(), ElementsAre("Vyplňte údaj „Popis opravy“."));
    EXPECT_TRUE(finishing.isVisible()) << "A refusal keeps the dialog and what was typed.";

    finishing.fields().focus(zakazka::popisoprav.name());
    type_keys("Vymenený zdroj{Tab}80{Tab}");
    screenshot(finishing, "action_finish");
    click(finishing, "Zapísať");
    EXPECT_TRUE(finishing.has_stored());
    EXPECT_FALSE(finishing.isVisible());
    const Record row = stored();
    EXPECT_EQ(row.get(zakazka::stav) + row.get(zakazka::id_techuk), "KAD");
    EXPECT_EQ(row.get(zakazka::koncena), 80);

    ActionDialog handing_over(order, *repair_action("v_oprvydaj"));
    show_window(handing_over);
    // 80 final price less 20 deposit. The dialog is opened on the same order object, so it has to
    // see what the first one stored.
    EXPECT_THAT(visible_text(handing_over), Mentions("Zostáva zaplatiť: 60,00"));
    screenshot(handing_over, "action_hand_over");
    click(handing_over, "Zapísať");
    EXPECT_EQ(stored().get(zakazka::stav), order_state::handed_over);
}

TEST_F(RepairWindows, EachActionDialogIsWideEnoughForItsWholeTitle) {
    // A title bar holds the title in a bold face beside the window's icon and three buttons of
    // some 20 pixels each; with less room the window manager cuts the title.
    QFont bold = QApplication::font();
    bold.setBold(true);
    // Goes through the whole table, so an action added later is measured as well.
    for (const RepairAction& action : repair_actions()) {
        ActionDialog dialog(order, action);
        show_window(dialog);
        EXPECT_GE(dialog.width(), QFontMetrics(bold).horizontalAdvance(action.caption) + 4 * 20)
            << action.caption.toStdString();
    }
}

TEST_F(RepairWindows, LinesArePickedFromStockCardsAndTotalled) {
    database.insert(druh_skl::table, {{druh_skl::skl_cislo, "ZDR-1"},
                                      {druh_skl::druh, "Zdroj 12 V"},
                                      {druh_skl::p_ci, Decimal::scaled(1250, 2)}});
    // Stands for the person's choice: the host answers the card list with this record and notes
    // which table was asked for.
    host.picked = Record{{druh_skl::skl_cislo, "ZDR-1"}};
    LinesDialog lines(order);
    show_window(lines);
    click(lines, "Karta...");
    EXPECT_EQ(host.lists.back().table, druh_skl::table);
    lines.fields().focus("mnozstvo");
    type_keys("{Ctrl+A}2{Tab}");
    click(lines, "Pridať");
    lines.fields().focus("praca");
    type_keys(" {Tab}Diagnostika{Tab}{Ctrl+A}1{Tab}{Ctrl+A}25{Tab}");
    click(lines, "Pridať");
    screenshot(lines, "lines");
    // Work is 1 × 25,00 and material 2 × 12,50, the card's price, which was not typed.
    EXPECT_THAT(visible_text(lines), Mentions("Práca: 25,00    Materiál: 25,00    Spolu: 50,00"));
    const auto* table = lines.findChild<QTableWidget*>();
    ASSERT_EQ(table->rowCount(), 2);
    QStringList numbers;
    for (const int column : {3, 4, 5, 6})
        numbers << table->item(0, column)->text();
    EXPECT_EQ(numbers, (QStringList{"2,000", "0,000", "12,50", "25,00"}))
        << "quantity, issued, price and total";
    QStringList stored_lines;
    for (const Record& line : database.select(o_polozky::table, o_polozky::id_obj == "1"))
        stored_lines << line.get(o_polozky::druh) + " " + line.get(o_polozky::mnozstvo).text() +
                            (line.get(o_polozky::praca) ? " práca" : "");
    EXPECT_THAT(stored_lines, ElementsAre("Zdroj 12 V 2", "Diagnostika 1 práca"));

    // Enter in the last field adds the line, and the next one begins.
    lines.fields().focus("druh");
    type_keys("Čistenie{Tab}{Ctrl+A}1{Tab}{Ctrl+A}5{Return}");
    EXPECT_EQ(database.count(o_polozky::table), 3);
    EXPECT_EQ(lines.focusWidget()->objectName(), "skl_cislo");

    lines.fields().focus("druh");
    type_keys("Nič{Tab}{Ctrl+A}-1{Tab}");
    click(lines, "Pridať");
    EXPECT_THAT(dialogs.take(), ElementsAre(Mentions("Množstvo musí byť kladné")));
    EXPECT_EQ(database.count(o_polozky::table), 3);
}

TEST_F(RepairWindows, TheWagesWindowShowsTheWorkLinesAndStoresWhatIsTyped) {
    // The material line stands between two work lines, so a window that did not filter would show
    // 3 rows.
    for (const bool is_work : {true, false, true})
        database.insert(o_polozky::table, {{o_polozky::id_obj, "1"},
                                           {o_polozky::druh, is_work ? "Oprava" : "Zdroj"},
                                           {o_polozky::praca, is_work},
                                           {o_polozky::mnozstvo, 1}});
    WagesDialog wages(order);
    show_window(wages);
    auto* grid = wages.findChild<QTableView*>();
    ASSERT_NE(grid, nullptr);
    ASSERT_TRUE(wait_until([&] { return grid->model()->rowCount() == 2; }));
    grid->setFocus();
    // Row 0, column 5 is vykon of the first work line, the same row that the sort by id_riadok
    // puts at [0] below.
    grid->setCurrentIndex(grid->model()->index(0, 5));
    type_keys("12{Return}");
    screenshot(wages, "wages");
    EXPECT_EQ(database.select(o_polozky::table, {}, id_riadok.name())[0].get(o_polozky::vykon), 12);
}

/// Chooses the entry of that code, as a click in the list would.
void choose(QWidget& dialog, const QString& id, const QString& code) {
    auto* combo = dialog.findChild<Cbocombobox*>(id);
    // A failed ASSERT in a helper leaves just the helper; the test goes on with nothing chosen.
    ASSERT_NE(combo, nullptr) << id.toStdString();
    const auto& choices = combo->choices();
    const auto found = std::ranges::find(choices, Value(code), &Choice::code);
    ASSERT_NE(found, choices.end()) << code.toStdString();
    // Qt sends activated for a person's choice and not for setCurrentIndex, so the signal is sent
    // by hand with the entry's position in the list.
    Q_EMIT combo->activated(static_cast<int>(found - choices.begin()));
}

TEST_F(RepairWindows, TheMaterialListIsBuiltAgainOnlyWhenAnOpenStateIsChosen) {
    StatusDialog dialog(order);
    show_window(dialog);
    choose(dialog, "cbozmeny", "5");
    // The state that ends the repair hides the list, and the status picked in it still counts.
    choose(dialog, "cbostatus", order_state::finished);
    click(dialog, "Zapísať");
    const Record row = stored();
    // K is the state; the 53 in priorita begins with the 5 chosen earlier.
    EXPECT_EQ(row.get(zakazka::stav) + row.get(zakazka::priorita), "K53");
}

TEST_F(RepairWindows, TheStatusDialogSaysWhetherTheChangeWasStored) {
    {
        StatusDialog changing(order);
        show_window(changing);
        screenshot(changing, "status");
        EXPECT_THAT(visible_text(changing), Mentions("Adam Dlhý"));
        click(changing, "Zapísať");
    }
    EXPECT_THAT(dialogs.take(), ElementsAre("Zmena statusu opravy bola zapísaná..."));
    // Storing needs the history table as well, so with the table gone it has to fail and be told
    // as a failure.
    database.drop_table(zakazka_hist::table);
    StatusDialog failing(order);
    show_window(failing);
    click(failing, "Zapísať");
    EXPECT_THAT(dialogs.take(), ElementsAre("Zmena statusu nebola zapísaná..."));
}

TEST_F(RepairWindows, TheDeviceHistoryOpensOrdersAndRefusesAMissingArchive) {
    store_order("2", {{zakazka::popis, "Bliká obraz"}});
    // The archive SER1912 is named but never created, so opening this row has to end in a message.
    database.insert(s_zakarc::table, {{s_zakarc::zakazka, "0"},
                                      {s_zakarc::vyr_cislo, "SN-1001"},
                                      {s_zakarc::archiv, "SER1912"}});
    database.insert(v_zariad::table, {{v_zariad::vyr_cislo, "SN-1001"}, {v_zariad::typ, "UE40"}});
    std::vector<Values> opened;
    // The order is looked at and changed while the dialog waits.
    DeviceHistoryDialog history(context, "SN-1001", false, [&](const Values& arguments) {
        // Plays the order window: it notes the arguments and changes the order, which the history
        // has to read again once the call returns.
        opened.push_back(arguments);
        database.update(zakazka::table, {{zakazka::popis, "Bliká obraz, opravené"}},
                        zakazka::zakazka == "2");
    });
    show_window(history);
    EXPECT_THAT(visible_text(history), Mentions("UE40"));
    // Orders 1 and 2 and then the archived one. The first is current at the start, so two Downs
    // reach the archive and one Up goes back to order 2.
    ASSERT_EQ(history.rows().size(), 3u);
    screenshot(history, "device_history");
    type_keys("{Down}{Down}");
    click(history, "Servisný list");
    EXPECT_THAT(dialogs.take(), ElementsAre(Mentions("Archív SER1912 sa nenašiel")));
    EXPECT_TRUE(history.isVisible());
    type_keys("{Up}");
    EXPECT_THAT(visible_text(history), Mentions("Bliká obraz"));
    click(history, "Servisný list");
    EXPECT_THAT(opened, ElementsAre(Values{"2", QString(), Value(), true}));
    EXPECT_TRUE(history.isVisible()) << "It waits for the next order to be chosen.";
    EXPECT_THAT(visible_text(history), Mentions("Bliká obraz, opravené"));
    click(history, "Servisný list");
    EXPECT_EQ(opened.size(), 2u) << "The same row stays chosen.";
    EXPECT_EQ(opened.back().front(), Value("2"));
}

TEST_F(RepairWindows, TheHistoryOpensOrdersThroughTheFormsOfTheSuite) {
    store_order("2");
    FormRegistry forms;
    QStringList opened;
    forms.add("zakazka", [&](const Context&, const Values& arguments) {
        for (const Value& argument : arguments)
            opened << argument.text();
        return Value();
    });
    register_repair_forms(forms);
    ModalUser user;
    // Has to be queued before open, which does not return until the dialog is closed. "Servisný
    // list" leaves the dialog waiting, so the script ends with "Zavrieť".
    user.then([](QWidget& history) {
        type_keys("{Down}");
        click(history, "Servisný list");
        click(history, "Zavrieť");
    });
    forms.open("v_zardet", context, {"P", "SN-1001"});
    EXPECT_THAT(opened, ElementsAre("2", "", "", Value(true).text()));
    // No step is queued for this call: a dialog opened for the blank key would wait with nobody to
    // close it.
    EXPECT_TRUE(forms.open("v_zardet", context, {"P", " "}).is_empty()) << "No key, no dialog.";

    // From the order window the same dialog opens orders through the host and not the registry of
    // forms. The three blanks in a row expected below come from the two empty arguments joined in.
    OrderDialogs dialogs_of_order;
    register_repair_dialogs(dialogs_of_order);
    user.then([](QWidget& history) {
        type_keys("{Down}");
        click(history, "Servisný list");
        click(history, "Zavrieť");
    });
    dialogs_of_order.open("v_zardet", order, {"1", "SN-1001"});
    EXPECT_THAT(host.take(), ElementsAre("zakazka 2   " + Value(true).text()));
}

TEST_F(RepairWindows, TheEndCustomersPostcodeIsTypedIntoItsMaskExceptAtTheHeadOffice) {
    // Both rounds type the same five digits, and the kind of application decides whether the mask
    // puts a blank after the third. It is set before the dialog is built.
    for (const auto& [application, stored] : {std::pair("V", "811 01"), {"T", "81101"}}) {
        oapp.ctypapl = application;
        SupplementaryDialog data(order, false, true);
        show_window(data);
        data.fields().focus(v_zakaz_dudaje::psc.name());
        type_keys("81101{Tab}");
        EXPECT_EQ(order.flags.odudaje->get(v_zakaz_dudaje::psc), stored) << application;
    }
}

TEST_F(RepairWindows, SupplementaryDataAreEditedOnlyWhileTheOrderIs) {
    database.insert(psc::table, {{psc::psc, "811 01"}, {psc::obec, "Bratislava"}});
    {
        SupplementaryDialog data(order, false, true);
        show_window(data);
        data.fields().focus(v_zakaz_dudaje::psc.name());
        // Three digits are enough to find the town: once the field is left, the postcode is
        // completed from psc.
        type_keys("811{Tab}");
        screenshot(data, "supplementary");
        EXPECT_EQ(order.flags.odudaje->get(v_zakaz_dudaje::mesto), "Bratislava");
        EXPECT_EQ(order.flags.odudaje->get(v_zakaz_dudaje::autor_code), "A1");
    }
    SupplementaryDialog shown(order, true, false);
    show_window(shown);
    // Passes if the field is disabled or read-only, since either keeps it from being edited;
    // autor_code stays enabled all the same.
    EXPECT_FALSE(
        shown.fields()[v_zakaz_dudaje::sh_popis.name()].widget->isEnabled() &&
        !dynamic_cast<QLineEdit*>(shown.fields()[v_zakaz_dudaje::sh_popis.name()].widget.data())
             ->isReadOnly());
    EXPECT_TRUE(shown.fields()[v_zakaz_dudaje::autor_code.name()].widget->isEnabled());
}

TEST_F(RepairWindows, TheMaterialOverviewShowsEachLineAndWhereItHasGot) {
    using namespace o_polozky;
    database.insert(druh_skl::table, {{druh_skl::skl_cislo, "ZDR-1"},
                                      {druh_skl::druh, "Zdroj"},
                                      {druh_skl::dopl_nazov, "12 V"}});
    // This line has no druh of its own, so its name comes from the card: druh, two blanks and
    // dopl_nazov.
    database.insert(table, {{id_obj, "1"},
                            {skl_cislo, "ZDR-1"},
                            {mnozstvo, 3},
                            {obj_mnoz, 2},
                            {obj_dokl, "OBJ-7"},
                            {obj_datum, QDate(2026, 3, 12)}});
    // This line has no card and shows its own druh; its username turns up as the document of the
    // request.
    database.insert(table, {{id_obj, "1"}, {druh, "Tesnenie"}, {mnozstvo, 1}, {username, "AD"}});

    MaterialOverviewDialog overview(order);
    show_window(overview);
    screenshot(overview, "material_overview");
    const auto* grid = overview.findChild<QTableWidget*>();
    ASSERT_EQ(grid->rowCount(), 2);
    EXPECT_EQ(grid->item(0, 1)->text() + ' ' + grid->item(0, 2)->text(), "Zdroj  12 V 3,000");
    // The boxes follow the current row and are found by object name, a stage joined with a column
    // caption.
    const auto box = [&](const QString& name) {
        return overview.findChild<QLineEdit*>(name)->text();
    };
    EXPECT_EQ(box("Objednané množstvo") + ' ' + box("Objednané dňa") + ' ' +
                  box("Objednané doklad"),
              "2,000 12.03.2026 OBJ-7");
    type_keys("{Down}");
    EXPECT_EQ(box("Požiadavka množstvo") + ' ' + box("Požiadavka doklad"), "1,000 AD");
}

TEST_F(RepairWindows, TheLocationLogNamesTheWayOutOfTheService) {
    namespace log = zakazka_loclog;
    // No former place, so the move came from outside; the next row, with an empty loc_id, leads
    // out again.
    database.insert(log::table, {{log::zakazka, "1"}, {log::loc_id, "A01_S_PP"}});
    database.insert(log::table,
                    {{log::zakazka, "1"}, {log::loc_id, ""}, {log::loc_id_old, "A01_S_VO"}});
    // Both places are empty here as well, yet the row must show blanks: zdroj E marks a scan and
    // no move.
    database.insert(log::table, {{log::zakazka, "1"}, {log::zdroj, "E"}});
    LocationHistoryDialog moves(order);
    show_window(moves);
    const QAbstractItemModel& rows = *grid_of(moves).model();
    EXPECT_THAT(column_of(rows, 1), ElementsAre("A01_S_PP", "Mimo servisu", ""));
    EXPECT_THAT(column_of(rows, 2), ElementsAre("Mimo servisu", "A01_S_VO", ""))
        << "a scanned label moves nothing";
}

TEST_F(RepairWindows, EveryDialogOfTheOrderWindowIsThere) {
    OrderDialogs all;
    register_repair_dialogs(all);

    // Checks registration by name alone; no dialog is built.
    EXPECT_TRUE(all.has("v_oprukon") && all.has("V_ZMSTATUS") && all.has("o_zak") &&
                all.has("o_polobj") && all.has("v_vydajsl") && all.has("prepceny") &&
                all.has("v_zakexplog") && all.has("v_zak_hodnzak") && all.has("v_zakimp"));
}

}  // namespace
}  // namespace ravik

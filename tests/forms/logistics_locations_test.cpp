/*
 * Drives the order form's location panel through entered controls and scanned texts, then compares
 * three things: what the form shows, what the order's row holds in the database, and which rows
 * the move log gained. Opening the panel and changing fields touches only the form; a save writes
 * the order and its log row together, and a cancel or a move to another order restores the form.
 * Scans take the same path, with command sheets working the panel and label codes finding an order
 * or, during editing, filling its web code. The log builds up within a test, so later expectations
 * repeat earlier rows, while taking the dialogs empties them, so a later check sees just new
 * messages.
 */
#include "forms/logistics.h"
#include "schema/catalogue.h"
#include "schema/eshop.h"
#include "schema/order_sides.h"
#include "schema/service_lists.h"
#include "schema/service_staff.h"
#include "support/forms/order_test.h"

namespace ravik {
namespace {

using namespace control;
using testing::ElementsAre;
using testing::IsEmpty;

/// A shop in logistics mode with the centre A01, its driver XY and the external service B02,
/// which is reached by the route line R1. Two orders are stored: 26000001 on A01's intake shelf,
/// and 26000002 in the driver's van on its way to B02.
class DeviceLocations : public CompanyTest, public OrderDesk {
protected:
    // The home centre A01 in v_cservst supplies the prefix of the issue shelves, as in A01_S_VO
    // and A01_S_VP. Settings are in place before a test opens the form.
    DeviceLocations() : OrderDesk(context, logistics_profile()) {
        settings.set(v_rozv, true);
        settings.set(v_cservst, "A01");
        add_logistics_staff(database);
        database.insert(skl_rozv::table, {{skl_rozv::rozvoz, "R1"}, {skl_rozv::nazov, "Morava"}});
        store_order("26000001", {{zakazka::loc_id, "A01_S_PP"},
                                 {zakazka::kod_www, "QR0001"},
                                 {zakazka::custreq, "O"},
                                 {zakazka::doprvyd, "O"}});
        // This order starts with a transfer target, a route line and transport K, so a test can
        // see each of them cleared, kept or restored. The first order has no transfer and uses
        // transport O.
        store_order("26000002", {{zakazka::loc_id, "A01_A_XY"},
                                 {zakazka::kod_www, "QR0002"},
                                 {zakazka::custreq, "O"},
                                 {zakazka::loc_tmp, "B02"},
                                 {zakazka::roz_tmp, "R1"},
                                 {zakazka::doprvyd, "K"}});
    }

    // Reads the database rather than the form, which lets a test tell a shown change from a saved
    // one. The number must belong to a stored order, as there is no branch for a missing row.
    Record stored(const QString& number) {
        return database.select_first(zakazka::table, zakazka::zakazka == number).value();
    }
    /// Each row of the log as "order new<-old source".
    QStringList log() {
        // Sorting by id_riadok gives the expected lists a fixed order. The source follows the old
        // location without a separator: a move reads "26000001 A01_S_NV<-A01_S_PP" with an empty
        // source, and a scan row without locations reads "26000002 <-E".
        QStringList rows;
        for (const Record& row : database.select(zakazka_loclog::table, {}, "id_riadok"))
            rows << row.get(zakazka_loclog::zakazka) + ' ' + row.get(zakazka_loclog::loc_id) +
                        "<-" + row.get(zakazka_loclog::loc_id_old) + row.get(zakazka_loclog::zdroj);
        return rows;
    }
    // Labels, bare codes and command sheets all enter here, so the form itself has to tell them
    // apart.
    void scan(const QString& text) { order.profile().ean_assign(order, text); }
    // Enters the check box's value instead of setting the open flag, so the form's own reaction
    // opens or closes the panel.
    void toggle_panel(bool open) { order.enter(chkuprloc, open); }
};
ON_BOTH_ENGINES(DeviceLocations);

TEST_P(DeviceLocations, ThePanelMovesTheShownOrderWithOneLogRowOrNone) {
    open(Opening::Show, "26000001");
    toggle_panel(true);
    ASSERT_TRUE(order.is_location_panel_open);
    EXPECT_TRUE(order.control(zakazka::loc_id).enabled);
    EXPECT_EQ(order.value(cboprijat).text(), "A01_S_VO") << "personal pick-up is preselected";
    // Clearing the preselected shelf leaves the panel with the stored location A01_S_PP. The save
    // then has no move to record, yet it still closes the panel.
    order.enter(cboprijat, QString());
    ASSERT_TRUE(order.press(cmdlocsave));
    EXPECT_THAT(log(), IsEmpty()) << "nothing moved";
    EXPECT_FALSE(order.is_location_panel_open);
    EXPECT_FALSE(order.control(zakazka::loc_id).enabled);

    toggle_panel(true);
    // This time the shelf comes from the list and differs from the stored one, so the same save
    // writes the order and exactly one log row.
    order.enter(cboprijat, QString("A01_S_NV"));
    order.press(cmdlocsave);
    EXPECT_EQ(stored("26000001").get(zakazka::loc_id), "A01_S_NV");
    EXPECT_THAT(log(), ElementsAre("26000001 A01_S_NV<-A01_S_PP"));
    EXPECT_THAT(dialogs.take(), IsEmpty());
}

TEST_P(DeviceLocations, StornoPutsBackAllThatThePanelChanged) {
    open(Opening::Show, "26000002");
    toggle_panel(true);
    order.enter(zakazka::loc_id, QString("A01_S_VP"));
    // A blank stands for the empty choice, which is why values are trimmed before they are
    // compared with "". Clearing the target also clears the route line, so the cancel has a field
    // to restore that was never entered directly.
    order.enter(zakazka::loc_tmp, QString(" "));
    order.enter(zakazka::doprvyd, QString("O"));
    EXPECT_EQ(order.get(zakazka::roz_tmp).trimmed(), "") << "no target, no route line";
    order.press(cmdloccancel);
    EXPECT_FALSE(order.is_location_panel_open);
    // Nothing was saved, so the stored row still holds the values from before the panel was opened
    // and serves as the reference for all four fields.
    for (const Column<QString>& column :
         {zakazka::loc_id, zakazka::loc_tmp, zakazka::roz_tmp, zakazka::doprvyd})
        EXPECT_EQ(order.get(column), stored("26000002").get(column)) << column.name().toStdString();
    // Pins the actual value, since the comparison above would also pass if the form and the stored
    // row were both blank.
    EXPECT_EQ(order.get(zakazka::loc_tmp), "B02");
    EXPECT_THAT(log(), IsEmpty());

    // Going to another order takes the panel's changes back as well.
    toggle_panel(true);
    order.enter(zakazka::loc_id, QString("A01_S_VP"));
    // Leaving for another order acts as a cancel, not as a save: on return both the form and the
    // database still say A01_A_XY.
    ASSERT_TRUE(order.find("26000001"));
    EXPECT_FALSE(order.is_location_panel_open);
    ASSERT_TRUE(order.find("26000002"));
    EXPECT_EQ(order.get(zakazka::loc_id), "A01_A_XY");
    EXPECT_EQ(stored("26000002").get(zakazka::loc_id), "A01_A_XY");

    // An edit afterwards stores nothing of what was taken back.
    ASSERT_TRUE(order.uprava());
    // A full save writes from the form's record, so a leftover A01_S_VP would reach the database
    // and the log at this point.
    ASSERT_TRUE(order.uloz()) << dialogs.take().join('\n').toStdString();
    EXPECT_EQ(stored("26000002").get(zakazka::loc_id), "A01_A_XY");
    EXPECT_THAT(log(), IsEmpty());
}

TEST_P(DeviceLocations, LeavingTheVanEndsTheTransferUnlessTheTransferWasJustScanned) {
    open(Opening::Show, "26000002");
    toggle_panel(true);
    // The move goes from the van A01_A_XY to a shelf with the transfer left untouched, so the save
    // clears B02 from the order.
    order.enter(zakazka::loc_id, QString("A01_S_PP"));
    order.press(cmdlocsave);
    EXPECT_EQ(stored("26000002").get(zakazka::loc_tmp), "");
    EXPECT_THAT(log(), ElementsAre("26000002 A01_S_PP<-A01_A_XY"));

    // Writing straight to the database puts the order back in the van without a log row. The form
    // must then be refreshed, or it would go on working with the shelf location.
    database.update(zakazka::table, {{zakazka::loc_id, "A01_A_XY"}},
                    zakazka::zakazka == "26000002");
    order.refreshrecord();
    // The transfer sheet comes before the location sheet in the same panel session, so B02 and its
    // route line R1 survive the move out of the van.
    for (const char* sheet : {"CMD_TMP_B02", "CMD_LOC_A01_S_VP", "CMD_CMD_SAVE"})
        scan(sheet);
    EXPECT_FALSE(order.is_location_panel_open);
    const Record moved = stored("26000002");
    EXPECT_EQ(moved.get(zakazka::loc_id), "A01_S_VP");
    EXPECT_EQ(moved.get(zakazka::loc_tmp), "B02");
    EXPECT_EQ(moved.get(zakazka::roz_tmp), "R1");
    EXPECT_THAT(log(), ElementsAre("26000002 A01_S_PP<-A01_A_XY", "26000002 A01_S_VP<-A01_A_XY"))
        << "the old location is the one stored, whatever the scans before the save";

    // A transfer sheet taken back by Storno no longer keeps the transfer.
    for (const char* sheet : {"CMD_AUT_A01_A_XY", "CMD_CMD_SAVE", "CMD_TMP_B02", "CMD_CMD_CANCEL",
                              "CMD_LOC_A01_S_PP", "CMD_CMD_SAVE"})
        scan(sheet);
    EXPECT_EQ(stored("26000002").get(zakazka::loc_id), "A01_S_PP");
    EXPECT_EQ(stored("26000002").get(zakazka::loc_tmp), "");
    // Two rows were there before; the move back to the van adds the third and the final move to
    // A01_S_PP the fourth. The cancelled transfer sheet adds none.
    EXPECT_EQ(log().size(), 4);
}

TEST_P(DeviceLocations, AScannedLocationAndSaveMoveTheOrderFoundByItsLabelOnly) {
    open(Opening::Show, "26000001");
    // The _et ending is not part of the code: QR0002 is what matches the web code of the second
    // order.
    scan("https://stav.example.sk/?id_www=QR0002_et");
    ASSERT_EQ(order.number(), "26000002");
    // A location sheet opens the panel by itself; no check box is entered first.
    scan("CMD_LOC_A01_S_VO");
    EXPECT_TRUE(order.is_location_panel_open);
    EXPECT_EQ(order.get(zakazka::loc_id), "A01_S_VO");
    EXPECT_EQ(stored("26000002").get(zakazka::loc_id), "A01_A_XY") << "not before the save";
    scan("CMD_CMD_SAVE");
    EXPECT_FALSE(order.is_location_panel_open);
    EXPECT_EQ(stored("26000002").get(zakazka::loc_id), "A01_S_VO");
    EXPECT_THAT(log(), ElementsAre("26000002 A01_S_VO<-A01_A_XY"));

    scan("CMD_LOC_A01_S_NV");
    scan("CMD_CMD_CANCEL");
    // The cancel returns to the last saved location, A01_S_VO, not to the van where the test
    // began.
    EXPECT_EQ(order.get(zakazka::loc_id), "A01_S_VO");
    EXPECT_EQ(stored("26000002").get(zakazka::loc_id), "A01_S_VO");
    EXPECT_EQ(log().size(), 1);
    EXPECT_THAT(dialogs.take(), IsEmpty());
}

TEST_P(DeviceLocations, EachCommandSheetSetsThePanelAsItsTableSays) {
    // Each row gives a sheet and the four values the panel must show after it. Rows are
    // independent because the loop cancels after each one, so every sheet starts from A01_A_XY,
    // B02, R1 and K. CMD_SKL_OUT counts as a whole word: it clears the location and transfer but
    // keeps K, rather than being read as O followed by a transport code.
    const struct {
        const char* sheet;
        const char *loc_id, *loc_tmp, *roz_tmp, *doprvyd;
    } cases[] = {
        {"CMD_LOC_A01_S_NV", "A01_S_NV", "B02", "R1", "K"},
        {"CMD_AUT_A01_A_XY", "A01_A_XY", "B02", "R1", "K"},
        {"CMD_CMD_NOTRANS", "A01_A_XY", "", "", "K"},
        {"CMD_TMP_NOTRANS", "A01_A_XY", "", "", "K"},
        {"CMD_SKL_OUT", "", "", "", "K"},
        {"CMD_SKL_OP", "", "", "", "P"},
        // A carrier's code is kept whole; one that is not a way of transport moves nothing.
        {"CMD_SKL_ODPD", "", "", "", "DPD"},
        {"CMD_SKL_OUPS", "A01_A_XY", "B02", "R1", "K"},
        {"CMD_SKL_O", "A01_A_XY", "B02", "R1", "K"},
        {"CMD_LIN_UPS", "A01_A_XY", "B02", "R1", "K"},
        {"CMD_LIN_O", "A01_S_VO", "B02", "R1", "O"},
        {"CMD_LIN_K", "A01_S_VP", "B02", "R1", "K"},
        {"CMD_CMD_TECH", "A01_T_XY", "B02", "R1", "K"},
        {"CMD_XYZ_A01", "A01_A_XY", "B02", "R1", "K"},
        {"CMD_LOC_B02_S_PP", "A01_A_XY", "B02", "R1", "K"},  // no such centre: no move
    };
    // The technician is set before the form opens, because the bench location is built from it: XY
    // in centre A01 gives A01_T_XY.
    database.update(zakazka::table, {{zakazka::id_technik, "XY"}}, zakazka::zakazka == "26000002");
    // A carrier's code is accepted only if v_preprava lists it. The other carrier in the table has
    // no row here, so its sheets end in a message and change nothing.
    database.insert(v_preprava::table,
                    {{v_preprava::doprvyd, "DPD"}, {v_preprava::popis, "Kuriér DPD"}});
    open(Opening::Show, "26000002");
    for (const auto& one : cases) {
        scan(one.sheet);
        // The panel opens even for a sheet that is refused or unknown, so the cancel below has
        // something to close in each round.
        EXPECT_TRUE(order.is_location_panel_open) << one.sheet;
        EXPECT_EQ(order.get(zakazka::loc_id).trimmed(), one.loc_id) << one.sheet;
        EXPECT_EQ(order.get(zakazka::loc_tmp).trimmed(), one.loc_tmp) << one.sheet;
        EXPECT_EQ(order.get(zakazka::roz_tmp).trimmed(), one.roz_tmp) << one.sheet;
        EXPECT_EQ(order.get(zakazka::doprvyd).trimmed(), one.doprvyd) << one.sheet;
        scan("CMD_CMD_CANCEL");
    }
    EXPECT_THAT(log(), IsEmpty());
    // Four sheets are refused with a message, listed in the order of the table. The unknown
    // CMD_XYZ_A01 also changes nothing but raises no message.
    EXPECT_THAT(dialogs.take(),
                ElementsAre("Spôsob dopravy UPS neexistuje.", "Sken neuvádza spôsob dopravy.",
                            "Spôsob dopravy UPS neexistuje.", "Umiestnenie B02_S_PP neexistuje."));

    // An order without a technician has no bench to go to.
    database.update(zakazka::table, {{zakazka::id_technik, ""}}, zakazka::zakazka == "26000002");
    order.refreshrecord();
    scan("CMD_CMD_TECH");
    EXPECT_EQ(order.get(zakazka::loc_id).trimmed(), "A01_A_XY");
    EXPECT_THAT(dialogs.take(), ElementsAre("Zákazka nemá prideleného technika."));
    // Closes the panel left open by the refused sheet; the save sheet that follows behaves
    // differently when the panel is closed.
    scan("CMD_CMD_CANCEL");

    // With the panel closed, the save sheet only puts the device on the issue shelf.
    scan("CMD_CMD_SAVE");
    EXPECT_FALSE(order.is_location_panel_open);
    EXPECT_EQ(order.get(zakazka::loc_id), "A01_S_VP");
    EXPECT_THAT(log(), IsEmpty());

    // With v_qrasa every sheet is saved at once.
    settings.set(v_qrasa, true);
    scan("CMD_LOC_A01_S_PN");
    EXPECT_FALSE(order.is_location_panel_open);
    // The old location is the stored A01_A_XY, not the A01_S_VP shown just before, which confirms
    // that the save sheet with the panel closed changed the form alone.
    EXPECT_THAT(log(), ElementsAre("26000002 A01_S_PN<-A01_A_XY"));
}

TEST_P(DeviceLocations, APanelThatCannotStoreItsLogRowStoresNothingAndStaysOpen) {
    open(Opening::Show, "26000001");
    toggle_panel(true);
    order.enter(cboprijat, QString());
    order.enter(zakazka::loc_id, QString("A01_S_VP"));
    // Without its log table the save fails partway. The order's own row must then stay as it was,
    // or a move would exist that the log knows nothing about.
    database.drop_table(zakazka_loclog::table);
    // Either result of the press is accepted here; what must not happen is a reported success
    // together with a closed panel.
    EXPECT_FALSE(order.press(cmdlocsave) && !order.is_location_panel_open);
    EXPECT_TRUE(order.is_location_panel_open);
    EXPECT_EQ(order.get(zakazka::loc_id), "A01_S_VP") << "what was chosen stays";
    EXPECT_EQ(stored("26000001").get(zakazka::loc_id), "A01_S_PP");
    EXPECT_EQ(dialogs.take().size(), 1);

    database.create_table(catalogue().find_table(zakazka_loclog::table)->structure);
    // The retry enters nothing again: it saves the A01_S_VP that stayed in the open panel, and the
    // log still names A01_S_PP as the old location.
    order.press(cmdlocsave);
    EXPECT_FALSE(order.is_location_panel_open);
    EXPECT_EQ(stored("26000001").get(zakazka::loc_id), "A01_S_VP");
    EXPECT_THAT(log(), ElementsAre("26000001 A01_S_VP<-A01_S_PP"));
}

TEST_P(DeviceLocations, APanelWhoseOrderCannotBeStoredKeepsNoLogRow) {
    open(Opening::Show, "26000001");
    toggle_panel(true);
    order.enter(cboprijat, QString());
    order.enter(zakazka::loc_id, QString("A01_S_VP"));
    // The reverse of the case above: the log can be written but the order cannot, so a log row
    // must not outlive the failed save.
    database.drop_table(zakazka::table);
    order.press(cmdlocsave);
    EXPECT_TRUE(order.is_location_panel_open);
    EXPECT_THAT(log(), IsEmpty()) << "the log row goes with the order";
    EXPECT_EQ(dialogs.take().size(), 1);
}

TEST_P(DeviceLocations, AnOrderSavedAfterEditingLogsFromItsOwnStoredLocation) {
    settings.set(v_qrate, true);
    open(Opening::Show, "26000001");
    // Moving on from the first order matters: the old location logged must be A01_A_XY from the
    // second, not A01_S_PP remembered from the first.
    order.find("26000002");
    ASSERT_TRUE(order.uprava());
    scan("CMD_LOC_A01_S_NV");  // a sheet means nothing while the order is edited
    order.enter(zakazka::id_technik, QString("XY"));
    // With v_qrate on, entering a technician moves the order to that technician's bench, here XY
    // in centre A01.
    EXPECT_EQ(order.get(zakazka::loc_id), "A01_T_XY");
    ASSERT_TRUE(order.uloz()) << dialogs.take().join('\n').toStdString();
    EXPECT_THAT(log(), ElementsAre("26000002 A01_T_XY<-A01_A_XY"));

    ASSERT_TRUE(order.uprava());
    ASSERT_TRUE(order.uloz());
    EXPECT_EQ(log().size(), 1) << "an unmoved order logs nothing";
}

TEST_P(DeviceLocations, ANewOrderIsLoggedWhereItIsStored) {
    settings.set(v_lstr, true);
    settings.set(v_cstr, "A01");
    fill_paid_repair({{zakazka::custreq, "O"}, {zakazka::doprprij, "O"}, {zakazka::doprvyd, "O"}});
    ASSERT_TRUE(order.uloz()) << dialogs.take().join('\n').toStdString();
    // A new order has no earlier location, so nothing follows the arrow. Its number is read from
    // the form because the fixture does not fix it.
    EXPECT_THAT(log(), ElementsAre(order.number() + " A01_S_PP<-"));
}

TEST_P(DeviceLocations, OnlyAScannedPrintedLabelWritesAScanRowAndOnlyOnTheServer) {
    settings.set(v_qrwsc, true);
    open(Opening::Show, "26000001");
    // The four texts are a link without _et, a bare code, a link with _et inside the code and a
    // link holding _et alone. Together they leave one scan row and no message.
    for (const char* text :
         {"https://stav.example.sk/?id_www=QR0002", "QR0001",
          "https://stav.example.sk/?id_www=QR_et0002", "https://stav.example.sk/?id_www=_et"})
        scan(text);
    EXPECT_EQ(order.number(), "26000002");
    const QStringList scan_rows{"26000002 <-E"};
    // The scan row carries no locations, just the source E, and is absent on the local engine, so
    // the expectation depends on the engine under test.
    EXPECT_EQ(log(), GetParam() == Engine::Local ? QStringList() : scan_rows);
    EXPECT_THAT(dialogs.take(), IsEmpty()) << "a label without a code is ignored";

    // A plain code after a printed label claims no label.
    scan("QR0001");
    scan("QR0002");
    EXPECT_EQ(order.number(), "26000002");
    EXPECT_EQ(log(), GetParam() == Engine::Local ? QStringList() : scan_rows);

    scan("NOSUCH");
    // An unknown code leaves the form on its current order and is named in the message.
    EXPECT_EQ(order.number(), "26000002");
    EXPECT_THAT(dialogs.take(), ElementsAre("Číslo servisného listu neexistuje (kód 'NOSUCH'..."));
}

TEST_P(DeviceLocations, AScannedLabelFindsItsOrderWhateverTheFormsFilter) {
    open(Opening::Show, "26000001");
    // The filter admits only the first order, so reaching the second shows that the lookup by code
    // is not limited by it.
    order.row().set_filter("ZAKAZKA='26000001'");
    scan("https://stav.example.sk/?id_www=QR0002");
    EXPECT_EQ(order.number(), "26000002");
    EXPECT_THAT(dialogs.take(), IsEmpty());
}

TEST_P(DeviceLocations, WhileEditingALabelWithoutItsCodeKeepsTheWebCode) {
    open(Opening::Show, "26000001");
    ASSERT_TRUE(order.uprava());
    // While editing, a label fills the web code instead of looking for another order. A code of
    // blanks counts as missing and must not wipe QR0001.
    scan("https://stav.example.sk/?id_www=  ");
    EXPECT_EQ(order.get(zakazka::kod_www), "QR0001");
    scan("https://stav.example.sk/?id_www=NEW1_et");
    EXPECT_EQ(order.get(zakazka::kod_www), "NEW1");
}

TEST_P(DeviceLocations, TheListsOfThePanel) {
    open(Opening::Show, "26000002");
    // Gives each choice as "text=code", trimmed so that the blank choice ends at the equals sign.
    // A control without choices gives an empty list.
    const auto codes = [&](const ControlId& id) {
        QStringList shown;
        for (const Choice& choice : order.control(id).choices.value_or(Choices{}))
            shown << choice.text + '=' + choice.code.text().trimmed();
        return shown;
    };
    toggle_panel(true);
    EXPECT_THAT(codes(cboprijat),
                ElementsAre("Sklad - k osobnímu odběru=A01_S_VO",
                            "Sklad - výdej k přepravě=A01_S_VP",
                            "Sklad - navrátit výrobci=A01_S_NV", "Mimo servisu="));
    EXPECT_EQ(codes(zakazka::loc_id).first(), "Mimo servisu=") << "as the location says it";
    // Transport K preselects no shelf, whereas the first order's O preselects A01_S_VO.
    EXPECT_EQ(order.value(cboprijat).text(), "") << "not for transport by a carrier";
    EXPECT_THAT(codes(zakazka::loc_tmp), ElementsAre("Není=", "Převoz - Servis Brno=B02"));
    EXPECT_THAT(codes(zakazka::roz_tmp), ElementsAre("Není=", "R1 Morava=R1"));
    EXPECT_TRUE(order.is_shown(zakazka::roz_tmp));
    order.enter(zakazka::loc_tmp, QString(" "));
    EXPECT_FALSE(order.is_shown(zakazka::roz_tmp));
    // Choosing the target again fills in its route line R1 and shows that field once more, without
    // the line being entered.
    order.enter(zakazka::loc_tmp, QString("B02"));
    EXPECT_EQ(order.get(zakazka::roz_tmp), "R1");
    EXPECT_TRUE(order.is_shown(zakazka::roz_tmp));
}

TEST_P(DeviceLocations, WithoutAHomeCentreNoIssueShelfIsOfferedOrSet) {
    settings.set(v_cservst, QString());
    open(Opening::Show, "26000001");
    toggle_panel(true);
    EXPECT_EQ(order.value(cboprijat).text(), "") << "nothing preselected for personal pick-up";
    // The sheet still sets the transport, but its shelf would need the home centre as prefix, so
    // the location stays A01_S_PP.
    scan("CMD_LIN_O");
    EXPECT_EQ(order.get(zakazka::loc_id).trimmed(), "A01_S_PP");
    EXPECT_EQ(order.get(zakazka::doprvyd).trimmed(), "O");
    scan("CMD_CMD_CANCEL");
    // With the panel closed this sheet would otherwise show A01_S_VP; without a home centre it
    // leaves the location alone.
    scan("CMD_CMD_SAVE");
    EXPECT_EQ(order.get(zakazka::loc_id).trimmed(), "A01_S_PP");
    EXPECT_THAT(log(), IsEmpty());
}

}  // namespace
}  // namespace ravik

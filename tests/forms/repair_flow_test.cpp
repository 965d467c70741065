/*
 * Takes stored orders through repair actions up to hand-over, and checks the rows, the history
 * entries and the device's list of earlier orders. An action goes through act(), which combines
 * the values the dialog proposes with those typed and performs the action on the open order. The
 * tests then read the order back through stored() and its steps through history_of(), so they
 * compare what reached the database and not just the form. The form must be open on the order
 * before act() is called, and the clock is moved between steps to tell their time stamps apart.
 */
#include "forms/device_history.h"
#include "forms/repair_actions.h"
#include "frame/startapp.h"
#include "install/o_instalaciafirmy.h"
#include "schema/order_lines.h"
#include "schema/order_sides.h"
#include "schema/service_registers.h"
#include "schema/service_staff.h"
#include "support/forms/order_test.h"
#include "support/testing.h"

namespace ravik {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// A device from intake to hand-over, with the order's lines entered as the line editor would.
class RepairFlow : public OrderTest {
protected:
    // Whenever the form runs o_zak, the handler inserts the order lines before it returns, so the
    // form finds them on coming back as it would after real editing.
    RepairFlow() {
        database.insert(v_technik::table,
                        {{v_technik::id_technik, "AD"}, {v_technik::technik, "Adam Dlhý"}});
        host.on_run = [this](const QString& name, const Values&) {
            if (name == "o_zak")
                enter_lines();
            return Value();
        };
    }

    // The lines belong to order 1, whatever order is open. One piece of work at 25 and two parts
    // at 12.50 add up to the 50 proposed as the final price.
    void enter_lines() {
        database.insert(o_polozky::table, {{o_polozky::id_obj, "1"},
                                           {o_polozky::druh, "Výmena zdroja"},
                                           {o_polozky::praca, true},
                                           {o_polozky::mnozstvo, 1},
                                           {o_polozky::cena, 25}});
        database.insert(o_polozky::table, {{o_polozky::id_obj, "1"},
                                           {o_polozky::skl_cislo, "ZDR-1"},
                                           {o_polozky::druh, "Zdroj"},
                                           {o_polozky::mnozstvo, 2},
                                           {o_polozky::cena, Decimal::scaled(1250, 2)}});
    }

    /// Carries out an action as its dialog would: what it proposes, with `typed` on top.
    bool act(const QString& name, const Record& typed = {}) {
        // The name must belong to a known action, because the pointer is dereferenced at once.
        // Typed values are merged last and so win over the proposed ones.
        const RepairAction& action = *repair_action(name);
        Record entered = proposed_values(order, action);
        entered.merge(typed);
        return perform(order, action, entered);
    }

    Record stored(const QString& number) {
        return database.select_first(zakazka::table, zakazka::zakazka == number).value();
    }

    // The texts of the order's history in the sequence of id_riadok, so a test can compare the
    // steps in the order they were noted.
    QStringList history_of(const QString& number) {
        QStringList steps;
        for (const Record& row :
             database.select(zakazka_hist::table, zakazka_hist::kluc == number, id_riadok.name()))
            steps << row.get(history::popis);
        return steps;
    }

    /// The order in an archive of the period, which then leaves the current orders.
    QString archive_order(const QString& number) {
        // The engine decides the form of the archive: a database on the server, or a folder beside
        // the data of a local company. The place returned is what the history later passes on when
        // it opens an archived order.
        const bool on_server = database.is_server();
        O_instalaciafirmy archiving(oapp, dialogs, progress);
        archiving.cktoreapl = "V";
        const QString where = on_server ? archive_database(oapp.sqldatabaza, 'V', "2612")
                                        : archive_folder(oapp.caktadr, 'V', "2612");
        EXPECT_TRUE(on_server ? archiving.instalsql_archive(where)
                              : archiving.instaluj_archive(where))
            << archiving.text_chyby.toStdString();
        // Read before the order is erased below, because the summary row in s_zakarc is filled
        // from it. That row has no description of the fault or of the repair.
        const Record order = stored(number);
        database.insert(s_zakarc::table, {{s_zakarc::zakazka, number},
                                          {s_zakarc::datum, order.get(zakazka::datum)},
                                          {s_zakarc::typopravy, order.get(zakazka::typopravy)},
                                          {s_zakarc::dat_ukon, order.get(zakazka::dat_ukon)},
                                          {s_zakarc::archiv, on_server ? "2612" : "SER2612"},
                                          {s_zakarc::vyr_cislo, order.get(zakazka::vyr_cislo)},
                                          {s_zakarc::id_technik, "AD"}});
        database.erase(zakazka::table, zakazka::zakazka == number);
        return where;
    }
};
ON_BOTH_ENGINES(RepairFlow);

// One order goes through work, finishing, notice and hand-over. Each step starts from the row the
// previous one stored, so the steps cannot be rearranged.
TEST_P(RepairFlow, AnOrderIsReceivedRepairedAndHandedOverWithItsHistory) {
    store_order("1", {{zakazka::zaloha, 20}});
    open(Opening::Show, "1");

    // The button runs the line editor, which here inserts the lines, and puts the order in work.
    // The final price can be proposed only after this.
    ASSERT_TRUE(order.press(control::cmdprace));
    EXPECT_THAT(host.take(), ElementsAre("o_zak 1 .T."));
    EXPECT_EQ(stored("1").get(zakazka::stav), order_state::in_work);

    const RepairAction& finishing = *repair_action("v_oprukon");
    const Record proposed = proposed_values(order, finishing);
    EXPECT_EQ(proposed.get(zakazka::koncena), 50) << "One work line and two parts.";
    EXPECT_EQ(proposed.get(zakazka::id_techuk), "AD");
    // The clock moves on before each action, so every stamp below can come only from its own step.
    clock.moment = DateTime(QDate(2026, 3, 12), QTime(14, 0));
    ASSERT_TRUE(act("v_oprukon", {{zakazka::popisoprav, "Vymenený zdroj"}}));
    Record row = stored("1");
    EXPECT_EQ(row.get(zakazka::stav) + row.get(zakazka::priorita), "K93");
    EXPECT_EQ(row.get(zakazka::dat_ukon), clock.now());
    EXPECT_EQ(row.get(zakazka::popisoprav), "Vymenený zdroj");
    EXPECT_EQ(row.get(zakazka::lastch), QDate(2026, 3, 12));
    EXPECT_EQ(row.get(stamps::caszmeny), clock.now());

    clock.moment = DateTime(QDate(2026, 3, 13), QTime(8, 0));
    ASSERT_TRUE(act("v_oprohlas"));
    row = stored("1");
    EXPECT_EQ(row.get(zakazka::stav) + row.get(zakazka::id_techozn), "HAD");
    EXPECT_EQ(row.get(zakazka::dat_hz), clock.now());

    // The note is worked out from the proposed values before anything is stored: 50.00 less the
    // deposit of 20.00 leaves 30.00 to pay.
    const RepairAction& handing_over = *repair_action("v_oprvydaj");
    EXPECT_EQ(handing_over.note(order, proposed_values(order, handing_over)),
              "Zostáva zaplatiť: 30,00 (konečná cena 50,00, záloha 20,00)");
    clock.moment = DateTime(QDate(2026, 3, 16), QTime(16, 30));
    ASSERT_TRUE(act("v_oprvydaj"));
    row = stored("1");
    EXPECT_EQ(row.get(zakazka::stav) + row.get(zakazka::id_techvyd), "UAD");
    EXPECT_EQ(row.get(zakazka::ukoncenie), QDate(2026, 3, 16));
    EXPECT_EQ(order.state(), order_state::handed_over) << "The form shows what was stored.";

    // Only the three actions leave an entry. Starting work through the button changed the state,
    // but is not among them.
    EXPECT_THAT(history_of("1"),
                ElementsAre("Ukončenie opravy", "Oznam zákazníkovi", "Výdaj a uzatvorenie opravy"));
    const Record last = database.select(zakazka_hist::table, {}, id_riadok.name()).back();
    EXPECT_THAT(last.get(history::zmeny), Mentions("Stav,H,U"));
    EXPECT_EQ(last.get(history::username), oapp.cusername);
    EXPECT_THAT(dialogs.take(), IsEmpty());
}

// Follows one serial number while its first order moves from the current table to an archive.
// Order 3 has another serial number and must stay out of the list.
TEST_P(RepairFlow, TheDeviceComesBackAndItsHistoryFindsTheEarlierOrderAlsoInAnArchive) {
    store_order("1", {{zakazka::stav, order_state::handed_over},
                      {zakazka::popisoprav, "Vymenený zdroj"},
                      {zakazka::dat_ukon, DateTime(QDate(2026, 3, 12), QTime(14, 0))}});
    store_order("2", {{zakazka::datum, DateTime(QDate(2026, 6, 1), QTime(9, 0))},
                      {zakazka::popis, "Opäť nejde obraz"}});
    store_order("3", {{zakazka::vyr_cislo, "SN-2002"}});
    // The spaces around the serial number are ignored in the search.
    const auto history = vytvorzoznam(context, " SN-1001 ");
    ASSERT_EQ(history.size(), 2u);
    EXPECT_EQ(history[0].zakazka + history[1].zakazka, "12");
    EXPECT_EQ(history[0].popisoprav, "Vymenený zdroj");
    EXPECT_EQ(history[0].dat_ukon, QDate(2026, 3, 12));
    EXPECT_EQ(opening_of(context, history[0]), (Values{"1", QString()}));

    // Order 1 now exists as a summary row and in the archive, but no longer among current orders.
    // The list puts current orders first, so 2 comes before 1.
    const QString archive = archive_order("1");
    const auto later = vytvorzoznam(context, "SN-1001");
    QStringList listed;
    for (const DeviceHistoryRow& row : later)
        listed << row.zakazka + "/" + row.archiv;
    // A local company's archive folder, which holds every order of its day, lists them again:
    // nothing is merged.
    ASSERT_EQ(listed.join(' '),
              database.is_server() ? "2/ 1/2612" : "2/ 1/SER2612 1/SER2612 2/SER2612");
    // The summary row carries no fault text, so a single space is shown in its place. Opening this
    // row needs a third value, the place of the archive.
    EXPECT_EQ(later[1].popis, " ");
    EXPECT_EQ(opening_of(context, later[1]), (Values{"1", QString(), archive}));
    if (!database.is_server()) {
        EXPECT_EQ(later[2].popisoprav, "Vymenený zdroj") << "The folder has the whole order.";
    }

    // The label names an archive that was not created. opening_of then returns no values and tells
    // the user, so nothing is opened.
    DeviceHistoryRow lost = later[1];
    lost.archiv = database.is_server() ? "1912" : "SER1912";
    EXPECT_EQ(opening_of(context, lost), std::nullopt);
    EXPECT_THAT(dialogs.take(), ElementsAre(Mentions("sa nenašiel")));
    lost.archiv = "../..";
    EXPECT_EQ(opening_of(context, lost), std::nullopt);
    EXPECT_THAT(dialogs.take(), ElementsAre(Mentions("sa nenašiel")));
}

// Three refused actions in a row must leave the stored order, the form's row and the history
// untouched.
TEST_P(RepairFlow, AnActionThatCannotBeStoredChangesNothingAndSaysSo) {
    store_order("1", {{zakazka::stav, order_state::in_work}});
    open(Opening::Show, "1");
    const Record before = stored("1");

    // The price is too large to be stored, so this failure comes at writing, after the dialog's
    // values were accepted. The text of only spaces below is refused earlier, as a missing entry.
    EXPECT_FALSE(act("v_oprukon", {{zakazka::popisoprav, "Hotovo"},
                                   {zakazka::koncena, Decimal(1'000'000'000)}}));
    EXPECT_THAT(dialogs.take(), ElementsAre(Mentions("nebola zapísaná")));
    EXPECT_FALSE(act("v_oprukon", {{zakazka::popisoprav, "  "}}));
    EXPECT_THAT(dialogs.take(), ElementsAre("Vyplňte údaj „Popis opravy“."));
    EXPECT_FALSE(act("v_oprextsexp", {{zakazka::id_servis, ""}}));
    dialogs.take();

    EXPECT_EQ(stored("1"), before);
    EXPECT_EQ(order.state(), order_state::in_work) << "The form's row is put back too.";
    EXPECT_FALSE(order.row().has_changes());
    EXPECT_THAT(history_of("1"), IsEmpty());
}

// The first digit of priorita follows the device while the second is kept: 53 becomes 83 when it
// is sent out and 73 when it is back.
TEST_P(RepairFlow, SendingAwayAndTakingBackSetTheProgress) {
    store_order("1", {{zakazka::stav, order_state::in_work}, {zakazka::priorita, "53"}});
    database.insert(v_servisy::table, {{v_servisy::id_servis, "EX"}, {v_servisy::servis, "Ext"}});
    open(Opening::Show, "1");
    ASSERT_TRUE(act("v_oprextsexp", {{zakazka::id_servis, "EX"}}));
    Record row = stored("1");
    EXPECT_EQ(row.get(zakazka::priorita) + row.get(zakazka::id_servis), "83EX");
    EXPECT_EQ(row.get(zakazka::dat_odexs), clock.today());
    ASSERT_TRUE(act("v_oprextsimp"));
    row = stored("1");
    EXPECT_EQ(row.get(zakazka::priorita), "73");
    EXPECT_EQ(row.get(zakazka::dat_prexs), clock.today());
}

}  // namespace
}  // namespace ravik

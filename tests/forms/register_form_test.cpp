/*
 * Exercises the order form built from erp_profile() on both database engines. A test either types
 * a whole order through fill_register or opens the form and drives single fields, and then saves,
 * copies or cancels. Results are read from the tables in database, the messages collected in
 * dialogs and the calls recorded by host. Messages and calls pile up until take() empties them, so
 * a test drains them before the step whose output it compares. The answer to a question has to be
 * put in dialogs.answers before the call that asks it.
 */
#include "forms/repair_actions.h"
#include "schema/guarantors.h"
#include "schema/order_lines.h"
#include "schema/service_lists.h"
#include "schema/service_registers.h"
#include "schema/service_staff.h"
#include "schema/stock.h"
#include "support/forms/order_test.h"

namespace ravik {
namespace {

/// The order form of customers' fiscal cash registers.
class RegisterOrders : public CompanyTest, public OrderDesk {
protected:
    // Bases are built in the order they are declared, so CompanyTest is complete before its
    // context is handed to OrderDesk. Swapping the two bases would pass on a member that is not
    // built yet.
    RegisterOrders() : OrderDesk(context, erp_profile()) {}

    /// A new maintenance of the register with this DKP, ready to be saved.
    void fill_register(const QString& dkp, const Record& more = {}) {
        // The serial number follows from the last four characters of the DKP: 12345678901234567
        // gives ER-4567, and an empty DKP gives just ER-. The rows compared in the tests rely on
        // this.
        fill_paid_repair({{zakazka::typopravy, "N"},
                          {zakazka::imei, dkp},
                          {zakazka::typ, "EURO50"},
                          {zakazka::partner, "P001"},
                          {zakazka::vyr_cislo, "ER-" + dkp.right(4)}});
        // Written last, so a field in `more` replaces the default set above, for example another
        // typopravy or partner.
        order.put(more);
    }
    // Fills in just the number, name and price of a stock card. The tests of generated lines look
    // for these three in the saved order.
    void add_card(const QString& number, const QString& name, Decimal price) {
        database.insert(
            druh_skl::table,
            {{druh_skl::skl_cislo, number}, {druh_skl::druh, name}, {druh_skl::p_ci, price}});
    }
    // Returns one text per register, sorted by DKP: DKP, serial number, type and customer.
    // Trimming removes the padding of the columns, so the same text can be expected from either
    // engine.
    QStringList registered() {
        QStringList rows;
        for (const Record& row : database.select(part_kasy::table, {}, part_kasy::dkp.name()))
            rows << QStringList{row.get(part_kasy::dkp).trimmed(),
                                row.get(part_kasy::vyr_cislo).trimmed(),
                                row.get(part_kasy::typ).trimmed(),
                                row.get(part_kasy::partner).trimmed()}
                        .join(' ');
        return rows;
    }
};
// Every TEST_P of this fixture runs on both engines, so an expectation has to hold for either of
// them.
ON_BOTH_ENGINES(RegisterOrders);

// The first order is cancelled and the second saved, so the defaults are checked on the form and
// again in the stored row. With the complaint at 9:30 on 10 March, 48 hours less one second make
// 9:29:59 on 12 March.
TEST_P(RegisterOrders, ANewOrderIsAMaintenanceDueInFortyEightHoursAndKeepsItsTimeWhenStored) {
    open();
    ASSERT_TRUE(order.pridaj());
    EXPECT_EQ(order.type(), "N");
    EXPECT_TRUE(order.get(zakazka::lfiserp));
    EXPECT_EQ(order.flags.days, 2);
    EXPECT_EQ(order.get(zakazka::termin), DateTime(QDate(2026, 3, 12), QTime(9, 29, 59)));
    // Leaving a new order that was not saved asks for confirmation, so the answer must be waiting
    // before spat() is called. The take() after it drops the question, which would otherwise turn
    // up among later messages.
    dialogs.answers = {Answer::Yes};
    ASSERT_TRUE(order.spat());
    dialogs.take();

    fill_register("12345678901234567");
    // The text after << is evaluated only when the assertion fails. On success dialogs.take() does
    // not run here, and messages shown during the save stay queued for the next take().
    ASSERT_TRUE(order.uloz()) << dialogs.take().join('\n').toStdString();
    const QString number = order.number();
    EXPECT_FALSE(number.isEmpty());
    const Record stored = database.select_first(zakazka::table, zakazka::zakazka == number).value();
    EXPECT_EQ(stored.get(zakazka::termin), DateTime(QDate(2026, 3, 12), QTime(9, 29, 59)));
    EXPECT_EQ(stored.get(zakazka::datreklam), DateTime(QDate(2026, 3, 10), QTime(9, 30)));
    EXPECT_TRUE(stored.get(zakazka::lfiserp));
    EXPECT_EQ(stored.get(zakazka::priorita), "23");
    // profile_of_order goes by lfiserp in the row: the stored order, where it is true, gets the
    // profile that keeps the time of day, and a row with false gets one that does not.
    EXPECT_TRUE(profile_of_order(stored).keeps_time_of_day);
    EXPECT_FALSE(profile_of_order(Record{{zakazka::lfiserp, false}}).keeps_time_of_day);
}

// The check of datreklam recomputes termin, moving date and time separately: two days are added to
// the date and one second is taken off the time. So 8:15 on 1 March becomes 8:14:59 on 3 March. At
// midnight the time wraps round to 23:59:59 while the date stays 3 March, a whole day later than
// subtracting a second from the full timestamp would give.
TEST_P(RegisterOrders, TheDeadlineIsTheComplaintTwoDaysLaterLessOneSecond) {
    const struct {
        QTime complained;
        DateTime due;
    } cases[] = {
        {QTime(8, 15), DateTime(QDate(2026, 3, 3), QTime(8, 14, 59))},
        {QTime(23, 59, 59), DateTime(QDate(2026, 3, 3), QTime(23, 59, 58))},
        // Midnight takes the second off its own day, not off the day before.
        {QTime(0, 0), DateTime(QDate(2026, 3, 3), QTime(23, 59, 59))},
    };
    open();
    ASSERT_TRUE(order.pridaj());
    // The intake is set after every complaint in the table, because a complaint later than the
    // intake is refused.
    order.put(zakazka::datum, DateTime(QDate(2026, 3, 2), QTime(9, 0)));
    for (const auto& one : cases) {
        order.write(zakazka::datreklam, DateTime(QDate(2026, 3, 1), one.complained));
        ASSERT_TRUE(order.check(zakazka::datreklam, true));
        EXPECT_EQ(order.get(zakazka::termin), one.due) << one.complained.toString().toStdString();
        EXPECT_EQ(order.flags.days, 2);
    }
    // The complaint now falls on the day after the intake of 2 March, so the check fails and says
    // why.
    order.write(zakazka::datreklam, DateTime(QDate(2026, 3, 3), QTime(8, 0)));
    EXPECT_FALSE(order.check(zakazka::datreklam, true));
    EXPECT_THAT(dialogs.take(),
                ElementsAre("Dátum reklamácie nemôže byť vyšší ako dátum príjmu do opravy !"));
}

TEST_P(RegisterOrders, TheRegisterTableKeepsTheLongerDkpsOfOtherProgramsWhileTheFormTakes17) {
    // Other programs that share the table write codes of up to 20 characters.
    EXPECT_EQ(database.structure(part_kasy::table).field(part_kasy::dkp.name()).type.width, 20);
    // The prefix SK- and 17 digits fill the 20 characters of the column exactly, and the code must
    // come back uncut.
    database.insert(part_kasy::table,
                    {{part_kasy::dkp, "SK-12345678901234567"}, {part_kasy::vyr_cislo, "ER-9"}});
    EXPECT_EQ(database.select_first(part_kasy::table)->get(part_kasy::dkp), "SK-12345678901234567");
    // Eighteen digits would fit the column, so the refusal comes from the form's own limit. The
    // count at the end shows that the failed check wrote no register.
    fill_register("123456789012345678");
    EXPECT_FALSE(order.check(zakazka::imei, true));
    EXPECT_THAT(dialogs.take(), ElementsAre("DKP pokladnice má najviac 17 číslic 0 až 9."));
    EXPECT_EQ(database.count(part_kasy::table), 1);
}

// Saving adds a register only when its DKP is not yet in part_kasy. Another serial number, another
// customer or a deregistration does not make the same DKP a new register.
TEST_P(RegisterOrders, EachRegisterIsRegisteredOnceWhateverItsLaterOrders) {
    fill_register("12345678901234567");
    ASSERT_TRUE(order.uloz());
    EXPECT_THAT(registered(), ElementsAre("12345678901234567 ER-4567 EURO50 P001"));

    fill_register("12345678901234567", {{zakazka::vyr_cislo, "OTHER"}, {zakazka::partner, "P002"}});
    ASSERT_TRUE(order.uloz());
    // A deregistered register still holds its DKP.
    database.update(part_kasy::table, {{part_kasy::datodhlas, QDate(2026, 3, 1)}}, {});
    fill_register("12345678901234567");
    ASSERT_TRUE(order.uloz());
    EXPECT_EQ(database.count(part_kasy::table), 1);

    // A paid repair may come without its DKP, and registers nothing.
    fill_register("", {{zakazka::typopravy, "U"}, {zakazka::popis, ""}});
    ASSERT_TRUE(order.uloz()) << dialogs.take().join('\n').toStdString();
    EXPECT_EQ(database.count(part_kasy::table), 1);
    // Typed afresh, not copied, a known serial number is added to the devices once more.
    EXPECT_EQ(database.count(v_zariad::table), 4);
}

// The counterpart of the typed orders above: pridajcopy() carries the serial number over, and
// saving the copy leaves v_zariad at one row. A change to how devices are added has to keep the
// two cases apart.
TEST_P(RegisterOrders, ACopyAddsNoDeviceWhoseSerialNumberHasAnEarlierOrder) {
    fill_register("12345678901234567");
    ASSERT_TRUE(order.uloz());
    EXPECT_EQ(database.count(v_zariad::table), 1);
    ASSERT_TRUE(order.pridajcopy());
    EXPECT_EQ(order.type(), "B");
    // The copy becomes a paid repair, so the 48 hours no longer apply. Its deadline is 31 March,
    // 21 days after 10 March.
    EXPECT_EQ(order.get(zakazka::termin).date(), QDate(2026, 3, 31));
    order.put({{zakazka::doprprij, "O"},
               {zakazka::doprvyd, "O"},
               {zakazka::cena, 10},
               {zakazka::popis, "Nejde tlačiareň"}});
    ASSERT_TRUE(order.uloz()) << dialogs.take().join('\n').toStdString();
    EXPECT_TRUE(order.get(zakazka::uzopr));
    EXPECT_EQ(database.count(v_zariad::table), 1);
    EXPECT_EQ(database.count(part_kasy::table), 1);
}

// The limit is enforced when saving too, so a DKP that was put into the row without its field
// check still cannot reach the tables.
TEST_P(RegisterOrders, ADkpLongerThanItsMaskIsNotSavedNorRegistered) {
    EXPECT_EQ(erp_profile().masks.at(zakazka::imei), QString(17, u'9'));
    const QString too_long = "123456789012345678901234";
    fill_register(too_long);
    EXPECT_FALSE(order.uloz());
    EXPECT_THAT(dialogs.take(), ElementsAre("DKP pokladnice má najviac 17 číslic 0 až 9."));
    // The refused save moves the focus to the field at fault and writes neither a register nor an
    // order. The corrected order below is then the first one stored.
    EXPECT_EQ(host.focused_id, zakazka::imei.name());
    EXPECT_EQ(database.count(part_kasy::table), 0);
    EXPECT_EQ(database.count(zakazka::table), 0);
    // Only the DKP is cut to 17 digits. The serial number was made from the original 24 digits,
    // which end in 1234, so the register is stored with ER-1234 and not ER-4567.
    order.put(zakazka::imei, too_long.left(17));
    ASSERT_TRUE(order.uloz()) << dialogs.take().join('\n').toStdString();
    EXPECT_THAT(registered(), ElementsAre("12345678901234567 ER-1234 EURO50 P001"));
}

// What describes one repair starts empty in the copy, while the customer's name and the DKP are
// carried over. The first order therefore needs real values in these columns, or an empty copy
// would prove nothing.
TEST_P(RegisterOrders, ACopyTakesNeitherTextsNorWebCodeNorSeal) {
    fill_register("12345678901234567", {{zakazka::vymkod, "PL-1"},
                                        {zakazka::prislus, "kábel"},
                                        {zakazka::vyjadrenie, "ok"},
                                        {zakazka::firma, "Bistro"}});
    ASSERT_TRUE(order.uloz()) << dialogs.take().join('\n').toStdString();
    // The code is not typed by the test but present after the save. It must not be empty here, or
    // its absence from the copy would mean nothing.
    const QString first_code = order.get(zakazka::kod_www).trimmed();
    ASSERT_FALSE(first_code.isEmpty());
    ASSERT_TRUE(order.pridajcopy());
    for (const auto& column :
         {zakazka::kod_www, zakazka::vymkod, zakazka::popis, zakazka::prislus, zakazka::vyjadrenie})
        EXPECT_TRUE(order.empty(column)) << column.name().toStdString();
    EXPECT_EQ(order.get(zakazka::firma).trimmed(), "Bistro");
    EXPECT_EQ(order.get(zakazka::imei).trimmed(), "12345678901234567");
    order.put({{zakazka::doprprij, "O"},
               {zakazka::doprvyd, "O"},
               {zakazka::cena, 10},
               {zakazka::popis, "nevydáva bloky"}});
    ASSERT_TRUE(order.uloz()) << dialogs.take().join('\n').toStdString();
    // Saving the copy has to give it a web code of its own. Both stored orders are read back to
    // show that the codes differ.
    QStringList codes;
    for (const Record& row : database.select(zakazka::table))
        codes << row.get(zakazka::kod_www).trimmed();
    ASSERT_EQ(codes.size(), 2);
    EXPECT_NE(codes[0], codes[1]);
    EXPECT_FALSE(codes[1].isEmpty());
}

// Follows the sale date through the guarantor's routine, the messages and the flag for calling the
// guarantor. The routine's name comes from prgkontvc of the guarantor row, so choosing SAM on a
// warranty repair must come before the dates are checked.
TEST_P(RegisterOrders, TheSaleDateWarnsByTheRegistersOwnRule) {
    add_guarantor({{v_garant::prgkontvc, "LGKONT"}, {v_garant::lkont2rok, true}});
    QStringList asked;
    // Notes the name of the routine with its second argument, and answers 2 for LGKONT whatever
    // the date. That is why all three cases begin with the same message, even ten days after the
    // sale.
    host.on_run = [&](const QString& name, const Values& arguments) -> Value {
        asked << name + " " + arguments.at(1).text();
        return name == "LGKONT" ? 2 : 0;
    };
    open();
    ASSERT_TRUE(order.pridaj());
    order.enter(zakazka::typopravy, QString(repair_type::warranty));
    order.enter(zakazka::id_garant, QString("SAM"));
    dialogs.take();
    const QDate received = order.intake_day();
    // Two years back from the intake are about 730 days. A sale 710 days ago is in its second year
    // with some 20 days left, so the guarantor is to be called; 800 days are past the two years
    // and the flag is off again. With 10 days the second-year rule says nothing.
    const struct {
        int days_before;
        QStringList said;
        bool calls_guarantor;
    } cases[] = {
        {10, {"Zariadenie je mimo záručnej doby !!!"}, false},
        // The month before the end of the warranty is not this form's warning.
        {710,
         {"Zariadenie je mimo záručnej doby !!!",
          "Zariadenie je už zrejme v 2. roku záručnej doby..."},
         true},
        {800,
         {"Zariadenie je mimo záručnej doby !!!",
          "Zariadenie je už zrejme mimo záručnej doby 2 rokov !!!"},
         false},
    };
    for (const auto& one : cases) {
        order.write(zakazka::dat_predaj, received.addDays(-one.days_before));
        ASSERT_TRUE(order.check(zakazka::dat_predaj, true));
        EXPECT_EQ(dialogs.take(), one.said) << one.days_before;
        EXPECT_EQ(order.flags.lvolatgar, one.calls_guarantor) << one.days_before;
        EXPECT_FALSE(order.get(zakazka::zar2r)) << one.days_before;
    }
    // The routine is asked whatever its name.
    ASSERT_EQ(asked.size(), 3);
    EXPECT_TRUE(asked.front().startsWith("LGKONT"));
    // A sale one day after the intake is impossible, so the check refuses the date instead of
    // warning.
    order.write(zakazka::dat_predaj, received.addDays(1));
    EXPECT_FALSE(order.check(zakazka::dat_predaj, true));
    EXPECT_THAT(dialogs.take(),
                ElementsAre("Dátum predaja nemôže byť vyšší ako dátum príjmu do opravy !"));
}

// Whether the sale data can be edited depends on the order's previous type as well as on the
// present one.
TEST_P(RegisterOrders, AComplaintAboutARepairKeepsTheSaleDataAsTheyWere) {
    open();
    ASSERT_TRUE(order.pridaj());
    const ControlIds sale_data = {zakazka::zar_list, zakazka::dat_predaj, zakazka::predajca};
    // Together the two lambdas demand that the three fields switch as one: if only some were
    // enabled, both would return false and the expectation would fail either way.
    const auto enabled = [&] {
        return std::ranges::all_of(sale_data, [&](auto& id) { return order.control(id).enabled; });
    };
    const auto disabled = [&] {
        return std::ranges::none_of(sale_data, [&](auto& id) { return order.control(id).enabled; });
    };
    // The pairs are one chain of changes on the same order, so their sequence matters. R leaves
    // the fields enabled when it follows Z, but disabled when it follows U, and going back to Z
    // enables them again.
    for (const auto& [type, expected] :
         {std::pair{"Z", true}, {"R", true}, {"U", false}, {"R", false}, {"Z", true}}) {
        order.enter(zakazka::typopravy, QString(type));
        EXPECT_TRUE(expected ? enabled() : disabled()) << type;
    }
    dialogs.take();
}

// Sets up conditions under which the plain form would behave differently, and checks that this
// form's state list, technician list, save and menu do not react to them.
TEST_P(RegisterOrders, ItsListsMenuAndSaveLeaveOutWhatThePlainFormAddsToThem) {
    settings.set(v_zarpre, true);
    settings.set(v_slsiet, true);
    database.erase(v_technik::table);
    database.insert(v_technik::table, {{v_technik::id_technik, "AD"},
                                       {v_technik::technik, "Adam"},
                                       {v_technik::stredisko, "BA"}});
    // A technician of another centre than the order's BA. Both AD and KE have to be offered, so
    // the list is not narrowed to the centre.
    database.insert(v_technik::table, {{v_technik::id_technik, "KE"},
                                       {v_technik::technik, "Karol"},
                                       {v_technik::stredisko, "KE"}});
    database.insert(
        v_zakpoz::table,
        {{v_zakpoz::id_poz, "P7"}, {v_zakpoz::stav, "N"}, {v_zakpoz::e_mail, "jan@example.sk"}});
    fill_register("12345678901234567", {{zakazka::stredisko, "BA"}});
    order.fill(zakazka::stav);
    order.fill(zakazka::id_technik);
    QStringList states, technicians;
    for (const Choice& choice : order.control(zakazka::stav).choices.value_or(Choices()))
        states << choice.code.text();
    for (const Choice& choice : order.control(zakazka::id_technik).choices.value_or(Choices()))
        technicians << choice.code.text();
    EXPECT_THAT(states, ElementsAre("P", "R", "K", "H", "U"));
    EXPECT_THAT(technicians, testing::Contains("AD"));
    EXPECT_THAT(technicians, testing::Contains("KE"));

    // The order is tied to the request P7, but saving it must leave the state of that request at
    // N.
    order.flags.id_poz = "P7";
    ASSERT_TRUE(order.uloz()) << dialogs.take().join('\n').toStdString();
    EXPECT_EQ(database.select_first(v_zakpoz::table)->get(v_zakpoz::stav), "N");

    // The guarantor's statement is asked in the one dialog, whatever portal the guarantor has.
    order.flags.terms.portal = Portal::IGspn;
    // Drops the calls recorded so far, so that the loop below sees just those made by the menu
    // row.
    host.take();
    for (const MenuRow& row : order.profile().menu)
        if (row.text == "Žiadosť o vyjadrenie garanta")
            row.action(order);
    for (const QString& call : host.take())
        EXPECT_TRUE(call.startsWith("v_oprvyjgz ")) << call.toStdString();
}

// The days field holds the two days of the complaint rule, not the distance from the intake to the
// deadline. Reading it back after a save must not recompute it.
TEST_P(RegisterOrders, TheDaysFieldShowsTheComplaintsTwoDaysOnceStored) {
    fill_register("12345678901234567");
    // A complaint on the day before the intake brings the deadline to one day after the intake,
    // yet the field has to read 2 both before and after saving.
    order.write(zakazka::datreklam, DateTime(order.intake_day().addDays(-1), QTime(8, 0)));
    ASSERT_TRUE(order.check(zakazka::datreklam, true));
    EXPECT_EQ(order.flags.days, 2);
    ASSERT_TRUE(order.uloz()) << dialogs.take().join('\n').toStdString();
    EXPECT_EQ(order.flags.days, 2);
    // Typed days count from the intake, and stay so.
    ASSERT_TRUE(order.uprava());
    // The number is set directly, so the check of txtdni has to be run by hand for it to take
    // effect. After the save it must read 5 and not fall back to 2.
    order.flags.days = 5;
    ASSERT_TRUE(order.check(control::txtdni, true));
    ASSERT_TRUE(order.uloz()) << dialogs.take().join('\n').toStdString();
    EXPECT_EQ(order.flags.days, 5);
}

// A save with several gaps is refused with one message that names them all, using this form's
// label DKP for imei.
TEST_P(RegisterOrders, MissingFieldsAreTheFormsOwn) {
    settings.set(v_povpol, QString("T"));
    // Type B passes the check of the imei field with an empty DKP, as a later test shows, so here
    // it is the list of required fields that reports it.
    fill_register("", {{zakazka::typopravy, "B"}, {zakazka::psc, ""}});
    EXPECT_FALSE(order.uloz());
    EXPECT_THAT(dialogs.take(),
                ElementsAre("Nemáte vyplnené všetky povinné údaje. Doplňte ich a potom uložte "
                            "!\n\r(DKP,tel.,PSČ)"));
    EXPECT_EQ(database.count(zakazka::table), 0);
}

// Saving adds a generated line whose card number comes from the setting belonging to the repair
// type. The card supplies the name and the price, and the price is written to both cena and vykon.
TEST_P(RegisterOrders, MaintenanceBringsTheLineOfItsWorkCard) {
    const struct {
        const char* type;
        const Setting<QString>* setting;
    } cases[] = {{"N", &v_erppu}, {"U", &v_erpup}, {"V", &v_erpvp}};
    // The card of exactly the number wins over one that begins with it.
    add_card("100", "Oprava", 99);
    add_card("10", "Údržba", 25);
    add_card("20", "Uvedenie", 30);
    // Three ways to find a card. Number 10 exists and wins over 100. Number 2 does not, so name
    // and price come from card 20, while the line keeps the 2. Nothing begins with 77, so that
    // line has no name and a price of zero.
    settings.set(v_erppu, QString("10"));
    settings.set(v_erpup, QString("2"));
    settings.set(v_erpvp, QString("77"));
    int dkp = 1;
    for (const auto& one : cases) {
        // Sixteen fixed digits and a running one make a different 17-digit DKP for each order.
        fill_register("1234567890123456" + QString::number(dkp++),
                      {{zakazka::typopravy, one.type}, {zakazka::id_technik, "AD"}});
        ASSERT_TRUE(order.uloz()) << dialogs.take().join('\n').toStdString();
    }
    // The lines are read by order number, which follows the order of saving. The missing name of
    // card 77 shows as two spaces in a row, because join puts a separator on either side of the
    // empty text.
    QStringList lines;
    for (const Record& line : database.select(o_polozky::table, {}, o_polozky::zakazka.name()))
        lines << QStringList{line.get(o_polozky::skl_cislo).trimmed(),
                             line.get(o_polozky::druh).trimmed(),
                             line.get(o_polozky::cena).text(),
                             line.get(o_polozky::vykon).text(),
                             line.get(o_polozky::username).trimmed(),
                             line.get(o_polozky::aut_gen) ? "gen" : "typed"}
                     .join(' ');
    EXPECT_THAT(lines,
                ElementsAre("10 Údržba 25 25 AD gen", "2 Uvedenie 30 30 AD gen", "77  0 0 AD gen"));
}

// The guarantor's terms are kept in order.flags and not in the row, so changing the type has to
// clear them. Otherwise the kilometre terms of SAM would still be in force when the paid repair is
// saved.
TEST_P(RegisterOrders, AnEarlierGuarantorsKilometresDoNotBillThePaidRepairsTransport) {
    add_guarantor({{v_garant::prepkm, true}, {v_garant::lkont2rok, true}});
    add_card("50", "Doprava mesto", 1);
    add_card("5", "Doprava", 1);
    settings.set(v_prepr, QString("5"));
    fill_register("12345678901234567", {{zakazka::typopravy, "Z"}, {zakazka::id_garant, "SAM"}});
    ASSERT_TRUE(order.check(zakazka::typopravy, true));
    EXPECT_TRUE(order.flags.terms.lprepkm);
    EXPECT_TRUE(order.flags.terms.lk2rokzar);

    // The switch to a paid repair happens on the same unsaved order, right after the terms were
    // loaded. The check of typopravy is what drops them.
    order.put({{zakazka::typopravy, "B"}, {zakazka::doprprcena, 12}});
    ASSERT_TRUE(order.check(zakazka::typopravy, true));
    EXPECT_FALSE(order.flags.terms.lprepkm);
    EXPECT_FALSE(order.flags.terms.lk2rokzar);
    ASSERT_TRUE(order.uloz()) << dialogs.take().join('\n').toStdString();
    // The transport line takes its name from card 5, not from 50, which only begins with it. Its
    // price is the 12 typed on the order and not the card's 1, and vykon stays zero.
    const Record line = database.select_first(o_polozky::table).value();
    EXPECT_EQ(line.get(o_polozky::skl_cislo).trimmed(), "5");
    EXPECT_EQ(line.get(o_polozky::druh).trimmed(), "Doprava");
    EXPECT_EQ(line.get(o_polozky::mnozstvo), Decimal(1));
    EXPECT_EQ(line.get(o_polozky::cena), Decimal(12));
    EXPECT_EQ(line.get(o_polozky::vykon), Decimal(0));
}

// Goes the way of the dialog without showing it: take the proposed values, lay the typed ones over
// them and perform the action.
TEST_P(RegisterOrders, TheFinishingDialogSealsTheRegisterAndFinishesTheOrder) {
    fill_register("12345678901234567");
    ASSERT_TRUE(order.uloz());
    // repair_action returns a pointer, so the name is checked before the pointer is dereferenced
    // below.
    const RepairAction* action = repair_action("v_oprukerp");
    ASSERT_TRUE(action);
    Record entered = proposed_values(order, *action);
    entered.merge({{zakazka::popisoprav, "Údržba vykonaná"}, {zakazka::vymkod, "PL-778"}});
    ASSERT_TRUE(perform(order, *action, entered)) << dialogs.take().join('\n').toStdString();
    const Record stored =
        database.select_first(zakazka::table, zakazka::zakazka == order.number()).value();
    EXPECT_EQ(stored.get(zakazka::stav), order_state::finished);
    EXPECT_EQ(stored.get(zakazka::vymkod).trimmed(), "PL-778");
    EXPECT_EQ(stored.get(zakazka::dat_ukon), clock.now());
}

// lvolatgar lives in the form's flags and so could outlast the order it was set for. Cancelling
// the first order and saving the second must leave zmtyp of the second empty.
TEST_P(RegisterOrders, ACallToTheGuarantorAskedOfOneOrderIsNotNotedOnTheNext) {
    store_order("26000001", {{zakazka::lfiserp, true}, {zakazka::imei, "11111111111111111"}});
    store_order("26000002", {{zakazka::lfiserp, true}, {zakazka::imei, "22222222222222222"}});
    open(Opening::Show, "26000001");
    ASSERT_TRUE(order.uprava());
    order.flags.lvolatgar = true;
    ASSERT_TRUE(order.spat());
    ASSERT_TRUE(order.find(Value("26000002")));
    ASSERT_TRUE(order.uprava());
    ASSERT_TRUE(order.uloz()) << dialogs.take().join('\n').toStdString();
    EXPECT_EQ(database.select_first(zakazka::table, zakazka::zakazka == "26000002")
                  ->get(zakazka::zmtyp)
                  .trimmed(),
              "");
}

// Covers the lookup in part_kasy from either field, the rules for a DKP by repair type, and the
// clearing of separators from a serial number.
TEST_P(RegisterOrders, AKnownSerialNumberOrDkpBringsTheRegistersCustomerAndType) {
    database.insert(part_kasy::table, {{part_kasy::dkp, "11111111111111111"},
                                       {part_kasy::vyr_cislo, "KNOWN"},
                                       {part_kasy::typ, "EURO50"},
                                       {part_kasy::partner, "P009"}});
    // This register is deregistered. Typing its DKP is accepted, but the serial number GONE must
    // not be brought into the order.
    database.insert(part_kasy::table, {{part_kasy::dkp, "22222222222222222"},
                                       {part_kasy::vyr_cislo, "GONE"},
                                       {part_kasy::datodhlas, QDate(2026, 1, 1)}});
    open();
    ASSERT_TRUE(order.pridaj());
    order.write(zakazka::vyr_cislo, QString("KNOWN"));
    ASSERT_TRUE(order.check(zakazka::vyr_cislo, true));
    EXPECT_EQ(order.get(zakazka::imei).trimmed(), "11111111111111111");
    EXPECT_EQ(order.get(zakazka::partner).trimmed(), "P009");
    EXPECT_EQ(order.get(zakazka::typ).trimmed(), "EURO50");

    dialogs.answers = {Answer::Yes};
    ASSERT_TRUE(order.spat());
    dialogs.take();
    ASSERT_TRUE(order.pridaj());
    order.write(zakazka::imei, QString("22222222222222222"));
    ASSERT_TRUE(order.check(zakazka::imei, true));
    EXPECT_EQ(order.get(zakazka::vyr_cislo).trimmed(), "");

    // An empty DKP is refused for N and accepted for B and U. A filled one may have at most 17
    // characters, each from 0 to 9. The Arabic-Indic digits count as digits in Unicode, so a test
    // such as QChar::isDigit would let them through.
    const struct {
        const char* type;
        const char* dkp;
        const char* refused;
    } cases[] = {{"N", "", "DKP fiškálnej pokladnice musí byť zadané !"},
                 {"B", "", nullptr},
                 {"U", "", nullptr},
                 {"N", "1234-5678", "DKP pokladnice má najviac 17 číslic 0 až 9."},
                 {"N", "123456789012345678", "DKP pokladnice má najviac 17 číslic 0 až 9."},
                 // Digits of another script are not the register's.
                 {"N", "\u0661\u0662\u0663", "DKP pokladnice má najviac 17 číslic 0 až 9."},
                 {"N", "12345678901234567", nullptr}};
    // Type and DKP are put together, because the verdict on an empty DKP depends on the type. Each
    // take() also proves that an accepted value shows no message.
    for (const auto& one : cases) {
        order.put({{zakazka::typopravy, QString(one.type)}, {zakazka::imei, QString(one.dkp)}});
        EXPECT_EQ(order.check(zakazka::imei, true), one.refused == nullptr) << one.type;
        EXPECT_EQ(dialogs.take(), one.refused ? QStringList{one.refused} : QStringList());
    }
    // The separators of a label are left out, and the number is then looked up whole.
    order.write(zakazka::vyr_cislo, QString(" KN/O*W;N, "));
    ASSERT_TRUE(order.check(zakazka::vyr_cislo, true));
    EXPECT_EQ(order.get(zakazka::vyr_cislo), "KNOWN");
    EXPECT_TRUE(order.control(control::cmdkasadet).enabled);
    // KNOW is only the beginning of a registered number. The DKP is emptied first, so that a match
    // on the beginning would show by filling it in again.
    order.write(zakazka::vyr_cislo, QString("KNOW"));
    order.put(zakazka::imei, QString());
    ASSERT_TRUE(order.check(zakazka::vyr_cislo, true));
    EXPECT_EQ(order.get(zakazka::imei), "");
    order.refresh();
    EXPECT_FALSE(order.control(control::cmdkasadet).enabled);

    order.put(zakazka::vyr_cislo, QString());
    EXPECT_FALSE(order.check(zakazka::vyr_cislo, true));
    EXPECT_THAT(dialogs.take(), ElementsAre("Výrobné číslo zariadenia musí byť zadané !"));
}

// The address opened is the common location from v_linkep followed by the file name stored with
// the type. A document without a name has its label disabled.
TEST_P(RegisterOrders, TheTypesDocumentsOpenUnderTheCommonLocation) {
    // The price list's name ends in a space on purpose of the comparison below: the opened address
    // must not contain it. The other two documents are left without a name.
    database.insert(v_typy::table, {{v_typy::typ, "EP10"},
                                    {v_typy::lfiserp, true},
                                    {v_typy::cenniknd, "cennik-ep10.pdf "},
                                    {v_typy::servmanual, "sm-ep10.pdf"}});
    settings.set(v_linkep, QString("https://docs.example/ep/"));
    open();
    ASSERT_TRUE(order.pridaj());
    order.put(zakazka::typ, QString("EP10"));
    order.refresh();
    const struct {
        const char* label;
        const char* opened;
    } cases[] = {{control::lblcennd, "https://docs.example/ep/cennik-ep10.pdf"},
                 {control::lblzoznd, nullptr},
                 {control::lblservman, "https://docs.example/ep/sm-ep10.pdf"},
                 {control::lbluserman, nullptr}};
    host.take();
    // Disabled labels are pressed as well, and the press must not start anything.
    for (const auto& one : cases) {
        EXPECT_EQ(order.control(one.label).enabled, one.opened != nullptr) << one.label;
        order.press(one.label);
        EXPECT_EQ(host.take(),
                  one.opened ? QStringList{QString("shellexec ") + one.opened} : QStringList())
            << one.label;
    }
    // Without a type there are no documents, so a label enabled for EP10 has to be disabled again.
    order.put(zakazka::typ, QString());
    order.refresh();
    EXPECT_FALSE(order.control(control::lblcennd).enabled);
}

// Each case stores an order in a given state, loads it into the open form and presses one button.
// An enabled button must open its dialog with the number of that order, and a disabled one must do
// nothing.
TEST_P(RegisterOrders, TheRowOfOrderActionsOpensTheMenusDialogsWhereTheMenuOffersThem) {
    using namespace zakazka;
    // Two stages of a repair at an external service. The first order allows no sending out, and
    // the second, with a date of sending in dat_odexs, can be taken back.
    const Record at_external{{stav, order_state::notified}, {id_servis, "EXT1"}};
    const Record back_from_external{
        {priorita, "82"}, {id_servis, "EXT1"}, {dat_odexs, QDate(2026, 3, 5)}};
    const struct {
        const char* button;
        Record order;
        const char* opened;  ///< None where the button is disabled.
    } cases[] = {
        {control::cmdvstcena, {}, "v_oprzmena"},
        {control::cmdvstcena, {{stav, order_state::finished}}, nullptr},
        {control::cmdprerodp, {}, "v_oprzmtech"},
        {control::cmdukonopr, {}, "v_oprukerp"},
        {control::cmdukonopr, {{stav, order_state::handed_over}}, nullptr},
        {control::cmdzmcena, {}, "v_oprzmc"},
        {control::cmdzmcena, {{typopravy, repair_type::warranty}}, nullptr},
        {control::cmdpotvcena, {}, "v_oprzmvy"},
        {control::cmdexpextserv, {}, "v_oprextsexp"},
        {control::cmdexpextserv, at_external, nullptr},
        {control::cmdprijextserv, back_from_external, "v_oprextsimp"},
        {control::cmdprijextserv, {}, nullptr},
        {control::cmdvydajopr, {}, nullptr},
        {control::cmdimportsl, {}, nullptr},
        {control::cmdoznam, {}, nullptr},
    };
    store_order("26000001");
    open(Opening::Show, "26000001");
    EXPECT_EQ(order.profile().action_row.size(), 10u);
    int number = 26000100;
    for (const auto& one : cases) {
        // Every case has a number of its own, starting at 26000101, so a call carrying the number
        // of an earlier order would be noticed.
        const QString stored = QString::number(++number);
        store_order(stored, one.order);
        // The form stays open throughout and finds the order through its search field, so the
        // buttons must be re-evaluated whenever another order is loaded.
        order.searched_number = stored;
        order.press(control::cmdhlzak);
        ASSERT_EQ(order.number(), stored);
        const std::string label = std::string(one.button) + " " + stored.toStdString();
        EXPECT_EQ(order.control(one.button).enabled, one.opened != nullptr) << label;
        // Drops the calls made while the order was loaded, leaving only those of the button.
        host.take();
        order.press(one.button);
        EXPECT_EQ(host.take(),
                  one.opened ? QStringList{QString(one.opened) + " " + stored} : QStringList())
            << label;
    }
    // No press may end in the message that a function is not available, which would mean a button
    // without a dialog behind it.
    EXPECT_THAT(dialogs.take(), testing::Each(Not(Mentions("nie je dostupný"))));
    // While an order is typed the menu is closed, and so is the row.
    const auto row_is_closed = [&] {
        return std::ranges::none_of(order.profile().action_row, [&](const ActionButton& button) {
            return order.control(button.id).enabled;
        });
    };
    ASSERT_TRUE(order.uprava());
    EXPECT_TRUE(row_is_closed());
    dialogs.answers = {Answer::Yes};
    ASSERT_TRUE(order.spat());
    ASSERT_TRUE(order.pridaj());
    EXPECT_TRUE(row_is_closed());
    dialogs.answers = {Answer::Yes};
    ASSERT_TRUE(order.spat());
    dialogs.take();
    EXPECT_TRUE(plain_profile().action_row.empty());
}

// The import button works only while an order is being typed, and the imported data reach the form
// through the order itself, not through the dialog's answer.
TEST_P(RegisterOrders, TheDisketteImportTakesTheOrderAsTheDialogLeftIt) {
    open();
    EXPECT_FALSE(order.control(control::cmdimport).enabled);
    ASSERT_TRUE(order.pridaj());
    EXPECT_TRUE(order.control(control::cmdimport).enabled);
    EXPECT_EQ(order.control(control::cmdimport).tooltip, "Import z diskety");
    order.put(zakazka::stav, QString("R"));
    // The handler acts as the dialog: it writes the customer's name straight into the open order
    // and returns true, a value that must not end up in any field.
    host.on_run = [&](const QString& name, const Values&) {
        if (name == "v_zakimp")
            order.put(zakazka::firma, QString("Firma z diskety"));
        return Value(true);
    };
    host.take();
    order.press(control::cmdimport);
    EXPECT_THAT(host.take(), ElementsAre("v_zakimp"));
    EXPECT_EQ(order.get(zakazka::firma), "Firma z diskety");
    // Its answer is not used: the state stays as it was.
    EXPECT_EQ(order.get(zakazka::stav), "R");
}

// The two menu rows about the guarantor's statement depend on the repair type. The pending
// statement and the portal stay the same in both halves, so only the type can change the result.
TEST_P(RegisterOrders, OnlyAWarrantyRepairAsksTheGuarantorForItsStatement) {
    // Collects the rows offered for the present order. A row without an exists condition is
    // offered at all times, so a missing condition counts as true. Two grammatical forms of the
    // Slovak text are searched for.
    const auto guarantor_rows = [&] {
        QStringList rows;
        for (const MenuRow& row : order.profile().menu)
            if (row.text.contains("vyjadrenie garanta") || row.text.contains("vyjadrenia garanta"))
                if (!row.exists || row.exists(order))
                    rows << row.text;
        return rows;
    };
    fill_register("12345678901234567",
                  {{zakazka::zmtyp, QString(pending_action::awaiting_statement)}});
    // A guarantor with a portal asks nothing of a paid repair here.
    order.flags.terms.portal = Portal::Sony3C;
    order.put(zakazka::typopravy, QString(repair_type::paid));
    EXPECT_THAT(guarantor_rows(), IsEmpty());
    order.put(zakazka::typopravy, QString(repair_type::warranty));
    EXPECT_THAT(guarantor_rows(),
                ElementsAre("Žiadosť o vyjadrenie garanta", "Potvrdenie vyjadrenia garanta"));
}

}  // namespace
}  // namespace ravik

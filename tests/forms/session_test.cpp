/*
 * Checks an order session without its window: each test puts settings and rows into the test
 * database, opens an order, acts on it and reads back values, control states and flags. Settings,
 * the login's row and the session's other inputs are in place before the order is opened.
 * `order.find` then moves the same session to another stored order, which is how several tests
 * catch state carried over from one order to the next. The last test gives a session a changed
 * profile, the set of rules and steps that it works by.
 */
#include "schema/environment.h"
#include "schema/order_sides.h"
#include "schema/service_registers.h"
#include "schema/service_staff.h"
#include "support/forms/order_test.h"

namespace ravik {
namespace {

using namespace control;

class Session : public LocalOrderTest {
protected:
    bool is_enabled(const ControlId& id) const { return order.control(id).enabled; }
    // Queues the Yes before `spat`, since the question is asked during that call; with no answer
    // queued, `spat` returns false and the order stays. A failing ASSERT leaves this helper alone,
    // so the calling test would run on.
    void cancel() {
        dialogs.answers = {Answer::Yes};
        ASSERT_TRUE(order.spat());
    }
};

TEST_F(Session, ANewOrderIsAPaidRepairReceivedNow) {
    settings.set(v_termin, 14);
    settings.set(v_emlp, true);
    order.cpristup = 5;
    open(Opening::New);
    EXPECT_EQ(order.get(zakazka::datum), clock.now());
    // Today is 10 March 2026 and v_termin is 14, so the date falls on 24 March.
    EXPECT_EQ(order.get(zakazka::termin), DateTime(QDate(2026, 3, 24)));
    EXPECT_EQ(order.get(zakazka::datreklam), DateTime(QDate(2026, 3, 10)));
    EXPECT_EQ(order.value(txtdni), Value(14));
    // State and type are joined, so one comparison checks both: state P, then type B.
    EXPECT_EQ(order.state() + order.type(), "PB");
    EXPECT_EQ(host.focused_id, "typopravy");
    EXPECT_TRUE(order.is_shown(chksendmail));
    // One list serves both halves of the test: these controls are disabled while the new order is
    // typed, and each must be enabled again once it is cancelled.
    const ControlIds locked{zakazka::datum, zakazka::stav, cmdprace, cmdstav, menu_bar};
    for (const ControlId& id : locked)
        EXPECT_FALSE(is_enabled(id)) << id;
    EXPECT_FALSE(order.is_shown(txthlzak));

    cancel();
    for (const ControlId& id : locked)
        EXPECT_TRUE(is_enabled(id)) << id;
    EXPECT_TRUE(order.is_shown(txthlzak));
    EXPECT_FALSE(order.is_shown(chksendmail));
}

TEST_F(Session, ACopyKeepsDeviceAndCustomerButNotTheRepair) {
    settings.set(v_pdrzd, false);
    // Type Z and state U differ from what the copy must have, so the "PB" below cannot be a
    // leftover of the original.
    store_order("1", {{zakazka::typopravy, "Z"},
                      {zakazka::stav, "U"},
                      {zakazka::koncena, 80},
                      {zakazka::kod_www, "ABCD1234"},
                      {zakazka::vymkod, "P-1"},
                      {zakazka::vyjadrenie, "Zaliate"},
                      {zakazka::cena_mat, 30}});
    open(Opening::Show, "1");
    ASSERT_TRUE(order.pridajcopy());
    for (const ColumnInfo& column : std::vector<ColumnInfo>{
             zakazka::zakazka, zakazka::cena, zakazka::koncena, zakazka::kod_www, zakazka::vymkod,
             zakazka::popis, zakazka::doprprij})
        EXPECT_TRUE(order.empty(column)) << column.name();
    EXPECT_EQ(order.state() + order.type(), "PB");
    EXPECT_EQ(order.get(zakazka::vyr_cislo), "SN-1001");
    EXPECT_EQ(order.get(zakazka::vyjadrenie), "Zaliate");
    EXPECT_EQ(order.get(zakazka::cena_mat), 30);
    EXPECT_EQ(order.get(zakazka::datreklam), DateTime(clock.today()));
    EXPECT_TRUE(order.flags.lexistzar);
    EXPECT_EQ(order.control(cmdzardet).caption, "!!!");
    // A copy leaves the menu bar enabled, unlike an order begun with Opening::New, which locks it.
    EXPECT_TRUE(is_enabled(menu_bar));
}

TEST_F(Session, ARequestFillsOnlyANewOrder) {
    const Record request{
        {v_zakpoz::id_poz, "P7"}, {v_zakpoz::stav, "N"}, {v_zakpoz::firma, "Žiadateľ"}};
    store_order("1");
    // The second workstation has a context of its own, so the edit of order 1 runs beside the
    // fixture's own session.
    Workstation other{installation()};
    OrderDesk editing{other.context};
    // The request is handed over before opening, and an edit must ignore it: the stored customer
    // stays and id_poz remains empty.
    editing.order.pozdata = request;
    editing.open(Opening::Edit, "1");
    EXPECT_EQ(editing.order.get(zakazka::firma), "Kováč");
    EXPECT_EQ(editing.order.flags.id_poz, "");

    order.pozdata = request;
    open(Opening::New);
    EXPECT_EQ(order.get(zakazka::firma), "Žiadateľ");
    // The request's own state N does not reach the order, which starts in P.
    EXPECT_EQ(order.state(), "P");
    EXPECT_EQ(order.flags.id_poz, "P7");
}

TEST_F(Session, ACancelledOrderLeavesNothingToTheNext) {
    fill_paid_repair();
    order.flags.id_poz = "P7";
    order.flags.ptext = "Poznámka";
    order.flags.odudaje = Record{{v_zakaz_dudaje::firma, "Iný"}};
    order.flags.terms.lprepkm = true;
    // No answer is queued here, so the default applies, and the flags must survive the refused
    // cancel.
    EXPECT_FALSE(order.spat()) << "the question's default is to stay";
    EXPECT_EQ(order.flags.id_poz, "P7");

    cancel();
    // Begins another order in the same session, where anything the cancelled one left in the flags
    // would show.
    fill_paid_repair();
    EXPECT_EQ(order.flags.id_poz + order.flags.ptext, "");
    EXPECT_FALSE(order.flags.odudaje);
    EXPECT_FALSE(order.flags.terms.lprepkm);
}

TEST_F(Session, TheTechniciansRowLocksStatesAndDates) {
    database.insert(v_technik::table, {{v_technik::id_technik, "AD"},
                                       {v_technik::lzakstatus, true},
                                       {v_technik::lzakdatum, true}});
    store_order("1", {{zakazka::typopravy, repair_type::complaint}});
    open(Opening::Edit, "1");
    // The two switches of the technician's row together lock these six on a stored order. That
    // termin stays open shows that the form is not locked as a whole.
    for (const ControlId& id : ControlIds{zakazka::typopravy, zakazka::stav, zakazka::cdokladu,
                                          zakazka::datreklam, zakazka::dat_predaj, zakazka::datum})
        EXPECT_FALSE(is_enabled(id)) << id;
    EXPECT_TRUE(is_enabled(zakazka::termin));

    cancel();
    order.pridaj();
    EXPECT_TRUE(is_enabled(zakazka::typopravy));
    EXPECT_TRUE(is_enabled(zakazka::datreklam));
    EXPECT_FALSE(is_enabled(zakazka::datum)) << "not even for an administrator";
}

TEST_F(Session, TheLoginIsTheTechnicianWhereOnlyItHasARow) {
    database.insert(v_technik::table, {{v_technik::id_technik, "jk"}});
    // Both orders name the same technician, so the state, K or R, accounts for the different right
    // to edit the repair text.
    store_order("1", {{zakazka::stav, "K"}, {zakazka::id_technik, "jk"}});
    store_order("2", {{zakazka::stav, "R"}, {zakazka::id_technik, "jk"}});
    oapp.cusername = "jk";
    open(Opening::Show, "1");
    EXPECT_EQ(order.technician_id(), "jk");
    EXPECT_TRUE(order.flags.may_edit_repair_text);
    order.find("2");
    EXPECT_FALSE(order.flags.may_edit_repair_text);
}

TEST_F(Session, APendingActionStandsInForTheProgress) {
    // The type decides whether an action counts: VO shows V on type B but 5 on type R, and NY
    // shows 5 on B but M on Z. Where no letter is shown, the character is a digit of the priority:
    // 03 gives 3, while 53 and 51 give 5.
    const char* cases[][4] = {
        // type, priority, pending action, shown
        {"B", "03", "", "3"},   {"B", "53", "VO", "V"}, {"B", "53", "NY", "5"},
        {"Z", "52", "NY", "M"}, {"P", "52", "NO", "N"}, {"R", "51", "VO", "5"},
    };
    open();
    // The orders are numbered 1 to 6, so each case has its own row and the number in a failure
    // message names the case.
    int number = 0;
    for (const auto& [type, priority, pending, shown] : cases) {
        store_order(
            QString::number(++number),
            {{zakazka::typopravy, type}, {zakazka::priorita, priority}, {zakazka::zmtyp, pending}});
        order.find(QString::number(number));
        EXPECT_EQ(order.value(cbozmeny), Value(shown)) << number;
    }
}

TEST_F(Session, ShowsWhatMattersToEachOrderAndChangesNone) {
    order.cpristup = 5;
    // 725 days before 10 March 2026 is 15 March 2024, five days short of two years, and such a
    // sale date is expected in the warning tone.
    store_order("warranty", {{zakazka::typopravy, "Z"},
                             {zakazka::priorita, "82"},
                             {zakazka::blok, true},
                             {zakazka::dat_predaj, clock.today().addDays(-725)}});
    store_order("paid", {{zakazka::stav, "K"}, {zakazka::koncena, 51}});
    const ControlIds of_warranty{zakazka::id_garant, zakazka::zar2r, cboservis, cbozmeny, lblblok};
    const ControlIds of_paid{zakazka::cena, zakazka::koncena, zakazka::id_technik};
    const auto expect_shown = [&](const ControlIds& ids, bool shown) {
        for (const ControlId& id : ids)
            EXPECT_EQ(order.is_shown(id), shown) << id << " of " << order.number();
    };

    open(Opening::Show, "warranty");
    expect_shown(of_warranty, true);
    expect_shown(of_paid, false);
    EXPECT_EQ(order.control(zakazka::dat_predaj).tone, Tone::Warning);
    EXPECT_EQ(order.value(txtdni), Value(21));

    // Going on to the paid order in the same session must undo what the warranty one showed, the
    // tone of its sale date included.
    order.find("paid");
    expect_shown(of_warranty, false);
    expect_shown(of_paid, true);
    EXPECT_EQ(order.control(zakazka::dat_predaj).tone, Tone::Plain);
    EXPECT_EQ(order.control(zakazka::koncena).tone, Tone::Warning);
    // Values filled in for display must not count as edits, or merely finding an order would leave
    // unsaved changes in its row.
    EXPECT_FALSE(order.row().has_changes());
}

TEST_F(Session, APartialEditOpensOnlyItsFields) {
    store_order("1");
    open(Opening::Show, "1");
    ASSERT_TRUE(order.uprava_only({zakazka::imei}));
    EXPECT_TRUE(is_enabled(zakazka::imei));
    EXPECT_FALSE(is_enabled(zakazka::firma));
    EXPECT_FALSE(is_enabled(txtdni));
    // Saving ends the partial edit, and the full edit that follows must open the fields it had
    // kept closed.
    ASSERT_TRUE(order.press(cmdzapis));
    ASSERT_TRUE(order.uprava());
    EXPECT_TRUE(is_enabled(zakazka::firma));
}

TEST_F(Session, StoringAtOnceSparesANewOrderAndAnArchivedOne) {
    const Record note{{zakazka::vyjadrenie, "Zaliate"}};
    store_order("1");
    open(Opening::Show, "1");
    order.store_at_once(note);
    EXPECT_EQ(database.count(zakazka::table, zakazka::vyjadrenie == "Zaliate"), 1);

    // On a new order the value goes into the field alone: the table still holds one row, that of
    // order 1.
    order.pridaj();
    order.store_at_once(note);
    EXPECT_EQ(order.get(zakazka::vyjadrenie), "Zaliate");
    EXPECT_EQ(database.count(zakazka::table), 1);

    cancel();
    open(Opening::Archived, "1");
    EXPECT_THROW(order.store_at_once(note), Error);
}

TEST_F(Session, SonarShowsItsStatusAndOffersItsAddress) {
    store_order("1");
    store_order("2");
    // Order 1 alone gets a side row, so order 2 shows what the refresh does without one. The
    // address is stored with a leading blank, which must be gone from sonar_url.
    database.insert(v_zakaz_dudaje::table, {{v_zakaz_dudaje::zakazka, "1"},
                                            {v_zakaz_dudaje::sh_stcomm, "OPEN"},
                                            {v_zakaz_dudaje::autor_text, " https://example.sk/1"}});
    open(Opening::Show, "1");
    sonar_refresh(order);
    EXPECT_EQ(order.flags.terms.sonar_url, "https://example.sk/1");
    EXPECT_EQ(order.control(cmdtxtgspn).caption, "Sonar OPEN");
    EXPECT_TRUE(order.is_shown(cmdiqc));

    order.find("2");
    sonar_refresh(order);
    EXPECT_FALSE(order.is_shown(cmdiqc));
}

TEST_F(Session, TheSheetFollowsTheSettingsAndReadsTheShopsTexts) {
    program.write("zmluva.txt", "Záručná lehota");
    // Octal 372 and 355 are ú and í as single bytes of Windows-1250, which do not form valid UTF-8
    // here. The text must still read back with its accents.
    program.write("GDPRY.TXT", "S\372hlas\355m");
    settings.set(v_qrprn, true);
    open();
    EXPECT_EQ(order.contract_texts.find("ptextzmluvy"), Value("Záručná lehota"));
    EXPECT_EQ(order.contract_texts.find("pgdpry"), Value("Súhlasím"));
    // No file was written for this text, which then reads as an empty string.
    EXPECT_EQ(order.contract_texts.find("pgdprn"), Value(""));
    EXPECT_EQ(order.profile().creport(order), "v_prijzqr");
    // The report is chosen at each call, so a change of the application type takes effect without
    // opening the order again.
    oapp.ctypapl = "T";
    EXPECT_EQ(order.profile().creport(order), "v_prijzak");
}

TEST_F(Session, TheSignatureButtonSignsAnOrderOnceAndThenShowsItsSignature) {
    settings.set(e_signus, true);
    store_order("26000001");
    open(Opening::Show, "26000001");
    ASSERT_TRUE(order.is_shown(cmdsign));
    ASSERT_TRUE(order.press(cmdsign));
    // The test itself marks the order as signed; the same button must then view the signature
    // instead of creating a second one.
    host.is_signed = true;
    ASSERT_TRUE(order.press(cmdsign));
    EXPECT_THAT(host.take(), ElementsAre("signcreate ZP", "signview ZP"));
}

TEST_F(Session, AnotherProfileDropsReplacesAndAdds) {
    OrderProfile profile = plain_profile();
    // By this rule an extended warranty does not count as a warranty. The order below therefore
    // gets priority 23, which the window tests expect of a paid repair, where a warranty repair
    // gets 22.
    profile.is_warranty = [](const QString& type) { return type == repair_type::warranty; };
    profile.left_out = {zakazka::imei};
    // Without this step the saved order has no web code, which is why kod_www is expected to be
    // empty below.
    profile.storing_new.remove("draw_web_code");
    profile.on_add.append({"mark", [](OrderSession& added) { added.put(zakazka::lfiserp, true); }});
    OrderDesk desk{context, profile};
    desk.fill_paid_repair({{zakazka::typopravy, repair_type::extended_warranty}});
    // Neither showing a left-out field nor writing to it may have an effect: it stays hidden and
    // empty, even through a save.
    desk.order.show({zakazka::imei});
    desk.order.write(zakazka::imei, "1");
    ASSERT_TRUE(desk.order.uloz());

    EXPECT_FALSE(desk.order.is_shown(zakazka::imei));
    EXPECT_EQ(desk.order.get(zakazka::imei) + desk.order.get(zakazka::kod_www), "");
    EXPECT_EQ(desk.order.get(zakazka::priorita), "23");
    EXPECT_TRUE(desk.order.get(zakazka::lfiserp));
}

}  // namespace
}  // namespace ravik

/*
 * Drives the logistics order form through its controls and checks which are shown or enabled, what
 * their lists offer and what an entry or a press causes. A form test stores rows and settings,
 * opens or fills an order, acts on `order`, and then reads the controls, the database and the two
 * recorders `dialogs` and `host`. take() hands over what a recorder holds and empties it, so each
 * check sees only what came since the last one. The tests share nothing but the rows of the
 * fixture's constructor. One test needs no form and calls the location and map functions directly.
 */
#include "forms/logistics_controls.h"
#include "forms/plain_form.h"
#include "schema/cash_registers.h"
#include "schema/environment.h"
#include "schema/service_lists.h"
#include "schema/service_staff.h"
#include "support/forms/order_test.h"

namespace ravik {
namespace {

using namespace control;

/// The logistics form of a workshop, with a courier, a delivery run of its own and a centre in
/// Bratislava.
class LogisticsControls : public CompanyTest, public OrderDesk {
protected:
    LogisticsControls() : OrderDesk(context, logistics_profile()) {
        // With this setting on, new_order_profile() picks the logistics profile too; here the
        // profile is handed to the desk directly, and the setting serves the parts of the form
        // that read it themselves.
        settings.set(v_rozv, true);
        oapp.ctypapl = "V";
        database.insert(v_preprava::table,
                        {{v_preprava::doprvyd, "KU"}, {v_preprava::popis, "Kuriér"}});
        // Only `lrozv` sets this method apart from KU: both are listed and both carry a charge,
        // but RZ alone brings up the planned times.
        database.insert(v_preprava::table, {{v_preprava::doprvyd, "RZ"},
                                            {v_preprava::popis, "Rozvoz"},
                                            {v_preprava::lrozv, true}});
        // The key is the centre part of a location code such as BA7_T_JS. The town is stored with
        // blanks around it, while the map test expects `q=Bratislava%2C`, so the blanks have to go
        // on the way to the address.
        database.insert(v_servs::table, {{v_servs::kod_serv, "BA7"},
                                         {v_servs::stredisko, "BA7"},
                                         {v_servs::mesto, " Bratislava "},
                                         {v_servs::adresa, "Hlavná 12"},
                                         {v_servs::lservis, true}});
    }

    bool shown(const ControlIds& ids) {
        return std::ranges::all_of(ids, [&](const ControlId& id) { return order.is_shown(id); });
    }
    // Not the opposite of shown(): a group of which only some controls are visible fails both. An
    // empty list passes both.
    bool hidden(const ControlIds& ids) {
        return std::ranges::none_of(ids, [&](const ControlId& id) { return order.is_shown(id); });
    }
    // Gives each row as text=code in the order of the list, so one comparison checks wording,
    // codes and sequence. A control without choices gives an empty list.
    QStringList labels(const ControlId& id) {
        QStringList texts;
        for (const Choice& choice : order.control(id).choices.value_or(Choices()))
            texts << choice.text + '=' + choice.code.text();
        return texts;
    }
};
// The TEST_P bodies below run once per parameter given to the fixture; where the engines are meant
// to differ, a test asks database.is_server() and expects accordingly.
ON_BOTH_ENGINES(LogisticsControls);

// These follow the method in `doprprij`, the three below the one in `doprvyd`. They are tested as
// groups because a method shows or hides its three times together.
const ControlIds collection_times = {zakazka::dc_zv_pl, zakazka::dc_zv_do, zakazka::dc_zv_nal};
const ControlIds delivery_times = {zakazka::dc_roz_pl, zakazka::dc_roz_do, zakazka::dc_roz_nal};

// The cases run on one order and build on each other, so their sequence matters. X after RZ leaves
// the times shown, X after O leaves them hidden, and that is how an unlisted method proves to
// change nothing in the planning. The charge is different: only O hides it, so X after O brings it
// back.
TEST_P(LogisticsControls, OnlyTheServicesOwnRunsArePlannedAndAnUnlistedOneChangesNothing) {
    fill_paid_repair({{zakazka::doprprcena, 12}});
    // check(chkviac) does not flip the view, it applies the value `is_wide` already has. Therefore
    // the flag is set first each time: true gives the caption <<, false gives >>.
    order.is_wide = true;
    ASSERT_TRUE(order.check(chkviac));
    EXPECT_TRUE(hidden(collection_times));
    EXPECT_TRUE(hidden(delivery_times));
    const struct {
        const char* method;
        bool charged;  ///< For the collection only.
        bool planned;
    } cases[] = {{"RZ", true, true},  {"KU", true, false},
                 {"RZ", true, true},  {"X", true, true},  // not listed: as it was
                 {"O", false, false}, {"X", true, false}};
    for (const auto& one : cases) {
        EXPECT_TRUE(order.enter(cbodo, QString(one.method)));
        EXPECT_EQ(order.is_shown(zakazka::doprprcena), one.charged) << one.method;
        EXPECT_EQ(shown(collection_times), one.planned) << one.method;
        // The line above is satisfied as soon as one of the three times is missing; an unplanned
        // method has to hide all of them.
        EXPECT_TRUE(one.planned || hidden(collection_times)) << one.method;
        // The delivery keeps to its own method.
        EXPECT_TRUE(hidden(delivery_times));
    }
    // In person, a charge typed before stays in the order.
    EXPECT_EQ(order.get(zakazka::doprprcena), Decimal(12));
    // The last code entered is kept as typed, although no row of v_preprava has it.
    EXPECT_EQ(order.get(zakazka::doprprij), "X");

    order.put(zakazka::doprvyd, QString("RZ"));
    // put() writes the field, and the controls follow with the check here or with refresh() below.
    // Both ways are used, so both have to reach the same visibility.
    EXPECT_TRUE(order.check(cborozvoz));
    EXPECT_TRUE(shown(delivery_times));
    order.put(zakazka::doprvyd, QString("O"));
    order.refresh();
    EXPECT_TRUE(hidden(delivery_times));
    // The delivery is now in person, but the collection still has X, so its charge stays visible:
    // the two directions do not influence each other.
    EXPECT_TRUE(order.is_shown(zakazka::doprprcena));

    // The compact view has only the lists, and shows no planned times.
    order.put(zakazka::doprprij, QString("RZ"));
    // RZ was put as the collection method just before, so the times are due; that they are hidden
    // now comes from the view alone, and the wide view below brings them back.
    order.is_wide = false;
    EXPECT_TRUE(order.check(chkviac));
    EXPECT_TRUE(shown(compact_view_controls()));
    EXPECT_TRUE(hidden(planning_controls()));
    EXPECT_TRUE(hidden(collection_times));
    EXPECT_EQ(order.control(chkviac).caption, ">>");
    order.is_wide = true;
    EXPECT_TRUE(order.check(chkviac));
    EXPECT_TRUE(hidden(compact_view_controls()));
    EXPECT_TRUE(shown(planning_controls()));
    EXPECT_TRUE(shown(collection_times));
    EXPECT_EQ(order.control(chkviac).caption, "<<");
}

TEST_P(LogisticsControls, TheListsOfferThisFormsStatesProgressAndRequests) {
    settings.set(v_zarpre, true);
    fill_paid_repair();
    EXPECT_EQ(labels(zakazka::stav).join(','),
              "Prijatá=P,Rozpracovaná=R,Ukončená=K,Ohlásená=H,Vydaná=U");
    EXPECT_EQ(labels(zakazka::custreq).join(','), "opravu=O,posouzení=D,odstoupení od KS=P");

    // An expected list is common, visit, middle, tail and the closing R row, in this sequence. For
    // type B that makes 4 + 1 + 7 + 2 + 1 = 15 rows, for both cases of Z 16.
    const QStringList common = {"Mat. vyskladnený=0", "Mat. v sklade=1", "Zavedená=2",
                                "Akceptovaná=A"};
    const QStringList middle = {"Testovanie=T",      "Bez materiálu=3",  "Objednať=4",
                                "Čakanie na mat.=5", "Po ext. oprave=7", "V ext. oprave=8",
                                "Ukončená=9"};
    // The meaning of a code depends on the case. N is the agreed visit until `zmtyp` is NO; then
    // the visit row goes and N is the call to the customer in the tail, so N is never offered
    // twice. Y likewise reads differently for B and Z.
    const struct {
        const char* type;
        const char* pending;
        QStringList visit, tail;
    } cases[] = {
        {"B", "", {"Doh. návšteva=N"}, {"Volať zákazníkovi=V", "Vyjadrenie od zák.=Y"}},
        {"Z",
         "",
         {"Doh. návšteva=N"},
         {"Volat garantovi=V", "Čeká se na garanta=Y", "NZ - vyjadrenie z.=M"}},
        {"Z",
         "NO",
         {},
         {"Volat garantovi=V", "Čeká se na garanta=Y", "NZ - volať zák.=N",
          "NZ - vyjadrenie z.=M"}},
    };
    for (const auto& one : cases) {
        order.put(
            {{zakazka::typopravy, QString(one.type)}, {zakazka::zmtyp, QString(one.pending)}});
        order.refresh();
        EXPECT_EQ(labels(cbozmeny),
                  common + one.visit + middle + one.tail + QStringList{"Vrátiť do p. stavu=R"})
            << one.type << one.pending;
    }
}

// Two conditions decide: a code held by another order is refused, a code missing from `_qrcodes`
// is reported but accepted. Without a server neither is looked at, so every entry passes in
// silence.
TEST_P(LogisticsControls, TheWebCodeIsCheckedOnAServerOnlyAndAnUnknownOneIsOnlyReported) {
    const bool on_server = database.is_server();
    if (on_server) {
        database.insert("_qrcodes", {{"kod", "QR1"}});
        database.insert("_qrcodes", {{"kod", "QR2"}});
    }
    store_order("26000001", {{zakazka::kod_www, "QR1"}});
    store_order("26000002", {{zakazka::kod_www, "QR2"}});
    const QString unknown = "Neexistujúci QR kód...";
    const QString used = "QR kód už existuje v inej zákazke !!!";
    const struct {
        const char* code;
        bool accepted;
        QStringList told;
    } stored_cases[] = {
        {"QR2", true, {}},  // its own
        {"QR1", false, {used}},
        {"NEW", true, {unknown}},
        {"", true, {unknown}},
    };
    open(Opening::Edit, "26000002");
    for (const auto& one : stored_cases) {
        // On the local engine the right side is true for every row, so even QR1, which belongs to
        // the other order, has to be accepted.
        EXPECT_EQ(order.enter(zakazka::kod_www, QString(one.code)), one.accepted || !on_server)
            << one.code;
        EXPECT_EQ(dialogs.take(), on_server ? one.told : QStringList()) << one.code;
    }
    // The Yes is queued for the question asked when an edit is abandoned. The edit has to end
    // before pridaj() can start a new order.
    dialogs.answers = {Answer::Yes};
    ASSERT_TRUE(order.spat());
    dialogs.take();
    // For a new order every other order counts.
    ASSERT_TRUE(order.pridaj());
    // The same QR2 was accepted above as the order's own code. A new order has no stored row to
    // leave out of the search, so 26000002 now counts as another order.
    EXPECT_EQ(order.enter(zakazka::kod_www, QString("QR2")), !on_server);
    EXPECT_EQ(dialogs.take(), on_server ? QStringList{used} : QStringList());
}

// Three states of `v_etprg` follow each other: unset, the setting is named in a dialog and nothing
// runs; known, the program gets the order number; unknown, the host's error text is told. The
// press itself succeeds in all three.
TEST_P(LogisticsControls, TheLabelProgramIsFoundByItsNameAndAMissingOneIsTold) {
    store_order("26000001");
    open(Opening::Show, "26000001");
    EXPECT_TRUE(order.press(cmdlabels));
    EXPECT_THAT(dialogs.take(), ElementsAre(Mentions("v_etprg")));
    EXPECT_THAT(host.take(), IsEmpty());

    settings.set(v_etprg, QString(" ETIKETY "));
    // Stands in for the host: it knows one program and throws for any other name. The blanks set
    // around ETIKETY must be gone by then, otherwise the comparison fails and the error is thrown.
    host.on_run = [](const QString& name, const Values&) -> Value {
        if (name != "ETIKETY")
            throw Error("Formulár " + name + " nie je dostupný.");
        return {};
    };
    EXPECT_TRUE(order.press(cmdlabels));
    EXPECT_THAT(host.take(), ElementsAre("ETIKETY 26000001"));
    EXPECT_THAT(dialogs.take(), IsEmpty());
    settings.set(v_etprg, QString("NEZNAME"));
    EXPECT_TRUE(order.press(cmdlabels));
    EXPECT_THAT(dialogs.take(), ElementsAre("Formulár NEZNAME nie je dostupný."));
}

// Each pick becomes the argument of the next call. S opens v_sebzavady with the stored A1 and
// brings S9; L opens v_iris with S9 and brings I7; M opens v_iris with I7. Changing the sequence
// of the cases changes the expected calls.
TEST_P(LogisticsControls, TheFaultCodesOfASetThatThisFormDoesNotKnowArePickedAsIris) {
    store_order("26000001", {{zakazka::iris, "A1"}});
    open(Opening::Show, "26000001");
    host.on_run = [](const QString& name, const Values&) -> Value {
        return name == "v_sebzavady" ? Value("S9") : Value("I7");
    };
    const std::pair<const char*, const char*> cases[] = {
        {"S", "v_sebzavady A1"}, {"L", "v_iris 0,S9 .F. L"}, {"M", "v_iris 0,I7 .F. M"}};
    for (const auto& [set, call] : cases) {
        order.set_ccodeiris(set);
        EXPECT_TRUE(order.press(cmdiris));
        EXPECT_THAT(host.take(), ElementsAre(call)) << set;
    }
    // A shown order keeps the code that was picked at once.
    EXPECT_EQ(database.select_first(zakazka::table).value().get(zakazka::iris), "I7");
}

TEST_P(LogisticsControls, MapsShowTheDevicesCentreAndTheCustomerAndTheSearchFindsTheAddress) {
    settings.set(v_searchweb, QString("www.hladaj."));
    store_order(
        "26000001",
        {{zakazka::loc_id, "BA7_T_JS"}, {zakazka::mesto, "Košice"}, {zakazka::adresa, "Námestie"}});
    open(Opening::Show, "26000001");
    // Without the map service the map buttons are off.
    EXPECT_FALSE(order.control(cmdmapa).enabled);
    EXPECT_FALSE(order.control(cmdcommandbutton2).enabled);
    EXPECT_TRUE(order.control(cmdcommandbutton3).enabled);
    EXPECT_EQ(order.control(cmdcommandbutton3).caption, "www.hladaj.sk");
    // With its closing slash the setting must still give a single slash before `maps`. The last
    // map test passes the address without one.
    settings.set(v_mapweb, QString("https://mapy.example/"));
    order.refresh();
    EXPECT_TRUE(order.control(cmdmapa).enabled);

    // Drops whatever the opening left with the host, so that the size of 1 below counts the press
    // alone.
    host.take();
    EXPECT_TRUE(order.press(cmdmapa));
    const QStringList centre = host.take();
    ASSERT_EQ(centre.size(), 1);
    EXPECT_TRUE(centre[0].startsWith("e_htmbrow <!DOCTYPE html PUBLIC"));
    EXPECT_THAT(
        centre[0].toStdString(),
        testing::HasSubstr("src=\"https://mapy.example/maps?f=q&amp;source=s_q&amp;hl=sk&amp;"
                           "geocode=&amp;q=Bratislava%2CHlavna%20%2C12&amp;ie=UTF8&amp;z=14&"
                           "amp;iwloc=A&amp;output=embed\""));

    // The customer's map goes out twice: as an address for the system, with plain ampersands, and
    // as a page for e_htmbrow, where they are written as entities.
    EXPECT_TRUE(order.press(cmdcommandbutton2));
    const QStringList customer = host.take();
    ASSERT_EQ(customer.size(), 2);
    EXPECT_EQ(customer[0], "shellexec https://mapy.example/maps?f=q&source=embed&hl=sk&geocode=&"
                           "q=Kosice%2CNamestie");
    EXPECT_TRUE(customer[1].startsWith("e_htmbrow "));

    // The map folds accented letters, Košice to Kosice, but the search keeps them and encodes
    // their UTF-8 bytes: š becomes %C5%A1.
    EXPECT_TRUE(order.press(cmdcommandbutton3));
    EXPECT_THAT(
        host.take(),
        ElementsAre("shellexec https://www.hladaj.sk/search?q=Ko%C5%A1ice%2CN%C3%A1mestie"));
    EXPECT_THAT(dialogs.take(), IsEmpty());

    // A centre that is not there, and a customer without a town, are told and nothing opens.
    database.update(zakazka::table, {{zakazka::loc_id, "ZA9_S_PP"}, {zakazka::mesto, ""}},
                    zakazka::zakazka == "26000001");
    // The rows were changed behind the form's back, so it has to read its record again before the
    // buttons can see the new location and the empty town.
    order.refreshrecord();
    EXPECT_TRUE(order.press(cmdmapa));
    EXPECT_TRUE(order.press(cmdcommandbutton2));
    EXPECT_THAT(dialogs.take(),
                ElementsAre("Nemáte definované mesto...", "Nemáte definované mesto..."));
    EXPECT_THAT(host.take(), IsEmpty());
}

TEST(LogisticsMap, TheLocationTextAndTheCentreFollowTheirMarkers) {
    // A house number is set off by a comma and the blank before it stays: Hlavná 12 becomes
    // `Hlavná ,12`. Only plain_letters() folds the accents, location_text() leaves them.
    EXPECT_EQ(plain_letters(location_text(" Bratislava ", " Hlavná 12 ")), "Bratislava,Hlavna ,12");
    EXPECT_EQ(plain_letters(location_text("Bratislava", "Námestie")), "Bratislava,Namestie");
    EXPECT_EQ(location_text("Žilina", "Ulica Mieru 2A"), "Žilina,Ulica Mieru ,2A");
    // The centre ends before the first underscore, however many follow. A code without one still
    // gives a centre: ZA9X gives ZA9.
    const std::pair<const char*, const char*> centres[] = {
        {"BA1_S_PP", "BA1"}, {"KE12_T_JS", "KE12"}, {"BA_A_MK", "BA"},
        {"ZA9X", "ZA9"},     {"NR1_T_A_B", "NR1"},  {"", ""}};
    for (const auto& [code, centre] : centres)
        EXPECT_EQ(centre_of_location(code), centre) << code;
    const QString page = map_page("https://mapy.example", "Trnava,Hlavna ,1");
    EXPECT_TRUE(page.contains("xhtml1-transitional.dtd"));
    EXPECT_TRUE(page.contains("<html xmlns=\"http://www.w3.org/1999/xhtml\">"));
    EXPECT_TRUE(page.contains("<head><title></title></head>"));
    EXPECT_TRUE(page.contains(
        "<a href=\"https://mapy.example/maps?f=q&amp;source=embed&amp;hl=sk&amp;geocode=&amp;"
        "q=Trnava%2CHlavna%20%2C1&amp;ie=UTF8;z=14&amp;iwloc=A\""));
    // Accented letters of the page are numeric entities, 353 for š and 357 for ť, so the link
    // reads the same whatever encoding the browser assumes.
    EXPECT_TRUE(page.contains("Zv&#228;&#269;&#353;i&#357; mapu"));
    // The place is encoded, so no markup can come in with it.
    EXPECT_FALSE(map_page("https://mapy.example", "\"><script>").contains("<script>"));
}

TEST_P(LogisticsControls, TheDeadlineFollowsTheDaysForEveryTypeAndTheRegistrationShowsItsCode) {
    // The first step of the repair is shown even where the suite hides the internal dates.
    settings.set(lhide, true);
    fill_paid_repair({{zakazka::typopravy, QString(repair_type::installation)},
                      {zakazka::datum, DateTime(QDate(2024, 3, 14), QTime(10, 15))}});
    // The days are counted from the intake: 14.3.2024 and 5 days give 19.3.2024.
    EXPECT_TRUE(order.enter(txtdni, 5));
    EXPECT_EQ(order.get(zakazka::termin).date(), QDate(2024, 3, 19));

    // The list has two fixed rows. A stored code outside them, such as 3, gets a row of its own
    // with the code as its text, so the control can show it; 1 adds nothing, as it is listed
    // already.
    for (const auto& [state, rows] : {std::pair{"3", "Neznámy= ,Zaevidovaná=1,3=3"},
                                      {"1", "Neznámy= ,Zaevidovaná=1"},
                                      {"", "Neznámy= ,Zaevidovaná=1"}}) {
        order.put(zakazka::status_gar, QString(state));
        order.refresh();
        EXPECT_EQ(labels(zakazka::status_gar).join(','), rows) << state;
    }
    EXPECT_TRUE(order.is_shown(zakazka::firstch));
    EXPECT_EQ(order.control(zakazka::imei).caption, "v.č. LCD, IMEI");
    // The next action is only shown, in its style.
    EXPECT_FALSE(order.control(zakazka::actionnext).enabled);
    order.put(zakazka::actioncol, 5);
    order.refresh();
    EXPECT_EQ(order.control(zakazka::actionnext).tone, Tone::Bad);
}

TEST_P(LogisticsControls, EitherSearchButtonFindsAnOrderOrStaysWhereItWas) {
    store_order("26000001");
    open(Opening::Show, "26000001");
    // Stored by another station after the form opened.
    store_order("26000002");
    for (const ControlId& button : {ControlId(cmdhlzak), ControlId(cmdcommandbutton5)}) {
        order.searched_number = " 26000002 ";
        EXPECT_TRUE(order.press(button));
        EXPECT_EQ(order.number(), "26000002");
        // Only the notices of the failing search are to be compared, so those of the successful
        // one are dropped first.
        dialogs.notices.clear();
        order.searched_number = "99";
        EXPECT_TRUE(order.press(button));
        EXPECT_THAT(dialogs.take(), ElementsAre("Číslo servisného listu neexistuje..."));
        // A server is asked once more before the search gives up.
        EXPECT_EQ(std::exchange(dialogs.notices, {}),
                  database.is_server() ? QStringList{"Aktualizácia..."} : QStringList());
        EXPECT_EQ(order.number(), "26000002");
        // Puts the form back on the first order; otherwise the second button would start on the
        // order it has to find.
        ASSERT_TRUE(order.find(QString("26000001")));
    }
    // Neither is there while an order is edited.
    ASSERT_TRUE(order.uprava());
    EXPECT_FALSE(order.is_shown(cmdhlzak));
    EXPECT_FALSE(order.is_shown(cmdcommandbutton5));
}

TEST_P(LogisticsControls, TheSearchLooksBeyondTheListsFilterAndComesBackWithout) {
    store_order("26000001");
    store_order("26000002");
    open(Opening::Show, "26000001");
    // Leaves 26000002 outside the list, so a search that looked only through the filtered rows
    // could not reach it.
    order.row().set_filter("zakazka = '26000001'");
    for (const ControlId& button : {ControlId(cmdhlzak), ControlId(cmdcommandbutton5)}) {
        order.searched_number = "26000002";
        EXPECT_TRUE(order.press(button));
        EXPECT_EQ(order.number(), "26000002") << button.toStdString();
        order.searched_number = "99";
        EXPECT_TRUE(order.press(button));
        EXPECT_THAT(dialogs.take(), ElementsAre("Číslo servisného listu neexistuje..."));
        EXPECT_EQ(order.number(), "26000002") << "back on the order it showed";
        ASSERT_TRUE(order.find(QString("26000001")));
        // Set anew for the second button, which has to start under the same filter as the first.
        order.row().set_filter("zakazka = '26000001'");
    }
    dialogs.notices.clear();
}

TEST_P(LogisticsControls, ACzechRegisterNamesTheDepositButtonWhichStaysOff) {
    settings.set(r_typfm, QString("EETCZ"));
    store_order("26000001");
    open(Opening::Show, "26000001");
    EXPECT_EQ(order.control(cmdzaloha).caption, "eet");
    EXPECT_FALSE(order.control(cmdzaloha).enabled);
}

}  // namespace
}  // namespace ravik

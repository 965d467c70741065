/*
 * Exercises the rules that act on repair orders already stored: status changes, menu rows, the
 * line list, labels, the guarantor's portal and the supplementary row. A test writes rows straight
 * to the tables, loads an order with open, Init or find, acts through the form, then reads the
 * tables again, because the form's row and the stored row can differ. Outgoing programs are
 * recorded by the host, portal requests by the fake portal and messages by dialogs. Taking from
 * host or dialogs empties the record, while portal calls pile up. Settings stay in force between
 * the steps of a test, so the order of steps matters.
 */
#include "forms/repair_profile.h"
#include "forms/status_change.h"
#include "forms/supplementary_data.h"
#include "platform/os/files.h"
#include "schema/environment.h"
#include "schema/guarantors.h"
#include "schema/order_lines.h"
#include "schema/order_sides.h"
#include "schema/service_lists.h"
#include "schema/serviini.h"
#include "schema/stock.h"
#include "servis/v_nstatzo.h"
#include "support/files.h"
#include "support/forms/fake_portal.h"
#include "support/forms/order_test.h"
#include "support/testing.h"

namespace ravik {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Reads the table and not the form, so a check made with it proves what was committed. The order
// must exist, because value() is taken without asking first.
Record stored_in(Database& database, const QString& number) {
    return database.select_first(zakazka::table, zakazka::zakazka == number).value();
}

class StatusChanges : public OrderTest {};
ON_BOTH_ENGINES(StatusChanges);

// Each case gets an order of its own, so the pending action or digit left by one change cannot
// colour the next.
TEST_P(StatusChanges, TheMaterialStatusSetsProgressOrPendingAction) {
    struct Case {
        Record order;
        StatusChange change;
        QString priorita, zmtyp;
    };
    // Status 8 replaces the first digit of the priority and keeps the second, 23 to 83. Status 9
    // does the same, 53 to 93, and also clears the pending VY. V leaves 52 alone but turns NO into
    // VO. Status 2 and the empty status touch neither column, although the state is still written.
    const Case cases[] = {
        {{{zakazka::priorita, "23"}}, {"R", "8"}, "83", ""},
        {{{zakazka::priorita, "52"}, {zakazka::zmtyp, "NO"}}, {"R", "V"}, "52", "VO"},
        {{{zakazka::priorita, "52"}, {zakazka::zmtyp, "VY"}}, {"R", "2"}, "52", "VY"},
        {{{zakazka::priorita, "53"}, {zakazka::zmtyp, "VY"}}, {"K", "9"}, "93", ""},
        {{{zakazka::priorita, "53"}, {zakazka::zmtyp, "RE"}}, {"R", ""}, "53", "RE"},
    };
    int number = 0;
    for (const Case& c : cases) {
        const QString key = QString::number(++number);
        store_order(key, c.order);
        ASSERT_TRUE(order.Init(Opening::Show, key));
        ASSERT_TRUE(zapis_status(order, c.change)) << key;
        const Record row = stored_in(database, key);
        EXPECT_EQ(row.get(zakazka::priorita), c.priorita) << key;
        EXPECT_EQ(row.get(zakazka::zmtyp), c.zmtyp) << key;
        EXPECT_EQ(row.get(zakazka::stav), c.change.state) << key;
    }
    // Order 1 was stored without naming a state, so the P in this text is the state that
    // store_order gives by itself.
    const Record history =
        database.select_first(zakazka_hist::table, zakazka_hist::kluc == "1").value();
    EXPECT_EQ(history.get(history::popis), "Zmena statusu opravy - P --> R");
    EXPECT_EQ(history.get(history::username), oapp.cusername);
}

// In state R the activity passed in is ignored and OLD stays; the change to K writes NEW. The
// first day is filled in when the order enters R without one.
TEST_P(StatusChanges, ActivityAndFirstDayFollowTheState) {
    store_order("1", {{zakazka::activity, "OLD"}});
    store_order("2", {{zakazka::firstch, QDate(2026, 3, 3)}});
    open(Opening::Show, "1");
    ASSERT_TRUE(zapis_status(order, {"R", "3", "NEW"}));
    Record row = stored_in(database, "1");
    EXPECT_EQ(row.get(zakazka::activity), "OLD");
    EXPECT_EQ(row.get(zakazka::firstch), clock.today());
    // The expected value comes from the same function that knows the state and status pairs, so
    // this checks that the column is written and not what the number is.
    EXPECT_EQ(row.get(zakazka::nstzak), v_nstatzo("R", "3"));
    ASSERT_TRUE(zapis_status(order, {"K", "9", "NEW"}));
    EXPECT_EQ(stored_in(database, "1").get(zakazka::activity), "NEW");

    // This order enters R with a first day of its own. Writing today over it would lose the day on
    // which work really began.
    ASSERT_TRUE(order.find("2"));
    ASSERT_TRUE(zapis_status(order, {"R", "3"}));
    EXPECT_EQ(stored_in(database, "2").get(zakazka::firstch), QDate(2026, 3, 3));
}

TEST_P(StatusChanges, AFailedCommitPutsTheFieldsBackAndWritesNoHistory) {
    store_order("1");
    open(Opening::Show, "1");
    // The order's row could still be written, but its history row cannot. The change has to stand
    // or fall as a whole, so the state goes back to P in the table and in the form.
    database.drop_table(zakazka_hist::table);
    EXPECT_FALSE(zapis_status(order, {"R", "8"}));
    EXPECT_EQ(stored_in(database, "1").get(zakazka::stav), order_state::received);
    EXPECT_EQ(order.state(), order_state::received);
    // A change left pending in the form's row could travel into the table with some later save, so
    // restoring the visible state alone is not enough.
    EXPECT_FALSE(order.row().has_changes());
}

// With type S a change to K with status 9 leaves priority 53 and pending VY as they are, where the
// first test gets 93 and an empty action from the same values. Locking follows the state as well:
// the documents lock at U and open again at R.
TEST_P(StatusChanges, TheStockApplicationChangesTheStateAloneAndLocksTheOrdersDocuments) {
    oapp.ctypapl = "S";
    store_order("1", {{zakazka::priorita, "53"}, {zakazka::zmtyp, "VY"}});
    // D1 belongs to order 1 and D2 to order 2. The second is there to show that the lock stays
    // within the order being changed.
    for (const char* document : {"D1", "D2"})
        database.insert(skl_dokl::table,
                        {{skl_dokl::id_dl, document},
                         {skl_dokl::zakazka, QString(document) == "D1" ? "1" : "2"},
                         {skl_dokl::blok, 0}});
    // Gives one letter for each document, sorted by id, so "L-" reads as D1 locked and D2 free.
    const auto locks = [&] {
        QString locks;
        for (const Record& row : database.select(skl_dokl::table, {}, skl_dokl::id_dl.name()))
            locks += row.get(skl_dokl::blok) == 1 ? "L" : "-";
        return locks;
    };
    open(Opening::Show, "1");
    ASSERT_TRUE(zapis_status(order, {"K", "9"}));
    EXPECT_EQ(locks(), "--") << "Without the two settings nothing is locked.";
    // The settings are read at the time of the change: the order stays open and the next status
    // change already locks.
    settings.set(s_uzamk, true);
    settings.set(s_uzamza, true);
    ASSERT_TRUE(zapis_status(order, {"U", "9"}));
    EXPECT_EQ(locks(), "L-");
    ASSERT_TRUE(zapis_status(order, {"R", "2"}));
    EXPECT_EQ(locks(), "--");
    const Record row = stored_in(database, "1");
    EXPECT_EQ(row.get(zakazka::stav) + row.get(zakazka::priorita) + row.get(zakazka::zmtyp),
              "R53VY");
    EXPECT_EQ(
        database.select(zakazka_hist::table, zakazka_hist::kluc == "1").back().get(history::popis),
        "Zmena statusu opravy - U --> R");
}

// Checks positions and counts as well as texts, so a status that is lost, added or moved within
// its list shows up here.
TEST(StatusLists, EachStateOffersItsOwnList) {
    EXPECT_EQ(material_statuses("P").size(), 1u);
    EXPECT_EQ(material_statuses("U").front().code, Value("9"));
    EXPECT_EQ(material_statuses("R").size(), 13u);
    EXPECT_EQ(material_statuses("R")[2].text, "Doh. návšteva");
}

// Looks menu rows up by their text, as a user would, and puts the profile's own conditions to the
// order now loaded.
class Menu : public LocalOrderTest {
protected:
    // Finds the row with the given text among those that exist for the current order, or null. The
    // counter goes down only after the text and the exists test have both passed, so hidden rows
    // with the same text are not counted. A row without an exists function is taken as present.
    const MenuRow* row(const QString& text, int which = 0) {
        for (const MenuRow& row : order.profile().menu) {
            if (row.text == text && (!row.exists || row.exists(order)) && which-- == 0)
                return &row;
        }
        return nullptr;
    }
    // A row that is missing or has no is_disabled function gives false, so only a true answer
    // proves that the row is there.
    bool is_disabled(const QString& text) {
        const MenuRow* found = row(text);
        return found && found->is_disabled && found->is_disabled(order);
    }
};

TEST_F(Menu, ItemsFollowTheRepairTypeThePortalAndThePendingAction) {
    store_order("1", {{zakazka::zmtyp, "VY"}});
    open(Opening::Show, "1");
    // The portal is set by hand on the loaded order. The conditions read the flag when they are
    // asked, so nothing has to be opened again.
    order.flags.terms.portal = Portal::Sony3C;
    EXPECT_TRUE(is_disabled("Žiadosť o vyjadrenie garanta"));
    // The row is asserted first because is_disabled would give false for a missing row too.
    ASSERT_NE(row("Potvrdenie vyjadrenia garanta"), nullptr);
    EXPECT_FALSE(is_disabled("Potvrdenie vyjadrenia garanta"));
    EXPECT_EQ(row("Zápis výnimky"), nullptr);

    // For type Z the row refusing the warranty exists, while the customer's reply to a refusal and
    // the price change are left out altogether, not merely greyed.
    store_order("2", {{zakazka::typopravy, "Z"}});
    ASSERT_TRUE(order.find("2"));
    EXPECT_NE(row("Neuznanie záruky"), nullptr);
    EXPECT_EQ(row("Vyjadrenie zákazníka k neuznanej záruke"), nullptr);
    EXPECT_EQ(row("Zmena ceny opravy"), nullptr);

    // Order 3 has an outside service and a sending date, so it can be received back. Order 4 has
    // neither, and the same row is disabled for it.
    store_order("3", {{zakazka::priorita, "83"},
                      {zakazka::id_servis, "EX"},
                      {zakazka::dat_odexs, QDate(2026, 3, 5)}});
    store_order("4", {{zakazka::priorita, "53"}});
    ASSERT_TRUE(order.find("3"));
    EXPECT_FALSE(is_disabled("Príjem z ext. servisu"));
    ASSERT_TRUE(order.find("4"));
    EXPECT_TRUE(is_disabled("Príjem z ext. servisu"));
    // Order 4 is still in its first state: finishing the repair is open to it, handing it over is
    // not.
    EXPECT_TRUE(is_disabled("Ukončenie opravy") == false);
    EXPECT_TRUE(is_disabled("Výdaj a uzatvorenie opravy"));
}

TEST_F(Menu, RowsOpenTheirDialogsByName) {
    store_order("1", {{zakazka::stav, "U"}});
    open(Opening::Show, "1");
    row("Výdaj a uzatvorenie opravy")->action(order);
    row("Úprava položiek")->action(order);
    row("Ukončenie opravy")->action(order);
    // The host records the program's name followed by its arguments, with true written as .T., so
    // the first two rows pass a flag and the third only the number.
    EXPECT_THAT(host.take(), ElementsAre("v_oprvydaj 1 .T.", "o_zak 1 .T.", "v_oprukon 1"));

    // The host now throws for whatever program it is asked to run. The row's action has to turn
    // that into a message, since an exception leaving it would end the test here.
    host.on_run = [](const QString& name, const Values&) -> Value {
        throw Error("Formulár " + name + " nie je dostupný.");
    };
    row("Hodnotenie zákazníka")->action(order);
    EXPECT_THAT(dialogs.take(), ElementsAre("Formulár v_zak_hodnzak nie je dostupný."));
}

// Both orders are in state K and differ in the technician. The edit is stored for AD and dropped
// for JA.
TEST_F(Menu, TheRepairDescriptionIsEditedOnlyByItsTechnicianWhenTheRepairIsDone) {
    store_order("1", {{zakazka::stav, "K"}, {zakazka::id_technik, "AD"}});
    open(Opening::Show, "1");
    // The text stays set for the second order too, so an empty description there means that the
    // edit was refused, not that nothing was typed.
    host.edited_text = "Nový popis";
    row("Úprava popisu opravy")->action(order);
    EXPECT_EQ(stored_in(database, "1").get(zakazka::popisoprav), "Nový popis");
    EXPECT_THAT(database.select(zakazka_hist::table).back().get(history::popis),
                "Úprava popisu opravy");

    store_order("2", {{zakazka::stav, "K"}, {zakazka::id_technik, "JA"}});
    ASSERT_TRUE(order.find("2"));
    row("Úprava popisu opravy")->action(order);
    EXPECT_TRUE(stored_in(database, "2").empty(zakazka::popisoprav));
}

class WorkList : public LocalOrderTest {
protected:
    // Adds one line to an order, either entered by hand or marked as generated. The work list
    // treats the two differently.
    void line(const QString& number, bool generated = false) {
        database.insert(o_polozky::table, {{o_polozky::id_obj, number},
                                           {o_polozky::aut_gen, generated},
                                           {o_polozky::mnozstvo, 1}});
    }
};

TEST_F(WorkList, EnteredLinesMoveTheOrderIntoWorkAndBack) {
    struct Case {
        QString state, priority;
        bool has_line, has_generated;
        QString after;
    };
    // An entered line moves P to R and keeps priority 23. A generated line does not count as work:
    // P23 stays, and R53 with nothing else falls back to P23. R73 without lines and U93 with one
    // are left alone.
    const Case cases[] = {
        {"P", "23", true, false, "R23"}, {"P", "23", false, true, "P23"},
        {"R", "53", false, true, "P23"}, {"R", "73", false, false, "R73"},
        {"U", "93", true, false, "U93"},
    };
    int number = 0;
    for (const Case& c : cases) {
        const QString key = QString::number(++number);
        store_order(key, {{zakazka::stav, c.state}, {zakazka::priorita, c.priority}});
        if (c.has_line)
            line(key);
        if (c.has_generated)
            line(key, true);
        ASSERT_TRUE(order.Init(Opening::Show, key));
        ASSERT_TRUE(order.press(control::cmdprace));
        const Record row = stored_in(database, key);
        EXPECT_EQ(row.get(zakazka::stav) + row.get(zakazka::priorita), c.after) << key;
        EXPECT_EQ(order.number(), key);
    }
    // Continues with the last order of the loop, now in edit mode with a price typed but not
    // saved.
    ASSERT_TRUE(order.uprava());
    order.put(zakazka::cena, Decimal(77));
    ASSERT_TRUE(order.press(control::cmdprace));
    EXPECT_EQ(stored_in(database, order.number()).get(zakazka::cena), Decimal(77))
        << "The edits typed so far are stored with the list.";
    // Leaves the edit mode before a new order is started below.
    order.spat();

    // Drops the calls made by the earlier presses, so the empty list below speaks for the new
    // order alone.
    host.take();
    ASSERT_TRUE(order.pridaj());
    order.press(control::cmdprace);
    EXPECT_THAT(host.take(), IsEmpty()) << "An order not yet saved has no lines to list.";
}

TEST_F(WorkList, LabelsGoToTheLabelPrinterTheLabelProgramOrTheLabelGroup) {
    struct Case {
        QString printer, program, call;
    };
    // A label printer wins even when a program is set, and its name is trimmed. Without a printer
    // the program runs with the order's number, and without both the group P2 is printed. The
    // doubled and trailing blanks in the expected calls are empty arguments.
    const Case cases[] = {
        {" ETIKETY ", "v_mojetik", "print_from  V_LBZEAN ETIKETY"},
        {"", "v_mojetik", "v_mojetik 7"},
        {"", "", "print_from P2  "},
    };
    store_order("7");
    open(Opening::Show, "7");
    for (const Case& c : cases) {
        // Both settings are written in every round, otherwise the printer of the first case would
        // hide the other two.
        settings.set(e_pretik, c.printer);
        settings.set(v_etprg, c.program);
        host.take();
        ASSERT_TRUE(order.press(control::cmdlabels));
        EXPECT_THAT(host.take(), ElementsAre(c.call)) << c.printer << c.program;
    }
    ASSERT_TRUE(order.pridaj());
    order.press(control::cmdlabels);
    EXPECT_THAT(host.take(), IsEmpty()) << "An order not yet saved has no label.";
}

// Runs on a desk of its own whose profile has the portal buttons. The order inherited from the
// base class stays without them, and one test below uses it for just that reason.
class Portals : public LocalOrderTest {
protected:
    // The buttons must be in the profile before the desk is built from it, which is why the desk
    // is filled in the body and not in the initialiser list.
    Portals() : LocalOrderTest(), portal(std::make_shared<FakePortal>()) {
        OrderProfile profile = plain_profile();
        add_portal_buttons(profile, portal);
        desk.emplace(context, profile);
        desk->order.cpristup = administrator_level;
        add_guarantor({{v_garant::prgonline, "EXPDIRSAM4"}});
    }
    OrderSession& form() { return desk->order; }

    // Held by the test and handed to the buttons as well, so a test can set the next answer and
    // read the calls that a press caused.
    std::shared_ptr<FakePortal> portal;
    std::optional<OrderDesk> desk;
};

// The two places of qc belong to the two checks: in "PF" the first gives IQC-pass and the second
// OQC-fail.
TEST_F(Portals, TheGuarantorsPortalDecidesCaptionsAndButtons) {
    store_order("1", {{zakazka::id_garant, "SAM"}, {zakazka::qc, "PF"}});
    desk->open(Opening::Show, "1");
    form().flags.terms.portal = Portal::IGspn;
    // Setting the flag alone changes nothing on the form; on_portal has to run to redo captions
    // and visibility, as it does again after the switch below.
    form().run(form().profile().on_portal);
    EXPECT_EQ(form().control(control::cmdiqc).caption, "IQC-pass");
    EXPECT_EQ(form().control(control::cmdoqc).caption, "OQC-fail");
    EXPECT_EQ(form().control(control::cmdeacem).caption, "I-GSPN");
    EXPECT_TRUE(form().is_shown(control::cmdsamshist));
    EXPECT_EQ(form().flags.terms.csendatt, "I-GSPN Att");

    form().flags.terms.portal = Portal::Xlift;
    form().run(form().profile().on_portal);
    // Both buttons must be hidden for this to hold. The second portal also has to undo what the
    // first one set, down to the attachment caption.
    EXPECT_FALSE(form().is_shown(control::cmdsamshist) || form().is_shown(control::cmdiqc));
    EXPECT_TRUE(form().is_shown(control::cmdexplog));
    EXPECT_FALSE(form().control(control::cmdtxtgspn).enabled);
    EXPECT_EQ(form().flags.terms.csendatt, "");
}

// The stored value starts as "F", with the second place still open. A pass from the outgoing check
// fills that place and gives "FP", while the form keeps "F".
TEST_F(Portals, QualityChecksStoreTheirAnswerBesideTheForm) {
    store_order("1", {{zakazka::id_garant, "SAM"}, {zakazka::qc, "F"}});
    desk->open(Opening::Show, "1");
    portal->answer.lcretqc = "Pass";
    ASSERT_TRUE(form().press(control::cmdoqc));
    EXPECT_THAT(portal->calls, ElementsAre("EXPDIRSAM4 SAM SO_QC_INFOxO"));
    EXPECT_EQ(form().control(control::cmdoqc).caption, "OQC-pass");
    EXPECT_EQ(stored_in(database, "1").get(zakazka::qc), "FP");
    EXPECT_EQ(form().get(zakazka::qc), "F") << "The form's row waits for its next reading.";

    // The incoming check writes F to the first place. Starting from the form's old "F" it would
    // drop the P, so "FP" shows that the stored value is the one being changed.
    portal->answer.lcretqc = "FAIL";
    form().press(control::cmdiqc);
    EXPECT_EQ(stored_in(database, "1").get(zakazka::qc), "FP");
    // This answer is neither a pass nor a fail, so caption and column stay.
    portal->answer.lcretqc = "COMMER";
    form().press(control::cmdoqc);
    EXPECT_EQ(form().control(control::cmdoqc).caption, "OQC-pass") << "No answer, no change.";
    EXPECT_EQ(portal->requests.back().zakeacem.value("objedn"), Value("Kováč"));
}

TEST_F(Portals, OnlyAWebAddressOfSonarIsOpened) {
    store_order("1", {{zakazka::id_garant, "SAM"}});
    desk->open(Opening::Show, "1");
    // The caption decides what the button does: with this one a press opens the case's address and
    // does not ask the portal, as the empty calls at the end confirm.
    form().set_caption(control::cmdiqc, "edit Sonar");
    // A file address, a plain path, a script and a web address without a host are each refused
    // with a message, which makes four messages and no call.
    for (const char* address :
         {"file:///bin/sh", "C:\\Windows\\calc.exe", "javascript:alert(1)", "https://"}) {
        form().flags.terms.sonar_url = address;
        form().press(control::cmdiqc);
    }
    EXPECT_THAT(desk->host.take(), IsEmpty());
    EXPECT_EQ(dialogs.take().size(), 4);
    form().flags.terms.sonar_url = "https://sonar.example.com/case/7";
    form().press(control::cmdiqc);
    EXPECT_THAT(desk->host.take(), ElementsAre("e_openurl 1 https://sonar.example.com/case/7"));
    EXPECT_THAT(portal->calls, IsEmpty());
}

// The file named by a row is sent when it is found in the order's folder, here 1. Otherwise the
// image kept in the row goes out, and "stored" in the result marks those cases.
TEST_F(Portals, AttachmentsAreReadOnlyFromInsideTheDocumentFolder) {
    TempFolder documents;
    settings.set(v_ndoc, 2);
    settings.set(v_dirdoc, documents.path());
    documents.write("1/list.pdf", "%PDF-1.4 whole");
    // Lies in the document folder itself, outside the order's folder, where the two names with ..
    // would lead.
    documents.write("secret.txt", "do not send this");
    // Stands in the right folder but holds only three characters besides blanks; the stored image
    // is sent in its place.
    documents.write("1/tiny.txt", " abc ");
    store_order("1", {{zakazka::id_garant, "SAM"}});
    const auto attach = [&](const QString& origsub) {
        database.insert(zakazka_obr::table, {{zakazka_obr::kluc, "1"},
                                             {zakazka_obr::origsub, origsub},
                                             {zakazka_obr::imgbin, QByteArray("stored")}});
    };
    // The path comes from another machine. Only its last part counts, and list.pdf is found in
    // folder 1.
    attach("C:\\scans\\list.pdf");
    attach("../secret.txt");
    attach("..\\..\\secret.txt");
    attach("tiny.txt");
    // This row has signed_as set and no image, and it is not sent: five rows, four attachments.
    database.insert(zakazka_obr::table, {{zakazka_obr::kluc, "1"},
                                         {zakazka_obr::signed_as, "ZP"},
                                         {zakazka_obr::origsub, "list.pdf"}});
    desk->open(Opening::Show, "1");
    form().flags.terms.portal = Portal::IGspn;
    ASSERT_TRUE(form().press(control::cmdpdt));
    ASSERT_EQ(portal->requests.size(), 1u);
    QStringList sent;
    for (const Record& row : portal->requests[0].aktzakobr)
        sent << QString::fromUtf8(row.get(zakazka_obr::imgbin));
    EXPECT_THAT(sent, ElementsAre("%PDF-1.4 whole", "stored", "stored", "stored"));
    EXPECT_THAT(portal->calls, ElementsAre("EXPDIRSAM4 SAM SO_ATTACH_SAVE"));
}

TEST_F(Portals, WithoutAModuleThePortalIsNotAnsweredAndSaysSo) {
    store_order("1", {{zakazka::id_garant, "SAM"}});
    // Opens the base class's order, whose profile was never given a portal. Its guarantor does
    // name an export program, so the message is about the module; order 2 has no guarantor and
    // gets the other one.
    open(Opening::Show, "1");
    ASSERT_TRUE(order.press(control::cmdeacem));
    EXPECT_THAT(dialogs.take(), ElementsAre(Mentions("nie je nainštalovaný")));
    store_order("2");
    ASSERT_TRUE(order.find("2"));
    order.press(control::cmdeacem);
    EXPECT_THAT(dialogs.take(), ElementsAre("Garant nemá nastavený export !"));
}

TEST_F(Portals, SendingGoesByTheGuarantorsPrograms) {
    store_order("1", {{zakazka::id_garant, "SAM"}});
    desk->open(Opening::Show, "1");
    ASSERT_TRUE(form().press(control::cmdeacem));
    // With prgonline emptied the sending falls to expeacem. The order is not opened again, so the
    // guarantor's row must be read at the press. The empty condition updates all rows, here the
    // single guarantor.
    database.update(v_garant::table, {{v_garant::prgonline, ""}, {v_garant::expeacem, "EXPEAC"}},
                    {});
    form().press(control::cmdeacem);
    EXPECT_THAT(portal->calls, ElementsAre("EXPDIRSAM4 SAM", "EXPEAC SAM"));
    // A program in the settings goes before both of the guarantor's and is run by the host with
    // the order's number.
    settings.set(v_eacprg, "mojexport");
    form().press(control::cmdeacem);
    EXPECT_THAT(desk->host.take(), ElementsAre("mojexport 1"));
}

class SupplementaryData : public LocalOrderTest {};

TEST_F(SupplementaryData, TheOrdersRowIsKeptAcrossVisitsAndPostcodesFindTowns) {
    store_order("1");
    database.insert(v_zakaz_dudaje::table,
                    {{v_zakaz_dudaje::zakazka, "1"}, {v_zakaz_dudaje::autor_code, "A3"}});
    open(Opening::Show, "1");
    // The reference leads to the record the order holds, so text set through it is found again by
    // the next prepare_odudaje without a save between.
    Record& data = prepare_odudaje(order);
    propose_authorisation(data);
    EXPECT_EQ(data.get(v_zakaz_dudaje::autor_code), "A3") << "A code held stays.";
    data.set(v_zakaz_dudaje::meno, "Typed");
    EXPECT_EQ(prepare_odudaje(order).get(v_zakaz_dudaje::meno), "Typed");

    store_order("2");
    ASSERT_TRUE(order.find("2"));
    // Moving to another order must not carry the typed record along: the new one bears number 2,
    // and with no code held A1 is proposed.
    Record& blank = prepare_odudaje(order);
    EXPECT_EQ(blank.get(v_zakaz_dudaje::zakazka), "2");
    propose_authorisation(blank);
    EXPECT_EQ(blank.get(v_zakaz_dudaje::autor_code), "A1");

    database.insert(psc::table, {{psc::psc, "010 01"}, {psc::obec, "Žilina"}});
    database.insert(psc::table, {{psc::psc, "811 01"}, {psc::obec, "Bratislava"}});
    // The start of a postcode is enough, so 811 finds 811 01. Blanks must give nothing, since an
    // empty start would fit any postcode.
    EXPECT_EQ(town_of_postcode(database, "811"), "Bratislava");
    EXPECT_EQ(town_of_postcode(database, "   "), std::nullopt);
    EXPECT_EQ(town_of_postcode(database, "999"), std::nullopt);
    EXPECT_EQ(confirmation_codes()[2].code, Value("A3"));
}

}  // namespace
}  // namespace ravik

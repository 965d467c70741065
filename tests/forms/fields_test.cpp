/*
 * Enters values into the order form's fields and checks what follows from them: other fields
 * filled in, controls shown, locked, renamed or coloured, messages given and entries refused. The
 * tests share a database, settings and an order from the base fixture; rows and settings are put
 * in place before the form looks them up. enter() tells by its result whether the value was
 * accepted, dialogs collects the messages, and host records the routines the form asked for and
 * plays their answers.
 */
#include "schema/environment.h"
#include "schema/guarantors.h"
#include "schema/partner.h"
#include "schema/service_lists.h"
#include "schema/service_registers.h"
#include "schema/service_staff.h"
#include "support/forms/order_test.h"

namespace ravik {
namespace {

using namespace control;

// Adds one known device type, UE40, which demands an IMEI, and two helpers for changing orders and
// reading choice lists.
class Fields : public LocalOrderTest {
protected:
    Fields() {
        database.insert(v_typy::table, {{v_typy::typ, "UE40"},
                                        {v_typy::druh, "Televízor"},
                                        {v_typy::vyrobca, "Samsung"},
                                        {v_typy::garkat, "TV"},
                                        {v_typy::limei, true}});
    }
    // Leaves an order that is being edited; the Yes answers the question that spat() asks. A
    // failed ASSERT ends just this helper, and the calling test goes on.
    void cancel_and_open(const QString& number) {
        dialogs.answers = {Answer::Yes};
        ASSERT_TRUE(order.spat());
        ASSERT_TRUE(order.find(number));
    }
    QStringList codes(const ControlId& id) const {
        QStringList listed;
        // value_or returns a new object that lives as long as the loop. A control without choices
        // gives an empty list.
        for (const Choice& choice : order.control(id).choices.value_or(Choices()))
            listed << choice.code.text();
        return listed;
    }
};

// Goes through the repair types and checks the three things that hang on them: the priority, the
// guarantor field and the price field.
TEST_F(Fields, TheRepairTypeDecidesWhatIsShownAndTheQueue) {
    settings.set(v_zarpre, true);
    open(Opening::New);
    EXPECT_THAT(codes(zakazka::typopravy), ElementsAre("B", "Z", "R", "O", "I", "P"));
    EXPECT_EQ(order.get(zakazka::priorita), "23");
    // The columns are type, priority, guarantor shown and price shown. An extended warranty is the
    // case with both fields visible.
    const std::tuple<const char*, const char*, bool, bool> cases[] = {
        {repair_type::warranty, "22", true, false},
        {repair_type::complaint, "21", false, false},
        {repair_type::extended_warranty, "22", true, true},
        {repair_type::paid, "23", false, true},
    };
    for (const auto& [type, priority, guarantor_shown, price_shown] : cases) {
        EXPECT_TRUE(order.enter(zakazka::typopravy, QString(type)));
        EXPECT_EQ(order.get(zakazka::priorita), priority) << type;
        EXPECT_EQ(order.is_shown(zakazka::id_garant), guarantor_shown) << type;
        EXPECT_EQ(order.is_shown(zakazka::cena), price_shown) << type;
    }
    // The state dialog would commit a row that has no number yet.
    order.enter(zakazka::typopravy, QString(repair_type::extended_warranty));
    EXPECT_TRUE(order.is_shown(cmdstav));
    EXPECT_FALSE(order.control(cmdstav).enabled);
}

// Switches between two guarantors with different rules to show that the first one's rules go when
// it goes, while the user's own choice outlives a refresh.
TEST_F(Fields, AGuarantorsRulesLeaveWithItAndTheUsersLumpSumStays) {
    add_guarantor({{v_garant::preppausal, true},
                   {v_garant::preppauaut, true},
                   {v_garant::pocdnigar, 14},
                   {v_garant::lkont2rok, true}});
    database.insert(
        v_garant::table,
        {{v_garant::id_garant, "LG"}, {v_garant::oznacenie, "LG"}, {v_garant::prepkm, true}});
    open(Opening::New);
    EXPECT_THAT(codes(zakazka::id_garant), ElementsAre("", "SAM", "LG"));
    order.enter(zakazka::typopravy, QString(repair_type::warranty));
    order.enter(zakazka::id_garant, QString("SAM"));
    EXPECT_TRUE(order.get(zakazka::preppausal));
    // The 14 comes from the guarantor's row and replaces the usual 30.
    EXPECT_EQ(order.flags.terms.npocdnigar, 14);
    EXPECT_TRUE(order.flags.terms.lk2rokzar);
    EXPECT_THAT(codes(zakazka::typzaropr), testing::Contains("Z"));

    // A refresh keeps what the user chose.
    order.enter(zakazka::preppausal, false);
    order.refresh();
    EXPECT_FALSE(order.get(zakazka::preppausal));

    // Another guarantor brings its own rules, and none of the first one's.
    order.enter(zakazka::preppausal, true);
    order.enter(zakazka::id_garant, QString("LG"));
    EXPECT_FALSE(order.get(zakazka::preppausal));
    // LG does not offer the lump sum, so the box is cleared and locked too.
    EXPECT_FALSE(order.control(zakazka::preppausal).enabled);
    EXPECT_TRUE(order.flags.terms.lprepkm);
    // LG's prepkm rule turns the price of the delivery into a distance, and the caption has to say
    // so.
    EXPECT_EQ(order.control(zakazka::doprprcena).caption, "km");
    // LG's row names no number of days, so the value goes back to 30 and does not stay at SAM's
    // 14.
    EXPECT_EQ(order.flags.terms.npocdnigar, 30);
    EXPECT_FALSE(order.flags.terms.lk2rokzar);

    order.enter(zakazka::id_garant, QString());
    EXPECT_FALSE(order.flags.terms.lprepkm);
    EXPECT_EQ(order.control(zakazka::doprprcena).caption, "Cena");

    // A paid repair has no lump sum, even one ticked while it was a warranty repair.
    order.enter(zakazka::id_garant, QString("SAM"));
    order.enter(zakazka::preppausal, true);
    order.enter(zakazka::typopravy, QString(repair_type::paid));
    EXPECT_FALSE(order.get(zakazka::preppausal));
}

// Covers the choice of a guarantor by itself and the portal button that depends on it, including
// what is left once the guarantor is removed or another order is opened.
TEST_F(Fields, TheOnlyGuarantorIsTakenAndNoGuarantorLeavesThePortalNeutral) {
    add_guarantor({{v_garant::prgonline, "EXPDIR3CS"}});
    store_order("S1", {{zakazka::typopravy, QString()}});
    open(Opening::Show, "S1");
    // The stored type is empty, and the form shows "B" in its place.
    EXPECT_EQ(order.value(zakazka::typopravy), Value("B"));
    ASSERT_TRUE(order.pridaj());
    order.enter(zakazka::typopravy, QString(repair_type::warranty));
    // With a single guarantor there is nothing to choose, so it is filled in and the field is
    // locked.
    EXPECT_EQ(order.get(zakazka::id_garant), "SAM");
    EXPECT_FALSE(order.control(zakazka::id_garant).enabled);
    // The portal's caption follows from the guarantor's prgonline.
    EXPECT_EQ(order.control(cmdeacem).caption, "3C");
    EXPECT_TRUE(order.is_shown(cmdexplog));

    // With a second one to choose from, the user chooses, and may choose none.
    database.insert(v_garant::table, {{v_garant::id_garant, "LG"}, {v_garant::oznacenie, "LG"}});
    // spat() asks before it drops the order being added, and the answer has to be ready by then.
    dialogs.answers = {Answer::Yes};
    ASSERT_TRUE(order.spat());
    ASSERT_TRUE(order.pridaj());
    order.enter(zakazka::typopravy, QString(repair_type::warranty));
    EXPECT_TRUE(order.empty(zakazka::id_garant));
    EXPECT_TRUE(order.control(zakazka::id_garant).enabled);
    order.enter(zakazka::id_garant, QString("SAM"));
    EXPECT_EQ(order.control(cmdeacem).caption, "3C");
    order.enter(zakazka::id_garant, QString());
    // Without a guarantor the button returns to its neutral caption and the export log disappears.
    EXPECT_EQ(order.control(cmdeacem).caption, "EACEM");
    EXPECT_FALSE(order.is_shown(cmdexplog));
    EXPECT_EQ(order.flags.terms.portal, Portal::Eacem);

    // Nor does an order without a guarantor show what the order before it had.
    dialogs.answers = {Answer::Yes};
    ASSERT_TRUE(order.spat());
    store_order("S2", {{zakazka::typopravy, QString(repair_type::warranty)},
                       {zakazka::id_garant, QString("SAM")}});
    ASSERT_TRUE(order.find("S2"));
    EXPECT_EQ(order.control(cmdeacem).caption, "3C");
    // S1 has no guarantor, so the 3C that S2 has just set must not stay on the button.
    ASSERT_TRUE(order.find("S1"));
    EXPECT_EQ(order.control(cmdeacem).caption, "EACEM");
}

// The stored postcode has a blank and the typed one has none, and the town has to be found all the
// same.
TEST_F(Fields, AFiveDigitPostcodeIsTheSameAsOneWithItsBlank) {
    database.insert(psc::table, {{psc::psc, "010 01"}, {psc::obec, "Žilina"}});
    for (const char* application : {"V", "T"}) {
        // The application's type is set before the desk is created, so that the desk starts with
        // it.
        oapp.ctypapl = application;
        OrderDesk desk(context);
        desk.open(Opening::New);
        desk.order.enter(zakazka::psc, QString("01001"));
        EXPECT_EQ(desk.order.get(zakazka::mesto), "Žilina") << application;
        // Type "T" keeps the postcode as typed; type "V" takes over the stored spelling with the
        // blank.
        EXPECT_EQ(desk.order.get(zakazka::psc), QString(application) == "T" ? "01001" : "010 01");
    }
}

TEST_F(Fields, TheDeviceTypeFillsTheDeviceOnlyWhenItIsKnown) {
    open(Opening::New);
    EXPECT_TRUE(order.enter(zakazka::typ, QString("UE40")));
    EXPECT_EQ(order.get(zakazka::garkat), "TV");
    EXPECT_EQ(order.get(zakazka::vyrobca), "Samsung");
    // UE40 has limei set, so an empty IMEI is refused with a message.
    EXPECT_FALSE(order.enter(zakazka::imei, QString()));
    EXPECT_THAT(dialogs.take(), ElementsAre(Mentions("ID zariadenia musí byť vyplnené !")));

    // An unknown type, or none, reads no other type's rules.
    for (const char* typ : {"XX99", ""}) {
        EXPECT_TRUE(order.enter(zakazka::typ, QString(typ)));
        EXPECT_FALSE(order.flags.limeipov) << typ;
        EXPECT_TRUE(order.enter(zakazka::imei, QString()));
    }
    EXPECT_THAT(dialogs.take(), IsEmpty());
}

TEST_F(Fields, TheManualBoxSaysWhereTheTypesServiceManualIs) {
    // With both manuals present the paper one is shown and named in the label, while the tooltip
    // lists the two. The line end belongs to the SM part, so it is there even when no CD follows.
    const std::tuple<const char*, const char*, const char*, const char*, const char*> cases[] = {
        // servmanual, cdmanual, shown, label, tooltip
        {"A-12", "", "A-12", "SM", "SM : A-12\r\n"},
        {"", "CD-7", "CD-7", "CD", "CD : CD-7"},
        {"A-12", "CD-7", "A-12", "SM", "SM : A-12\r\nCD : CD-7"},
        {"", "", "", "SM", ""},
    };
    open(Opening::New);
    for (const auto& [paper, disc, shown, label, tooltip] : cases) {
        // The rules are read when the type is entered, so the row is changed first. The exchange
        // mark is set together with the disc, which is why the tone below is checked against disc.
        database.update(v_typy::table,
                        {{v_typy::servmanual, QString(paper)},
                         {v_typy::cdmanual, QString(disc)},
                         {v_typy::vymena, QString(*disc ? "V" : "")}},
                        v_typy::typ.equals_trimmed("UE40"));
        order.enter(zakazka::typ, QString("UE40"));
        EXPECT_EQ(order.value(txtservm), QString(shown)) << paper << disc;
        EXPECT_EQ(order.control(txtservm).caption, QString(label)) << paper << disc;
        EXPECT_EQ(order.control(txtservm).tooltip, QString(tooltip)) << paper << disc;
        // A type that is exchanged rather than repaired stands out.
        EXPECT_EQ(order.control(zakazka::druh).tone, *disc ? Tone::Warning : Tone::Plain);
        // Going to an unknown type empties the box and takes the warning away, and it makes the
        // next round's UE40 a real change.
        order.enter(zakazka::typ, QString("XX99"));
        EXPECT_EQ(order.value(txtservm), QString());
        EXPECT_EQ(order.control(zakazka::druh).tone, Tone::Plain);
    }
}

// Checks the lookup in both directions with incomplete input, and then with none.
TEST_F(Fields, PostcodeAndTownFillEachOtherButNeverFromNothing) {
    database.insert(psc::table, {{psc::psc, "010 01"}, {psc::obec, "Žilina"}});
    database.insert(psc::table, {{psc::psc, "811 02"}, {psc::obec, "Bratislava"}});
    open(Opening::New);
    // The beginning of a postcode is enough: "811" finds 811 02.
    order.enter(zakazka::psc, QString("811"));
    EXPECT_EQ(order.get(zakazka::mesto), "Bratislava");
    // Both fields are emptied so that the town has to supply the postcode this time.
    order.put({{zakazka::psc, QString()}, {zakazka::mesto, QString()}});
    // The town is found by its beginning and regardless of case.
    order.enter(zakazka::mesto, QString("žil"));
    EXPECT_EQ(order.get(zakazka::psc), "010 01");

    order.put({{zakazka::psc, QString()}, {zakazka::mesto, QString()}});
    // An empty text is the beginning of every town's name, so a lookup without this guard would
    // fill in some unrelated place.
    order.enter(zakazka::mesto, QString());
    order.enter(zakazka::psc, QString());
    EXPECT_TRUE(order.empty(zakazka::psc));
    EXPECT_TRUE(order.empty(zakazka::mesto));

    // Slash, blank and hyphen are dropped, which leaves ten digits.
    order.enter(zakazka::telefon, QString("0905/123 45-6"));
    EXPECT_EQ(order.get(zakazka::telefon), "0905123456");
}

TEST_F(Fields, AStoredOrdersDeadlineMovesOnlyWhenItsDaysAreChanged) {
    store_order("26000007", {{zakazka::termin, QDate(2026, 3, 30)}});
    // The default of 5 days must not touch the deadline of an order that is already stored.
    settings.set(v_termin, 5);
    open(Opening::Show, "26000007");
    ASSERT_TRUE(order.uprava());
    // 28 days before 30 March is 2 March, the day the count starts from.
    EXPECT_EQ(order.value(txtdni), Value(28));
    // The field is left without a change, so the deadline stays where it was.
    order.check(txtdni, false);
    EXPECT_EQ(order.get(zakazka::termin), DateTime(QDate(2026, 3, 30)));
    order.enter(txtdni, 10);
    // Ten days from 2 March is 12 March.
    EXPECT_EQ(order.get(zakazka::termin), DateTime(QDate(2026, 3, 12)));
}

// What a scan does depends on the situation: on a stored order it searches, on an order being
// added it fills in the web code, and other labels go to the focused field.
TEST_F(Fields, AScannedLabelGivesTheWebCodeOrFindsItsOrder) {
    store_order("26000001", {{zakazka::kod_www, "ABC123"}});
    store_order("26000002", {{zakazka::kod_www, ""}});
    open(Opening::Show, "26000002");
    const auto scan = [&](const QString& code) { order.profile().ean_assign(order, code); };

    // Nothing follows the equals sign, so the open order stays and no message comes, although
    // 26000002 itself has an empty code.
    scan("https://stav.example.sk/?id_www=");
    EXPECT_EQ(order.number(), "26000002");
    EXPECT_THAT(dialogs.take(), IsEmpty());
    // The blanks after the code are cut off before the search.
    scan("https://stav.example.sk/?id_www=ABC123  ");
    EXPECT_EQ(order.number(), "26000001");
    // An unknown code gives a message and leaves the order that was open.
    scan("NOSUCH");
    EXPECT_EQ(order.number(), "26000001");
    EXPECT_THAT(dialogs.take(), ElementsAre(Mentions("Číslo servisného listu neexistuje...")));

    ASSERT_TRUE(order.pridaj());
    // While an order is being added, the code is stored in it instead of being searched for.
    scan("x?id_www=QR777 ");
    EXPECT_EQ(order.get(zakazka::kod_www), "QR777");
    // Without id_www the text belongs to the focused field. The serial number is set in the order
    // directly, while for the name the host types it.
    host.focused_id = zakazka::vyr_cislo.name();
    scan("SN-9");
    EXPECT_EQ(order.get(zakazka::vyr_cislo), "SN-9");
    host.focused_id = zakazka::meno.name();
    scan("Eva");
    EXPECT_EQ(host.typed, "Eva");
}

// An order being added has no row yet, so the note has to stay in the form's data and must not
// cause an early insert.
TEST_F(Fields, TheNoteOfAnOrderBeingAddedWaitsForTheSave) {
    settings.set(v_povvyj, true);
    open(Opening::New);
    host.edited_text = "Volať po 16:00";
    ASSERT_TRUE(order.press(cmdvyjpoz));
    EXPECT_EQ(order.get(zakazka::vyjadrenie), "Volať po 16:00");
    EXPECT_EQ(database.count(zakazka::table), 0);
}

// Entering a serial number strips it, looks for earlier repairs of the same device and checks a
// list of numbers to warn of.
TEST_F(Fields, TheSerialNumberIsCleanedCheckedAndFindsTheDevicesPast) {
    store_order("26000001", {{zakazka::vyr_cislo, "AB123"}, {zakazka::typ, "UE40"}});
    database.insert(v_clist::table, {{v_clist::vyr_cislo, "STOLEN1"}});
    settings.set(v_znvc, 4);
    open(Opening::New);
    // A different type is set first, so that UE40 below can have come from the earlier order
    // alone.
    order.put(zakazka::typ, QString("XX"));
    // Slash, semicolon and asterisk are removed, which leaves AB123, the number stored in the
    // earlier order.
    EXPECT_TRUE(order.enter(zakazka::vyr_cislo, QString("AB/12;3*")));
    EXPECT_EQ(order.get(zakazka::vyr_cislo), "AB123");
    EXPECT_EQ(order.get(zakazka::typ), "UE40");
    // The earlier repair is marked in three places: the flag, the button's caption and the
    // message.
    EXPECT_TRUE(order.get(zakazka::uzopr));
    EXPECT_EQ(order.control(cmdzardet).caption, "!!!");
    EXPECT_THAT(dialogs.take(), ElementsAre(Mentions("už v oprave bolo")));

    const std::tuple<const char*, bool, bool> cases[] = {
        {"STOLEN1", false, true},  // Warned of, and taken all the same.
        {"1234", false, false},    // Too short to be looked up.
        {"ZZ999", false, false},
    };
    // The flag is checked on each round because AB123 set it, and an unknown number has to clear
    // it.
    for (const auto& [serial, known, warned] : cases) {
        EXPECT_TRUE(order.enter(zakazka::vyr_cislo, QString(serial)));
        EXPECT_EQ(order.get(zakazka::uzopr), known) << serial;
        EXPECT_EQ(dialogs.take().size(), warned ? 1 : 0) << serial;
    }
    host.take();
    // A number made of blanks counts as missing and is refused.
    EXPECT_FALSE(order.enter(zakazka::vyr_cislo, QString(" ")));
    EXPECT_THAT(dialogs.take(), ElementsAre(Mentions("musí byť zadané")));

    // A material order needs no device.
    order.enter(zakazka::typopravy, QString(repair_type::material));
    EXPECT_TRUE(order.enter(zakazka::vyr_cislo, QString()));
}

// Two orders share a serial number but have different types. Passing through the field unchanged
// must not bring in the other order's device.
TEST_F(Fields, AStoredOrderWithItsOwnSerialNumberKeepsItsDevice) {
    store_order("26000001", {{zakazka::vyr_cislo, "AB123"}, {zakazka::typ, "OLD1"}});
    store_order("26000002", {{zakazka::vyr_cislo, "AB123"}, {zakazka::typ, "NEW2"}});
    open(Opening::Show, "26000002");
    ASSERT_TRUE(order.uprava());
    // The second argument is the difference from a plain enter(): the value is checked, not
    // replaced.
    EXPECT_TRUE(order.check(zakazka::vyr_cislo, true));
    EXPECT_EQ(order.get(zakazka::typ), "NEW2");
    EXPECT_THAT(dialogs.take(), IsEmpty());
}

// A guarantor can name a routine that judges the serial number. Its verdict, or its failure, leads
// to a message, but the number is accepted either way.
TEST_F(Fields, AGuarantorsCheckThatCannotBeReachedOnlyWarns) {
    add_guarantor({{v_garant::prgkontvc, "KONTVC"}});
    open(Opening::New);
    order.enter(zakazka::typopravy, QString(repair_type::warranty));
    order.enter(zakazka::id_garant, QString("SAM"));
    // Plays the host's routines: KONTVC answers 2, which the form reports as out of the maker's
    // warranty, and other names throw as unavailable.
    host.on_run = [](const QString& name, const Values&) -> Value {
        if (name == "KONTVC")
            return 2;
        throw Error("Formulár " + name + " nie je dostupný.");
    };
    EXPECT_TRUE(order.enter(zakazka::vyr_cislo, QString("SN-777")));
    EXPECT_THAT(dialogs.take(), ElementsAre(Mentions("mimo záruky výrobcu")));
    // The recorded call shows what the routine is given: the serial number, the date, the repair
    // type and the name of the check.
    EXPECT_THAT(host.take(), ElementsAre("KONTVC SN-777 10.03.2026 Z VYRCIS"));

    // The terms are changed directly to a routine that the host does not know, so that the call
    // throws.
    order.flags.terms.cprgkvyrcis = "NOSUCH";
    EXPECT_TRUE(order.enter(zakazka::vyr_cislo, QString("SN-778")));
    EXPECT_THAT(dialogs.take(), ElementsAre(Mentions("chyba pripojenia")));
}

// The same routine also judges the sale date. An unreachable one stays silent here, unlike with
// the serial number.
TEST_F(Fields, TheGuarantorsRoutineJudgesTheSaleDateAndIsQuietWhenItCannotBeReached) {
    add_guarantor({{v_garant::prgkontvc, "KONTVC"}});
    open(Opening::New);
    order.enter(zakazka::typopravy, QString(repair_type::warranty));
    order.enter(zakazka::id_garant, QString("SAM"));
    order.put(zakazka::vyr_cislo, QString("SN-777"));
    int verdict = 0;
    // The verdict is captured by reference, so the loop can change the answer without installing a
    // new function.
    host.on_run = [&](const QString& name, const Values&) -> Value {
        if (name == "KONTVC")
            return verdict;
        throw Error("Formulár " + name + " nie je dostupný.");
    };
    // In the first case the 2 is not returned, because NOSUCH throws before. With the same
    // verdict, the second case gives the message.
    const std::tuple<int, const char*, const char*> cases[] = {
        {2, "NOSUCH", ""},
        {2, "KONTVC", "mimo záručnej doby výrobcu"},
        {3, "KONTVC", "starší ako dátum výroby"},
        {0, "KONTVC", ""},
    };
    int day = 1;
    for (const auto& [answer, routine, message] : cases) {
        verdict = answer;
        order.flags.terms.cprgkvyrcis = routine;
        // A new day on each round, 1 to 4 March, makes each entry a real change.
        const QDate sold(2026, 3, day++);
        EXPECT_TRUE(order.enter(zakazka::dat_predaj, sold)) << routine << answer;
        if (QString(message).isEmpty())
            EXPECT_THAT(dialogs.take(), IsEmpty()) << routine << answer;
        else
            EXPECT_THAT(dialogs.take(), ElementsAre(Mentions(message))) << answer;
        // The call is recorded even when it throws. The parentheses make a QString first, since
        // two plain character pointers cannot be added.
        EXPECT_THAT(host.take(),
                    ElementsAre(routine + (" SN-777 " + date_text(sold)) + " Z DATVYR"));
    }
}

// Moves the sale date back from the day of receipt and checks the messages and flags on both sides
// of the one-year and two-year limits.
TEST_F(Fields, TheSaleDateTellsTheWarrantysAge) {
    add_guarantor({{v_garant::lkont2rok, true}});
    open(Opening::New);
    order.enter(zakazka::typopravy, QString(repair_type::warranty));
    order.enter(zakazka::id_garant, QString("SAM"));
    const QDate received(2026, 3, 10);
    // Days between sale and receipt. -1 is a sale after the receipt and is refused. 710 days back
    // is 30 March 2024, whose two years end 20 days after the receipt, hence two messages. 730
    // days back is 10 March 2024, whose two years are over.
    const std::tuple<int, bool, bool, const char*> cases[] = {
        {-1, false, false, "nemôže byť vyšší"},
        {0, true, false, ""},
        {400, true, true, "v 2. roku"},
        {710, true, true, "mesiac pred ukončením|v 2. roku"},
        {730, true, false, "mimo záručnej doby 2 rokov"},
    };
    for (const auto& [days, accepted, second_year, messages] : cases) {
        EXPECT_EQ(order.enter(zakazka::dat_predaj, received.addDays(-days)), accepted) << days;
        QStringList said;
        for (const QString& text : dialogs.take())
            said << text;
        // A bar separates the expected messages, so one bar means two of them, and an empty text
        // means none.
        EXPECT_EQ(said.size(), QString(messages).isEmpty() ? 0 : QString(messages).count('|') + 1)
            << days;
        if (!said.isEmpty()) {
            // Just the first message is compared by its text; the number of messages covers the
            // second.
            EXPECT_THAT(said.first(), Mentions(QString(messages).section('|', 0, 0))) << days;
        }
        // The flag marks the second year alone: it is set at 400 and 710 days and cleared again at
        // 730.
        EXPECT_EQ(order.flags.lvolatgar, second_year && days < 730) << days;
        // A refused date and one past two years are left out, because the box is not set anew for
        // them.
        if (accepted && days < 730) {
            EXPECT_EQ(order.get(zakazka::zar2r), second_year) << days;
        }
    }
    // The box keeps its tick past the two years.
    EXPECT_TRUE(order.get(zakazka::zar2r));
}

// The deadline has two possible starting points: the date of the claim with the guarantor's days,
// and the day of receipt with the default days.
TEST_F(Fields, AWarrantyRepairIsDueBeforeTheGuarantorsPeriodEnds) {
    add_guarantor({{v_garant::pocdnigar, 30}});
    settings.set(v_termin, 30);
    open(Opening::New);
    order.enter(zakazka::typopravy, QString(repair_type::warranty));
    order.enter(zakazka::id_garant, QString("SAM"));
    // 28 February and 30 days is 30 March, which is 20 days from the receipt on 10 March.
    order.enter(zakazka::datreklam, DateTime(QDate(2026, 2, 28)));
    EXPECT_EQ(order.get(zakazka::termin), DateTime(QDate(2026, 3, 30)));
    EXPECT_EQ(order.value(txtdni), Value(20));

    // Without a claim date the default applies: 10 March and 30 days is 9 April.
    order.enter(zakazka::datreklam, DateTime());
    EXPECT_EQ(order.get(zakazka::termin), DateTime(QDate(2026, 4, 9)));
    // A paid repair has no guarantor's period, so the same claim date now leaves the 30 days as
    // they are.
    order.enter(zakazka::typopravy, QString(repair_type::paid));
    order.enter(zakazka::datreklam, DateTime(QDate(2026, 2, 28)));
    EXPECT_EQ(order.value(txtdni), Value(30));
    // A claim dated after the day of receipt is refused.
    EXPECT_FALSE(order.enter(zakazka::datreklam, DateTime(QDate(2026, 3, 11))));
}

// Choosing a partner and picking a walk-in customer both replace the contact data as a whole, so
// that two people's details do not mix.
TEST_F(Fields, APartnerOrAWalkInCustomerFillsTheContactData) {
    database.insert(partner::table, {{partner::partner, "P01"},
                                     {partner::nazov, "Elektro Mráz"},
                                     {partner::adresa, "Nová 1"},
                                     {partner::e_mail, "mraz@example.sk"},
                                     {partner::email_send, false},
                                     {partner::kod_www, "PARTNERWWW"}});
    settings.set(v_emlp, true);
    settings.set(v_emlo, true);
    open(Opening::New);
    // Shows that the partner's name replaces what was typed before.
    order.put(zakazka::firma, QString("Typed by hand"));
    order.enter(zakazka::partner, QString("P01"));
    EXPECT_EQ(order.get(zakazka::firma), "Elektro Mráz");
    EXPECT_EQ(order.get(zakazka::kod_www), "PARTNERWWW");
    EXPECT_FALSE(order.flags.ltlexport);  // This partner does not want mail.

    // The record that the host's list will return. It has no address, which matters for the checks
    // below.
    host.picked = Record{{v_zakaznik::firma, "Horváthová"}, {v_zakaznik::meno, "Eva"}};
    ASSERT_TRUE(order.press(zakazka::firma));
    // The list opens with the current name as its search text.
    EXPECT_EQ(host.lists.back().search, "Elektro Mráz");
    EXPECT_EQ(order.get(zakazka::firma), "Horváthová");
    // The partner's address and number have to go, since the picked customer brings neither.
    EXPECT_TRUE(order.empty(zakazka::adresa));
    EXPECT_TRUE(order.empty(zakazka::partner));

    // A customer who comes in person has no delivery to price, so the field is hidden until
    // another way is chosen.
    order.enter(zakazka::doprprij, QString(in_person));
    EXPECT_FALSE(order.is_shown(zakazka::doprprcena));
    order.enter(zakazka::doprprij, QString("K"));
    EXPECT_TRUE(order.is_shown(zakazka::doprprcena));
}

// Filters the two lists: service centres by the users they name, and technicians by centre and by
// whether they still work there.
TEST_F(Fields, CentresAndTechniciansAreOfferedToThoseWhoWorkThere) {
    database.insert(v_servs::table, {{v_servs::stredisko, "BA"},
                                     {v_servs::kod_serv, "BA"},
                                     {v_servs::firma, "Bratislava"},
                                     {v_servs::lservis, true}});
    database.insert(v_servs::table, {{v_servs::stredisko, "KE"},
                                     {v_servs::kod_serv, "KE"},
                                     {v_servs::firma, "Košice"},
                                     {v_servs::lservis, true},
                                     {v_servs::users, "jana, peter"}});
    // One technician per case: an ordinary one, one who receives devices, a retired one, and one
    // from the other centre.
    const Record technicians[] = {
        {{v_technik::id_technik, "JK"},
         {v_technik::technik, "Ján Kráľ"},
         {v_technik::stredisko, "BA"}},
        {{v_technik::id_technik, "PR"},
         {v_technik::technik, "Prijímač"},
         {v_technik::stredisko, "BA"},
         {v_technik::lprijem, true}},
        {{v_technik::id_technik, "OT"},
         {v_technik::technik, "Starý"},
         {v_technik::stredisko, "BA"},
         {v_technik::vyradeny, true}},
        {{v_technik::id_technik, "KO"},
         {v_technik::technik, "Košičan"},
         {v_technik::stredisko, "KE"}},
    };
    for (const Record& technician : technicians)
        database.insert(v_technik::table, technician);
    settings.set(v_slsiet, true);
    settings.set(v_rozv, true);
    open(Opening::New);
    // KE names its users, "jana, peter", and the current user is not among them. BA names none and
    // is offered.
    EXPECT_THAT(codes(cboservis), ElementsAre("BA"));
    EXPECT_EQ(order.get(zakazka::stredisko), "BA");
    // The retired OT and KO from the other centre are left out; the empty entry allows an order
    // without a technician.
    EXPECT_THAT(codes(zakazka::id_technik), ElementsAre("", "JK", "PR"));

    order.enter(zakazka::id_technik, QString("PR"));
    // PR is marked as receiving devices, so the device is placed at the centre's reception and not
    // with a technician.
    EXPECT_EQ(order.get(zakazka::loc_id), "BA_S_PP");
    order.enter(zakazka::id_technik, QString("JK"));
    EXPECT_EQ(order.get(zakazka::loc_id), "BA_S_PP") << "only v_qrate moves it to the bench";
    settings.set(v_qrate, true);
    order.enter(zakazka::id_technik, QString("JK"));
    EXPECT_EQ(order.get(zakazka::loc_id), "BA_T_JK");

    // The setting removes the empty choice, which shows once the list is filled again.
    settings.set(v_ptpp, true);
    order.fill(zakazka::id_technik);
    EXPECT_THAT(codes(zakazka::id_technik), ElementsAre("JK", "PR"));
}

// An imported order can arrive in some later state and has to enter this service as newly
// received.
TEST_F(Fields, AnImportIsTakenInAsAReceivedOrderAndListsWearTheirMarks) {
    open(Opening::New);
    // Stands for the import routine: it fills in a finished complaint and reports success for the
    // name v_zakimp alone.
    host.on_run = [this](const QString& name, const Values&) -> Value {
        order.put({{zakazka::typopravy, QString(repair_type::complaint)},
                   {zakazka::stav, QString(order_state::finished)}});
        return name == "v_zakimp";
    };
    ASSERT_TRUE(order.press(cmdimport));
    EXPECT_EQ(order.state(), order_state::received);
    // The priority is worked out again from the imported type; 21 is that of a complaint.
    EXPECT_EQ(order.get(zakazka::priorita), "21");
    EXPECT_EQ(order.control(cbozmeny).tone, Tone::Info);

    store_order("26000003", {{zakazka::id_servis, "EX"}, {zakazka::priorita, "83"}});
    // The imported order is still being added, so it has to be dropped before a stored one can be
    // opened.
    cancel_and_open("26000003");
    EXPECT_EQ(order.control(zakazka::activity).tone, Tone::Bad);
    EXPECT_EQ(order.control(cbozmeny).tone, Tone::Bad);
}

TEST_F(Fields, EachProgressGroupHasItsOwnColour) {
    // The tone goes by the priority. The two rows with "03" differ in ok_mat alone: with it the
    // tone is good, without it plain.
    const std::tuple<const char*, bool, Tone> cases[] = {
        {"03", true, Tone::Good}, {"03", false, Tone::Plain}, {"13", true, Tone::Warning},
        {"23", true, Tone::Info}, {"43", true, Tone::Plain},  {"53", true, Tone::Bad},
        {"83", true, Tone::Bad},  {"93", true, Tone::Plain},
    };
    open();
    int number = 26000100;
    for (const auto& [priorita, ok_mat, tone] : cases) {
        // Raised before use, so the first order is 26000101 and no two rounds share a number.
        const QString key = QString::number(++number);
        store_order(key, {{zakazka::priorita, QString(priorita)}, {zakazka::ok_mat, ok_mat}});
        ASSERT_TRUE(order.find(key));
        EXPECT_EQ(order.control(cbozmeny).tone, tone) << priorita << ok_mat;
    }
}

// Builds the map page from the order's address and hands it to the host's browser form as text.
TEST_F(Fields, TheMapButtonShowsAPageWithTheMapAndALargerOnesLink) {
    settings.set(v_mapweb, "https://mapy.example/");
    // The town has blanks around it and both values have accents, which the address in the link
    // must not contain.
    store_order("26000001", {{zakazka::mesto, " Žilina "}, {zakazka::adresa, "Hlavná 12"}});
    open(Opening::Show, "26000001");
    // Clears what opening the order recorded, so that the one entry expected below is the page.
    host.take();
    EXPECT_TRUE(order.press(cmdmapa));
    const QStringList shown = host.take();
    ASSERT_EQ(shown.size(), 1);
    const std::string page = shown[0].toStdString();
    EXPECT_TRUE(shown[0].startsWith("e_htmbrow <!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0"));
    // The town is trimmed and loses its accents, and a comma is put before the house number:
    // Hlavna%20%2C12. Ampersands are written as &amp; because the link stands inside an HTML
    // attribute.
    EXPECT_THAT(
        page, testing::HasSubstr("<iframe width=\"640\" height=\"480\" frameborder=\"0\" "
                                 "scrolling=\"no\" marginheight=\"0\" marginwidth=\"0\" "
                                 "src=\"https://mapy.example/maps?f=q&amp;source=s_q&amp;hl=sk&amp;"
                                 "geocode=&amp;q=Zilina%2CHlavna%20%2C12&amp;ie=UTF8&amp;z=14&amp;"
                                 "iwloc=A&amp;output=embed\""));
    EXPECT_THAT(page, testing::HasSubstr("source=embed&amp;hl=sk&amp;geocode=&amp;q=Zilina"));
    // The accented letters of the link's text are numeric references, so they do not depend on the
    // page's encoding.
    EXPECT_THAT(page, testing::HasSubstr(">Zv&#228;&#269;&#353;i&#357; mapu</a>"));
}

}  // namespace
}  // namespace ravik

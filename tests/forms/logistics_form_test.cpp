/*
 * Tests the logistics order form along the life of a repair: warranty status and deadline from its
 * dates, the checks and rows of a save, unfinished and copied orders, the menu, the dispatch, the
 * choice of the profile and the portal buttons. LogisticsOrders runs on both engines; its tests
 * mostly fill or store an order, act through `order`, and compare fields, `flags`, dialogs, host
 * calls and table rows. LogisticsButtons runs on the local engine and adds the portal's buttons,
 * whose calls a FakePortal keeps. Date rules are tested in tables of cases placed on both sides of
 * each limit. warranty_status_of() and check_serial_pattern() are also called directly, without a
 * form.
 */
#include "forms/logistics.h"
#include "forms/repair_actions.h"
#include "forms/repair_profile.h"
#include "schema/channels.h"
#include "schema/environment.h"
#include "schema/guarantors.h"
#include "schema/order_lines.h"
#include "schema/order_sides.h"
#include "schema/service_lists.h"
#include "schema/service_registers.h"
#include "schema/stock.h"
#include "support/forms/fake_portal.h"
#include "support/forms/order_test.h"

namespace ravik {
namespace {

/// The order form of a shop in logistics mode, on 10.3.2026.
class LogisticsOrders : public CompanyTest, public OrderDesk {
protected:
    // The desk is built before the setting is made, so the profile is named outright and not
    // chosen from the setting. The choice itself is tested further below.
    LogisticsOrders() : OrderDesk(context, logistics_profile()) { settings.set(v_rozv, true); }

    /// A new warranty repair received on `received`, its guarantor allowing 30 days.
    void fill_warranty(QDate received, const Record& more = {}) {
        // The guarantor's row has to exist before an order can name it and take over its terms.
        add_guarantor_once();
        fill_warranty_repair({{zakazka::custreq, "O"}, {zakazka::zar_list, "PD-1"}});
        order.put(zakazka::datum, DateTime(received, QTime(9, 0)));
        order.put(more);
        // Comes last, after the intake date and the fields of `more`, so that the guarantor's
        // terms are worked out on the finished data. ASSERT leaves only this helper when it fails;
        // the calling test goes on.
        ASSERT_TRUE(order.check(zakazka::id_garant));
    }
    // Keeps a guarantor that the test has added with terms of its own, and lets fill_warranty() be
    // called repeatedly without a duplicate row.
    void add_guarantor_once() {
        if (!database.exists(v_garant::table, v_garant::id_garant == "SAM"))
            add_guarantor();
    }
    // Reads the row from the database and not from the form, so it shows what was really saved.
    // value() throws if there is no such order, which fails the test.
    Record stored(const QString& number) {
        return database.select_first(zakazka::table, zakazka::zakazka == number).value();
    }
};
ON_BOTH_ENGINES(LogisticsOrders);

TEST(WarrantyStatus, FollowsTheSaleTheComplaintAndTheReferenceDay) {
    const QDate sold(2021, 1, 1);
    // The limits are days after the sale, not calendar years. A complaint up to day 700 is OK,
    // from 701 to 729 it is 1M. From day 730 of the reference on, the complaint decides between
    // RI, when it came by day 729, and RO. With the complaint on day 700 and the reference on 729
    // the result is OK, so before day 730 only the complaint counts.
    const struct {
        QDate complained, reference;
        const char* status;
    } cases[] = {
        {QDate(2022, 12, 15), QDate(2022, 12, 15), "1M"},  // 713 days: not yet two whole years
        {QDate(2022, 12, 20), QDate(2023, 1, 10), "RI"},   // 718 and 739 days
        {QDate(2023, 1, 5), QDate(2023, 1, 5), "RO"},      // 734 days
        {sold.addDays(700), sold.addDays(700), "OK"},
        {sold.addDays(701), sold.addDays(701), "1M"},
        {sold.addDays(729), sold.addDays(729), "1M"},
        {sold.addDays(700), sold.addDays(729), "OK"},
        {sold.addDays(730), sold.addDays(730), "RO"},
        {sold.addDays(729), sold.addDays(730), "RI"},
        {QDate(), sold.addDays(715), "1M"},  // without a complaint, as on the reference day
        {sold, sold, "OK"},
    };
    for (const auto& one : cases)
        EXPECT_EQ(warranty_status_of(sold, one.complained, one.reference), one.status)
            << date_text(one.complained).toStdString() << ' '
            << date_text(one.reference).toStdString();
    // Without a sale date the status is a single blank, not an empty text. The form's flag has the
    // same value when no status is known.
    EXPECT_EQ(warranty_status_of({}, sold, sold), " ");
}

// The same limits as in the table above, now through the field's check. The reference is the
// intake on 10.3.2026, so a sale 730 days earlier is 10.3.2024. Besides the status the check sets
// the box of the second year and tells its messages.
TEST_P(LogisticsOrders, TheSaleDateIsCheckedAtEachBoundaryOfTheWarranty) {
    const QDate received(2026, 3, 10);
    const QString month = "Zariadenie je mesiac pred ukončením záručnej doby !";
    const QString within =
        "Zariadenie je už zrejme mimo záručnej doby ale reklamované bolo do 2 rokov !!!";
    const QString outside = "Zariadenie je už zrejme mimo záručnej doby 2 rokov !!!";
    // The second year starts at 365 days, the last month at 701, and 730 is already outside. The
    // row 730/729 gets two messages because both dates speak: the complaint falls into the last
    // month and the intake lies past the limit. In the row 800/100 the complaint is early, so only
    // the second message remains.
    const struct {
        int days_before;    ///< The sale, before the intake.
        int complained_at;  ///< The complaint, in days after the sale; -1 on the intake.
        const char* status;
        bool second_year;
        QStringList messages;
    } cases[] = {
        {0, -1, "OK", false, {}},
        {364, -1, "OK", false, {}},
        {365, -1, "OK", true, {}},
        {700, -1, "OK", true, {}},
        {701, -1, "1M", true, {month}},
        {729, -1, "1M", true, {month}},
        {729, 700, "OK", true, {}},
        // Past two years the second year's box stays as it was.
        {730, -1, "RO", false, {outside}},
        {730, 729, "RI", false, {month, within}},
        {800, 100, "RI", false, {within}},
    };
    fill_warranty(received);
    for (const auto& one : cases) {
        const QDate sold = received.addDays(-one.days_before);
        // The box is cleared in every round because the check leaves it alone past two years; a
        // true from the row before would otherwise carry over. The complaint has to be in place
        // before the sale date is entered, since the check reads both.
        order.put({{zakazka::zar2r, false},
                   {zakazka::datreklam,
                    DateTime(one.complained_at < 0 ? received : sold.addDays(one.complained_at))}});
        const auto label = QString("%1/%2").arg(one.days_before).arg(one.complained_at);
        EXPECT_TRUE(order.enter(zakazka::dat_predaj, sold)) << label.toStdString();
        EXPECT_EQ(order.flags.statuszar, one.status) << label.toStdString();
        // The label is shown for every status here, OK included, not only when something is wrong.
        EXPECT_TRUE(order.is_shown(control::lblzaruka));
        EXPECT_EQ(order.get(zakazka::zar2r), one.second_year) << label.toStdString();
        EXPECT_EQ(dialogs.take(), one.messages) << label.toStdString();
    }
    // Still the state of the last row, 800/100, with status RI.
    EXPECT_EQ(order.control(control::lblzaruka).caption, "Sprac. po záruce");
    // Complained within the warranty is told apart from out of it by its colour too.
    EXPECT_EQ(order.control(control::lblzaruka).tone, Tone::Serious);
    // Moves the complaint to the day of the intake, so 730 days now give RO and the other colour.
    // With 729 days below the status is 1M again.
    order.put(zakazka::datreklam, DateTime(received));
    order.enter(zakazka::dat_predaj, received.addDays(-730));
    EXPECT_EQ(order.control(control::lblzaruka).tone, Tone::Bad);
    order.put(zakazka::datreklam, DateTime(received));
    order.enter(zakazka::dat_predaj, received.addDays(-729));
    EXPECT_EQ(order.control(control::lblzaruka).caption, "Končící záruka");
    dialogs.take();

    // A sale after the intake keeps the field; any showing of the order forgets the status.
    EXPECT_FALSE(order.enter(zakazka::dat_predaj, received.addDays(1)));
    EXPECT_THAT(dialogs.take(),
                ElementsAre("Dátum predaja nemôže byť vyšší ako dátum príjmu do opravy !"));
    // The refused date is not kept: the field still has the sale of 729 days before, entered last.
    EXPECT_EQ(order.get(zakazka::dat_predaj), received.addDays(-729));
    order.refresh();
    EXPECT_EQ(order.flags.statuszar, " ");
    EXPECT_FALSE(order.is_shown(control::lblzaruka));

    // A paid repair shows no status.
    order.put(zakazka::typopravy, QString(repair_type::paid));
    EXPECT_TRUE(order.enter(zakazka::dat_predaj, received.addDays(-800)));
    EXPECT_FALSE(order.is_shown(control::lblzaruka));
    EXPECT_THAT(dialogs.take(), IsEmpty());
}

// The due date is the earlier of the intake plus 21 days, the shop's term, and the complaint plus
// 30 days, the guarantor's. The guarantor's term counts for a warranty repair with a complaint
// date; otherwise the shop's stands alone.
TEST_P(LogisticsOrders, TheDeadlineIsTheEarlierOfTheShopsTermAndTheGuarantorsAcrossMonthEnds) {
    settings.set(v_termin, 21);
    // In the first row both terms meet on 31.3.2025. In the second the complaint of 15.2. plus 30
    // days gives 17.3., before the shop's 31.3., which is 7 days after the intake. The same
    // complaint for type B leaves 31.3. February has its effect in the next two: 1.2. plus 30 days
    // is 3.3. in 2026 but 2.3. in 2024.
    const struct {
        QDate received, complained;
        const char* type;
        QDate due;
        int days;
    } cases[] = {
        {QDate(2025, 3, 10), QDate(2025, 3, 1), "Z", QDate(2025, 3, 31), 21},
        {QDate(2025, 3, 10), QDate(2025, 2, 15), "Z", QDate(2025, 3, 17), 7},
        {QDate(2026, 2, 25), QDate(2026, 2, 1), "Z", QDate(2026, 3, 3), 6},
        {QDate(2024, 2, 25), QDate(2024, 2, 1), "Z", QDate(2024, 3, 2), 6},  // a leap year
        {QDate(2025, 12, 20), QDate(2025, 12, 20), "Z", QDate(2026, 1, 10), 21},
        {QDate(2025, 3, 10), QDate(2025, 2, 15), "B", QDate(2025, 3, 31), 21},
        {QDate(2025, 3, 10), QDate(), "Z", QDate(2025, 3, 31), 21},
        // Without an intake, as received today.
        {QDate(), QDate(2026, 2, 15), "Z", QDate(2026, 3, 17), 7},
    };
    fill_warranty(QDate(2026, 3, 10));
    for (const auto& one : cases) {
        // Type and intake are written first, because entering the complaint date is what works out
        // the deadline from them.
        order.put({{zakazka::typopravy, QString(one.type)},
                   {zakazka::datum,
                    one.received.isValid() ? DateTime(one.received, QTime(9, 0)) : DateTime()}});
        const auto label = date_text(one.complained) + ' ' + one.type;
        EXPECT_TRUE(order.enter(zakazka::datreklam, DateTime(one.complained)))
            << label.toStdString();
        EXPECT_EQ(order.get(zakazka::termin).date(), one.due) << label.toStdString();
        // The days are counted from the intake to the due date, not from the complaint.
        EXPECT_EQ(order.flags.days, one.days) << label.toStdString();
    }
    order.put(zakazka::datum, DateTime(QDate(2025, 3, 10), QTime(9, 0)));
    EXPECT_FALSE(order.enter(zakazka::datreklam, DateTime(QDate(2025, 3, 11))));
    EXPECT_THAT(dialogs.take(),
                ElementsAre("Dátum reklamácie nemôže byť vyšší ako dátum príjmu do opravy !"));
}

TEST_P(LogisticsOrders, AWarrantyOrderIsSavedWithItsLinesAndADocumentRowOfItsDay) {
    settings.set(v_typs, 1);
    settings.set(v_pvzar, true);
    // Tells the save to add an intake card, here from the stock group PR, for devices of this
    // category.
    database.update(v_garkat::table, {{v_garkat::akciaprij, true}, {v_garkat::sklcispr, "PR"}},
                    v_garkat::garkat == "TV");
    database.insert(druh_skl::table,
                    {{druh_skl::skl_cislo, "PR"}, {druh_skl::druh, "Príjem"}, {druh_skl::p_ci, 5}});
    // A near match: its number begins with PR as well. A search by prefix could take this card,
    // with its price of 9, in place of the right one.
    database.insert(
        druh_skl::table,
        {{druh_skl::skl_cislo, "PRX"}, {druh_skl::druh, "Príjem expres"}, {druh_skl::p_ci, 9}});
    settings.set(v_emlp, true);
    // Switched on although this form takes no signature; the loop at the end would find nothing to
    // prove if the setting were off.
    settings.set(e_signus, true);
    fill_warranty(QDate(2026, 3, 10));
    order.put({{zakazka::popis, "  Nejde zvuk  "},
               {zakazka::id_technik, "AD"},
               {zakazka::e_mail, "kovac@example.sk"}});
    order.flags.ltlexport = true;
    // Forgets the calls made while the form was filled, so the list at the end belongs to the
    // save.
    host.take();
    ASSERT_TRUE(order.uloz()) << dialogs.take().join('\n').toStdString();
    const Record saved = stored(order.number());
    // The device is received when its sheet is saved.
    EXPECT_EQ(saved.get(zakazka::datum), clock.now());
    EXPECT_EQ(saved.get(zakazka::priorita), "22");
    EXPECT_EQ(saved.get(zakazka::popis), "Nejde zvuk");
    // In logistics mode the web code comes from the QR label.
    EXPECT_TRUE(saved.empty(zakazka::kod_www));
    const Record document = database.select_first(o_dokl::table).value();
    // The document has the bare day at midnight, while the order above has the full time of the
    // clock.
    EXPECT_EQ(document.get(o_dokl::datum), DateTime(QDate(2026, 3, 10)));
    QStringList lines;
    // Sorted by the card number, so the comparison does not depend on the order in which the save
    // wrote the lines. The PR card costs 5 in stock and still comes out with 0.
    for (const Record& line : database.select(o_polozky::table, {}, o_polozky::skl_cislo.name()))
        lines << line.get(o_polozky::skl_cislo).trimmed() + ' ' + line.get(o_polozky::cena).text();
    // The intake card of exactly its number, and under warranty without a price.
    EXPECT_THAT(lines, ElementsAre("900 100", "PR 0"));
    // The copy goes by e-mail; no signature is taken on this form.
    const QStringList calls = host.take();
    EXPECT_THAT(calls, testing::Contains(QString("tlexport kovac@example.sk")));
    for (const QString& call : calls)
        EXPECT_FALSE(call.startsWith("signcreate")) << call.toStdString();
}

TEST_P(LogisticsOrders, TheGuarantorsTermsHoldForEveryRepairTypeAndLeaveWithIt) {
    // Each term differs from what holds without a guarantor, so the second half of the test can
    // see every one of them go back: 14 days to 30, the set S to none, both switches to off.
    add_guarantor({{v_garant::prepkm, true},
                   {v_garant::pocdnigar, 14},
                   {v_garant::lkont2rok, true},
                   {v_garant::ccodeiris, "S"}});
    open(Opening::New);
    // A paid repair may name a guarantor, who pays its transport by the kilometre.
    order.enter(zakazka::id_garant, QString("SAM"));
    EXPECT_TRUE(order.is_shown(zakazka::id_garant));
    EXPECT_TRUE(order.flags.terms.lprepkm);
    EXPECT_EQ(order.flags.terms.npocdnigar, 14);
    EXPECT_EQ(order.control(zakazka::doprprcena).caption, "km");
    EXPECT_EQ(order.flags.terms.ccodeiris, "S");
    EXPECT_EQ(order.control(control::cmdiris).caption, "SEB");
    EXPECT_TRUE(order.flags.terms.lk2rokzar);
    // Without a guarantor nothing of its terms stays, its set of repair codes neither.
    order.enter(zakazka::id_garant, QString());
    EXPECT_FALSE(order.flags.terms.lprepkm);
    // Falls back to 30 days, neither to zero nor to the 14 of the guarantor that has left.
    EXPECT_EQ(order.flags.terms.npocdnigar, 30);
    EXPECT_EQ(order.flags.terms.ccodeiris, "");
    EXPECT_EQ(order.control(control::cmdiris).caption, "IRIS");
    EXPECT_FALSE(order.flags.terms.lk2rokzar);
}

TEST_P(LogisticsOrders, AFailedSaveLeavesNoRowAnywhereAndTheClaimIsAcceptedOnceAfterTheCommit) {
    settings.set(v_typs, 1);
    // Added before fill_warranty(), whose helper then finds SAM and keeps this row with its online
    // program.
    add_guarantor({{v_garant::prgonline, "EXPDIRLGLIFT"}});
    // Occupies the number that the new order is given below, which makes the first save fail.
    store_order("26000001");
    fill_warranty(QDate(2026, 3, 10), {{zakazka::intcgar, "C-9"}});
    order.flags.ptext = "Volať po 16:00";
    // Another workstation took the number meanwhile.
    order.put(zakazka::zakazka, QString("26000001"));
    EXPECT_FALSE(order.uloz());
    dialogs.take();
    // The save writes to several tables besides the order's own. None of them may keep a row, or
    // the second attempt would leave duplicates.
    EXPECT_EQ(database.count(o_dokl::table), 0);
    EXPECT_EQ(database.count(o_polozky::table), 0);
    EXPECT_EQ(database.count(zakazka_pozn::table), 0);
    // The note and the claim number have to survive the failure in the form, since the second save
    // takes them from there.
    EXPECT_EQ(order.flags.ptext, "Volať po 16:00");
    EXPECT_EQ(order.get(zakazka::intcgar), "C-9");
    // The guarantor cannot take back an acceptance when the order is rolled back, so the call may
    // go out only after the commit.
    for (const QString& call : host.take())
        EXPECT_FALSE(call.startsWith("impdirxlift")) << call.toStdString();

    // The form needs no help to recover: it saves the same data under another number. One row in
    // each table and one ACCEPT call show that nothing of the first attempt was repeated.
    ASSERT_TRUE(order.uloz()) << dialogs.take().join('\n').toStdString();
    EXPECT_NE(order.number(), "26000001");
    EXPECT_EQ(database.count(o_dokl::table), 1);
    EXPECT_EQ(database.count(o_polozky::table), 1);
    EXPECT_EQ(database.count(zakazka_pozn::table), 1);
    EXPECT_EQ(host.take().filter("impdirxlift"), QStringList{"impdirxlift SAM ACCEPT C-9"});
}

TEST_P(LogisticsOrders, MissingFieldsAreListedInTheFormsOwnOrderAndWords) {
    settings.set(v_povpol, QString("TE"));
    // Three fields are emptied, yet the message does not name the e-mail address. The other names
    // in it belong to fields that the filled repair leaves open, and all are told in one dialog.
    fill_paid_repair({{zakazka::garkat, ""}, {zakazka::cena, 0}, {zakazka::e_mail, ""}});
    EXPECT_FALSE(order.uloz());
    EXPECT_THAT(dialogs.take(),
                ElementsAre("Nemáte vyplnené všetky povinné údaje. Doplňte ich a potom uložte "
                            "!\n\r(kategorie,požadavka zákazníka,cena,tel.)"));
    // Gives up the refused order, answering the question about it with Yes, before the warranty
    // repair is filled.
    dialogs.answers = {Answer::Yes};
    ASSERT_TRUE(order.spat());
    // A pre-sale warranty needs no sale data.
    fill_warranty(QDate(2026, 3, 10), {{zakazka::typzaropr, QString(warranty_kind::pre_sale)},
                                       {zakazka::dat_predaj, QDate()},
                                       {zakazka::predajca, ""},
                                       {zakazka::telefon, "0905111222"}});
    EXPECT_TRUE(order.uloz()) << dialogs.take().join('\n').toStdString();
    // Only the warranty repair is there; the refused order left no row.
    EXPECT_EQ(database.count(zakazka::table), 1);
}

// The label is demanded only when all of it holds: scanner on, application type V and `kod_www`
// empty. Each later save changes one of these conditions and has to go through.
TEST_P(LogisticsOrders, AWorkshopWithAScannerSavesNoOrderWithoutItsQrLabel) {
    settings.set(e_scan, true);
    settings.set(e_scport, QString("COM2"));
    oapp.ctypapl = "V";
    fill_paid_repair({{zakazka::custreq, "O"}});
    EXPECT_FALSE(order.uloz());
    EXPECT_THAT(dialogs.take(),
                ElementsAre("Nemáte načten QR kód. Nasnímejte a až pak opravu uložte !!!"));
    // The refusal comes before anything is written, the document row included.
    EXPECT_EQ(database.count(o_dokl::table), 0);
    order.put(zakazka::kod_www, QString("QR123456"));
    EXPECT_TRUE(order.uloz()) << dialogs.take().join('\n').toStdString();
    // A head office follows its centres' orders, which carry their labels already.
    oapp.ctypapl = "T";
    fill_paid_repair({{zakazka::custreq, "O"}, {zakazka::vyr_cislo, "SN-3"}});
    EXPECT_TRUE(order.uloz()) << dialogs.take().join('\n').toStdString();
    oapp.ctypapl = "V";
    // Without a scanner the label is not asked for.
    settings.set(e_scan, false);
    fill_paid_repair({{zakazka::custreq, "O"}, {zakazka::vyr_cislo, "SN-2"}});
    EXPECT_TRUE(order.uloz()) << dialogs.take().join('\n').toStdString();
}

TEST_P(LogisticsOrders, AnUnfinishedOrderCountsAsNewOnlyWhileItIsCurrent) {
    // An order without priority and intake date is an unfinished one. The next order has both and
    // serves as the contrast.
    store_order("26000001", {{zakazka::priorita, ""}, {zakazka::datum, DateTime()}});
    store_order("26000002");
    open(Opening::Show, "26000001");
    EXPECT_TRUE(order.flags.lkontnew);
    ASSERT_TRUE(order.next());
    EXPECT_FALSE(order.flags.lkontnew);
    // Editing a finished order does not make it new; below, editing the unfinished one keeps the
    // flag that showing it has set.
    ASSERT_TRUE(order.uprava());
    EXPECT_FALSE(order.flags.lkontnew);
    dialogs.answers = {Answer::Yes};
    ASSERT_TRUE(order.spat());
    ASSERT_TRUE(order.previous());
    EXPECT_TRUE(order.flags.lkontnew);
    ASSERT_TRUE(order.uprava());
    EXPECT_TRUE(order.flags.lkontnew);
    // Its serial number is checked as a new order's: a known device is marked.
    store_order("25000009", {{zakazka::vyr_cislo, "SN-77"}});
    EXPECT_TRUE(order.enter(zakazka::vyr_cislo, QString("SN-77")));
    EXPECT_TRUE(order.get(zakazka::uzopr));
    dialogs.answers = {Answer::Yes};
    ASSERT_TRUE(order.spat());
    dialogs.take();
    // Leaving the edit clears the flag although the order is still unfinished and current. Saving
    // it below gives it the intake time all the same.
    EXPECT_FALSE(order.flags.lkontnew);

    // Completed, it is received now.
    ASSERT_TRUE(order.uprava());
    order.put(zakazka::custreq, QString("O"));
    ASSERT_TRUE(order.uloz()) << dialogs.take().join('\n').toStdString();
    EXPECT_FALSE(order.flags.lkontnew);
    EXPECT_EQ(
        database.select_first(zakazka::table, zakazka::zakazka == "26000001")->get(zakazka::datum),
        clock.now());
}

TEST_P(LogisticsOrders, AnUnfinishedOrderKeepsItsDeviceWhileItsSerialNumberStaysItsOwn) {
    // The types tell the source of the device apart: V55 is stored, V43 is typed during the edit,
    // KX-1 and KX-2 belong to other orders with the serial numbers SN-77 and SN-88.
    store_order("26000001", {{zakazka::priorita, ""},
                             {zakazka::datum, DateTime()},
                             {zakazka::vyr_cislo, "SN-77"},
                             {zakazka::typ, "V55"}});
    // A later order of the same device, which the search finds first.
    store_order("26000002", {{zakazka::vyr_cislo, "SN-77"}, {zakazka::typ, "KX-1"}});
    open(Opening::Show, "26000001");
    ASSERT_TRUE(order.uprava());
    order.put(zakazka::typ, QString("V43"));
    // Entering the order's own number again must not fetch KX-1 over the V43 just typed. The
    // device is still marked as repaired before, and that is told.
    EXPECT_TRUE(order.enter(zakazka::vyr_cislo, QString("SN-77")));
    EXPECT_EQ(order.get(zakazka::typ), "V43");
    EXPECT_TRUE(order.get(zakazka::uzopr));
    EXPECT_THAT(dialogs.take(),
                ElementsAre("Zariadenie s týmto výrobným číslom už v oprave bolo !"));
    // Another serial number brings in the device of the order that had it.
    store_order("25000009", {{zakazka::vyr_cislo, "SN-88"}, {zakazka::typ, "KX-2"}});
    // A number that differs from the order's own is taken as another device, so here the typed V43
    // does give way.
    EXPECT_TRUE(order.enter(zakazka::vyr_cislo, QString("SN-88")));
    EXPECT_EQ(order.get(zakazka::typ), "KX-2");
}

TEST_P(LogisticsOrders, TheNotesWarningIsABoxOfThisFormOnly) {
    store_order("26000001", {{zakazka::warnnote, true}, {zakazka::custreq, "O"}});
    open(Opening::Show, "26000001");
    EXPECT_TRUE(order.is_shown(zakazka::warnnote));
    // Read by the column's name, as an untyped Value, so the box itself gives the stored true and
    // not only the record.
    EXPECT_EQ(order.value(zakazka::warnnote.name()), Value(true));
    ASSERT_TRUE(order.uprava());
    order.enter(zakazka::warnnote, false);
    ASSERT_TRUE(order.uloz()) << dialogs.take().join('\n').toStdString();
    EXPECT_FALSE(stored("26000001").get(zakazka::warnnote));
    // The other two profiles have to name the column among the controls they leave out.
    for (const OrderProfile& other : {plain_profile(), erp_profile()})
        EXPECT_THAT(other.left_out, testing::Contains(ControlId(zakazka::warnnote)));
}

TEST_P(LogisticsOrders, TheFormHasItsOwnCaptionsSellerPickerAndCzechPostcodes) {
    // Both settings are made before open(), so the form is shown under them.
    settings.set(v_prodb, true);
    settings.set(e_region, QString("CZ"));
    open();
    EXPECT_EQ(order.control(zakazka::zakaz_tel).caption, "Neoslovovat");
    EXPECT_TRUE(order.is_shown(zakazka::dodavatel));
    EXPECT_FALSE(order.is_shown(zakazka::casvytvor));
    // An administrator clicks into the order's number to type it; Tab passes it by.
    EXPECT_FALSE(order.control(zakazka::zakazka).tab_stop);
    // Stored with a blank, 602 00, and entered below without it: the search has to match both
    // spellings.
    database.insert(psc::czech_table, {{psc::psc, "602 00"}, {psc::obec, "Brno"}});
    fill_paid_repair({{zakazka::psc, ""}, {zakazka::mesto, ""}});
    EXPECT_TRUE(order.enter(zakazka::psc, QString("60200")));
    EXPECT_EQ(order.get(zakazka::mesto), "Brno");
    // A Slovak shop has only the Slovak postcodes.
    settings.set(e_region, QString("SK"));
    // Empties the town first; Brno left from the entry before would otherwise look like a find.
    order.put(zakazka::mesto, QString());
    EXPECT_TRUE(order.enter(zakazka::psc, QString("60200")));
    EXPECT_EQ(order.get(zakazka::mesto), "");
}

TEST_P(LogisticsOrders, ADeviceAtAnExternalServiceShowsTheServiceAndInANetworkTheTechnicianToo) {
    store_order("26000001", {{zakazka::priorita, "83"}, {zakazka::id_servis, "EX"}});
    for (const bool network : {false, true}) {
        settings.set(v_slsiet, network);
        // A desk of its own for every pass, so the form is built and opened under the network
        // setting just made. The desk of the fixture is not used here.
        OrderDesk desk{context, logistics_profile()};
        desk.open(Opening::Show, "26000001");
        EXPECT_TRUE(desk.order.is_shown(control::cboservis)) << network;
        EXPECT_EQ(desk.order.is_shown(zakazka::id_technik), network);
    }
}

TEST_P(LogisticsOrders, AUserWithoutATechniciansRowMayNotChangeStates) {
    // No technician has these initials. They are set before the order is opened, and the access
    // level of 1 takes away what an administrator could do regardless.
    oapp.cuserinicname = "QQ";
    oapp.cusername = "qq";
    order.cpristup = 1;
    store_order("26000001");
    open(Opening::Show, "26000001");
    // True means that the states are locked, which is why the controls below are hidden.
    EXPECT_TRUE(order.lzakstatus);
    EXPECT_FALSE(order.is_shown(control::cmdstav));
    EXPECT_FALSE(order.is_shown(control::cbozmeny));
    EXPECT_FALSE(order.is_shown(control::cmdmaterial));
    // The edit as such is still allowed; only the state and the repair type stay locked in it.
    ASSERT_TRUE(order.uprava());
    EXPECT_FALSE(order.control(zakazka::stav).enabled);
    EXPECT_FALSE(order.control(zakazka::typopravy).enabled);
}

TEST_P(LogisticsOrders, ACopyIsANewPaidRepairWithoutTextsOrTransport) {
    // Fills the fields that a copy has to drop, so that finding them empty later means something.
    fill_warranty(QDate(2026, 3, 10), {{zakazka::prislus, "kábel"},
                                       {zakazka::doprprcena, 12},
                                       {zakazka::intcgar, "C-1"},
                                       {zakazka::kod_www, "QR000001"}});
    ASSERT_TRUE(order.uloz()) << dialogs.take().join('\n').toStdString();
    // Opened on purpose: starting a copy has to close the panel and lock its box until the copy is
    // saved or given up.
    order.is_location_panel_open = true;
    ASSERT_TRUE(order.pridajcopy());
    EXPECT_FALSE(order.is_location_panel_open);
    EXPECT_FALSE(order.control(control::chkuprloc).enabled);
    EXPECT_EQ(order.type(), "B");
    EXPECT_EQ(order.state(), "P");
    EXPECT_EQ(order.get(zakazka::priorita), "23");
    // The data of the device stay, the sale date among them, although the copy is a paid repair
    // and no longer a warranty one.
    EXPECT_EQ(order.get(zakazka::dat_predaj), QDate(2025, 12, 1));
    // The number is among the emptied fields too: a copy does not carry the one of its source.
    for (const ColumnInfo& column :
         {ColumnInfo(zakazka::popis), ColumnInfo(zakazka::prislus), ColumnInfo(zakazka::doprprij),
          ColumnInfo(zakazka::doprprcena), ColumnInfo(zakazka::intcgar),
          ColumnInfo(zakazka::kod_www), ColumnInfo(zakazka::zakazka)})
        EXPECT_TRUE(order.empty(column)) << column.name().toStdString();
    EXPECT_TRUE(order.get(zakazka::uzopr));
    // The copy's own QR label may be typed.
    EXPECT_TRUE(order.control(zakazka::kod_www).enabled);
    dialogs.answers = {Answer::Yes};
    ASSERT_TRUE(order.spat());
    dialogs.take();
    EXPECT_TRUE(order.control(control::chkuprloc).enabled);
}

TEST_P(LogisticsOrders, TheMenuHasNoExtendedWarrantyNorThePortalsOwnRows) {
    open();
    // Gives the rows as the user would see them for the current order: separators without text and
    // rows whose `exists` says no are left out, and a disabled row gets a dash at its end. A row
    // without these functions counts as present and enabled, hence the tests before the calls.
    const auto rows = [&] {
        QStringList texts;
        for (const MenuRow& row : order.profile().menu) {
            if (!row.text.isEmpty() && (!row.exists || row.exists(order)))
                texts << row.text + (row.is_disabled && row.is_disabled(order) ? " -" : "");
        }
        return texts;
    };
    store_order("26000001");
    ASSERT_TRUE(order.first());
    EXPECT_THAT(rows(),
                ElementsAre("Úprava položiek", "Zmena typu opravy", "Zmena technika",
                            "Zmena ceny opravy", "Potvrdenie vyjadrenia zákazníka",
                            "Expedícia do ext. servisu", "Príjem z ext. servisu -",
                            "Ukončenie opravy", "Oznam zákazníkovi", "Úprava popisu opravy -",
                            "Výdaj a uzatvorenie opravy -", "Doplnenie informácií do zákazky",
                            "Tlač QR štítkov", "Tlač príkazov snímača"));
    // A warranty repair in work that waits for a statement. Compared with the paid one above, the
    // row for the price goes, and those for the guarantor, the exception and the statement come
    // in.
    store_order("26000002", {{zakazka::typopravy, "Z"},
                             {zakazka::stav, "R"},
                             {zakazka::zmtyp, QString(pending_action::awaiting_statement)}});
    ASSERT_TRUE(order.last());
    EXPECT_THAT(rows(),
                ElementsAre("Úprava položiek", "Zmena typu opravy", "Zmena technika",
                            "Zmena garanta", "Zápis výnimky", "Žiadosť o vyjadrenie garanta -",
                            "Potvrdenie vyjadrenia garanta", "Expedícia do ext. servisu",
                            "Príjem z ext. servisu -", "Ukončenie opravy", "Oznam zákazníkovi",
                            "Úprava popisu opravy -", "Výdaj a uzatvorenie opravy -",
                            "Zápis prepravného do vydanej opravy",
                            "Doplnenie informácií do zákazky", "Tlač QR štítkov",
                            "Tlač príkazov snímača"));
    // An extended warranty made elsewhere is an ordinary type here.
    store_order("26000003", {{zakazka::typopravy, "P"}});
    ASSERT_TRUE(order.last());
    // Type P is neither paid nor warranty for this menu, so it has neither the row for the
    // guarantor nor the one for the price.
    EXPECT_FALSE(order.is_warranty());
    EXPECT_THAT(rows(), testing::Not(testing::Contains(QString("Zmena garanta"))));
    EXPECT_THAT(rows(), testing::Not(testing::Contains(QString("Zmena ceny opravy"))));
}

TEST_P(LogisticsOrders, TheDispatchToAnExternalServiceAsksWhereAndShowsTheRoute) {
    store_order("26000001", {{zakazka::stav, "K"}});
    open(Opening::Show, "26000001");
    const RepairAction* dispatch = repair_action("v_oprextsexp");
    ASSERT_TRUE(dispatch);
    // Asks for the fields anew on every call, so the second comparison sees the setting changed in
    // between.
    const auto asked = [&] {
        QStringList columns;
        for (const AskedField& field : asked_fields(order, *dispatch))
            columns << field.column;
        return columns;
    };
    EXPECT_THAT(asked(), ElementsAre("id_servis", "dat_odexs", "loc_tmp", "roz_tmp"));
    const auto menu_row = std::ranges::find(order.profile().menu,
                                            QString("Expedícia do ext. servisu"), &MenuRow::text);
    ASSERT_NE(menu_row, order.profile().menu.end());
    // The dialog sends the device on its way by a route.
    host.on_run = [&](const QString&, const Values&) {
        // Plays the dialog: it writes the location and the route straight to the table and has the
        // form read its record again. The update has no condition, which is enough as there is
        // only one order.
        database.update(zakazka::table, {{zakazka::loc_tmp, "EXT"}, {zakazka::roz_tmp, "R1"}}, {});
        order.refreshrecord();
        return Value(true);
    };
    // Checked before the action as well, so that the route's field is known to appear because of
    // the dispatch.
    EXPECT_FALSE(order.is_shown(zakazka::roz_tmp));
    menu_row->action(order);
    EXPECT_THAT(host.take(), ElementsAre("v_oprextsexp 26000001"));
    EXPECT_TRUE(order.is_shown(zakazka::roz_tmp));
    settings.set(v_rozv, false);
    // Outside the logistics mode the location and the route are not asked for; the service and the
    // date remain.
    EXPECT_THAT(asked(), ElementsAre("id_servis", "dat_odexs"));
}

TEST_P(LogisticsOrders, TheConfigurationFollowsTheCompanysLogisticsMode) {
    // Settings apart from those of the fixture, which has the logistics mode on already; here the
    // choice has to start from an empty set.
    Settings chosen;
    EXPECT_EQ(new_order_profile(chosen).creports, "P");
    chosen.set(v_rozv, true);
    EXPECT_EQ(new_order_profile(chosen).creports, "P1");
    EXPECT_EQ(profile_of_order(Record{{zakazka::lfiserp, false}}, chosen).creports, "P1");
    // The mark on the order outweighs the logistics mode: the same settings gave P1 for the order
    // without it.
    EXPECT_EQ(profile_of_order(Record{{zakazka::lfiserp, true}}, chosen).creports, "F");
    // Set on top of the logistics mode, this one wins and brings back the plain profile.
    chosen.set(lhide, true);
    EXPECT_EQ(new_order_profile(chosen).creports, "P");
    // Orders may not be deleted here.
    store_order("26000001");
    open(Opening::Show, "26000001");
    // The sheet follows its format; the one with a QR code is never chosen.
    oapp.ctypapl = "V";
    settings.set(v_qrprn, true);
    // A format the form does not know, such as B5, falls back to the sheet of A4. `v_qrprn` is on
    // during the whole loop and must not change any of the names.
    for (const auto& [format, report] : {std::pair{"A4", "v_prijzak"},
                                         {"2A4", "v_prijzak2"},
                                         {"A5", "v_prijzaka5"},
                                         {"B5", "v_prijzak"}}) {
        settings.set(v_typsl, QString(format));
        EXPECT_EQ(order.profile().creport(order), report) << format;
    }
    EXPECT_FALSE(order.vymaz());
    dialogs.take();
    EXPECT_EQ(database.count(zakazka::table), 1);
}

/// The logistics form talking to a portal module that keeps its calls.
class LogisticsButtons : public LocalCompanyTest {
protected:
    // The buttons have to be in the profile before the desk is made from it, and they need the
    // portal, so the three are created in this sequence. Portal and buttons share the one
    // FakePortal, which lets a test read the calls.
    LogisticsButtons() : portal(std::make_shared<FakePortal>()) {
        OrderProfile profile = logistics_profile();
        add_portal_buttons(profile, portal);
        desk.emplace(context, profile);
        desk->order.cpristup = administrator_level;
    }
    OrderSession& form() { return desk->order; }
    Record stored(const QString& number) {
        return database.select_first(zakazka::table, zakazka::zakazka == number).value();
    }

    std::shared_ptr<FakePortal> portal;
    // Optional because the desk can only be built in the constructor's body, once the profile is
    // complete. A test may use it from the start.
    std::optional<OrderDesk> desk;
};

TEST_F(LogisticsButtons, TheCompletionIsReportedToTheGuarantorOfTheMakerWhoTakesIt) {
    desk->add_guarantor({{v_garant::lakciavyda, true}, {v_garant::firma, "Samsung SK"}});
    // Names no guarantor, so the one to report to has to be found through the make of the device.
    desk->store_order("26000001");  // A paid repair of a Samsung device, without a guarantor.
    desk->open(Opening::Show, "26000001");
    ASSERT_TRUE(form().press(control::cmdexpvy));
    EXPECT_THAT(dialogs.take(),
                ElementsAre("Garant Samsung SK nemá definovaný program pre elektronický prenos "
                            "hlásenia."));
    // Has no condition and so changes every guarantor; the desk added only SAM.
    database.update(v_garant::table, {{v_garant::prgvydaj, "EXPVYD"}}, {});
    ASSERT_TRUE(form().press(control::cmdexpvy));
    // This button adds no call: the list below has just the one from cmdexpvy.
    ASSERT_TRUE(form().press(control::cmdexppr));
    EXPECT_THAT(portal->calls, ElementsAre("EXPVYD SAM"));
    database.update(v_garant::table, {{v_garant::lakciavyda, false}}, {});
    ASSERT_TRUE(form().press(control::cmdexpvy));
    // The calls pile up, unlike those of the dialogs and the host. The same single entry means
    // that a guarantor who does not take completions got nothing, and the empty dialogs show that
    // this is no error.
    EXPECT_THAT(portal->calls, ElementsAre("EXPVYD SAM"));
    EXPECT_THAT(dialogs.take(), IsEmpty());
}

TEST_F(LogisticsButtons, ACentreOfTheNetworkSendsTheOrderAsAChange) {
    settings.set(v_slsiet, true);
    desk->add_guarantor({{v_garant::prgonline, "EXPDIRSAM4"}});
    // The centre of the order goes along as the last part of the call. The 3C test further below,
    // without the network, expects only the program and the guarantor.
    desk->store_order("26000001", {{zakazka::id_garant, "SAM"}, {zakazka::stredisko, "BA"}});
    desk->open(Opening::Show, "26000001");
    ASSERT_TRUE(form().press(control::cmdeacem));
    EXPECT_THAT(portal->calls, ElementsAre("EXPDIRSAM4 SAM SO_CHANGE BA"));
}

TEST_F(LogisticsButtons, ThePortalsQualityChecksOnlyShowTheirStateAndNoAttachmentIsSent) {
    desk->add_guarantor({{v_garant::prgonline, "EXPDIRSAM4"}});
    // The two letters in `qc` stand for the two checks in turn: F gives IQC-fail and P gives
    // OQC-pass.
    desk->store_order(
        "26000001", {{zakazka::id_garant, "SAM"}, {zakazka::typopravy, "Z"}, {zakazka::qc, "FP"}});
    desk->open(Opening::Show, "26000001");
    // Viewing comes first, because uprava() then takes the same form into the edit for the second
    // pass. Captions and locks must be equal in both.
    for (const bool editing : {false, true}) {
        if (editing) {
            ASSERT_TRUE(form().uprava());
        }
        EXPECT_EQ(form().control(control::cmdeacem).caption, "I-GSPN");
        EXPECT_TRUE(form().is_shown(control::cmdsamshist));
        EXPECT_EQ(form().control(control::cmdiqc).caption, "IQC-fail");
        EXPECT_EQ(form().control(control::cmdoqc).caption, "OQC-pass");
        for (const char* id : {control::cmdiqc, control::cmdoqc, control::cmdpdt})
            EXPECT_FALSE(form().control(id).enabled) << id << (editing ? " editing" : "");
    }
}

TEST_F(LogisticsButtons, TheThreeCPortalIsOnlyAProgramsName) {
    desk->add_guarantor({{v_garant::prgonline, "EXPDIR3CS"}});
    desk->store_order("26000001", {{zakazka::id_garant, "SAM"}, {zakazka::typopravy, "Z"}});
    desk->open(Opening::Show, "26000001");
    // The program gives the button no name of its own: either no caption is set at all or it is
    // the usual one.
    EXPECT_EQ(form().control(control::cmdeacem).caption.value_or("EACEM"), "EACEM");
    ASSERT_TRUE(form().press(control::cmdeacem));
    EXPECT_THAT(portal->calls, ElementsAre("EXPDIR3CS SAM"));
}

TEST_F(LogisticsButtons, TheWorksButtonMovesOnlyAReceivedOrderIntoWork) {
    // A line entered by the user takes P to R and leaves any other state alone. Without such a
    // line an order in R with priority 53 goes back to P and 23, while one with 63 stays. Every
    // order also gets a generated line, so a check that counted it would never see an order
    // without lines.
    const struct {
        const char* state;
        const char* priority;
        bool has_line;
        const char* new_state;
        const char* new_priority;
    } cases[] = {
        {"P", "23", true, "R", "23"},  {"Z", "23", true, "Z", "23"}, {"R", "53", false, "P", "23"},
        {"R", "63", false, "R", "63"}, {"R", "53", true, "R", "53"},
    };
    // Counts the cases from 1 and so gives each its order number. The second loop starts from 0
    // again to meet the same orders in the same sequence.
    int number = 0;
    for (const auto& one : cases) {
        const QString key = QString::number(++number);
        desk->store_order(key, {{zakazka::stav, one.state}, {zakazka::priorita, one.priority}});
        if (one.has_line)
            database.insert(o_polozky::table,
                            {{o_polozky::id_obj, key}, {o_polozky::skl_cislo, "10"}});
        // A generated line is not the user's.
        database.insert(
            o_polozky::table,
            {{o_polozky::id_obj, key}, {o_polozky::skl_cislo, "900"}, {o_polozky::aut_gen, true}});
    }
    // Opened once for all cases; find() then moves the form on, after the last of the rows has
    // been stored.
    desk->open(Opening::Show, "1");
    number = 0;
    for (const auto& one : cases) {
        const QString key = QString::number(++number);
        ASSERT_TRUE(form().find(Value(key)));
        ASSERT_TRUE(form().press(control::cmdprace));
        EXPECT_EQ(stored(key).get(zakazka::stav), one.new_state) << key.toStdString();
        EXPECT_EQ(stored(key).get(zakazka::priorita), one.new_priority) << key.toStdString();
    }
}

TEST(SerialPattern, AnswersOnlyInItsSerialForm) {
    // An answer of 0 accepts, 1 refuses. Small letters and a dash inside pass. AB12 is refused for
    // its length and `AB 12 345` for its blanks, as it has the same nine characters as the
    // accepted `ab-123456`. With another action the short AB12 passes too, because only VYRCIS
    // looks at the serial number.
    const struct {
        const char* serial;
        const char* action;
        int answer;
    } cases[] = {{"0AB12CD345", "VYRCIS", 0},
                 {"ab-123456", "VYRCIS", 0},
                 {"AB12", "VYRCIS", 1},
                 {"-AB12345", "VYRCIS", 1},
                 {"AB 12 345", "VYRCIS", 1},
                 {"AB12", "DATVYR", 0},
                 {"AB12", "", 0}};
    for (const auto& one : cases)
        EXPECT_EQ(check_serial_pattern(
                      {Value(one.serial), Value("10.03.2026"), Value("Z"), Value(one.action)}),
                  Value(one.answer))
            << one.serial << ' ' << one.action;
}

}  // namespace
}  // namespace ravik

/*
 * Checks the order summaries, technicians' wages and warranty billing that Prace calculates,
 * against one small company laid out in the Summaries constructor. gtest builds that fixture anew
 * for each test, which then changes settings or rows, runs a Prace over a period in March 2026 and
 * compares the outcome. Results are read from the lists on the object or from the tables, through
 * helpers such as stored() and wage_of(). The fixture plants figures that no run should produce,
 * such as a work price of 99, so that an order written by a run can be told from one left alone.
 * Expected numbers follow from the fixture's rows, so a changed row moves the results of several
 * tests.
 */
#include "servis/prace.h"

#include "schema/guarantors.h"
#include "schema/order_lines.h"
#include "schema/service_staff.h"
#include "schema/serviini.h"
#include "schema/stock.h"
#include "schema/zakazka.h"
#include "support/frame/company_test.h"

#include <QFile>

namespace ravik {
namespace {

// The period of nearly every run. Dates in the tests are chosen around it: hand-overs on 10 and 12
// March fall inside, one on 20 February falls before it.
const QDate from(2026, 3, 1), to(2026, 3, 31);

class Summaries : public CompanyTest {
protected:
    Summaries() {
        settings.set(v_mzdho, true);
        // Percentage for technicians who have none of their own. JK is entered with 0, so under
        // wage rule 2 his 12.50 of work earns 15 per cent, 1.875, rounded to 1.88.
        settings.set(v_permzd, Decimal(15));
        technician("AD", 10);
        technician("JK", 0);
        technician("XY", 0);
        // XY gets a wage but no order, so the 99 can disappear only if the technicians' summary
        // also clears those it finds nothing for.
        database.update(v_technik::table, {{v_technik::mzda, Decimal(99)}},
                        v_technik::id_technik == "XY");
        card("PR1", false, 5);  // wage 5 per hour
        card("PR2", true, 0);   // work that is no performance
        // Three wages for the same category XT. Order 1 has guarantor G1 and must take 50, order 3
        // has none and must take the 30 of the blank guarantor. G2 is inserted first so that
        // picking the first row of the category would give 70 and fail.
        for (const auto& [guarantor, wage] :
             std::initializer_list<std::pair<const char*, int>>{{"G2", 70}, {"", 30}, {"G1", 50}})
            database.insert(v_garkat::table, {{v_garkat::garkat, "XT"},
                                              {v_garkat::id_garant, guarantor},
                                              {v_garkat::mzda, Decimal(wage)}});
        // fakt_kedy decides when a guarantor's warranty orders become billable: 2 means on
        // hand-over, and 1, used by G3 in later tests, on finishing.
        database.insert(
            v_garant::table,
            {{v_garant::id_garant, "G1"}, {v_garant::partner, "P-G1"}, {v_garant::fakt_kedy, 2}});

        // Only orders 1 and 2 have a hand-over date. Order 3 is finished but not handed over, and
        // its empty guarantor leads to the blank row of the category wages.
        order("1", "O", "U", "AD", "G1", QDate(2026, 3, 10));
        order("2", "Z", "U", "AD", "G1", QDate(2026, 3, 12));  // no lines
        order("3", "O", "K", "JK", "", {});
        // Order 1 carries one line of each sort, with amounts that differ, so a line added to the
        // wrong total shows in the sum. Its work is 2 × 10 + 9 = 29 and its material 3 × 5 = 15.
        const struct {
            const char *order, *card, *kind, *credited;
            int quantity;
            const char* price;
            int performance, wage;
            bool work;
        } lines[] = {
            {"1", "PR1", "", "AD", 2, "10", 3, 4, false},     // work by its card, in hours
            {"1", "", "", "AD", 3, "5", 0, 0, false},         // material, bought at 2
            {"1", "", "P", "", 1, "7", 0, 0, false},          // transport
            {"1", "", "R", "AD", 1, "4", 0, 0, true},         // speed surcharge
            {"1", "", "O", "", 1, "6", 0, 0, false},          // other
            {"1", "", "F", "", 1, "8", 0, 0, false},          // information
            {"1", "PR2", "", "AD", 1, "9", 0, 0, false},      // credited to nobody
            {"3", "PR1", "", "JK", 1, "12.50", 1, 2, false},  // JK has no percentage
        };
        // The price is kept as text because 12.50 has a fraction, while the other figures are
        // whole. The purchase price of 2 goes to every line without a card, transport and
        // surcharge included, not to the material alone.
        for (const auto& line : lines)
            database.insert(o_polozky::table,
                            {{o_polozky::id_obj, line.order},
                             {o_polozky::skl_cislo, line.card},
                             {o_polozky::typprace, line.kind},
                             {o_polozky::username, line.credited},
                             {o_polozky::mnozstvo, Decimal(line.quantity)},
                             {o_polozky::cena, *Decimal::parse(QString(line.price))},
                             {o_polozky::nak_cena, Decimal(QString(line.card).isEmpty() ? 2 : 0)},
                             {o_polozky::vykon, Decimal(line.performance)},
                             {o_polozky::mzda, Decimal(line.wage)},
                             {o_polozky::praca, line.work}});
        stock_document("R", "1", 11);
        stock_document("P", "1", 100);  // a receipt costs the order nothing
    }

    void technician(const char* id, int percentage) {
        database.insert(v_technik::table, {{v_technik::id_technik, id},
                                           {v_technik::technik, QString("Technik ") + id},
                                           {v_technik::perc_vykon, Decimal(percentage)}});
    }
    // Sets up a work card measured in hours, so the quantity of its lines counts as hours. With
    // no_performance set, the work still enters the order's total but is not credited to the
    // technician.
    void card(const char* number, bool no_performance, int wage) {
        database.insert(druh_skl::table, {{druh_skl::skl_cislo, number},
                                          {druh_skl::praca, true},
                                          {druh_skl::nievykon, no_performance},
                                          {druh_skl::mer_jed, "hod"},
                                          {druh_skl::mzda, Decimal(wage)}});
    }
    // Each order starts with a work price of 99 and a purchase cost of 3, both of them stale
    // figures a run has to replace. Finishing is fixed at 9 March; only the hand-over varies, and
    // {} leaves it as a null date.
    void order(const char* number, const char* type, const char* state, const char* technician,
               const char* guarantor, QDate handed_over) {
        database.insert(zakazka::table, {{zakazka::zakazka, number},
                                         {zakazka::typopravy, type},
                                         {zakazka::stav, state},
                                         {zakazka::id_technik, technician},
                                         {zakazka::id_garant, guarantor},
                                         {zakazka::garkat, "XT"},
                                         {zakazka::dat_ukon, DateTime(QDate(2026, 3, 9))},
                                         {zakazka::ukoncenie, handed_over},
                                         {zakazka::cena_prac, Decimal(99)},
                                         {zakazka::nak_cena, Decimal(3)}});
    }
    // The document id is the kind followed by the order number, so a second document of the same
    // kind for the same order would repeat it. Tests that need one insert it themselves under
    // another id.
    void stock_document(const char* kind, const char* order, int cost) {
        database.insert(skl_dokl::table, {{skl_dokl::id_dl, QString(kind) + order},
                                          {skl_dokl::pr_vyd, kind},
                                          {skl_dokl::zakazka, order},
                                          {skl_dokl::nak_cena, Decimal(cost)}});
    }

    // Joins six stored amounts in a fixed order: material, work, transport, surcharge, purchase
    // cost, wage. Expectations rely on the positions, and one test cuts out the sixth. The record
    // is read anew from the database on each call, so it shows what a run really wrote. The order
    // must exist, as the result is dereferenced unchecked.
    QString stored(const char* number) {
        const Record order = *database.select_first(zakazka::table, zakazka::zakazka == number);
        QStringList figures;
        for (const Column<Decimal>& column :
             {zakazka::cena_mat, zakazka::cena_prac, zakazka::cena_prep, zakazka::cena_rych,
              zakazka::nak_cena, zakazka::mzda})
            figures << order.get(column).text(2);
        return figures.join(' ');
    }
    QString wage_of(const char* technician) {
        return database.select_first(v_technik::table, v_technik::id_technik == technician)
            ->get(v_technik::mzda)
            .text(2);
    }

    // Sets the period on the object only. The older billing also reads zac_ob and kon_ob from the
    // settings, so tests of it have to fill those as well.
    Prace summary() {
        Prace prace(context);
        prace.zac_ob = from;
        prace.kon_ob = to;
        return prace;
    }
};
ON_BOTH_ENGINES(Summaries);

TEST_P(Summaries, EachWageRuleGivesItsFiguresAndWritesThemBack) {
    const struct {
        int rule;
        // Order wages and technicians' wages are separate results and need not agree. Under rule 2
        // order 1 gets 10 per cent of 2 × 3 performance, 0.60, while AD gets 10 per cent of the
        // 20.00 of work credited to him, 2.00. Under rule 3 the orders keep the wage of their
        // lines, 2 × 4 = 8.00, and only the technicians get the category's wage.
        const char *order_one, *order_three, *ad, *jk;
    } cases[] = {
        {1, "10.00", "5.00", "10.00", "5.00"},  // the card's wage per hour
        {2, "0.60", "0.00", "2.00", "1.88"},    // per cent of performance; JK's is the default
        {3, "8.00", "2.00", "50.00", "30.00"},  // the category's wage, the guarantor's first
        {4, "8.00", "2.00", "8.00", "2.00"},    // as entered on the lines
    };
    // All four rules run on the same database, so each pass also proves that the figures of the
    // pass before are replaced and not added to.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rule);
        settings.set(v_vypmzd, c.rule);
        Prace prace = summary();
        prace.sumprace();
        EXPECT_EQ(stored("1"), QString("15.00 29.00 7.00 4.00 11.00 ") + c.order_one)
            << "material, work, transport, surcharge, purchase cost and wage";
        // Order 2 began with 99 and 3, so zeros here mean that an order without lines is written
        // too, not skipped.
        EXPECT_EQ(stored("2"), "0.00 0.00 0.00 0.00 0.00 0.00") << "an order without lines";
        EXPECT_EQ(stored("3"), QString("0.00 12.50 0.00 0.00 0.00 ") + c.order_three);
        const PraceOrder& first = prace.sumzak->front();
        // Hours are 2 + 1 = 3, since the card that brings no performance is also measured in
        // hours.
        EXPECT_EQ(first.vykon.text(2) + ' ' + first.hodiny.text(2) + ' ' + first.mat_str.text(2) +
                      ' ' + first.ostatne.text(2) + ' ' + first.infol.text(2),
                  "29.00 3.00 12.00 6.00 8.00");

        prace.sumid_technik();
        EXPECT_EQ(wage_of("AD"), c.ad);
        EXPECT_EQ(wage_of("JK"), c.jk);
        EXPECT_EQ(wage_of("XY"), "0.00") << "a technician without orders is cleared";
    }
    // Read after the last pass, but free of the wage, so the rule does not matter. AD shows 20.00
    // of work and 2 hours against the order's 29.00 and 3, because the 9 on card PR2 is left out
    // of his figures.
    const Record ad = *database.select_first(v_technik::table, v_technik::id_technik == "AD");
    EXPECT_EQ(ad.get(v_technik::vykon).text(2) + ' ' + ad.get(v_technik::praca).text(2) + ' ' +
                  ad.get(v_technik::material).text(2) + ' ' + ad.get(v_technik::hodiny).text(2) +
                  ' ' + ad.get(v_technik::zahrnute).text(2),
              "20.00 20.00 15.00 2.00 1.00");
}

TEST_P(Summaries, TheCardRuleWithoutWorkCardsPaysNothing) {
    settings.set(v_vypmzd, 1);
    database.erase(druh_skl::table);
    summary().sumprace();
    // Section 5, counted from zero, is the wage. The lines of order 1 would give 2 × 4 = 8.00 if
    // the rule fell back to them.
    EXPECT_EQ(stored("1").section(' ', 5), "0.00") << "not the wage entered on the lines";
}

TEST_P(Summaries, WhatIsNotReadNowIsNotOverwritten) {
    Prace wages = summary();
    // With lmzdy set the run leaves the orders alone, so the fixture's 99 and 3 are still there.
    wages.lmzdy = true;
    wages.sumprace();
    EXPECT_EQ(stored("1"), "0.00 99.00 0.00 0.00 3.00 0.00") << "a wage run writes no order";

    Prace without_costs = summary();
    // The two engines skip the stock documents under different conditions, so each branch sets up
    // its own. Both must end alike: fresh sums on order 1, but the fixture's purchase cost of 3
    // instead of 11.
    if (oapp.lsql) {
        without_costs.czakazka = "3";  // the server reads the documents of that order only
    } else {
        without_costs.copravy = "ZAK";
        without_costs.lcivypmzdy = true;
    }
    without_costs.sumprace();
    EXPECT_EQ(stored("1"), "15.00 29.00 7.00 4.00 3.00 10.00")
        << "the purchase cost stays where the stock documents were not read";

    // Without the card table the run has to fail. Work is put back to 99 first, since the 29.00 of
    // the run before would look the same whether or not the failing run had written it.
    database.drop_table(druh_skl::table);
    database.update(zakazka::table, {{zakazka::cena_prac, Decimal(99)}}, {});
    Prace failing = summary();
    EXPECT_THROW(failing.sumprace(), PraceError);
    EXPECT_EQ(stored("1"), "15.00 99.00 7.00 4.00 3.00 10.00") << "a failed summary writes nothing";
}

TEST_P(Summaries, MaterialTakenBackFromTheOrdersWarehouseLowersItsCost) {
    // Both documents are of kind R for order 1 and cost 4; only the direction between sklad and
    // csklad differs. Counting both as issues would give 19. Inside this loop from and to are
    // warehouses and hide the dates of the same name, while summary() still uses the dates.
    for (const auto& [id, from, to] : {std::tuple("R1-BACK", "XXX", "1"), {"R1-ON", "1", "XXX"}})
        database.insert(skl_dokl::table, {{skl_dokl::id_dl, id},
                                          {skl_dokl::pr_vyd, "R"},
                                          {skl_dokl::sklad, from},
                                          {skl_dokl::csklad, to},
                                          {skl_dokl::zakazka, "1"},
                                          {skl_dokl::nak_cena, Decimal(4)}});
    Prace prace = summary();
    prace.sumprace();
    EXPECT_EQ(stored("1"), "15.00 29.00 7.00 4.00 11.00 10.00") << "11 + 4 - 4";
}

TEST_P(Summaries, WarrantyOrdersAreBilledByTheirGuarantorsMoment) {
    // Order 4 has no hand-over date and order 5 was handed over before the period and carries an
    // invoice number, so each drops out of the first run for a reason of its own.
    order("4", "Z", "K", "AD", "G1", {});  // finished, not handed over
    order("5", "Z", "U", "AD", "G1", QDate(2026, 2, 20));
    database.update(zakazka::table, {{zakazka::cdokladu, "F-1"}}, zakazka::zakazka == "5");
    // Runs the billing on the Prace passed in and lists the orders it found. The same object is
    // reused with more switches set each time, so the three results build on one another.
    const auto due = [&](Prace& prace) {
        prace.lprepocet = true;
        prace.sumzaropr();
        QStringList numbers;
        for (const PraceOrder& order : *prace.sumzozak)
            numbers << order.zakazka;
        return numbers.join(' ');
    };
    Prace billing = summary();
    EXPECT_EQ(due(billing), "2") << "G1 bills on hand-over, and order 5 is billed already";
    ASSERT_EQ(billing.sumzouzn->size(), 1);
    EXPECT_EQ(billing.sumzouzn->front().partner + ' ' + billing.sumzouzn->front().zahrnute.text(),
              "P-G1 1");
    // Admitting orders already billed brings in order 5 although it was handed over on 20
    // February, so the start of the period does not hold it back.
    billing.lajuzavzo = true;
    EXPECT_EQ(due(billing), "2 5");
    billing.ctypopr = "ZARALL";
    EXPECT_EQ(due(billing), "2 4 5");

    billing.sumtypopr();
    QStringList types;
    for (const PraceGroup& group : *billing.sumtypy)
        types << group.key + '=' + group.zahrnute.text() + '/' + group.praca.text(2);
    // Orders 3 and 4 have no hand-over and order 5 lies in February, which leaves one order of
    // each type. The 29.00 is the sum of order 1's lines, not the 99 stored on it.
    EXPECT_EQ(types.join(' '), "O=1/29.00 Z=1/0.00")
        << "only orders handed over within the period count";
}

TEST_P(Summaries, TheOlderBillingSplitsTheWarrantyLinesOfThePeriod) {
    settings.set(zac_ob, from);
    settings.set(kon_ob, to);
    // Transport lines are recognised here by this card number, and surcharge lines by the card
    // named on the guarantor, RY for G3. The lines below leave typprace unset.
    settings.set(v_prepr, QString("DOP"));
    database.insert(
        v_garant::table,
        {{v_garant::id_garant, "G3"}, {v_garant::fakt_kedy, 1}, {v_garant::sklcisry, "RY"}});
    order("6", "Z", "K", "AD", "G3", {});  // finished in the period, billed on finishing
    order("7", "Z", "K", "AD", "G1", {});  // G1 bills on hand-over
    order("8", "Z", "U", "AD", "", QDate(2026, 3, 12));  // no guarantor
    const struct {
        const char* card;
        int quantity, price, performance;
        bool work;
    } lines[] = {{"", 1, 20, 2, true},
                 {"DOP", 1, 7, 0, false},
                 {"RY", 1, 4, 0, false},
                 {"", 2, 3, 0, false}};
    // All three orders get the same four lines, so whether one is billed depends on its guarantor
    // and dates alone. Orders 7 and 8 must not appear.
    for (const char* number : {"6", "7", "8"}) {
        for (const auto& line : lines)
            database.insert(o_polozky::table, {{o_polozky::id_obj, number},
                                               {o_polozky::skl_cislo, line.card},
                                               {o_polozky::mnozstvo, Decimal(line.quantity)},
                                               {o_polozky::cena, Decimal(line.price)},
                                               {o_polozky::vykon, Decimal(line.performance)},
                                               {o_polozky::praca, line.work}});
    }
    Prace billing = summary();
    billing.povzaropr();
    QStringList rows;
    for (const PraceBillingLine& line : *billing.sumzaropr_lines)
        rows << line.zakazka + ':' + line.cena.text(0) + '/' + line.prepravne.text(0) + '/' +
                    line.rychlost.text(0);
    EXPECT_EQ(rows.join(' '), "6:20/0/0 6:0/7/0 6:0/0/4 6:6/0/0 2:0/0/0")
        << "the finished first, then the handed over; an order without lines gives one row";
    QStringList orders;
    for (const PraceOrder& order : *billing.sumzozak)
        orders << order.id_garant + '/' + order.zakazka + '=' + order.praca.text(0) + ' ' +
                      order.material.text(0) + ' ' + order.prepravne.text(0) + ' ' +
                      order.rychlost.text(0) + ' ' + order.mzda.text(0);
    // Order 6 adds up its four rows: work 20, material 2 × 3 = 6, transport 7, surcharge 4. The
    // list goes by guarantor, so G1 comes first although its row came last above.
    EXPECT_EQ(orders.join(", "), "G1/2=0 0 0 0 0, G3/6=20 6 7 4 2");
    QStringList guarantors;
    for (const PraceGroup& group : *billing.sumzouzn)
        guarantors << group.key + '=' + group.zahrnute.text() + '/' + group.material.text(0);
    EXPECT_EQ(guarantors.join(' '), "G1=1/0 G3=4/6") << "counted by line rows";
    // Both orders started with the same figures and only order 6 was billed, so a write to it
    // would make them differ.
    EXPECT_EQ(stored("6"), stored("7")) << "the older billing writes nothing to the orders";

    // Its results stay as tables, the second part apart and appended, and a second run replaces
    // them.
    billing.povzaropr();
    // Reads a result table by name in the order of id_riadok, which keeps the rows as they were
    // added. Without that order the joined text could not be compared.
    const auto table = [&](const char* name, const char* columns) {
        QStringList shown;
        for (const Record& row : database.select(name, {}, "id_riadok")) {
            QStringList cells;
            for (const QString& column : QString(columns).split(' '))
                cells << row.value(column).text().trimmed();
            shown << cells.join('/');
        }
        return shown.join(' ');
    };
    EXPECT_EQ(table("sumzaropr", "zakazka cena prepravne rychlost"),
              "6/20/0/0 6/0/7/0 6/0/0/4 6/6/0/0 2/0/0/0");
    EXPECT_EQ(table("sumzaropr2", "zakazka id_garant"), "2/G1");
    EXPECT_EQ(table("sumzozak", "id_garant zakazka praca material prepravne rychlost mzda"),
              "G1/2/0/0/0/0/0 G3/6/20/6/7/4/2");
}

TEST_P(Summaries, TheOlderBillingTakesTheWorkingPeriodAndOnlyTheEndOfTheFinishedPartFromItsCaller) {
    database.insert(v_garant::table, {{v_garant::id_garant, "G3"}, {v_garant::fakt_kedy, 1}});
    order("6", "Z", "K", "AD", "G3", {});  // finished on 9.3., billed on finishing
    // Order 2 of G1 is billed on hand-over, handed over on 12.3.
    const struct {
        // public_ is the period in the settings, own_ the one on the object. The finished part,
        // order 6, runs from public_from to own_to; the handed over part, order 2, follows the
        // public period. Each case after the first moves one boundary past one of the two dates,
        // and the last narrows the period to 12 March, which still bills order 2 on that very day.
        QDate public_from, public_to, own_from, own_to;
        const char* billed;
    } cases[] = {
        {from, to, from, to, "6 2"},
        // The object's own first day does not bound the finished part.
        {from, to, QDate(2026, 3, 10), to, "6 2"},
        {QDate(2026, 3, 10), to, from, to, "2"},
        // The object's last day ends the finished part, and the working period the handed over.
        {from, to, from, QDate(2026, 3, 8), "2"},
        {from, QDate(2026, 3, 11), from, to, "6"},
        {QDate(2026, 3, 12), QDate(2026, 3, 12), from, to, "2"},
    };
    for (const auto& one : cases) {
        settings.set(zac_ob, one.public_from);
        settings.set(kon_ob, one.public_to);
        Prace billing(context);
        billing.zac_ob = one.own_from;
        billing.kon_ob = one.own_to;
        billing.povzaropr();
        // The finished part comes first.
        QStringList rows;
        // An order gives one row for each of its lines, so only its first appearance is kept,
        // which also preserves the order of the two parts.
        for (const PraceBillingLine& line : *billing.sumzaropr_lines)
            if (!rows.contains(line.zakazka))
                rows << line.zakazka;
        EXPECT_EQ(rows.join(' '), one.billed)
            << one.public_from.toString("d.M.") << "-" << one.public_to.toString("d.M.") << " "
            << one.own_from.toString("d.M.") << "-" << one.own_to.toString("d.M.");
    }
}

TEST_P(Summaries, TheWarrantyTextComesFromTheFileOfTheRepairType) {
    // ASSERT_TRUE leaves only the lambda when a file cannot be opened; the test goes on and fails
    // at the comparison of the text.
    const auto write = [&](const char* name, const char* text) {
        QFile file(oapp.current_folder() + '/' + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    };
    write("zzaruka.txt", "Záruka výrobcu.");
    database.update(zakazka::table, {{zakazka::activity, "Z"}}, zakazka::zakazka == "2");
    Cursor& orders = workspace.open(zakazka::table);
    const Prace prace = summary();
    // zistitextzar() takes no order number: it works on the record where the workspace's cursor
    // stands, so the cursor has to be moved first.
    const auto text_of = [&](const char* number) {
        EXPECT_TRUE(orders.find(zakazka::zakazka == number));
        return prace.zistitextzar();
    };
    EXPECT_EQ(text_of("2"), "Záručná doba na vykonané práce je 3 mesiace a na použitý materiál 6 "
                            "mesiacov dňom výdaja počnúc a vrátane.")
        << "the activity chooses a file of its own, and there is no fall-back";
    write("zz1zaruka.txt", "Prvý rok.");
    EXPECT_EQ(text_of("2"), "Prvý rok.");
    database.update(zakazka::table, {{zakazka::activity, ""}}, zakazka::zakazka == "2");
    // The cursor still holds the record as it was read, so without the refresh the old activity
    // would choose the file again. With the activity blank, the repair type Z leads to
    // zzaruka.txt.
    orders.refresh();
    EXPECT_EQ(text_of("2"), "Záruka výrobcu.");
    // A text written in the company's code page, under a name in capitals.
    write("ZARUKA.TXT", "Z\xe1ru\xe8n\xe1 doba je 6 mesiacov, \x9atandardne.");
    // Order 1 is of type O and takes the file without a prefix, found despite its capitals. The
    // single bytes must arrive as á, č and š, which reading them as UTF-8 would not give.
    EXPECT_EQ(text_of("1"), "Záručná doba je 6 mesiacov, štandardne.");
}

}  // namespace
}  // namespace ravik

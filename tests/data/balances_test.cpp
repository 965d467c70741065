/*
 * Checks the sums that Data works out from invoices, stock documents and orders, and its list of
 * archives. The fixtures write rows straight into the database, and the tests run on both engines,
 * with separate expectations where the engines differ. vypsaldo returns a partner's balance and
 * leaves the overdue part in npohlpospl, so that member has to be read after the call. Called
 * without a partner, it returns zero and writes the debt of every partner into the partner table
 * instead.
 */
#include "data/data.h"
#include "frame/opendbf.h"
#include "schema/books.h"
#include "schema/frame_tables.h"
#include "schema/partner.h"
#include "schema/stock.h"
#include "support/frame/company_test.h"

#include <QDir>

namespace ravik {
namespace {

/// Today is 10 March 2026 by the scripted clock.
const QDate today(2026, 3, 10);

class Balances : public CompanyTest {
protected:
    Balances() {
        // Each debt starts at 99, a value no calculation here gives, so a debt that is still 99
        // has not been written.
        for (const char* code : {"P1", "P2", "P3"})
            database.insert(partner::table, {{partner::partner, code}, {partner::dlh, 99_d}});
        // P1: one invoice paid, one part-paid and overdue, one cancelled, one due yesterday.
        customer("OF1", "P1", 100_d, 100_d, today.addDays(-30));
        // Open by 250.50 - 50.25 = 200.25.
        customer("OF2", "P1", 250.50_d, 50.25_d, today.addDays(-4));
        customer("OF3", "P1", 999_d, 0_d, today.addDays(-30), today.addDays(-20));
        customer("OF4", "P1", 40_d, 0_d, today.addDays(-1));
        // A cancellation on the server's empty date counts as none.
        customer("OF5", "P2", 10_d, 0_d, today.addDays(10), QDate(1900, 1, 1));
        // P1 is a supplier too: due today, due tomorrow, part-paid, cancelled.
        supplier("DF1", "P1", 30_d, 0_d, today);
        supplier("DF2", "P1", 1000_d, 0_d, today.addDays(1));
        supplier("DF3", "P1", 80_d, 20_d, today.addDays(-5));
        supplier("DF4", "P1", 500_d, 0_d, today.addDays(-5), today.addDays(-2));
    }
    // An invoice without the last argument gets a null date, which means it was not cancelled.
    void customer(const char* id, const char* code, Decimal cena, Decimal platba, QDate due,
                  QDate storno = {}) {
        database.insert(odb_fakt::table, {{odb_fakt::pdoklad, id},
                                          {odb_fakt::partner, code},
                                          {odb_fakt::cena, cena},
                                          {odb_fakt::platba, platba},
                                          {odb_fakt::dat_splat, due},
                                          {odb_fakt::storno, storno}});
    }
    void supplier(const char* id, const char* code, Decimal cena, Decimal platba, QDate due,
                  QDate storno = {}) {
        database.insert(dod_fakt::table, {{dod_fakt::pdoklad, id},
                                          {dod_fakt::partner, code},
                                          {dod_fakt::cena, cena},
                                          {dod_fakt::platba, platba},
                                          {dod_fakt::dat_splat, due},
                                          {dod_fakt::storno, storno}});
    }
    // Codes are trimmed because a fixed-width column may return them padded with blanks. Using a
    // map lets a test compare all debts at once, whatever the order of the rows.
    std::map<QString, Decimal> debts() {
        std::map<QString, Decimal> all;
        for (const Record& row : database.select(partner::table))
            all[row.get(partner::partner).trimmed()] = row.get(partner::dlh);
        return all;
    }

    Data data{context};
};
ON_BOTH_ENGINES(Balances);

TEST_P(Balances, APartnersBalanceOverItsCustomerAndSupplierInvoices) {
    // Customers 200.25 + 40 open; suppliers due by today 30 + 60 the partner is owed.
    const struct {
        const char* name;
        // lof_splat limits the customer side to overdue invoices and ldf_splat the supplier side
        // to those already due. customer_only leaves the supplier side out.
        bool lof_splat, ldf_splat, customer_only;
        // By default the balance is 240.25 - 90 = 150.25 and the overdue part 200.25 - 90 =
        // 110.25. The 40 due yesterday is open but not part of the overdue sum. With ldf_splat
        // off, the 1000 due tomorrow joins the suppliers: 240.25 - 1090 = -849.75.
        Decimal balance, overdue;
    } cases[] = {
        {"as set by default", false, true, false, 150.25_d, 110.25_d},
        {"only the overdue customer invoices", true, true, false, 110.25_d, 110.25_d},
        {"supplier invoices before they are due", false, false, false, -849.75_d, -889.75_d},
        {"customer invoices alone", false, true, true, 240.25_d, 200.25_d},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        data.lof_splat = c.lof_splat;
        data.ldf_splat = c.ldf_splat;
        EXPECT_EQ(data.vypsaldo("P1", c.customer_only), c.balance);
        EXPECT_EQ(data.npohlpospl, c.overdue);
    }
    // The only invoice of P2 carries the date 1 January 1900 as its cancellation and still counts
    // in full.
    EXPECT_EQ(data.vypsaldo("P2"), 10_d);
    EXPECT_EQ(data.vypsaldo("P3"), 0_d);
    // P3 has no invoices and a balance of zero, so writing it would have replaced the 99.
    EXPECT_EQ(debts()["P3"], 99_d) << "asking about one partner writes nothing";
}

TEST_P(Balances, EveryPartnersDebtIsWrittenAndAFailedReadChangesNone) {
    // The run over all partners gives no balance of its own; its result is the debts in the table.
    // P3 is set to zero there although it has no invoice.
    EXPECT_EQ(data.vypsaldo(), 0_d);
    EXPECT_EQ(data.npohlpospl, 0_d);
    const std::map<QString, Decimal> written{{"P1", 150.25_d}, {"P2", 10_d}, {"P3", 0_d}};
    EXPECT_EQ(debts(), written);

    // An earlier run of one partner leaves its invoices read; a run that then cannot read the
    // invoices must not take them for everybody's.
    data.vypsaldo("P2");
    // Sets every debt to 5, which differs from all the calculated ones, so that any write by the
    // failed run would show.
    database.update(partner::table, {{partner::dlh, 5_d}}, {});
    database.drop_table(odb_fakt::table);
    EXPECT_EQ(data.vypsaldo(), 0_d);
    EXPECT_EQ(debts(), (std::map<QString, Decimal>{{"P1", 5_d}, {"P2", 5_d}, {"P3", 5_d}}));
    EXPECT_FALSE(workspace.is_open("_odbfa"));
}

class Unbilled : public CompanyTest {
protected:
    Unbilled() {
        // Partners A1 and A2 are invoiced at M; B stands alone.
        for (const auto& [code, place] : {std::pair{"M", ""}, {"A1", "M"}, {"A2", "M"}, {"B", ""}})
            database.insert(partner::table, {{partner::partner, code}, {partner::famiesto, place}});
        int n = 0;
        // The counter n gives each document an id of its own, D1, D2 and so on. The amounts differ
        // so much in size that a wrong sum tells which document was counted or missed.
        auto document = [&](const char* code, const char* direction, const char* kind,
                            Decimal selling, Decimal buying, const char* invoice = "",
                            const char* serial = "", bool archived = false) {
            using namespace skl_dokl;
            // The partner field is written with its namespace because partner alone could also
            // mean the namespace of the partner table.
            database.insert(table, {{id_dl, "D" + QString::number(++n)},
                                    {skl_dokl::partner, code},
                                    {pr_vyd, direction},
                                    {druh_poh, kind},
                                    {pr_cenadph, selling},
                                    {nak_cena, buying},
                                    {faktura, invoice},
                                    {inykluc, serial},
                                    {archiv, archived ? "2512" : ""}});
        };
        document("M", "V", "01", 10_d, 0_d);
        document("A1", "V", "01", 20_d, 0_d);
        document("A2", "V", "01", 40_d, 0_d);
        document("A2", "V", "01", 1000_d, 0_d, "FA1");  // Invoiced.
        document("A2", "V", "02", 2000_d, 0_d);         // Another kind of issue.
        document("B", "V", "01", 7_d, 0_d);
        document("A1", "P", "", 0_d, 100_d);
        document("A1", "P", "", 0_d, 200_d, "", "SN1");
        document("A2", "P", "", 0_d, 400_d, "", "", true);
        document("B", "P", "", 0_d, 50_d);
        document("B", "P", "", 0_d, 60_d, "FA2");
        // A2's order is marked done and must not be counted, so M with its members comes to 44 +
        // 11 = 55.
        for (const auto& [code, done, total] : {std::tuple{"A1", false, 11_d},
                                                {"A2", true, 22_d},
                                                {"M", false, 44_d},
                                                {"B", false, 88_d}})
            database.insert(o_zozprijsum::table, {{o_zozprijsum::obj_cislo, QString("O") + code},
                                                  {o_zozprijsum::partner, code},
                                                  {o_zozprijsum::real_ok, done},
                                                  {o_zozprijsum::cenacel, total}});
        // Receipts are kept at buying price and raised by this rate: 50 becomes 60. Issues are
        // summed as they stand.
        data.dph2 = 20_d;
    }
    Data data{context};
};
ON_BOTH_ENGINES(Unbilled);

TEST_P(Unbilled, AnInvoicingPlaceSumsItsMembersAndAPartnerItsPlace) {
    const bool server = GetParam() == Engine::Server;
    const struct {
        const char* name;
        QString partner, place;
        // Issues at M are 10 + 20 + 40 = 70, without the invoiced 1000 and the 2000 of kind 02.
        // Receipts are (100 + 400) * 1.2 = 600 at the place itself, but 100 * 1.2 = 120 for a
        // member, where the archived 400 is left out. For B the server also counts the invoiced
        // 60, so (50 + 60) * 1.2 = 132, while the local engine gives 50 * 1.2 = 60.
        Decimal issues, receipts, orders;
    } cases[] = {
        // A: receipts without a serial number, archived or not.
        {"the invoicing place itself", "M", "", 70_d, 600_d, 55_d},
        // B: receipts without a serial number and not archived.
        {"a member, by its place", "A1", "M", 70_d, 120_d, 55_d},
        // C on a server: as B; D locally: not invoiced and not archived.
        {"a partner alone", "B", "", 7_d, server ? 132_d : 60_d, 88_d},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(data.vypnfdod(c.partner, c.place), c.issues);
        EXPECT_EQ(data.vypnfpri(c.partner, c.place), c.receipts);
        EXPECT_EQ(data.vypnrobj(c.partner, c.place), c.orders);
    }
    // A failed query also returns a number, so the absence of messages confirms that the sums
    // above come from queries that worked.
    EXPECT_THAT(dialogs.take(), IsEmpty());
}

TEST_P(Unbilled, AFailedQueryIsToldAndCountsAsNothing) {
    database.drop_table(o_zozprijsum::table);
    // Zero could just as well mean that there are no open orders, so the message is the only sign
    // of the failure.
    EXPECT_EQ(data.vypnrobj("B"), 0_d);
    EXPECT_THAT(dialogs.take(), ElementsAre(Mentions("sa nepodarilo zistiť")));
}

class Archives : public CompanyTest {};
ON_BOTH_ENGINES(Archives);

TEST_P(Archives, TheLastArchiveListedIsTheOneThatMayBeUnlocked) {
    Data data(context);
    // A row in this table puts the user's lock on the archive it names. The server branch adds
    // another, because its archives are databases with names of their own.
    opendbf(context, e_arclock::table).append({{e_arclock::adresar, "UCT2412"}});
    opendbf(context, e_arclock::table).commit();
    if (GetParam() == Engine::Local) {
        const QDir company(oapp.caktadr);
        // The folders are made out of order and with one of another kind: the list must be sorted
        // by period and leave SER2401 out when U is asked for.
        for (const char* folder : {"UCT2412", "SER2401", "UCT2312"})
            ASSERT_TRUE(company.mkpath(QString("ARCHIV/") + folder));
    } else {
        for (const char* year : {"23", "24"})
            database.create_database(oapp.caktfirma + "_U" + year);
        // Asked about a year, the function answers whether that archive exists. Without a year it
        // returns no answer and fills the cursor _aktarc instead.
        EXPECT_EQ(data.kontrolaarchivu("U", 23), true);
        EXPECT_EQ(data.kontrolaarchivu("U", 22), false);
        opendbf(context, e_arclock::table).append({{e_arclock::adresar, oapp.caktfirma + "_U24"}});
        opendbf(context, e_arclock::table).commit();
    }
    EXPECT_EQ(data.kontrolaarchivu("U"), std::nullopt);
    Cursor& list = workspace["_aktarc"];
    QStringList rows;
    // Seven characters hold a whole local folder name such as UCT2312. A server name begins with
    // the company, so only its end is kept, and the checks look for the _U23 part.
    for (bool more = list.first(); more; more = list.next())
        rows << list.value("adresar").text().trimmed().right(7) + ' ' +
                    list.value("obdobie").text().trimmed() + ' ' +
                    (list.value("locksys").as<bool>() ? "system" : "-") + ' ' +
                    (list.value("lockuser").as<bool>() ? "user" : "-");
    // The older archive is locked by the system and has no user lock. The last one is free of the
    // system lock and carries only the user's, which is the one that may be lifted.
    if (GetParam() == Engine::Local)
        EXPECT_THAT(rows, ElementsAre("UCT2312 12/2023 system -", "UCT2412 12/2024 - user"));
    else
        EXPECT_THAT(rows,
                    ElementsAre(Mentions("_U23 2023 system -"), Mentions("_U24 2024 - user")));
}

}  // namespace
}  // namespace ravik

// The technicians' wages of a month in a company of 200,000 orders with 1,000,000 lines, against
// the engine summing the same figures per technician in one GROUP BY.

#include "measure.h"
#include "platform/core/error.h"
#include "platform/store/inserter.h"
#include "platform/store/transaction.h"
#include "schema/order_lines.h"
#include "schema/service_staff.h"
#include "schema/serviini.h"
#include "schema/stock.h"
#include "schema/zakazka.h"
#include "servis/prace.h"
#include "support/frame/company_test.h"

using namespace ravik;

namespace {

constexpr int orders = 200'000;
constexpr int lines_per_order = 5;
constexpr int technicians = 20;
// Together with the 730 days used below, this covers 2025 and 2026 exactly, so the measured month
// lies inside the data.
const QDate first_day(2025, 1, 1);

QString number_of(int order) {
    return QString::number(26'000'000 + order);
}

// One character in base 36 for each technician: remainders 0 to 9 give T0 to T9, and 10 to 19 give
// TA to TJ.
QString technician_of(int n) {
    return QString("T%1").arg(n % technicians, 1, 36).toUpper();
}

// Counts n from 1 to count, on which the arithmetic of the row functions below relies. Their
// values must follow the order of columns.
void fill(Database& database, const QString& table, const Fields& columns, int count,
          const std::function<Values(int)>& row) {
    Inserter rows{database, table, names_of(columns)};
    for (int n = 1; n <= count; ++n)
        rows.add(row(n));
    rows.finish();
}

void fill_company(Database& database) {
    Transaction filling{database};
    fill(database, v_technik::table,
         {v_technik::id_technik, v_technik::technik, v_technik::perc_vykon}, technicians,
         [](int n) -> Values {
             return {technician_of(n), "Technik " + QString::number(n), Decimal(10 + n % 5)};
         });
    // All three cards are marked as work. The order lines below use W1 and W2; their goods carry D
    // numbers, which have no card here.
    fill(database, druh_skl::table,
         {druh_skl::skl_cislo, druh_skl::praca, druh_skl::mer_jed, druh_skl::mzda}, 3,
         [](int n) -> Values {
             return {"W" + QString::number(n), true, "hod", Decimal(5)};
         });
    // Orders finished over two years, some 8,000 of them a month.
    fill(database, zakazka::table,
         {zakazka::zakazka, zakazka::stav, zakazka::typopravy, zakazka::id_technik,
          zakazka::dat_ukon, zakazka::ukoncenie, zakazka::garkat},
         orders, [](int n) -> Values {
             // Successive orders fall on successive days, about 274 orders to each day. A month
             // therefore draws its orders from the whole length of the table and not from one
             // block.
             const QDate day = first_day.addDays(n % 730);
             return {number_of(n),
                     n % 7 ? "U" : "K",
                     n % 3 ? "B" : "Z",
                     technician_of(n),
                     DateTime(day),
                     day,
                     "TV"};
         });
    fill(database, o_polozky::table,
         {o_polozky::id_obj, o_polozky::skl_cislo, o_polozky::druh, o_polozky::mnozstvo,
          o_polozky::cena, o_polozky::nak_cena, o_polozky::vykon, o_polozky::mzda,
          o_polozky::username, o_polozky::praca, o_polozky::typprace},
         orders * lines_per_order, [](int n) -> Values {
             const int order = (n + lines_per_order - 1) / lines_per_order;
             const int kind = n % lines_per_order;
             const bool work = kind < 2;
             return {number_of(order),
                     work ? "W" + QString::number(kind + 1) : "D" + QString::number(n % 50),
                     work ? "Práca" : "Náhradný diel",
                     Decimal(1 + n % 3),
                     Decimal::scaled(1000 + n % 5000, 2),
                     Decimal::scaled(500 + n % 2000, 2),
                     Decimal(work ? 2 : 0),
                     Decimal(work ? 3 : 0),
                     technician_of(order + kind),
                     work,
                     kind == 4 ? "P" : ""};
         });
    filling.commit();
}

}  // namespace

int main() {
    const TestInstallation installation{Engine::Local};
    Workstation station{installation};
    // The context takes a progress object as well; this one must live as long as the context does.
    Progress unseen;
    const Context context{station.oapp,  station.workspace, station.settings,
                          station.clock, station.dialogs,   unseen};
    fill_company(station.database);
    station.settings.set(v_vypmzd, 2);
    station.settings.set(v_mzdc, 3);

    const QDate from(2026, 2, 1), to(2026, 2, 28);
    // Each round makes a new Prace, so no sums carry over from the round before. The period and
    // lmzdy must be set before sumid_technik() starts the summing.
    const Work summary = [&] {
        Prace prace(context);
        prace.zac_ob = from;
        prace.kon_ob = to;
        prace.lmzdy = true;  // a wage run, which leaves the orders' totals as they are
        prace.sumid_technik();
        // An empty summary would be quick and would look like a good result, so it stops the
        // bench.
        if (prace.sumzaktech->empty())
            throw Error("The summary has found no work.");
    };
    // The same sums of the same lines, grouped by technician: a local summary reads every order
    // and every line, whatever the period.
    const Sql grouped(
        "SELECT p.\"username\", SUM(CASE WHEN p.\"praca\" = 1 THEN p.\"mnozstvo\" * p.\"cena\" "
        "ELSE 0 END), SUM(CASE WHEN p.\"praca\" = 0 THEN p.\"mnozstvo\" * p.\"cena\" ELSE 0 END), "
        "SUM(p.\"vykon\" * p.\"mnozstvo\"), SUM(p.\"mzda\" * p.\"mnozstvo\"), "
        "SUM(p.\"mnozstvo\"), COUNT(DISTINCT z.\"zakazka\") FROM \"zakazka\" z JOIN "
        "\"o_polozky\" p ON p.\"id_obj\" = z.\"zakazka\" GROUP BY p.\"username\"");
    const Work bare = [&] {
        if (station.database.query(grouped).empty())
            throw Error("The GROUP BY has found no work.");
    };
    // The first 3 is the number of rounds, fewer than the default because each one reads a million
    // lines on either side. The second 3 is the limit: the summary may take three times as long as
    // the bare query.
    report("prace: wages per technician of 200,000 orders / SQL GROUP BY of the same sums",
           time_ratio(summary, bare, 3), 3);
    // An absolute limit in megabytes, not a ratio. The figure covers the whole process, so it
    // includes what was already held before the summary began.
    report("prace: memory of the wages per technician", peak_megabytes(summary), 200, "MB");
}

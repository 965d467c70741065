// The stock levels of 100,000 cards recomputed from 2,000,000 movements on the server.

#include "measure.h"
#include "schema/stock.h"
#include "sqlproc/s_sqlproc.h"
#include "support/frame/company_test.h"

using namespace ravik;

// Builds a company with 100,000 cards and 200,000 documents of ten movements each, then times
// sql_aktstav() against one plain GROUP BY over the same movements. The rows are generated inside
// the server by generate_series. The first ratio is taken with the levels already filled, the
// second with them zeroed before each round, and check() ends the run when too few levels came
// out.
int main() {
    constexpr int cards = 100'000, documents = 200'000, lines_each = 10;
    const TestInstallation installation{Engine::Server};
    Workstation station{installation};
    Database& company = station.database;
    for (const QString code : {"1", "2"}) {
        company.insert(sklady::table, {{sklady::sklad, code}});
        company.add_column(druh_skl::table, {"stav" + code, types::quantity});
    }
    company.execute(
        Sql("INSERT INTO druh_skl (skl_cislo, druh) SELECT 'K' || to_hex(g), 'Karta' FROM "
            "generate_series(1, ?) g",
            {cards}));
    // Receipts, issues and transfers from "1" to "2", and now and then into the order warehouse.
    company.execute(Sql("INSERT INTO skl_dokl (id_dl, pr_vyd, sklad, csklad, datum) SELECT 'D' || "
                        "g, CASE g % 5 WHEN 0 THEN 'R' WHEN 1 THEN 'V' WHEN 2 THEN 'V' ELSE 'P' "
                        "END, '1', CASE WHEN g % 10 = 5 THEN 'XXX' ELSE '2' END, DATE '2026-01-01' "
                        "+ (g % 300)::int FROM generate_series(1, ?) g",
                        {documents}));
    // g runs from 10 to 2,000,009, so g / 10 gives each of D1 to D200000 ten lines: 10 to 19
    // belong to D1. g % cards + 1 stays within 1 to 100,000, the range of the cards above, and
    // must use the same hex form.
    company.execute(
        Sql("INSERT INTO skl_poh (id_dl, skl_cislo, pr_vyd, mnozstvo) SELECT 'D' || "
            "(g / ?), 'K' || to_hex(g % ? + 1), CASE WHEN g % 7 = 0 THEN 'P' ELSE 'V' END, "
            "g % 9 + 1 FROM generate_series(?, ?) g",
            {lines_each, cards, lines_each, (documents + 1) * lines_each - 1}));
    company.execute("ANALYZE");

    S_sqlproc stock(station.context);
    const auto recomputed = [&] { require(station.dialogs, stock.sql_aktstav()); };
    // A yardstick of cost, not of correctness: csklad is ignored, so the receiving side of a
    // transfer is not summed.
    const auto summed = [&] {
        company.query(Sql("SELECT p.skl_cislo, d.sklad, SUM(CASE WHEN d.pr_vyd = 'V' THEN "
                          "-p.mnozstvo ELSE p.mnozstvo END) FROM skl_poh p JOIN skl_dokl d ON "
                          "d.id_dl = p.id_dl GROUP BY p.skl_cislo, d.sklad"));
    };
    const auto check = [&] {
        if (company.query_value("SELECT COUNT(*) FROM druh_skl WHERE stav <> 0").as<qint64>() <
            cards / 2)
            throw Error("The levels were not recomputed.");
    };
    recomputed();
    check();
    report("stock: levels of 100,000 cards from 2,000,000 movements / a bare GROUP BY of them",
           time_ratio(recomputed, summed, 3), 2);
    // The same when every card's levels have to be written anew, which a recomputation does
    // after they were lost. Best of three rounds, as the first figure.
    double best = 0, bare = 0;
    for (int round = 0; round < 3; ++round) {
        // Zeroed outside the timed part; a recomputation that wrote nothing would then fail
        // check().
        company.execute("UPDATE druh_skl SET stav = 0, stav1 = 0, stav2 = 0, stavxxx = 0");
        const double taken = seconds(recomputed), summing = seconds(summed);
        check();
        // Round 0 sets the value, because a minimum against the initial 0 would stay 0.
        best = round == 0 ? taken : std::min(best, taken);
        bare = round == 0 ? summing : std::min(bare, summing);
    }
    report("stock: the same with every level written anew / a bare GROUP BY", best / bare, 3);
}

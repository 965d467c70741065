#include "schema/charts.h"

#include "schema/catalogue.h"
#include "schema/order_codes.h"
#include "schema/zakazka.h"

namespace ravik {

namespace grafy {

/// The orders counted by their state, under the states' names.
static QString orders_by_state_query() {
    QString names;
    for (const CodeName& state : order_states)
        names += QString(" WHEN '%1' THEN '%2'").arg(state.code, QString::fromUtf8(state.name));
    return "SELECT CASE stav" + names + " ELSE stav END AS nazov, COUNT(*) AS pocet FROM " +
           QString(zakazka::table) + " GROUP BY stav ORDER BY stav";
}

static TableDeclaration declaration() {
    return {
        .structure = {table,
                      {kod, nazov, programsql, programfox, charttype, type, elevation, rotation,
                       barshape, ghlavicka, gpata, lhlavicka, lpata, llegenda},
                      {{"kod", "kod", TagKind::Primary}}},
        .caption = "Grafy",
        .is_code_table = true,
        .starting_rows = {{{kod, orders_by_state},
                           {nazov, "Zákazky podľa stavu"},
                           {programsql, orders_by_state_query()},
                           {charttype, 54},
                           {type, -4100},
                           {ghlavicka, "Zákazky podľa stavu"},
                           {gpata, "Počet zákaziek"},
                           {lhlavicka, true},
                           {lpata, true}}},
    };
}

}  // namespace grafy

void declare_charts(Catalogue& all) {
    all.tables.push_back(grafy::declaration());
}

}  // namespace ravik

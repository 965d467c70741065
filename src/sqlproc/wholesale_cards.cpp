/*
 * Empties the remote card table and refills it from the local cards that are not marked as unused,
 * adding one value from the group of each card.
 */
#include "frame/startapp.h"
#include "schema/eshop.h"
#include "schema/eshop_remote.h"
#include "schema/stock.h"
#include "sqlproc/eshop_statements.h"
#include "sqlproc/s_sqlproc.h"

namespace ravik {

using namespace eshop;

bool S_sqlproc::web_vokarty() {
    if (!web_link_ok)
        return false;
    const QString cards = remote(eshop_db::web_druh_skl::table);
    Filled rows =
        one_to_one("d", {"skl_cislo", "druh", "p_ci", "p_cdi", "mer_jed", "skupina", "wskupina"});
    // The left join keeps a card whose group is not found; its obrskup is then NULL and is sent
    // through or_empty.
    rows.emplace_back("obrskup", or_empty(column("g", "obrskup")));
    for (const char* same : {"balenie", "rpe", "stav4", "vaha"})
        rows.emplace_back(same, column("d", same));
    Sql chosen = Sql(column("d", "nepouzivat") + " = 0");
    // A blank setting excludes nobody. Otherwise NULL needs its own test: in SQL, NULL <> 'X' is
    // not true, so cards without a pos_dod would drop out.
    if (const QString excluded = context_.settings[web_vylucdod].trimmed(); !excluded.isEmpty())
        chosen = chosen && Sql("(" + column("d", "pos_dod") + " IS NULL OR " +
                                   trimmed(column("d", "pos_dod")) + " <> ?)",
                               {excluded});
    return run({Sql("DELETE FROM " + cards),
                insert_select(cards, rows,
                              Sql(" FROM " + quoted(druh_skl::table) + " AS d LEFT JOIN " +
                                  quoted(skl_skup::table) + " AS g ON " +
                                  same_key(column("g", "skupina"), column("d", "skupina"))) +
                                  where(chosen))});
}

}  // namespace ravik

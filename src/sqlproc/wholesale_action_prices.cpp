/*
 * Replaces the contents of two remote promotion tables: one gets the promotions of type "P" in the
 * wholesale warehouse that end today or later, the other their prices. Both inserts rest on the
 * same condition, so a price row goes over only with a promotion that goes too. Each table is
 * emptied before the insert that refills it.
 */
#include "frame/startapp.h"
#include "schema/eshop.h"
#include "schema/eshop_remote.h"
#include "sqlproc/eshop_statements.h"
#include "sqlproc/s_sqlproc.h"

namespace ravik {

using namespace eshop;

namespace {

/// The wholesale shop sells from warehouse 4.
constexpr auto wholesale_warehouse = "4";

}  // namespace

bool S_sqlproc::web_voakcceny() {
    if (!web_link_ok)
        return false;
    const QString actions = remote(eshop_db::web_akcie::table);
    const QString prices = remote(eshop_db::web_akcie_ceny::table);
    // A promotion that has not begun yet is sent as well.
    const Sql chosen =
        Sql(column("a", "dkonakc") + " >= " + today() + " AND " + column("a", "n_p") +
                " = 'P' AND " + trimmed(column("a", "sklad")) + " = ?",
            {wholesale_warehouse});
    // The condition names its columns through the alias a, so this subquery must call its table a
    // as well.
    const Sql chosen_ids = "SELECT " + column("a", "id_akcia") + " FROM " +
                           quoted(s_akcceny::table) + " AS a WHERE " + chosen;
    // One list in a fixed order: an insert ahead of its delete would lose the rows just sent.
    return run({Sql("DELETE FROM " + actions),
                insert_select(actions,
                              one_to_one("a", {"id_akcia", "partner", "popis", "partskup",
                                               "partret", "vypredaj", "dzacakc", "dkonakc"}),
                              " FROM " + quoted(s_akcceny::table) + " AS a WHERE " + chosen),
                Sql("DELETE FROM " + prices),
                insert_select(prices, one_to_one("c", {"id_akcia", "skl_cislo", "p_c", "p_cd"}),
                              " FROM " + quoted(druh_skl_ceny::table) + " AS c WHERE " +
                                  column("c", "id_akcia") + " IN (" + chosen_ids + ")")});
}

}  // namespace ravik

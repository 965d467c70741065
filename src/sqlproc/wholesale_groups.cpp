/*
 * Empties the remote table of stock groups and refills it with the local groups that pass one of
 * two flags.
 */
#include "frame/startapp.h"
#include "schema/eshop.h"
#include "schema/eshop_remote.h"
#include "sqlproc/eshop_statements.h"
#include "sqlproc/s_sqlproc.h"

namespace ravik {

using namespace eshop;

bool S_sqlproc::web_voskup() {
    if (!web_link_ok)
        return false;
    const QString groups = remote(eshop_db::web_skl_skup::table);
    Filled rows = one_to_one("g", {"skupina", "parent"});
    // The names differ on the two sides, so this pair cannot go through one_to_one.
    rows.emplace_back("key_", column("g", "key"));
    for (const char* same : {"obrskup", "webcen", "text", "text_full"})
        rows.emplace_back(same, column("g", same));
    // Either flag is enough: a group with zakzobr 1 and webcen 1 is still sent.
    return run(
        {Sql("DELETE FROM " + groups),
         insert_select(groups, rows,
                       Sql(" FROM " + quoted(skl_skup::table) + " AS g WHERE " +
                           column("g", "zakzobr") + " = 0 OR " + column("g", "webcen") + " = 1"))});
}

}  // namespace ravik

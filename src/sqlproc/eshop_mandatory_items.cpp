#include "frame/startapp.h"
#include "schema/eshop.h"
#include "schema/eshop_remote.h"
#include "sqlproc/eshop_statements.h"
#include "sqlproc/s_sqlproc.h"

namespace ravik {

using namespace eshop;

bool S_sqlproc::web_akczp(const std::optional<qint64>& action) {
    if (!web_link_ok)
        return false;
    const QString actions = remote(eshop_db::web_akczp::table);
    const QString items = remote(eshop_db::web_akczppol::table);
    const Sql chosen = action ? Sql(column("a", "id_akczp") + " = ?", {*action})
                              : Sql(column("a", "dkonakc") + " > " + today());
    const Sql replaced = action ? Sql(quoted("id_akcia") + " = ?", {*action}) : Sql();
    Filled action_rows = {{"id_akcia", column("a", "id_akczp")}};
    for (const char* same : {"partner", "partskup", "partret", "dzacakc", "dkonakc"})
        action_rows.emplace_back(same, column("a", same));
    const Sql chosen_ids = "SELECT " + column("a", "id_akczp") + " FROM " + quoted(s_akczp::table) +
                           " AS a WHERE " + chosen;
    return run({"DELETE FROM " + actions + where(replaced),
                insert_select(actions, action_rows,
                              " FROM " + quoted(s_akczp::table) + " AS a WHERE " + chosen),
                "DELETE FROM " + items + where(replaced),
                insert_select(items,
                              {{"id_akcia", column("i", "id_akczp")},
                               {"skl_cislo", column("i", "skl_cislo")}},
                              " FROM " + quoted(s_akczppol::table) + " AS i WHERE " +
                                  column("i", "id_akczp") + " IN (" + chosen_ids + ")")});
}

}  // namespace ravik

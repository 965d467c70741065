#include "frame/startapp.h"
#include "schema/eshop.h"
#include "schema/eshop_remote.h"
#include "sqlproc/eshop_statements.h"
#include "sqlproc/s_sqlproc.h"

namespace ravik {

using namespace eshop;

bool S_sqlproc::web_akcm(const std::optional<qint64>& action) {
    if (!web_link_ok)
        return false;
    const QString actions = remote(eshop_db::web_akcm::table);
    const QStringList columns = {
        "id_akcia", "popis",      "partner",   "partskup",   "partret",    "dzacakc",
        "dkonakc",  "psklcis1",   "mn_psklc1", "psklcis2",   "mn_psklc2",  "pskupiny",
        "mn_pskup", "pskskc",     "mn_pskskc", "osklcis1",   "osklcis2",   "osklcis3",
        "ocena1",   "ocena2",     "ocena3",    "omnozstvo1", "omnozstvo2", "omnozstvo3",
        "letak",    "letak_file", "letak_typ", "id_objtyp",  "typakc"};
    // An action that ends today is over for the e-shop; one that has not begun is shown.
    const Sql chosen = action ? Sql(column("a", "id_akcia") + " = ?", {*action})
                              : Sql(column("a", "dkonakc") + " > " + today());
    const Sql replaced = action ? Sql(quoted("id_akcia") + " = ?", {*action}) : Sql();
    return run({"DELETE FROM " + actions + where(replaced),
                insert_select(actions, one_to_one("a", columns),
                              " FROM " + quoted(s_akcm::table) + " AS a WHERE " + chosen)});
}

}  // namespace ravik

#include "frame/startapp.h"
#include "schema/eshop.h"
#include "schema/eshop_remote.h"
#include "sqlproc/eshop_statements.h"
#include "sqlproc/s_sqlproc.h"

namespace ravik {

using namespace eshop;

bool S_sqlproc::web_farby() {
    if (!web_link_ok)
        return false;
    const QString colours = remote(eshop_db::web_s_velfar::table);
    return run({Sql("DELETE FROM " + colours),
                insert_select(colours, one_to_one("f", {"id_color", "farba", "nazov"}),
                              Sql(" FROM " + quoted(s_velfar::table) + " AS f"))});
}

}  // namespace ravik

#include "frame/startapp.h"
#include "schema/eshop.h"
#include "schema/eshop_remote.h"
#include "sqlproc/eshop_statements.h"
#include "sqlproc/s_sqlproc.h"

namespace ravik {

using namespace eshop;

bool S_sqlproc::web_parametre() {
    if (!web_link_ok)
        return false;
    const QString parameters = remote(eshop_db::web_s_esh_par::table);
    return run({Sql("DELETE FROM " + parameters),
                insert_select(parameters, one_to_one("p", {"id_par", "par_name"}),
                              Sql(" FROM " + quoted(s_esh_par::table) + " AS p"))});
}

}  // namespace ravik

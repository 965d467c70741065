#include "frame/startapp.h"
#include "schema/eshop_remote.h"
#include "sqlproc/eshop_statements.h"
#include "sqlproc/s_sqlproc.h"

namespace ravik {

using namespace eshop;

bool S_sqlproc::web_ceny() {
    if (!web_link_ok)
        return false;
    stage("Ceny skladových kariet...");
    const Filled prices =
        one_to_one("d", {"p_ci", "p_cdi", "p_cii", "p_cdii", "p_ciii", "p_cdiii"});
    if (!run({update_from_cards(company(), remote(eshop_db::web_druh_skl::table), prices)})) {
        context_.dialogs.stop("Chyba pri aktualizácií cien skladových kariet...");
        return false;
    }
    return true;
}

}  // namespace ravik

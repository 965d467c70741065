#include "frame/startapp.h"
#include "schema/eshop_remote.h"
#include "sqlproc/eshop_statements.h"
#include "sqlproc/s_sqlproc.h"

namespace ravik {

using namespace eshop;

bool S_sqlproc::web_stavy() {
    if (!web_link_ok)
        return false;
    stage("Stavy skladových kariet...");
    const auto stock = sent_stock(true);
    if (!stock ||
        !run({update_from_cards(company(), remote(eshop_db::web_druh_skl::table),
                                {{"stav", not_negative(*stock, 10)},
                                 {"stsklext", not_negative(column("d", "stsklext"), 12)}})})) {
        context_.dialogs.stop("Chyba pri aktualizácií stavov skladových kariet...");
        return false;
    }
    return true;
}

}  // namespace ravik

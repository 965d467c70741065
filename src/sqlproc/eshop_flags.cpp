#include "frame/startapp.h"
#include "schema/eshop_remote.h"
#include "schema/stock.h"
#include "sqlproc/eshop_statements.h"
#include "sqlproc/s_sqlproc.h"

namespace ravik {

using namespace eshop;

bool S_sqlproc::web_topnew() {
    if (!web_link_ok)
        return false;
    stage("TOP položky a novinky...");
    const QString cards = remote(eshop_db::web_druh_skl::table);
    const auto flagged = [&](const QString& flag) {
        return Sql("UPDATE " + cards + " SET " + quoted(flag) + " = 1 WHERE " +
                   trimmed(quoted("skl_cislo")) + " IN (SELECT " + trimmed(quoted("skl_cislo")) +
                   " FROM " + quoted(druh_skl::table) + " WHERE " + quoted(flag) + " = 1)");
    };
    if (!run(
            {Sql("UPDATE " + cards + " SET " + quoted("wtop") + " = 0, " + quoted("wnew") + " = 0"),
             flagged("wtop"), flagged("wnew")})) {
        context_.dialogs.stop("Chyba pri odosielaní TOP položiek...");
        return false;
    }
    return true;
}

}  // namespace ravik

/*
 * Refreshes the remote partners from the local ones, in one of several column layouts picked by a
 * setting. Rows that belong to the e-shop survive the delete, and the insert then leaves out local
 * partners whose codes they occupy.
 */
#include "frame/startapp.h"
#include "schema/eshop.h"
#include "schema/eshop_remote.h"
#include "schema/partner.h"
#include "sqlproc/eshop_statements.h"
#include "sqlproc/s_sqlproc.h"

namespace ravik {

using namespace eshop;

bool S_sqlproc::web_vopartner() {
    if (!web_link_ok)
        return false;
    const int layout = context_.settings[web_partvar];
    // Only layout 1 has a table of its own; layouts 0 and 2 write to the same one but fill
    // different columns.
    const QString partners =
        remote(layout == 1 ? eshop_db::web_vpartner::table : eshop_db::web_partner::table);
    Filled rows = one_to_one("p", {"partner", "nazov", "adresa", "mesto", "psc", "e_mail"});
    QString from = " FROM " + quoted(partner::table) + " AS p";
    if (layout == 0) {
        rows.emplace_back("pskupina", column("p", "pskupina"));
        rows.emplace_back("ico", column("p", "ico"));
    } else {
        for (const char* same : {"region", "pskupina"})
            rows.emplace_back(same, column("p", same));
        rows.emplace_back("partret", column("p", "id_obret"));
        for (const char* same : {"ico", "vip"})
            rows.emplace_back(same, column("p", same));
        if (layout == 2) {
            rows.emplace_back("rozvdni", or_empty(column("r", "dni")));
            from += " LEFT JOIN " + quoted(skl_rozv::table) + " AS r ON " +
                    same_key(column("r", "rozvoz"), column("p", "rozvoz"));
        }
        rows.emplace_back("famiesto", column("p", "famiesto"));
        if (layout == 2)
            for (const char* same : {"telefon", "telefon2", "telefon3"})
                rows.emplace_back(same, column("p", same));
    }
    // The e-shop keeps its own partners, whose codes begin with "Z"; a company's partner of such
    // a code that it still holds is not sent again.
    const QString kept = trimmed(quoted("partner")) + " LIKE 'Z%'";
    // This runs after the delete, when only kept rows remain. The LIKE also holds NULL codes out
    // of the list; a single NULL in it would make NOT IN reject every partner.
    QString chosen = trimmed(column("p", "partner")) + " NOT IN (SELECT " +
                     trimmed(quoted("partner")) + " FROM " + partners + " WHERE " + kept + ")";
    if (layout == 2)
        chosen += " AND RTRIM(" + column("p", "druh_part") + ") LIKE '%D' AND " +
                  or_empty(trimmed(column("p", "region"))) + " <> ''";
    // A NULL code is named separately, since NOT (NULL LIKE 'Z%') is itself NULL and would leave
    // the row in place.
    return run({Sql("DELETE FROM " + partners + " WHERE " + quoted("partner") +
                    " IS NULL OR NOT (" + kept + ")"),
                insert_select(partners, rows, Sql(from + " WHERE " + chosen))});
}

}  // namespace ravik

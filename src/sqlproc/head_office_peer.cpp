/*
 * Looks up a connection row by its number and loads it into the members that the link is built
 * from, unsealing the password on the way.
 */
#include "frame/startapp.h"
#include "schema/web_exchange.h"
#include "sqlproc/s_sqlproc.h"

namespace ravik {

std::optional<Record> S_sqlproc::find_peer(Database& company, const QString& number) {
    if (!company.has_table(terminal::table))
        return std::nullopt;
    // Read in id_riadok order, so of two rows with one number the first wins.
    for (const Record& row : company.select(terminal::table, {}, "id_riadok"))
        if (row.get(terminal::cislo).trimmed() == number.trimmed())
            return row;
    return std::nullopt;
}

void S_sqlproc::take_peer(const Record& peer) {
    web_id = peer.get(terminal::sqldata).trimmed();
    web_iplink = peer.get(terminal::sqlserver).trimmed();
    web_user = peer.get(terminal::sqluser).trimmed();
    web_pass = context_.oapp.unseal(peer.get(terminal::sqlpass)).trimmed();
    sklad = peer.get(terminal::sklad);
}

}  // namespace ravik

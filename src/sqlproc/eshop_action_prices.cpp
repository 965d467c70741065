/*
 * Rebuilds the e-shop's card prices, actions and action prices from the company's tables in one
 * batch. Each remote table is emptied before its rows are inserted, and the agreed prices are
 * added after the running actions to the same two tables.
 */
#include "frame/startapp.h"
#include "schema/eshop.h"
#include "schema/eshop_remote.h"
#include "sqlproc/eshop_statements.h"
#include "sqlproc/s_sqlproc.h"

namespace ravik {

using namespace eshop;

bool S_sqlproc::web_akcceny() {
    if (!web_link_ok)
        return false;
    const QString card_prices = remote(eshop_db::web_druh_skl_akcia::table);
    const QString actions = remote(eshop_db::web_akcie::table);
    const QString action_prices = remote(eshop_db::web_akcie_ceny::table);
    // Both ends count: an action whose first and last day are today runs. A NULL in either column
    // leaves the row out.
    const QString running_days = column("a", "dzacakc") + " <= " + today() + " AND " + today() +
                                 " <= " + column("a", "dkonakc");
    Sql running = Sql(running_days + " AND " + column("a", "n_p") + " = 'P'");
    // The warehouse narrows only the actions and their prices; the card prices and the agreed
    // prices are sent for every warehouse.
    if (context_.settings[web_akcsklad])
        running = running && Sql(trimmed(column("a", "sklad")) + " = ?", {sklad.trimmed()});
    // Built from the same condition as the actions, so a price is sent only with an action that
    // goes too. The condition names its columns through the alias a, which every query using it
    // must declare.
    const Sql running_ids = "SELECT " + column("a", "id_akcia") + " FROM " +
                            quoted(s_akcceny::table) + " AS a WHERE " + running;
    const QStringList action_columns = {"id_akcia", "partner",  "popis",   "partskup",
                                        "partret",  "vypredaj", "dzacakc", "dkonakc"};
    const QStringList price_columns = {"id_akcia", "skl_cislo", "p_c", "p_cd"};
    // Agreed prices hold until their last day.
    const QString agreed = " FROM " + quoted(druh_skl_dohceny::table) + " AS a WHERE " + today() +
                           " <= " + column("a", "dkonakc");
    // The agreed prices fill the action columns without vypredaj, which the INSERT then leaves
    // unnamed.
    QStringList agreed_actions = action_columns;
    agreed_actions.removeAll("vypredaj");
    // The running actions and the agreed prices replace the e-shop's together or not at all.
    return run(
        {Sql("DELETE FROM " + card_prices),
         insert_select(card_prices, one_to_one("a", {"skl_cislo", "p_c", "p_cd"}),
                       Sql(" FROM " + quoted(s_akcieweb::table) + " AS a WHERE " + running_days)),
         Sql("DELETE FROM " + actions),
         insert_select(actions, one_to_one("a", action_columns),
                       " FROM " + quoted(s_akcceny::table) + " AS a WHERE " + running),
         Sql("DELETE FROM " + action_prices),
         insert_select(action_prices, one_to_one("c", price_columns),
                       " FROM " + quoted(druh_skl_ceny::table) + " AS c WHERE " +
                           column("c", "id_akcia") + " IN (" + running_ids + ")"),
         insert_select(actions, one_to_one("a", agreed_actions), Sql(agreed)),
         insert_select(action_prices, one_to_one("a", price_columns), Sql(agreed))});
}

}  // namespace ravik

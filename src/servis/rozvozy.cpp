/*
 * Reads the six lists of the run planning from the company's server in one call. Each query goes
 * through `attempt`, which turns a store failure into a missing list so that the next one is still
 * read. Only the stops depend on the day asked for; the other lists show what is waiting at the
 * moment of the call. The three order lists share the column list and joins of `list_a` and differ
 * in their transport column and conditions.
 */
#include "servis/rozvozy.h"

#include "frame/error_handling.h"
#include "frame/opendbf.h"
#include "platform/store/errors.h"
#include "schema/serviini.h"
#include "schema/zakazka.h"

#include <chrono>

namespace ravik {
namespace {

using namespace std::chrono_literals;

/// The order's columns of the lists of collection, delivery and transfer, in their order.
QString list_a(const char* transport) {
    QStringList columns;
    for (const char* column :
         {"zakazka", "partner", "datum", "typopravy", "firma", "meno", "adresa", "mesto", "psc",
          "telefon", "e_mail", "vyr_cislo", "typ", "druh", "intcgar", "loc_id"})
        columns << QString("z.\"%1\"").arg(column);
    columns << "d.\"id_obj\""
            << "d.\"id_rozvoz\""
            << "d.\"id_rozvpor\""
            << "z.\"doprvyd\""
            << "p.\"rozvoz\""
            << "z.\"stav\""
            << "z.\"loc_id\" AS \"loc_id2\"";
    // The last `%1` stays open for the caller, who puts in `doprprij` or `doprvyd`. "JOIN" drops
    // an order whose transport method is not in `v_preprava`; "LEFT JOIN" keeps it with an empty
    // `rozvoz`. An order with several rows in `o_dokl` appears once for each.
    return "SELECT " + columns.join(", ") +
           " FROM \"zakazka\" z LEFT JOIN \"o_dokl\" d ON d.\"zakazka\" = z.\"zakazka\" " +
           QString(transport) + " \"v_preprava\" p ON p.\"doprvyd\" = z.\"%1\"";
}

/// The runs serve the transport method.
Sql served() {
    // The condition names the alias `p`, so a query that uses it must join `v_preprava` under that
    // name.
    return compare("p.\"lrozv\"", Comparison::Equal, true);
}

}  // namespace

Rozvozy::Rozvozy(const Context& context) : context_(context) {}

std::optional<Records> Rozvozy::attempt(const Sql& query) const {
    try {
        // Only a `StoreError` is turned into a missing list; any other exception ends the whole
        // loading.
        return database_of(context_, zakazka::table).query(query);
    } catch (const StoreError& error) {
        // The planning shows what it could read; the list that failed stays missing.
        log_error(context_.oapp, error.text());
        return std::nullopt;
    }
}

void Rozvozy::natiahnirozvozy(QDate day) {
    // The check comes before any list is touched, so a refusal leaves the earlier lists as they
    // were.
    if (!database_of(context_, zakazka::table).is_server())
        throw Error("Plánovanie rozvozov pracuje len vo firme na serveri.");
    // The left join keeps a run that has no stops yet, as one row with empty stop columns.
    rozvpolden =
        attempt(Sql("SELECT r.\"datum\", s.* FROM \"o_rozvozy\" r LEFT JOIN \"o_rozvpol\" s ON "
                    "s.\"id_rozvoz\" = r.\"id_rozvoz\" WHERE ") +
                compare("r.\"datum\"", Comparison::Equal, day) + " ORDER BY r.\"id_rozvoz\"");

    const Notice notice(context_.dialogs, "Kontrola dat...");
    context_.clock.pause(500ms);
    const QString centres = context_[v_rozvstr].trimmed();
    // The centres narrow the collections and deliveries only; transfers and web orders are listed
    // for all centres.
    const Sql of_centres = compare_beginning("z.\"stredisko\"", centres);
    rozv_call = attempt(Sql(list_a("JOIN").arg("doprprij")) + " WHERE " + served() + " AND " +
                        compare("z.\"stav\"", Comparison::Equal, QString("P")) + " AND " +
                        compare("z.\"loc_id\"", Comparison::Equal, QString()) + " AND " +
                        of_centres + " ORDER BY z.\"zakazka\"");
    // The brackets matter because AND binds tighter than OR: without them, orders in state K would
    // be listed from every centre, and those in H even where the runs do not serve their method.
    rozv_ukon = attempt(Sql(list_a("JOIN").arg("doprvyd")) + " WHERE " + served() + " AND (" +
                        compare("z.\"stav\"", Comparison::Equal, QString("K")) + " OR " +
                        compare("z.\"stav\"", Comparison::Equal, QString("H")) + ") AND " +
                        of_centres + " ORDER BY z.\"zakazka\"");
    // A transfer goes to one of the services of `v_servisy`, which is what the order's transfer
    // target names; its run is that of the return method.
    rozv_prev = attempt(Sql(list_a("LEFT JOIN").arg("doprvyd")) + " WHERE " +
                        compare("z.\"loc_tmp\"", Comparison::NotEqual, QString()) +
                        " AND z.\"loc_tmp\" IN (SELECT v.\"id_servis\" FROM \"v_servisy\" v)"
                        " ORDER BY z.\"zakazka\"");
    QStringList request;
    for (const char* column :
         {"zakazka", "partner", "datum", "typopravy", "firma", "meno", "adresa", "mesto", "psc",
          "telefon", "e_mail", "vyr_cislo", "typ", "druh", "termin", "doprvyd", "poznamka"})
        request << QString("w.\"%1\"").arg(column);
    // Web orders come from their own table, not from `zakazka`, so they have their own column list
    // and need no state condition.
    rozv_obj = attempt(Sql("SELECT " + request.join(", ") +
                           ", p.\"rozvoz\" FROM \"web_zakexp\" w JOIN \"v_preprava\" p ON "
                           "p.\"doprvyd\" = w.\"doprprij\" WHERE ") +
                       served() + " ORDER BY w.\"zakazka\"");
    rozv_part =
        attempt(Sql("SELECT * FROM \"partner\" WHERE ") +
                compare("\"rozvoz\"", Comparison::NotEqual, QString()) + " ORDER BY \"partner\"");
}

}  // namespace ravik

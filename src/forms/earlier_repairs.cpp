/*
 * Finds earlier orders of a device by its serial number, asking the current orders first and the
 * archive only when those yield nothing. The two sources are thus not mixed in one answer.
 */
#include "forms/earlier_repairs.h"

#include "frame/error_handling.h"
#include "platform/core/text.h"
#include "schema/service_registers.h"
#include "schema/zakazka.h"

namespace ravik {
namespace {

Records repairs_in(Database& database, const QString& table, const QString& serial,
                   const QString& maker) {
    QStringList columns =
        names_of({zakazka::zakazka, zakazka::vyr_cislo, zakazka::vyrobca, zakazka::typ,
                  zakazka::druh, zakazka::garkat, zakazka::id_technik});
    if (table == s_zakarc::table)
        columns << s_zakarc::archiv.name();
    Records found = database.query(Sql("SELECT " + quoted(columns) + " FROM " + quoted(table)) +
                                   where(zakazka::vyr_cislo == serial) +
                                   Sql(" ORDER BY " + id_riadok.sql() + " DESC"));
    // The maker is compared here and not in the query. Rows of other makers are gone before the
    // caller tests for an empty result, so a serial number known only for another maker still
    // leads on to the archive.
    if (!maker.isEmpty())
        std::erase_if(found,
                      [&](auto& row) { return !same_name(row.get(zakazka::vyrobca), maker); });
    return found;
}

}  // namespace

Records zisticiuzbolo(const Context& context, const QString& serial, const QString& maker) {
    const Notice notice{context.dialogs, "Kontrola výrobného čísla..."};
    Database& database = context.database();
    try {
        for (const char* table : {zakazka::table, s_zakarc::table}) {
            Records found = repairs_in(database, table, serial.trimmed(), maker.trimmed());
            if (!found.empty())
                return found;
        }
    } catch (const StoreError& error) {
        // Only a server's failure is logged and answered with an empty list; with another database
        // the error goes on to the caller.
        if (!database.is_server())
            throw;
        log_error(context.oapp, error.text());  // The intake goes on without the answer.
    }
    return {};
}

}  // namespace ravik

/*
 * Keeps the movements of each register's business day in one table, where an empty `uzavrete`
 * marks a row of the open day. Recording adds such a row, a closure stamps the open ones, and
 * `open_day` reads those not yet stamped.
 */
#include "ekasa/s_posden.h"

#include "frame/opendbf.h"
#include "schema/cash_movements.h"

namespace ravik::ekasa {

using namespace ravik::s_posden;

void s_posden(const Context& context, const QString& register_id, int kind, const QString& receipt,
              const Decimal& amount, const Decimal& card, const Decimal& voucher,
              const QString& invoice_text, const QString& note) {
    Database& database = database_of(context, table);
    const QString id = register_id.trimmed();
    if (kind == movement::closure) {
        // Stamps this register's open rows only; the amounts and texts passed with a closure are
        // not used, and a day without movements changes nothing.
        database.update(table, {{uzavrete, context.clock.now()}},
                        cislo_erp.equals_trimmed(id) && uzavrete.is_empty());
        return;
    }
    database.insert(table, {{cislo_erp, id},
                            {typ_dokl, kind},
                            {datum, context.clock.now()},
                            {doklad, receipt},
                            {faktura, invoice_text},
                            {celkom, amount},
                            {karta, card},
                            {sek, voucher},
                            {poznamka, note}});
}

Records open_day(const Context& context, const QString& register_id) {
    // Ordering by the row's id gives the order of recording.
    return database_of(context, table)
        .select(table, cislo_erp.equals_trimmed(register_id.trimmed()) && uzavrete.is_empty(),
                id_riadok.name());
}

}  // namespace ravik::ekasa

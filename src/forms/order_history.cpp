/*
 * Adds one history row, keyed by the order's number, through the same database that the order's
 * own row belongs to.
 */
#include "forms/order_history.h"

#include "data/data.h"
#include "forms/order_session.h"
#include "schema/order_sides.h"

namespace ravik {

void write_order_history(const OrderSession& order, const QString& popis, const QString& zmeny) {
    insert_history_row(
        order.context(), order.row().database(),
        {.table = zakazka_hist::table, .kluc = order.number(), .zmeny = zmeny, .popis = popis});
}

}  // namespace ravik

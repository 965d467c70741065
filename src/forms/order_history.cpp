#include "forms/order_history.h"

#include "forms/order_session.h"
#include "frame/startapp.h"
#include "schema/order_sides.h"

namespace ravik {

void write_order_history(const OrderSession& order, const QString& popis, const QString& zmeny) {
    Database& database = order.row().database();
    const Context& context = order.context();
    database.insert(zakazka_hist::table,
                    Record{{history::datum,
                            database.is_server() ? database.server_time() : context.clock.now()},
                           {history::username, context.oapp.cusername},
                           {history::kluc, order.number()},
                           {history::zmeny, zmeny},
                           {history::popis, popis}});
}

}  // namespace ravik

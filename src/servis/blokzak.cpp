/*
 * Decides which open orders a technician may take and writes the answer to the orders' blok
 * column. The public methods free the head of one queue, block all open orders and free each head
 * again, or clear all the marks. Freeing is done in free_first_orders, which takes its rows from
 * head_of_queue. Each public path ends by rereading the workspace's current order, because the
 * updates go straight to the database and not through that cursor.
 */
#include "servis/blokzak.h"

#include "schema/order_codes.h"
#include "schema/service_staff.h"
#include "schema/serviini.h"
#include "schema/zakazka.h"

namespace ravik {
namespace {

// Shared by the queue query and the blocking update, so that both mean the same orders; otherwise
// an order could be blocked that no queue would free.
Sql is_repair() {
    return zakazka::typopravy != repair_type::material;
}

/// Each state is asked on its own, so that an index gives the order however long the queue is.
Records head_of_queue(Database& database, const QString& technician, int length) {
    const Sql select("SELECT " + quoted(names_of({id_riadok, zakazka::priorita, zakazka::blok})) +
                     " FROM " + quoted(zakazka::table));
    const Sql order_by(" ORDER BY " + quoted(names_of({zakazka::priorita, id_riadok})));
    Records head;
    // Either state may fill the whole head, so each is asked for the full length. With a length of
    // 3, up to six rows arrive, are sorted together by the same key as in the queries, and the
    // first three stay.
    for (const char* state : {order_state::received, order_state::in_work}) {
        const Sql is_queued =
            zakazka::id_technik == technician && zakazka::stav == state && is_repair();
        std::ranges::move(database.query(select + where(is_queued) + order_by, length),
                          std::back_inserter(head));
    }
    std::ranges::sort(head, {}, [](const Record& order) {
        return std::pair(order.get(zakazka::priorita), order.get(id_riadok));
    });
    if (std::ssize(head) > length)
        head.resize(length);
    return head;
}

}  // namespace

void Blokzak::odblokuj(const QString& technician) {
    free_first_orders(technician);
    reread_current_order();
}

void Blokzak::odblokuj() {
    odblokuj(context_.workspace[zakazka::table].get(zakazka::id_technik));
}

void Blokzak::zablokuj_all() {
    Database& database = context_.database();
    // Blocking and freeing belong to one transaction, so that a failure between them does not
    // leave all the queues blocked.
    Transaction blocking{database};
    database.update(zakazka::table, {{zakazka::blok, true}},
                    zakazka::stav.one_of({order_state::received, order_state::in_work}) &&
                        is_repair());
    for (const Record& technician : database.select(v_technik::table))
        free_first_orders(technician.get(v_technik::id_technik));
    blocking.commit();
    reread_current_order();
}

void Blokzak::odblokuj_all() {
    context_.database().update(zakazka::table, {{zakazka::blok, false}}, zakazka::blok == true);
    reread_current_order();
}

void Blokzak::free_first_orders(const QString& technician) {
    const int free_orders = context_[v_pnblok];
    if (!context_[v_ablok] || free_orders <= 0)
        return;
    Database& database = context_.database();
    std::vector<qint64> blocked;
    // Orders that are already free count towards the limit: if one of the first three is free,
    // only the other two are updated.
    for (const Record& order : head_of_queue(database, technician, free_orders)) {
        if (order.get(zakazka::blok))
            blocked.push_back(order.get(id_riadok));
    }
    if (!blocked.empty())
        database.update(zakazka::table, {{zakazka::blok, false}}, id_riadok.one_of(blocked));
}

void Blokzak::reread_current_order() {
    if (Cursor* orders = context_.workspace.find(zakazka::table))
        orders->refresh();
}

}  // namespace ravik

#include "servis/blokzak.h"

#include "schema/order_codes.h"
#include "schema/service_staff.h"
#include "schema/serviini.h"
#include "schema/zakazka.h"

namespace ravik {
namespace {

Sql is_open_order() {
    return zakazka::stav.one_of({order_state::received, order_state::in_work}) &&
           zakazka::typopravy != repair_type::material;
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
    Transaction blocking{database};
    database.update(zakazka::table, {{zakazka::blok, true}}, is_open_order());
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
    for (const Record& order :
         database.select(zakazka::table, zakazka::id_technik == technician && is_open_order(),
                         zakazka::priorita.name(), free_orders)) {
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

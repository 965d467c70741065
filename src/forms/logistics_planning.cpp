// How a device comes to the service and how it leaves: in person, or by one of the service's
// transports. A transport that is the service's own collection or delivery run has a planned time
// window and the time of loading or unloading.

#include "forms/logistics_controls.h"
#include "forms/order_session.h"
#include "schema/service_lists.h"

namespace ravik {
namespace {

using namespace control;

/// Whether the method is a run of the service's own; nothing for a method that is not listed.
std::optional<bool> is_own_run(const OrderSession& order, const QString& method) {
    if (method.isEmpty())
        return std::nullopt;
    for (const Record& row : order.database().select(v_preprava::table)) {
        if (row.get(v_preprava::doprvyd).trimmed() == method)
            return row.get(v_preprava::lrozv);
    }
    return std::nullopt;
}

/// Shows the planned times of a run of the service's own and hides them for any other transport;
/// a method that the table no longer lists leaves them as they were. Only the wide view shows them.
void show_planning(OrderSession& order, const QString& method, const ControlIds& planned) {
    if (const auto own = is_own_run(order, method))
        order.show(planned, *own && order.is_wide);
}

const ControlIds collection_times = {zakazka::dc_zv_pl, zakazka::dc_zv_do, zakazka::dc_zv_nal};
const ControlIds delivery_times = {zakazka::dc_roz_pl, zakazka::dc_roz_do, zakazka::dc_roz_nal};

/// A device brought in person costs no transport; a charge typed before stays in the order.
bool collection_left(OrderSession& order, bool /*changed*/) {
    const QString method = order.get(zakazka::doprprij).trimmed();
    if (method == in_person) {
        order.hide({zakazka::doprprcena});
        order.hide(collection_times);
        return true;
    }
    order.show({zakazka::doprprcena});
    show_planning(order, method, collection_times);
    return true;
}

bool delivery_left(OrderSession& order, bool /*changed*/) {
    const QString method = order.get(zakazka::doprvyd).trimmed();
    if (method == in_person)
        order.hide(delivery_times);
    else
        show_planning(order, method, delivery_times);
    return true;
}

/// The captions of the planning area belong to a workshop in logistics mode. Until a transport
/// plans them, its times take no room.
void show_planning_captions(OrderSession& order) {
    if (!order[v_rozv] || !order.is_workshop()) {
        order.set_caption(cbodo, {});
        order.set_caption(cborozvoz, {});
    }
    order.hide(planned_times());
}

void plan_transport(OrderSession& order) {
    collection_left(order, false);
    delivery_left(order, false);
}

/// The second list of a transport field.
Binding transport_of(const Column<QString>& column) {
    return {[column](const OrderSession& order) { return order.row().value(column); },
            [column](OrderSession& order, const Value& value) {
                order.put(column, value.as<QString>());
            }};
}

}  // namespace

ControlIds planned_times() {
    ControlIds times = collection_times;
    times.insert(times.end(), delivery_times.begin(), delivery_times.end());
    return times;
}

void add_logistics_planning(OrderProfile& profile) {
    profile.bindings[cbodo] = transport_of(zakazka::doprprij);
    profile.bindings[cborozvoz] = transport_of(zakazka::doprvyd);
    profile.lists[cbodo] = profile.lists[zakazka::doprprij];
    profile.lists[cborozvoz] = profile.lists[zakazka::doprvyd];
    profile.rules[cbodo] = collection_left;
    profile.rules[cborozvoz] = delivery_left;
    profile.on_start.append(STEP(show_planning_captions));
    profile.on_display.append(STEP(plan_transport));
}

}  // namespace ravik

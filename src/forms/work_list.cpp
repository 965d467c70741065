// The buttons that lead from an order to its lines: the list of work and material, which also
// moves the order into work or back to received, the wages and the material.

#include "forms/order_session.h"
#include "forms/repair_profile.h"
#include "frame/vat_rates.h"
#include "schema/environment.h"
#include "schema/order_lines.h"
#include "schema/serviini.h"

#include <QScopeGuard>

namespace ravik {
namespace {

using namespace zakazka;

constexpr auto label_report = "V_LBZEAN";
constexpr auto label_group = "P2";

/// The lines that a person entered; those that the save generates do not count.
qint64 entered_lines(const OrderSession& order) {
    return order.database().count(o_polozky::table, o_polozky::id_obj == order.number() &&
                                                        o_polozky::aut_gen != true);
}

/// Any line moves a waiting order into work; without lines, one that has not come far goes back.
Record state_after_lines(const OrderSession& order, qint64 lines) {
    const QString state = order.state();
    const QString priority = order.get(priorita);
    if (lines > 0 && order.profile().waiting_for_work.contains(state))
        return {{stav, QString(order_state::in_work)}};
    if (lines == 0 && state == order_state::in_work && order.progress_number() < 6)
        return {{stav, QString(order_state::received)},
                {priorita, progress_status::entered + priority.mid(1, 1)}};
    return {};
}

/// Lines belong to a stored order; with none shown, or one not yet saved, there is nothing to list.
bool has_stored_order(const OrderSession& order) {
    return !order.lcipridaj && !order.row().at_end() && !order.number().isEmpty();
}

void cmdprace(OrderSession& order) {
    if (!has_stored_order(order))
        return;
    const Context& context = order.context();
    const bool is_handed_over =
        order.state() == order_state::handed_over && !order.empty(ukoncenie);
    e_dphset(context, is_handed_over ? order.get(ukoncenie) : QDate());
    const auto todays_rates = qScopeGuard([&] { e_dphset(context); });
    const Value key = order.cklhodnota();
    open_order_dialog(order, "o_zak", {true});
    if (!order.find(key) && !order.lciupravuje())
        order.first();
    const Record change = state_after_lines(order, entered_lines(order));
    try {
        // The edits of an order being edited are stored with it, even when its state stays.
        if (!change.cells().empty() || order.row().has_changes())
            order.store_at_once(change);
    } catch (const Error& error) {
        order.dialogs().stop(error.text());
    }
    order.refresh();
}

void cmdmzdy(OrderSession& order) {
    if (has_stored_order(order))
        open_order_dialog(order, "o_zakmzdy");
}

void cmdmaterial(OrderSession& order) {
    open_order_dialog(order, "o_polobj");
}

/// The order's label: on the label printer when the workstation has one, else through the label
/// program of the service or a report of the catalogue's label group.
void cmdlabels(OrderSession& order) {
    if (!has_stored_order(order))
        return;
    const QString printer = order[e_pretik].trimmed();
    if (!printer.isEmpty()) {
        order.host().print_from({}, label_report, printer);
        return;
    }
    const QString program = order[v_etprg].trimmed();
    try {
        if (program.isEmpty())
            order.host().print_from(label_group, {}, {});
        else
            order.host().run(program, {order.number()});
    } catch (const Error& error) {
        order.dialogs().stop(error.text());
    }
}

}  // namespace

void add_work_list_buttons(OrderProfile& profile) {
    profile.waiting_for_work = {order_state::received, order_state::registered,
                                order_state::pick_up_requested, order_state::on_its_way,
                                order_state::home_service_requested};
    profile.actions[control::cmdprace] = cmdprace;
    profile.actions[control::cmdmzdy] = cmdmzdy;
    profile.actions[control::cmdmaterial] = cmdmaterial;
    profile.actions[control::cmdlabels] = cmdlabels;
}

}  // namespace ravik

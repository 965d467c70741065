#include "forms/repair_profile.h"

#include "forms/order_session.h"
#include "forms/portal_module.h"

namespace ravik {
namespace {

/// The device's history, by its serial number.
void cmdzardet(OrderSession& order) {
    if (!order.empty(zakazka::vyr_cislo))
        open_order_dialog(order, "v_zardet", {order.get(zakazka::vyr_cislo).trimmed()});
}

/// The dialog that changes the order's state.
void cmdstav(OrderSession& order) {
    try {
        order.host().run("v_zmstatus");
    } catch (const Error& error) {
        order.dialogs().stop(error.text());
    }
}

}  // namespace

void add_history_buttons(OrderProfile& profile) {
    // The form's own buttons may have been given these already; they stay then.
    profile.actions.try_emplace(control::cmdzardet, cmdzardet);
    profile.actions.try_emplace(control::cmdstav, cmdstav);
}

void add_repair_actions(OrderProfile& profile) {
    add_order_menu(profile);
    add_work_list_buttons(profile);
    add_history_buttons(profile);
    add_portal_buttons(profile, portal_module_not_installed());
}

}  // namespace ravik

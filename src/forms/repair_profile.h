#pragma once

// What the plain profile takes in for the actions of an order's life: the menu "Zákazka", the
// buttons of its lines, state, history, supplementary data and the makers' portals.

#include "forms/order_profile.h"

#include <memory>

namespace ravik {

class PortalModule;

/// Everything below, with the portal module that the product has: none.
void add_repair_actions(OrderProfile& profile);

void add_order_menu(OrderProfile& profile);
void add_work_list_buttons(OrderProfile& profile);
void add_history_buttons(OrderProfile& profile);
/// The portal buttons and the supplementary data, talking to `module`; a later call replaces the
/// module.
void add_portal_buttons(OrderProfile& profile, std::shared_ptr<PortalModule> module);

/// Runs an order dialog by name with the order's number first, and tells the user of a failure.
Value open_order_dialog(OrderSession& order, const QString& name, Values arguments = {});

}  // namespace ravik

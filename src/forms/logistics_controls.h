#pragma once

// The controls that the logistics configuration of the order form has besides the plain form's:
// the planning of collection and delivery, its status lists, its maps and its other controls.
// Each subject adds its lists, rules, actions and steps to the profile from the file of its name.

#include "forms/order_profile.h"

namespace ravik {

namespace control {
/// The collection's transport among the planning fields; it shows `doprprij`, as the compact
/// view's list does.
inline constexpr auto cbodo = "cbodo";
/// The delivery's transport among the planning fields; it shows `doprvyd`.
inline constexpr auto cborozvoz = "cborozvoz";
inline constexpr auto cmdcommandbutton2 = "cmdcommandbutton2";  ///< The customer on a map.
inline constexpr auto cmdcommandbutton3 = "cmdcommandbutton3";  ///< The customer on the web.
inline constexpr auto cmdcommandbutton5 = "cmdcommandbutton5";  ///< "-> ZivevUvor".
}  // namespace control

/// The transport methods and the fields of their planned times.
void add_logistics_planning(OrderProfile& profile);
/// The state and progress lists, the customer's request, the web code and the label button.
void add_logistics_status(OrderProfile& profile);
/// The maps of the device's centre and of the customer, and the web search.
void add_logistics_maps(OrderProfile& profile);
/// The deadline's days, the guarantor's registration, the wide view and the order search.
void add_logistics_controls(OrderProfile& profile);

/// The compact view's controls, which the wide view replaces by the planning area.
ControlIds compact_view_controls();
/// The planning area of the wide view, without the times that its transports show.
ControlIds planning_controls();
/// The planned and actual times of collection and of delivery.
ControlIds planned_times();

// The map.

/// The centre of a location code: what stands before its kind of place ("_S_", "_A_" or "_T_"),
/// or the first three characters of a code without one.
QString centre_of_location(const QString& code);
/// The map service's address of `place`: for the frame of the page, for its link, or for the
/// browser.
enum class MapUse { Frame, Link, Browser };
QString map_address(const QString& service, const QString& place, MapUse use);
/// The page that shows `place` on a map of `service`, and links to a larger one.
QString map_page(const QString& service, const QString& place);

}  // namespace ravik

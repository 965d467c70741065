#pragma once

// What the logistics configuration of the order form adds to the plain one, besides the profile
// itself (`logistics_profile` in order_profile.h).

#include "forms/order_profile.h"
#include "platform/core/date_time.h"

namespace ravik {

/// How a device stands with its two years of warranty.
namespace warranty_status {
inline constexpr auto none = " ";
inline constexpr auto inside = "OK";
inline constexpr auto last_month = "1M";  ///< Complained of in the last month of the two years.
/// Two years are over now, but the complaint came within them.
inline constexpr auto complained_inside = "RI";
inline constexpr auto outside = "RO";  ///< Two years were over already at the complaint.
}  // namespace warranty_status

/// The warranty status of a device sold on `sold` and complained of on `complained`, as it stands
/// on `reference`. Years are whole 365 days. Without a sale date nothing can be said; without a
/// complaint date the device counts as complained of on the reference day.
QString warranty_status_of(QDate sold, QDate complained, QDate reference);

/// Shows the indicator of the warranty status that the order's flags hold.
void show_warranty_status(OrderSession& order);

/// The sale date's check of the logistics form: refuses a sale after the intake, and tells how the
/// device stands with its warranty.
bool logistics_sale_date_left(OrderSession& order, bool changed);

/// The scanner's port while a scanner is attached; empty without one.
QString cscport(const OrderSession& order);

/// The guarantors' routine that checks a serial number against the common pattern of makers'
/// serial numbers: 6 to 20 letters, digits and dashes, beginning with a letter or a digit. In
/// its serial form it answers 1 for a number that does not fit, in its date forms 0.
inline constexpr auto serial_pattern_routine = "KONTVC_VZOR";
Value check_serial_pattern(const Values& arguments);

/// The controls that only the logistics configuration has; the others leave them out.
ControlIds logistics_controls();

// The device's location, and the log of its moves.

/// The location panel, its lists, the technician's move and the log rows of a save.
void add_device_locations(OrderProfile& profile);
/// Enters values of the location panel: into the order while it is entered or edited, otherwise
/// into the shown order's row, where the panel's save commits them and "Storno" takes them back.
void put_location(OrderSession& order, const Record& values);
/// The location last stored for the shown order; a move is logged from there.
QString stored_location(const OrderSession& order);
void open_location_panel(OrderSession& order);
/// Commits the panel's changes with their log row, both or neither. False, after a message, when
/// they could not be stored; the panel then stays open with what it holds.
bool save_location_panel(OrderSession& order, bool by_scanner);
/// Closes the panel and puts the shown order back as it is stored.
void cancel_location_panel(OrderSession& order);
/// The issue shelf of the home centre: for personal pick-up when the transport begins with "O".
/// Empty where no home centre is set, for then there is no shelf to name.
QString issue_shelf(const OrderSession& order, const QString& transport);

/// What a scanned code does: QR labels, plain codes and command sheets.
void add_scanner_commands(OrderProfile& profile);

}  // namespace ravik

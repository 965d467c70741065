#pragma once

// The subjects that the plain profile is put together from. Each adds its lists, rules, actions
// and steps, and lives in the file of its name.

#include "forms/order_profile.h"

#include <QDate>

namespace ravik {

void add_order_modes(OrderProfile& profile);
void add_order_choices(OrderProfile& profile);
void add_repair_type(OrderProfile& profile);
void add_device_fields(OrderProfile& profile);
void add_customer_fields(OrderProfile& profile);
void add_order_lookup(OrderProfile& profile);
void add_serial_number(OrderProfile& profile);
void add_order_dates(OrderProfile& profile);
/// After `add_order_display`, whose steps it follows.
void add_order_buttons(OrderProfile& profile);
void add_order_display(OrderProfile& profile);
void add_order_number(OrderProfile& profile);
void add_save_gates(OrderProfile& profile);
void add_save_steps(OrderProfile& profile);
/// The deposit button: the dialog `deposit_dialog` takes the money through the register.
void add_order_deposit(OrderProfile& profile);

/// An item that is missing when it applies and any of its columns is empty; by default it always
/// applies.
Mandatory mandatory_item(const char* name, std::vector<ColumnInfo> columns,
                         OrderCondition applies = {});

/// Asked for where `v_povpol` holds the letter, and `applies` agrees.
OrderCondition asked_by_letter(char letter, OrderCondition applies = {});

/// Asks the guarantor's routine of serial numbers, where it has one, whether the device sold on that
/// day is still within the maker's warranty, and warns when it is not.
void check_makers_warranty(OrderSession& order, QDate sold);
/// For a guarantor whose name holds "DAP": lists the orders of the same type and sale date.
void warn_of_repeated_repair(OrderSession& order, QDate sold);

/// The technicians that are not retired, in the table's order; with a centre, only its own. Without
/// `v_ptpp`, "Nepridelený" comes first.
Choices technicians_offered(OrderSession& order, const std::optional<QString>& centre);

/// Letters without their marks, as a map service reads them best.
QString plain_letters(const QString& text);
/// City, street up to and including its last blank, and what follows that blank, divided by
/// commas; a street without a blank stays whole. City and street lose their outer blanks.
QString location_text(const QString& city, const QString& street);

/// Answers the amount that the register took, or anything else when it took nothing.
inline constexpr auto deposit_dialog = "zaloha_kasa";

}  // namespace ravik

#pragma once

// The letter codes that an order stores, and what people call them.

#include <QString>
#include <span>

namespace ravik {

/// `zakazka::stav`.
namespace order_state {
inline constexpr auto received = "P";
inline constexpr auto in_work = "R";
inline constexpr auto finished = "K";
inline constexpr auto notified = "H";
inline constexpr auto handed_over = "U";
// Only with the extended warranty.
inline constexpr auto registered = "Z";
inline constexpr auto pick_up_requested = "D";
inline constexpr auto on_its_way = "C";
inline constexpr auto home_service_requested = "I";

/// The device waits for its technician, or is on the bench.
inline bool is_open(const QString& state) {
    return state == received || state == in_work;
}
/// The repair is done and the device has not been collected.
inline bool is_ready(const QString& state) {
    return state == finished || state == notified;
}
}  // namespace order_state

/// `zakazka::typopravy`.
namespace repair_type {
inline constexpr auto paid = "B";
inline constexpr auto warranty = "Z";
inline constexpr auto complaint = "R";  ///< About an earlier repair.
inline constexpr auto material = "O";   ///< An order of parts, without a device.
inline constexpr auto installation = "I";
inline constexpr auto extended_warranty = "P";

inline bool is_warranty(const QString& type) {
    return type == warranty || type == extended_warranty;
}
/// The customer is the one to ask about the price.
inline bool is_customers(const QString& type) {
    return type == paid || type == material;
}
}  // namespace repair_type

/// The repair types that only the service of customers' fiscal cash registers has.
namespace register_repair_type {
inline constexpr auto maintenance = "N";  ///< The register's mandatory maintenance.
inline constexpr auto memory_change = "F";
inline constexpr auto into_operation = "U";
inline constexpr auto out_of_operation = "V";
}  // namespace register_repair_type

/// The first character of `zakazka::priorita`.
namespace progress_status {
inline constexpr auto material_issued = "0";
inline constexpr auto material_in_stock = "1";
inline constexpr auto entered = "2";
inline constexpr auto no_material = "3";
inline constexpr auto to_be_ordered = "4";
inline constexpr auto awaiting_material = "5";
inline constexpr auto back_from_external = "7";
inline constexpr auto at_external = "8";
inline constexpr auto finished = "9";
// Shown in its place while an action is pending.
inline constexpr auto call = "V";
inline constexpr auto awaiting_statement = "Y";
inline constexpr auto refused_call = "N";
inline constexpr auto refused_awaiting_statement = "M";
inline constexpr auto revert = "R";
}  // namespace progress_status

/// The second character of `zakazka::priorita`: a queue is worked in this order.
namespace type_digit {
inline constexpr auto complaint = "1";
inline constexpr auto warranty = "2";
inline constexpr auto other = "3";
}  // namespace type_digit

/// `zakazka::zmtyp`. Whoever pays is called and asked: the guarantor or the customer.
namespace pending_action {
inline constexpr auto call = "VO";
inline constexpr auto awaiting_statement = "VY";
inline constexpr auto revert = "RE";        ///< Put the device back as it came.
inline constexpr auto refused_call = "NO";  ///< The warranty was refused: call the customer.
inline constexpr auto refused_awaiting_statement = "NY";
}  // namespace pending_action

/// `zakazka::typzaropr`; a company may have more in `v_typyzo`.
namespace warranty_kind {
inline constexpr auto ordinary = "Z";
inline constexpr auto pre_sale = "P";  ///< The device was never sold, so it has no sale data.
inline constexpr auto in_home = "I";
}  // namespace warranty_kind

/// The way of transport that is not in `v_preprava`.
inline constexpr auto in_person = "O";
/// Follows the centre's code in the location of a device that has just been received.
inline constexpr auto reception_shelf = "_S_PP";

struct CodeName {
    const char* code;
    const char* name;  ///< Slovak.
};

inline constexpr CodeName order_states[] = {
    {order_state::received, "Prijatá"},   {order_state::in_work, "Rozpracovaná"},
    {order_state::finished, "Ukončená"},  {order_state::notified, "Ohlásená"},
    {order_state::handed_over, "Vydaná"},
};
inline constexpr CodeName extended_warranty_states[] = {
    {order_state::registered, "Zaevidovaná"},
    {order_state::pick_up_requested, "Požiadavka na PickUp"},
    {order_state::on_its_way, "Výrobok je na ceste"},
    {order_state::home_service_requested, "Požiadavka na InHome"},
};
inline constexpr CodeName repair_types[] = {
    {repair_type::paid, "Bežná oprava"},
    {repair_type::warranty, "Záručná oprava"},
    {repair_type::complaint, "Reklamácia opravy"},
    {repair_type::material, "Objednávka materiálu"},
    {repair_type::installation, "Inštalácia"},
    {repair_type::extended_warranty, "Predĺžená záruka"},
};
/// What an order of a fiscal cash register offers, in the order in which it offers them.
inline constexpr CodeName register_repair_types[] = {
    {register_repair_type::maintenance, "Povinná údržba"},
    {register_repair_type::memory_change, "Zmena, výmena FP"},
    {register_repair_type::into_operation, "Uvedenie do prevádzky"},
    {register_repair_type::out_of_operation, "Vyradenie z prevádzky"},
    {repair_type::paid, "Bežná oprava"},
    {repair_type::installation, "Inštalácia"},
    {repair_type::complaint, "Reklamácia opravy"},
    {repair_type::warranty, "Záručná oprava"},
};
inline constexpr CodeName progress_statuses[] = {
    {progress_status::material_issued, "Mat. vyskladnený"},
    {progress_status::material_in_stock, "Mat. v sklade"},
    {progress_status::entered, "Zavedená"},
    {progress_status::no_material, "Bez materiálu"},
    {progress_status::to_be_ordered, "Objednať"},
    {progress_status::awaiting_material, "Čakanie na mat."},
    {progress_status::back_from_external, "Po ext. oprave"},
    {progress_status::at_external, "V ext. oprave"},
    {progress_status::finished, "Ukončená"},
};

/// The name of `code`; the code itself when the list lacks it.
QString code_name(std::span<const CodeName> names, const QString& code);
/// The name of any state, those of the extended warranty included.
QString order_state_name(const QString& state);

}  // namespace ravik

#pragma once

// The tables of the outside databases that orders are imported from: the web orders and the repair
// requests of the central server, a customer's own import, and a partner's server. Their owners
// make and fill them with the columns of the order; the program reads the rows that wait and
// marks those that were imported.

#include "platform/store/database.h"

namespace ravik {

/// Orders registered on the web portal, or sent by a customer: one row an order, with the columns
/// of `zakazka` and the import mark. A company may keep one of its own.
namespace web_zakexp {
using namespace types;
inline constexpr auto table = "web_zakexp";
/// The order has been imported, or marked as such.
inline constexpr Column<bool> uzimport{"uzimport", logical, "Importované"};
}  // namespace web_zakexp

/// A partner's orders for its services, with the columns of `web_zakexp`; `partner` names the
/// service that an order is for.
namespace zuv_zakexp {
inline constexpr auto table = "zuv_zakexp";
}  // namespace zuv_zakexp

/// The rows of `zuv_zakexp` that are not imported yet, which a partner's server keeps as a view.
namespace zuv_zakneimp {
inline constexpr auto table = "zuv_zakneimp";
}  // namespace zuv_zakneimp

/// Makes the three in `database` as plain tables and a view, the way their owners have them.
void create_order_sources(Database& database);

}  // namespace ravik

#pragma once

#include "forms/order_session.h"
#include "vahy/snimac.h"

namespace ravik {

/// Gives a window over an order its scanner, while the settings say there is one (`e_scan`): on
/// the port that the order's configuration names, else the module's own, with `heard` hearing
/// each code.
void start_order_scanner(const OrderSession& order, std::unique_ptr<SerialPort>& port,
                         std::unique_ptr<Snimac>& scanner,
                         std::function<void(const QString& code)> heard);

}  // namespace ravik

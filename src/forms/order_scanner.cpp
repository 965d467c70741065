#include "forms/order_scanner.h"

#include "frame/startapp.h"
#include "platform/serial/system_port.h"
#include "schema/channels.h"

namespace ravik {

void start_order_scanner(const OrderSession& order, std::unique_ptr<SerialPort>& port,
                         std::unique_ptr<Snimac>& scanner,
                         std::function<void(const QString& code)> heard) {
    const Context& context = order.context();
    if (!context[e_scan])
        return;
    port = make_system_port(context[e_comporty]);
    scanner = std::make_unique<Snimac>(*port, context.settings, context.clock, context.dialogs,
                                       context.oapp.ctypapl);
    scanner->npocbytes = 60;
    if (const auto& own = order.profile().scanner_port; own && !own(order).isEmpty())
        scanner->commport = own(order);
    scanner->ean_assign = std::move(heard);
}

}  // namespace ravik

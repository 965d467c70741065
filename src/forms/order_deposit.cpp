#include "forms/order_session.h"
#include "forms/plain_form.h"
#include "platform/core/error.h"

namespace ravik {
namespace {

/// An order that is being added has no number and no row yet, and one that may not be changed
/// could not keep the money: neither takes a deposit.
bool may_take_deposit(const OrderSession& order) {
    return !order.lcipridaj && !order.is_read_only() && !order.row().at_end();
}

void enable_deposit(OrderSession& order) {
    order.enable({control::cmdzaloha}, may_take_deposit(order));
}

/// The register takes the money first; the order stores it at once, so the deposit stays even if
/// the order's other changes are never saved.
void take_deposit(OrderSession& order) {
    if (!may_take_deposit(order))
        return;
    const Value taken = order.host().run(
        deposit_dialog, {"ZALOHA", 0, order.get(zakazka::partner), order.number()});
    if (!taken.is(Value::Type::Number) || taken.as<Decimal>() <= Decimal())
        return;
    const Decimal amount = taken.as<Decimal>();
    try {
        order.store_at_once({{zakazka::zaloha, order.get(zakazka::zaloha) + amount}});
    } catch (const Error& error) {
        order.dialogs().stop(QString("Pokladnica prijala zálohu %1, ale do zákazky sa neuložila: "
                                     "%2 Zapíšte ju do zákazky ručne.")
                                 .arg(amount.text(2), error.text()),
                             "Príjem preddavku");
    }
}

}  // namespace

void add_order_deposit(OrderProfile& profile) {
    profile.actions[control::cmdzaloha] = take_deposit;
    profile.on_display.append(STEP(enable_deposit));
}

}  // namespace ravik

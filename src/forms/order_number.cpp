// The field of the order number, which only an administrator types, and only on a new order.

#include "forms/order_session.h"
#include "forms/plain_form.h"

namespace ravik {
namespace {

bool number_is_free(OrderSession& order, bool /*changed*/) {
    const QString number = order.number();
    if (!order.lcipridaj || number.isEmpty())
        return true;
    if (!order.database().exists(zakazka::table, zakazka::zakazka.equals_trimmed(number)))
        return true;
    order.dialogs().stop("Zákazka č. " + number + " už existuje !!!", "Kontrola");
    return false;
}

}  // namespace

void add_order_number(OrderProfile& profile) {
    profile.rules[zakazka::zakazka] = number_is_free;
}

}  // namespace ravik

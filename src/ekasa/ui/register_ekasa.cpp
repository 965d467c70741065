/*
 * Makes the payment dialog and the register's window reachable by name, from an order's form and
 * from the general form registry. Both payment entries run the same dialog and differ in where the
 * context comes from and in how a form outside the program is opened.
 */
#include "ekasa/ui/register_ekasa.h"

#include "ekasa/ui/payment_dialog.h"
#include "ekasa/ui/register_window.h"
#include "forms/order_dialogs.h"
#include "forms/order_session.h"
#include "forms/plain_form.h"
#include "frame/form_registry.h"

namespace ravik {

void register_ekasa_dialogs(OrderDialogs& dialogs) {
    dialogs.add(deposit_dialog, [](OrderSession& order, const Values& arguments) -> Value {
        PaymentDialog dialog(
            order.context(),
            [&order](const QString& form, const Values& given) {
                // The outside form is opened through the order's own host.
                return order.host().run(form, given);
            },
            arguments);
        dialog.run();
        return dialog.result();
    });
}

void register_ekasa_forms(FormRegistry& forms) {
    forms.add("s_penfauhr", [&forms](const Context& context, const Values& arguments) -> Value {
        PaymentDialog dialog(
            context,
            [&forms, context](const QString& form, const Values& given) {
                // The registry is captured by reference, so it has to outlive the dialog; the
                // context is copied.
                return forms.open(form, context, given);
            },
            arguments);
        dialog.run();
        return dialog.result();
    });
    forms.add("fisk_pokladnica", [](const Context& context, const Values&) -> Value {
        RegisterWindow window(context);
        window.run();
        return {};
    });
}

}  // namespace ravik

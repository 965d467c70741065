/*
 * Answers the order form's request for a dialog by running the payment dialog in code, so no user
 * is needed. A form opened from within that dialog raises an error.
 */
#pragma once

#include "ekasa/s_penfauhr.h"
#include "schema/zakazka.h"
#include "support/forms/order_test.h"

namespace ravik {

/// The order form with the payment dialog, which types 50 and presses "Karta".
class CardDepositForm : public OrderTest {
protected:
    CardDepositForm() {
        host.on_run = [this](const QString&, const Values& arguments) -> Value {
            S_penfauhr dialog(context, [](const QString& form, const Values&) -> Value {
                throw Error("Formulár " + form + " nie je dostupný.");
            });
            dialog.Init(arguments);
            dialog.txtvklad = Decimal(50);
            dialog.karta();
            return dialog.retval();
        };
    }

    // Reads the deposit from the database, not from the form; the order 000123 must exist.
    Decimal stored_deposit() {
        return database.select_first(zakazka::table, zakazka::zakazka == QString("000123"))
            ->get(zakazka::zaloha);
    }
};

}  // namespace ravik

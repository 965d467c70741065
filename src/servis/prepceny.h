#pragma once

// `prepceny`: an order's lines as receipt lines, with the units, groups and current VAT rates of
// their stock cards, and their purchase prices from the stock issues made for the order.

#include "ekasa/fisk_zariadenie.h"

namespace ravik {

class Prepceny {
public:
    explicit Prepceny(const Context& context);

    /// Loads the lines of the order into `skv`.
    void natiahniobj(const QString& order);
    /// Writes into the order's material lines the purchase price at which their stock number
    /// was issued for the order, the first found; a price of 0 changes nothing.
    void zistincopol(const QString& order);
    /// Gives the line the code picked of the kind `cco` ("TECH" the technician, "IR..." the
    /// repair code, any other the maker's fault code) and writes it into its order line at once,
    /// so that it stays when the lines are read again.
    void set_code(ReceiptLine& line, const QString& cco, const QString& code);

    Skv skv;

private:
    const Context& context_;
};

/// What the lines of `skv` come to without VAT and with it, each line's amount rounded to the cent
/// and taxed at its rate.
struct PriceTotals {
    Decimal without_vat, with_vat;
};
PriceTotals price_totals(const Skv& skv);

}  // namespace ravik

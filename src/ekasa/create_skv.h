#pragma once

#include "ekasa/fisk_zariadenie.h"

namespace ravik {

/// `create_skv`: the receipt lines of a service order, from its lines in `o_polozky`. The VAT
/// level follows from the line's rate and the company's rates.
Skv create_skv(const Context& context, const QString& order_number);

/// The totals that `tlacfis` is handed for `skv`, paid whole in cash or whole by card. The VAT of
/// each level is taken out of its total at that level's rate and rounded to cents.
ReceiptInputs sale_inputs(const Skv& skv, bool by_card);

/// The lines of `skv` given back: every quantity and total with the opposite sign.
Skv returned_lines(Skv skv);

}  // namespace ravik

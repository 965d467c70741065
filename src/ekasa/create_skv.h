#pragma once

#include "ekasa/fisk_zariadenie.h"

namespace ravik {

/// `create_skv`: the receipt lines of a service order, from its lines in `o_polozky`. The VAT
/// level follows from the line's rate and the company's rates.
Skv create_skv(const Context& context, const QString& order_number);

}  // namespace ravik

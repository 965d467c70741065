#pragma once

// What printed payment forms show: an amount split into the boxes of its whole part and its
// hundredths, and an account as its IBAN.

#include "platform/core/decimal.h"
#include "platform/core/value.h"

#include <QString>

namespace ravik {

/// The whole part of an amount: empty for zero, "-0" for -0.50.
QString u_convinttostr(Decimal amount);
/// Its hundredths in two digits.
QString u_convdestostr(Decimal amount);
/// The same, but empty for zero: `beznul` counts by being given, whatever it holds.
QString u_convdestostr(Decimal amount, const Value& beznul);

/// The IBAN of a Slovak account ("19-8742637541") at a bank; empty when they are no such numbers.
QString e_convucettoiban(const QString& account, const QString& bank_code);

}  // namespace ravik

#pragma once

#include "frame/context.h"
#include "platform/core/decimal.h"
#include "platform/store/record.h"

namespace ravik {

/// The kinds of movement in a register's day.
namespace movement {
inline constexpr int sale = 1;
inline constexpr int invoice_payment = 2;
inline constexpr int cash = 3;  ///< A deposit above 0, a withdrawal below.
inline constexpr int closure = 9;
}  // namespace movement

namespace ekasa {

/// `s_posden`: records one movement of the register's business day. A daily closure records no
/// row: it ends the day, so the rows before it no longer count for that register.
void s_posden(const Context& context, const QString& register_id, int kind, const QString& receipt,
              const Decimal& amount, const Decimal& card, const Decimal& voucher,
              const QString& invoice_text, const QString& note);

/// The movements of the register's open day, in the order recorded.
Records open_day(const Context& context, const QString& register_id);

}  // namespace ekasa

}  // namespace ravik

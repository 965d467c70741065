#pragma once

#include "ekasa/fisk_zariadenie.h"

#include <array>
#include <functional>
#include <optional>

namespace ravik {

/// An order line of `o_polozky` as a receipt line: its prices, rate and totals as the line holds
/// them (the VAT level follows from the rate and the company's rates), and the record number and
/// codes by which the line is found again.
ReceiptLine receipt_line(const Context& context, const Record& line);

/// `create_skv`: the receipt lines of a service order, from its lines in `o_polozky`. The VAT
/// level follows from the line's rate and the company's rates.
Skv create_skv(const Context& context, const QString& order_number);

/// The first line with a price but no price with VAT, which a receipt would sell at nothing;
/// none when every line can be sold.
const ReceiptLine* unpriced_line(const Skv& skv);

/// The totals that `tlacfis` is handed for `skv`, paid whole in cash or whole by card. The VAT of
/// each level is taken out of its total at that level's rate and rounded to cents.
ReceiptInputs sale_inputs(const Skv& skv, bool by_card);

/// The lines of `skv` given back: every quantity and total with the opposite sign.
Skv returned_lines(Skv skv);

/// A document discount over the basic, reduced and zero VAT level, in that order; a level without
/// lines that take a share has none.
using DiscountSplit = std::array<std::optional<Decimal>, 3>;

/// How the shares of a document discount are rounded to cents.
enum class ShareRounding {
    /// Each share is rounded by itself from its level's percentage of the whole; a cent that they
    /// miss is moved nowhere.
    each_alone,
    /// Each share is rounded, and the last level takes what the others left, so that the shares
    /// make the discount to the cent.
    last_takes_rest,
};

/// `discount` shared over the VAT levels by the totals of the lines of `skv` that allow a
/// discount. `level` tells a line's level (0 basic, 1 reduced, 2 zero); a line without one counts
/// in the whole but gives no level a share. Nothing when no line takes a share.
std::optional<DiscountSplit>
split_discount(const Skv& skv, const Decimal& discount,
               const std::function<std::optional<int>(const ReceiptLine&)>& level,
               ShareRounding rounding);

/// The description of an item on a receipt: a blank, then the fields that `rule` chooses, each
/// with a blank after it, then the name (with the additional text when `rule` holds 'T'), all in
/// `room` characters. `field` makes each field's text as the device wants it.
QString item_description(const ReceiptLine& line, const QString& rule, int room,
                         const std::function<QString(const QString&)>& field);

}  // namespace ravik

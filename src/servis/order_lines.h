#pragma once

// The lines of an order's work and material: how each is priced, whoever makes it, and what a
// person may add or take away.

#include "frame/context.h"
#include "platform/store/cursor.h"
#include "platform/store/record.h"

#include <optional>

namespace ravik {

/// The VAT rate of a level: "0" none, "1" and "2" the company's reduced and standard rate; any
/// other level keeps `own`.
Decimal rate_of_level(const Context& context, const QString& level, Decimal own);

/// The VAT rate of a line with that stock card: the company's reduced or standard rate where the
/// card's level names one, else `own`.
Decimal line_rate(const Context& context, const std::optional<Record>& card, Decimal own);

/// The price with VAT of `price` at `rate`, to the cent.
Decimal with_vat(const Decimal& price, const Decimal& rate);

/// The VAT rate `dan` and the unit price with VAT `cenasdph` of an order line, from its price
/// `cena`: the rate is the one that its stock card's level names, failing that the rate the line
/// was given or its card has, failing both the company's standard rate. Every way a line is made
/// or its price changed goes through here, so the register sells what the windows show.
Record line_prices(const Context& context, const Row& line);
/// `line` about to be stored, with its `line_prices`.
void price_line(const Context& context, Record& line);

/// What a person types for a new line.
struct TypedLine {
    QString card;  ///< The stock card's number; empty for a line without a card.
    QString name;
    Decimal quantity, price;  ///< The price is without VAT.
    bool is_work = false;
    QString technician;  ///< Who enters it.
};

/// The work and material totals of lines, each line's amount rounded to the cent.
struct LineTotals {
    Decimal work, material;
};

/// The lines of one order in the order they were entered, and those that a person adds and
/// removes. A refusal throws `BadValue` with what to mend and changes nothing.
class OrderLines {
public:
    OrderLines(const Context& context, QString order);

    Records read() const;
    /// The line's amount: its quantity times its price without VAT, to the cent.
    static Decimal amount(const Record& line);
    static LineTotals totals(const Records& lines);

    /// Stores a typed line, priced as every other line is; answers its record number.
    qint64 add(const TypedLine& typed);
    /// Refuses a line that the program generated, or one that is no longer there.
    void check_removable(qint64 line) const;
    void remove(qint64 line);
    /// Stores the current row of `lines`, a cursor of this order's lines whose price may have been
    /// changed, with its prices again.
    void reprice(Cursor& lines) const;

private:
    const Context& context_;
    QString order_;
};

}  // namespace ravik

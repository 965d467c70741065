#pragma once

// What the computation of the statements and their rounding share.

#include "print/vyp_vykazy.h"
#include "schema/financial_statements.h"

namespace ravik {

using IncomeRow = VypVykazy::IncomeRow;
using BalanceRow = VypVykazy::BalanceRow;

/// The layouts of a kind; throws `Error` for a kind that there is none of.
const StatementKind& statement_kind(const QString& kind);

/// `nahrada`: the items of a list of masks, divided by commas and without blanks; none for an
/// empty list. `where` names the row for the `Error` that a malformed list throws.
QStringList nahrada(const QString& list, const QString& where);

/// To the nearest thousand, halves away from zero, in thousands.
Decimal rounded_thousands(Decimal amount);
/// Whole thousands, the rest dropped.
Decimal cut_thousands(Decimal amount);
/// How far an amount lies from half a thousand, read off its last six characters as the
/// accounting module has always read them, so that above -100 the minus sign is among them.
Decimal closeness(Decimal amount);

/// The rows of an income statement with the two columns being worked on, full amounts or
/// thousands. A row that is not there reads as 0 and takes nothing.
struct Income {
    std::vector<IncomeRow>& rows;
    Decimal IncomeRow::*first;
    Decimal IncomeRow::*second_column;

    IncomeRow* at(int riadok) const;               ///< The first row of that number.
    IncomeRow* after(const IncomeRow* row) const;  ///< The next row in stored order.
    Decimal get(const IncomeRow* row) const { return row ? row->*first : Decimal(); }
    Decimal second(const IncomeRow* row) const { return row ? row->*second_column : Decimal(); }
    void put(IncomeRow* row, Decimal value) const {
        if (row)
            row->*first = value;
    }
    void put_second(IncomeRow* row, Decimal value) const {
        if (row)
            row->*second_column = value;
    }
};

/// Walks the rows from the last one up: each run of neighbours that `in_run` takes is handed to
/// `give` with the row directly above it, which receives its sum. A run at the top has none.
template <class Item, class InRun, class Give>
void sum_runs_upwards(const std::vector<Item*>& rows, InRun in_run, Give give) {
    std::vector<Item*> run;
    for (auto at = rows.rbegin(); at != rows.rend(); ++at) {
        if (in_run(**at)) {
            run.push_back(*at);
            continue;
        }
        if (!run.empty())
            give(**at, run);
        run.clear();
    }
}

}  // namespace ravik

// The statements in thousands: each row rounded, and the difference between a total rounded by
// itself and the sum of its rounded parts spread over the rows nearest to half a thousand.

#include "platform/core/dialogs.h"
#include "print/financial_statement_rows.h"

namespace ravik {
namespace {

const Decimal thousand(1000);

/// The first `count` candidates by closeness, smallest first; fewer when there are fewer.
template <class Item>
std::vector<Item*> nearest(std::vector<Item*> candidates, Decimal Item::*full, Decimal leftover) {
    std::ranges::stable_sort(candidates, {},
                             [&](const Item* item) { return closeness(item->*full); });
    const auto count = std::min<std::size_t>(candidates.size(), leftover.abs().to_int64());
    candidates.resize(count);
    return candidates;
}

using BalanceRow = VypVykazy::BalanceRow;

/// A difference of a side's total, rounded by itself, from the sum of its rounded rows.
struct Spread {
    const BalanceRow* total;
    Decimal BalanceRow::*full;
    Decimal BalanceRow::*thousands;
    Decimal leftover;
};

/// The differences of both sides' totals in each column, all taken before any is spread.
std::vector<Spread> spreads_of(const std::vector<BalanceRow>& balance, const QString& kind) {
    auto total_of = [&](int riadok, const QString& side) -> const BalanceRow* {
        for (const BalanceRow& row : balance)
            if (row.riadok == riadok && row.aktiva == side)
                return &row;
        return nullptr;
    };
    // Kind R adds its sides up in rows 72 and 127: its row 1 holds the non-current assets
    // alone, and its liabilities have no row 54, so a leftover spread there would leave the
    // totals of the sides apart in thousands.
    const bool own_order = kind == "R";
    const BalanceRow* assets = total_of(own_order ? 72 : 1, "A");
    const BalanceRow* liabilities = total_of(own_order ? 127 : kind == "N" ? 61 : 54, "P");
    std::vector<Spread> spreads;
    auto add = [&](const BalanceRow* total, Decimal BalanceRow::*full,
                   Decimal BalanceRow::*in_thousands) {
        if (total)
            spreads.push_back({total, full, in_thousands,
                               rounded_thousands(total->*full) - total->*in_thousands});
    };
    add(assets, &BalanceRow::ps, &BalanceRow::ps_tis);
    add(assets, &BalanceRow::ks_br, &BalanceRow::ks_br_tis);
    add(assets, &BalanceRow::ks_kor, &BalanceRow::ks_kor_tis);
    add(liabilities, &BalanceRow::ps, &BalanceRow::ps_tis);
    add(liabilities, &BalanceRow::ks_br, &BalanceRow::ks_br_tis);
    return spreads;
}

}  // namespace

Decimal rounded_thousands(Decimal amount) {
    return amount.rounded(-3) / thousand;
}

Decimal cut_thousands(Decimal amount) {
    return (amount / thousand).truncated();
}

Decimal closeness(Decimal amount) {
    const QString text = amount.text(2).rightJustified(13);
    return (Decimal(500) - Decimal::leading(text.right(6))).abs();
}

bool VypVykazy::zaokruhlenie() {
    return round_statements(context_.workspace.is_open("rozvaha"));
}

bool VypVykazy::round_statements(bool with_balance) {
    const Notice notice(context_.dialogs, "Zaokrúhlenie na tis. Sk...");
    const QString kind = typuct.trimmed().toUpper();
    try {
        round_income(kind);
        if (!with_balance)
            return true;
        round_balance(kind);
    } catch (const Error& error) {
        context_.dialogs.stop("Výpočet výkazov sa zastavil: " + error.text(), "Výpočet výkazov");
        return false;
    }
    return true;
}

void VypVykazy::round_income(const QString& kind) {
    std::vector<IncomeRow> income = read_income();
    for (IncomeRow& row : income) {
        row.ks_tis = rounded_thousands(row.ks);
        if (kind == "T")
            row.ks_nd_tis = rounded_thousands(row.ks_ndan);
    }
    for (IncomeRow& row : income)
        if (row.ozn_1.startsWith("***"))
            row.ks_tis = cut_thousands(row.ks);
    medz_vysled(income, true);
    const auto result = std::ranges::find_if(
        income, [](const IncomeRow& row) { return row.ozn_1.startsWith("***"); });
    if (kind != "T" && result != income.end()) {
        const Decimal leftover = cut_thousands(result->ks) - result->ks_tis;
        if (!leftover.is_zero()) {
            std::vector<IncomeRow*> candidates;
            for (IncomeRow& row : income)
                if (!row.mv && !row.ks.is_zero())
                    candidates.push_back(&row);
            const bool up = leftover > Decimal();
            for (IncomeRow* row : nearest(candidates, &IncomeRow::ks, leftover))
                row->ks_tis += (row->nakl == "N") == up ? Decimal(-1) : Decimal(1);
            medz_vysled(income, true);
        }
    }
    write_income(income);
}

void VypVykazy::round_balance(const QString& kind) {
    std::vector<BalanceRow> balance = read_balance();
    for (BalanceRow& row : balance) {
        row.ks_kor_tis = rounded_thousands(row.ks_kor);
        row.ks_br_tis = rounded_thousands(row.ks_br);
        row.ps_tis = rounded_thousands(row.ps);
        // The result of the period, which the income statement shows cut.
        if (row.ozn == "A.V")
            row.ks_br_tis = cut_thousands(row.ks_br);
    }
    medz_suvahy(balance, true);
    for (const Spread& spread : spreads_of(balance, kind)) {
        if (spread.leftover.is_zero())
            continue;
        std::vector<BalanceRow*> candidates;
        for (BalanceRow& row : balance)
            if (row.aktiva == spread.total->aktiva && !row.mv && !(row.*spread.full).is_zero())
                candidates.push_back(&row);
        const Decimal step = spread.leftover > Decimal() ? Decimal(1) : Decimal(-1);
        for (BalanceRow* row : nearest(candidates, spread.full, spread.leftover))
            row->*spread.thousands += step;
    }
    medz_suvahy(balance, true);
    for (BalanceRow& row : balance)
        row.ks_tis = row.ks_br_tis + row.ks_kor_tis;
    write_balance(balance);
}

}  // namespace ravik

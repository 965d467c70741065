#pragma once

// Money and wage figures of the service orders: per line, per order, per technician and per
// guarantor, and the period totals by category, repair type and cost centre.

#include "frame/context.h"

#include <QDate>
#include <QSet>

#include <optional>
#include <vector>

namespace ravik {

/// A summary that cannot be made: a table that it reads cannot be read. Nothing was written.
class PraceError : public Error {
public:
    using Error::Error;
};

/// The sums of one group of lines: an order, a technician on an order, a guarantor or a period's
/// category.
struct PraceSums {
    Decimal praca, material, mat_str, hodiny, vykon, prepravne, rychlost, mzda, ostatne, infol,
        mnozstvo, matnakl;
    Decimal zahrnute;  ///< Orders counted, where a group has several.
};

/// One order's totals.
struct PraceOrder : PraceSums {
    QString zakazka, typopravy, typzaropr, id_techuk, id_technik, status_gar, cdokladu, typ,
        vyrobca, stredisko, vyr_cislo, activity, id_garant, garkat, firma, partner, kat_mat, stav;
    DateTime datum, dat_ukon;
    QDate ukoncenie;
    int fakt_kedy = 0;
    bool citlac = true;  ///< A print mark for the caller of the billing.
};

/// One technician on one order.
struct PraceTechnicianOrder : PraceSums {
    QString id_technik, zakazka, typopravy, garkat, id_techpr, id_techuk, id_techvyd, technik;
    DateTime datum, dat_ukon;
    QDate ukoncenie;
    Decimal perc_vykon, garmzda;
};

/// A group of a summary: a guarantor, a category, a repair type or a cost centre.
struct PraceGroup : PraceSums {
    QString key;
    QString partner;  ///< The guarantor's partner, for the billing per guarantor.
};

/// One line of a warranty order in the older billing, split into its amounts.
struct PraceBillingLine {
    QString zakazka, id_garant, username, skl_cislo;
    DateTime datum, dat_ukon;
    QDate ukoncenie;
    bool praca = false;
    Decimal mnozstvo, cena, vykon, mzda, prepravne, rychlost;
};

/// The purchase cost of the stock documents of one order.
struct PraceCost {
    QString zakazka;
    Decimal spotreba;
};

/// The summary object. Set the kind, the order, the flags and the period, call a method and read
/// the results that it leaves; a result that was never made is empty (`std::nullopt`).
class Prace {
public:
    explicit Prace(const Context& context);

    QString copravy = "ALL";
    QString ctypopr = "U";
    QString czakazka;
    QString cfaktura;
    bool lspatne = false;
    bool lajuzavzo = false;
    bool lmzdy = false;
    bool lcivypmzdy = false;
    bool lprepocet = false;
    QString ctabletechnik = "v_technik";
    QDate zac_ob, kon_ob;

    /// The lines have been read and split by `sumprace`. They are summed as they are read, so
    /// that a company of many orders fits in memory, and are not kept.
    bool psumzak = false;
    std::optional<std::vector<PraceOrder>> sumzak;
    std::optional<std::vector<PraceCost>> s_sumncmat;
    std::optional<std::vector<PraceTechnicianOrder>> sumzaktech;
    std::optional<std::vector<PraceOrder>> sumzozak;
    std::optional<std::vector<PraceGroup>> sumzouzn;
    std::optional<std::vector<PraceGroup>> sumgarkat, sumtypy, sumservs;
    /// The line rows of the older billing: those billed on finishing, then those billed on
    /// hand-over.
    std::optional<std::vector<PraceBillingLine>> sumzaropr_lines;

    /// The lines and the order totals; writes the totals into the orders when due.
    void sumprace();
    /// The purchase cost of the stock documents, per order.
    void sumncmat();
    /// The technicians' figures per order.
    void sumzaktech_run();
    /// Stores the technician totals into the technicians table.
    void sumid_technik();
    /// The warranty orders due for billing and their totals per guarantor.
    void sumzaropr();
    /// The older billing, straight from the warranty orders and their lines: the line rows, the
    /// order totals in `sumzozak` and the guarantor totals in `sumzouzn`. The orders billed on
    /// finishing are those finished from the working period's first day to `kon_ob`; those billed
    /// on hand-over, those handed over within the working period. `zac_ob` plays no part.
    void povzaropr();
    /// Period totals by device category, repair type and cost centre.
    void sumkatzar();
    void sumtypopr();
    void sumservs_run();
    /// The warranty text for the order on which the order table stands: that of the file of its
    /// repair type, in the working or the program folder, else the common one.
    QString zistitextzar() const;

private:
    /// The selection of the orders, over the order table named `z`.
    Sql chosen_orders() const;
    std::vector<PraceOrder> read_orders();
    /// Adds the lines of the chosen orders into their totals.
    void sum_lines(std::vector<PraceOrder>& orders);
    /// Gives the orders the purchase cost of their stock documents, where it was read.
    void take_costs();
    /// The orders whose technicians' figures are counted, by the kind of the summary.
    Sql taken_orders() const;
    /// One row a technician and an order, and in `order_of` each row's order in `sumzak`.
    std::vector<PraceTechnicianOrder> technician_rows(std::vector<std::size_t>& order_of);
    /// The technicians' names, percentages and, by category, wages.
    /// Adds to `lines` those of the warranty orders that `part` chooses, in order-number order.
    void read_billing(const Sql& part, std::vector<PraceBillingLine>& lines);
    void give_wages(std::vector<PraceTechnicianOrder>& rows,
                    const std::vector<std::size_t>& order_of) const;
    void write_back(Database& database);
    std::vector<PraceGroup> period_totals(QString PraceOrder::*key) const;

    const Context& context_;
    Sql chosen_;                       ///< The orders of the last `sumprace`.
    QSet<QString> texts_;              ///< Each text once, as many orders share them.
    bool costs_read_ = false;          ///< This call read the stock documents,
    bool costs_of_one_order_ = false;  ///< only those of the order `czakazka`.
};

}  // namespace ravik

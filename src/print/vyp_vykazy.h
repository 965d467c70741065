#pragma once

// The financial statements of a company that keeps double-entry books: the income statement, the
// balance sheet and the cash flow, computed from the journal into their layout tables, and the
// same in thousands.

#include "frame/context.h"

namespace ravik {

/// `vyp_vykazy`. The layout tables are both the definition and the output: each row says which
/// accounts or rows make it, and receives its amounts. They are opened under the aliases
/// `vysled`, `rozvaha` and `cashflow`, and stay open for printing.
class VypVykazy {
public:
    /// `p_uct`, when the creator has it, is the kind of statements.
    explicit VypVykazy(const Context& context, const std::optional<QString>& p_uct = {});
    Q_DISABLE_COPY_MOVE(VypVykazy)

    /// Computes the statements of the kind `typuct` over the working period (`zac_ob` to
    /// `kon_ob`), and rounds them to thousands; with `lenvysledovka`, the income statement alone.
    /// False, after a message, when it stopped: what was written before the stop stays, and
    /// nothing is rounded. Lines of the journal whose document is missing have no date: they
    /// count with the period's, and a warning names them.
    bool vyp_komplet(bool lenvysledovka = false);
    /// Fills the thousands columns of the income statement and, when it is open, of the balance
    /// sheet, so that each still adds up. Both names do the same.
    bool zaokruhlenie();
    bool zaokruhleur() { return zaokruhlenie(); }

    QString typuct = "N";  ///< "N", "P", "T" or "R".
    Decimal c_vysl;        ///< The result of the income statement (for "T" of both columns).
    Decimal c_nvysl;       ///< The result of its second column.

    int nteplomer() const { return nteplomer_; }
    const QString& cpopis() const { return cpopis_; }
    /// The progress in per cent, and the stage being computed; both are shown as progress.
    void set_nteplomer(int percent);
    void set_cpopis(const QString& text);

    /// One row of the work table `pden`: the sums of an account and cost centre, of the period's
    /// rows or, with `zakltyp` "P", of the opening ones.
    struct Sums {
        QString ucet, zakltyp, stredisko;
        Decimal ma_dat, dal;
    };
    const std::vector<Sums>& pden() const { return pden_; }

    // The stages, which `vyp_komplet` runs in this order. Each throws `Error` when a table cannot
    // be opened or a list of the layout is not as it should be.

    bool vytvoruc();  ///< Builds `pden` from the journal; false when it cannot be read.
    void vyp_vysled();
    void vyp_suvahy();
    void vyp_cashflow();

    /// A row of the income-statement layout, as the computation holds it.
    struct IncomeRow {
        qint64 record = 0;
        int riadok = 0;
        QString ucty, nakl, ozn_1, ozn_2, riadky, vys, ucty_ndan;
        bool mv = false;
        Decimal ks, ks_ndan, ks_tis, ks_nd_tis;
    };
    /// A row of the balance-sheet layout.
    struct BalanceRow {
        qint64 record = 0;
        int riadok = 0;
        QString aktiva, ucty, korekcia, ozn, ozn_1, ozn_2, ozn_3;
        bool mv = false;
        int poradie = 0;
        Decimal ps, ps_kor, ks_br, ks_kor, ks, ps_tis, ks_br_tis, ks_kor_tis, ks_tis;
    };

private:
    /// Which rows of `pden` a sum takes.
    enum class Set { All, Opening, Period };
    /// How it adds up: debit less credit, credit less debit, debits or credits alone.
    enum class Side { Debit, Credit, Debits, Credits };
    bool round_statements(bool with_balance);
    void round_income(const QString& kind);
    void round_balance(const QString& kind);
    void medz_vysled(std::vector<IncomeRow>& rows, bool thousands);
    void medz_suvahy(std::vector<BalanceRow>& rows, bool thousands) const;
    std::vector<IncomeRow> read_income();
    std::vector<BalanceRow> read_balance();
    void write_income(const std::vector<IncomeRow>& rows);
    void write_balance(const std::vector<BalanceRow>& rows);
    Cursor& layout(const QString& alias, const QString& table, bool exclusive = false);
    /// The sum of the accounts that the masks select; `where` names the row, for a message.
    Decimal movement(const QString& masks, const QString& where, Set set, Side side) const;

    Context context_;
    int nteplomer_ = 0;
    QString cpopis_;
    std::vector<Sums> pden_;
    QStringList unplaced_;  ///< The journal's lines without a document, as a warning names them.
};

/// Prints the statements as computed, each into a PDF file of the folder, through the printing
/// object: "vysledovka.pdf", and unless `income_only` "suvaha.pdf" and for the kind "N"
/// "cashflow.pdf". The files written, or nothing after a message.
std::optional<QStringList> print_statements(const Context& context, const VypVykazy& statements,
                                            bool income_only, const QString& folder);

}  // namespace ravik

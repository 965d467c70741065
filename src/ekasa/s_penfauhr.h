#pragma once

#include "ekasa/fisk_zariadenie.h"

#include <QScopeGuard>

namespace ravik {

/// `s_penfauhr` without its window: money taken through this computer's register that is no sale,
/// an invoice's payment ("F") or an order's deposit ("P"). The window mirrors the fields below and
/// calls `akcia` for "Hotovosť" and `karta` for "Karta".
class S_penfauhr {
public:
    /// Opens a form outside this program, such as `r_eurof`; throws `Error` when there is none.
    using OutsideForms = std::function<Value(const QString& name, const Values& arguments)>;

    S_penfauhr(const Context& context, OutsideForms outside_forms);

    /// The invoice's number or "ZALOHA", the amount, the customer's code, the document's number.
    /// With fewer than two it is an empty invoice payment.
    void Init(const Values& arguments);

    /// Takes the money by `formauhr`. The dialog closes after it, whatever the register said; a
    /// negative amount is refused before anything is written, and the dialog stays.
    void akcia();
    /// Payments go by card until what it answers ends; then by cash again.
    [[nodiscard]] auto by_card() {
        formauhr = "K";
        return qScopeGuard([this] { formauhr = "H"; });
    }
    /// `akcia` by card. A payment refused before the register was asked leaves the dialog open,
    /// and its next "Hotovosť" is cash again.
    void karta() {
        const auto card = by_card();
        akcia();
    }

    bool is_deposit() const { return cboco == "P"; }
    /// What the opener is handed: for an invoice whether it was paid, for a deposit the amount
    /// taken or 0.
    Value retval() const;

    QString caption = "Úhrada faktúry cez fiskálnu pokladnicu";  ///< The window's title.
    QString lbltitle = "Úhrada faktúry";                         ///< The heading above the fields.
    QString lblucel = "Číslo uhrádzanej faktúry";                ///< The number field's label.
    QString cboco = "F";     ///< What is paid: "F" an invoice, "P" an order's deposit.
    QString ckasy;           ///< The register, from `r_kasa`.
    QString cdokladu;        ///< The opener's internal number.
    QString formauhr = "H";  ///< How it is paid: "H" in cash, "K" by card.
    QString ctextdole;       ///< The customer block that the receipt carries.
    QString txtfaktura;      ///< The invoice's or the order's number.
    Decimal txtvklad;        ///< The amount.
    QString txtprij;         ///< The customer's code.
    bool is_number_enabled = true;
    bool is_customer_shown = true;
    bool is_card_shown = true;
    /// Shown only when the payment went through.
    QString coznamkoniec = "Zápis o úhrade faktúry bol uskutočený...";
    QString ccaptionmess = "Vklad hotovosti";  ///< The title of its messages.
    bool paid = false;                         ///< The last action's outcome.
    bool has_run = false;                      ///< The register was asked, or there is none to ask.

    /// The customer's name and town, for the picker's line.
    QString customer_line() const;

private:
    void set_kind(const QString& kind);
    std::optional<Record> find_customer() const;
    bool pay(const Record& kasa, const std::optional<Record>& customer, const QString& text);

    Context context_;
    OutsideForms outside_forms_;
};

}  // namespace ravik

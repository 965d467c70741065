#pragma once

// `fisk_zariadenie`: what every driver of a register's fiscal device offers, and how a caller
// finds the driver of its register.

#include "frame/context.h"
#include "platform/core/decimal.h"
#include "platform/store/record.h"

#include <QDate>

#include <functional>
#include <memory>

namespace ravik {

/// A row of `skv`, the lines of a fiscal receipt, as `create_skv` builds them.
struct ReceiptLine {
    QString sklcis;             ///< Stock number.
    QString druh;               ///< Name.
    QString dopl_text;          ///< Additional text.
    QString textecr;            ///< The name for the register, where the document has one.
    Decimal mnozstvo;           ///< Below 0 on a returned line.
    QString mer_jed;            ///< Unit.
    Decimal cena, cenasdph;     ///< Unit price without and with VAT.
    Decimal stcena, stcenadph;  ///< The same before the item's discount.
    Decimal p_zl;               ///< The item's discount in percent.
    Decimal celkomsdph;         ///< The line's total with VAT.
    Decimal pr_cenadph;         ///< What the fiscal modules add to their totals.
    Decimal dan;                ///< VAT rate in percent.
    QString dph_hlad;           ///< "0" zero, "1" reduced, "2" standard rate.
    bool zakazzlavy = false;    ///< Takes no share of the document's discount.
    QString skupina;            ///< Item group.
    QString jkpov;              ///< EAN code.
    QString objcis, kp;         ///< Order number and item code.
    QString typprace;           ///< "Y" on the recycling fee.
    // Filled from a service order's lines.
    QString pov_sklcis;    ///< The stock number as the line had it.
    qint64 povzaznam = 0;  ///< The record number of the line.
    QString rez1;          ///< The maker's registration reference of a spare part.
    bool lreg = false;     ///< The part's consumption is registered with the maker.
    QString rozvoz;        ///< A further mark; a registration is withdrawn only without it.
    QString iris_text;     ///< The line's repair code.
    QString id_technik;    ///< The line's technician.
    QString ir_sym;        ///< The fault code of the appliance makers' pickers.
};
using Skv = std::vector<ReceiptLine>;

/// A row of `skvnonfis`, the lines of a non-fiscal receipt.
struct NonFiscalLine {
    QString druh;      ///< Name.
    Decimal mnozstvo;  ///< Quantity.
    Decimal cenasdph;  ///< Unit price with VAT.
};

/// A row of `euro_te`: a stock card to load into a register's table of articles (PLU).
struct PluCard {
    QString skl_cislo;               ///< Stock number.
    QString jkpov;                   ///< EAN code.
    QString objcis;                  ///< Order number.
    QString druh, dopl_nazov;        ///< Name and additional name.
    QString textecr;                 ///< The name for the register.
    QString skupina;                 ///< Item group.
    QString dph_hlad;                ///< "0" zero, "1" reduced, "2" standard rate.
    Decimal dan;                     ///< VAT rate in percent.
    Decimal p_cdi, p_cdii, p_cdiii;  ///< Selling prices with VAT of the levels 1 to 3.
    bool lakccena = false;           ///< The card has no promotional price.
    bool o_plu = false;              ///< The price may also be typed at the register.
    bool nepouzivat = false;         ///< Not to be sold.
    QString pripoj;                  ///< A linked PLU.
    QString mer_jed;                 ///< Unit.
};

/// A row of `akt_eute`: what a register sold of one PLU.
struct PluSale {
    QString skl_cislo, plu, nazov;
    Decimal cena;
    QString priznak;  ///< The register's tax id.
    QString ean;
    Decimal trzba, mnozstvo;
    QString zasoba;
};

/// What a caller sets before `tlacfis`, in the home currency.
struct ReceiptInputs {
    Decimal n_celkomsdph;              ///< The total to pay, with VAT.
    Decimal n_cena0;                   ///< The base at the zero rate.
    Decimal n_cena1, n_dan1;           ///< The base and the VAT at the reduced rate.
    Decimal n_cena2, n_dan2;           ///< At the standard rate.
    Decimal n_karta;                   ///< Paid by card.
    Decimal n_sek;                     ///< Paid by voucher.
    Decimal n_prijate;                 ///< Cash tendered.
    Decimal n_vratit;                  ///< Change given back.
    Decimal n_zlavaperc, n_zlavasdph;  ///< The document's discount: percent, amount with VAT.
    Decimal n_celkombezzlsdph;         ///< The total before that discount.
    QString uid_ret;                   ///< The UID of the receipt refunded; empty on a sale.
    QString paragon;                   ///< The number of a receipt written by hand.
    QString text_header, text_footer;  ///< Printed above and below the receipt.
    QString ctextdole;                 ///< The customer of an invoice's payment.
    int ncopies = 0;                   ///< Above 0: one copy is asked for.
};

/// What a driver leaves after a registered receipt.
struct ReceiptResults {
    QString uid;      ///< The receipt's UID.
    QString okp;      ///< Its control code.
    QString pkp;      ///< Its signature code.
    QString cdoklad;  ///< The receipt's number.
};

/// `ekasa`: what a driver could learn of its device. Each driver writes what it knows.
struct Ekasa {
    QString model, fw, sn;          ///< The device's model, firmware version and serial number.
    QString plucount;               ///< The size of its table of articles (PLU).
    QString cstatus;                ///< The eKasa state in words.
    QString certdays, certvalidto;  ///< The certificate's days left and its end date.
    QString drc;                    ///< The VAT id stored in the device.
    QString offline;                ///< Receipts waiting to be sent.
    QString chdufree;               ///< Free space of the protected store.
};

/// `efox_rozpis`: the drawer's figures of the day, as `stav_zasuvky` leaves them.
struct DrawerFigures {
    bool podpora = false;      ///< The device keeps figures per means of payment.
    Decimal d_hot, n_hot;      ///< Cash sales, and their count.
    Decimal d_fakt, n_fakt;    ///< Invoices' payments, and their count.
    Decimal d_sek, n_sek;      ///< Voucher sales, and their count.
    Decimal d_karta, n_karta;  ///< Card sales, and their count.
    Decimal vklad, n_vklad;    ///< Deposits, and their count.
    Decimal vyber, n_vyber;    ///< Withdrawals, and their count.
    Decimal zasuvka;           ///< Cash in the drawer.
    Decimal d_refund;          ///< Refunds.
};

/// The day's figures that `x_datastate` reads without printing.
struct DayFigures {
    Decimal x_trzba;                     ///< Sales.
    Decimal x_refund;                    ///< Refunds, with the sign the device gives them.
    Decimal x_doklady;                   ///< Receipts.
    Decimal x_faktury;                   ///< Invoices' payments.
    Decimal x_karta, x_sek, x_hot;       ///< Paid by card, by voucher and in cash.
    Decimal x_vklad, x_vyber;            ///< Deposits and withdrawals.
    Decimal x_zasuvka_ps, x_zasuvka_ks;  ///< In the drawer at the start and now.
};

/// What a driver is handed when it is made: its register row, and the document it works on.
struct FiskInputs {
    Context context;                ///< Its clock paces the waits, its dialogs carry every message.
    Record kasa;                    ///< The register's row of `s_kasy`.
    std::optional<Record> partner;  ///< The customer's row of `partner`, when there is one.
    Skv skv;
    std::vector<NonFiscalLine> skvnonfis;
    QString doklad;  ///< The number of the document whose receipt is printed.
    QString sklad;   ///< The caller's warehouse, whose prices a receipt may look up.
};

/// `fisk_zariadenie`. Every operation answers whether the device did it, and shows its own
/// messages: a caller needs no error handling around one. An operation that a device does not
/// offer says so and answers false.
class FiskZariadenie {
public:
    explicit FiskZariadenie(FiskInputs inputs);
    virtual ~FiskZariadenie() = default;
    Q_DISABLE_COPY_MOVE(FiskZariadenie)

    /// The register row's `typfm`, trimmed.
    QString typfm() const;
    /// Fills `skv`, the lines of the next receipt.
    void set_skv(Skv skv) { inputs_.skv = std::move(skv); }
    const Skv& skv() const { return inputs_.skv; }

    /// With `report`, tells whether the device is connected; without, complains only when not.
    virtual bool test_pripojenia(bool report = true);
    /// The receipt of `skv` with `in`; true only when the device registered it.
    virtual bool tlacfis(bool reprint = false);
    /// The receipt of an invoice's payment or an order's deposit. `typ` is "H" cash, "K" card.
    virtual bool uhrada_fa(const QString& popis, const Decimal& suma, const QString& typ = "H");
    /// Cash put into the drawer, a positive amount.
    virtual bool vklad(const Decimal& suma, const QString& popis = {});
    /// Cash taken out, a positive amount.
    virtual bool vyber(const Decimal& suma, const QString& popis = {});
    virtual bool x_duzaver();                                 ///< The X report.
    virtual bool z_duzaver();                                 ///< The daily closure.
    virtual bool kopia_doklad();                              ///< A copy of the last receipt.
    virtual bool otvor_zasuvku(const QString& zasuvka = {});  ///< Opens the cash drawer.
    virtual bool getstate(Ekasa& ekasa);                      ///< What the device tells of itself.
    virtual bool stav_zasuvky(DrawerFigures& efox_rozpis);    ///< The drawer's figures of the day.
    /// Fills `x` without printing.
    virtual bool x_datastate();
    virtual bool tlacnonfiskal();  ///< The non-fiscal receipt of `skvnonfis`.
    virtual bool nastav_cas();     ///< Sets the device's clock.
    /// Shows the rows on the customer display.
    virtual bool display_text(const QStringList& rows);
    virtual bool rozpis_platidiel();  ///< Prints the day's invoices' payments.

    // The closures, copies and records that only the fiscal modules offer.
    virtual bool zatvor_mesiac() { return not_offered(); }  ///< The monthly closure.
    virtual bool zatvor_rok() { return not_offered(); }     ///< The yearly closure.
    /// A copy of the last daily closure, and of the last monthly one.
    virtual bool kopia_den() { return not_offered(); }
    virtual bool kopia_mesiac() { return not_offered(); }
    /// A copy of the receipt with the number `cislo` of the day `datum`.
    virtual bool kopia_dokladu(QDate, const QString&) { return not_offered(); }
    /// The closure of the days from `zac_datum` to `kon_datum`.
    virtual bool intervalova_uzavierka(QDate, QDate) { return not_offered(); }
    /// Prints `text` as a non-fiscal document.
    virtual bool tlac_nedanovy(const QString&) { return not_offered(); }
    /// What the device reports of itself and of its last receipt, line by line; nothing when it
    /// could not be read (the driver has said why).
    virtual std::optional<QString> info_zaznam() {
        not_offered();
        return std::nullopt;
    }
    /// Whether a printout that the device took is known to have come out; a print manager that
    /// serves the device only says that it took the request.
    virtual bool tells_printed() { return true; }
    /// Told before the sale of an order's lines whether it is paid by card, where the driver
    /// prints a card's receipt differently; the others read the payment from `in`.
    virtual void set_card_payment(bool) {}

    ReceiptInputs in;
    ReceiptResults out;
    DayFigures x;

protected:
    /// The message for what this device does not offer, and false.
    bool not_offered();
    /// Every public operation of a driver runs through here: an `Error` that its work raises (a
    /// reply that does not read, a file that cannot be written) is told and answers false, so
    /// that no operation raises to its caller.
    bool operation(const std::function<bool()>& work);

    const FiskInputs& inputs() const { return inputs_; }
    const Context& context() const { return inputs_.context; }
    Dialogs& dialogs() const { return inputs_.context.dialogs; }

private:
    FiskInputs inputs_;
};

/// A deposit or a withdrawal moves a positive amount of cash; with zero or a negative amount
/// (letters typed into the amount leave zero) this tells the user and answers false, before
/// anything is sent to the device.
bool cash_amount_given(Dialogs& dialogs, const Decimal& suma, bool deposit);

/// What a register's device type means to a caller.
enum class DeviceKind {
    None,         ///< No device: payments count as made, without a receipt.
    Driver,       ///< A driver of this program serves it.
    Unavailable,  ///< Its driver is not in this program: every operation is refused.
    OutsideForm,  ///< A form outside this program takes the payment.
};
DeviceKind device_kind(const QString& typfm);

/// The driver of the register row's device type: null for a type without a device. A type whose
/// driver this program lacks gets one that refuses every operation with a message.
std::unique_ptr<FiskZariadenie> make_driver(FiskInputs inputs);

/// This computer's register row: that of `r_kasa`. Nothing when there is none.
std::optional<Record> register_row(const Context& context);

/// The message for a computer whose `r_kasa` names no register row.
inline constexpr auto nespravne_erp = "Nesprávne číslo ERP...";

}  // namespace ravik

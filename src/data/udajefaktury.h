#pragma once

#include "frame/context.h"

namespace ravik {

/// Everything about one document that is not a line of it. Forms fill it and reports read it.
struct DocumentHeader {
    // Numbers and references.
    QString faktura;                              ///< Invoice number.
    QString doklad;                               ///< Document number.
    QString pdoklad;                              ///< The document's id in the register.
    QString objednavka;                           ///< Order number.
    QString obj_orig;                             ///< The customer's own order number.
    QDate obj_ordatum;                            ///< Its date.
    QString obj_spprijatia, obj_typ, obj_status;  ///< How the order came, its type and state.
    QString id_obj, id_objed;                     ///< Ids of the order.
    QString dod_list, id_dl;                      ///< Delivery note's number and id.
    QString zakazka, zakazka_nazov;               ///< Job number and name.
    QString zakazka_objed, zakazka_hz0;           ///< Further references of the job.
    QString fadobro;                              ///< The invoice that a credit note refers to.
    bool dobropis = false;                        ///< It is a credit note.
    QString id_predd;                             ///< Id of the advance.
    QString zfaktura, zfaktdph, predi;            ///< Further documents.
    QString jcd;                                  ///< Customs declaration number.
    QString inykluc, ine1;                        ///< Further keys.
    int nfakopia = 0;                             ///< Copies of the invoice.
    QString cursorname;                           ///< The alias that `vytvorcursorfa` makes.

    // Classification.
    QString druhobratu, druhobr_nazov;   ///< Kind of movement and its name.
    QString stredisko, stredisko_nazov;  ///< Cost centre and its name.
    QString sklad, sklad_nazov;          ///< Warehouse and its name.
    QString csklad, csklad_nazov;        ///< The second warehouse of a transfer and its name.
    QString kasa;                        ///< Cash register.
    QString rozvoz, id_rozvoz;           ///< Delivery run and its id.
    Decimal id_rozvpor, id_exped;        ///< Further ids of the run and of the dispatch.
    QString technik;                     ///< Technician.
    QString stol;                        ///< Table of a restaurant bill.
    QString pskupina;                    ///< Price group.
    QString druhceny = "NC";             ///< Kind of price.
    bool lsarza = false;                 ///< Batches are shown.
    bool lpoccsdph = false;              ///< Prices are entered with VAT.

    // Dates.
    QDate datum;        ///< Of the document.
    QDate datvyst;      ///< Of issue.
    QDate datzdpln;     ///< Of the taxable supply.
    QDate datsplat;     ///< Due.
    QString splatnost;  ///< Payment term.
    QDate dattermin;    ///< Deadline.
    QString castermin;  ///< Its time.
    QDate datpotvrd;    ///< Of confirmation.
    QDate datpovol;     ///< Of the permit.
    QDate datpost;      ///< A further date.

    // Partner, delivery and people.
    QString partner, fapartner;  ///< Codes of the partner and of the invoiced partner.
    /// The receiving partner: code, name, street, town, postcode, person and id number.
    QString prpartner, prnazov, pradresa, prmesto, prpsc, prmeno, prident;
    QString telefon, telefax, e_mail, kontakt, id_partkontakt;  ///< Contact data and their id.
    QString dod_miesto, dod_kontakt, dod_ine;  ///< Place of delivery, contact there, other data.
    QString spdopravy;                         ///< Means of delivery.
    /// Delivery terms, kind of transport, kind of transaction and region of destination.
    QString dod_podm, druh_dopr, druh_obch, reg_urc;
    QString cexport = "SK";                             ///< Country of export.
    QString cexpfirma, cexpadresa, cexpmesto, cexppsc;  ///< Dispatch address.
    QString cexpspvyplat = "PP";                        ///< Way of paying the dispatch.
    QString vystavil, prebral, vyskladnil;  ///< Issued, received and released from stock by.
    QString prebral_op, prebral_spz;        ///< The receiver's identity card and number plate.
    bool prebral_ok = false;                ///< A further flag of the receiver.
    bool part_vp = false;                   ///< A further flag of the partner.
    Decimal part_vpb;                       ///< A further value of the partner.
    QString jazyk_fa, jazyk_pol;            ///< Language of the document and of its lines.

    // Payment and bank.
    QString formauhrady = "Prevodný príkaz";         ///< Payment method as printed.
    QString forma_uhr = "P";                         ///< Its code.
    QString spuhrady;                                ///< Way of payment.
    QString ksymbol, vsymbol;                        ///< Constant and variable symbol.
    QString banka, b_sidlo, b_swift, b_bic, b_iban;  ///< Bank: name, seat, SWIFT, BIC, IBAN.
    QString cislouctu, ucet;                         ///< Account number.
    QString kba_nazov, kba_sidlo, kba_swift;         ///< A further bank.
    QString bysquare_code;                           ///< Text of the payment QR code.
    Decimal uhrada;                                  ///< Amount paid.
    Decimal preddavok, zaloha;                       ///< Advance and deposit.
    Decimal preddph, preddzf;                        ///< Further amounts of the advance.
    Decimal postovne;                                ///< Postage.

    // Amounts in the home currency; 0, 1 and 2 are the zero, reduced and standard VAT rate.
    Decimal cena_0, cena_1, cena_2;                     ///< Bases.
    Decimal dan_1, dan_2;                               ///< VAT.
    Decimal dph1, dph2;                                 ///< The rates.
    Decimal dph1_pr, dph2_pr;                           ///< Further values of the rates.
    Decimal cenabezdph, cenasdph;                       ///< Total without and with VAT.
    Decimal cenabezdphbezzlavy;                         ///< Total without VAT, before the discount.
    Decimal zlava, nzlava_1, nzlava_2;                  ///< Discount, in all and by rate.
    Decimal cenazaok;                                   ///< Rounding.
    Decimal cenacelknc;                                 ///< Total at purchase prices.
    Decimal vaha;                                       ///< Weight.
    Decimal zcena_0, zcena_1, zcena_2, zdan_1, zdan_2;  ///< A second set of bases and VAT.
    /// Further amounts of the module that fills the header.
    Decimal cena_tp, zprpod, zvyvoz, zvzahra, zvzahraos, zvssv, vssv, n_zrdanz, n_zrdand;

    // Currency.
    QString menatl;                 ///< The symbol printed with the amounts.
    QString menakk;                 ///< That of the second currency, printed beside them.
    bool ldevizy = false;           ///< The document is in a foreign currency.
    Decimal kurz = 1;               ///< Exchange rate.
    Decimal eur_kkurz = 30.1260_d;  ///< Conversion rate between SKK and EUR.
    Decimal eur_kcena;              ///< Converted amount.
    /// Bases and VAT in the foreign currency.
    Decimal cena_0d, cena_1d, cena_2d, dan_1d, dan_2d;
    /// Totals in the foreign currency, after and before the discount.
    Decimal cenabezdphd, cenasdphd, cenabezdphdbezzl, cenasdphdbezzl;

    // Texts and receipts.
    QString txtzahlavie, txtpata;                ///< Text above and below the document.
    QString poznamka = QString(30, ' ');         ///< Note.
    QString poznfull;                            ///< Full note.
    QString textbezdane = "Oslobodené od dane";  ///< Printed for an amount exempt from VAT.
    QString textdatdph = "Dátum dodania";        ///< Caption of the taxable supply's date.
    QString eetfik, eetbkp, eetdatcas;  ///< Codes and time of the sale's electronic registration.
    Decimal eetidprovoz;                ///< The premises' id there.

    const QString& mena() const { return mena_; }  ///< The document's currency.

protected:
    QString mena_;
};

/// The document header that a form holds as its member `fa`.
class Udajefaktury : public DocumentHeader {
public:
    explicit Udajefaktury(const Context& context);

    /// Sets the currency, and with it `ldevizy` and the symbols to print.
    void set_mena(const QString& currency);

    /// Makes a new copy for a report to read and change. A form with a stock engine passes whether
    /// that takes prices with VAT.
    DocumentHeader& prevoddopublic(std::optional<bool> hlcicenasdanou = {});
    /// Takes the copy's values back and releases it; nothing without one.
    void prevodzpublic();
    /// An empty work cursor `cursorname`, for a printout that repeats the header on every line.
    Cursor& vytvorcursorfa() const;

private:
    Context context_;
    std::optional<DocumentHeader> public_copy_;
};

}  // namespace ravik

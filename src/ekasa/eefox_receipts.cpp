// The documents that the EFOX register registers: sales and refunds, invoices' payments,
// deposits, withdrawals and the non-fiscal receipt.

#include "ekasa/create_skv.h"
#include "ekasa/eefox.h"
#include "ekasa/receipt_settings.h"
#include "ekasa/s_posden.h"
#include "frame/startapp.h"
#include "platform/core/code_page.h"
#include "platform/core/text.h"
#include "platform/dbf/dbf.h"
#include "platform/os/files.h"
#include "schema/environment.h"

#include <QDir>
#include <QFileInfo>

namespace ravik {
namespace {

using namespace std::chrono_literals;

// Sends each document to the register as a run of commands, from an opening one through items and
// payment to a closing one. A sale runs through tlacfis: line totals and the discount are checked
// before the link opens, then come the lines, the discount, the payments and the end. platena_suma
// carries the running total between these steps and celkova_zlava the discount taken from it.
// info_c_doklad, read before and after, shows whether a new document came about. Invoice payments,
// deposits and withdrawals also go to the day's movements, but only once the register has closed
// the receipt.
constexpr int registration_size = 500;

QString money(const Decimal& value) {
    return value.text(2);
}

// A negative width is taken as 0 and gives an empty row.
QString stars(int width) {
    return QString(std::max(width, 0), u'*');
}

/// The line's total: one that the caller left at 0 is the price times the quantity, and never
/// less than a cent.
Decimal line_total(const ReceiptLine& line) {
    if (!line.celkomsdph.is_zero())
        return line.celkomsdph;
    return line.cenasdph < Decimal::scaled(1, 2) ? Decimal::scaled(1, 2)
                                                 : line.cenasdph * line.mnozstvo;
}

/// A copy of the receipt's lines, for the service, as a table "err_skv_" and a name of its own.
void copy_refused_lines(const Context& context, const Skv& skv) {
    using namespace types;
    try {
        const QDir folder(context[e_cesta]);
        const DateTime now = context.clock.now();
        // Milliseconds since the start of the year 2000, with 86,400,000 to a day: one second into
        // the second day gives 86,401,000.
        const qint64 stamp = qint64(QDate(2000, 1, 1).daysTo(now.date())) * 86'400'000 +
                             now.time().msecsSinceStartOfDay();
        QString path;
        // The empty path forces the first pass. After that the number grows by one for as long as
        // a file of that name exists, so an earlier copy is not overwritten. Base 36 keeps the
        // number within ten characters.
        for (qint64 unique = stamp; path.isEmpty() || QFileInfo::exists(path); ++unique)
            path = folder.filePath(
                "err_skv_" + pad_left(QString::number(unique, 36).toUpper(), 10, u'0') + ".dbf");
        DbfWriter copy(path, {{"sklcis", text(6)},
                              {"druh", text(50)},
                              {"dopl_text", text(50)},
                              {"textecr", text(50)},
                              {"mnozstvo", number(12, 3)},
                              {"mer_jed", text(5)},
                              {"cena", number(14, 4)},
                              {"cenasdph", number(14, 4)},
                              {"stcena", number(14, 4)},
                              {"stcenadph", number(14, 4)},
                              {"p_zl", number(6, 2)},
                              {"celkomsdph", number(14, 2)},
                              {"dan", number(5, 2)},
                              {"dph_hlad", text(1)},
                              {"zakazzlavy", logical},
                              {"skupina", text(10)},
                              {"jkpov", text(20)},
                              {"objcis", text(20)},
                              {"kp", text(20)},
                              {"typprace", text(1)}});
        // The values go in by position, so their order must stay that of the columns declared
        // above; a new column has to be added at the same place in both lists.
        for (const ReceiptLine& l : skv)
            copy.add({l.sklcis,  l.druh,       l.dopl_text, l.textecr,  l.mnozstvo,
                      l.mer_jed, l.cena,       l.cenasdph,  l.stcena,   l.stcenadph,
                      l.p_zl,    l.celkomsdph, l.dan,       l.dph_hlad, l.zakazzlavy,
                      l.skupina, l.jkpov,      l.objcis,    l.kp,       l.typprace});
        copy.commit();
    } catch (const Error&) {  // Like the argument text, the copy is for the service only.
    }
}

}  // namespace

// Codes are 1 for cash, 2 for a cheque and 3 for a card. With platidla set the code itself is
// sent, otherwise its name. The name is found at code - 1, so a caller may pass nothing outside 1
// to 3.
QString Eefox::means(int code) const {
    static const char* const names[] = {"Hotovosť", "Šek", "Karta"};
    return platidla ? QString::number(code) : QString(names[code - 1]);
}

QString Eefox::vol_telo(const ReceiptLine& line, int pocet_znakov) const {
    // A blank poltl counts as "3", so item_description always gets at least one letter to work by.
    const QString letters = poltl.trimmed().isEmpty() ? QString("3") : poltl.trimmed();
    return item_description(line, letters, pocet_znakov,
                            [](const QString& value) { return value.trimmed(); });
}

// Sends the receipt's discount, divided among the VAT rates, after the lines and before payment.
// On failure it only shows the error; cancelling the receipt is left to tlacfis.
bool Eefox::tlacfis_dph(const Skv& skv) {
    // The discount is what the printed lines add up to less the final total asked for: lines of
    // 10.00 and a total of 9.00 give 1.00. A final total above the lines gives a negative value.
    celkova_zlava = platena_suma - in.n_celkomsdph;
    const bool vat_payer = context()[ldph];
    // The level is an index from 0, and the code sent is one higher. The pairs must agree with
    // vat_code: dph1 is level 1 and code "2", dph2 is level 0 and code "1".
    const auto level = [&](const ReceiptLine& line) -> std::optional<int> {
        if (!vat_payer || line.dan.is_zero())
            return 2;
        if (line.dan == context()[dph1])
            return 1;
        if (line.dan == context()[dph2])
            return 0;
        return std::nullopt;
    };
    // tlacfis has refused a discount that no line takes a share of.
    const DiscountSplit split = split_discount(skv, celkova_zlava, level, ShareRounding::each_alone)
                                    .value_or(DiscountSplit());
    QStringList shares;
    // Rates without a share are left out. Shares of 0.80 at level 0 and 0.20 at level 2 are sent
    // as "1,0.80;3,0.20". They carry no sign, because the first field of the command tells a
    // discount from a surcharge.
    for (const auto& [code, at] : {std::pair{"1", 0}, {"2", 1}, {"3", 2}})
        if (const Decimal discount = split[at].value_or(Decimal()); !discount.is_zero())
            shares << QString(code) + "," + money(discount.abs());
    message(1, stars(_pocetznakov));
    message(2, "Celkom za doklad bez zľavy:" + pad_left(money(platena_suma), 11));
    const int result =
        send("printRecPackageAdjustment",
             {celkova_zlava > Decimal() ? "1" : "2",
              pad_left(in.n_zlavaperc.rounded().text(), 10) + "%", shares.join(';'), "", ""});
    if (result != 0) {
        dialogs().stop(popis_chybu(result));
        return false;
    }
    return true;
}

// Registers a sale or refund and returns true only if the register's document number has changed
// by the end. The steps share platena_suma and the open link, so their order matters.
bool Eefox::tlacfis(bool) {
    return operation([&]() -> bool {
        // Checked first, before the link is opened, so that a refused card refund leaves nothing
        // begun on the register.
        if (in.n_karta < Decimal()) {
            dialogs().stop("Vrátenie cez platbu kartou nie je možné !", "EFox - platba kartou");
            return false;
        }
        Skv skv = inputs().skv;
        // Both the amount and the percentage must be given; a percentage of 5 with an amount of 0
        // prints no discount.
        const bool discounted = !in.n_zlavasdph.is_zero() && !in.n_zlavaperc.is_zero();
        // take_lines must come first: it fills in the totals used by all later steps and can still
        // refuse the discount while nothing has been sent.
        if (!take_lines(skv, discounted) || !open_receipt_link(skv))
            return false;
        // open_receipt_link has just read this number. It is kept here because registered_after
        // reads info_c_doklad anew and compares the two.
        const QString number_before = info_c_doklad;
        send_logos();
        if (!begin_sale())
            return false;
        for (const ReceiptLine& line : skv)
            if (!print_sale_line(line, skv))
                return false;
        // tlacfis_dph sets this only for a discounted sale. Without the reset, the discount of an
        // earlier receipt would be taken off this one below.
        celkova_zlava = Decimal();
        if (discounted && !tlacfis_dph(skv)) {
            ukonc_err();
            return false;
        }
        // From here on platena_suma is the amount due: 10.00 in lines less a discount of 1.00
        // leaves 9.00 for pay_sale.
        platena_suma -= celkova_zlava;
        if (!pay_sale() || !end_sale())
            return false;
        // This needs the open link, and registered_after closes it, so the two cannot change
        // places.
        take_registration();
        return registered_after(number_before);
    });
}

// Writes the computed totals into the caller's lines and passes them on through set_skv, then
// makes sure that a discount has something to be divided over.
bool Eefox::take_lines(Skv& skv, bool discounted) {
    for (ReceiptLine& line : skv)
        line.celkomsdph = line_total(line);
    set_skv(skv);
    if (!discounted)
        return true;
    // Lines marked zakazzlavy take no part in the discount. If the others add up to zero, as with
    // 5.00 and -5.00, there is no base for the shares and the sale is refused.
    Decimal sharing;
    for (const ReceiptLine& line : skv)
        if (!line.zakazzlavy)
            sharing += line.celkomsdph;
    if (!sharing.is_zero())
        return true;
    dialogs().stop("Zľavu na doklad nemožno rozpočítať: žiadna položka sa na nej "
                   "nepodieľa. Doklad sa nevytlačil.",
                   "EFox - zľava na doklad");
    return false;
}

// On success the link is open and info_c_doklad holds the number from before the sale, which
// tlacfis needs for its final check.
bool Eefox::open_receipt_link(const Skv& skv) {
    if (!open_link())
        return false;
    zisti_info_c_doklad();
    if (!state_check())
        return false;
    if (skv.empty()) {
        dialogs().stop("Nenašiel som zdroj dát ...", "Otvorenie SKV");
        port_close();
        return false;
    }
    return true;
}

// A refused logo is reported, but nothing is returned, so the sale goes on.
void Eefox::send_logos() {
    int logo_result = 0;
    if (!cglogoh.isEmpty())
        logo_result = send("setProperty", {"28", cglogoh});
    if (!cglogod.isEmpty())
        logo_result = send("setProperty", {"29", cglogod});
    if (logo_result != 0)
        dialogs().stop(popis_chybu(logo_result));
}

bool Eefox::begin_sale() {
    if (!command("beginFiscalReceipt", {"1", "1", gettranasactionid()})) {
        ukonc_err();
        return false;
    }
    // print_sale_line adds to this sum, so it has to start from zero for each receipt.
    platena_suma = Decimal();
    if (!in.text_header.trimmed().isEmpty()) {
        message(3, "");
        lines(2, in.text_header);
    }
    message(3, "");
    message(2, _pocetznakov < 48 ? "Názov/kód množstvo jed.cena celk.cena"
                                 : "Názov/kód  množstvo   jed.cena       celk.cena ");
    message(1, stars(_pocetznakov));
    return true;
}

// Unless tl_typdokl is 2, the later source wins: druh gives way to dopl_text and that to textecr,
// each only if its switch is on and its text is not empty.
QString Eefox::line_name(const ReceiptLine& line) const {
    if (tl_typdokl == 2)
        return vol_telo(line, 40).trimmed();
    QString name = line.druh.left(40);
    if (doplnujuci && !line.dopl_text.isEmpty())
        name = line.dopl_text.left(40);
    if (ltextecr && !line.textecr.isEmpty())
        name = line.textecr.left(40);
    // Whichever of the three texts was chosen, at most 37 characters remain.
    return name.left(37).trimmed();
}

// Gives the ten fields of an item command in their fixed order. All three returns must keep ten
// entries, with unused ones left as empty text, so that the fields after them do not shift.
QStringList Eefox::line_fields(const ReceiptLine& line) const {
    const QString name = line_name(line);
    const QString code = vat_code(line.dan);
    // The note appears only for a discounted line with s_zltl switched on, for example "(zľava 10%
    // z ceny 5.00/ks)".
    const QString note = !line.p_zl.is_zero() && context()[s_zltl]
                             ? "(zľava " + line.p_zl.rounded().text() + "% z ceny " +
                                   money(line.stcenadph) + "/" + line.mer_jed.trimmed() + ")"
                             : QString();
    const QString price = line.cenasdph.text(context()[s_pmcd]);
    const QString unit = line.mer_jed.trimmed();
    if (line.mnozstvo > Decimal())
        return {name, money(line.celkomsdph), line.mnozstvo.text(3), code, "", price, unit, "", "",
                note};
    // A refund is told by the command's name, so the fields carry positive values: a quantity of
    // -2 and a total of -5.00 are sent as "2.00" and "5.00". uid_ret goes only with such lines.
    if (line.mnozstvo < Decimal())
        return {name,
                money(-line.celkomsdph),
                (-line.mnozstvo).text(2),
                code,
                "",
                price,
                unit,
                in.uid_ret,
                " ",
                note};
    // A zero quantity sends zeros, which agrees with print_sale_line leaving such a line out of
    // platena_suma.
    return {name, "0.0", "0", code, "", price, unit, "", "", note};
}

// Sends one line either as an item or as plain text. Only items count towards platena_suma; the
// two text cases return before the sum is touched.
bool Eefox::print_sale_line(const ReceiptLine& line, const Skv& skv) {
    if (line.sklcis.trimmed() == context()[s_rpeskl].trimmed() && line.typprace == "Y") {
        message(1, " " + line.druh.trimmed() + " " + money(line.cenasdph).trimmed());
        return true;
    }
    if (line.cenasdph.is_zero()) {
        message(2, line.druh);
        return true;
    }
    // Each total is rounded before it is added, because the register gets it with two decimals.
    // Two lines of 1.004 are sent as 1.00 each and must sum to 2.00, not 2.008.
    if (!line.mnozstvo.is_zero())
        platena_suma += line.celkomsdph.rounded(2);
    const QStringList fields = line_fields(line);
    // The choice by sign must match line_fields, which has already turned the amounts of a
    // negative line positive.
    if (send(line.mnozstvo < Decimal() ? "printRecItemRefund" : "printRecItem", fields) != 0) {
        refuse_line(fields, skv);
        return false;
    }
    if (efox_printvariant == "2")
        context().clock.pause(10ms);
    return true;
}

// Leaves the refused command and all the lines on disk, shows the fields and closes the link
// itself, since tlacfis returns straight after a refused line.
void Eefox::refuse_line(const QStringList& fields, const Skv& skv) {
    const QString arguments = fields.join(u'\t');
    try {
        write_file(QDir(context()[e_cesta]).filePath("err_skv.txt"), encode(arguments).bytes);
    } catch (const Error&) {  // The copy is for the service; the message says it all.
    }
    copy_refused_lines(context(), skv);
    dialogs().stop(arguments, "Chyba pri spracovaní položiek");
    port_close();
}

// Sends the payments one by one: cheque, card, then cash for the rest. A refused payment cancels
// the receipt and ends the sale.
bool Eefox::pay_sale() {
    // Starts as the whole amount due, and each other means of payment is taken off: 20.00 due with
    // 15.00 by card leaves 5.00 in cash.
    Decimal cash = platena_suma;
    const auto pay = [&](const Decimal& paid, int code, const char* failure) {
        const int result =
            send("printRecTotal", {money(platena_suma), money(paid), means(code), "", ""});
        if (result == 0)
            return true;
        dialogs().stop(QString(failure) + "\n" + popis_chybu(result));
        ukonc_err();
        return false;
    };
    if (!in.n_sek.is_zero()) {
        read_state();
        cash -= in.n_sek;
        if (!pay(in.n_sek, 2, "Chyba pri zadaní platby šekom !!!"))
            return false;
    }
    if (!in.n_karta.is_zero()) {
        read_state();
        cash -= in.n_karta;
        if (!pay(in.n_karta, 3, "Chyba pri zadaní platby kartou !!!"))
            return false;
    }
    // Money actually received replaces the computed rest, so a payment of 50.00 for 20.00 due is
    // sent as 50.00.
    if (in.n_prijate > Decimal())
        cash = in.n_prijate;
    // When a cheque or card has covered everything the rest is 0 and no cash payment is sent.
    if (cash > Decimal())
        return pay(cash, 1, "Chyba pri zadaní platby hotovosti !!!");
    // A receipt that comes out negative is paid back through a separate call, which takes whole
    // thousandths: -12.50 becomes -12500.
    if (platena_suma < Decimal()) {
        const int result = dll_->PaymentNum(hndl_fp, (platena_suma * 1000).rounded().to_int64(),
                                            (cash * 1000).rounded().to_int64(), "1", "", "");
        if (result != 0) {
            dialogs().stop("Chyba pri zadaní platby hotovosti !!!\n" + popis_chybu(result));
            ukonc_err();
            return false;
        }
    }
    return true;
}

// The footer has to be sent while the receipt is still open, so it goes before the closing call.
bool Eefox::end_sale() {
    if (!in.text_footer.trimmed().isEmpty()) {
        message(3, "");
        lines(2, in.text_footer);
        message(3, "");
    }
    if (const int result = dll_->EndFiscalReceipt(hndl_fp, ""); result != 0) {
        dialogs().stop("Chyba pri ukončení dokladu !!!\n" + popis_chybu(result),
                       "Ukončenie dokladu");
        ukonc_err();
        return false;
    }
    return true;
}

// Reads what the register says of the receipt just closed and spreads it over the result
// properties. A failure here does not fail the sale; it leaves those properties empty.
void Eefox::take_registration() {
    std::optional<QString> registration;
    if (send("getLastRegisteredReceiptInfo", {""}) == 0)
        registration = reply(registration_size);
    QStringList fields;
    if (registration && !registration->isEmpty()) {
        try {
            write_file(QDir(context()[e_cesta]).filePath("efoxresp.txt"),
                       encode(*registration).bytes);
        } catch (const Error&) {  // A copy for people to read; the properties hold the result.
        }
        // The reply's fields are separated by tabs and are matched by position with the list
        // below.
        fields = registration->split(u'\t');
    }
    // Without a result that could be read, nothing of the previous receipt's stands for this one.
    QString* const results[] = {&reg_datcas, &reg_dokl, &reg_fsstatus, &out.uid,
                                &out.okp,    &out.pkp,  &ekasa_err,    &ekasa_errtxt};
    // value() gives empty text past the end of the list, so a reply of three fields fills the
    // first three properties and clears the other five.
    for (std::size_t at = 0; at < std::size(results); ++at)
        *results[at] = fields.value(static_cast<qsizetype>(at)).trimmed();
    out.cdoklad = reg_dokl;
}

bool Eefox::registered_after(const QString& number_before) {
    read_state();
    zisti_info_c_doklad();
    otvor_zasuvku("1");
    // Closed before the numbers are compared, so both outcomes leave the link closed.
    port_close();
    // An unchanged number means that the register has added no document, although its commands
    // reported success.
    if (info_c_doklad == number_before) {
        dialogs().stop("Nesúlad v číslach dokladoch z FP", "Kontrola zápisu v FP");
        return false;
    }
    // Cleared only after a confirmed sale, so the discount is not carried over to the next one,
    // while a failed sale keeps it for another attempt.
    in.n_zlavasdph = Decimal();
    in.n_zlavaperc = Decimal();
    return true;
}

// A firm that pays no VAT gets "3" for every line, as does a rate that is neither dph1 nor dph2. A
// matching rate that is itself zero gets "0".
QString Eefox::vat_code(const Decimal& rate) const {
    if (!context()[ldph])
        return "3";
    if (rate == context()[dph1])
        return context()[dph1].is_zero() ? "0" : "2";
    if (rate == context()[dph2])
        return context()[dph2].is_zero() ? "0" : "1";
    return "3";
}

// Registers the payment of an invoice as a receipt with a single item. with_link surrounds all the
// commands, so the early returns inside do not close the link themselves.
bool Eefox::uhrada_fa(const QString& popis, const Decimal& suma, const QString& typ) {
    return operation([&]() -> bool {
        if (suma.is_zero()) {
            dialogs().stop("Chýba suma úhrady faktúry...");
            return false;
        }
        return with_link([&]() -> bool {
            if (!state_check())
                return false;
            if (!command("beginFiscalReceipt", {"5", "1", gettranasactionid()}))
                return false;
            if (!in.text_header.trimmed().isEmpty()) {
                message(3, "");
                lines(2, in.text_header);
            }
            message(3, "");
            message(2, "Číslo faktúry                    Suma");
            message(1, stars(efox_printvariant == "2" ? 38 : 40));
            // The description is one field among several: a tab in it would look like a field
            // border and a zero character like the end of the text, so both become spaces.
            const QString text =
                QString(popis).replace(u'\t', u' ').replace(QChar(0), u' ').trimmed();
            // Six empty fields after the four given make ten, the same number that line_fields
            // produces.
            const QStringList empty(6);
            // As with sale lines, the item carries a positive amount and the command tells its
            // direction; the total below keeps its sign.
            if (!command(suma > Decimal() ? "printRecItem" : "printRecItemRefund",
                         QStringList{text, money(suma.abs()), "1", "5"} + empty, "Uhrada FA"))
                return false;
            if (!command("printRecTotal",
                         {money(suma), money(suma), means(typ == "K" ? 3 : 1), "", ""},
                         "Uhrada FA celkom"))
                return false;
            if (!in.text_footer.trimmed().isEmpty()) {
                message(3, "");
                lines(2, in.text_footer);
                message(3, "");
            }
            read_state();
            if (const int result = dll_->EndFiscalReceipt(hndl_fp, ""); result != 0) {
                dialogs().stop(popis_chybu(result));
                return false;
            }
            zisti_info_c_doklad();
            otvor_zasuvku("1");
            // Written only after the receipt is closed and its number read again, so the movement
            // carries the number of this receipt.
            record_movement(movement::invoice_payment, info_c_doklad, suma, text, "");
            read_state();
            return true;
        });
    });
}

// Shared by deposits and withdrawals: the caller gives the kind and an amount already signed,
// positive for money in and negative for money out.
bool Eefox::cash_receipt(const char* kind, const Decimal& amount, const QString& popis) {
    if (!open_link())
        return false;
    if (!state_check()) {
        port_close();
        return false;
    }
    // Every refused command ends the same way: the error is shown, the link closed and false
    // returned.
    const auto failed = [this](int result) {
        dialogs().stop(popis_chybu(result));
        port_close();
        return false;
    };
    if (const int result = send("beginFiscalReceipt", {kind, "1", gettranasactionid()}))
        return failed(result);
    if (const int result = send("printRecCash", {money(amount)}))
        return failed(result);
    if (!popis.isEmpty())
        message(1, popis);
    if (const int result = dll_->EndFiscalReceipt(hndl_fp, ""))
        return failed(result);
    zisti_info_c_doklad();
    otvor_zasuvku("1");
    record_movement(movement::cash, info_c_doklad, amount, "", popis);
    // Called while the link is open, so it leaves it open; the line below closes it.
    display_xy();
    port_close();
    return true;
}

// The register has already accepted the operation and it cannot be taken back from here, so a
// failed write is shown to the user and not returned as a failure.
void Eefox::record_movement(int kind, const QString& receipt, const Decimal& amount,
                            const QString& invoice_text, const QString& note) {
    try {
        ekasa::s_posden(context(), _r_kasa, kind, receipt, amount, 0, 0, invoice_text, note);
    } catch (const Error& error) {
        dialogs().stop("Pokladnica operáciu zaevidovala, ale do denných pohybov pokladnice sa "
                       "nezapísala: " +
                       error.text());
    }
}

bool Eefox::vklad(const Decimal& suma, const QString& popis) {
    return operation([&]() -> bool {
        if (!cash_amount_given(dialogs(), suma, true))
            return false;
        if (suma <= Decimal())
            return false;
        return cash_receipt("3", suma, popis);
    });
}

bool Eefox::vyber(const Decimal& suma, const QString& popis) {
    return operation([&]() -> bool {
        if (!cash_amount_given(dialogs(), suma, false))
            return false;
        // The sign is turned here: 50 is sent and recorded as -50.00. stav_zasuvky relies on it to
        // tell withdrawals from deposits.
        return cash_receipt("4", -suma, popis);
    });
}

bool Eefox::tlacnonfiskal() {
    return operation([&]() -> bool {
        if (!open_link() || !state_check())
            return false;
        if (const int result = dll_->BeginNonFiscal(hndl_fp)) {
            dialogs().stop(popis_chybu(result));
            ukonc_err();
            return false;
        }
        // Split at line feeds, with the carriage return removed, so texts with either kind of line
        // end print alike.
        if (!in.text_header.isEmpty())
            for (const QString& line : in.text_header.split('\n'))
                dll_->PrintNormal(hndl_fp, bytes(QString(line).remove('\r')).constData());
        for (const NonFiscalLine& line : inputs().skvnonfis) {
            QString text = line.druh.trimmed();
            // With a quantity the name is cut to 30 characters; a space and nine places for the
            // number, such as "    1.500", keep the row within 40.
            if (line.mnozstvo > Decimal())
                text = text.left(30) + " " + pad_left(line.mnozstvo.text(3), 9);
            dll_->PrintNormal(hndl_fp, bytes(text).constData());
        }
        if (const int result = dll_->EndNonFiscal(hndl_fp, "")) {
            dialogs().stop("Chyba pri ukončení dokladu !!!\n" + popis_chybu(result),
                           "Ukončenie dokladu");
            ukonc_err();
            return false;
        }
        return true;
    });
}

}  // namespace ravik

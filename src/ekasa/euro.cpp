/*
 * Turns sales, invoice payments, cash movements and reports into semicolon-separated commands for
 * the register's library, and the library's numeric answers into messages. The work runs inside a
 * `Connection`, which goes through `connect_euro`, loading the library on first use, and on
 * leaving scope closes a receipt still marked open and then the link. Short documents are command
 * lists given to `receipt`; `tlacfis` runs its own sequence because its commands depend on the
 * lines. `nvysl` carries the library's last code to the error lookup, so it must be read before
 * the next command overwrites it.
 */
#include "ekasa/euro.h"

#include "platform/core/device_reply.h"

#include "ekasa/receipt_settings.h"
#include "frame/startapp.h"
#include "platform/core/code_page.h"
#include "platform/os/files.h"
#include "schema/cash_registers.h"
#include "schema/environment.h"

#include <QDir>
#include <QFileInfo>

namespace ravik {
namespace {

constexpr auto title_library = "Komunikačná knižnica";
constexpr auto title_sale = "Chyba pri predaji";
constexpr auto title_closure = "Chyba uzávierky";
constexpr int buffer_size = 250;
constexpr int reference_size = 254;

// Two decimals with a dot, so 12.5 goes out as "12.50"; texts meant for the user swap the dot for
// a comma themselves.
QByteArray amount(const Decimal& value) {
    return value.text(2).toLatin1();
}

// The separator here has to be the same character that `connect_euro` sets as "item_sep", or the
// register would split the fields elsewhere.
QByteArray field(const QString& value) {
    return library_field(value, u';');
}

/// The register's VAT code of a line; `previous` is the last line's, for a line whose rate the
/// company does not know.
QByteArray vat_code(const ReceiptLine& line, const Context& context, const QByteArray& previous) {
    // The line's own level decides before its rate does. The two numberings run against each
    // other: level 2 is the register's code 1, level 1 is code 2 and level 0 is code 3.
    if (line.dph_hlad == "2")
        return "1";
    if (line.dph_hlad == "1")
        return "2";
    if (line.dph_hlad == "0")
        return "3";
    // Without a known level the rate is compared with the company's two rates, and then with zero.
    // Book-keeping in the other direction, in `book_sales`, reads the codes by the same pairs, so
    // a change here has to be made there too.
    if (line.dan == context[dph2])
        return "1";
    if (line.dan == context[dph1])
        return "2";
    if (line.dan.is_zero())
        return "3";
    return previous;
}

}  // namespace

Euro::Euro(FiskInputs inputs) : FiskZariadenie(std::move(inputs)) {
    // The parameter has been moved into the base class by now, so the settings are read through
    // the member function and not through the parameter of the same name.
    const Record& row = this->inputs().kasa;
    // Connection type 3 uses the network address alone. Any other type is a serial port with its
    // line settings appended, so "COM3" becomes "COM3:38400,n,8,1".
    com_port = row.get(s_kasy::sppripoj) == 3 ? row.get(s_kasy::ip_adresa).trimmed()
                                              : row.get(s_kasy::rport).trimmed() + ":38400,n,8,1";
    // The number at the start of the field selects the model for `SetActiveCashRegister`, whatever
    // text follows it.
    nid_orp = Decimal::leading(row.get(s_kasy::ecr_type)).to_int();
    ckasy = row.get(s_kasy::kasa);
    sklad = row.get(s_kasy::sklad);
    // A size of zero or less in the settings leaves the default of `nplucount` in force.
    if (row.get(s_kasy::pocetplu) > 0)
        nplucount = row.get(s_kasy::pocetplu);
    polia_tl = row.get(s_kasy::polia_tl).trimmed();
    doplnujuci = row.get(s_kasy::dopl_text);
}

RegisterOperations Euro::operations() {
    RegisterOperations all = common_operations();
    all.push_back({"Z uzávierka", "Uzavrie deň a vytlačí dennú uzávierku.", needs_nothing,
                   [](FiskZariadenie& d, const Context&, OperationInputs&) {
                       return done(d.z_duzaver(), "Deň bol uzavretý.");
                   }});
    all.push_back({"Otvoriť zásuvku", "Otvorí zásuvku pokladnice.", needs_nothing,
                   [](FiskZariadenie& d, const Context&, OperationInputs&) {
                       return done(d.otvor_zasuvku(), "Zásuvka bola otvorená.");
                   }});
    all.push_back({"Stav pokladnice", "Ukáže model, verziu a výrobné číslo pokladnice.",
                   needs_nothing,
                   [](FiskZariadenie& d, const Context&, OperationInputs&) -> OperationOutcome {
                       Ekasa state;
                       if (!d.getstate(state))
                           return {};
                       return QString("Model: %1\nVerzia: %2\nVýrobné číslo: %3\nPočet PLU: %4")
                           .arg(state.model, state.fw, state.sn, state.plucount);
                   }});
    all.push_back({"Poslať PLU", "Nahrá skladové karty do tabuľky PLU pokladnice.", needs_nothing,
                   [](FiskZariadenie& d, const Context&, OperationInputs&) {
                       // The cast holds only while this list is offered for a `Euro` device, since
                       // the callback receives the base class.
                       return done(static_cast<Euro&>(d).posli_polozky(),
                                   "Skladové karty boli nahrané do pokladnice.");
                   }});
    all.push_back(
        {"Predaj PLU", "Načíta predaj podľa PLU a vynuluje ho v pokladnici.", needs_nothing,
         [](FiskZariadenie& d, const Context&, OperationInputs&) -> OperationOutcome {
             Euro& euro = static_cast<Euro&>(d);
             const QString answer = euro.predaj_poloziek();
             if (answer == "EMPTY")
                 return QString("Pokladnica nemá predaj podľa PLU.");
             // The paths that answer "ERR" have already shown their own message, so the outcome
             // stays empty rather than telling the user twice.
             if (answer != "OK")
                 return {};
             // The figure is what the lines book, each at its cents; what the
             // register reported for the PLUs it cleared is checked against it.
             Decimal booked, reported;
             // The unit price is a quotient, so the product is rounded line by line: 10.00 taken
             // for 3 pieces gives 3.333..., and three times that is brought back to 10.00.
             for (const ReceiptLine& line : euro.skv())
                 booked += (line.cenasdph * line.mnozstvo).rounded(2);
             for (const PluSale& sale : euro.akt_eute)
                 reported += sale.trzba;
             const auto money = [](const Decimal& sum) { return sum.text(2).replace('.', ','); };
             QString told = QString("Načítaný predaj %1 položiek za %2.")
                                .arg(euro.skv().size())
                                .arg(money(booked));
             // Both sums are compared at cents, so digits below a cent do not raise a difference.
             // The difference is what the register reported less what was booked, and is negative
             // when more was booked.
             if (booked != reported.rounded(2))
                 told += QString("\nPokladnica hlásila predaj za %1, rozdiel je %2.")
                             .arg(money(reported.rounded(2)), money(reported.rounded(2) - booked));
             return told + QString("\nPredaj je uložený v súbore %1.")
                               .arg(QDir::toNativeSeparators(euro.backup_file));
         }});
    return all;
}

bool Euro::declare_dll() {
    // The library stays loaded for the life of the driver; later operations reuse it and skip the
    // file checks.
    if (dll_)
        return true;
    const QString path = library_path(context(), r_eurolib);
    const QString site = context()[e_webstranka].trimmed();
    const QString device_file = QFileInfo(path).dir().filePath("Elcomm.bdc");
    // Both files must be present before loading is tried, the .bdc one in the same folder as the
    // library, so the user hears what to download instead of getting a loading error.
    if (!file_exists(path) || !file_exists(device_file)) {
        dialogs().stop("Je potrebné stiahnuť s " + site +
                           " komunikačnú knižnicu Elcomm.dll a Elcomm.bdc, a vložiť do adresára "
                           "RAVIK",
                       title_library);
        return false;
    }
    try {
        dll_ = std::make_unique<EuroLibrary>(path);
    } catch (const Error& error) {
        dialogs().stop("Problém s komunikačnou knižnicou Elcomm.dll, stiahnite ju z " + site +
                           "\n" + error.text(),
                       title_library);
        return false;
    }
    return true;
}

bool Euro::connect_euro(bool test) {
    // Cleared first, so that a library that cannot be loaded does not leave the state of an
    // earlier connection standing.
    lconnected = false;
    if (!declare_dll())
        return false;
    // The country, the model and the port are set before `Connect`, which is given only empty
    // strings and so depends on these settings.
    dll_->Initialize("SK");
    dll_->SetActiveCashRegister(nid_orp);
    dll_->SetConfigValue("port", encode(com_port).bytes.constData());
    dll_->SetConfigValue("item_sep", ";");
    lconnected = dll_->Connect("", "") == 0;
    // A test closes the link whatever came of it, yet the method still returns whether connecting
    // worked. That is why `Connection` does not count a test as connected.
    if (test) {
        if (lconnected)
            dialogs().inform("eKasa EURO je pripojená...", "Test pripojenia");
        else
            dialogs().stop("eKasa EURO nie je pripojená...", "Test pripojenia");
        dll_->Disconnect();
    } else if (!lconnected) {
        dialogs().stop("Chyba pripojenia ORP, komunikácia sa neuskutoční...",
                       "Kontrola pripojenia");
        // A failed connection is closed here, because `Connection` disconnects only a link that
        // was made.
        dll_->Disconnect();
    }
    return lconnected;
}

void Euro::erp_zisti_err(int number) {
    nvysl = number;
    // The defaults are set before the lookup, so a number missing from the table gives an empty
    // name and the general text. Callers test the name for emptiness and then show `err_text`.
    err_name.clear();
    err_text = "Neznáma chyba";
    if (const std::optional<Record> row = library_error(context(), "elcomm_err", number)) {
        err_name = row->get(Column<QString>{"name_c", types::text(40)}).trimmed();
        err_text = row->get(Column<QString>{"note", types::text(250)}).trimmed();
    }
}

void Euro::refused() {
    // Relies on `nvysl` still holding the code of the command that failed, so callers store the
    // answer there before calling.
    erp_zisti_err(nvysl);
    dialogs().stop(QString("Pokladnica príkaz odmietla, operácia sa neuskutočnila.\n%1 (%2)")
                       .arg(err_name.isEmpty() ? err_text : err_name + " " + err_text)
                       .arg(nvysl),
                   "Chyba pokladnice");
}

QString Euro::device_info(const char* key) {
    // The buffer has one byte more than the library is told of and starts as zeros. The length
    // search stops at the same limit, so an answer without a terminator is not read past its end.
    QByteArray answer(reference_size + 1, '\0');
    // A failed query gives an empty string, which callers cannot tell from an empty answer.
    if (dll_->GetDeviceInfo(key, answer.data(), reference_size) != 0)
        return {};
    return decode(answer.left(qstrnlen(answer.constData(), reference_size))).trimmed();
}

bool Euro::tlacfis(bool) {
    return operation([&]() -> bool {
        Connection link(*this);
        if (!link || inputs().skv.empty())
            return false;
        Skv lines;
        // Lines of zero quantity are not sent. The check above looks at the unfiltered lines,
        // before these are dropped.
        for (const ReceiptLine& line : inputs().skv)
            if (!line.mnozstvo.is_zero())
                lines.push_back(line);
        // The id of the receipt being returned makes the whole document a refund; without it the
        // document is a sale, even if single lines are negative.
        const bool refund = !in.uid_ret.isEmpty();
        // Leaves the receipt to `Connection`: returning false ends its scope, which closes the
        // receipt if it was opened and then the link.
        const auto failed = [this](const char* text) {
            erp_zisti_err(nvysl);
            dialogs().stop(QString(text) + "\n" + (err_name.isEmpty() ? err_text : err_name),
                           title_sale);
            return false;
        };
        if ((nvysl = dll_->OpenReceipt("registration", refund ? "refund" : "sale")) != 0)
            return failed("Chyba pri otváraní dokladu, predaj sa neuskutoční...");
        // Marked only after a successful opening, so a refused one is not followed by a close.
        link.receipt_open = true;
        dll_->ReceiptCommand("BR", field(in.uid_ret).constData());
        // Packaging lines are told apart only when the setting is on and a group is given; a blank
        // group would otherwise match lines that have no group.
        const bool packaging_sold = context()[s_eob] && !context()[s_cob].trimmed().isEmpty();
        const QString packaging_group = context()[s_cob].trimmed();
        // Lines of unknown rate repeat the code before them, so a first line of that kind gets
        // code 1.
        QByteArray code = "1";
        for (const ReceiptLine& line : lines) {
            code = vat_code(line, context(), code);
            const QString name =
                doplnujuci && !line.dopl_text.trimmed().isEmpty() ? line.dopl_text : line.druh;
            const bool returned = line.mnozstvo < Decimal();
            const bool packaging =
                packaging_sold && line.skupina.left(1) == packaging_group.left(1);
            // A returned line is given back also on a sale: it is never charged.
            const char* command = packaging            ? (returned ? "RC" : "SC")
                                  : refund || returned ? "RI"
                                                       : "SI";
            // The quantity goes without its sign, because the command already says which way the
            // goods move. Two pieces at 1.5 with code 1 give the name, then "1.50;1;;2.000;*;1;"
            // and the unit; the name is cut to `pocet_znakov` characters first.
            const QByteArray data = field(name.left(pocet_znakov).trimmed()) + ";" +
                                    amount(line.cenasdph) + ";" + code + ";;" +
                                    line.mnozstvo.abs().text(3).toLatin1() + ";*;1;" +
                                    field(line.mer_jed.trimmed());
            if ((nvysl = dll_->ReceiptCommand(command, data.constData())) != 0)
                return failed("Chyba pri predaji položky, predaj sa uzatvorí...");
        }
        // The percentage is sent after the lines and after "ST", and only when the settled
        // discount has both an amount and a rate above zero.
        if (in.n_zlavasdph > Decimal() && in.n_zlavaperc > Decimal()) {
            dll_->ReceiptCommand("ST", "");
            dll_->ReceiptCommand("-%", amount(in.n_zlavaperc).constData());
        }
        // No amount received means that cash is what card and cheque leave over. For a total of 20
        // paid wholly by card this gives 0, which differs from the total, so "20.00;card" is sent.
        Decimal cash = in.n_prijate;
        if (cash.is_zero())
            cash = in.n_celkomsdph - in.n_sek - in.n_karta;
        QByteArray payment;
        // Cash equal to the total needs no details and "PV" goes out empty. Otherwise card comes
        // before cheque, and cheque before cash: 50 handed over for a total of 20 gives
        // "50.00;cash".
        if (cash != in.n_celkomsdph) {
            payment = !in.n_karta.is_zero() ? amount(in.n_karta) + ";card"
                      : !in.n_sek.is_zero() ? amount(in.n_sek) + ";check"
                                            : amount(cash) + ";cash";
        }
        dll_->ReceiptCommand("PV", payment.constData());
        dll_->CloseReceipt();
        // Cleared after closing, so that `Connection` does not close the same receipt a second
        // time.
        link.receipt_open = false;
        // The sale counts as done by the fiscal status read after closing, and not by the answer
        // of the last command. Two beginnings are accepted, "Registered" and "Suspended"; an
        // unreadable status is empty and so fails.
        const QString status = device_info("fiscalinfo\\status");
        if (!status.startsWith("Registered") && !status.startsWith("Suspended")) {
            dialogs().stop("Problém so zápisom dokladu - " + status, "Doklad EURO eKasa");
            return false;
        }
        // Read while the link still stands and only after the status was accepted, so a failed
        // sale does not fill the outputs here.
        out.uid = device_info("fiscalinfo\\reference_id");
        out.cdoklad = device_info("fiscalinfo\\receiptnum");
        return true;
    });
}

bool Euro::receipt(const char* kind,
                   const std::vector<std::pair<QByteArray, QByteArray>>& commands) {
    Connection link(*this);
    if (!link)
        return false;
    if ((nvysl = dll_->OpenReceipt("registration", kind)) != 0) {
        refused();
        return false;
    }
    link.receipt_open = true;
    // Stops at the first refusal; the commands after it are not sent, and the open receipt is
    // closed by `Connection`.
    for (const auto& [command, data] : commands) {
        if ((nvysl = dll_->ReceiptCommand(command.constData(), data.constData())) != 0) {
            refused();
            return false;
        }
    }
    dll_->CloseReceipt();
    link.receipt_open = false;
    return true;
}

bool Euro::uhrada_fa(const QString& popis, const Decimal& suma, const QString& typ) {
    return operation([&]() -> bool {
        if (suma.is_zero()) {
            dialogs().stop("Chýba suma úhrady faktúry...", "Pokladnica");
            return false;
        }
        // Only type "K" names a card and its amount; any other type sends "PV" without details, as
        // `tlacfis` does for exact cash.
        return receipt("invoice", {{"INV", field(popis.trimmed()) + ";" + amount(suma)},
                                   {"PV", typ == "K" ? amount(suma) + ";card" : QByteArray()}});
    });
}

bool Euro::vklad(const Decimal& suma, const QString& popis) {
    return operation([&]() -> bool {
        if (!cash_amount_given(dialogs(), suma, true))
            return false;
        return receipt("inout",
                       {{"RA", amount(suma) + ";" + field(context().oapp.cuzivatel.trimmed()) +
                                   ";" + field(popis.trimmed())}});
    });
}

bool Euro::vyber(const Decimal& suma, const QString& popis) {
    return operation([&]() -> bool {
        if (!cash_amount_given(dialogs(), suma, false))
            return false;
        // The sign is turned before sending, so a `suma` of -20 goes out as "20.00". The two
        // leading separators leave the first two fields empty.
        return receipt("inout", {{"PO", ";;" + amount(-suma) + ";" +
                                            field(context().oapp.cuzivatel.trimmed()) + ";" +
                                            field(popis.trimmed())}});
    });
}

bool Euro::kopia_doklad() {
    return operation([&]() -> bool { return receipt("sale", {{"PD", {}}}); });
}

bool Euro::otvor_zasuvku(const QString&) {
    return operation([&]() -> bool { return receipt("sale", {{"OD", {}}}); });
}

bool Euro::z_duzaver() {
    return operation([&]() -> bool {
        Connection link(*this);
        if (!link)
            return false;
        // The answer is checked at once, since this report needs no receipt around it. This one
        // prints, unlike the PLU report in `close_plu_day`.
        if (dll_->MakeReport("FINREPORT", "day;Z_Report;print;Mode_R", "", "") != 0) {
            dialogs().stop("Chyba pri Z-finančnej uzávierke na ECR...", title_closure);
            return false;
        }
        return true;
    });
}

int Euro::plu_table_size() {
    QByteArray answer(buffer_size + 1, '\0');
    dll_->OpenTable("PLU");
    const int result = dll_->GetTableInfo("programmable", answer.data(), buffer_size);
    // The table is closed before the result is looked at, so a failed query does not leave it
    // open.
    dll_->CloseTable("PLU");
    // -1 stands for a failed query, apart from 0, which `read_table_size` gives for an empty
    // answer.
    if (result != 0)
        return -1;
    return read_table_size(decode(answer.left(qstrnlen(answer.constData(), buffer_size))));
}

int Euro::read_table_size(const QString& answer) {
    const QString size = answer.trimmed();
    return size.isEmpty() ? 0 : reply_int(size, "Počet PLU", ReplyReading::Leading);
}

bool Euro::getstate(Ekasa& ekasa) {
    return operation([&]() -> bool {
        Connection link(*this);
        if (!link)
            return false;
        ekasa.model = device_info("ecr_name");
        ekasa.fw = device_info("sw_version");
        ekasa.sn = device_info("serial_num");
        const int size = plu_table_size();
        // A size that could not be read leaves the field empty and does not fail the whole state.
        ekasa.plucount = size < 0 ? QString() : QString::number(size);
        return true;
    });
}

bool Euro::getplucount() {
    return operation([&]() -> bool {
        Connection link(*this);
        if (!link)
            return false;
        // A failed query keeps the previous `nplucount`, which still limits the PLU methods.
        const int size = plu_table_size();
        if (size >= 0)
            nplucount = size;
        return size >= 0;
    });
}

}  // namespace ravik

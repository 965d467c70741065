// The FiskalPro register's documents: receipts, invoices' payments, deposits and withdrawals,
// reports, its state and the day's figures.

#include "ekasa/fiskalpro.h"
#include "ekasa/receipt_settings.h"
#include "platform/core/code_page.h"
#include "platform/core/device_reply.h"
#include "platform/core/text.h"
#include "schema/environment.h"

namespace ravik {
namespace {

using namespace std::chrono_literals;

// Builds the register's documents as lists of text commands, sends them and reads the replies back
// into receipt data, state and figures. Sales and invoice payments share one path: start_document
// clears the previous results, the lines are joined into txtbatch, and finish_document sends them,
// waits for the card terminal where needed and fills out. Control rests on lnvysl, the result
// code, and fullresponse, the raw reply. document_closed_ marks the point after which a failure no
// longer means that the receipt is unregistered. The public actions run inside operation, and
// operations lists them for the user together with the PLU and cloud actions.
const QString separator = "FTEXT" + QString(42, u'-');
constexpr auto terminal_limit = 3min;

// Two decimals with a decimal point, so 12.5 goes out as "12.50"; the PLU files use a comma
// instead.
QString amount(const Decimal& value) {
    return value.text(2);
}

/// A value inside a command line: a line break would end the command.
QString value(QString text) {
    // Commands are separated by CR LF, so text from cards or customers has to pass through here
    // before it joins a command.
    return text.replace(u'\r', u' ').replace(u'\n', u' ');
}

// Code 1 has no entry; read_state shows a code that is not listed here as unknown, with its
// number.
const std::pair<int, const char*> state_texts[] = {
    {0, "OK"},
    {-1, "Neaktívny mód eKasy"},
    {2, "Certifikát nenájdený"},
    {3, "Identifikačné údaje nenájdené"},
    {4, "Chyba inicializácie (WORM pamäť odpojená)"},
    {5, "Neplatný certifikát"},
    {6, "Blokácia z dôvodu chybného dokladu"},
    {7, "OK, bude končiť platnosť certifikátu"},
    {8, "Skončila platnosť certifikátu"},
    {9, "OK, na CHDÚ dochádza miesto"},
    {10, "CHDÚ je plné"},
};

}  // namespace

// The shared operations come first, then the closures, the day's figures and the register's own
// actions, in the order they are added.
RegisterOperations Fiskalpro::operations() {
    RegisterOperations all = common_operations();
    for (RegisterOperation& operation : closures())
        all.push_back(std::move(operation));
    all.push_back(day_figures());
    const auto op = [&all](const char* caption, const char* tooltip, unsigned needs,
                           std::function<OperationOutcome(Fiskalpro&, OperationInputs&)> run) {
        // run is captured by value because the operation is called long after op has returned. The
        // cast to Fiskalpro holds only if an operation is run on the kind of register that listed
        // it.
        all.push_back({caption, tooltip, needs,
                       [run](FiskZariadenie& d, const Context&, OperationInputs& given) {
                           return run(static_cast<Fiskalpro&>(d), given);
                       }});
    };
    op("Otvoriť zásuvku", "Otvorí zásuvku pokladnice.", needs_nothing,
       [](Fiskalpro& d, OperationInputs&) {
           return done(d.otvor_zasuvku(), "Zásuvka bola otvorená.");
       });
    op("Stav pokladnice", "Ukáže stav eKasy, certifikátu a chránenej pamäte.", needs_nothing,
       [](Fiskalpro& d, OperationInputs&) -> OperationOutcome {
           Ekasa state;
           if (!d.getstate(state))
               return {};
           return "Stav eKasy: " + state.cstatus + "\nModel: " + state.model +
                  "\nCertifikát platí do: " + state.certvalidto + " (dní: " + state.certdays +
                  ")\nDIČ: " + state.drc + "\nNeodoslané doklady: " + state.offline +
                  "\nVoľné miesto v CHDÚ: " + state.chdufree;
       });
    op("Export PLU", "Zapíše skladové karty skladu pokladnice do súborov PLU.", needs_nothing,
       [](Fiskalpro& d, OperationInputs&) -> OperationOutcome {
           // offline_plu reads only euro_te, so the cards have to be loaded just before it. It
           // shows its own messages, hence the empty text returned.
           d.fill_euro_te();
           d.offline_plu();
           return QString();
       });
    op("Test cloudu", "Overí prihlásenie do cloudu FiskalPro.", needs_nothing,
       [](Fiskalpro& d, OperationInputs&) { return done(d.api_gettoken(true), ""); });
    op("PLU do cloudu", "Nahrá skladové karty skladu pokladnice do cloudu FiskalPro.",
       needs_nothing, [](Fiskalpro& d, OperationInputs&) -> OperationOutcome {
           d.fill_euro_te();
           if (!d.api_sendplu())
               return {};
           return QString("Do cloudu bolo odoslaných %1 položiek.").arg(d.articles_sent);
       });
    op("Periodická uzávierka", "Vytlačí X uzávierku za obdobie Od – Do.", needs_period,
       [](Fiskalpro& d, OperationInputs& given) {
           return done(d.x_iuzaver(given.od, given.po), "Periodická uzávierka bola vytlačená.");
       });
    op("Predaj z cloudu", "Načíta z cloudu FiskalPro predaj podľa PLU za obdobie Od – Do.",
       needs_period, [](Fiskalpro& d, OperationInputs& given) -> OperationOutcome {
           // The period is handed over in members, so both dates must be set before api_getsales
           // is called; the rows are then read from akt_eute.
           d.dsalesfrom = given.od;
           d.dsalesto = given.po;
           if (!d.api_getsales())
               return {};
           QStringList lines{QString("Predaj podľa PLU: %1 riadkov.").arg(d.akt_eute.size())};
           for (const PluSale& sale : d.akt_eute)
               lines << sale.plu + "  " + sale.nazov.trimmed() + "  " + sale.mnozstvo.text(3) +
                            "  " + sale.trzba.text(2).replace('.', ',');
           return lines.join('\n');
       });
    return all;
}

// Must run before a receipt is built. A leftover document_closed_ would make finish_document take
// a failed sale for a registered one, and leftover out or id_dl would attach the previous
// receipt's data to this one.
void Fiskalpro::start_document() {
    lnvysl = 0;
    fullresponse.clear();
    out = {};
    id_dl.clear();
    document_closed_ = false;
}

// A reply of another shape leaves out as it was, which is empty after start_document.
void Fiskalpro::receipt_data() {
    if (const std::optional<ReceiptResults> read = read_document_info(fullresponse))
        out = *read;
}

// Splits on line feeds and accepts exactly six parts: the fourth is the document number, the fifth
// the OKP and the sixth the UID. The last byte of the reply is cut off before the UID is decoded,
// so a sixth part "U1x" gives "U1".
std::optional<ReceiptResults> Fiskalpro::read_document_info(const QByteArray& reply) {
    const QList<QByteArray> parts = reply.split('\n');
    if (parts.size() != 6)
        return std::nullopt;
    ReceiptResults read;
    read.cdoklad = decode(parts[3]).trimmed();
    read.okp = decode(parts[4]).trimmed();
    QByteArray uid = parts[5];
    uid.chop(1);
    read.uid = decode(uid).trimmed();
    return read;
}

// Returns true on purpose: the receipt exists, and reporting failure would invite a second one for
// the same sale. The empty out and id_dl show the caller that there is no number to store.
bool Fiskalpro::registered_without_data() {
    out = {};
    id_dl.clear();
    dialogs().warn("Pokladnica doklad zaevidovala, ale jeho údaje (číslo, UID, OKP) sa z nej "
                   "nepodarilo načítať. Skontrolujte posledný doklad v pokladnici.",
                   "FiskalPro");
    return true;
}

// Polls until lnvysl leaves 15 and 16, the two codes for a payment still in progress. 17 means
// paid and 18 refused; with any other code the result of the last request decides.
bool Fiskalpro::terminal_wait() {
    if (!outer_progress_) {
        // A progress display that is already open is only given a new text; otherwise one is
        // opened here.
        open_progress("Prebieha platba platobnou kartou...");
        context().clock.pause(500ms);
    } else {
        context().progress.describe("Prebieha platba platobnou kartou...");
    }
    const auto start = context().clock.uptime();
    bool ok = true;
    while (lnvysl == 15 || lnvysl == 16) {
        // One failed poll is enough to give up if lnvysl still says that the payment is running.
        // The outcome is then unknown, so the user is told to check both the terminal and the
        // register.
        if (!ok || context().clock.uptime() - start > terminal_limit) {
            release_progress();
            close_link();
            dialogs().stop("Platobný terminál neoznámil výsledok platby. Skontrolujte platbu na "
                           "termináli a v pokladnici.",
                           "Platba kartou");
            return false;
        }
        context().clock.pause(100ms);
        // Repeats the closing command that ended the batch; its answer tells how the payment
        // stands.
        ok = send_batch({"FTCLOSED"});
    }
    release_progress();
    if (lnvysl == 17) {
        // The payment stands: from here on the receipt is registered whatever its data say.
        document_closed_ = true;
        // The batch for a terminal payment holds no FTDOCINFO, so the receipt's data are requested
        // here, once the payment is through.
        return send_batch({"FTDOCINFO"}) || registered_without_data();
    }
    if (lnvysl == 18) {
        dialogs().show({"Platba kartou bola zamietnutá...", "Platba kartou", Icon::Stop,
                        Buttons::Ok, Answer::Ok, 3s});
        return false;
    }
    return ok;
}

bool Fiskalpro::finish_document(bool terminal) {
    // Logged before sending, so the request is on record even when the register does not answer.
    log("fisproreq.txt", encode(txtbatch).bytes);
    bool ok = send_to_fispro();
    // 15 and 16 reach the wait even if sending reported failure, because the payment is still
    // running at the terminal.
    if (terminal && (ok || lnvysl == 15 || lnvysl == 16))
        ok = terminal_wait();
    else if (!ok && document_closed_ && fispro_request.startsWith("FTDOCINFO"))
        return registered_without_data();
    if (ok && !fullresponse.isEmpty())
        receipt_data();
    return ok;
}

// The order matters: the unique number must exist before sale_opening writes it into the first
// command, and the payments follow the item lines they pay for. The link is closed whether the
// sale succeeded or not.
bool Fiskalpro::tlacfis(bool) {
    return operation([&]() -> bool {
        start_document();
        getuniqnumber();
        QStringList lines = sale_opening();
        for (const ReceiptLine& line : inputs().skv)
            add_sale_line(lines, line);
        lines << separator;
        const bool terminal = add_sale_payments(lines);
        txtbatch = lines.join("\r\n");
        const bool ok = finish_document(terminal);
        // Built only when the register returned a number: unique number 17 and document 25 give
        // "17_25". Otherwise id_dl stays empty.
        if (ok && !out.cdoklad.isEmpty())
            id_dl = uniqnumber + "_" + out.cdoklad.trimmed();
        close_link();
        return ok;
    });
}

// The unique number and the e-mail address go ahead of FTOPEN0, which opens the receipt. The
// separator follows in either case, and a paragon adds its number above it and FTSIGNAL2 below.
QStringList Fiskalpro::sale_opening() const {
    QStringList lines{"FTUID" + uniqnumber};
    if (!email.isEmpty())
        lines << "FTEKASAEMAIL" + value(email);
    lines << "FTOPEN0";
    if (!in.paragon.isEmpty())
        lines << "FTEXTČ.dokladu " + value(in.paragon.trimmed()) << separator << "FTSIGNAL2";
    else
        lines << separator;
    return lines;
}

// A level on the line wins over its rate: "1" gives "2", "0" gives "3" and any other text gives
// "1". Only a blank level falls back to comparing dan with the configured rates, and an unknown
// rate ends as "1". These codes differ from those of article_vat, where a zero rate is "5", so the
// two must not be swapped.
QString Fiskalpro::vat_code(const ReceiptLine& line) const {
    const QString level = line.dph_hlad.trimmed();
    return level == "1"                  ? "2"
           : level == "0"                ? "3"
           : !level.isEmpty()            ? "1"
           : line.dan == context()[dph2] ? "1"
           : line.dan == context()[dph1] ? "2"
           : line.dan.is_zero()          ? "3"
                                         : "1";
}

QString Fiskalpro::line_extra(const ReceiptLine& line) const {
    QString extra;
    if (polia_tl.contains(u'S')) {
        extra = value(line.sklcis);
        if (polia_tl.contains(u'E')) {
            // The line is 42 characters wide: a stock number of 10 leaves 32 for jkpov, one of 45
            // leaves none. Without the lower bound of 0, left() would get a negative length and
            // return the whole text.
            const int room = std::max<int>(0, 42 - extra.size());
            extra += pad_left(value(line.jkpov.trimmed()).left(room), room);
        }
    } else if (polia_tl.contains(u'E')) {
        extra = pad_left(value(line.jkpov.trimmed()).left(42), 42);
    }
    return extra;
}

// A discounted item is sent at its full price with the discount as a separate amount. With
// stcenadph 10, cenasdph 9, quantity 2 and p_zl 10, FITEMA is 20.00 and FIDISA 2.00, labelled 10%.
void Fiskalpro::add_sale_line(QStringList& lines, const ReceiptLine& line) const {
    const QString code = vat_code(line);
    const QString extra = line_extra(line);
    Decimal before = line.stcenadph * line.mnozstvo;
    Decimal after = line.celkomsdph;
    const bool discounted = !line.p_zl.is_zero() && context()[s_zltl];
    if (discounted)
        after = line.cenasdph * line.mnozstvo;
    else
        before = after;
    QString text = value(line.druh.trimmed());
    if (polia_tl.contains(u'T'))
        text += " " + value(line.dopl_text.trimmed());
    lines << "FITEMA" + amount(before) << "FITEMT" + text
          << "FITEMU" + value(line.mer_jed.trimmed());
    if (!extra.trimmed().isEmpty())
        lines << "FTEXT" + extra;
    // A negative quantity marks a return. It refers to the original receipt through FITEMO when
    // its UID is known, and is sent as FITEMHVO when it is not.
    if (line.mnozstvo < Decimal()) {
        if (in.uid_ret.isEmpty())
            lines << "FITEMHVO";
        else
            lines << "FITEMHV"
                  << "FITEMO" + value(in.uid_ret);
    }
    lines << "FITEMQ" + line.mnozstvo.text(3) << "FITEMV" + code;
    // The discount carries the same VAT code as its item, so that it lowers the same tax base.
    if (discounted)
        lines << "FIDISA" + amount(before - after)
              << "FIDIST" + QString("Zľava %1%").arg(line.p_zl.rounded().to_int())
              << "FIDISV" + code;
}

// Adds the total and the payments and returns true when the terminal has to be waited for. It also
// sets lkarta, so it changes the object as well as the lines.
bool Fiskalpro::add_sale_payments(QStringList& lines) {
    const ReceiptInputs& given = in;
    if (!given.n_zlavasdph.is_zero())
        lines << "FSUBA" + amount(given.n_celkombezzlsdph)
              << "FDDISTZľava na doklad " + pad_left(given.n_zlavaperc.rounded().text(), 2) + "%"
              << "FDDISA" + amount(given.n_zlavasdph);
    lines << "FTOTA" + amount(given.n_celkomsdph);
    // Worked out for this receipt alone: the next one must not pay this one's cash.
    Decimal cash = given.n_prijate;
    // With no cash amount entered, cash is what the other means leave: a total of 50 with 30 by
    // card gives 20. A total paid wholly by card gives 0 and no cash payment.
    if (cash.is_zero())
        cash = given.n_celkomsdph - given.n_sek - given.n_karta;
    lkarta = !given.n_karta.is_zero();
    if (!cash.is_zero())
        lines << "FPAYRHotovosť"
              << "FPAYI1"
              << "FPAYA" + amount(cash) << "FPAYE";
    const bool terminal = lkarta && payuse;
    if (!lkarta)
        lines << "FTCLOSE"
              << "FTDOCINFO";
    else
        lines << "FPAYRPlatba kartou"
              << "FPAYI2"
              << "FPAYA" + amount(given.n_karta);
    if (lkarta && !payuse)
        lines << "FTCLOSE"
              << "FTDOCINFO";
    // A terminal payment ends with FTCLOSED and without FTDOCINFO, since the receipt has no data
    // until the payment is through; terminal_wait asks for them later.
    if (terminal)
        lines << "FPAYCVSplatby"
              << "FTCLOSED";
    return terminal;
}

// An empty typ means cash, "K" means card, and any other value is also sent as cash. A zero amount
// is refused before a unique number is drawn or anything is sent.
bool Fiskalpro::uhrada_fa(const QString& popis, const Decimal& suma, const QString& typ) {
    return operation([&]() -> bool {
        start_document();
        const QString means = typ.isEmpty() ? "H" : typ;
        const QString reference = value(popis.trimmed());
        if (suma.is_zero()) {
            dialogs().stop("Chýba suma úhrady faktúry...", "Pokladnica");
            return false;
        }
        QStringList customer{"FTSIGNAL2"};
        if (!in.ctextdole.isEmpty()) {
            customer << "FTEXTOdberateľ:";
            // The first 11 characters of ctextdole are dropped, and each remaining line becomes a
            // command of its own, because a line break inside one would end it.
            for (const QString& line : in.ctextdole.mid(11).split("\r\n"))
                customer << "FTEXT" + value(line.trimmed());
        }
        customer << separator;
        getuniqnumber();
        QStringList lines{"FTUID" + uniqnumber,
                          "FTOPEN10",
                          "FTREFNR" + reference,
                          "FITEMA" + amount(suma),
                          "FITEMTČ. faktúry  " + reference,
                          "FTEXTÚhrada faktúry",
                          "FITEMV5"};
        lines << customer << "FTOTA" + amount(suma);
        const bool card = means == "K";
        if (card)
            lines << "FPAYRPlatba kartou"
                  << "FPAYI2"
                  << "FPAYA" + amount(suma);
        else
            lines << "FPAYRHotovosť"
                  << "FPAYI1"
                  << "FPAYA" + amount(suma);
        if (card && payuse)
            lines << "FPAYCVSplatby"
                  << "FTCLOSED";
        else
            lines << "FTCLOSE"
                  << "FTDOCINFO";
        txtbatch = lines.join("\r\n");
        const bool ok = finish_document(card);
        close_link();
        return ok;
    });
}

// The batch has no FTDOCINFO, so no receipt data are read back. The result of sending is the
// result of the deposit.
bool Fiskalpro::vklad(const Decimal& suma, const QString&) {
    return operation([&]() -> bool {
        if (!cash_amount_given(dialogs(), suma, true))
            return false;
        getuniqnumber();
        const QString total = amount(suma).trimmed();
        txtbatch =
            QStringList{
                "FTUID" + uniqnumber, "FTOPEN20", "FTSIGNAL2",     "FTEXTVklad", "FTOTA" + total,
                "FPAYRHotovost",      "FPAYI1",   "FPAYA" + total, "FTCLOSE"}
                .join("\r\n");
        log("fisproreq.txt", encode(txtbatch).bytes);
        return send_to_fispro();
    });
}

bool Fiskalpro::vyber(const Decimal& suma, const QString&) {
    return operation([&]() -> bool {
        if (!cash_amount_given(dialogs(), suma, false))
            return false;
        getuniqnumber();
        // The sign is turned here: a suma of 50 goes out as -50.00, padded to ten characters.
        // Total and payment carry the same text so that they agree.
        const QString total = pad_left(amount(-suma), 10);
        return send_batch({"FTUID" + uniqnumber, "FTOPEN21", "FTSIGNAL2", "FTEXTVýber",
                           "FTOTA" + total, "FPAYRHotovost", "FPAYI1", "FPAYA" + total, "FTCLOSE"});
    });
}

bool Fiskalpro::x_duzaver() {
    return operation([&]() -> bool { return winsock_send("FXREPF"); });
}

bool Fiskalpro::z_duzaver() {
    return operation([&]() -> bool { return winsock_send("FZREP"); });
}

bool Fiskalpro::kopia_doklad() {
    return operation([&]() -> bool { return send_batch({"FDCOPY"}); });
}

bool Fiskalpro::otvor_zasuvku(const QString&) {
    return operation([&]() -> bool {
        // The result of sending is ignored, so a drawer that does not open is not reported as a
        // failure.
        winsock_send("FTSIGNAL2");
        return true;
    });
}

bool Fiskalpro::x_iuzaver(const QDate& dzac_ob, const QDate& dkon_ob) {
    return operation([&]() -> bool {
        // Dates go out as year, month and day without separators. An invalid date would format as
        // empty text and leave a bare command.
        return send_batch({"FTCLUIDXINT", "FXREPF" + dzac_ob.toString("yyyyMMdd"),
                           "FXREPT" + dkon_ob.toString("yyyyMMdd")});
    });
}

// On failure ekasa is left untouched, so the caller has to test the result before showing it.
bool Fiskalpro::getstate(Ekasa& ekasa) {
    return operation([&]() -> bool {
        if (!send_batch({"FTEKASASTATE"}))
            return false;
        read_state(fullresponse, ekasa);
        return true;
    });
}

// The first and last bytes are dropped, then two more characters precede the status number. From
// the text "ab7\30\..." the status is 7 and certdays is "30".
void Fiskalpro::read_state(const QByteArray& reply, Ekasa& ekasa) {
    QByteArray body = reply.mid(1);
    body.chop(1);
    const QString text = decode(body);
    const QStringView code = QStringView(text).mid(2).trimmed();
    // The view runs to the end of the reply, not just to the first backslash, so only the leading
    // number is read. No text at all counts as status 0.
    const int status = code.isEmpty() ? 0 : reply_int(code, "Stav eKasy", ReplyReading::Leading);
    // Set first and overwritten when the code is listed, so an unlisted code keeps this text.
    ekasa.cstatus = QString("Neznámy stav (%1)").arg(status);
    for (const auto& [known, words] : state_texts)
        if (known == status)
            ekasa.cstatus = words;
    const QStringList fields = text.split(u'\\');
    // value() gives an empty string for a missing index, so a shorter reply leaves the later
    // fields blank.
    ekasa.certdays = fields.value(1).trimmed();
    ekasa.certvalidto = fields.value(2).trimmed();
    ekasa.drc = fields.value(3).trimmed();
    ekasa.model = fields.value(4).trimmed();
    ekasa.offline = fields.value(5).trimmed();
    ekasa.chdufree = fields.value(6).trimmed();
}

// Drops two leading bytes and one trailing byte before splitting: "ab1.50;3x" gives "1.50" and
// "3".
QStringList Fiskalpro::read_figures(const QByteArray& reply) {
    QByteArray body = reply.mid(2);
    body.chop(1);
    return decode(body).split(u';');
}

// Places count from 1, so place 5 is the fifth field, at index 4. The command and place are passed
// along to name the figure being read.
Decimal Fiskalpro::read_figure(const QStringList& fields, int place, const QString& command) {
    // A field that the register leaves out, or leaves empty, has nothing to count.
    const QString field = fields.value(place - 1).trimmed();
    return field.isEmpty() ? Decimal()
                           : reply_number(field, QString("%1 %2").arg(command).arg(place));
}

bool Fiskalpro::x_datastate() {
    return operation([&]() -> bool {
        // The earlier setting is put back after the last request, since other operations share the
        // member.
        const bool earlier = std::exchange(ltermnoclear, true);
        x = {};
        x_cvklad = x_cvyber = {};
        x_lastzreport.clear();
        bool answered = true;
        QString asked;
        // The figures of a request that failed stay 0.
        const auto request = [&](const QString& command) -> std::optional<QStringList> {
            if (!answered)  // A register that did not answer is not asked again.
                return std::nullopt;
            const bool ok = send_batch({command});
            // Tells a refusal from silence: a refused command only leaves its figures at 0 and the
            // next one is still sent, while silence stops the remaining requests.
            answered = replied_;
            if (!ok)
                return std::nullopt;
            // Set only after a successful request, so that number() names the command whose reply
            // is being read.
            asked = command;
            return read_figures(fullresponse);
        };
        const auto number = [&asked](const QStringList& fields, int place) {
            return read_figure(fields, place, asked);
        };
        if (const auto io = request("FRMONEYIO")) {
            x_cvklad = number(*io, 1);
            x.x_vklad = number(*io, 2);
            x_cvyber = number(*io, 3);
            x.x_vyber = number(*io, 4);
        }
        if (const auto cash = request("FRMONEYIX0"))
            x.x_hot = number(*cash, 1);
        // With llenzasuvka only the cash figures are fetched; card, vouchers and the last Z report
        // keep their cleared values.
        if (!llenzasuvka) {
            if (const auto card = request("FRMONEYIX1"))
                x.x_karta = number(*card, 1);
            if (const auto vouchers = request("FRMONEYIX2"))
                x.x_sek = number(*vouchers, 1);
            if (const auto z = request("FTGETLASTZDATA")) {
                x_lastzreport = z->value(0).trimmed();
                x.x_doklady = number(*z, 5);
                x.x_trzba = number(*z, 6);
                x.x_refund = number(*z, 7);
                x.x_faktury = number(*z, 10);
            }
        }
        ltermnoclear = earlier;
        release_progress();
        // True means that the register kept answering, not that every request succeeded, so a
        // refused figure shows as 0.
        return answered;
    });
}

}  // namespace ravik

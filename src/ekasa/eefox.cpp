/*
 * Drives an EFOX register through its maker's library. hndl_fp is the shared state: 0 means no
 * link, and open_link lets port_open connect when it is needed. Commands leave through send, and
 * reply fetches the answer to the last one, so it has to be read before another command goes out.
 * The property, state and service queries are built on that pair, while popis_chybu turns error
 * numbers into the texts shown to the user. Opening the link for work also reads the line width
 * that format_textu pads to.
 */
#include "ekasa/eefox.h"

#include "platform/core/device_reply.h"

#include "ekasa/receipt_settings.h"
#include "ekasa/s_posden.h"
#include "frame/startapp.h"
#include "platform/core/code_page.h"
#include "platform/core/text.h"
#include "platform/os/files.h"
#include "schema/cash_movements.h"
#include "schema/cash_registers.h"
#include "schema/environment.h"

#include <QDir>
#include <QScopeGuard>

namespace ravik {
namespace {

using namespace std::chrono_literals;

/// The texts of the library's errors that the driver tells apart, where the company has no table
/// of them.
QString error_note(int number) {
    switch (number) {
    case 106: return "V období nie je uzávierka";
    case 109: return "Žurnál nemá ďalší riadok";
    default: return "Neznáma chyba";
    }
}

}  // namespace

Eefox::Eefox(FiskInputs inputs) : FiskZariadenie(std::move(inputs)) {
    // The parameter has been moved from by now and hides the accessor of the same name, hence the
    // explicit this.
    const Record& row = this->inputs().kasa;
    _r_kasa = row.get(s_kasy::kasa);
    cglogoh = row.get(s_kasy::glogo1).trimmed();
    cglogod = row.get(s_kasy::glogo2).trimmed();
    rport = row.get(s_kasy::rport).trimmed();
    tcpipaddress = row.get(s_kasy::ip_adresa).trimmed();
    // Zero or a negative setting leaves the default connection kind, 1.
    if (row.get(s_kasy::sppripoj) > 0)
        typ_pripojenia = row.get(s_kasy::sppripoj);
    komunikacny_port = rport;
    poltl = row.get(s_kasy::polia_tl);
    tl_typdokl = row.get(s_kasy::typuct);
    // A library that fails to load does not stop the driver from being built. The reason is kept,
    // dll_ stays null, and port_open shows the text when a link is asked for.
    try {
        dll_ = std::make_unique<EfoxLibrary>(library_path(context(), r_efoxlib));
    } catch (const Error& error) {
        load_failure_ = error.text();
    }
}

Eefox::~Eefox() {
    // The display call needs the handle, so it comes before port_close sets it to 0.
    if (hndl_fp != 0) {
        display_xy();
        port_close();
    }
}

RegisterOperations Eefox::operations() {
    RegisterOperations all = common_operations();
    for (RegisterOperation& operation : closures())
        all.push_back(std::move(operation));
    all.push_back(drawer_figures());
    // Wraps a function on Eefox as a general operation. The static_cast checks nothing, so these
    // entries may be run only with an Eefox device. The wrapper copies run, because the entry
    // outlives this call, whereas the list is captured by reference and used only inside it.
    const auto op = [&all](const char* caption, const char* tooltip, unsigned needs,
                           std::function<OperationOutcome(Eefox&, OperationInputs&)> run) {
        all.push_back({caption, tooltip, needs,
                       [run](FiskZariadenie& d, const Context&, OperationInputs& given) {
                           return run(static_cast<Eefox&>(d), given);
                       }});
    };
    op("Periodická uzávierka", "Vytlačí uzávierku za obdobie Od – Do.", needs_period,
       [](Eefox& d, OperationInputs& given) {
           return done(d.period_obdobie(given.od, given.po),
                       "Periodická uzávierka bola vytlačená.");
       });
    op("Nastaviť čas", "Nastaví hodiny pokladnice podľa počítača.", needs_nothing,
       [](Eefox& d, OperationInputs&) { return done(d.nastav_cas(), ""); });
    op("Dátum a obchodný deň", "Ukáže dátum, čas a obchodný deň pokladnice.", needs_nothing,
       [](Eefox& d, OperationInputs&) -> OperationOutcome {
           // A failed read ends the operation with an empty outcome, before anything is composed
           // from the fields it should have filled.
           if (!d.nacitaj_datum())
               return {};
           const QString clock = d.info_datumcas;
           if (!d.nacitaj_obchodny_den())
               return {};
           return "Dátum a čas: " + clock +
                  "\nObchodný deň: " + d.info_obchodnyden.toString("dd.MM.yyyy");
       });
    op("Žurnál dňa", "Načíta žurnál dňa Od.", needs_period,
       [](Eefox& d, OperationInputs& given) -> OperationOutcome {
           if (!d.read_zurnal_sd(given.od))
               return {};
           return d.zurnal_txt.isEmpty() ? QString("Žurnál je prázdny.") : d.zurnal_txt;
       });
    op("Export žurnálov", "Vyexportuje a vymaže textový a binárny žurnál.", needs_nothing,
       [](Eefox& d, OperationInputs&) {
           return done(d.read_zurnal(), "Žurnály boli vyexportované.");
       });
    op("Displej", "Ukáže text na displeji zákazníka.", needs_text,
       [](Eefox& d, OperationInputs& given) {
           return done(d.display_text({given.text}), "Text je na displeji.");
       });
    op("Stav pokladnice", "Ukáže, čo pokladnica hlási o sebe.", needs_nothing,
       [](Eefox& d, OperationInputs&) -> OperationOutcome {
           // The text below comes from the efox_ fields that getstate fills in the driver; state
           // itself is needed only as its argument.
           Ekasa state;
           if (!d.getstate(state))
               return {};
           return "eKasaEFoxComm.dll\nPopis modelu : " + d.efox_productmodeldescription +
                  "\nVerzia protokolu : " + d.efox_protocolversion +
                  "\nVerzia firmwaru : " + d.efox_firmwareversion +
                  "\nSeriové číslo : " + d.efox_serialnumber +
                  "\nTyp tlačiarne : " + d.efox_printvariant;
       });
    op("Otvoriť zásuvku", "Otvorí zásuvku pokladnice.", needs_nothing,
       [](Eefox& d, OperationInputs&) {
           return done(d.otvor_zasuvku(), "Zásuvka bola otvorená.");
       });
    return all;
}

QByteArray Eefox::bytes(const QString& text) const {
    return encode(text).bytes;
}

// Answers the library's own number, 0 when it took the command. dll_ is used without a check, so
// the link must be open. Fields {"35", "1"} go out as "35", a TAB and "1".
int Eefox::send(const char* name, const QStringList& fields) {
    QStringList clean;
    // A TAB or NUL inside a field would shift the fields after it.
    for (QString field : fields)
        clean << field.replace(u'\t', u' ').replace(QChar(0), u' ');
    return dll_->SendCommand(hndl_fp, name, bytes(clean.join(u'\t')).constData());
}

std::optional<QString> Eefox::reply(int size) {
    // One byte more than the library is told of, holding a NUL, so the text is terminated even
    // when the answer fills the whole size.
    QByteArray buffer(size + 1, ' ');
    buffer[size] = '\0';
    const int got = dll_->GetLastCommandResponse(hndl_fp, buffer.data(), size);
    if (got < 0)
        return std::nullopt;
    // The answer ends at the first NUL. The trimming that follows counts TABs as blanks too, so
    // empty fields at either end of the answer disappear.
    buffer.truncate(qstrnlen(buffer.constData(), size));
    return decode(buffer).remove(QChar(0)).trimmed();
}

bool Eefox::command(const char* name, const QStringList& fields, const QString& title) {
    const int result = send(name, fields);
    if (result == 0)
        return true;
    dialogs().stop(popis_chybu(result), title);
    return false;
}

bool Eefox::message(int kind, const QString& text) {
    return dll_->PrintRecMessage(hndl_fp, kind, bytes(text).constData()) == 0;
}

// Sends each line as its own message. A refused line does not hold back those after it, and the
// result is true in either case.
bool Eefox::lines(int kind, const QString& text) {
    for (const QString& line : text.split('\n'))
        message(kind, QString(line).remove('\r'));
    return true;
}

QString Eefox::popis_chybu(int number) {
    // The company's table has precedence; the built-in texts serve only when it has no row.
    // Without one, 109 becomes "Žurnál nemá ďalší riadok (109)".
    const std::optional<Record> row = library_error(context(), "efox_err", number);
    const QString note = row ? row->get(Column<QString>{"err_note", types::text(250)}).trimmed()
                             : error_note(number);
    err_text = note + " (" + QString::number(number) + ")";
    return err_text;
}

bool Eefox::with_link(const std::function<bool()>& work) {
    // Must be noted before open_link, which sets the handle; afterwards a link opened here could
    // not be told from one that a caller holds.
    const bool opened_here = hndl_fp == 0;
    if (!open_link())
        return false;
    const auto closing = qScopeGuard([&] {
        if (opened_here)
            port_close();
    });
    return work();
}

bool Eefox::open_link() {
    return hndl_fp != 0 || port_open(false);
}

bool Eefox::port_open(bool is_test) {
    // Without a loaded library the handle stays as it was, 0 for a link not yet open, and the
    // branches below report the failure with the stored reason.
    if (dll_) {
        // Kind 2 is reached as kind 1 is.
        hndl_fp = typ_pripojenia == 3 ? dll_->ConnectTCP(bytes(tcpipaddress).constData())
                                      : dll_->ConnectUSB(bytes(komunikacny_port).constData());
    }
    // A library that cannot be loaded is a link that cannot be opened.
    const QString why = load_failure_.isEmpty() ? QString() : "\n" + load_failure_;
    if (is_test) {
        if (hndl_fp == 0)
            dialogs().stop("EFOX eKasa nie je pripojený..." + why, "Test pripojenia");
        else
            dialogs().inform("EFOX eKasa je pripojený...", "Test pripojenia");
        // Read before port_close, which zeroes the handle. A test does not leave the link open.
        const bool connected = hndl_fp != 0;
        port_close();
        return connected;
    }
    if (hndl_fp == 0) {
        dialogs().stop("Chyba pripojenia ORP, komunikácia sa neuskutoční..." + why,
                       "Kontrola pripojenia");
        port_close();
        return false;
    }
    // The property reads from here on call open_link again. That does not recurse into port_open,
    // because the handle is already set.
    if (!zisti_info_maxpocznakov()) {
        dialogs().stop("Chyba pri zistovaní maximálneho počtu riadkov v FP");
        return false;
    }
    // Only an explicit "0" is switched to "1", and platidla then tells whether that worked. Any
    // other answer, also an empty one, leaves platidla alone.
    if (get_property("35").value_or(QString()) == "0")
        platidla = set_property("35", "1");
    // The result is not used: a failed service query does not keep the link from opening.
    zisti_servis();
    return true;
}

// Can be called repeatedly: with no link it only sets the handle to 0 again.
void Eefox::port_close() {
    if (hndl_fp != 0 && dll_)
        dll_->Disconnect(hndl_fp);
    hndl_fp = 0;
}

std::optional<QString> Eefox::get_property(const QString& number) {
    if (!open_link())
        return std::nullopt;
    const int result = send("getProperty", {number});
    if (result != 0) {
        // The error has been shown by now, so the caller gets an empty text; callers that use
        // value_or treat it like a link that could not be opened.
        dialogs().stop(popis_chybu(result), "Chyba pri načítaní hodnôt z FP !!! [get_property]");
        return QString();
    }
    return property_value(reply().value_or(QString()), number);
}

QString Eefox::property_value(QString reply, const QString& number) {
    // For number "15", the answer "15", TAB, "48" becomes "1548", and skipping the two characters
    // of the number leaves "48". The prefix is skipped by length, not compared.
    const QString text = reply.remove(u'\t').trimmed();
    return text.isEmpty() ? QString() : text.mid(number.size());
}

int Eefox::read_line_width(const QString& value) {
    // Text after the digits is allowed, so "48 zn" reads as 48; a value that does not begin with a
    // number throws BadValue.
    return value.isEmpty() ? 0
                           : reply_int(value, "Počet znakov riadku (15)", ReplyReading::Leading);
}

bool Eefox::set_property(const QString& number, const QString& value) {
    if (!open_link())
        return false;
    if (send("setProperty", {number, value}) != 0)
        return false;
    reply();
    return true;
}

bool Eefox::zisti_info_maxpocznakov() {
    // Overwrites the default width even on failure. The resulting 0 makes port_open refuse the
    // link and makes format_textu ask again.
    _pocetznakov = read_line_width(get_property("15").value_or(QString()));
    return _pocetznakov > 0;
}

bool Eefox::zisti_info_c_doklad() {
    if (!open_link() || send("getData", {"46", ""}) != 0)
        return false;
    const std::optional<QString> number = reply();
    if (!number || number->isEmpty())
        return false;
    // Set only after a usable answer, so a failed query leaves the previous number in place.
    info_c_doklad = *number;
    return true;
}

QString Eefox::read_state() {
    static const char* const texts[] = {
        "FP práve spracováva fiskálnu účtenku (položky účtenky).",
        "FP už akceptoval najmenej jednu platbu, ale celý totál nákupu ešte nebol úplne splatený.",
        "FP už skompletizoval fiskálnu účtenku",
        "FP práve spracováva nefiskálnu účtenku.",
        "FP práve spracováva jednu z možných uzávierok.",
        "FP narazil na nenávratný HW problém a autorizovaný servisný technik musí byť "
        "kontaktovaný, pre opustenie tohto stavu.",
    };
    const QString state = get_property("1").value_or(QString());
    // States "2" to "7" select texts 0 to 5, so "4" gives index 2, the completed receipt. "1"
    // gives -1 and an answer of another length is also -1, which shows no notice.
    const int index = state.size() == 1 ? state.front().unicode() - '2' : -1;
    if (test && index >= 0 && index < 6)
        dialogs().notice(texts[index]);
    return state;
}

bool Eefox::state_check() {
    const QString state = read_state();
    if (state == "1")
        return true;
    if (state == "7")
        return false;
    // An empty state, left by a failed property read, gets here as well, since it is neither "1"
    // nor "7".
    dialogs().show({"Predchádzajúci doklad bol chybne vytlačený\rPokladňa sa resetuje.",
                    "Reset pokladne", Icon::Information, Buttons::Ok, Answer::Ok, 2500ms});
    pipnutie();
    resetprinter();
    return true;
}

bool Eefox::resetprinter() {
    if (!open_link())
        return false;
    // Tries to end a receipt that may still be open before the reset. Its result is ignored, so
    // the reset is sent whatever the answer.
    dll_->EndFiscalReceipt(hndl_fp, "");
    nvysl = send("resetPrinter", {""});
    if (nvysl != 0) {
        dialogs().stop(popis_chybu(nvysl));
        return false;
    }
    return true;
}

bool Eefox::pipnutie() {
    return open_link() && send("soundImmediate", {""}) == 0;
}

bool Eefox::zisti_servis() {
    if (!open_link() || send("getInspectionRequest", {"0"}) != 0)
        return false;
    const QStringList fields = reply().value_or(QString()).split(u'\t');
    const QString kind = fields.value(0).left(1);
    // value() gives an empty text for a field that the answer lacks, so a short answer is not an
    // error here.
    QString from = fields.value(1).trimmed(), to = fields.value(2).trimmed();
    if (kind == "2") {
        const auto shown = [](const QString& d) {
            // "010220250830" becomes "01.02.2025 08:30"; anything under twelve characters is shown
            // as it came.
            return d.size() < 12 ? d
                                 : d.mid(0, 2) + "." + d.mid(2, 2) + "." + d.mid(4, 4) + " " +
                                       d.mid(8, 2) + ":" + d.mid(10, 2);
        };
        from = shown(from);
        to = shown(to);
    }
    if (kind.isEmpty() || kind == "0")
        return true;
    dialogs().inform(fields.value(3) + "\r" + fields.value(4) + "\r" + from + "/" + to,
                     "Oznam servisný zásah");
    // Confirmed only after the user has seen the notice, with the same kind that was announced. A
    // refused confirmation is told but still counts as a completed query.
    if (send("affirmInspectionRequest", {kind}) != 0)
        dialogs().stop("Chyba pri potvrdeni servisneho zasahu");
    return true;
}

QString Eefox::gettranasactionid() {
    // The moment in base 36, and a count that makes two ids of one millisecond differ.
    const DateTime now = context().clock.now();
    const qint64 moment = now.date().toJulianDay() * 86'400'000 + now.time().msecsSinceStartOfDay();
    QString id = QString::number(moment, 36).toUpper() + QString::number(++transactions_ % 36, 36);
    // The moment has ten base 36 digits at present, so the last nine characters are its lower
    // eight and the count. Eight digits repeat only after 36^8 milliseconds, about 89 years. The
    // count wraps at 36 to stay one character, and upper case is applied again because its digit
    // may be a small letter.
    transaction_id = pad_left(id.right(9).toUpper(), 9).replace(u' ', u'0');
    return transaction_id;
}

QString Eefox::format_textu(const QString& text, int mode, bool znak) {
    if (_pocetznakov <= 0)
        zisti_info_maxpocznakov();
    // The two "#" marks take their places out of the line width, so a padded text with marks still
    // fills exactly one line.
    const int width = _pocetznakov - (znak ? 2 : 0);
    // A text that is too long is neither cut nor padded, but keeps its marks. Mode 0 returns the
    // text untouched, without marks even when znak is set.
    if (text.size() > width || mode == 0)
        return znak && mode != 0 ? "#" + text + "#" : text;
    const qsizetype missing = width - text.size();
    // Mode 1 centres, with the odd blank on the right: "abc" in a width of 10 gets three blanks
    // before and four after. Mode 2 aligns left, and other modes align right.
    QString padded = mode == 1
                         ? QString(missing / 2, u' ') + text + QString(missing - missing / 2, u' ')
                     : mode == 2 ? text + QString(missing, u' ')
                                 : QString(missing, u' ') + text;
    return znak ? "#" + padded + "#" : padded;
}

bool Eefox::tahaj_dll(bool) {
    // No code is ever downloaded and run: the administrator installs the maker's library.
    dialogs().stop(QString("Chýba komunikačný súbor [eKasaEFoxComm.dll]") +
                       "\nKnižnicu pokladnice nainštaluje správca systému; program ju "
                       "nesťahuje.",
                   "Komunikačná knižnica");
    return false;
}

void Eefox::ukonc_err() {
    port_close();
}

bool Eefox::getstate(Ekasa& ekasa) {
    return operation([&]() -> bool {
        if (!open_link())
            return false;
        // Each property is read by itself, so a refused one leaves its field empty and the rest
        // are still read. Only model, firmware and serial number go on to ekasa; the others stay
        // in the driver.
        efox_protocolversion = get_property("8").value_or(QString());
        efox_firmwareversion = get_property("9").value_or(QString());
        efox_productmodeldescription = get_property("10").value_or(QString());
        efox_serialnumber = get_property("11").value_or(QString());
        efox_printvariant = get_property("33").value_or(QString());
        efox_chduversion = get_property("79").value_or(QString());
        ekasa.model = efox_productmodeldescription;
        ekasa.fw = efox_firmwareversion;
        ekasa.sn = efox_serialnumber;
        return true;
    });
}

}  // namespace ravik

#include "skl_fm/varos.h"

#include "skl_fm/replies.h"

#include "frame/startapp.h"
#include "platform/core/text.h"
#include "platform/os/files.h"
#include "schema/cash_registers.h"
#include "schema/environment.h"

namespace ravik {

using namespace std::chrono_literals;

namespace {

constexpr int escape_key = 27;
constexpr qsizetype block_size = 254;
/// A lock older than this was left by a computer that stopped without freeing it.
constexpr auto stale_lock = 300s;
constexpr auto lock_format = "dd.MM.yyyy HH:mm:ss";

constexpr auto blocek = "blocek.txt";
constexpr auto info_ful = "info.ful";
constexpr auto info_txt = "info.txt";
constexpr auto lock_file = "tlacim_doklad.txt";
/// The technician's copies of what the FT4000 was sent.
constexpr auto pos_blok = "pos_blok.txt";
constexpr auto pomocny = "pomocny.txt";

constexpr auto pending_not_taken = "Pokladnica ešte neprevzala požiadavku, ktorá na ňu čaká v "
                                   "spoločnom priečinku; skontrolujte, či beží program, ktorý ju "
                                   "obsluhuje, a operáciu zopakujte.";

constexpr auto no_status = "chyba pri načítaní súboru info.txt\rzopakujte tlač dokladu.";

const char* const zapis_erp = "Chyba pri zápise do ERP,skontrolujte si tlačiareň !!!";

/// The copies lie in the folder the program works in for the company, where a technician looks.
QString technician_copy(const Context& context, const char* name) {
    return path_inside(context.oapp.current_folder(), name);
}

}  // namespace

namespace fm {

QByteArray escape(QByteArrayView command) {
    return QByteArray(1, esc) + command.toByteArray();
}

QByteArray rule_line(int count) {
    return QByteArray(count, rule);
}

QString without_controls(QString text, bool keep_line_ends) {
    for (QChar& c : text)
        if (c.unicode() < 32 && !(keep_line_ends && (c == u'\r' || c == u'\n')))
            c = u' ';
    return text;
}

}  // namespace fm

Varos::Varos(FmModel model, FiskInputs inputs, std::unique_ptr<SerialPort> port, KeyReader keys)
    : FiskZariadenie(std::move(inputs)), komunikacny_port(model == FmModel::Ft4000 ? 2 : 3),
      tl_sirka(model == FmModel::Ft4000 ? 40 : 80), ndesm(model == FmModel::Fm2000 ? 2 : 3),
      model_(model), port_(std::move(port)), keys_(std::move(keys)) {
    skv_ = this->inputs().skv;
    if (model != FmModel::Fm2000 &&
        !this->inputs().kasa.get_or(s_kasy::kasa, {}).trimmed().isEmpty())
        read_row();  // Its link, before any operation reads the row again.
    if (model == FmModel::Fm2000) {
        for (QString* field : {&info.kod_fm, &info.c_doklad, &info.c_duzaver, &info.c_muzaver,
                               &info.odan1, &info.odan2, &info.odan3, &info.odan4, &info.datumcas})
            *field = "0";
    }
    info.zapor = "0";
    if (model != FmModel::Ft4000)
        eps_cisklcislo = context()[s_rpoltl].contains('S');
    if (model == FmModel::Fm2000 && !lnofm) {
        // The whole number after "COM"; a value without one keeps the default.
        const QString name = context()[r_port].trimmed();
        bool whole = false;
        const int number =
            name.startsWith("COM", Qt::CaseInsensitive) ? name.mid(3).toInt(&whole) : 0;
        if (whole && number > 0)
            komunikacny_port = number;
        else if (name.startsWith('/'))
            port_device = name;
    }
}

Varos::~Varos() {
    if (holds_lock_)
        set_tlacim_doklad(false);
}

bool Varos::read_row() {
    const Record& row = inputs().kasa;
    const auto text = [&](const Column<QString>& column) { return row.get_or(column, {}); };
    uhrada = in.n_cena0 + in.n_cena1 + in.n_cena2 + in.n_dan1 + in.n_dan2;
    const QString prcp = context()[r_prcp].trimmed();
    code_page = prcp == "437"   ? CodePage::Dos437
                : prcp == "852" ? CodePage::Dos852
                : prcp == "895" ? CodePage::Kamenicky
                                : CodePage::Windows1250;
    if (model_ == FmModel::Fm2000) {
        // Its options are the register's settings.
        tl_printer = luver && !lnofm ? context()[r_prsek] : context()[r_prfm];
        tm_orez = context()[r_orez];
        tm_zahus = eps_polstrana = context()[r_poldl];
        eps_typdokl = tl_typdokl = context()[r_typuct];
        eps_a5 = context()[r_papier] == 2;
        eps_nriadky = context()[r_pospap];
        eps_neodstrankuj = context()[r_neodst];
        ndesm = context()[r_desm];
        mena = "Sk";
        if (text(s_kasy::kasa).trimmed().isEmpty()) {
            message(nespravne_erp);
            return false;
        }
        for (int i = 0; i < 4; ++i)
            logo[i] =
                text(std::array{s_kasy::logo1, s_kasy::logo2, s_kasy::logo3, s_kasy::logo4}[i]);
        pata[0] = text(s_kasy::pata1);
        pata[1] = text(s_kasy::pata2);
        l_tlpokladnik = row.get_or(s_kasy::lpokl, false);
        l_tlcas = row.get_or(s_kasy::lcas, false);
        tm_bold = row.get_or(s_kasy::logo1bold, false);
        return true;
    }
    if (text(s_kasy::kasa).trimmed().isEmpty()) {
        message(nespravne_erp);
        return false;
    }
    if (model_ == FmModel::Ft4000) {
        r_kasa = text(s_kasy::kasa);
        for (QString& line : logo)
            line.clear();
        for (QString& line : pata)
            line.clear();
        port_baud = row.get_or(s_kasy::port_baud, 9600);
    } else {
        logo[0] = text(s_kasy::logo1);
        logo[1] = text(s_kasy::logo2);
        logo[2] = text(s_kasy::logo3);
        logo[3] = text(s_kasy::logo4);
        pata[0] = text(s_kasy::pata1);
        pata[1] = text(s_kasy::pata2);
    }
    l_tlpokladnik = row.get_or(s_kasy::lpokl, false);
    l_tlcas = row.get_or(s_kasy::lcas, false);
    tm_bold = row.get_or(s_kasy::logo1bold, false);
    poltl = text(s_kasy::polia_tl);
    neodst = row.get_or(s_kasy::neodst, false);
    share = row.get_or(s_kasy::share, false);
    rport = text(s_kasy::rport).trimmed();
    if (model_ == FmModel::Ft4000) {
        if (share && !folder_exists(folder_path()))
            share = false;
        rdp = rport.toUpper().contains("TSCLIENT");
    }
    port_device.clear();
    if (!share) {
        if (rport.startsWith('/'))
            port_device = rport;
        else
            komunikacny_port = QString(rport).remove("COM", Qt::CaseInsensitive).trimmed().toInt();
    }
    tl_printer = text(s_kasy::prfm).trimmed();
    l_tlodberatel = row.get_or(s_kasy::odber, false);
    tm_orez = row.get_or(s_kasy::orez, false);
    tm_zahus = row.get_or(s_kasy::poldl, false);
    epsriadky = row.get_or(s_kasy::epsriadky, 0);
    tl_typdokl = tl_printer.startsWith("EPSON") ? epsriadky : row.get_or(s_kasy::typuct, 1);
    logo_dole = row.get_or(s_kasy::tmhlpred, false);
    ndesm = row.get_or(s_kasy::pocdesm, 3);
    if (model_ == FmModel::Fm3000) {
        eps_polstrana = tm_zahus;
        eps_typdokl = row.get_or(s_kasy::typuct, 1);
        eps_a5 = row.get_or(s_kasy::papier, 1) == 2;
        eps_nriadky = row.get_or(s_kasy::pospap, 0);
        eps_neodstrankuj = neodst;
    }
    return true;
}

QByteArray Varos::winxasc(const QString& text) const {
    return encode(text, model_ == FmModel::Ft4000 ? CodePage::Windows1250 : code_page).bytes;
}

void Varos::scitane_hodnoty(const ReceiptLine& line, const Decimal& amount) {
    celkom_za_pol += amount;
    if (line.dan == context()[dph2])
        celkom_za_dph2 += amount;
    else if (line.dan == context()[dph1])
        celkom_za_dph1 += amount;
    else if (line.dan.is_zero())
        celkom_za_dph0 += amount;
}

std::optional<DiscountSplit> Varos::discount_split() {
    const Decimal discount = celkom_za_pol - uhrada;
    if (model_ == FmModel::Ft4000 && !context()[ldph]) {
        DiscountSplit split;
        split[2] = discount;  // No VAT payer: all of it at the zero rate.
        return split;
    }
    const auto level = [&](const ReceiptLine& line) -> std::optional<int> {
        if (line.dan == context()[dph2])
            return 0;
        if (line.dan == context()[dph1])
            return 1;
        if (line.dan.is_zero())
            return 2;
        return std::nullopt;
    };
    // The shares are rounded as the device prints them.
    std::optional<DiscountSplit> split =
        split_discount(skv_, discount, level, ShareRounding::last_takes_rest);
    if (!split)
        message("Zľavu dokladu nemožno rozdeliť podľa sadzieb DPH: žiadna položka ju nepripúšťa; "
                "doklad sa nevytlačí.",
                "Tlač dokladu", Icon::Stop);
    return split;
}

QByteArray Varos::weight_block() const {
    if (!context()[s_vahtl])
        return {};
    Decimal weight;
    for (const ReceiptLine& line : skv_)
        if (line.mer_jed.trimmed().startsWith("KG", Qt::CaseInsensitive))
            weight += line.mnozstvo;
    QByteArray text;
    if (weight > 0)
        text += fm::rule_line() +
                "\r\nVaha kg. celkom:           " + fixed_number(weight, 10, 2).toLatin1() +
                " kg\r\n" + fm::rule_line() + "\r\n";
    text += "\r\nDatum vyroby pri volne balenych vyrobkoch je totozny s dnom dodania tovaru.\r\n"
            "Skladovanie: Vysekove maso, vnutornosti, mekke masove vyrobky, varene masove\r\n"
            "vyrobky, specialne masove vyrobky, ostatne masove vyrobky, - v chlade do +4 C,\r\n"
            "surove solene masa - do +7 C, udene slaniny - do +12 C, TNV - od +15 C.\r\n";
    return text;
}

// --- Messages and pauses ---------------------------------------------------------------------

bool Varos::guarded(const std::function<bool()>& operation) {
    try {
        return operation();
    } catch (const Error& error) {
        zrus_progres();
        if (tlacim_doklad_)
            set_tlacim_doklad(false);
        port_close();
        dialogs().stop(error.text());
        return false;
    }
}

void Varos::message(const QString& text, const QString& title, Icon icon) {
    dialogs().show({text, title, icon});
}

bool Varos::ask(const QString& text, const QString& title, Icon icon) {
    return dialogs().show({text, title, icon, Buttons::YesNo, Answer::Yes}) == Answer::Yes;
}

void Varos::spomal(std::chrono::milliseconds span, const QString& text, int progres) {
    QString notice = "moment ...";
    if (model_ == FmModel::Fm3000)
        notice = "moment " + text + " ...";
    else if (model_ == FmModel::Ft4000)
        notice = "moment " + text;
    if (model_ == FmModel::Ft4000 && (progres != 0 || progress_shown_)) {
        progress_shown_ = true;
        const QString step = "Tlač dokladu FT4000: " + text;
        if (progres > 0)
            context().progress.set({true, step, progres, 5});
        else
            context().progress.describe(step);
    }
    show_for(span, notice);
}

void Varos::show_for(std::chrono::milliseconds span, const QString& text) {
    const Notice shown(dialogs(), text);
    // The pause goes in short steps, so that a key ends it early.
    for (auto left = span; left > 0ms; left -= 100ms) {
        context().clock.pause(std::min(left, std::chrono::milliseconds(100ms)));
        if (keys_) {
            if (const std::optional<int> key = keys_()) {
                last_key_ = key;
                return;
            }
        }
    }
}

void Varos::zrus_progres() {
    if (progress_shown_)
        context().progress.set({});
    progress_shown_ = false;
}

// --- The serial link -------------------------------------------------------------------------

bool Varos::port_open() {
    if (model_ != FmModel::Fm2000 && share)
        return true;
    if (model_ == FmModel::Ft4000)
        read_row();
    if (port_->is_open())
        return true;
    const QString name =
        port_device.isEmpty() ? "COM" + QString::number(komunikacny_port) : port_device;
    try {
        if (port_device.isEmpty() && komunikacny_port <= 0)
            throw SerialError("no port");
        port_->open(name);
        LineSettings line;
        line.baud = 9600;
        line.flow = FlowControl::XonXoff;
        if (model_ == FmModel::Ft4000) {
            line.baud = port_baud == 57600 || port_baud == 115200 ? port_baud : 9600;
            line.flow = FlowControl::RtsCts;
        }
        port_->set_line(line);
        if (model_ == FmModel::Ft4000) {
            port_->set_dtr(true);
            port_->set_rts(true);
        }
    } catch (const SerialError&) {
        port_->close();
        if (test)
            dialogs().warn(
                "Port " +
                    (port_device.isEmpty() ? "COM" + QString::number(komunikacny_port)
                                           : port_device) +
                    (model_ == FmModel::Ft4000
                         ? " pravdepodobne používa iné zariadenie a FT4000 nebude aktivovaná..."
                         : " pravdepodobne používa iné zariadenie a snímač nebude aktivovaný..."),
                "Aktivácia COM portu");
        return false;
    }
    if (model_ != FmModel::Fm2000)
        stav_tlaciarne();
    if (model_ != FmModel::Ft4000)
        zisti_stav();
    return true;
}

bool Varos::port_close() {
    if (model_ != FmModel::Fm2000 && share)
        return true;
    port_->close();
    stav = {};
    if (model_ == FmModel::Ft4000)
        zrus_progres();
    return true;
}

void Varos::zisti_stav() {
    try {
        stav = port_->is_open() ? port_->modem_lines() : ModemLines{};
    } catch (const SerialError&) {
        stav = {};  // A port without the lines never says that the device is ready.
    }
}

bool Varos::stav_tlaciarne() {
    if (model_ == FmModel::Fm2000) {
        if (!port_->is_open() && !port_open())
            return false;
        write_port(fm::escape("s"));
        spomal(200ms);
        zisti_stav();
        return stav.dsr;
    }
    if (!share) {
        if (!port_->is_open() && !port_open())
            return false;
        if (!port_->is_open())
            return false;
        try {
            port_->write(fm::escape("s"));
        } catch (const SerialError&) {
            return false;
        }
        spomal(200ms, model_ == FmModel::Ft4000 ? "kontrolujem stav tlačiarne" : "stav tlačiarne");
        zisti_stav();
        return stav.dsr;
    }
    if (model_ == FmModel::Fm3000)
        return true;
    zrus_pomocne_subory();
    if (!hand_over_status_request())
        return false;
    for (int pause = 0; !folder_has(info_txt); ++pause) {
        if (pause == 11) {
            message(no_status, "Chyba", Icon::Stop);
            return false;
        }
        spomal(900ms, "kontrolujem stav tlačiarne");
    }
    return status_says_ready();
}

bool Varos::hand_over_status_request() {
    const QByteArray request = fm::escape("\x11");
    if (my_strtofile(request))
        return true;
    // A request that nobody took must not be answered later, when nobody waits for it.
    if (folder_read(blocek) == request)
        folder_remove(blocek);
    if (request_written_)
        message(fm::not_taken, "Stav tlačiarne", Icon::Stop);
    return false;
}

bool Varos::status_says_ready() {
    const QByteArray reply = folder_read(info_txt);
    if (printer_ready(reply))
        return true;
    message(printer_state(reply), "Stav tlačiarne", Icon::Stop);
    return false;
}

bool Varos::write_port(QByteArrayView text) {
    if (model_ == FmModel::Ft4000)
        zisti_stav();
    if (model_ != FmModel::Fm2000 && !stav.dsr) {
        message(zapis_erp, "Zápis do ERP", Icon::Information);
        return false;
    }
    if (!port_->is_open()) {
        if (test)
            message(fm::nie_je_port);
        return false;
    }
    return write_one_by_one(text);
}

bool Varos::write_one_by_one(QByteArrayView text) {
    const bool on_dsr = model_ == FmModel::Fm3000;
    const int limit = model_ == FmModel::Fm2000 ? 500 : 200;
    const auto pause = model_ == FmModel::Ft4000 ? 100ms : 200ms;
    for (const char c : text) {
        try {
            // Our port hands each byte to the system and returns once it has left, or fails when
            // the line stays blocked: that is the output buffer that never drains.
            port_->write(QByteArray(1, c));
        } catch (const SerialError&) {
            if (test)
                message(model_ == FmModel::Ft4000 ? "002-prekročený počet opakovaní..."
                                                  : "prekročený počet opakovaní...002");
            return false;
        }
        int looks = 0;
        for (zisti_stav(); !(on_dsr ? stav.dsr : stav.cts); zisti_stav()) {
            if (++looks > limit) {
                if (ltest && model_ != FmModel::Ft4000)
                    dialogs().notice("prekročený počet opakovaní...001");
                break;  // The writer goes on with the next character.
            }
            spomal(pause, model_ == FmModel::Ft4000 ? "zapisujem na port..." : "zapisujem na port");
        }
    }
    return true;
}

bool Varos::write_port2(QByteArrayView text) {
    zisti_stav();
    if (!stav.cts) {
        message(zapis_erp, "Zápis do ERP", Icon::Information);
        return false;
    }
    remove_file(technician_copy(context(), pomocny));
    if (!port_->is_open()) {
        if (test)
            message(fm::nie_je_port);
        return false;
    }
    for (qsizetype at = 0; at < text.size(); at += block_size) {
        const QByteArrayView block = text.sliced(at, std::min(block_size, text.size() - at));
        try {
            append_to_file(technician_copy(context(), pomocny), block);
        } catch (const Error&) {
            // A copy for the service technician; the receipt does not depend on it.
        }
        try {
            port_->write(block.toByteArray());
        } catch (const SerialError&) {
            if (test)
                message("002-prekročený počet opakovaní...");
            return false;
        }
        for (int looks = 0; looks < 200; ++looks) {
            zisti_stav();
            if (stav.cts)
                break;
            spomal(100ms, "zapisujem na port...");
        }
    }
    return true;
}

QByteArray Varos::read_port() {
    if (!port_->is_open()) {
        if (test)
            message("je potrebne otvorit port ...");
        return {};
    }
    last_key_.reset();
    const QString text = model_ == FmModel::Fm2000 ? QString() : "čítam dáta z portu";
    try {
        spomal(200ms, text);
        for (int pause = 0; port_->available(0ms) == 0 && pause < 75; ++pause) {
            spomal(200ms, text);
            if (model_ == FmModel::Ft4000 && last_key_ == escape_key) {
                last_key_.reset();
                if (ask("Skutočne chcete preručiť komunikáciu?", "Komunikácia s FT4000",
                        Icon::Stop)) {
                    fiserver_odpoved = "err - prerušené užívateľom";
                    return {};
                }
            }
        }
        return port_->read(port_->available(0ms));
    } catch (const SerialError&) {
        return {};
    }
}

std::optional<QByteArray> Varos::identifikacia_fm() {
    if (!write_port(fm::escape("i")))
        return std::nullopt;
    return read_port();
}

QByteArray Varos::nedanovy_doklad(const QString& text, bool* sent) {
    const QByteArray command = fm::escape("n") + winxasc(text) + fm::ff;
    bool done = false;
    if (model_ == FmModel::Fm2000) {
        done = write_port(command);
    } else if (model_ == FmModel::Ft4000) {
        // A request that is not taken is removed, so that it cannot print later.
        done = send_command(command, {});
    }
    if (sent)
        *sent = done;
    return command;
}

bool Varos::print_strih() {
    return send_command(fm::escape("F") + fm::escape("i") + fm::etx, {});
}

// --- The shared folder -----------------------------------------------------------------------

QString Varos::folder_path() const {
    QString folder = rport;
    folder.replace('\\', '/');
    while (folder.size() > 1 && folder.endsWith('/'))
        folder.chop(1);
    return folder;
}

QString Varos::folder_file(const QString& name) const {
    return resolve_path(folder_path(), name);
}

bool Varos::folder_has(const QString& name) const {
    return file_exists(folder_file(name));
}

QByteArray Varos::folder_read(const QString& name) const {
    try {
        return read_file(folder_file(name));
    } catch (const Error&) {
        return {};  // Taken away meanwhile.
    }
}

void Varos::folder_remove(const QString& name) const {
    try {
        remove_file(folder_file(name));
    } catch (const Error&) {
        // A file that cannot be deleted stays where it is.
    }
}

bool Varos::folder_write(const QString& name, QByteArrayView bytes) const {
    try {
        // Written whole under another name first: the print manager never takes half a request.
        write_file(folder_file(name), bytes);
        return true;
    } catch (const Error&) {
        return false;
    }
}

bool Varos::pending_is_question() const {
    const QByteArray pending = folder_read(blocek);
    return pending.startsWith(fm::escape("I")) || pending == fm::escape("\x11");
}

bool Varos::wait_for_pickup(int pauses, std::chrono::milliseconds span, const QString& text,
                            bool drop_info_requests) {
    for (int pause = 0; folder_has(blocek); ++pause) {
        if (pause == pauses)
            return false;
        spomal(span, text);
        if (drop_info_requests && folder_read(blocek).startsWith(fm::escape("I")))
            folder_remove(blocek);
    }
    return true;
}

bool Varos::my_strtofile(QByteArrayView text) {
    if (model_ == FmModel::Fm3000) {
        // A receipt or a command still waiting is not overwritten before it is taken.
        request_written_ = false;
        if (folder_has(blocek) && !pending_is_question() &&
            !wait_for_pickup(201, 200ms, "čakám na ukončenie bločku...")) {
            message(pending_not_taken, "Pokladnica", Icon::Stop);
            return false;
        }
        request_written_ = folder_write(blocek, text);
        if (!request_written_)
            message("Chyba pri vytvoreni vystupneho suboru");
        return request_written_;
    }
    wait_for_pickup(201, 200ms, "čakám na ukončenie bločku...");
    request_written_ = folder_write(blocek, text);
    if (!request_written_) {
        message("Chyba pri vytvoreni vystupneho suboru");
        return false;
    }
    return wait_for_pickup(201, 200ms, "čakám na ukončenie bločku...");
}

void Varos::zrus_pomocne_subory() {
    if (!rdp) {
        // A receipt that another computer handed over is left to be taken.
        if (folder_has(blocek) && !pending_is_question())
            wait_for_pickup(201, 200ms, "čakám na ukončenie bločku...");
        folder_remove(blocek);
        folder_remove(info_ful);
    }
    for (const char* name : {"info.txt", "blocek_out.txt", "esci.txt"})
        folder_remove(name);
    spomal(500ms, "kontrolujem pomocné súbory");
}

bool Varos::take_lock() {
    lock_text_ = date_time_text(context().clock.now());
    AtomicFile file(folder_file(lock_file));
    file.write(lock_text_.toLatin1());
    file.finish();
    return file.commit_if_absent();
}

bool Varos::set_tlacim_doklad(bool value) {
    if (!share) {
        tlacim_doklad_ = value;
        return value;
    }
    if (!value) {
        // Only the lock of this driver is freed: another computer's stays.
        if (holds_lock_ && folder_read(lock_file) == lock_text_.toLatin1())
            folder_remove(lock_file);
        holds_lock_ = tlacim_doklad_ = false;
        return false;
    }
    if (holds_lock_)
        return tlacim_doklad_ = true;
    try {
        if (take_lock()) {
            holds_lock_ = tlacim_doklad_ = true;
            return true;
        }
        std::optional<DateTime> since =
            parse_date_time(QString::fromLatin1(folder_read(lock_file)).trimmed());
        if (!since) {
            // Caught between its creation and its content, or written by hand: its age.
            const QFileInfo file(folder_file(lock_file));
            if (file.exists())
                since = DateTime(file.lastModified().date(), file.lastModified().time());
        }
        if (since && context().clock.now() - *since > stale_lock)
            folder_remove(lock_file);
        for (int pause = 0;; ++pause) {
            if (take_lock()) {
                holds_lock_ = tlacim_doklad_ = true;
                return true;
            }
            if (pause == 81)
                break;
            spomal(500ms, "čakám na ukončenie dokladu z iného PC", 1);
        }
    } catch (const Error&) {
        // A folder that cannot be written holds no lock of ours.
    }
    return tlacim_doklad_ = false;
}

// --- Info record and status ------------------------------------------------------------------

bool Varos::read_info_reply(const QByteArray& reply) {
    if (const std::optional<InfoRecord> record = info_record_of(reply)) {
        info = *record;
        return true;
    }
    if (model_ == FmModel::Ft4000 && test)
        message("Chyba pri načítaní info súboru\r" + decode(reply));
    if (!share && port_->is_open()) {
        try {
            port_->discard();
        } catch (const SerialError&) {
        }
    }
    info = {};
    return false;
}

bool Varos::info_read() {
    if (model_ == FmModel::Ft4000)
        read_row();
    QByteArray reply;
    if (share && model_ == FmModel::Fm3000) {
        // A receipt still waiting is never overwritten by the question.
        const bool free = wait_for_pickup(201, 500ms, "čítam info", true);
        folder_remove(info_ful);
        if (free && folder_write(blocek, fm::escape("I")))
            for (int pause = 0; !folder_has(info_ful) && pause < 201; ++pause)
                spomal(500ms, "čítam info");
        reply = folder_read(info_ful);
    } else if (share) {
        if (!rdp)
            wait_for_pickup(201, 500ms, "čakám na ukončenie bločku...", true);
        zrus_pomocne_subory();
        // The clean-up leaves the client's files of a remote desktop alone, but a record left
        // there by an earlier request must not pass for the answer to this one.
        if (rdp)
            folder_remove(info_ful);
        if (my_strtofile(fm::escape("I"))) {
            for (int pause = 0; !folder_has(info_ful) && pause < 201; ++pause) {
                if (folder_has(info_txt)) {
                    skontroluj_odpoved();
                    break;
                }
                spomal(200ms, "čítam info súbor...");
            }
        }
        reply = folder_read(info_ful);
    } else {
        if (model_ == FmModel::Fm3000)
            stav_tlaciarne();
        if (!port_->is_open() && !port_open())
            return read_info_reply({});
        try {
            port_->discard();
        } catch (const SerialError&) {
        }
        if (write_port(fm::escape("I"))) {
            if (model_ == FmModel::Ft4000)
                spomal(300ms, "čítam info súbor ...");
            else
                show_for(300ms, "Čítam info súbor ...");
            reply = read_port();
            if (model_ == FmModel::Ft4000) {
                spomal(300ms, "čítam info súbor ...");
                if (reply_lines(reply).size() < 10)
                    reply += read_port();
            }
        }
    }
    return read_info_reply(reply);
}

bool Varos::info_porovnaj() {
    const qint64 before = info.c_doklad.trimmed().toLongLong();
    if (share && model_ == FmModel::Fm3000)
        wait_for_pickup(201, 500ms, "čakám na ukončenie tlače");
    else if (share && model_ == FmModel::Ft4000)
        wait_for_pickup(201, 100ms, "čakám na ukončenie tlače...");
    if (!info_read() && !info_read())
        return false;
    bool whole = false;
    const qint64 after = info.c_doklad.trimmed().toLongLong(&whole);
    if (whole && after == before + 1)
        return true;
    if (model_ == FmModel::Fm2000)
        message("Chyba pri zápise do FM...", "Chyba pri zaradeni dokladu do FM", Icon::Stop);
    else
        message("Chyba pri zápise do FM\rskontrolujte si vytlačený doklad",
                "Chyba pri zaradení dokladu do FM", Icon::Stop);
    return false;
}

bool Varos::stav_ft() {
    if (share) {
        // A reply left by an earlier request must not pass for this one's.
        folder_remove(info_txt);
        if (!hand_over_status_request())
            return false;
        for (int pause = 0; !folder_has(info_txt); ++pause) {
            if (pause == 201) {
                message(no_status, "Chyba", Icon::Stop);
                return false;
            }
            spomal(500ms, "čítam info o vystavenom doklade");
        }
        return status_says_ready();
    }
    if (!port_->is_open() && !port_open())
        return false;
    if (!port_->is_open())
        return false;
    try {
        port_->write(fm::escape("\x11"));
    } catch (const SerialError&) {
        return false;
    }
    spomal(200ms, "čítam info o FT4000");
    const QByteArray reply = read_port();
    if (reply.isEmpty())
        return false;
    if (reply.size() != 5)
        return true;
    bool shown = false;
    for (const char byte : {reply[2], reply[3]}) {
        const QString said = dectobit8(quint8(byte));
        const qsizetype messages = said.indexOf("\r\n");
        if (messages >= 0) {
            message(said.mid(8), "Stop", Icon::Stop);
            shown = true;
        }
    }
    return !shown;
}

bool Varos::skontroluj_odpoved() {
    wait_for_pickup(201, 500ms, "čakám na ukončenie bločku...", true);
    for (int pause = 0; !folder_has(info_txt); ++pause) {
        if (pause == 201)
            return false;
        spomal(500ms, "čítam info");
    }
    const std::optional<Failure> refusal = receipt_refusal(folder_read(info_txt));
    if (refusal)
        message(refusal->text, refusal->title, refusal->icon);
    return !refusal;
}

namespace {

QString decoded(qint64 value, int bits, const std::map<int, const char*>& said) {
    QString text;
    for (int bit = bits - 1; bit >= 0; --bit)
        text += (value >> bit) & 1 ? u'1' : u'0';
    for (int bit = bits - 1; bit >= 0; --bit)
        if ((value >> bit) & 1 && said.contains(bit))
            text += QString(said.at(bit)) + "\r\n";
    return text;
}

}  // namespace

QString Varos::dectobit16(qint64 word) {
    if (word == 0)
        return "nepodarilo sa spojit s FT4000";
    if (word == 1)
        return {};
    return decoded(word, 16,
                   {{15, "je rozpracovaný bloček"},
                    {14, "treba vykonať dennú uzávierku"},
                    {13, "už bola vykonaná denná uzávierka v tomto dni"},
                    {12, "tlačiareň je v BUSY stave"},
                    {10, "čaká sa na stlačenie klávesy"},
                    {9, "nutnosť volať servisné stredisko"},
                    {8, "zaplnená niektorá z časti fiskálnej pamäte"},
                    {7, "fiskálna pamäť odpojená"},
                    {6, "displej odpojený"},
                    {5, "tlačiareň odpojená"}});
}

QString Varos::dectobit8(qint64 byte) {
    return decoded(byte, 8,
                   {{7, "je rozpracovaný bloček"},
                    {6, "treba vykonať dennú uzávierku"},
                    {5, "už bola vykonaná denná uzávierka v tomto dni"},
                    {4, "tlačiareň je v BUSY stave"},
                    {2, "čaká sa na stlačenie klávesy"},
                    {1, "nutnosť volať servisné stredisko"},
                    {0, "zaplnená niektorá z časti fiskálnej pamäte"}});
}

// --- The operations --------------------------------------------------------------------------

bool Varos::test_pripojenia(bool) {
    return guarded([&] {
        // The connection test of these devices is the opening of the link; the FT4000 also asks for
        // its status. The link's own messages say what failed.
        if (model_ != FmModel::Fm2000)
            read_row();
        bool connected = port_open();
        if (connected && model_ == FmModel::Ft4000)
            connected = stav_ft();
        port_close();
        return connected;
    });
}

bool Varos::tlacnonfiskal() {
    return guarded([&] {
        QStringList lines;
        for (const NonFiscalLine& line : inputs().skvnonfis)
            lines << pad_right(fm::without_controls(line.druh, false), 20) + " " +
                         fixed_number(line.mnozstvo, 7, 2) + " " +
                         fixed_number(line.cenasdph, 10, 2);
        return tlac_nedanovy(lines.join("\r\n"));
    });
}

bool Varos::tlac_nedanovy(const QString& text) {
    return guarded([&] {
        bool sent = false;
        if (model_ == FmModel::Fm2000 && !port_->is_open() && !port_open())
            return false;
        const QByteArray command = nedanovy_doklad(text, &sent);
        if (model_ == FmModel::Fm3000)
            sent = share ? my_strtofile(command) : (port_open() && write_port(command));
        return sent;
    });
}

bool Varos::tlacfis(bool) {
    return guarded([&] {
        skv_ = inputs().skv;
        read_row();
        const std::optional<QByteArray> text = compose_receipt();
        if (!text) {
            zrus_progres();
            if (tlacim_doklad_)
                set_tlacim_doklad(false);
            return false;
        }
        if (!send_receipt(*text))
            return false;
        out.cdoklad = info.c_doklad;
        return true;
    });
}

bool Varos::send_receipt(const QByteArray& text) {
    switch (model_) {
    case FmModel::Fm2000: return fm2000_receipt(text);
    case FmModel::Fm3000: return fm3000_receipt(text);
    case FmModel::Ft4000: break;
    }
    return ft4000_receipt(text);
}

bool Varos::fm2000_receipt(const QByteArray& text) {
    if (!port_open() || !info_read() || !write_port(text)) {
        port_close();
        return false;
    }
    if (tl_printer != "EPSON" && tm_orez)
        write_port(fm::escape("F") + QByteArray(eps_nriadky, fm::lf) + fm::escape("F") +
                   fm::escape("i") + fm::etx);
    show_for(500ms, "Kontrolujem zápis do FM ...");
    const bool checked = info_porovnaj();
    port_close();
    return checked;
}

bool Varos::fm3000_receipt(const QByteArray& text) {
    const auto done = [this](bool answer) {
        tlacim_doklad_ = false;
        if (!share)
            port_close();
        return answer;
    };
    if (!port_open())
        return done(false);
    if (!stav_tlaciarne()) {
        message("Tlačiareň nie je pripravená ...", "Stav tlačiarne", Icon::Stop);
        return done(false);
    }
    while (!info_read())
        if (!ask("Registračná pokladňa je zaneprázdnená alebo odpojená,\rchcete opakovať tlač "
                 "dokladu ?",
                 "Tlač dokladu"))
            return done(false);
    if (share ? !(folder_exists(folder_path()) && my_strtofile(text)) : !write_port(text))
        return done(false);
    dialogs().notice("Kontrolujem zápis do FM ...");
    if (!info_porovnaj()) {
        message("Chyba pri kontrolovaní správneho zápisu do pokladne,\rskontrolujte správne "
                "zaradenie dokladu!",
                "Tlač dokladu", Icon::Stop);
        return done(false);
    }
    return done(true);
}

bool Varos::info_loop() {
    for (;;) {
        if (write_port(QByteArray(1, fm::esc) + fm::cr) && info_read())
            return true;
        spomal(0ms, "Chyba pri čítaní Info z FT4000 ", 3);
        if (info_read())
            return true;
        if (!ask("Registračná pokladňa je zaneprázdnená alebo odpojená,\rchcete opakovať tlač "
                 "dokladu ?",
                 "Tlač dokladu"))
            return false;
    }
}

bool Varos::ft4000_receipt(const QByteArray& text) {
    const auto fail = [this] {
        set_tlacim_doklad(false);
        zrus_progres();
        port_close();
        return false;
    };
    spomal(0ms, "zápis do FT4000", 1);
    if (share) {
        if (!rdp && !stav_tlaciarne())
            return fail();
        spomal(0ms, "zápis do FT4000", 2);
        if (!info_read()) {
            message("Chyba pri načítaní info súboru!", "Cyba", Icon::Stop);
            return fail();
        }
        if (!rdp)
            folder_write("zal_blocek.txt", text);
        // A request that was not taken is found out by the receipt check below.
        if (!my_strtofile(text) && !request_written_)
            return fail();
        spomal(0ms, "zápis dokladu na  FT4000", 3);
        for (int pause = 0; folder_has(blocek) && !folder_has(info_txt) && pause < 200; ++pause)
            spomal(200ms, "čakám na ukončenie bločku...");
    } else {
        if (!port_open())
            return fail();
        spomal(500ms, "zápis do FT4000", 2);
        if (!stav_ft()) {
            set_tlacim_doklad(false);
            zrus_progres();
            port_close();
            message("Chyba pri čítaní z FT4000!", "Stop", Icon::Stop);
            return false;
        }
        if (!info_loop())
            return fail();
        spomal(0ms, "zápis dokladu na  FT4000", 3);
        try {
            write_file(technician_copy(context(), pos_blok), text);
        } catch (const Error&) {
            // A copy for the service technician; the receipt does not depend on it.
        }
        if (!write_port2(text))
            return fail();
    }
    if (!(share && rdp))
        spomal(500ms);
    spomal(200ms, "kontrola zapísaného dokladu v FT4000", 4);
    if (share) {
        if (!info_porovnaj()) {
            message("Chyba pri kontrolovaní správneho zápisu do pokladne,\rskontrolujte správne "
                    "zaradenie dokladu!",
                    "Tlač dokladu", Icon::Stop);
            return fail();
        }
    } else if (!info_loop()) {
        return fail();
    }
    port_close();
    zrus_progres();
    if (share && !rdp)
        zrus_pomocne_subory();
    set_tlacim_doklad(false);
    return true;
}

}  // namespace ravik

#include "skl_fm/varos.h"

#include "skl_fm/receipt_text.h"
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

constexpr auto info_ful = "info.ful";
constexpr auto info_txt = "info.txt";

/// The wait for a request still lying in the folder before the info record is asked.
constexpr FmWait pending_request{std::chrono::milliseconds(500), "čakám na ukončenie bločku..."};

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

Varos::Varos(const FmTraits& traits, FiskInputs inputs, std::unique_ptr<SerialPort> port,
             KeyReader keys)
    : FiskZariadenie(std::move(inputs)), traits_(traits),
      serial_(std::make_unique<FmSerialLine>(std::move(port), *this)),
      folder_(std::make_unique<FmSharedFolder>(*this)), way_(serial_.get()),
      keys_(std::move(keys)) {
    komunikacny_port = traits.port;
    tl_sirka = traits.width;
    ndesm = traits.decimals;
    skv_ = this->inputs().skv;
    info.zapor = "0";
}

Varos::~Varos() = default;

// --- The register row ------------------------------------------------------------------------

void Varos::read_totals() {
    uhrada = in.n_cena0 + in.n_cena1 + in.n_cena2 + in.n_dan1 + in.n_dan2;
    const QString prcp = context()[r_prcp].trimmed();
    code_page = prcp == "437"   ? CodePage::Dos437
                : prcp == "852" ? CodePage::Dos852
                : prcp == "895" ? CodePage::Kamenicky
                                : CodePage::Windows1250;
}

bool Varos::read_row() {
    const Record& row = inputs().kasa;
    read_totals();
    if (!read_logos(row))
        return false;
    read_print_options(row);
    read_link(row);
    return true;
}

bool Varos::read_logos(const Record& row) {
    if (row.get_or(s_kasy::kasa, {}).trimmed().isEmpty()) {
        message(nespravne_erp);
        return false;
    }
    const std::array logos{s_kasy::logo1, s_kasy::logo2, s_kasy::logo3, s_kasy::logo4};
    for (int i = 0; i < 4; ++i)
        logo[i] = row.get_or(logos[i], {});
    pata[0] = row.get_or(s_kasy::pata1, {});
    pata[1] = row.get_or(s_kasy::pata2, {});
    l_tlpokladnik = row.get_or(s_kasy::lpokl, false);
    l_tlcas = row.get_or(s_kasy::lcas, false);
    tm_bold = row.get_or(s_kasy::logo1bold, false);
    return true;
}

void Varos::read_print_options(const Record& row) {
    poltl = row.get_or(s_kasy::polia_tl, {});
    neodst = row.get_or(s_kasy::neodst, false);
    tl_printer = row.get_or(s_kasy::prfm, {}).trimmed();
    l_tlodberatel = row.get_or(s_kasy::odber, false);
    tm_orez = row.get_or(s_kasy::orez, false);
    tm_zahus = row.get_or(s_kasy::poldl, false);
    epsriadky = row.get_or(s_kasy::epsriadky, 0);
    tl_typdokl = tl_printer.startsWith("EPSON") ? epsriadky : row.get_or(s_kasy::typuct, 1);
    logo_dole = row.get_or(s_kasy::tmhlpred, false);
    ndesm = row.get_or(s_kasy::pocdesm, 3);
}

void Varos::read_link_early() {
    if (!inputs().kasa.get_or(s_kasy::kasa, {}).trimmed().isEmpty())
        read_row();
}

QByteArray Varos::winxasc(const QString& text) const {
    return encode(text, traits_.code_page.value_or(code_page)).bytes;
}

// --- What receipts have in common ---------------------------------------------------------------------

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
    const auto level = [&](const ReceiptLine& line) -> std::optional<int> {
        if (line.dan == context()[dph2])
            return 0;
        if (line.dan == context()[dph1])
            return 1;
        if (line.dan.is_zero())
            return 2;
        return std::nullopt;
    };
    // The parts are rounded as the device prints them.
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

QByteArray Varos::vat_summary() const {
    using namespace fm;
    const Decimal dph1_rate = context()[dph1];
    const Decimal dph2_rate = context()[dph2];
    std::vector<QByteArray> vat_lines;
    if (!in.n_cena2.is_zero())
        vat_lines.push_back(leasypos ? number(dph2_rate, 2, 0) + "% zaklad       " +
                                           amount(in.n_cena2, 9) + "  dan " + amount(in.n_dan2, 8)
                                     : "  bez DPH " + number(dph2_rate, 2, 0) + "% " +
                                           amount(in.n_cena2, 9) + "  DPH " +
                                           number(dph2_rate, 2, 0) + "%" + amount(in.n_dan2, 8));
    if (!in.n_cena1.is_zero())
        vat_lines.push_back("  bez DPH " + number(dph1_rate, 2, 0) + "% " + amount(in.n_cena1, 9) +
                            "  DPH " + number(dph1_rate, 2, 0) + "%" + amount(in.n_dan1, 8));
    if (!in.n_cena0.is_zero())
        vat_lines.push_back("  bez DPH  0% " + amount(in.n_cena0, 9) + blanks(17));
    // With underlining, the last line is the underlined one.
    QByteArray text;
    for (std::size_t at = 0; at < vat_lines.size(); ++at) {
        if (tm_zahus && at + 1 == vat_lines.size())
            text += underline_on() + vat_lines[at] + underline_off();
        else
            text += vat_lines[at] + crlf;
    }
    if (!tm_zahus)
        text += QByteArray(40, '-') + crlf;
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
    const QString notice = traits_.notice;
    const QString progress = traits_.progress;
    if (!progress.isEmpty() && (progres != 0 || progress_shown_)) {
        progress_shown_ = true;
        const QString step = progress + text;
        if (progres > 0)
            context().progress.set({true, step, progres, 5});
        else
            context().progress.describe(step);
    }
    show_for(span, notice.contains("%1") ? notice.arg(text) : notice);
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

LineSettings Varos::line_settings() const {
    LineSettings line;
    line.baud = 9600;
    line.flow = FlowControl::XonXoff;
    return line;
}

void Varos::after_open() {
    stav_tlaciarne();
    zisti_stav();
}

bool Varos::port_open() {
    return transport().open();
}

bool Varos::port_close() {
    transport().close();
    return true;
}

void Varos::zisti_stav() {
    serial_->sample();
}

bool Varos::port_is_open() const {
    return transport().is_open();
}

void Varos::discard_input() {
    transport().discard();
}

bool Varos::stav_tlaciarne() {
    return transport().status();
}

bool Varos::folder_status(FmSharedFolder&) {
    return true;
}

bool Varos::write_port(QByteArrayView text) {
    return serial_->send(text);
}

QByteArray Varos::read_port() {
    if (!serial_->is_open()) {
        if (test)
            message("je potrebne otvorit port ...");
        return {};
    }
    last_key_.reset();
    const QString text = traits_.reading;
    try {
        spomal(200ms, text);
        for (int pause = 0; serial_->waiting() == 0 && pause < 75; ++pause) {
            spomal(200ms, text);
            if (traits_.escape_aborts && last_key_ == escape_key) {
                last_key_.reset();
                if (ask("Skutočne chcete preručiť komunikáciu?", "Komunikácia s FT4000",
                        Icon::Stop)) {
                    fiserver_odpoved = "err - prerušené užívateľom";
                    return {};
                }
            }
        }
        return serial_->take_waiting();
    } catch (const SerialError&) {
        return {};
    }
}

// --- Requests --------------------------------------------------------------------------------

bool Varos::my_strtofile(QByteArrayView text) {
    return transport().send(text);
}

bool Varos::set_tlacim_doklad(bool value) {
    return tlacim_doklad_ = transport().lock(value);
}

// --- Info record and status ------------------------------------------------------------------

bool Varos::read_info_reply(const QByteArray& reply) {
    if (const std::optional<InfoRecord> record = info_record_of(reply)) {
        info = *record;
        return true;
    }
    if (traits_.tells_bad_record && test)
        message("Chyba pri načítaní info súboru\r" + decode(reply));
    transport().discard();
    info = {};
    return false;
}

QByteArray Varos::serial_info_reply(FmSerialLine& line) {
    if (!line.is_open() && !line.open())
        return {};
    line.discard();
    if (!line.send(fm::escape("I")))
        return {};
    show_for(300ms, "Čítam info súbor ...");
    return read_port();
}

QByteArray Varos::folder_info_reply(FmSharedFolder& folder) {
    // A receipt still waiting is never overwritten by the question.
    const bool free = folder.wait_for_pickup({500ms, "čítam info"}, true);
    folder.remove(info_ful);
    if (free && folder.write("blocek.txt", fm::escape("I")))
        for (int pause = 0; !folder.has(info_ful) && pause < fm::patience; ++pause)
            spomal(500ms, "čítam info");
    return folder.read(info_ful);
}

bool Varos::info_read() {
    if (traits_.row_before_link)
        read_row();
    return read_info_reply(transport().info_reply());
}

bool Varos::info_porovnaj() {
    const qint64 before = info.c_doklad.trimmed().toLongLong();
    if (traits_.printing)
        transport().wait_for_printing(*traits_.printing);
    if (!info_read() && !info_read())
        return false;
    bool whole = false;
    const qint64 after = info.c_doklad.trimmed().toLongLong(&whole);
    if (whole && after == before + 1)
        return true;
    message(traits_.misfiled.text, traits_.misfiled.title, traits_.misfiled.icon);
    return false;
}

std::optional<QString> Varos::info_zaznam() {
    const bool read = guarded([&] { return port_open() && info_read(); });
    const std::optional<ModemLines> lines = transport().lines_now();
    port_close();
    if (!read)
        return std::nullopt;
    // The code is shown as a number; a line that holds none is not shown as 0.
    bool read_code = false;
    const qlonglong code = info.kod_fm.trimmed().toLongLong(&read_code);
    QStringList text;
    const std::pair<const char*, QString> fields[] = {
        {"Kód FM", read_code && code >= 0
                       ? QString::number(code)
                       : QString("nedá sa prečítať („%1“)")
                             .arg(fm::without_controls(info.kod_fm.trimmed().left(24), false))},
        {"Číslo pokladničného dokladu", info.c_doklad},
        {"Číslo poslednej dennej uzávierky", info.c_duzaver},
        {"Číslo poslednej mesačnej uzávierky", info.c_muzaver},
        {"Priebežný obrat v dani č.1", info.odan1},
        {"Priebežný obrat v dani č.2", info.odan2},
        {"Priebežný obrat v dani č.3", info.odan3},
        {"Priebežný obrat v dani č.4", info.odan4},
        {"Priebežné záporné položky", info.zapor},
        {"Dátum a čas časovača fiskálneho modulu", info.datumcas},
    };
    for (const auto& [caption, value] : fields)
        text << QString(caption) + ": " + value.trimmed();
    if (lines) {
        const auto lamp = [](bool on) { return on ? "zapnutý" : "vypnutý"; };
        text << QString("stav tlačiarne: CTS %1, DCD %2, DSR %3")
                    .arg(lamp(lines->cts), lamp(lines->dcd), lamp(lines->dsr));
    }
    return text.join('\n');
}

bool Varos::tells_printed() {
    return transport().tells_printed();
}

bool Varos::skontroluj_odpoved() {
    folder_->wait_for_pickup(pending_request, true);
    for (int pause = 0; !folder_->has(info_txt); ++pause) {
        if (pause == fm::patience)
            return false;
        spomal(500ms, "čítam info");
    }
    const std::optional<Failure> refusal = receipt_refusal(folder_->read(info_txt));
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
        // The connection test of these devices is the opening of the link. The link's own
        // messages say what failed.
        if (traits_.row_before_operation)
            read_row();
        const bool connected = port_open();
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

bool Varos::send_receipt(const QByteArray&) {
    return not_offered();
}

bool Varos::line_receipt(FmSerialLine&, const QByteArray& text) {
    return send_receipt(text);
}

bool Varos::folder_receipt(FmSharedFolder&, const QByteArray& text) {
    return send_receipt(text);
}

bool Varos::send_nedanovy(const QByteArray& command) {
    return port_open() && transport().send(command);
}

bool Varos::tlac_nedanovy(const QString& text) {
    return guarded([&] { return send_nedanovy(fm::escape("n") + winxasc(text) + fm::ff); });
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
        if (!transport().send_receipt(*text))
            return false;
        out.cdoklad = info.c_doklad;
        return true;
    });
}

}  // namespace ravik

/*
 * Builds the whole text of a receipt, with its printer commands, and sends it over a serial line
 * to an FM2000 fiscal module. The settings taken by the constructor and read_row() choose between
 * layouts. compose_receipt() joins header, column heads, items, discount, VAT lines and footer, or
 * hands over to the EPSON layout. While items are composed their amounts add up in celkom_za_pol,
 * which finish() compares with uhrada to print a rounding line. send_receipt() writes the finished
 * text between info_read() and info_porovnaj(), whose answer decides success. Closures and status
 * queries use the same port.
 */
#include "skl_fm/fmvaros2000.h"

#include "skl_fm/receipt_text.h"

#include "frame/startapp.h"
#include "schema/cash_registers.h"
#include "schema/environment.h"
#include "schema/partner.h"

namespace ravik {

using namespace std::chrono_literals;
using namespace fm;

namespace {

const FmTraits fm2000 = {
    .port = 3,
    .width = 80,
    .decimals = 2,
    .notice = "moment ...",
    .needs_dsr = false,
    .pacing = {.looks = 500},
    .reading = "",
    .cuts_reports = false,
    .misfiled = {"Chyba pri zápise do FM...", "Chyba pri zaradeni dokladu do FM", Icon::Stop},
};

}  // namespace

Fmvaros2000::Fmvaros2000(FiskInputs inputs, std::unique_ptr<SerialPort> port, KeyReader keys)
    : Varos(fm2000, std::move(inputs), std::move(port), std::move(keys)) {
    // These fields start as the text "0", not as empty strings, so they hold a number before
    // anything has been read from the module.
    for (QString* field : {&info.kod_fm, &info.c_doklad, &info.c_duzaver, &info.c_muzaver,
                           &info.odan1, &info.odan2, &info.odan3, &info.odan4, &info.datumcas})
        *field = "0";
    eps_cisklcislo = context()[s_rpoltl].contains('S');
    // With lnofm set the port setting is not looked at, and the defaults stay.
    if (lnofm)
        return;
    // The whole number after "COM"; a value without one keeps the default.
    const QString name = context()[r_port].trimmed();
    // whole turns true only when everything after "COM" is a number. "COM4" gives port 4; "COM4:"
    // and "COM0" leave the default. A name that starts with '/' is kept as a device path in
    // port_device instead.
    bool whole = false;
    const int number = name.startsWith("COM", Qt::CaseInsensitive) ? name.mid(3).toInt(&whole) : 0;
    if (whole && number > 0)
        komunikacny_port = number;
    else if (name.startsWith('/'))
        port_device = name;
}

bool Fmvaros2000::read_row() {
    read_totals();
    // Two printers can be configured: r_prsek serves luver documents while lnofm is off, r_prfm
    // everything else. The name chosen here steers the layout, the feeds and the cut further down.
    tl_printer = luver && !lnofm ? context()[r_prsek] : context()[r_prfm];
    tm_orez = context()[r_orez];
    // One setting feeds both the tm_ and the eps_ layout flags, here and in the next line.
    // compose_epson() may later overwrite eps_typdokl, but tl_typdokl keeps the configured value.
    tm_zahus = eps_polstrana = context()[r_poldl];
    eps_typdokl = tl_typdokl = context()[r_typuct];
    eps_a5 = context()[r_papier] == 2;
    eps_nriadky = context()[r_pospap];
    eps_neodstrankuj = context()[r_neodst];
    ndesm = context()[r_desm];
    mena = "Sk";
    return read_logos(inputs().kasa);
}

// --- The link --------------------------------------------------------------------------------

bool Fmvaros2000::stav_tlaciarne() {
    if (!port_is_open() && !port_open())
        return false;
    // The query goes out first, and the pause gives the module time to answer before zisti_stav()
    // collects the state. The answer is the dsr flag of that state, and the port stays open
    // afterwards.
    write_port(escape("s"));
    spomal(200ms);
    zisti_stav();
    return stav().dsr;
}

// Opens the port only if it is closed and leaves it open, so several commands can follow each
// other on one connection.
bool Fmvaros2000::send_nedanovy(const QByteArray& command) {
    if (!port_is_open() && !port_open())
        return false;
    return write_port(command);
}

// The order matters: info_read() has to run before the text goes out, because info_porovnaj()
// checks the entry afterwards. The conditions stop at the first failure, so nothing is written
// when the port or the read fails. Each way out closes the port.
bool Fmvaros2000::send_receipt(const QByteArray& text) {
    if (!port_open() || !info_read() || !write_port(text)) {
        port_close();
        return false;
    }
    // Cutting is left to this place, after the composed text: eps_nriadky line feeds move the
    // paper between two "F" commands, then the cut command follows. EPSON printers are excluded,
    // as their receipts end by page.
    if (tl_printer != "EPSON" && tm_orez)
        write_port(escape("F") + QByteArray(eps_nriadky, lf) + escape("F") + escape("i") + etx);
    show_for(500ms, "Kontrolujem zápis do FM ...");
    const bool checked = info_porovnaj();
    port_close();
    return checked;
}

// --- Closures --------------------------------------------------------------------------------

bool Fmvaros2000::close_with_page_end(const char* command, const Failure& failure) {
    // The page end is written only after the closure command has succeeded, so a failed closure
    // leaves the paper where it is. The result tells of the command alone, not of the page end.
    return guarded([&] {
        if (!send_command(escape(command), failure))
            return false;
        write_port(page_end());
        return true;
    });
}

bool Fmvaros2000::zatvor_den() {
    return close_with_page_end("d", {"Chyba pri vykonaní dennej Z uzávierky ..."});
}

bool Fmvaros2000::zatvor_mesiac() {
    return close_with_page_end("m", {"Chyba pri vykonaní mesačnej Z uzávierky ..."});
}

// --- The receipt -----------------------------------------------------------------------------

std::optional<QByteArray> Fmvaros2000::compose_receipt() {
    if (tl_printer == "EPSON")
        return compose_epson();
    // The sum must start at zero for each receipt, because item() adds to it and finish() compares
    // it with uhrada. A leftover amount would show up as a false rounding line.
    celkom_za_pol = 0;
    QByteArray text = receipt_header();  // It sets the width that the heads are ruled to.
    text += column_heads();
    // An empty optional means that an item could not be printed. The whole receipt is then given
    // up, so no partial text is returned.
    const std::optional<QByteArray> lines = items();
    if (!lines)
        return std::nullopt;
    return finish(text + *lines + after_items());
}

QByteArray Fmvaros2000::receipt_header() {
    tl_sirka = 40;
    // The logo and footer lines are shortened in place, so finish() later prints the footer at no
    // more than 40 characters a line.
    for (QString& line : logo)
        line = line.left(40);
    for (QString& line : pata)
        line = line.left(40);
    QByteArray first = winxasc(logo[0]);
    // CAMEA gets at most 20 characters of the first logo line, each with its own so byte in front,
    // while blanks go without one: "AB C" becomes so A, so B, blank, so C. This form takes
    // precedence over tm_bold.
    if (tl_printer == "CAMEA") {
        first.clear();
        for (const QChar c : logo[0].left(20))
            first += (c == u' ' ? QByteArray() : QByteArray(1, so)) + winxasc(QString(c));
    } else if (tm_bold) {
        first = print_mode(31) + first + print_mode(1);
    }
    QByteArray block = first;
    // The second logo line decides about the rest: when it is empty, the third and fourth are left
    // out even if they have text.
    if (!logo[1].isEmpty()) {
        block += crlf + winxasc(logo[1]);
        if (!logo[2].isEmpty())
            block += crlf + winxasc(logo[2]);
        if (!logo[3].isEmpty())
            block += crlf + winxasc(logo[3]);
    } else {
        block += crlf;
    }
    QByteArray head = block + crlf + crlf;
    // This assignment replaces the head built above. The logo block therefore moves below the tax
    // number, document number and date instead of being printed twice.
    if (luver && !leasypos) {
        const QByteArray doklad = pad(winxasc(clean(tl_doklad.trimmed())), 10);
        const QByteArray drc = pad(winxasc(context()[f_drc]), 14);
        head = lnofm ? "DIC " + drc + blanks(4) + "  POKLADNICNY DOKLAD"
                     : "IC DPH " + drc + "        PLATBA KARTOU";
        head += lf + QByteArray("Doklad c. ") + doklad + "    Datum " +
                date_text(context().clock.today()).toLatin1() + lf + lf + trim_blanks(block) +
                crlf + crlf;
    }
    return QByteArray(1, lf) + escape("b") + print_mode(1) + head;
}

QByteArray Fmvaros2000::people() {
    QByteArray text;
    // Both branches fill 32 columns: 6 for "Pokl.-", 16 for the name and 10 blanks, or 32 blanks.
    // The time thus starts at the same column with or without the cashier, and its 8 characters
    // end at column 40.
    if (l_tlpokladnik || l_tlcas) {
        text += l_tlpokladnik
                    ? "Pokl.-" + pad(winxasc(clean(context().oapp.cuzivatel.trimmed())), 16) +
                          blanks(10)
                    : blanks(32);
        if (l_tlcas)
            text += context().clock.now().time().toString("HH:mm:ss").toLatin1();
        text += crlf + crlf;
    }
    if (l_tlodberatel && inputs().partner) {
        const Record& partner = *inputs().partner;
        text += "Odb. (" + winxasc(clean(partner.get_or(partner::partner, {}))) + ") " +
                winxasc(clean(partner.get_or(partner::nazov, {})).left(24)) + crlf + crlf;
    }
    return text;
}

QByteArray Fmvaros2000::column_heads() {
    // The rule is as wide as tl_sirka, so receipt_header() must have run before. With tm_zahus the
    // heads do without it and are set off by print commands instead, which saves a line of paper.
    const QByteArray rule = QByteArray(tl_sirka, '-') + crlf;
    if (leasypos)
        return winxasc("Predmet dodávky Množstvo J.cena    s DPH") + crlf + rule;
    if (tl_typdokl == 2 && !tm_zahus)
        return people() + winxasc("Názov") + blanks(23) + "J.cena" + crlf + blanks(20) +
               "Mn. M.j. DPH Celkom" + crlf + rule;
    if (tl_typdokl == 2)
        return people() + escape("!") + char(129) + winxasc("Názov/kod") + blanks(10) +
               "/Mn.    /DPH  JC/Cena" + escape("!") + char(1) + crlf;
    QByteArray text = people() + (tm_zahus ? underline_on() : QByteArray()) + winxasc("Názov") +
                      blanks(19) + "Mn.  DPH Celkom" + (tm_zahus ? underline_off() : crlf);
    if (!tm_zahus)
        text += rule;
    return text;
}

std::optional<QByteArray> Fmvaros2000::items() {
    QByteArray text;
    // Setting lprerus ends the loop and keeps what was composed so far; an empty list gives an
    // empty text, which is not a failure. Only the final item is underlined, and only with
    // tm_zahus, where it stands in for the dash rule.
    for (std::size_t at = 0; !lprerus && at < skv_.size(); ++at) {
        const std::optional<QByteArray> line = item(skv_[at], tm_zahus && at + 1 == skv_.size());
        if (!line)
            return std::nullopt;
        text += *line;
    }
    return text;
}

std::optional<QByteArray> Fmvaros2000::item(const ReceiptLine& line, bool underlined) {
    // A digit of 0 means that the line's rate matches none that can be coded. The check comes
    // before the amount is added to the sum.
    const char digit = rate_digit(line, context()[dph1], context()[dph2]);
    if (digit == 0) {
        message(QString(unknown_rate).arg(line.druh.trimmed()), "Tlač dokladu", Icon::Stop);
        return std::nullopt;
    }
    const Decimal line_amount = line.cenasdph * line.mnozstvo;
    celkom_za_pol += line_amount;
    const QByteArray code = escape(QByteArray(1, digit));
    const QByteArray value = amount(line_amount, leasypos ? 7 : 8);
    // A number too long for its column comes back longer than asked for, and is refused rather
    // than cut. With a width of 8, a text of 9 characters ends the receipt.
    if (value.size() > (leasypos ? 7 : 8)) {
        message(QString(too_wide).arg(QString::fromLatin1(value)), "Tlač dokladu", Icon::Stop);
        return std::nullopt;
    }
    if (leasypos)
        return winxasc(pad_right(clean(line.sklcis.trimmed() + " " + line.druh), 40)) + crlf +
               blanks(14) + number(line.mnozstvo, 8, 3) + blanks(2) + amount(line.cenasdph, 7) +
               ' ' + code + value + crlf;
    // The number of decimals in the quantity moves space between two columns. Name widths 23, 21,
    // 20, 20 and quantity widths 4, 6, 7, 7 add up to 27 each time; for the code of two-line
    // items, 19, 17, 16, 16 give 23. Change the tables together, or the amounts lose their
    // alignment.
    const int place = places(line.mnozstvo, ndesm);
    const QByteArray q = quantity(line.mnozstvo, ndesm, {4, 6, 7, 7});
    const QByteArray on = underlined ? underline_on() : QByteArray();
    QByteArray text;
    if (tl_typdokl == 2)
        text = winxasc(pad_right(clean(line.druh), 26)) + blanks(6) + amount(line.cenasdph, 8) +
               crlf + on +
               winxasc(pad_right(clean(line.sklcis), std::array{19, 17, 16, 16}[place])) + q + ' ' +
               winxasc(clean(line.mer_jed)) + ' ' + code + value;
    else
        text = on + winxasc(pad_right(clean(line.druh), std::array{23, 21, 20, 20}[place])) + q +
               ' ' + code + value;
    return text + (underlined ? underline_off() : crlf);
}

QByteArray Fmvaros2000::after_items() {
    const QByteArray lead = tm_zahus ? underline_on() : QByteArray();
    const QByteArray line_end = tm_zahus ? underline_off() : crlf;
    QByteArray text;
    if (!tm_zahus)
        text += QByteArray(tl_sirka, '-') + crlf;
    // Both the amount and the percentage must be set; a discount with just one of them prints no
    // lines here.
    if (!in.n_zlavasdph.is_zero() && !in.n_zlavaperc.is_zero()) {
        text += winxasc("Cena bez DPH celkom :          ") + amount(n_cbdphbezzlavy, 9) + crlf +
                lead + winxasc("Poskytnutá zľava    : ") + amount(in.n_zlavaperc, 5) + "%   " +
                amount(in.n_zlavasdph, 9) + line_end;
        if (!tm_zahus)
            text += dc2 + QByteArray(40, '-') + crlf;
    }
    text += vat_summary();
    // Without change to return, the amount received is left out as well. Each row is 30 characters
    // of label and 10 of amount, 40 in all.
    if (!in.n_vratit.is_zero()) {
        text += winxasc(pad_right("Prijaté", 30)) + amount(in.n_prijate, 10) + crlf + lead +
                winxasc(pad_right("Vrátené", 30)) + amount(in.n_vratit, 10) + line_end;
        if (!tm_zahus)
            text += QByteArray(tl_sirka, '-') + lf;
    }
    return text;
}

std::optional<QByteArray> Fmvaros2000::compose_epson() {
    // A document without a partner is a receipt; one with a partner gets the delivery note.
    const QString partner_code =
        inputs().partner ? inputs().partner->get_or(partner::partner, {}).trimmed() : QString();
    // A code with a leading number of zero, such as "000", counts as no partner. The override
    // replaces the value from read_row() and lasts until that runs again.
    if (partner_code.isEmpty() || Decimal::leading(partner_code).is_zero())
        eps_typdokl = 2;
    celkom_za_pol = 0;
    QByteArray text = eps_hlavicka();
    if (!lprerus) {
        const std::optional<QByteArray> items = eps_telo();
        if (!items)
            return std::nullopt;
        text += *items;
    }
    return finish(text);
}

QByteArray Fmvaros2000::finish(QByteArray text) {
    const bool epson = tl_printer == "EPSON";
    // The difference is printed as a line of its own, so that items and rounding add up to uhrada.
    // For items of 99.60 and a payment of 100.00, d is 0.40 with code 3; for items of 100.40 it is
    // -0.40 with code 6.
    if (celkom_za_pol != uhrada) {
        const Decimal d = uhrada - celkom_za_pol;
        text += "Zaokruhlenie          DPH" + escape(d > 0 ? "3" : "6") + amount(d, 8) + " Sk" +
                crlf + rule_line();
    }
    text += escape("k") + blanks(11) + amount(uhrada, 11) + " Sk" + crlf;
    text += weight_block();
    QByteArray footer;
    // The first footer line decides: if it is empty, the second is ignored and the thanks are
    // printed instead.
    if (!pata[0].isEmpty()) {
        footer = lf + winxasc(pata[0]) + lf;
        if (!pata[1].isEmpty())
            footer += winxasc(pata[1]) + lf;
        if (epson)
            footer += escape("W0");
    } else {
        const QByteArray thanks = "- DAKUJEME -";
        // At a width of 40 the 12 characters get 14 blanks on each side. With an odd remainder the
        // extra blank goes to the right.
        const int before = (tl_sirka - int(thanks.size())) / 2;
        footer = blanks(before) + thanks + blanks(tl_sirka - int(thanks.size()) - before) + lf;
    }
    if (epson) {
        text += lf + footer + lf;
    } else {
        text += lf + footer;
        if (!tm_zahus)
            text += QByteArray(3, lf);
        // A TM300 that does not cut needs more feed to bring the last lines out. With tm_orez one
        // line is enough here, since send_receipt() feeds the paper before the cut.
        text += tl_printer == "TM300" && !tm_orez ? QByteArray(6, lf) : QByteArray(1, lf);
    }
    if (!luver && tl_printer == "TM300")
        text += pass_through(escape("p") + "\x01\x14\x50");
    text += pass_through(QByteArray(1, ff)) + escape("e") + cr;
    return text;
}

}  // namespace ravik

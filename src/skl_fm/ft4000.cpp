/*
 * Drives the printer over two routes, a serial line and a shared folder, with the same receipt
 * text for both. A receipt starts in compose_receipt, which takes the print lock, then builds the
 * items, the discount and the ending in that order, because the item pass fills the totals that
 * the later parts read. line_receipt or folder_receipt then sends the text and asks for the info
 * record before and after it, the second time as confirmation. A transfer that fails goes through
 * fail_receipt, which gives up the lock and the link; one that succeeds does the same at its end.
 */
#include "skl_fm/ft4000.h"

#include "skl_fm/receipt_text.h"
#include "skl_fm/replies.h"

#include "frame/startapp.h"
#include "platform/os/files.h"
#include "schema/cash_registers.h"
#include "schema/environment.h"

namespace ravik {

using namespace std::chrono_literals;
using namespace fm;

namespace {

const FmTraits ft4000 = {
    .port = 2,
    .width = 40,
    .decimals = 3,
    .code_page = CodePage::Windows1250,
    .notice = "moment %1",
    .progress = "Tlač dokladu FT4000: ",
    .row_before_link = true,
    .row_before_operation = true,
    .samples_before_write = true,
    .pacing = {.pause = std::chrono::milliseconds(100),
               .text = "zapisujem na port...",
               .blocked = "002-prekročený počet opakovaní...",
               .tells_slow = false},
    .busy_port = " pravdepodobne používa iné zariadenie a FT4000 nebude aktivovaná...",
    .escape_aborts = true,
    .status = "kontrolujem stav tlačiarne",
    .printing = FmWait{std::chrono::milliseconds(100), "čakám na ukončenie tlače..."},
    .tells_bad_record = true,
};

// Bytes in one block of write_port2: a receipt of 600 bytes goes out as 254, 254 and 92.
constexpr qsizetype block_size = 254;

constexpr auto checking = "kontrola zapísaného dokladu v FT4000";

// The names are signals as well as files: a request still lying in blocek.txt has not been taken,
// info.ful holds the answer to an info request, and the arrival of info.txt cuts the waits short.
constexpr auto blocek = "blocek.txt";
constexpr auto info_ful = "info.ful";
constexpr auto info_txt = "info.txt";
/// The technician's copies of what the printer was sent.
constexpr auto pos_blok = "pos_blok.txt";
// Collects the blocks one by one as write_port2 sends them, whereas pos_blok.txt gets the whole
// receipt before the first block.
constexpr auto pomocny = "pomocny.txt";

/// The wait for a request still lying in the folder.
constexpr FmWait pending_request{std::chrono::milliseconds(500), "čakám na ukončenie bločku..."};

const char* const zapis_erp = "Chyba pri zápise do ERP,skontrolujte si tlačiareň !!!";

/// The copies lie in the folder the program works in for the company, where a technician looks.
QString technician_copy(const Context& context, const char* name) {
    return path_inside(context.oapp.current_folder(), name);
}

}  // namespace

Ft4000::Ft4000(FiskInputs inputs, std::unique_ptr<SerialPort> port, KeyReader keys)
    : Varos(ft4000, std::move(inputs), std::move(port), std::move(keys)) {
    read_link_early();
}

// Reloads the settings that the other methods rely on, so it has to run before the link is used.
// If the base class cannot read the row, the fields set below keep their earlier values.
bool Ft4000::read_row() {
    if (!Varos::read_row())
        return false;
    const Record& row = inputs().kasa;
    r_kasa = row.get_or(s_kasy::kasa, {});
    // The header and footer of this printer's receipts come from in.text_header and
    // in.text_footer, so these lines are left empty.
    for (QString& line : logo)
        line.clear();
    for (QString& line : pata)
        line.clear();
    port_baud = row.get_or(s_kasy::port_baud, 9600);
    if (!transport().reachable())
        use_line();  // The folder has gone: the printer is on its line.
    // TSCLIENT is the name under which Remote Desktop shows the client's own drives. The flag
    // makes later steps skip status checks and clean-ups on that side.
    rdp = rport.toUpper().contains("TSCLIENT");
    return true;
}

bool Ft4000::test_pripojenia(bool) {
    return guarded([&] {
        // The connection test is the opening of the link and the printer's status.
        read_row();
        // The status is not asked when the port fails to open, but the port is closed in both
        // cases.
        const bool connected = port_open() && stav_ft();
        port_close();
        return connected;
    });
}

// --- The link --------------------------------------------------------------------------------

LineSettings Ft4000::line_settings() const {
    LineSettings line;
    // Two higher speeds are accepted and anything else falls back: 115200 stays, while 19200
    // becomes 9600.
    line.baud = port_baud == 57600 || port_baud == 115200 ? port_baud : 9600;
    line.flow = FlowControl::RtsCts;
    return line;
}

bool Ft4000::write_port2(QByteArrayView text) {
    // Refreshes the line's signals so that the CTS test below does not judge an old state. With
    // RTS/CTS flow control, a low CTS means that the printer is not accepting data.
    zisti_stav();
    if (!stav().cts) {
        message(zapis_erp, "Zápis do ERP", Icon::Information);
        return false;
    }
    // The blocks are appended, so without this removal the copy would also hold the previous
    // receipt.
    remove_file(technician_copy(context(), pomocny));
    if (!port_is_open()) {
        if (test)
            message(nie_je_port);
        return false;
    }
    return serial().write_blocks(text, block_size, test, [&](QByteArrayView block) {
        try {
            append_to_file(technician_copy(context(), pomocny), block);
        } catch (const Error&) {
            // A copy for the service technician; the receipt does not depend on it.
        }
    });
}

bool Ft4000::send_nedanovy(const QByteArray& command) {
    // A request that is not taken is removed, so that it cannot print later.
    return send_command(command, {});
}

bool Ft4000::print_strih() {
    return send_command(escape("F") + escape("i") + etx, {});
}

// --- Status and info record ------------------------------------------------------------------

bool Ft4000::folder_status(FmSharedFolder& folder) {
    // Old replies go first, or one of them could be taken for the answer to this question.
    folder.clear_replies(rdp);
    return folder.ask_state(11, 900ms, "kontrolujem stav tlačiarne");
}

bool Ft4000::stav_ft() {
    return transport().printer_state();
}

// Returns the raw reply, or nothing when the line cannot be opened or written. It leaves the line
// open for the caller.
QByteArray Ft4000::serial_info_reply(FmSerialLine& line) {
    if (!line.is_open() && !line.open())
        return {};
    // Bytes left over from an earlier exchange would otherwise stand at the front of the record.
    line.discard();
    if (!line.send(escape("I")))
        return {};
    spomal(300ms, "čítam info súbor ...");
    QByteArray reply = read_port();
    spomal(300ms, "čítam info súbor ...");
    // A slow printer may deliver the record in pieces. If the first read brought 6 lines, what
    // arrived during the second pause is appended; a reply that is still short is returned as it
    // is.
    if (reply_lines(reply).size() < 10)
        reply += read_port();
    return reply;
}

QByteArray Ft4000::folder_info_reply(FmSharedFolder& folder) {
    // Sending now would overwrite or overtake a request that the print side has not picked up yet.
    if (!rdp)
        folder.wait_for_pickup(pending_request, true);
    folder.clear_replies(rdp);
    // The clean-up leaves the client's files of a remote desktop alone, but a record left there
    // by an earlier request must not pass for the answer to this one.
    if (rdp)
        folder.remove(info_ful);
    if (folder.send(escape("I"))) {
        // Polls every 200 ms, up to `patience` times. An info.txt in place of the record means
        // that waiting longer is pointless, so that reply is examined and the loop ends.
        for (int pause = 0; !folder.has(info_ful) && pause < patience; ++pause) {
            if (folder.has(info_txt)) {
                skontroluj_odpoved();
                break;
            }
            spomal(200ms, "čítam info súbor...");
        }
    }
    return folder.read(info_ful);
}

// --- The receipt's flow ----------------------------------------------------------------------

bool Ft4000::fail_receipt() {
    set_tlacim_doklad(false);
    zrus_progres();
    port_close();
    return false;
}

// Repeats until a record is read or the user declines; there is no other limit. It serves both
// before a receipt, to see that the printer answers, and after it, as the confirmation.
bool Ft4000::info_loop() {
    for (;;) {
        if (write_port(QByteArray(1, esc) + cr) && info_read())
            return true;
        spomal(0ms, "Chyba pri čítaní Info z FT4000 ", 3);
        // A second chance without sending the escape byte again, before the user is bothered.
        if (info_read())
            return true;
        if (!ask("Registračná pokladňa je zaneprázdnená alebo odpojená,\rchcete opakovať tlač "
                 "dokladu ?",
                 "Tlač dokladu"))
            return false;
    }
}

// Each false return has already gone through fail_receipt, so the caller must not clean up again.
bool Ft4000::hand_over_receipt(FmSharedFolder& folder, const QByteArray& text) {
    if (!rdp && !stav_tlaciarne())
        return fail_receipt();
    spomal(0ms, "zápis do FT4000", 2);
    // The record has to be read before the receipt is sent, because the check afterwards looks at
    // the record that follows it.
    if (!info_read()) {
        message("Chyba pri načítaní info súboru!", "Cyba", Icon::Stop);
        return fail_receipt();
    }
    if (!rdp)
        folder.write("zal_blocek.txt", text);
    // A request that was not taken is found out by the receipt check.
    if (!folder.send(text) && !folder.written())
        return fail_receipt();
    spomal(0ms, "zápis dokladu na  FT4000", 3);
    // Waits at most 200 times 200 ms, about 40 seconds, for the request to be taken or a reply to
    // appear. Running out of time is not an error here, since info_porovnaj decides.
    for (int pause = 0; folder.has(blocek) && !folder.has(info_txt) && pause < 200; ++pause)
        spomal(200ms, "čakám na ukončenie bločku...");
    return true;
}

bool Ft4000::write_receipt(const QByteArray& text) {
    if (!port_open())
        return fail_receipt();
    spomal(500ms, "zápis do FT4000", 2);
    if (!stav_ft()) {
        // Cleans up before the message, so that the lock and the port are not held while the user
        // has the message on screen.
        fail_receipt();
        message("Chyba pri čítaní z FT4000!", "Stop", Icon::Stop);
        return false;
    }
    if (!info_loop())
        return fail_receipt();
    spomal(0ms, "zápis dokladu na  FT4000", 3);
    try {
        write_file(technician_copy(context(), pos_blok), text);
    } catch (const Error&) {
        // A copy for the service technician; the receipt does not depend on it.
    }
    if (!write_port2(text))
        return fail_receipt();
    return true;
}

void Ft4000::receipt_done() {
    port_close();
    zrus_progres();
}

bool Ft4000::line_receipt(FmSerialLine&, const QByteArray& text) {
    spomal(0ms, "zápis do FT4000", 1);
    // write_receipt has already released the lock and the port on each of its failures.
    if (!write_receipt(text))
        return false;
    spomal(500ms);
    spomal(200ms, checking, 4);
    // The receipt has been sent by now; the printer must still produce an info record before it
    // counts as done.
    if (!info_loop())
        return fail_receipt();
    receipt_done();
    set_tlacim_doklad(false);
    return true;
}

bool Ft4000::folder_receipt(FmSharedFolder& folder, const QByteArray& text) {
    spomal(0ms, "zápis do FT4000", 1);
    if (!hand_over_receipt(folder, text))
        return false;
    if (!rdp)
        spomal(500ms);
    spomal(200ms, checking, 4);
    if (!info_porovnaj()) {
        message("Chyba pri kontrolovaní správneho zápisu do pokladne,\rskontrolujte správne "
                "zaradenie dokladu!",
                "Tlač dokladu", Icon::Stop);
        return fail_receipt();
    }
    receipt_done();
    // Done while the lock is still held, so that the replies to another computer's receipt are not
    // swept away.
    if (!rdp)
        folder.clear_replies(rdp);
    set_tlacim_doklad(false);
    return true;
}

// --- The receipt's text ----------------------------------------------------------------------

std::optional<DiscountSplit> Ft4000::discount_split() {
    if (context()[ldph])
        return Varos::discount_split();
    // The other two rates stay empty, and tlacfis_dph skips empty ones. With items of 100.00 and
    // 90.00 to pay, the third entry becomes 10.00.
    DiscountSplit split;
    split[2] = celkom_za_pol - uhrada;  // No VAT payer: all of it at the zero rate.
    return split;
}

QByteArray Ft4000::popis(const ReceiptLine& line) const {
    // Each field trimmed, in 40 characters at most.
    return winxasc(item_description(line, poltl, 40, true));
}

bool Ft4000::lock_for_receipt() {
    if (set_tlacim_doklad(true))
        return true;
    if (!ask("Doklad sa tlačí z iného PC,\rchcete pokračovať?", "Tlač dokladu", Icon::Stop))
        return false;
    transport().break_lock();
    // The lock is requested anew after it was broken, and this can fail if another computer gets
    // it first.
    return set_tlacim_doklad(true);
}

// Returns nothing when the receipt must not be sent: the lock was refused, an item or the discount
// could not be composed, or the sums disagree.
std::optional<QByteArray> Ft4000::compose_receipt() {
    if (rdp)
        read_row();
    mena = context()[e_mena];
    if (!lock_for_receipt())
        return std::nullopt;
    QByteArray text = escape("b");
    const QString header = without_controls(in.text_header, true);
    if (!is_blank(header))
        text += crlf + winxasc(header) + crlf + crlf;
    // With lprerus set no items are printed and the totals are not recomputed, so the parts below
    // use them as they stand.
    if (!lprerus) {
        const std::optional<QByteArray> items = tm_telo();
        if (!items)
            return std::nullopt;
        text += *items;
    }
    const std::optional<QByteArray> discount = tlacfis_dph();
    if (!discount)
        return std::nullopt;
    text += *discount;
    // Without a discount the items must add up to the sum to pay: items of 25.40 against 25.00
    // stop the receipt before anything is sent.
    if (in.n_zlavasdph.is_zero() && uhrada != celkom_za_pol && !rdp) {
        message("Nesedí hodnota položiek a celkovej sumy za doklad.", "Chyba tlače bloku",
                Icon::Stop);
        return std::nullopt;
    }
    return text + receipt_end();
}

QByteArray Ft4000::receipt_end() {
    // The same condition under which tlacfis_dph prints its lines. With items of 100.00 and a
    // discount of 10.00 the total line shows 90.00; without a discount it shows the sum of the
    // items.
    const bool discounted = !in.n_zlavasdph.is_zero() && !in.n_zlavaperc.is_zero();
    const Decimal total = discounted ? uhrada : celkom_za_pol;
    QByteArray text = escape("k") + blanks(10) + amount(total, 11) + ' ' + winxasc(mena) + crlf;
    text += weight_block();
    // What remains after the other payments. Of 50.00 with 30.00 in n_karta, P2 gets 30.00 and P1
    // the remaining 20.00. If n_karta and n_sek are both zero, no payment line is written.
    Decimal rest = uhrada;
    if (luver) {
        text += escape("P2") + blanks(3) + amount(uhrada, 10) + crlf;
    } else {
        if (!in.n_karta.is_zero()) {
            text += escape("P2") + blanks(2) + amount(in.n_karta, 10) + crlf;
            rest -= in.n_karta;
        }
        if (!in.n_sek.is_zero()) {
            text += escape("P4") + blanks(2) + amount(in.n_sek, 10) + crlf;
            rest -= in.n_sek;
        }
        if (!rest.is_zero() && (!in.n_karta.is_zero() || !in.n_sek.is_zero()))
            text += escape("P1") + blanks(2) + amount(rest, 10) + crlf;
    }
    if (!in.n_vratit.is_zero()) {
        text += winxasc(pad_right("Prijaté", 26)) + amount(in.n_prijate, 10) + ' ' + winxasc(mena) +
                crlf;
        text += winxasc(pad_right("Vrátené", 26)) + amount(in.n_vratit, 10) + ' ' + winxasc(mena);
    }
    // A control byte in the caller's footer would be a command of the printer.
    const QString footer = without_controls(in.text_footer, true);
    if (!is_blank(footer))
        text += crlf + winxasc(footer) + crlf + crlf;
    return text + escape("e") + cr;
}

std::optional<QByteArray> Ft4000::tlacfis_dph() {
    QByteArray text;
    // No discount gives an empty text, which is a success; nothing at all is returned when the
    // split fails.
    if (in.n_zlavasdph.is_zero() || in.n_zlavaperc.is_zero())
        return text;
    const std::optional<DiscountSplit> split = discount_split();
    if (!split)
        return std::nullopt;
    text += winxasc("Celkom za doklad bez zľavy:") + amount(celkom_za_pol, 9) + " EUR" + crlf;
    for (int rate = 0; rate < 3; ++rate) {
        if (!(*split)[rate])
            continue;
        const Decimal discount = *(*split)[rate];
        // The sign is carried by the command and not by the amount: a discount of -2.50 at rate 1
        // uses discount_codes[1][1] and prints 2.50.
        text += winxasc("Zľava :") + number(in.n_zlavaperc, 3, 0) + "%            " +
                escape(discount_codes[rate][discount < 0 ? 1 : 0]) + amount(discount.abs(), 9) +
                " EUR" + crlf;
    }
    return text;
}

std::optional<QByteArray> Ft4000::tm_telo() {
    const bool two_lines = tl_typdokl == 2;
    const QByteArray heading = two_lines ? winxasc("Druh/JC        Názov/Mn.    /DPH   /Cena")
                                         : "Nazov                  Mn.  DPH   Celkom";
    // On the TM300 the heading is set off by a print mode, which is switched back after it;
    // elsewhere a row of dashes does this.
    QByteArray text = tl_printer == "TM300" ? print_mode(char(129)) + heading + print_mode(1) + crlf
                                            : heading + crlf + QByteArray(40, '-') + crlf;
    // Must precede the items, or the totals of the previous receipt would be carried into this
    // one.
    celkom_za_pol = celkom_za_dph0 = celkom_za_dph1 = celkom_za_dph2 = 0;
    // Lines without a quantity are dropped first, so that the last-item layout falls on the last
    // line that is really printed.
    std::vector<ReceiptLine*> lines;
    for (ReceiptLine& line : skv_)
        if (!line.mnozstvo.is_zero())
            lines.push_back(&line);
    for (std::size_t at = 0; at < lines.size(); ++at) {
        const std::optional<QByteArray> item = tm_item(*lines[at], at + 1 == lines.size());
        if (!item)
            return std::nullopt;
        text += *item;
    }
    return text;
}

// Also changes the line it is given: its total is rewritten to match what is printed. One item
// that cannot be printed stops the whole receipt.
std::optional<QByteArray> Ft4000::tm_item(ReceiptLine& line, bool last) {
    const char digit = tax_digit(line, context()[dph1], context()[dph2]);
    if (digit == 0) {
        message(QString(unknown_rate).arg(line.druh.trimmed()), "Tlač dokladu", Icon::Stop);
        return std::nullopt;
    }
    QByteArray code = escape(QByteArray(1, digit)) + ' ';
    const QString group = line.skupina.trimmed();
    // The first character of the configured group is enough for a match: with "9" set, a line of
    // group "905" and quantity -2 gets the mark.
    if (line.mnozstvo <= 0 && context()[s_eob] && !context()[s_cob].isEmpty() &&
        group.startsWith(context()[s_cob].left(1)))
        code += 'A';  // Returnable packaging taken back.
    // The line total is what the printer makes of the quantity and the price.
    const Decimal product = (line.mnozstvo * line.cenasdph).rounded(2);
    // Three pieces at 0.333 make 0.999, so the line's total becomes 1.00 even if it came in as
    // 0.99.
    if (line.celkomsdph != product)
        line.celkomsdph = product;
    // A line with a zero total is counted by its other price: 2 pieces with pr_cenadph at 1.20
    // count as 2.40.
    scitane_hodnoty(line,
                    line.celkomsdph.is_zero() ? line.mnozstvo * line.pr_cenadph : line.celkomsdph);
    const QByteArray value = amount(line.celkomsdph, 8);
    if (value.size() > 8) {
        message(QString(too_wide).arg(QString::fromLatin1(value)), "Tlač dokladu", Icon::Stop);
        return std::nullopt;
    }
    // The number of decimals shown, 0 to 3. It picks the width of the quantity here and of the
    // name below, and must stay in that range because it indexes an array of four.
    const int place = places(line.mnozstvo, ndesm);
    const QByteArray q = quantity(line.mnozstvo, ndesm, {4, 5, 6, 7});
    const bool noted = !line.p_zl.is_zero() && context()[s_zltl];
    const QByteArray note = noted ? winxasc("(zľava " + line.p_zl.rounded().text() + "% z ceny " +
                                            fixed_number(line.stcenadph, 8, 2).trimmed() + "/" +
                                            clean(line.mer_jed).trimmed() + ")")
                                  : QByteArray();
    // `closing` is the item's last printed row, kept apart because the TM300 underlines it on the
    // last item. With a discount note, the note takes that place and the price row moves into
    // `item`.
    QByteArray item, closing;
    if (tl_typdokl == 2) {
        item = (poltl.isEmpty() ? winxasc(pad_right(clean(line.druh), 40)) : pad(popis(line), 40)) +
               crlf;
        const QString ean = clean(line.jkpov).trimmed() + "   " + clean(line.dopl_text).trimmed();
        // With both fields empty the text is just the three separating spaces, which counts as
        // blank, so no empty row is printed.
        if (context()[s_eantl] && !is_blank(ean))
            item += winxasc(ean) + crlf;
        const QByteArray price =
            fixed_number(line.cenasdph, 10, context()[s_pmcd]).trimmed().toLatin1();
        const QByteArray row = pad(price, 10) + (place == 3 ? QByteArray() : blanks(3)) + q + ' ' +
                               winxasc(clean(line.mer_jed)) + ' ' + code + value;
        if (noted) {
            item += row;
            closing = crlf + pad(note, 40);
        } else {
            closing = pad(row, 38);
        }
    } else {
        // Name and quantity share 26 columns: 22 and 4 without decimals, down to 19 and 7 with
        // three, so the columns after them stay aligned.
        closing =
            winxasc(pad_right(clean(line.druh).trimmed(), std::array{22, 21, 20, 19}[place])) + q +
            ' ' + code + value + note;
    }
    if (last && tl_printer == "TM300")
        return item + underline_on() + closing + crlf + print_mode(1) + crlf;
    return item + closing + crlf;
}

}  // namespace ravik

/*
 * Composes receipts for an FM3000 fiscal module, sends them and runs its month and year closures.
 * compose_receipt() settles currency and paper width first, then joins header, items, discount and
 * VAT lines, total, payments and footer. tm_telo() gathers the totals that the discount lines
 * after it rely on, so the items must come first. An unknown tax rate, an oversized amount or a
 * failed discount split yields no receipt at all. send_receipt() checks the printer, reads the
 * module's information, sends the text and then has the entry verified.
 */
#include "skl_fm/fmvaros3000.h"

#include "skl_fm/receipt_text.h"

#include "schema/cash_registers.h"
#include "schema/environment.h"

namespace ravik {

using namespace fm;

namespace {

/// The amount lines stand at the right edge: blanks fill each to 40 characters with its line end,
/// the last one to 39.
constexpr int row_width = 40;
constexpr int last_row_width = 39;

const FmTraits fm3000 = {
    .port = 3,
    .width = 80,
    .decimals = 3,
    .notice = "moment %1 ...",
    .row_before_operation = true,
    .pacing = {.on_dsr = true},
    .printing = FmWait{std::chrono::milliseconds(500), "čakám na ukončenie tlače"},
    .keeps_pending = true,
};

}  // namespace

Fmvaros3000::Fmvaros3000(FiskInputs inputs, std::unique_ptr<SerialPort> port, KeyReader keys)
    : Varos(fm3000, std::move(inputs), std::move(port), std::move(keys)) {
    // The link settings are read here already, ahead of the full read_row().
    read_link_early();
    eps_cisklcislo = context()[s_rpoltl].contains('S');
}

bool Fmvaros3000::read_row() {
    // The base class reads first, because tm_zahus and neodst are copied below into their eps_
    // counterparts. If it fails, the eps_ fields keep their earlier values.
    if (!Varos::read_row())
        return false;
    const Record& row = inputs().kasa;
    eps_polstrana = tm_zahus;
    // Without a stored value the document type is 1, the paper is not A5 and no extra lines are
    // fed.
    eps_typdokl = row.get_or(s_kasy::typuct, 1);
    eps_a5 = row.get_or(s_kasy::papier, 1) == 2;
    eps_nriadky = row.get_or(s_kasy::pospap, 0);
    eps_neodstrankuj = neodst;
    return true;
}

// --- The link and the operations -------------------------------------------------------------

QByteArray Fmvaros3000::serial_info_reply(FmSerialLine& line) {
    // Asks for the printer state before the base class talks to the module. The answer is not used
    // here: an unready printer does not prevent the read.
    stav_tlaciarne();
    return Varos::serial_info_reply(line);
}

bool Fmvaros3000::send_receipt(const QByteArray& text) {
    // Each way out of this method goes through done(), so the print flag is dropped and the port
    // closed after success and failure alike. A new early return has to use it too.
    const auto done = [this](bool answer) {
        drop_print_flag();
        port_close();
        return answer;
    };
    if (!port_open())
        return done(false);
    if (!stav_tlaciarne()) {
        message("Tlačiareň nie je pripravená ...", "Stav tlačiarne", Icon::Stop);
        return done(false);
    }
    // There is no limit on the attempts: the loop ends when the read succeeds or the user
    // declines. Nothing has been sent up to this point, so repeating cannot print the receipt
    // twice.
    while (!info_read())
        if (!ask("Registračná pokladňa je zaneprázdnená alebo odpojená,\rchcete opakovať tlač "
                 "dokladu ?",
                 "Tlač dokladu"))
            return done(false);
    if (!(transport().reachable() && transport().send(text)))
        return done(false);
    dialogs().notice("Kontrolujem zápis do FM ...");
    // The text has already gone out here. A false answer from this branch therefore does not mean
    // that nothing was printed, which is why the user is told to check the document's entry.
    if (!info_porovnaj()) {
        message("Chyba pri kontrolovaní správneho zápisu do pokladne,\rskontrolujte správne "
                "zaradenie dokladu!",
                "Tlač dokladu", Icon::Stop);
        return done(false);
    }
    return done(true);
}

bool Fmvaros3000::otvor_zasuvku(const QString&) {
    return open_drawer();
}

bool Fmvaros3000::nastav_cas() {
    return guarded([&] {
        read_row();
        return serial_command(clock_command(), {"Chyba pri nastavení času ..."});
    });
}

bool Fmvaros3000::zatvor_mesiac() {
    // The month and year closures share close_period() and differ in the command letter and the
    // texts of the failure message.
    return guarded([&] {
        return close_period("m Yes", {"Chyba pri vykonaní mesačnej Z uzávierky ...",
                                      "Mesačná Z uzávierka", Icon::Stop});
    });
}

bool Fmvaros3000::zatvor_rok() {
    return guarded([&] {
        return close_period("y Yes", {"Chyba pri vykonaní ročnej Z uzávierky ...",
                                      "Ročná Z uzávierka", Icon::Stop});
    });
}

// --- The receipt ---------------------------------------------------------------------------

QByteArray Fmvaros3000::tm_hlavicka() {
    // ELCOM gets neither the underline command here nor the bold mode below.
    QByteArray head = tl_printer == "ELCOM" ? QByteArray() : underline_off();
    QByteArray block;
    for (int i = 0; i < 4; ++i) {
        // An empty second logo line drops all lines after the first. Otherwise an empty line is
        // skipped alone, so the fourth can still print when the third is empty.
        if (i > 0 && (logo[1].isEmpty() || logo[i].isEmpty()))
            continue;
        QByteArray line = winxasc(rtrim(logo[i].left(tl_sirka)));
        if (i == 0 && tm_bold && tl_printer != "ELCOM")
            line = print_mode(31) + line + print_mode(1);
        block += (i > 0 ? QByteArray(1, fm::lf) : QByteArray()) + line;
    }
    if (logo[1].isEmpty())
        block += fm::lf;
    // A block of nothing but blanks and line ends is dropped together with the two line ends after
    // it, so an unset logo wastes no paper.
    if (!QByteArray(block).replace(' ', "").replace('\r', "").replace('\n', "").isEmpty())
        head += block + crlf + crlf;
    return head;
}

std::optional<QByteArray> Fmvaros3000::tm_telo() {
    const Decimal dph1_rate = context()[dph1];
    const Decimal dph2_rate = context()[dph2];
    // ELCOM and SP300 get separator lines above and below the items. The other printers have the
    // heading and the last item row marked by print commands instead.
    const bool plain = tl_printer == "ELCOM" || tl_printer == "SP300";
    const bool two_lines = tl_typdokl == 2;
    const QByteArray separator =
        tl_printer == "SP300" ? QByteArray(40, '-') + crlf : fm::rule_line() + crlf;
    const QString heading = two_lines ? "Názov/kod          /Mn.    /DPH  JC/Cena"
                                      : "Nazov                  Mn.  DPH   Celkom";
    QByteArray text;
    if (plain)
        text = winxasc(heading) + (two_lines ? escape("!") + char(1) : QByteArray()) + crlf +
               separator;
    else
        text = escape("!") + char(129) + winxasc(heading) + escape("!") + char(1) + crlf;
    // scitane_hodnoty() adds each item to these totals and tlacfis_dph() reads them afterwards, so
    // they must be cleared before the loop.
    celkom_za_pol = celkom_za_dph0 = celkom_za_dph1 = celkom_za_dph2 = 0;
    // The extra columns of wide paper: 16 blanks at a width of 56, none at 40.
    const QByteArray cs = blanks(tl_sirka - 40);
    const Skv& skv = skv_;
    for (std::size_t at = 0; at < skv.size(); ++at) {
        const ReceiptLine& line = skv[at];
        const bool last = at + 1 == skv.size();
        const char digit = tax_digit(line, dph1_rate, dph2_rate);
        // A zero digit means that no code fits the line's rate. This and the width check stand
        // before scitane_hodnoty(), so a refused line never enters the totals.
        if (digit == 0) {
            message(QString(unknown_rate).arg(line.druh.trimmed()), "Tlač dokladu", Icon::Stop);
            return std::nullopt;
        }
        const QByteArray value = amount(line.celkomsdph, 8);
        if (value.size() > 8) {
            message(QString(too_wide).arg(QString::fromLatin1(value)), "Tlač dokladu", Icon::Stop);
            return std::nullopt;
        }
        scitane_hodnoty(line, line.celkomsdph);
        const QByteArray code = escape(QByteArray(1, digit)) + ' ';
        const int place = places(line.mnozstvo, ndesm);
        QByteArray item;
        QByteArray row;
        if (two_lines) {
            // The name takes 26 columns at width 40 and 42 at width 56. The price takes 14 in both
            // forms, 5 + 9 with three decimals or 6 + 8 otherwise, so the first line fills the
            // paper: 26 + 14 = 40 and 42 + 14 = 56.
            item = winxasc(pad_right(clean(line.druh), 26 + tl_sirka - 40)) +
                   (ndesmcena == 3 ? blanks(5) + number(line.cenasdph, 9, 3)
                                   : blanks(6) + amount(line.cenasdph, 8)) +
                   crlf;
            // The discount line appears only for items that have one. Its percentage is rounded to
            // a whole number, and the price beside it is stcenadph, not the cenasdph printed
            // above.
            if (!line.p_zl.is_zero())
                item += winxasc("(zľava " + line.p_zl.rounded().text() + "% z ceny " +
                                fixed_number(line.stcenadph, 8, 2).trimmed() + "/" +
                                clean(line.mer_jed).trimmed() + ")") +
                        fm::lf;
            // The table holds three widths, for places 0 to 2. Three decimals must take the
            // separate branch, as an index of 3 would lie outside the array.
            row = place == 3 ? winxasc(pad_right(clean(line.sklcis), 14))
                             : winxasc(pad_right(clean(line.sklcis).trimmed(),
                                                 std::array{10, 12, 13}[place])) +
                                   cs;
            row += quantity(line.mnozstvo, ndesm, {4, 5, 6, 7}) + ' ' +
                   winxasc(clean(line.mer_jed)) + ' ' + code + value;
        } else {
            // Name and quantity widths belong together: 22 + 4, 21 + 5, 20 + 6 and 19 + 7 all give
            // 26, so the amount starts at the same column whatever the number of decimals.
            row =
                winxasc(pad_right(clean(line.druh).trimmed(), std::array{22, 21, 20, 19}[place])) +
                (place == 3 ? QByteArray() : cs) + quantity(line.mnozstvo, ndesm, {4, 5, 6, 7}) +
                ' ' + code + value;
        }
        // On printers that underline, the last row ends in a lone cr because underline_off()
        // follows it after the loop. The row's length includes its line end: 38 characters and
        // crlf make 40, 38 and cr make 39. Shorter rows are filled from the left, longer ones are
        // not cut.
        row += last && !plain ? QByteArray(1, fm::cr) : crlf;
        const int width = last ? last_row_width : row_width;
        if (row.size() < width)
            row.prepend(blanks(width - int(row.size())));
        // Underlining starts after the item's first line, so in the two-line form only the row
        // with the amount is underlined, along with the blanks in front of it.
        text += item + (last && !plain ? underline_on() : QByteArray()) + row;
    }
    // Underlining is switched on at the last item, so with an empty list there is nothing to
    // switch off.
    if (!plain && !skv.empty())
        text += underline_off();
    if (plain)
        text += separator;
    return text;
}

std::optional<QByteArray> Fmvaros3000::tlacfis_dph() {
    QByteArray text;
    // A discount counts only when both its amount and its percentage are set. Otherwise the VAT
    // summary stands alone, or the text is empty, which is still a success; an empty optional is
    // kept for a failed split.
    if (in.n_zlavasdph.is_zero() || in.n_zlavaperc.is_zero())
        return rozpis_dph ? vat_summary() : text;
    const std::optional<DiscountSplit> split = discount_split();
    if (!split)
        return std::nullopt;
    const bool epson = tl_printer == "EPSON";
    const QByteArray on = epson ? QByteArray() : underline_on();
    const QByteArray off = epson ? QByteArray() : underline_off();
    text += winxasc("Celkom za doklad bez zľavy:    ") + amount(celkom_za_pol, 9) +
            (epson ? crlf : off) + dc2 + QByteArray(40, '-') + crlf;
    // Basic, reduced and zero rate; the last line written is underlined.
    std::vector<int> rates;
    // Rates without a share in the discount are left out first, so that the last line to be
    // printed is known. With shares for rates 0 and 2, the line of rate 2 is the one underlined.
    for (int rate = 0; rate < 3; ++rate)
        if ((*split)[rate])
            rates.push_back(rate);
    for (const int rate : rates) {
        const Decimal discount = *(*split)[rate];
        // The sign is carried by the code alone: it selects the column of discount_codes, and the
        // amount is printed without a minus.
        text += (rate == rates.back() ? on : QByteArray()) + winxasc("Poskytnutá zľava :    ") +
                number(in.n_zlavaperc, 3, 0) + "% " +
                escape(discount_codes[rate][discount < 0 ? 1 : 0]) + amount(discount.abs(), 9) +
                crlf;
    }
    if (!tm_zahus)
        text += dc2 + QByteArray(40, '-') + (epson ? crlf : QByteArray());
    text += off;
    if (rozpis_dph)
        text += vat_summary();
    return text;
}

std::optional<QByteArray> Fmvaros3000::compose_receipt() {
    const bool epson = tl_printer == "EPSON";
    // The currency must be set before the total and the payment lines, which all print it.
    mena = context()[e_mena];
    QByteArray text;
    std::optional<QByteArray> items = QByteArray();
    if (epson) {
        text = eps_hlavicka();
        if (!lprerus)
            items = eps_telo();
    } else {
        // The width has to be known before the header and the items are composed, since both cut
        // and fill their lines by it.
        tl_sirka = tl_printer == "TM256" ? 56 : 40;
        text = QByteArray(1, fm::lf) + escape("b");
        if (logo_dole) {
            items = tm_telo();
        } else {
            text += tm_hlavicka();
            if (!lprerus)
                items = tm_telo();
        }
    }
    // Checked before tlacfis_dph(), whose discount lines need the totals of a complete item list.
    if (!items)
        return std::nullopt;
    text += *items;
    const std::optional<QByteArray> discount = tlacfis_dph();
    if (!discount)
        return std::nullopt;
    text += *discount;
    text += escape("k") + blanks(10) + amount(uhrada, 11) + ' ' + winxasc(mena) + crlf;
    text += (tl_printer == "SP300" ? QByteArray(40, '-') : fm::rule_line()) + fm::lf;
    if (!luver && !epson)
        text += tl_printer == "TM300" ? tm300_pulse() + escape("o") : escape("o");
    text += weight_block();
    text += rozpis_platidiel_text();
    text += pata_paragon();
    if (!epson && tm_orez)
        text += escape("F") + QByteArray(eps_nriadky, fm::lf) + pass_through(escape("i"));
    // The page command has to precede everything else, so it is put in front of the finished text,
    // and a form feed closes the page. With neodst neither is sent, and pata_paragon() feeds
    // eps_nriadky lines instead.
    if (epson && !neodst)
        text = pass_through(escape("C") + char(eps_a5 ? 30 : 72)) + text +
               pass_through(QByteArray(1, fm::ff));
    text += escape("e") + fm::cr;
    return text;
}

QByteArray Fmvaros3000::pata_paragon() {
    const bool epson = tl_printer == "EPSON";
    QByteArray footer;
    // The second footer line is printed only below a first one; alone it is ignored.
    if (!pata[0].isEmpty()) {
        footer += winxasc(pata[0].left(tl_sirka)) + fm::lf;
        if (!pata[1].isEmpty())
            footer += winxasc(pata[1].left(tl_sirka)) + fm::lf;
        if (epson)
            footer += pass_through(escape("W0"));
    }
    if (epson) {
        const QByteArray feed = neodst ? QByteArray(eps_nriadky, fm::lf) : QByteArray();
        // The delivery-note frame has no footer lines.
        return eps_typdokl == 2 ? fm::lf + footer + feed : feed;
    }
    footer += QByteArray(tm_zahus ? 1 : 3, fm::lf);
    // A TM300 without a cutter command gets the longest feed: 3 + 7 = 10 line feeds, or 1 + 7 = 8
    // with tm_zahus. Elsewhere it is 3 + 1 or 1 + 1.
    footer += tl_printer == "TM300" && !tm_orez ? QByteArray(7, fm::lf) : QByteArray(1, fm::lf);
    return footer;
}

QByteArray Fmvaros3000::rozpis_platidiel_text() {
    QByteArray text;
    // Holds what is still to be assigned to a means of payment, so that the lines add up to
    // uhrada. For 100 with 60 in n_karta and 10 in n_sek, P2 shows 60, P4 shows 10 and P1 the
    // remaining 30; a remainder of zero prints no P1 line.
    Decimal rest = uhrada;
    const auto payment = [&](const char* code, const Decimal& value, int blank_count) {
        text += escape(code) + blanks(blank_count) + amount(value, 10) + ' ' + winxasc(mena) + crlf;
    };
    // A luver document is booked as one P2 payment over the full amount, without looking at
    // n_karta or n_sek.
    if (luver) {
        payment("P2", uhrada, 3);
    } else {
        if (!in.n_karta.is_zero()) {
            payment("P2", in.n_karta, 2);
            rest -= in.n_karta;
        }
        if (!in.n_sek.is_zero()) {
            payment("P4", in.n_sek, 2);
            rest -= in.n_sek;
        }
        if (!rest.is_zero())
            payment("P1", rest, 2);
    }
    // The amounts received are printed only when there is change to return. A second received
    // amount, n_prijate2, gets its own line in SKK whatever mena is.
    if (!in.n_vratit.is_zero()) {
        text += pad("Prijate", 26) + amount(in.n_prijate, 10) + ' ' + mena.toLatin1() + crlf;
        if (!n_prijate2.is_zero())
            text += escape("P5") + "  " + amount(n_prijate2, 10) + " SKK" + crlf;
        const QByteArray change =
            pad("Vratene", 26) + amount(in.n_vratit, 10) + ' ' + mena.toLatin1();
        // The change is the last line of this block, so with tm_zahus it carries the underline,
        // and underline_off() stands in place of crlf.
        text += tm_zahus ? underline_on() + change + underline_off() : change + crlf;
    }
    return text;
}

}  // namespace ravik

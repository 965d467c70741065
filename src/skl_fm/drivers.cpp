#include "skl_fm/drivers.h"

#include "ekasa/register_operations.h"
#include "frame/startapp.h"
#include "platform/core/text.h"
#include "platform/serial/system_port.h"
#include "schema/cash_registers.h"
#include "schema/channels.h"
#include "schema/environment.h"
#include "schema/partner.h"

namespace ravik {
namespace {

using fm::escape;

const QByteArray crlf = "\r\n";
constexpr char so = 14;   // Double width for the next character.
constexpr char dc2 = 18;  // Back to the normal pitch.

QByteArray pass_through(QByteArrayView codes) {
    return escape("F") + codes.toByteArray() + fm::etx;
}

QByteArray print_mode(char mode) {
    return pass_through(escape("!") + mode);
}

QByteArray underline_on() {
    return print_mode(char(129));
}

QByteArray underline_off() {
    return print_mode(1) + crlf;
}

QByteArray number(const Decimal& value, int width, int decimals) {
    return fixed_number(value, width, decimals).toLatin1();
}

QByteArray amount(const Decimal& value, int width) {
    return number(value, width, 2);
}

QByteArray blanks(int count) {
    return QByteArray(std::max(count, 0), ' ');
}

QByteArray pad(const QByteArray& text, int width) {
    return text.size() >= width ? text.left(width) : text + blanks(width - int(text.size()));
}

/// A text of the caller's or of the data: a control byte in it would be a command of the device.
QString clean(const QString& text) {
    return fm::without_controls(text, false);
}

QByteArray trim_blanks(QByteArray text) {
    while (text.startsWith(' '))
        text.remove(0, 1);
    while (text.endsWith(' '))
        text.chop(1);
    return text;
}

/// The decimals that a quantity is printed with: those of the register's setting, or more, up to
/// the three that the devices take, where the quantity has them: half an hour of work is 0.5 and
/// never 1.
int places(const Decimal& value, int ndesm) {
    int decimals = std::clamp(ndesm, 0, 3);
    while (decimals < 3 && value.rounded(decimals) != value)
        ++decimals;
    return decimals;
}

/// The quantity of an item in `widths[places]` characters.
QByteArray quantity(const Decimal& value, int ndesm, std::array<int, 4> widths) {
    const int decimals = places(value, ndesm);
    return number(value, widths[decimals], decimals);
}

const char* const unknown_rate = "Položka %1 nemá sadzbu DPH, ktorú pokladnica pozná; doklad sa "
                                 "nevytlačí.";
const char* const too_wide = "Suma %1 sa nezmestí do riadku dokladu; doklad sa nevytlačí.";

}  // namespace

// --- What the classes share ------------------------------------------------------------------

namespace {

/// The digit of the tax code of a line by its VAT level or rate; 0 when the driver knows neither.
char tax_digit(const ReceiptLine& line, const Decimal& dph1, const Decimal& dph2) {
    const bool back = line.mnozstvo <= 0;
    const QString level = line.dph_hlad.trimmed();
    if (level == "2" || (level.isEmpty() && line.dan == dph2))
        return back ? '5' : '2';
    if (level == "1" || (level.isEmpty() && line.dan == dph1))
        return back ? '4' : '1';
    if (level == "0" || (level.isEmpty() && line.dan.is_zero()))
        return back ? '6' : '3';
    return 0;
}

}  // namespace

// --- FM2000 ----------------------------------------------------------------------------------

QByteArray Varos::vat_summary() const {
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

std::optional<QByteArray> Fmvaros2000::compose_receipt() {
    if (tl_printer == "EPSON")
        return compose_epson();
    tl_sirka = tl_printer == "TM256" ? 56 : 40;
    const Decimal dph1_rate = context()[dph1];
    const Decimal dph2_rate = context()[dph2];
    celkom_za_pol = 0;
    const auto conv = [this](const QString& text) { return winxasc(text); };

    // The header.
    QByteArray text = QByteArray(1, fm::lf) + escape("b");
    tl_sirka = 40;
    for (QString& line : logo)
        line = line.left(40);
    for (QString& line : pata)
        line = line.left(40);
    const QByteArray lead = tm_zahus ? underline_on() : QByteArray();
    const QByteArray line_end = tm_zahus ? underline_off() : crlf;
    QByteArray first = conv(logo[0]);
    if (tl_printer == "CAMEA") {
        first.clear();
        for (const QChar c : logo[0].left(20))
            first += (c == u' ' ? QByteArray() : QByteArray(1, so)) + conv(QString(c));
    } else if (tm_bold) {
        first = print_mode(31) + first + print_mode(1);
    }
    QByteArray block = first;
    if (!logo[1].isEmpty()) {
        block += crlf + conv(logo[1]);
        if (!logo[2].isEmpty())
            block += crlf + conv(logo[2]);
        if (!logo[3].isEmpty())
            block += crlf + conv(logo[3]);
    } else {
        block += crlf;
    }
    QByteArray head;
    if (luver && !leasypos) {
        const QByteArray doklad = pad(conv(clean(tl_doklad.trimmed())), 10);
        const QByteArray drc = pad(conv(context()[f_drc]), 14);
        head = lnofm ? "DIC " + drc + blanks(4) + "  POKLADNICNY DOKLAD"
                     : "IC DPH " + drc + "        PLATBA KARTOU";
        head += fm::lf + QByteArray("Doklad c. ") + doklad + "    Datum " +
                date_text(context().clock.today()).toLatin1() + fm::lf + fm::lf +
                trim_blanks(block) + crlf + crlf;
    } else {
        head = block + crlf + crlf;
    }
    text += print_mode(1) + head;
    QByteArray people;
    if (l_tlpokladnik || l_tlcas) {
        people +=
            l_tlpokladnik
                ? "Pokl.-" + pad(conv(clean(context().oapp.cuzivatel.trimmed())), 16) + blanks(10)
                : blanks(32);
        if (l_tlcas)
            people += context().clock.now().time().toString("HH:mm:ss").toLatin1();
        people += crlf + crlf;
    }
    if (l_tlodberatel && inputs().partner) {
        const Record& partner = *inputs().partner;
        people += "Odb. (" + conv(clean(partner.get_or(partner::partner, {}))) + ") " +
                  conv(clean(partner.get_or(partner::nazov, {})).left(24)) + crlf + crlf;
    }
    if (leasypos) {
        text += conv("Predmet dodávky Množstvo J.cena    s DPH") + crlf +
                QByteArray(tl_sirka, '-') + crlf;
    } else if (tl_typdokl == 2 && !tm_zahus) {
        text += people + conv("Názov") + blanks(23) + "J.cena" + crlf + blanks(20) +
                "Mn. M.j. DPH Celkom" + crlf + QByteArray(tl_sirka, '-') + crlf;
    } else if (tl_typdokl == 2) {
        text += people + escape("!") + char(129) + conv("Názov/kod") + blanks(10) +
                "/Mn.    /DPH  JC/Cena" + escape("!") + char(1) + crlf;
    } else {
        text += people + lead + conv("Názov") + blanks(19) + "Mn.  DPH Celkom" + line_end;
        if (!tm_zahus)
            text += QByteArray(tl_sirka, '-') + crlf;
    }

    // The items.
    const Skv& skv = skv_;
    for (std::size_t at = 0; !lprerus && at < skv.size(); ++at) {
        const ReceiptLine& line = skv[at];
        const bool back = line.mnozstvo <= 0;
        char digit = 0;
        if (line.dan == 19 || (line.dan != 10 && line.dan == dph2_rate))
            digit = back ? '5' : '2';
        else if (line.dan == 10 || line.dan == dph1_rate)
            digit = back ? '4' : '1';
        else if (line.dan.is_zero())
            digit = back ? '6' : '3';
        if (digit == 0) {
            message(QString(unknown_rate).arg(line.druh.trimmed()), "Tlač dokladu", Icon::Stop);
            return std::nullopt;
        }
        const Decimal line_amount = line.cenasdph * line.mnozstvo;
        celkom_za_pol += line_amount;
        const QByteArray code = escape(QByteArray(1, digit));
        const QByteArray value = amount(line_amount, leasypos ? 7 : 8);
        if (value.size() > (leasypos ? 7 : 8)) {
            message(QString(too_wide).arg(QString::fromLatin1(value)), "Tlač dokladu", Icon::Stop);
            return std::nullopt;
        }
        if (leasypos) {
            text += conv(pad_right(clean(line.sklcis.trimmed() + " " + line.druh), 40)) + crlf +
                    blanks(14) + number(line.mnozstvo, 8, 3) + blanks(2) +
                    amount(line.cenasdph, 7) + ' ' + code + value + crlf;
            continue;
        }
        const bool underlined = tm_zahus && at + 1 == skv.size();
        const int place = places(line.mnozstvo, ndesm);
        const QByteArray q = quantity(line.mnozstvo, ndesm, {4, 6, 7, 7});
        if (tl_typdokl == 2) {
            text += conv(pad_right(clean(line.druh), 26)) + blanks(6) + amount(line.cenasdph, 8) +
                    crlf + (underlined ? underline_on() : QByteArray()) +
                    conv(pad_right(clean(line.sklcis), std::array{19, 17, 16, 16}[place])) + q +
                    ' ' + conv(clean(line.mer_jed)) + ' ' + code + value;
        } else {
            text += (underlined ? underline_on() : QByteArray()) +
                    conv(pad_right(clean(line.druh), std::array{23, 21, 20, 20}[place])) + q + ' ' +
                    code + value;
        }
        text += underlined ? underline_off() : crlf;
    }

    // After the items: discount, VAT lines and change.
    if (!tm_zahus)
        text += QByteArray(tl_sirka, '-') + crlf;
    if (!in.n_zlavasdph.is_zero() && !in.n_zlavaperc.is_zero()) {
        text += conv("Cena bez DPH celkom :          ") + amount(n_cbdphbezzlavy, 9) + crlf + lead +
                conv("Poskytnutá zľava    : ") + amount(in.n_zlavaperc, 5) + "%   " +
                amount(in.n_zlavasdph, 9) + line_end;
        if (!tm_zahus)
            text += dc2 + QByteArray(40, '-') + crlf;
    }
    text += vat_summary();
    if (!in.n_vratit.is_zero()) {
        text += conv(pad_right("Prijaté", 30)) + amount(in.n_prijate, 10) + crlf + lead +
                conv(pad_right("Vrátené", 30)) + amount(in.n_vratit, 10) + line_end;
        if (!tm_zahus)
            text += QByteArray(tl_sirka, '-') + fm::lf;
    }

    return finish(text);
}

std::optional<QByteArray> Fmvaros2000::compose_epson() {
    // A document without a partner is a receipt; one with a partner gets the delivery note.
    const QString partner_code =
        inputs().partner ? inputs().partner->get_or(partner::partner, {}).trimmed() : QString();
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
    if (celkom_za_pol != uhrada) {
        const Decimal d = uhrada - celkom_za_pol;
        text += "Zaokruhlenie          DPH" + escape(d > 0 ? "3" : "6") + amount(d, 8) + " Sk" +
                crlf + fm::rule_line();
    }
    text += escape("k") + blanks(11) + amount(uhrada, 11) + " Sk" + crlf;
    text += weight_block();
    QByteArray footer;
    if (!pata[0].isEmpty()) {
        footer = fm::lf + winxasc(pata[0]) + fm::lf;
        if (!pata[1].isEmpty())
            footer += winxasc(pata[1]) + fm::lf;
        if (epson)
            footer += fm::escape("W0");
    } else {
        const QByteArray thanks = "- DAKUJEME -";
        const int before = (tl_sirka - int(thanks.size())) / 2;
        footer = blanks(before) + thanks + blanks(tl_sirka - int(thanks.size()) - before) + fm::lf;
    }
    if (epson) {
        text += fm::lf + footer + fm::lf;
    } else {
        text += fm::lf + footer;
        if (!tm_zahus)
            text += QByteArray(3, fm::lf);
        text += tl_printer == "TM300" && !tm_orez ? QByteArray(6, fm::lf) : QByteArray(1, fm::lf);
    }
    if (!luver && tl_printer == "TM300")
        text += pass_through(escape("p") + "\x01\x14\x50");
    text += pass_through(QByteArray(1, fm::ff)) + escape("e") + fm::cr;
    return text;
}

// --- FM3000 ----------------------------------------------------------------------------------

QByteArray Fmvaros3000::tm_hlavicka() {
    QByteArray head = tl_printer == "ELCOM" ? QByteArray() : underline_off();
    QByteArray block;
    for (int i = 0; i < 4; ++i) {
        if (i > 0 && (logo[1].isEmpty() || logo[i].isEmpty()))
            continue;
        QByteArray line = winxasc(rtrim(logo[i].left(tl_sirka)));
        if (i == 0 && tm_bold && tl_printer != "ELCOM")
            line = print_mode(31) + line + print_mode(1);
        block += (i > 0 ? QByteArray(1, fm::lf) : QByteArray()) + line;
    }
    if (logo[1].isEmpty())
        block += fm::lf;
    if (!QByteArray(block).replace(' ', "").replace('\r', "").replace('\n', "").isEmpty())
        head += block + crlf + crlf;
    return head;
}

std::optional<QByteArray> Fmvaros3000::tm_telo() {
    const Decimal dph1_rate = context()[dph1];
    const Decimal dph2_rate = context()[dph2];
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
    celkom_za_pol = celkom_za_dph0 = celkom_za_dph1 = celkom_za_dph2 = 0;
    const QByteArray cs = blanks(tl_sirka - 40);
    const Skv& skv = skv_;
    for (std::size_t at = 0; at < skv.size(); ++at) {
        const ReceiptLine& line = skv[at];
        const bool last = at + 1 == skv.size();
        const char digit = tax_digit(line, dph1_rate, dph2_rate);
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
            item = winxasc(pad_right(clean(line.druh), 26 + tl_sirka - 40)) +
                   (ndesmcena == 3 ? blanks(5) + number(line.cenasdph, 9, 3)
                                   : blanks(6) + amount(line.cenasdph, 8)) +
                   crlf;
            if (!line.p_zl.is_zero())
                item += winxasc("(zľava " + line.p_zl.rounded().text() + "% z ceny " +
                                fixed_number(line.stcenadph, 8, 2).trimmed() + "/" +
                                clean(line.mer_jed).trimmed() + ")") +
                        fm::lf;
            row = place == 3 ? winxasc(pad_right(clean(line.sklcis), 14))
                             : winxasc(pad_right(clean(line.sklcis).trimmed(),
                                                 std::array{10, 12, 13}[place])) +
                                   cs;
            row += quantity(line.mnozstvo, ndesm, {4, 5, 6, 7}) + ' ' +
                   winxasc(clean(line.mer_jed)) + ' ' + code + value;
        } else {
            row =
                winxasc(pad_right(clean(line.druh).trimmed(), std::array{22, 21, 20, 19}[place])) +
                (place == 3 ? QByteArray() : cs) + quantity(line.mnozstvo, ndesm, {4, 5, 6, 7}) +
                ' ' + code + value;
        }
        row += last && !plain ? QByteArray(1, fm::cr) : crlf;
        const int width = last ? 39 : 40;
        if (row.size() < width)
            row.prepend(blanks(width - int(row.size())));
        text += item + (last && !plain ? underline_on() : QByteArray()) + row;
    }
    if (!plain && !skv.empty())
        text += underline_off();
    if (plain)
        text += separator;
    return text;
}

std::optional<QByteArray> Fmvaros3000::tlacfis_dph() {
    QByteArray text;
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
    const char* const codes[3][2] = {{"5B", "2"}, {"4B", "1"}, {"6B", "3"}};
    std::vector<int> rates;
    for (int rate = 0; rate < 3; ++rate)
        if ((*split)[rate])
            rates.push_back(rate);
    for (const int rate : rates) {
        const Decimal discount = *(*split)[rate];
        text += (rate == rates.back() ? on : QByteArray()) + winxasc("Poskytnutá zľava :    ") +
                number(in.n_zlavaperc, 3, 0) + "% " + escape(codes[rate][discount < 0 ? 1 : 0]) +
                amount(discount.abs(), 9) + crlf;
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
    mena = context()[e_mena];
    QByteArray text;
    std::optional<QByteArray> items = QByteArray();
    if (epson) {
        text = eps_hlavicka();
        if (!lprerus)
            items = eps_telo();
    } else {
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
        text += tl_printer == "TM300" ? pass_through(escape("p") + "\x01\x14\x50" + escape("p") +
                                                     QByteArray("\x00\x14\x50", 3)) +
                                            escape("o")
                                      : escape("o");
    text += weight_block();
    text += rozpis_platidiel_text();
    text += pata_paragon();
    if (!epson && tm_orez)
        text += escape("F") + QByteArray(eps_nriadky, fm::lf) + pass_through(escape("i"));
    if (epson && !neodst)
        text = pass_through(escape("C") + char(eps_a5 ? 30 : 72)) + text +
               pass_through(QByteArray(1, fm::ff));
    text += escape("e") + fm::cr;
    return text;
}

QByteArray Fmvaros3000::pata_paragon() {
    const bool epson = tl_printer == "EPSON";
    QByteArray footer;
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
    footer += tl_printer == "TM300" && !tm_orez ? QByteArray(7, fm::lf) : QByteArray(1, fm::lf);
    return footer;
}

QByteArray Fmvaros3000::rozpis_platidiel_text() {
    QByteArray text;
    Decimal rest = uhrada;
    const auto payment = [&](const char* code, const Decimal& value, int blank_count) {
        text += escape(code) + blanks(blank_count) + amount(value, 10) + ' ' + winxasc(mena) + crlf;
    };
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
    if (!in.n_vratit.is_zero()) {
        text += pad("Prijate", 26) + amount(in.n_prijate, 10) + ' ' + mena.toLatin1() + crlf;
        if (!n_prijate2.is_zero())
            text += escape("P5") + "  " + amount(n_prijate2, 10) + " SKK" + crlf;
        const QByteArray change =
            pad("Vratene", 26) + amount(in.n_vratit, 10) + ' ' + mena.toLatin1();
        text += tm_zahus ? underline_on() + change + underline_off() : change + crlf;
    }
    return text;
}

// --- FT4000 ----------------------------------------------------------------------------------

QByteArray Ft4000::popis(const ReceiptLine& line) const {
    // Each field trimmed, in 40 characters at most.
    return winxasc(item_description(line, poltl, 40, true));
}

std::optional<QByteArray> Ft4000::tm_telo() {
    const Decimal dph1_rate = context()[dph1];
    const Decimal dph2_rate = context()[dph2];
    const bool tm300 = tl_printer == "TM300";
    const bool two_lines = tl_typdokl == 2;
    const QByteArray heading = two_lines ? winxasc("Druh/JC        Názov/Mn.    /DPH   /Cena")
                                         : "Nazov                  Mn.  DPH   Celkom";
    QByteArray text = tm300 ? print_mode(char(129)) + heading + print_mode(1) + crlf
                            : heading + crlf + QByteArray(40, '-') + crlf;
    celkom_za_pol = celkom_za_dph0 = celkom_za_dph1 = celkom_za_dph2 = 0;
    std::vector<ReceiptLine*> lines;
    for (ReceiptLine& line : skv_)
        if (!line.mnozstvo.is_zero())
            lines.push_back(&line);
    const QByteArray cs = two_lines ? blanks(3) : QByteArray();
    for (std::size_t at = 0; at < lines.size(); ++at) {
        ReceiptLine& line = *lines[at];
        const char digit = tax_digit(line, dph1_rate, dph2_rate);
        if (digit == 0) {
            message(QString(unknown_rate).arg(line.druh.trimmed()), "Tlač dokladu", Icon::Stop);
            return std::nullopt;
        }
        QByteArray code = escape(QByteArray(1, digit)) + ' ';
        const QString group = line.skupina.trimmed();
        if (line.mnozstvo <= 0 && context()[s_eob] && !context()[s_cob].isEmpty() &&
            group.startsWith(context()[s_cob].left(1)))
            code += 'A';  // Returnable packaging taken back.
        // The line total is what the printer makes of the quantity and the price.
        const Decimal product = (line.mnozstvo * line.cenasdph).rounded(2);
        if (line.celkomsdph != product)
            line.celkomsdph = product;
        scitane_hodnoty(line, line.celkomsdph.is_zero() ? line.mnozstvo * line.pr_cenadph
                                                        : line.celkomsdph);
        const QByteArray value = amount(line.celkomsdph, 8);
        if (value.size() > 8) {
            message(QString(too_wide).arg(QString::fromLatin1(value)), "Tlač dokladu", Icon::Stop);
            return std::nullopt;
        }
        const int place = places(line.mnozstvo, ndesm);
        const QByteArray q = quantity(line.mnozstvo, ndesm, {4, 5, 6, 7});
        const bool noted = !line.p_zl.is_zero() && context()[s_zltl];
        const QByteArray note = noted
                                    ? winxasc("(zľava " + line.p_zl.rounded().text() + "% z ceny " +
                                              fixed_number(line.stcenadph, 8, 2).trimmed() + "/" +
                                              clean(line.mer_jed).trimmed() + ")")
                                    : QByteArray();
        QByteArray item, closing;
        if (two_lines) {
            item = (poltl.isEmpty() ? winxasc(pad_right(clean(line.druh), 40))
                                    : pad(popis(line), 40)) +
                   crlf;
            const QString ean =
                clean(line.jkpov).trimmed() + "   " + clean(line.dopl_text).trimmed();
            if (context()[s_eantl] && !is_blank(ean))
                item += winxasc(ean) + crlf;
            const QByteArray price =
                fixed_number(line.cenasdph, 10, context()[s_pmcd]).trimmed().toLatin1();
            const QByteArray row = pad(price, 10) + (place == 3 ? QByteArray() : cs) + q + ' ' +
                                   winxasc(clean(line.mer_jed)) + ' ' + code + value;
            if (noted) {
                item += row;
                closing = crlf + pad(note, 40);
            } else {
                closing = pad(row, 38);
            }
        } else {
            closing =
                winxasc(pad_right(clean(line.druh).trimmed(), std::array{22, 21, 20, 19}[place])) +
                q + ' ' + code + value + note;
        }
        text += item;
        if (at + 1 == lines.size() && tm300)
            text += underline_on() + closing + crlf + print_mode(1) + crlf;
        else
            text += closing + crlf;
    }
    return text;
}

std::optional<QByteArray> Ft4000::tlacfis_dph() {
    QByteArray text;
    if (in.n_zlavasdph.is_zero() || in.n_zlavaperc.is_zero())
        return text;
    const std::optional<DiscountSplit> split = discount_split();
    if (!split)
        return std::nullopt;
    text += winxasc("Celkom za doklad bez zľavy:") + amount(celkom_za_pol, 9) + " EUR" + crlf;
    const char* const codes[3][2] = {{"5B", "2"}, {"4B", "1"}, {"6B", "3"}};
    for (int rate = 0; rate < 3; ++rate) {
        if (!(*split)[rate])
            continue;
        const Decimal discount = *(*split)[rate];
        text += winxasc("Zľava :") + number(in.n_zlavaperc, 3, 0) + "%            " +
                escape(codes[rate][discount < 0 ? 1 : 0]) + amount(discount.abs(), 9) + " EUR" +
                crlf;
    }
    return text;
}

std::optional<QByteArray> Ft4000::compose_receipt() {
    if (rdp)
        read_row();
    mena = context()[e_mena];
    if (!set_tlacim_doklad(true)) {
        if (!ask("Doklad sa tlačí z iného PC,\rchcete pokračovať?", "Tlač dokladu", Icon::Stop))
            return std::nullopt;
        folder_remove("tlacim_doklad.txt");
        if (!set_tlacim_doklad(true))
            return std::nullopt;
    }
    QByteArray text = escape("b");
    const QString header = fm::without_controls(in.text_header, true);
    if (!is_blank(header))
        text += crlf + winxasc(header) + crlf + crlf;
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
    const bool discounted = !in.n_zlavasdph.is_zero() && !in.n_zlavaperc.is_zero();
    const Decimal total = discounted ? uhrada : celkom_za_pol;
    if (in.n_zlavasdph.is_zero() && uhrada != celkom_za_pol && !rdp) {
        message("Nesedí hodnota položiek a celkovej sumy za doklad.", "Chyba tlače bloku",
                Icon::Stop);
        return std::nullopt;
    }
    text += escape("k") + blanks(10) + amount(total, 11) + ' ' + winxasc(mena) + crlf;
    text += weight_block();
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
    const QString footer = fm::without_controls(in.text_footer, true);
    if (!is_blank(footer))
        text += crlf + winxasc(footer) + crlf + crlf;
    text += escape("e") + fm::cr;
    return text;
}

// --- Makers ----------------------------------------------------------------------------------

namespace {

template <class Driver>
std::unique_ptr<FiskZariadenie> make(FiskInputs inputs, KeyReader keys) {
    auto port = make_system_port(inputs.context[e_comporty]);
    return std::make_unique<Driver>(std::move(inputs), std::move(port), std::move(keys));
}

}  // namespace

std::unique_ptr<FiskZariadenie> make_fmvaros2000(FiskInputs inputs, KeyReader keys) {
    return make<Fmvaros2000>(std::move(inputs), std::move(keys));
}

std::unique_ptr<FiskZariadenie> make_fmvaros3000(FiskInputs inputs, KeyReader keys) {
    return make<Fmvaros3000>(std::move(inputs), std::move(keys));
}

std::unique_ptr<FiskZariadenie> make_ft4000(FiskInputs inputs, KeyReader keys) {
    return make<Ft4000>(std::move(inputs), std::move(keys));
}

void plug_in_fiscal_modules(KeyReader keys) {
    const auto reading = [keys](auto make) {
        return [keys, make](FiskInputs inputs) { return make(std::move(inputs), keys); };
    };
    plug_in_driver("FM2000", reading(make_fmvaros2000), fmvaros2000_operations);
    plug_in_driver("FM3000", reading(make_fmvaros3000), fmvaros3000_operations);
    plug_in_driver("VAR4000", reading(make_ft4000), ft4000_operations);
}

}  // namespace ravik

#include "skl_fm/drivers.h"

#include "platform/core/text.h"
#include "platform/serial/system_port.h"
#include "schema/channels.h"
#include "schema/environment.h"

namespace ravik {
namespace {

using fm::escape;

const QByteArray crlf = "\r\n";

QByteArray pass_through(QByteArrayView codes) {
    return escape("F") + codes.toByteArray() + fm::etx;
}

QByteArray underline_on() {
    return pass_through(escape("!") + char(129));
}

QByteArray underline_off() {
    return pass_through(escape("!") + char(1)) + crlf;
}

QByteArray amount(const Decimal& value, int width) {
    return fixed_number(value, width, 2).toLatin1();
}

/// The quantity of a one-line item, by the decimals of quantities.
QByteArray quantity(const Decimal& value, int ndesm) {
    const int decimals = std::clamp(ndesm, 0, 3);
    return fixed_number(value, decimals == 0 ? 4 : 4 + decimals, decimals).toLatin1();
}

/// The name's room in a one-line item, by the decimals of quantities.
int name_room(int ndesm) {
    return 22 - std::clamp(ndesm, 0, 3);
}

}  // namespace

// --- FM2000 ----------------------------------------------------------------------------------

std::optional<QByteArray> Fmvaros2000::compose_receipt() {
    const Decimal dph1_rate = context()[dph1];
    const Decimal dph2_rate = context()[dph2];
    QByteArray text = QByteArray(1, fm::lf) + escape("b");
    tl_sirka = 40;
    QString block = logo[0].left(40);
    if (!logo[1].isEmpty()) {
        block += "\r\n" + logo[1].left(40);
        if (!logo[2].isEmpty())
            block += "\r\n" + logo[2].left(40);
        if (!logo[3].isEmpty())
            block += "\r\n" + logo[3].left(40);
    } else {
        block += "\r\n";
    }
    text += pass_through(escape("!") + char(1)) + winxasc(block + "\r\n\r\n");
    const QByteArray line_end = tm_zahus ? underline_off() : crlf;
    text += (tm_zahus ? underline_on() : QByteArray()) +
            winxasc("Názov" + QString(19, u' ') + "Mn.  DPH Celkom") + line_end;
    if (!tm_zahus)
        text += QByteArray(tl_sirka, '-') + crlf;
    Decimal sum;
    const Skv& skv = inputs().skv;
    for (std::size_t at = 0; at < skv.size(); ++at) {
        const ReceiptLine& line = skv[at];
        const bool back = line.mnozstvo <= 0;
        char digit = 0;
        if (line.dan == 19 || line.dan == dph2_rate)
            digit = back ? '5' : '2';
        else if (line.dan == 10 || line.dan == dph1_rate)
            digit = back ? '4' : '1';
        else if (line.dan.is_zero())
            digit = back ? '6' : '3';
        if (digit == 0) {
            message("Položka " + line.druh.trimmed() +
                        " nemá známu sadzbu DPH, doklad sa "
                        "nevytlačí.",
                    "Tlač dokladu", Icon::Stop);
            return std::nullopt;
        }
        const Decimal line_amount = line.cenasdph * line.mnozstvo;
        sum += line_amount;
        const bool last = at + 1 == skv.size();
        const int w = std::array{23, 21, 20, 20}[std::clamp(ndesm, 0, 3)];
        const QByteArray q =
            fixed_number(line.mnozstvo, std::array{4, 6, 7, 7}[std::clamp(ndesm, 0, 3)],
                         std::clamp(ndesm, 0, 3))
                .toLatin1();
        text += (tm_zahus && last ? underline_on() : QByteArray()) +
                winxasc(pad_right(fm::without_controls(line.druh, false), w)) + q + ' ' +
                escape(QByteArray(1, digit)) + amount(line_amount, 8) +
                (tm_zahus && last ? underline_off() : crlf);
    }
    if (!tm_zahus)
        text += QByteArray(tl_sirka, '-') + crlf;
    if (sum != uhrada) {
        const Decimal d = uhrada - sum;
        text += "Zaokruhlenie          DPH" + escape(d > 0 ? "3" : "6") + amount(d, 8) + " Sk" +
                crlf + fm::rule_line();
    }
    text += escape("k") + QByteArray(11, ' ') + amount(uhrada, 11) + " Sk" + crlf;
    QByteArray footer;
    if (!pata[0].isEmpty()) {
        footer = fm::lf + winxasc(pata[0].left(40)) + fm::lf;
        if (!pata[1].isEmpty())
            footer += winxasc(pata[1].left(40)) + fm::lf;
    } else {
        const QString thanks = "- DAKUJEME -";
        footer = QByteArray((tl_sirka - thanks.size()) / 2, ' ') + thanks.toLatin1() + fm::lf;
    }
    text += fm::lf + footer;
    if (!tm_zahus)
        text += QByteArray(3, fm::lf);
    text += tl_printer == "TM300" && !tm_orez ? QByteArray(6, fm::lf) : QByteArray(1, fm::lf);
    if (!luver && tl_printer == "TM300")
        text += pass_through(escape("p") + "\x01\x14\x50");
    text += pass_through(QByteArray(1, fm::ff)) + escape("e") + fm::cr;
    return text;
}

// --- FM3000 ----------------------------------------------------------------------------------

std::optional<QByteArray> Fmvaros3000::compose_receipt() {
    const Decimal dph1_rate = context()[dph1];
    const Decimal dph2_rate = context()[dph2];
    mena = context()[e_mena];
    tl_sirka = tl_printer == "TM256" ? 56 : 40;
    QByteArray text = QByteArray(1, fm::lf) + escape("b");
    if (!logo_dole) {
        QByteArray head = tl_printer == "ELCOM" ? QByteArray() : underline_off();
        QByteArray block;
        for (int i = 0; i < 4; ++i) {
            if (i > 0 && (logo[1].isEmpty() || logo[i].isEmpty()))
                continue;
            QByteArray line = winxasc(rtrim(logo[i].left(tl_sirka)));
            if (i == 0 && tm_bold && tl_printer != "ELCOM")
                line = pass_through(escape("!") + char(31)) + line +
                       pass_through(escape("!") + char(1));
            block += (i > 0 ? QByteArray(1, fm::lf) : QByteArray()) + line;
        }
        if (!QString::fromLatin1(block).trimmed().isEmpty())
            head += block + crlf + crlf;
        text += head;
    }
    text += escape("!") + char(129) + winxasc("Nazov                  Mn.  DPH   Celkom") +
            escape("!") + char(1) + crlf;
    const Skv& skv = inputs().skv;
    for (std::size_t at = 0; at < skv.size(); ++at) {
        const ReceiptLine& line = skv[at];
        const bool back = line.mnozstvo <= 0;
        char digit = 0;
        const QString level = line.dph_hlad.trimmed();
        if (level == "2" || (level.isEmpty() && line.dan == dph2_rate))
            digit = back ? '5' : '2';
        else if (level == "1" || (level.isEmpty() && line.dan == dph1_rate))
            digit = back ? '4' : '1';
        else if (level == "0" || (level.isEmpty() && line.dan.is_zero()))
            digit = back ? '6' : '3';
        if (digit == 0) {
            message("Položka " + line.druh.trimmed() +
                        " nemá známu sadzbu DPH, doklad sa "
                        "nevytlačí.",
                    "Tlač dokladu", Icon::Stop);
            return std::nullopt;
        }
        const bool last = at + 1 == skv.size();
        QByteArray row =
            winxasc(pad_right(fm::without_controls(line.druh.trimmed(), false), name_room(ndesm))) +
            quantity(line.mnozstvo, ndesm) + ' ' + escape(QByteArray(1, digit)) + ' ' +
            amount(line.celkomsdph, 8);
        row += last ? QByteArray(1, fm::cr) : crlf;
        const int width = last ? 39 : 40;
        if (row.size() < width)
            row.prepend(QByteArray(width - row.size(), ' '));
        text += (last ? underline_on() : QByteArray()) + row;
    }
    text += underline_off();
    text += escape("k") + QByteArray(10, ' ') + amount(uhrada, 11) + ' ' + winxasc(mena) + crlf;
    text += (tl_printer == "SP300" ? QByteArray(40, '-') : fm::rule_line()) + fm::lf;
    if (!luver)
        text += tl_printer == "TM300" ? pass_through(escape("p") + "\x01\x14\x50" + escape("p") +
                                                     QByteArray("\x00\x14\x50", 3)) +
                                            escape("o")
                                      : escape("o");
    Decimal rest = uhrada;
    const auto payment = [&](const char* code, const Decimal& value, int blanks) {
        text += winxasc(QString(QChar(fm::esc)) + code + QString(blanks, u' ') +
                        fixed_number(value, 10, 2) + " " + mena) +
                crlf;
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
    if (n_vratit_set) {
        text += pad_right("Prijate", 26).toLatin1() + amount(in.n_prijate, 10) + ' ' +
                winxasc(mena) + crlf;
        if (!n_prijate2.is_zero())
            text += escape("P5") + "  " + amount(n_prijate2, 10) + " SKK" + crlf;
        const QByteArray change =
            pad_right("Vratene", 26).toLatin1() + amount(in.n_vratit, 10) + ' ' + winxasc(mena);
        text += tm_zahus ? underline_on() + change + underline_off() : change + crlf;
    }
    QByteArray footer;
    if (!pata[0].isEmpty()) {
        footer += winxasc(pata[0].left(tl_sirka)) + fm::lf;
        if (!pata[1].isEmpty())
            footer += winxasc(pata[1].left(tl_sirka)) + fm::lf;
    }
    footer += QByteArray(tm_zahus ? 1 : 3, fm::lf);
    footer += tl_printer == "TM300" && !tm_orez ? QByteArray(7, fm::lf) : QByteArray(1, fm::lf);
    text += footer;
    if (tm_orez)
        text += escape("F") + QByteArray(eps_nriadky, fm::lf) + pass_through(escape("i"));
    text += escape("e") + fm::cr;
    return text;
}

// --- FT4000 ----------------------------------------------------------------------------------

std::optional<QByteArray> Ft4000::compose_receipt() {
    if (rdp)
        read_row();
    const Decimal dph1_rate = context()[dph1];
    const Decimal dph2_rate = context()[dph2];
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
    const bool two_lines = tl_typdokl == 2;
    if (two_lines)
        text += "Druh/JC        N\xe1zov/Mn.    /DPH   /Cena";
    else
        text += "Nazov                  Mn.  DPH   Celkom";
    if (tl_printer == "TM300")
        text = text.insert(text.size() - 40, pass_through(escape("!") + char(129))) +
               pass_through(escape("!") + char(1)) + crlf;
    else
        text += crlf + QByteArray(40, '-') + crlf;
    Decimal sum;
    std::vector<ReceiptLine> lines;
    for (const ReceiptLine& line : inputs().skv)
        if (!line.mnozstvo.is_zero())
            lines.push_back(line);
    for (std::size_t at = 0; at < lines.size(); ++at) {
        ReceiptLine& line = lines[at];
        const bool back = line.mnozstvo <= 0;
        char digit = 0;
        const QString level = line.dph_hlad.trimmed();
        if (level == "2" || (level.isEmpty() && line.dan == dph2_rate))
            digit = back ? '5' : '2';
        else if (level == "1" || (level.isEmpty() && line.dan == dph1_rate))
            digit = back ? '4' : '1';
        else if (level == "0" || (level.isEmpty() && line.dan.is_zero()))
            digit = back ? '6' : '3';
        if (digit == 0) {
            message("Položka " + line.druh.trimmed() +
                        " nemá známu sadzbu DPH, doklad sa "
                        "nevytlačí.",
                    "Tlač dokladu", Icon::Stop);
            set_tlacim_doklad(false);
            return std::nullopt;
        }
        const Decimal product = (line.mnozstvo * line.cenasdph).rounded(2);
        if (line.celkomsdph != product)
            line.celkomsdph = product;
        sum += line.celkomsdph.is_zero() ? line.mnozstvo * line.pr_cenadph : line.celkomsdph;
        const QByteArray code = escape(QByteArray(1, digit)) + ' ';
        QByteArray item, closing;
        if (two_lines) {
            item = winxasc(pad_right(fm::without_controls(line.druh, false), 40)) + crlf;
            const QByteArray price = fixed_number(line.cenasdph, 10, 2).trimmed().toLatin1();
            closing = pad_right(QString::fromLatin1(price), 10).toLatin1() +
                      (ndesm >= 3 ? QByteArray() : QByteArray(3, ' ')) +
                      quantity(line.mnozstvo, ndesm) + ' ' +
                      winxasc(fm::without_controls(line.mer_jed, false)) + ' ' + code +
                      amount(line.celkomsdph, 8);
            closing = pad_right(QString::fromLatin1(closing), 38).toLatin1();
        } else {
            closing = winxasc(pad_right(fm::without_controls(line.druh.trimmed(), false),
                                        name_room(ndesm))) +
                      quantity(line.mnozstvo, ndesm) + ' ' + code + amount(line.celkomsdph, 8);
        }
        text += item;
        if (at + 1 == lines.size() && tl_printer == "TM300")
            text += underline_on() + closing + crlf + pass_through(escape("!") + char(1)) + crlf;
        else
            text += closing + crlf;
    }
    const bool discount = !n_zlavacel.is_zero() && !n_zlavaperc.is_zero();
    const Decimal total = discount ? uhrada : sum;
    if (n_zlavacel.is_zero() && uhrada != sum && !rdp) {
        message("Nesedí hodnota položiek a celkovej sumy za doklad.", "Chyba tlače bloku",
                Icon::Stop);
        set_tlacim_doklad(false);
        return std::nullopt;
    }
    text += escape("k") + QByteArray(10, ' ') + amount(total, 11) + ' ' + winxasc(mena) + crlf;
    Decimal rest = uhrada;
    if (luver) {
        text += escape("P2") + "   " + amount(uhrada, 10) + crlf;
    } else {
        if (!in.n_karta.is_zero()) {
            text += escape("P2") + "  " + amount(in.n_karta, 10) + crlf;
            rest -= in.n_karta;
        }
        if (!in.n_sek.is_zero()) {
            text += escape("P4") + "  " + amount(in.n_sek, 10) + crlf;
            rest -= in.n_sek;
        }
        if (!rest.is_zero() && (!in.n_karta.is_zero() || !in.n_sek.is_zero()))
            text += escape("P1") + "  " + amount(rest, 10) + crlf;
    }
    if (n_vratit_set) {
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
std::unique_ptr<FiskZariadenie> make(FiskInputs inputs) {
    auto port = make_system_port(inputs.context[e_comporty]);
    return std::make_unique<Driver>(std::move(inputs), std::move(port));
}

}  // namespace

std::unique_ptr<FiskZariadenie> make_fmvaros2000(FiskInputs inputs) {
    return make<Fmvaros2000>(std::move(inputs));
}

std::unique_ptr<FiskZariadenie> make_fmvaros3000(FiskInputs inputs) {
    return make<Fmvaros3000>(std::move(inputs));
}

std::unique_ptr<FiskZariadenie> make_ft4000(FiskInputs inputs) {
    return make<Ft4000>(std::move(inputs));
}

void plug_in_fiscal_modules() {
    plug_in_driver("FM2000", make_fmvaros2000);
    plug_in_driver("FM3000", make_fmvaros3000);
    plug_in_driver("VAR4000", make_ft4000);
}

}  // namespace ravik

// The page layout of a page printer behind a fiscal module: the header, either the register's logo
// or the delivery-note frame with the supplier and the customer side by side, and the item table.

#include "frame/startapp.h"
#include "platform/core/text.h"
#include "schema/cash_registers.h"
#include "schema/environment.h"
#include "schema/partner.h"
#include "skl_fm/varos.h"

namespace ravik {
namespace {

const QByteArray crlf = "\r\n";
constexpr char divider = char(179);  // The vertical box line of the printers' DOS code page.

QByteArray pass_through(QByteArrayView codes) {
    return fm::escape("F") + codes.toByteArray() + fm::etx;
}

QByteArray number(const Decimal& value, int width, int decimals) {
    return fixed_number(value, width, decimals).toLatin1();
}

/// At least `width` characters, filled with blanks.
QString filled(const QString& text, int width) {
    return text.size() < width ? pad_right(text, width) : text;
}

QString blanks(int count) {
    return QString(std::max(count, 0), u' ');
}

}  // namespace

QByteArray Varos::cpi(int pitch) {
    struct Pitch {
        int cpi;
        char letter, size;
        int width;
    };
    static constexpr Pitch pitches[] = {
        {10, 'P', 18, 80}, {12, 'M', 18, 82}, {17, 'P', 15, 120}, {20, 'M', 15, 160}};
    for (const Pitch& p : pitches) {
        if (p.cpi == pitch) {
            sirka_stranky = p.width;
            akt_mod = p.cpi;
            return pass_through(fm::escape(QByteArray(1, p.letter)) + p.size);
        }
    }
    return {};
}

QByteArray Varos::eps_hlavicka() {
    const bool fm3000 = model() == FmModel::Fm3000;
    QByteArray text = fm::escape("b") + cpi(12);
    const int w = eps_a5 ? 0 : 4;
    const QString insert = eps_a5 ? QString() : blanks(4);
    const auto conv = [this](const QString& part) { return winxasc(part); };
    QString ico = context()[f_ico];
    if (ico.isEmpty())
        ico = blanks(10);
    ico = filled(ico, 10 + w);
    QString dopna = context()[f_dopna];
    if (dopna.isEmpty())
        dopna = blanks(30);
    dopna = filled(dopna, 23 + w);
    const QString nazov_firmy = context()[f_nazov];
    const QString nazov = filled(nazov_firmy, 23 + w);
    const QString ulica_firmy = context()[f_ulica];
    const QString dic = filled(context()[f_dic], 10);
    const QString drc = filled(context()[f_drc], 12);

    if (eps_typdokl == 2) {
        if (!fm3000) {
            text += pass_through(fm::escape("C") + char(20)) + crlf + conv(rtrim(logo[0])) + crlf +
                    crlf;
            if (!logo[1].isEmpty())
                text += conv(logo[1].trimmed()) + crlf;
            text += logo[2].isEmpty() ? crlf : conv(logo[2].trimmed()) + crlf + crlf;
            return text;
        }
        if (!logo[0].isEmpty())
            text += pass_through(fm::escape("C") + char(20)) + crlf + conv(rtrim(logo[0]));
        text += crlf;
        for (int i = 1; i < 4; ++i)
            if (!logo[i].isEmpty())
                text += conv(logo[i].trimmed()) + crlf;
        return text + crlf;
    }

    // The delivery-note frame.
    const Record customer = inputs().partner.value_or(Record{});
    const auto of = [&](const Column<QString>& column) {
        return fm::without_controls(customer.get_or(column, {}), false);
    };
    const QByteArray rule = QByteArray((eps_a5 ? 82 : 80) + 4, fm::rule) + crlf;
    const QString reg =
        (context()[f_ors].trimmed() + " " + context()[f_orc].trimmed() + blanks(20)).left(25 + w);
    const QString street = ulica_firmy.isEmpty() ? blanks(30) : pad_right(ulica_firmy, 25 + w);
    const QString sidlo =
        context()[f_sidlo].isEmpty() ? blanks(30) : pad_right(context()[f_sidlo], 24 + w);
    const QString psc = context()[f_psc].isEmpty() ? blanks(6) : context()[f_psc];
    const QString name = nazov_firmy.isEmpty() ? blanks(30) : nazov.left(25 + w);
    // A row: what stands left of the divider, and right of it.
    const auto row = [&](const QString& left, const QString& right) {
        return conv(fm3000 ? pad_right(left, 40) : left) + divider + conv(right) + crlf;
    };
    text += rule;
    if (!fm3000) {
        text += row(" Dodávateľ :      IČO  " + ico.left(10) + insert + "   ",
                    " Odberateľ : (" + of(partner::partner) + ")    IČO " + of(partner::ico));
        text += row(" Reg. " + reg + "     ", {});
        if (!of(partner::drc).isEmpty())
            text +=
                conv(insert + blanks(36)) + divider +
                conv((lhlneweu ? blanks(17) + "IČ DPH " : blanks(20) + "DRČ ") + of(partner::drc)) +
                crlf + conv(insert);
        else
            text += conv(insert + blanks(36)) + divider + crlf;
        text += row(" " + name + blanks(8), "  " + of(partner::nazov).left(26 + w));
        text +=
            row(blanks(5) + dopna.left(25 + w) + blanks(8), "  " + of(partner::meno).left(26 + w));
        text += row(blanks(5) + street + blanks(6), "  " + of(partner::adresa).left(26 + w));
        text += row(blanks(5) + psc + " " + sidlo,
                    "  " + of(partner::psc) + " " + of(partner::mesto).left(26 + w));
    } else {
        text += row(" Dodávateľ :      IČO  " + ico.left(10) + insert,
                    "  Odberateľ : (" + of(partner::partner) + ")   IČO " + of(partner::ico));
        text += row(" IČ DPH:" + drc + "   DIČ:" + dic,
                    "  IČ DPH: " + of(partner::drc) + " DIČ: " + of(partner::dic));
        text += row(" Reg. " + reg, {});
        text += row(" ", {});
        text += row(" " + name, "  " + of(partner::nazov).left(26 + w));
        text += row("   " + dopna.left(25 + w), "  " + of(partner::meno).left(26 + w));
        text += row(blanks(5) + street, "  " + of(partner::adresa).left(26 + w));
        text += row(blanks(5) + psc + " " + sidlo,
                    "  " + of(partner::psc) + " " + of(partner::mesto).left(26 + w));
    }
    return text + rule + crlf;
}

QString Varos::item_description(const ReceiptLine& line, const QString& rule, int room,
                                bool trimmed) const {
    return ravik::item_description(line, rule, room, [&](const QString& value) {
        const QString clean = fm::without_controls(value, false);
        return trimmed ? clean.trimmed() : clean;
    });
}

QByteArray Varos::vol_telo(const ReceiptLine& line, int pocet_znakov) {
    // An empty choice is the name alone; the fields stand as they are.
    return winxasc(
        filled(item_description(line, poltl.isEmpty() ? "3" : poltl, pocet_znakov, false),
               pocet_znakov - 2));
}

std::optional<QByteArray> Varos::eps_telo() {
    const bool fm3000 = model() == FmModel::Fm3000;
    const Decimal dph1_rate = context()[dph1];
    const Decimal dph2_rate = context()[dph2];
    QByteArray text = cpi(17);
    tl_sirka = 120;
    celkom_za_pol = celkom_za_dph0 = celkom_za_dph1 = celkom_za_dph2 = 0;
    const bool two_lines = fm3000 && epsriadky == 2;
    text += winxasc(two_lines ? "Predmet                                    Množstvo   Mer.j.   "
                                "J.cena Zľava J.cena zlava Celk.bez DPH   DPH   Celk.s DPH"
                              : "Predmet dodávky                                             "
                                "Množstvo      J.cena     s DPH   C.bez DPH   DPH    C.s DPH") +
            crlf;
    // The FM2000's table leaves room beside it for the discount where the sales screens lay it out
    // so.
    const bool narrow = !fm3000 && context()[s_zls] >= 4 && context()[s_zltl];
    text += fm::rule_line(narrow ? 114 : 120) + crlf;
    const auto refuse = [this](const QString& why) {
        message(why, "Tlač dokladu", Icon::Stop);
        return std::nullopt;
    };
    for (std::size_t at = 0; at < skv_.size(); ++at) {
        const ReceiptLine& line = skv_[at];
        const bool back = line.mnozstvo <= 0;
        char digit = 0;
        const QString level = line.dph_hlad.trimmed();
        if (fm3000 ? level == "2" || (level.isEmpty() && line.dan == dph2_rate)
                   : line.dan == 19 || (line.dan != 10 && line.dan == dph2_rate))
            digit = back ? '5' : '2';
        else if (fm3000 ? level == "1" || (level.isEmpty() && line.dan == dph1_rate)
                        : line.dan == 10 || line.dan == dph1_rate)
            digit = back ? '4' : '1';
        else if (fm3000 ? level == "0" || (level.isEmpty() && line.dan.is_zero())
                        : line.dan.is_zero())
            digit = back ? '6' : '3';
        if (digit == 0)
            return refuse(QString("Položka %1 nemá sadzbu DPH, ktorú pokladnica pozná; doklad sa "
                                  "nevytlačí.")
                              .arg(line.druh.trimmed()));
        const QByteArray code = fm::escape(QByteArray(1, digit)) + (fm3000 ? " " : "");
        const QString mer_jed = pad_right(fm::without_controls(line.mer_jed, false), 3);
        if (!fm3000) {
            const Decimal with_vat = (line.cenasdph * line.mnozstvo).rounded(1);
            scitane_hodnoty(line, with_vat);
            const QByteArray value = number(with_vat, 10, 2);
            if (value.size() > 10)
                return refuse(QString("Suma %1 sa nezmestí do riadku dokladu; doklad sa "
                                      "nevytlačí.")
                                  .arg(QString::fromLatin1(value)));
            const QString stock =
                eps_cisklcislo
                    ? pad_right(fm::without_controls(line.sklcis, false), context().oapp.npmsklcis)
                    : QString();
            text += winxasc(stock + " " + pad_right(fm::without_controls(line.druh, false), 33) +
                            blanks(3) + pad_right(fm::without_controls(line.dopl_text, false), 15) +
                            blanks(3)) +
                    number(line.mnozstvo, 7, 3) + ' ' + winxasc(mer_jed) + number(line.cena, 8, 2) +
                    "  " + number(line.cenasdph, 8, 2) + "  " +
                    number(line.cena * line.mnozstvo, 10, 2) + "  " + code + ' ' + value + " Sk" +
                    crlf;
            continue;
        }
        scitane_hodnoty(line, line.celkomsdph);
        const QByteArray value = number(line.celkomsdph, 10, 2);
        if (value.size() > 10)
            return refuse(QString("Suma %1 sa nezmestí do riadku dokladu; doklad sa nevytlačí.")
                              .arg(QString::fromLatin1(value)));
        const Decimal without_vat = (line.celkomsdph / (1 + line.dan / 100)).rounded(2);
        if (two_lines) {
            text += pad_right(QString::number(at + 1) + ".", 4).toLatin1() + vol_telo(line, 110) +
                    fm::lf + QByteArray(44, ' ') + number(line.mnozstvo, 7, 3) + "    " +
                    winxasc(mer_jed) + "  " + number(line.stcena.rounded(3), 8, 3) + "  " +
                    number(line.p_zl, 4, 0) + "%    " + number(line.cena.rounded(2), 8, 2) + "  " +
                    number(without_vat, 10, 2) + "  " + code + "  " + value + fm::lf;
        } else {
            text += vol_telo(line, 62) + "  " + number(line.mnozstvo, 7, 3) + "  " +
                    winxasc(mer_jed) + number(line.cena.rounded(3), 8, 3) + ' ' +
                    number(line.cenasdph, 9, 2) + ' ' + number(without_vat, 9, 2) + ' ' + code +
                    ' ' + value + crlf;
        }
    }
    text +=
        narrow ? fm::rule_line(114) + crlf + fm::escape("M") + char(18) : fm::rule_line(120) + crlf;
    text += cpi(12);
    if (fm3000 || lprerus)
        return text;

    // The FM2000 goes on with its VAT lines, indented.
    const QByteArray indent(80, ' ');
    if (!in.n_zlavasdph.is_zero() && !in.n_zlavaperc.is_zero())
        text += indent + winxasc("Cena bez DPH celkom :          ") +
                number(n_cbdphbezzlavy, 9, 2) + crlf + indent + winxasc("Poskytnutá zľava    : ") +
                number(in.n_zlavaperc, 5, 2) + "%   " + number(in.n_zlavasdph, 9, 2) + crlf +
                indent + fm::rule_line() + crlf;
    if (lprerus)
        return text;
    if (!in.n_cena2.is_zero())
        text += indent + "C bez DPH " + number(dph2_rate, 2, 0) + "% " + number(in.n_cena2, 9, 2) +
                "  DPH " + number(dph2_rate, 2, 0) + "%" + number(in.n_dan2, 8, 2) + crlf;
    if (!in.n_cena1.is_zero())
        text += indent + "C bez DPH " + number(dph1_rate, 2, 0) + "% " + number(in.n_cena1, 9, 2) +
                "  DPH " + number(dph1_rate, 2, 0) + "%" + number(in.n_dan1, 8, 2) + crlf;
    if (!in.n_cena0.is_zero())
        text += indent + "C bez DPH  0% " + number(in.n_cena0, 9, 2) + crlf;
    if (!in.n_vratit.is_zero())
        text += fm::rule_line(120) + crlf + indent + winxasc("Prijaté                       ") +
                number(in.n_prijate, 10, 2) + crlf + indent +
                winxasc("Vrátené                       ") + number(in.n_vratit, 10, 2) + crlf +
                fm::rule_line(120) + crlf + indent;
    else
        text += fm::rule_line() + crlf;
    return text;
}

}  // namespace ravik

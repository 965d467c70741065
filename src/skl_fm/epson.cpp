// The page layout of a page printer behind a fiscal module: the header, either the register's logo
// or the delivery-note frame with the supplier and the customer side by side, and the item table.
// The FM2000 and the FM3000 lay the page out each in its own way.

#include "skl_fm/fmvaros2000.h"
#include "skl_fm/fmvaros3000.h"
#include "skl_fm/receipt_text.h"

#include "frame/startapp.h"
#include "schema/cash_registers.h"
#include "schema/environment.h"
#include "schema/partner.h"

namespace ravik {
namespace {

using fm::crlf;
using fm::number;
using fm::pass_through;

constexpr char divider = char(179);  // The vertical box line of the printers' DOS code page.

/// At least `width` characters, filled with blanks.
QString filled(const QString& text, int width) {
    // A longer text comes back whole; where a width is also a limit, the caller has to cut it.
    return text.size() < width ? pad_right(text, width) : text;
}

QString blanks(int count) {
    return QString(std::max(count, 0), u' ');
}

/// The supplier's fields of the delivery-note frame, as wide as the paper leaves them.
struct Supplier {
    // Missing fields mostly become blanks, so that the customer's half does not slide to the left.
    // Paper other than A5 gets four more columns, through `w` in the widths and `insert` in the
    // rows.
    Supplier(const Context& context, bool a5) : w(a5 ? 0 : 4), insert(a5 ? QString() : blanks(4)) {
        ico = context[f_ico].isEmpty() ? blanks(10) : context[f_ico];
        ico = filled(ico, 10 + w);
        dopna = context[f_dopna].isEmpty() ? blanks(30) : context[f_dopna];
        dopna = filled(dopna, 23 + w);
        const QString nazov_firmy = context[f_nazov];
        name = nazov_firmy.isEmpty() ? blanks(30) : filled(nazov_firmy, 23 + w).left(25 + w);
        dic = filled(context[f_dic], 10);
        drc = filled(context[f_drc], 12);
        // The blanks are added before the cut: on A5 a register of five characters and a number of
        // three join to 9, grow to 29 and are cut to 25.
        reg = (context[f_ors].trimmed() + " " + context[f_orc].trimmed() + blanks(20)).left(25 + w);
        street = context[f_ulica].isEmpty() ? blanks(30) : pad_right(context[f_ulica], 25 + w);
        sidlo = context[f_sidlo].isEmpty() ? blanks(30) : pad_right(context[f_sidlo], 24 + w);
        psc = context[f_psc].isEmpty() ? blanks(6) : context[f_psc];
    }
    int w;
    QString insert;
    QString ico, dopna, name, dic, drc, reg, street, sidlo, psc;
};

/// A field of the customer, without the bytes that the printer would take for commands.
QString of(const Record& customer, const Column<QString>& column) {
    // A column that the record lacks gives an empty text, so an empty `Record` can stand for a
    // customer who was not given.
    return fm::without_controls(customer.get_or(column, {}), false);
}

/// The four rows of the names and addresses: the supplier's `left` beside the customer's.
template <class Row>
QByteArray address_rows(const Row& row, const Record& customer, int w,
                        const std::array<QString, 4>& left) {
    // `row` comes from the driver and decides how the halves are joined. The customer's texts are
    // cut to 26 characters on A5 and to 30 otherwise; in the last row the cut applies to the town
    // alone, after the whole postal code.
    return row(left[0], "  " + of(customer, partner::nazov).left(26 + w)) +
           row(left[1], "  " + of(customer, partner::meno).left(26 + w)) +
           row(left[2], "  " + of(customer, partner::adresa).left(26 + w)) +
           row(left[3],
               "  " + of(customer, partner::psc) + " " + of(customer, partner::mesto).left(26 + w));
}

QByteArray frame_rule(bool a5) {
    return QByteArray((a5 ? 82 : 80) + 4, fm::rule) + crlf;
}

// The line end is left to the caller, who also passes the text through `winxasc`.
QByteArray table_head(bool two_lines) {
    return QByteArray(two_lines ? "Predmet                                    Množstvo   Mer.j.   "
                                  "J.cena Zľava J.cena zlava Celk.bez DPH   DPH   Celk.s DPH"
                                : "Predmet dodávky                                             "
                                  "Množstvo      J.cena     s DPH   C.bez DPH   DPH    C.s DPH");
}

}  // namespace

// Besides returning the command, it records the page width and the pitch at once, before anything
// is printed. `cpi(17)` gives ESC P with 15 and a width of 120. A pitch outside the table gives an
// empty text and changes neither field.
QByteArray Varos::cpi(int pitch) {
    struct Pitch {
        int cpi;
        char letter, size;
        int width;
    };
    // The narrow pitches reuse the letters of the wide ones: 17 is the 10 with size 15 instead of
    // 18, and 20 is the 12 treated likewise. `size` is a `char`, so it is appended as one raw byte
    // and not as digits.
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

// The free function needs its namespace, because this member of the same name would hide it.
QString Varos::item_description(const ReceiptLine& line, const QString& rule, int room,
                                bool trimmed) const {
    return ravik::item_description(line, rule, room, [&](const QString& value) {
        const QString clean = fm::without_controls(value, false);
        return trimmed ? clean.trimmed() : clean;
    });
}

// The text is filled to two characters less than asked for, as the one-line row adds two blanks
// itself: 62 gives at least 60 here.
QByteArray Varos::vol_telo(const ReceiptLine& line, int pocet_znakov) {
    // An empty choice is the name alone; the fields stand as they are.
    return winxasc(
        filled(item_description(line, poltl.isEmpty() ? "3" : poltl, pocet_znakov, false),
               pocet_znakov - 2));
}

// --- FM2000 ----------------------------------------------------------------------------------

QByteArray Fmvaros2000::eps_hlavicka() {
    QByteArray text = fm::escape("b") + cpi(12);
    // Document type 2 gets the logo and ends here; any other type gets the delivery-note frame.
    if (eps_typdokl == 2) {
        text +=
            pass_through(fm::escape("C") + char(20)) + crlf + winxasc(rtrim(logo[0])) + crlf + crlf;
        if (!logo[1].isEmpty())
            text += winxasc(logo[1].trimmed()) + crlf;
        // An empty third row still leaves one line end; a filled one is followed by a blank line.
        text += logo[2].isEmpty() ? crlf : winxasc(logo[2].trimmed()) + crlf + crlf;
        return text;
    }
    const Supplier s(context(), eps_a5);
    const int w = s.w;
    // Without a partner the labels of the customer's half are printed with nothing after them.
    const Record customer = inputs().partner.value_or(Record{});
    // Nothing is padded here, so each left text has to bring its own width to keep the divider in
    // its column. On A5 the first row has 23 characters of label, 10 of number and 3 blanks, which
    // makes the 36 used below; `insert` makes it 40 on other paper.
    const auto row = [&](const QString& left, const QString& right) {
        return winxasc(left) + divider + winxasc(right) + crlf;
    };
    text += frame_rule(eps_a5);
    text += row(" Dodávateľ :      IČO  " + s.ico.left(10) + s.insert + "   ",
                " Odberateľ : (" + of(customer, partner::partner) + ")    IČO " +
                    of(customer, partner::ico));
    text += row(" Reg. " + s.reg + "     ", {});
    // Both labels end in the same column: 17 blanks and 7 characters, or 20 and 4, make 24.
    if (!of(customer, partner::drc).isEmpty())
        text += winxasc(s.insert + blanks(36)) + divider +
                winxasc((lhlneweu ? blanks(17) + "IČ DPH " : blanks(20) + "DRČ ") +
                        of(customer, partner::drc)) +
                crlf + winxasc(s.insert);
    else
        text += winxasc(s.insert + blanks(36)) + divider + crlf;
    text += address_rows(row, customer, w,
                         {" " + s.name + blanks(8), blanks(5) + s.dopna.left(25 + w) + blanks(8),
                          blanks(5) + s.street + blanks(6), blanks(5) + s.psc + " " + s.sidlo});
    return text + frame_rule(eps_a5) + crlf;
}

// The first refused item ends the table without a result; `eps_item` has already shown the reason.
std::optional<QByteArray> Fmvaros2000::eps_telo() {
    QByteArray text = cpi(17);
    tl_sirka = 120;
    // The totals start from zero with each table, since an earlier one may have stopped halfway
    // through its items.
    celkom_za_pol = celkom_za_dph0 = celkom_za_dph1 = celkom_za_dph2 = 0;
    text += winxasc(table_head(false)) + crlf;
    // The table leaves room beside it for the discount where the sales screens lay it out so.
    const bool narrow = context()[s_zls] >= 4 && context()[s_zltl];
    text += fm::rule_line(narrow ? 114 : 120) + crlf;
    for (const ReceiptLine& line : skv_) {
        const std::optional<QByteArray> item = eps_item(line);
        if (!item)
            return std::nullopt;
        text += *item;
    }
    text +=
        narrow ? fm::rule_line(114) + crlf + fm::escape("M") + char(18) : fm::rule_line(120) + crlf;
    // Back to 12 characters per inch for what follows; this also sets the recorded page width back
    // to 82.
    text += cpi(12);
    // With `lprerus` set the table ends without the VAT lines.
    if (lprerus)
        return text;
    return text + eps_vat_lines();
}

std::optional<QByteArray> Fmvaros2000::eps_item(const ReceiptLine& line) {
    // Zero means that the line's rate has no digit to print; the whole table is then refused.
    const char digit = fm::rate_digit(line, context()[dph1], context()[dph2]);
    if (digit == 0) {
        message(QString(fm::unknown_rate).arg(line.druh.trimmed()), "Tlač dokladu", Icon::Stop);
        return std::nullopt;
    }
    // The value with VAT is rounded to one decimal place although two are printed: 3 pieces at
    // 12.32 make 36.96 and print as 37.00.
    const Decimal with_vat = (line.cenasdph * line.mnozstvo).rounded(1);
    // This runs before the width test, so a line refused for its width has already been handed
    // over.
    scitane_hodnoty(line, with_vat);
    const QByteArray value = number(with_vat, 10, 2);
    // The value must fit its column of ten characters: 1234567.89 just fits, one more digit does
    // not.
    if (value.size() > 10) {
        message(QString(fm::too_wide).arg(QString::fromLatin1(value)), "Tlač dokladu", Icon::Stop);
        return std::nullopt;
    }
    const QString mer_jed = pad_right(fm::clean(line.mer_jed), 3);
    // The stock number takes up room only when it is switched on; otherwise the row starts with
    // the single blank before the name.
    const QString stock =
        eps_cisklcislo ? pad_right(fm::clean(line.sklcis), context().oapp.npmsklcis) : QString();
    return winxasc(stock + " " + pad_right(fm::clean(line.druh), 33) + blanks(3) +
                   pad_right(fm::clean(line.dopl_text), 15) + blanks(3)) +
           number(line.mnozstvo, 7, 3) + ' ' + winxasc(mer_jed) + number(line.cena, 8, 2) + "  " +
           number(line.cenasdph, 8, 2) + "  " + number(line.cena * line.mnozstvo, 10, 2) + "  " +
           fm::escape(QByteArray(1, digit)) + ' ' + value + " Sk" + crlf;
}

// The amounts come from `in`, not from the totals reset in `eps_telo`. A group whose base is zero
// is left out.
QByteArray Fmvaros2000::eps_vat_lines() {
    const Decimal dph1_rate = context()[dph1];
    const Decimal dph2_rate = context()[dph2];
    // The VAT lines go on indented.
    const QByteArray indent(80, ' ');
    QByteArray text;
    // The discount is shown only when both its amount and its percentage are set.
    if (!in.n_zlavasdph.is_zero() && !in.n_zlavaperc.is_zero())
        text += indent + winxasc("Cena bez DPH celkom :          ") +
                number(n_cbdphbezzlavy, 9, 2) + crlf + indent + winxasc("Poskytnutá zľava    : ") +
                number(in.n_zlavaperc, 5, 2) + "%   " + number(in.n_zlavasdph, 9, 2) + crlf +
                indent + fm::rule_line() + crlf;
    if (!in.n_cena2.is_zero())
        text += indent + "C bez DPH " + number(dph2_rate, 2, 0) + "% " + number(in.n_cena2, 9, 2) +
                "  DPH " + number(dph2_rate, 2, 0) + "%" + number(in.n_dan2, 8, 2) + crlf;
    if (!in.n_cena1.is_zero())
        text += indent + "C bez DPH " + number(dph1_rate, 2, 0) + "% " + number(in.n_cena1, 9, 2) +
                "  DPH " + number(dph1_rate, 2, 0) + "%" + number(in.n_dan1, 8, 2) + crlf;
    // The zero is written with a blank before it, as wide as a two-digit rate, so the amounts stay
    // in one column.
    if (!in.n_cena0.is_zero())
        text += indent + "C bez DPH  0% " + number(in.n_cena0, 9, 2) + crlf;
    // Received and returned money appear only when there is change to give. That block ends with
    // the indent, so text added after it starts behind 80 blanks.
    if (!in.n_vratit.is_zero())
        text += fm::rule_line(120) + crlf + indent + winxasc("Prijaté                       ") +
                number(in.n_prijate, 10, 2) + crlf + indent +
                winxasc("Vrátené                       ") + number(in.n_vratit, 10, 2) + crlf +
                fm::rule_line(120) + crlf + indent;
    else
        text += fm::rule_line() + crlf;
    return text;
}

// --- FM3000 ----------------------------------------------------------------------------------

QByteArray Fmvaros3000::eps_hlavicka() {
    QByteArray text = fm::escape("b") + cpi(12);
    if (eps_typdokl == 2) {
        // An empty first row drops the ESC C setting along with the text; the line end below is
        // written in both cases.
        if (!logo[0].isEmpty())
            text += pass_through(fm::escape("C") + char(20)) + crlf + winxasc(rtrim(logo[0]));
        text += crlf;
        // Rows two to four are printed only when filled, so an empty one leaves no gap.
        for (int i = 1; i < 4; ++i)
            if (!logo[i].isEmpty())
                text += winxasc(logo[i].trimmed()) + crlf;
        return text + crlf;
    }
    const Supplier s(context(), eps_a5);
    const int w = s.w;
    const Record customer = inputs().partner.value_or(Record{});
    // The left half is padded to 40 here, so unlike in the FM2000's frame its texts need not bring
    // their full width.
    const auto row = [&](const QString& left, const QString& right) {
        return winxasc(pad_right(left, 40)) + divider + winxasc(right) + crlf;
    };
    text += frame_rule(eps_a5);
    text += row(" Dodávateľ :      IČO  " + s.ico.left(10) + s.insert,
                "  Odberateľ : (" + of(customer, partner::partner) + ")   IČO " +
                    of(customer, partner::ico));
    text += row(" IČ DPH:" + s.drc + "   DIČ:" + s.dic,
                "  IČ DPH: " + of(customer, partner::drc) + " DIČ: " + of(customer, partner::dic));
    text += row(" Reg. " + s.reg, {});
    text += row(" ", {});
    text += address_rows(row, customer, w,
                         {" " + s.name, "   " + s.dopna.left(25 + w), blanks(5) + s.street,
                          blanks(5) + s.psc + " " + s.sidlo});
    return text + frame_rule(eps_a5) + crlf;
}

// Ends with the closing rule and adds no VAT lines, unlike the FM2000's table.
std::optional<QByteArray> Fmvaros3000::eps_telo() {
    QByteArray text = cpi(17);
    tl_sirka = 120;
    celkom_za_pol = celkom_za_dph0 = celkom_za_dph1 = celkom_za_dph2 = 0;
    const bool two_lines = epsriadky == 2;
    text += winxasc(table_head(two_lines)) + crlf + fm::rule_line(120) + crlf;
    // The index is needed because the two-line layout numbers its items.
    for (std::size_t at = 0; at < skv_.size(); ++at) {
        const std::optional<QByteArray> item = eps_item(skv_[at], at, two_lines);
        if (!item)
            return std::nullopt;
        text += *item;
    }
    return text + fm::rule_line(120) + crlf + cpi(12);
}

std::optional<QByteArray> Fmvaros3000::eps_item(const ReceiptLine& line, std::size_t at,
                                                bool two_lines) {
    const char digit = fm::tax_digit(line, context()[dph1], context()[dph2]);
    if (digit == 0) {
        message(QString(fm::unknown_rate).arg(line.druh.trimmed()), "Tlač dokladu", Icon::Stop);
        return std::nullopt;
    }
    // The total is taken from the line as it stands, not worked out from price and quantity.
    scitane_hodnoty(line, line.celkomsdph);
    const QByteArray value = number(line.celkomsdph, 10, 2);
    if (value.size() > 10) {
        message(QString(fm::too_wide).arg(QString::fromLatin1(value)), "Tlač dokladu", Icon::Stop);
        return std::nullopt;
    }
    const QByteArray code = fm::escape(QByteArray(1, digit)) + " ";
    const QString mer_jed = pad_right(fm::clean(line.mer_jed), 3);
    // The base is worked back from the total: 123.00 at 23 % is divided by 1.23 and gives 100.00.
    const Decimal without_vat = (line.celkomsdph / (1 + line.dan / 100)).rounded(2);
    // The first row holds the item's number, counted from 1, and the description; the amounts go
    // on a second row behind 44 blanks. Only this layout prints `stcena` and the discount
    // percentage.
    if (two_lines)
        return pad_right(QString::number(at + 1) + ".", 4).toLatin1() + vol_telo(line, 110) +
               fm::lf + QByteArray(44, ' ') + number(line.mnozstvo, 7, 3) + "    " +
               winxasc(mer_jed) + "  " + number(line.stcena.rounded(3), 8, 3) + "  " +
               number(line.p_zl, 4, 0) + "%    " + number(line.cena.rounded(2), 8, 2) + "  " +
               number(without_vat, 10, 2) + "  " + code + "  " + value + fm::lf;
    // Everything goes on one row here: the price has three decimals instead of two, and the unit
    // price with VAT is added.
    return vol_telo(line, 62) + "  " + number(line.mnozstvo, 7, 3) + "  " + winxasc(mer_jed) +
           number(line.cena.rounded(3), 8, 3) + ' ' + number(line.cenasdph, 9, 2) + ' ' +
           number(without_vat, 9, 2) + ' ' + code + ' ' + value + crlf;
}

}  // namespace ravik

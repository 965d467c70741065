/*
 * Turns the stored lines of a service order into receipt lines and derives receipt figures and
 * texts from such lines. create_skv reads the order's records and has receipt_line map each one.
 * The other functions work on a finished Skv or a single line and keep no state between calls:
 * sale_inputs sums by rate and VAT level, split_discount spreads a discount, returned_lines turns
 * signs, and item_description composes the printed text.
 */
#include "ekasa/create_skv.h"

#include "frame/opendbf.h"
#include "schema/environment.h"
#include "schema/order_lines.h"

#include <algorithm>

namespace ravik {

ReceiptLine receipt_line(const Context& context, const Record& line) {
    using namespace o_polozky;
    // The level compares this rate exactly: zero gives "0", the company's dph1 gives "1", and
    // whatever remains gives "2". With dph1 at 20, lines at 10 and at 5 both land in "2".
    const Decimal rate = line.get(dan);
    return {
        .sklcis = line.get(skl_cislo),
        .druh = line.get(druh),
        .mnozstvo = line.get(mnozstvo),
        .mer_jed = line.get(mer_jed),
        .cena = line.get(cena),
        .cenasdph = line.get(cenasdph),
        .stcena = line.get(cena),
        .stcenadph = line.get(cenasdph),
        .celkomsdph = (line.get(mnozstvo) * line.get(cenasdph)).rounded(2),
        .pr_cenadph = line.get(cenasdph),
        .dan = rate,
        .dph_hlad = rate == Decimal()       ? "0"
                    : rate == context[dph1] ? "1"
                                            : "2",
        .objcis = line.get(objcis),
        .typprace = line.get(typprace),
        .pov_sklcis = line.get(skl_cislo),
        .povzaznam = line.get(ravik::id_riadok),
        .rez1 = line.get(o_polozky::rez1),
        .lreg = line.get(o_polozky::lreg),
        .rozvoz = line.get(rozvoz),
        .iris_text = line.get(o_polozky::iris_text),
        .id_technik = line.get(o_polozky::id_technik),
        .ir_sym = line.get(ir_sym),
    };
}

Skv create_skv(const Context& context, const QString& order_number) {
    using namespace o_polozky;
    Skv skv;
    const Records lines =
        database_of(context, table)
            .select(table, zakazka.equals_trimmed(order_number.trimmed()), id_riadok.name());
    for (const Record& line : lines)
        skv.push_back(receipt_line(context, line));
    return skv;
}

// The pointer leads into skv itself, so it holds only while that list lives and is not changed.
const ReceiptLine* unpriced_line(const Skv& skv) {
    const auto found = std::ranges::find_if(skv, [](const ReceiptLine& line) {
        return !line.cena.is_zero() && line.cenasdph.is_zero();
    });
    return found == skv.end() ? nullptr : &*found;
}

ReceiptInputs sale_inputs(const Skv& skv, bool by_card) {
    // Lines of one rate are taxed together; a level may hold more than one rate.
    struct Rate {
        Decimal rate, total;
        QString level;
    };
    std::vector<Rate> rates;
    ReceiptInputs in;
    for (const ReceiptLine& line : skv) {
        auto found = std::ranges::find(rates, line.dan, &Rate::rate);
        // A rate seen for the first time opens a group, which takes its level from that first
        // line.
        if (found == rates.end())
            found = rates.insert(rates.end(), {line.dan, {}, line.dph_hlad});
        found->total += line.celkomsdph;
        in.n_celkomsdph += line.celkomsdph;
    }
    for (const Rate& rate : rates) {
        // The total already contains the VAT: 12.00 at rate 20 gives 12.00 * 20 / 120 = 2.00,
        // leaving a base of 10.00. Rounding once per rate, not per line, keeps line roundings from
        // adding up.
        const Decimal vat = (rate.total * rate.rate / (rate.rate + 100)).rounded(2);
        if (rate.level == "1") {
            in.n_dan1 += vat;
            in.n_cena1 += rate.total - vat;
        } else if (rate.level == "2") {
            in.n_dan2 += vat;
            in.n_cena2 += rate.total - vat;
        } else {
            in.n_cena0 += rate.total;
        }
    }
    in.n_celkombezzlsdph = in.n_celkomsdph;
    (by_card ? in.n_karta : in.n_prijate) = in.n_celkomsdph;
    return in;
}

// Works on its own copy. Unit prices keep their sign, so quantity times price still agrees with
// the negated total.
Skv returned_lines(Skv skv) {
    for (ReceiptLine& line : skv) {
        line.mnozstvo = -line.mnozstvo;
        line.celkomsdph = -line.celkomsdph;
    }
    return skv;
}

std::optional<DiscountSplit>
split_discount(const Skv& skv, const Decimal& discount,
               const std::function<std::optional<int>(const ReceiptLine&)>& level,
               ShareRounding rounding) {
    Decimal whole;
    std::array<std::optional<Decimal>, 3> sums;
    for (const ReceiptLine& line : skv) {
        if (line.zakazzlavy)
            continue;
        whole += line.celkomsdph;
        if (const std::optional<int> at = level(line))
            sums[*at] = sums[*at].value_or(Decimal()) + line.celkomsdph;
    }
    // Covers an empty list as well as totals that cancel out, and keeps the divisions below from
    // dividing by zero.
    if (whole.is_zero())
        return std::nullopt;
    DiscountSplit split;
    // A discount of 10.00 over three equal levels gives 3.33 each here, 9.99 in all; the other way
    // gives 3.33, 3.33 and 3.34.
    if (rounding == ShareRounding::each_alone) {
        for (int at = 0; at < 3; ++at)
            if (sums[at])
                split[at] = (discount / 100 * (*sums[at] / whole * 100)).rounded(2);
        return split;
    }
    const int last = sums[2] ? 2 : sums[1] ? 1 : 0;
    Decimal shared;
    for (int at = 0; at < 3; ++at) {
        if (!sums[at])
            continue;
        split[at] = at == last ? discount - shared : (discount * *sums[at] / whole).rounded(2);
        shared += *split[at];
    }
    return split;
}

QString item_description(const ReceiptLine& line, const QString& rule, int room,
                         const std::function<QString(const QString&)>& field) {
    QString text = " ";
    const auto add = [&](const QString& value) { text += field(value) + " "; };
    const auto name = [&] {
        QString words = field(line.druh);
        if (rule.contains('T'))
            words += " " + field(line.dopl_text);
        // Only the name is cut, to what the fields before it left: with room 10 and " A1 "
        // written, six characters remain. The lower bound of 0 matters because left() with a
        // negative count returns the whole string.
        text += words.left(std::max<qsizetype>(room - text.size(), 0));
    };
    if (rule.contains('1') || rule.contains('2')) {
        // The code field is chosen by position, the second character of the rule; a shorter rule
        // gives a null character that matches none.
        const QChar second = rule.size() > 1 ? rule[1] : QChar();
        if (second == u'O')
            add(line.objcis);
        else if (second == u'E')
            add(line.jkpov);
        else if (second == u'S')
            add(line.sklcis);
        if (rule.contains('2')) {
            if (rule.contains('K'))
                add(line.kp);
            if (rule.contains('O'))
                add(line.objcis);
            if (rule.size() > 2 && rule[2] == u'E')
                add(line.jkpov);
        }
        name();
    }
    if (rule.contains('3'))
        name();
    return text;
}

}  // namespace ravik

#include "ekasa/create_skv.h"

#include "frame/opendbf.h"
#include "schema/environment.h"
#include "schema/order_lines.h"

#include <algorithm>

namespace ravik {

Skv create_skv(const Context& context, const QString& order_number) {
    using namespace o_polozky;
    Skv skv;
    const Records lines =
        database_of(context, table)
            .select(table, zakazka.equals_trimmed(order_number.trimmed()), id_riadok.name());
    for (const Record& line : lines) {
        const Decimal rate = line.get(dan);
        ReceiptLine item{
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
        };
        skv.push_back(std::move(item));
    }
    return skv;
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
        if (found == rates.end())
            found = rates.insert(rates.end(), {line.dan, {}, line.dph_hlad});
        found->total += line.celkomsdph;
        in.n_celkomsdph += line.celkomsdph;
    }
    for (const Rate& rate : rates) {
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

Skv returned_lines(Skv skv) {
    for (ReceiptLine& line : skv) {
        line.mnozstvo = -line.mnozstvo;
        line.celkomsdph = -line.celkomsdph;
    }
    return skv;
}

}  // namespace ravik

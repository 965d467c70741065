#include "ekasa/create_skv.h"

#include "frame/opendbf.h"
#include "schema/environment.h"
#include "schema/order_lines.h"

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

}  // namespace ravik

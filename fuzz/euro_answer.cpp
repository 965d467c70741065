// The EURO register's answers: a PLU's readout record and the size of its PLU table. A record
// is read whole or refused, never read in part.

#include "harness.h"

#include "ekasa/euro.h"
#include "platform/core/code_page.h"

namespace ravik::fuzz {

std::vector<QByteArray> seeds() {
    return {QByteArray("Kniha;8580000000012;2;2.000;11.00"), QByteArray("Pr\xe1"
                                                                        "ca;;1;0;0"),
            QByteArray("Vec;;1;3 ks;9.00"), QByteArray(";;;;"), QByteArray("23000"),
            QByteArray("1e5 PLU")};
}

void take(const QByteArray& input) {
    const QString answer = decode(input);
    try {
        if (const std::optional<PluSale> sale = Euro::read_sale_record(answer)) {
            must(!sale->mnozstvo.is_zero(), "a sale that is kept has a quantity");
            must(sale->nazov.size() <= 24 && sale->ean.size() <= 13, "texts fit their columns");
        }
    } catch (const BadValue&) {  // A record that does not read whole.
    }
    try {
        Euro::read_table_size(answer);
    } catch (const BadValue&) {
    }
}

}  // namespace ravik::fuzz

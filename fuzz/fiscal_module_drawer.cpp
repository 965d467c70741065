// The printer's drawer figures: its replies to ESC "!V" and ESC "!P" (`fm_sts.bin` through the
// folder) and the info record's invoice turnover, here divided by NUL bytes. Every figure is a
// number that fits, or none is taken.

#include "harness.h"

#include "skl_fm/replies.h"

namespace ravik::fuzz {

std::vector<QByteArray> seeds() {
    const QByteArray counts = "V\r\n3\r\n1\r\n150.00\r\n-20.00\r\n";
    const QByteArray turnover = "P:480.50\r\n75.00\r\nx\r\n12.00\r\n";
    const char nul = '\0';
    return {counts + nul + turnover + nul + "0.00",
            QByteArray(counts).replace("\r\n", "\n") + nul + turnover + nul + "12.50",
            "V\r\n" + QByteArray(50, '9') + "\r\n" + nul + turnover + nul + "0"};
}

void take(const QByteArray& input) {
    const QList<QByteArray> parts = input.split('\0');
    DrawerFigures f;
    try {
        f = drawer_figures_of(parts.value(0), parts.value(1), QString::fromLatin1(parts.value(2)));
    } catch (const BadValue&) {  // A reply that does not read is refused whole.
        return;
    }
    must(f.podpora, "figures that were read are the device's");
    must(f.d_hot == f.zasuvka - f.vklad - f.vyber,
         "cash is the drawer less deposits and withdrawals");
    const Decimal limit = *Decimal::parse(u"1000000000000");
    for (const Decimal* figure :
         {&f.n_vklad, &f.n_vyber, &f.vklad, &f.vyber, &f.zasuvka, &f.d_karta, &f.d_sek, &f.d_fakt})
        must(figure->abs() < limit, "a figure fits", figure->text());
}

}  // namespace ravik::fuzz

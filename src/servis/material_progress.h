#pragma once

// How far each material line of an order has come, for the order's material overview.

#include "frame/context.h"

#include <QDate>

namespace ravik {

/// One material line of an order, as far as it has come: requested, ordered from the supplier,
/// received and issued.
struct MaterialProgress {
    int por_c = 0;  ///< Its place among the order's material lines, counting those of quantity 0.
    QString sklcis, druh, mer_jed;
    Decimal pozadovane;
    QString pozusername;
    DateTime pozdatcas;
    Decimal objednane;
    QString objvyst;
    QDate objvdatum;
    Decimal prijate;
    QString prijemka;
    QDate prijdatum;
    Decimal vydane;  ///< Issued and billed.
    QString vydajka;
    QDate vyddatum;
};

/// `natiahnidata`: the material lines of the order `order`, without its work and without lines of
/// quantity 0.
std::vector<MaterialProgress> material_progress(const Context& context, const QString& order);

}  // namespace ravik

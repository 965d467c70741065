#pragma once

#include "hlavna/frm_dialog.h"
#include "platform/core/decimal.h"

#include <QDate>

class QLineEdit;
class QTableWidget;

namespace ravik {

class OrderSession;

/// One material line of an order, as far as it has come: requested, ordered from the supplier,
/// received and issued.
struct MaterialProgress {
    int por_c = 0;  ///< Its place among the order's material lines, counting those of quantity 0.
    QString sklcis, druh, mer_jed;
    Decimal pozadovane;
    QString pozusername;
    QString pozdatcas;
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

/// `natiahnidata`: the material lines of the order, without its work and without lines of
/// quantity 0.
std::vector<MaterialProgress> material_progress(OrderSession& order);

/// `O_POLOBJ`, "Detailný prehľad položiek": how far each material line of the order has come. It
/// only reads.
class MaterialOverviewDialog : public Frm_dialog {
public:
    explicit MaterialOverviewDialog(OrderSession& order, QWidget* parent = nullptr);

private:
    void show_line(int row);

    std::vector<MaterialProgress> lines_;
    QTableWidget* table_;
    std::vector<QLineEdit*> boxes_;  ///< Four rows of quantity, date and document.
};

}  // namespace ravik

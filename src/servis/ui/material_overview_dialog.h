#pragma once

#include "hlavna/frm_dialog.h"
#include "servis/material_progress.h"

class QLineEdit;
class QTableWidget;

namespace ravik {

class OrderSession;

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

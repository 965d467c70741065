#pragma once

#include "frame/data_workspace.h"
#include "hlavna/frm_dialog.h"
#include "servis/vydajsl.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QTableWidget;

namespace ravik {

/// `V_VYDAJSL`: the transfer of material for a service order, in a workspace of its own.
class VydajslDialog : public Frm_dialog {
public:
    /// (order, source warehouse, coefficient or e-shop mark, target warehouse), each optional.
    VydajslDialog(const Context& caller, const Values& arguments, QWidget* parent = nullptr);

    Vydajsl& document() { return document_; }
    QComboBox& sources() const { return *source_; }
    QComboBox& targets() const { return *target_; }
    QLineEdit& order_box() const { return *order_; }
    QCheckBox& storno() const { return *storno_; }
    QTableWidget& lines() const { return *lines_; }

    /// The order typed or picked, validated with questions.
    void take_order();
    void pick_order();
    /// "Prevodka": writes the document; the window then starts the next one.
    void prevodka();

private:
    void fill_pickers();
    void show_lines();
    void take_quantities();

    DataWorkspace own_;
    Vydajsl document_;
    QLabel* number_;
    QComboBox* source_;
    QComboBox* target_;
    QLineEdit* order_;
    QLineEdit* serial_;
    QCheckBox* storno_;
    QTableWidget* lines_;
    bool filling_ = false;
};

}  // namespace ravik

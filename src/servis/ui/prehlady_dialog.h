#pragma once

#include "hlavna/frm_dialog.h"
#include "servis/prace.h"

class QComboBox;
class QTableWidget;

namespace ravik {

class ListPrinting;
class Txtdatum;

/// "Prehľady": the work and wage summaries of a period, by order, technician, guarantor's billing,
/// device category, repair type or cost centre, printable and exportable.
class PrehladyDialog : public Frm_dialog {
public:
    /// Without printing, the print button says that printing is not available.
    PrehladyDialog(const Context& context, ListPrinting* printing, QWidget* parent = nullptr);
    ~PrehladyDialog() override;

    /// Makes the summary that the kind box chooses, for the period of the date boxes.
    void zostav();
    void tlac();
    void export_data();

    QComboBox& kinds() const { return *kind_; }
    Txtdatum& from() const { return *from_; }
    Txtdatum& to() const { return *to_; }
    QTableWidget& grid() const { return *grid_; }

private:
    void show_rows();
    /// Orders are counted by hand-over, or by their finish while not handed over.
    bool within_period(const PraceOrder& order) const;

    const Context& context_;
    ListPrinting* printing_;
    QComboBox* kind_;
    Txtdatum* from_;
    Txtdatum* to_;
    QDate from_day_, to_day_;
    QTableWidget* grid_;
};

}  // namespace ravik

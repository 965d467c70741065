#pragma once

#include "hlavna/frm_dialog.h"
#include "platform/store/record.h"

namespace ravik {

class OrderSession;

/// `V_ZAK_DUDAJE`, "Doplňujúce údaje", or with `gspn_texts` `V_ZAK_TXTGSPN`, "Krátke texty GSPN":
/// they edit the order's `odudaje`, which the order's save stores. Without `editable` every text
/// box only shows; the lists stay usable.
class SupplementaryDialog : public Frm_dialog {
public:
    SupplementaryDialog(OrderSession& order, bool gspn_texts, bool editable,
                        QWidget* parent = nullptr);

private:
    Control& text(const ColumnInfo& column, const QString& label, int width,
                  std::function<bool()> on_leave = {});
    void pick_customer(bool partner);
    void look_up_town();

    OrderSession& order_;
    Record& data_;
    bool editable_;
};

}  // namespace ravik

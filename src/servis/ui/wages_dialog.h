#pragma once

#include "hlavna/frm_dialog.h"
#include "platform/store/cursor.h"
#include "servis/order_lines.h"

namespace ravik {

class OrderSession;

/// "Vykonané práce": the work lines of an order with who did them, their performance and wages.
/// Rows are neither added nor deleted; an edited row is stored as it is left, with its price with
/// VAT following its price.
class WagesDialog : public Frm_dialog {
public:
    explicit WagesDialog(OrderSession& order, QWidget* parent = nullptr);
    ~WagesDialog() override;

private:
    OrderLines rule_;
    std::unique_ptr<Cursor> lines_;
};

}  // namespace ravik

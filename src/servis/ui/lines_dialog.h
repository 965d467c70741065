#pragma once

#include "hlavna/frm_dialog.h"
#include "servis/order_lines.h"

class QTableWidget;

namespace ravik {

class OrderSession;
class Txtcislo;

/// `o_zak`: the order's lines of work and material, with a stock-card picker, quantity, price and
/// totals.
class LinesDialog : public Frm_dialog {
public:
    explicit LinesDialog(OrderSession& order, QWidget* parent = nullptr);

private:
    void pick_card();
    void add_line();
    void remove_line();
    void show_lines();

    OrderSession& order_;
    OrderLines lines_;
    QTableWidget* table_;
    QLabel* totals_;
    std::vector<qint64> shown_;  ///< The record number of each row.
    QString card_, name_;
    Decimal quantity_ = 1, price_;
    bool is_work_ = false;
};

}  // namespace ravik

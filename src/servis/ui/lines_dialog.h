#pragma once

#include "hlavna/frm_dialog.h"

class QTableWidget;

namespace ravik {

class OrderSession;
class Txtcislo;

/// `o_zak`: the order's lines of work and material, with a stock-card picker, quantity, price and
/// totals. In its wages mode it shows the work lines only, and adds none.
class LinesDialog : public Frm_dialog {
public:
    LinesDialog(OrderSession& order, bool wages, QWidget* parent = nullptr);

private:
    void pick_card();
    void add_line();
    void remove_line();
    void show_lines();

    OrderSession& order_;
    bool wages_;
    QTableWidget* table_;
    QLabel* totals_;
    std::vector<qint64> shown_;  ///< The record number of each row.
    QString card_, name_;
    Decimal quantity_ = 1, price_;
    bool is_work_ = false;
};

}  // namespace ravik

#pragma once

#include "forms/status_change.h"
#include "hlavna/frm_vypocet.h"

namespace ravik {

class OrderSession;

/// `v_zmstatus`, "Zmena statusu opravy", on the order that its form shows.
class StatusDialog : public Frm_vypocet {
public:
    explicit StatusDialog(OrderSession& order, QWidget* parent = nullptr);

private:
    bool akcia() override;
    void show_lists();
    void build_material_list();

    OrderSession& order_;
    StatusChange change_;
    QString technician_;
    QDate day_;
};

}  // namespace ravik

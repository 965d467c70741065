#pragma once

#include "hlavna/frm_dialog.h"

#include <memory>

class QButtonGroup;
class QLineEdit;
class QTableWidget;

namespace ravik {

class OrderSession;
class PortalModule;

/// `V_ZAKEXPLOG`, "História komunikácie": what the portal programs logged for the open order.
/// It is kept on the company's server only, so the window does not open on local tables.
class ZakexplogDialog : public Frm_dialog {
public:
    explicit ZakexplogDialog(OrderSession& order, QWidget* parent = nullptr);
    QTableWidget& grid() const { return *grid_; }
    /// Reads the log into the list; false, having said why, when it cannot be read.
    bool read_log();

protected:
    bool load() override { return read_log(); }

private:
    OrderSession& order_;
    QTableWidget* grid_;
};

/// `V_ZAK_HODNZAK`: the customer's rating of the repair, sent to the maker's portal.
class HodnzakDialog : public Frm_dialog {
public:
    HodnzakDialog(OrderSession& order, std::shared_ptr<PortalModule> portal,
                  QWidget* parent = nullptr);

    QButtonGroup& scores() const { return *scores_; }
    QLineEdit& comment() const { return *comment_; }
    /// "Odoslať do SONY".
    void odoslat();

private:
    OrderSession& order_;
    std::shared_ptr<PortalModule> portal_;
    QButtonGroup* scores_;
    QLineEdit* comment_;
};

}  // namespace ravik

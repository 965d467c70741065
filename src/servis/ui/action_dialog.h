#pragma once

#include "forms/repair_actions.h"
#include "hlavna/frm_dialog.h"

namespace ravik {

class OrderSession;

/// The one dialog of every order action: it asks for what the action's row names, and stores it
/// with what the action sets. It stays open after a refusal, with what was typed.
class ActionDialog : public Frm_dialog {
public:
    ActionDialog(OrderSession& order, const RepairAction& action, QWidget* parent = nullptr);

    bool has_stored() const { return has_stored_; }

private:
    bool store();

    OrderSession& order_;
    const RepairAction& action_;
    Record entered_;
    QLabel* note_ = nullptr;
    bool has_stored_ = false;
};

}  // namespace ravik

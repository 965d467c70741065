#pragma once

// The actions of an order's life that a dialog of their own carries out: finishing the repair,
// notifying the customer, handing the device over, sending it away and the like. One table says
// what each asks for and what it sets, so that one dialog serves them all.

#include "platform/core/control_state.h"
#include "platform/store/record.h"

#include <functional>
#include <span>

namespace ravik {

class OrderSession;

/// A field that an action asks for.
struct AskedField {
    enum Kind { Text, Memo, Date, DateTime, Money, List };

    QString column;  ///< Of `zakazka`.
    QString label;
    Kind kind = Text;
    bool is_required = false;
    /// What the field shows at first; without one, the order's value.
    std::function<Value(const OrderSession&)> proposal;
    /// What a list offers.
    std::function<Choices(const OrderSession&)> choices;
    /// Whether the order's form asks for it at all; without one, always.
    std::function<bool(const OrderSession&)> applies;
};

/// One order action, by the name of its dialog.
struct RepairAction {
    QString name;     ///< "v_oprukon".
    QString caption;  ///< The dialog's title, and the description of its history row.
    std::vector<AskedField> asks;
    /// What the action sets besides what it asked for.
    std::function<void(const OrderSession&, Record& values)> sets;
    /// A line that the dialog shows under the fields, such as what is left to pay.
    std::function<QString(const OrderSession&, const Record& entered)> note;
};

/// Every action that a menu row or a button of the order form opens by name.
std::span<const RepairAction> repair_actions();
/// Null when no action has that name; names are blind to case.
const RepairAction* repair_action(const QString& name);

/// What the action asks for on this order's form.
std::vector<AskedField> asked_fields(const OrderSession& order, const RepairAction& action);

/// What the dialog shows at first: the proposals, or the order's values.
Record proposed_values(const OrderSession& order, const RepairAction& action);

/// Stores the action on the order shown: what was entered, what the action sets, `lastch` and the
/// time of the change, and one history row, all in one transaction. Nothing is changed when it
/// cannot be stored, and the user is told why; false then.
bool perform(OrderSession& order, const RepairAction& action, const Record& entered);

/// What the customer still owes at the hand-over: the final price less the deposit.
Decimal left_to_pay(const OrderSession& order, const Record& entered);
/// The final price that the order's lines add up to; the estimate when it has none.
Decimal price_of_lines(const OrderSession& order);

}  // namespace ravik

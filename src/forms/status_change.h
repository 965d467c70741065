#pragma once

// `v_zmstatus`, "Zmena statusu opravy": the rules of the dialog that sets an order's state with
// its material status or its activity, and writes one history row.

#include "platform/core/control_state.h"

namespace ravik {

class OrderSession;

/// What the user chose.
struct StatusChange {
    QString state;
    QString material;  ///< The material status; ignored unless its list offers it.
    QString activity;  ///< Kept for the states that close the repair.
    /// The state whose material statuses the list offers; empty for `state`. The list is built
    /// again only when "P" or "R" is chosen, and keeps its status while another state is chosen.
    QString listed_for;
};

/// Which of the two lists the dialog shows for a state.
enum class StatusList { Material, Activity, None };

/// The states that the dialog offers, by the application type and `v_zarpre`.
Choices status_states(const OrderSession& order);
/// The material statuses offered for a state.
Choices material_statuses(const QString& state);
StatusList status_list_for(const OrderSession& order, const QString& state);
/// The activities of `v_activity`, in table order.
Choices status_activities(const OrderSession& order);
/// The technicians of `v_technik`, retired ones included, for "Zmenu vykonal".
Choices status_technicians(const OrderSession& order);

/// `akcia`: stores the change with its history row in one transaction, over other users' changes
/// and with the order's unsaved edits. False when it could not be stored; then nothing changed.
bool zapis_status(OrderSession& order, const StatusChange& change);

}  // namespace ravik

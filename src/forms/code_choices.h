#pragma once

// The fixed lists of codes, as the order form's combos and dialogs offer them.

#include "platform/core/control_state.h"
#include "schema/order_codes.h"

namespace ravik {

class OrderSession;

/// Each code with its name for people.
Choices choices_of(std::span<const CodeName> names);
inline Choices choices_of(std::initializer_list<CodeName> names) {
    return choices_of(std::span(names.begin(), names.size()));
}

/// The order states, and those of the extended warranty where `v_zarpre` is on.
Choices order_states_offered(const OrderSession& order);

}  // namespace ravik

#pragma once

#include "forms/ui/order_window.h"

namespace ravik {

/// A field of the order window and the keys that a person types into it.
struct FieldKeys {
    const ColumnInfo& field;
    QString keys;
};

/// Types into each field in turn, after tabbing to it as a person would. A field that the keyboard
/// never reaches fails the test, and the typing stops there.
void type_order(OrderWindow& window, std::initializer_list<FieldKeys> fields);

}  // namespace ravik

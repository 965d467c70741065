#pragma once

#include "forms/ui/order_window.h"

namespace ravik {

/// A field of the order window and the keys that a person types into it.
struct FieldKeys {
    FieldKeys(const ColumnInfo& column, QString keys)
        : field(column.name()), keys(std::move(keys)) {}
    /// A control that shows no column of its own.
    FieldKeys(const char* id, QString keys) : field(id), keys(std::move(keys)) {}

    QString field;
    QString keys;
};

/// Types into each field in turn, after tabbing to it as a person would. A field that the keyboard
/// never reaches fails the test, and the typing stops there.
void type_order(OrderWindow& window, std::initializer_list<FieldKeys> fields);

/// The window's menu "Zákazka", or null.
QMenu* order_menu(OrderWindow& window);

}  // namespace ravik

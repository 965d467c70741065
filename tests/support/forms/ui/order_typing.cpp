/*
 * Fills in the order window by keyboard alone, so a field that tabbing cannot reach counts as a
 * failure.
 */
#include "support/forms/ui/order_typing.h"

#include "support/ui/windows.h"

#include <QMenu>
#include <gtest/gtest.h>

namespace ravik {
namespace {

void tab_to(OrderWindow& window, const QString& id) {
    for (int presses = 0; presses < 60 && window.focused() != id; ++presses)
        type_keys("{Tab}");
    ASSERT_EQ(window.focused(), id);
}

}  // namespace

void type_order(OrderWindow& window, std::initializer_list<FieldKeys> fields) {
    for (const auto& [field, keys] : fields) {
        tab_to(window, field);
        // The fatal assertion returns from tab_to alone; without this check the keys would go into
        // whichever control has the focus.
        if (testing::Test::HasFatalFailure())
            return;
        type_keys(keys);
    }
}

QMenu* order_menu(OrderWindow& window) {
    for (auto* found : window.findChildren<QMenu*>()) {
        if (found->title() == "Zákazka")
            return found;
    }
    return nullptr;
}

}  // namespace ravik

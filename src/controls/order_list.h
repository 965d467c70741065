#pragma once

#include "controls/browse_setup.h"
#include "platform/core/clock.h"

namespace ravik {

/// The list of service orders: its columns, views, conditions and colours. The caller adds the
/// detail form. The clock must outlive the window.
BrowseSetup order_list(const Clock& clock);

}  // namespace ravik

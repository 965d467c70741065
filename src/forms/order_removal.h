#pragma once

#include "platform/store/database.h"

namespace ravik {

/// Marks as deleted what hangs on a deleted order: its lines, document row, notes, attachments,
/// portal log and supplementary data. Its number may be drawn again, and the next order must not
/// inherit them. The change history stays.
void remove_order_dependents(Database& database, const QString& order_number);

}  // namespace ravik

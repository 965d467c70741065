#pragma once

#include "forms/order_dialogs.h"
#include "frame/form_registry.h"

namespace ravik {

class RecordPrinting;

/// Adds "zakazka", the plain order form. Its arguments: the order number as text (empty: the
/// newest order), "N" to begin a new order, and optionally the folder or database of an archive
/// to show the order from. Each call opens a window of its own and answers at once.
///
/// The registry, the dialogs and the printing must outlive every window opened; without printing,
/// the windows say that printing is not available.
void register_order_forms(FormRegistry& registry, const OrderDialogs& dialogs,
                          RecordPrinting* printing = nullptr);

}  // namespace ravik

#pragma once

#include "forms/order_dialogs.h"
#include "frame/form_registry.h"

namespace ravik {

class RecordPrinting;

/// Adds "zakazka", the plain order form. Its arguments: the order number as text (empty: the
/// newest order), "N" to begin a new order, optionally the folder or database of an archive to
/// show the order from, and true to wait until the window is closed. Each call opens a window of
/// its own and, unless it is to wait, answers at once.
///
/// "v_zakazerp" takes the same arguments and begins its new orders as a customer's cash register.
/// Either shows a stored order in the configuration that the order was taken in.
///
/// The registry, the dialogs and the printing must outlive every window opened; without printing,
/// the windows say that printing is not available.
///
/// It adds the lists that the form opens by name too (`register_service_lists`).
void register_order_forms(FormRegistry& registry, const OrderDialogs& dialogs,
                          RecordPrinting* printing = nullptr);

/// "v_nstatzo" (the state and the progress status; answers the progress digit),
/// "v_iris" (the stored code after "0,", false, the set's letter; answers the code, null on
/// cancel), the fault-code lists "v_sebzavady", "v_etazavady", "v_dapzavady", "v_mczavady" and
/// "v_samzavady" (the current code; answer the one picked), the read-only registers "v_clist" and
/// "v_zariad", and "e_htmbrow" (a web address, or the text of a page, opened in the browser)
/// unless one is there.
void register_service_lists(FormRegistry& registry);

}  // namespace ravik

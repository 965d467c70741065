#pragma once

// The windows of an order's actions, lines, state, history and supplementary data.

#include <memory>

namespace ravik {

class FormRegistry;
class OrderDialogs;
class PortalModule;

/// Every order action by its dialog's name ("v_oprukon" ...), "o_zak" and "o_zakmzdy", the state
/// "v_zmstatus", the history "v_zardet", the locations "v_lochist", "v_zak_dudaje",
/// "v_zak_txtgspn", the import "v_zakimp", "e_openurl", the material issue "v_vydajsl" (its
/// opening arguments), the line prices "prepceny", the portal's log "v_zakexplog" and rating
/// "v_zak_hodnzak", and those that this edition lacks, which say that they are not available.
/// Without a portal module, the portal's calls say it is not installed.
void register_repair_dialogs(OrderDialogs& dialogs, std::shared_ptr<PortalModule> portal = nullptr);

/// "v_zardet" outside an order form: (anything, serial number[, device-type mode]). It opens the
/// orders through the registry's "zakazka", which must outlive it. "v_vydajsl" as in a form, and
/// the delivery-run planning "rozvozy".
void register_repair_forms(FormRegistry& forms);

}  // namespace ravik

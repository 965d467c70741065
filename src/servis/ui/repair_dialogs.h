#pragma once

// The windows of an order's actions, lines, state, history and supplementary data.

namespace ravik {

class FormRegistry;
class OrderDialogs;

/// Every order action by its dialog's name ("v_oprukon" ...), "o_zak" and "o_zakmzdy", the state
/// "v_zmstatus", the history "v_zardet", the locations "v_lochist", "v_zak_dudaje",
/// "v_zak_txtgspn", the import "v_zakimp", "e_openurl", and those that this edition lacks, which
/// say that they are not available.
void register_repair_dialogs(OrderDialogs& dialogs);
/// "v_zardet" outside an order form: (anything, serial number[, device-type mode]). It opens the
/// orders through the registry's "zakazka", which must outlive it.
void register_repair_forms(FormRegistry& forms);

}  // namespace ravik

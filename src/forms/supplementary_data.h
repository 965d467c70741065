#pragma once

// The supplementary data of an order: its one row of `v_zakaz_dudaje`, which the dialogs
// "Doplňujúce údaje" and "Krátke texty GSPN" edit in `EditFlags::odudaje` and the save stores.

#include "platform/core/control_state.h"
#include "platform/store/record.h"

namespace ravik {

class OrderSession;
class Database;

/// `odudaje` for the order shown: the one held already when it is this order's, so that what was
/// typed survives; otherwise the stored row, or a blank one with the order's number.
Record& prepare_odudaje(OrderSession& order);

/// The town of the first postcode that begins with `typed`; an empty postcode looks nothing up.
std::optional<QString> town_of_postcode(Database& database, const QString& typed);

/// The authorisation requests of the list "Autorizačný kód".
Choices authorisation_codes();
/// The hidden list of the confirmation's reason.
Choices confirmation_codes();
/// "A1" for an order that holds no code yet; a code held already stays.
void propose_authorisation(Record& odudaje);

/// The end customer from a walk-in customer or a partner row, into `odudaje`.
void take_end_customer(Record& odudaje, const Record& customer, bool is_partner);

}  // namespace ravik

#pragma once

// The customer's name, address and contacts, kept in the same columns wherever an order's
// customer is written down.

#include "schema/service_types.h"

/// A table that keeps a customer says `using namespace customer` and lists these columns.
namespace ravik::customer {
using namespace types;

/// Firm or surname.
inline constexpr Column<QString> firma{"firma", text(50), "Firma / priezvisko"};
/// First name, or the firm's contact.
inline constexpr Column<QString> meno{"meno", text(30), "Meno"};
/// Street and house number.
inline constexpr Column<QString> adresa{"adresa", text(50), "Adresa"};
/// Postcode, as "811 01".
inline constexpr Column<QString> psc{"psc", text(6), "PSČ"};
/// Town.
inline constexpr Column<QString> mesto{"mesto", text(40), "Mesto"};
/// Phone.
inline constexpr Column<QString> telefon{"telefon", text(30), "Telefón"};
/// E-mail address.
inline constexpr Column<QString> e_mail{"e_mail", text(100), "E-mail"};

}  // namespace ravik::customer

#pragma once

// The register of business partners, which all modules share.

#include "schema/service_types.h"

namespace ravik {

/// Business partners.
namespace partner {
using namespace types;
inline constexpr auto table = "partner";
/// The key.
inline constexpr Column<QString> partner{"partner", partner_key, "Kód"};
/// The firm's name.
inline constexpr Column<QString> nazov{"nazov", text(50), "Názov"};
/// The contact, or the rest of the name.
inline constexpr Column<QString> meno{"meno", text(30), "Meno"};
/// Street and house number.
inline constexpr Column<QString> adresa{"adresa", text(50), "Adresa"};
/// Postcode.
inline constexpr Column<QString> psc{"psc", text(6), "PSČ"};
/// Town.
inline constexpr Column<QString> mesto{"mesto", text(40), "Mesto"};
/// Country.
inline constexpr Column<QString> stat{"stat", text(30), "Štát"};
/// The company id.
inline constexpr Column<QString> ico{"ico", text(12), "IČO"};
/// The tax id.
inline constexpr Column<QString> dic{"dic", text(12), "DIČ"};
/// The VAT id.
inline constexpr Column<QString> drc{"drc", text(15), "IČ DPH"};
/// Phone.
inline constexpr Column<QString> telefon{"telefon", text(30), "Telefón"};
/// Fax.
inline constexpr Column<QString> telefax{"telefax", text(30), "Fax"};
/// E-mail address.
inline constexpr Column<QString> e_mail{"e_mail", text(100), "E-mail"};
/// The partner agrees to notices by e-mail.
inline constexpr Column<bool> email_send{"email_send", logical, "Posielať e-maily"};
/// The partner must not be contacted.
inline constexpr Column<bool> zakaz_tel{"zakaz_tel", logical, "Neoslovovať"};
/// The web code of all its orders.
inline constexpr Column<QString> kod_www{"kod_www", text(13), "Prístupový kód www"};
/// The kind; a customer's ends with "D".
inline constexpr Column<QString> druh_part{"druh_part", text(2), "Druh"};
/// The partner that is invoiced for it.
inline constexpr Column<QString> famiesto{"famiesto", partner_key, "Fakturačné miesto"};
/// The open balance.
inline constexpr Column<Decimal> dlh{"dlh", number(12, 2), "Dlh"};
/// When the row was last saved.
inline constexpr Column<DateTime> caszmeny{"caszmeny", date_time, "Zmenené"};
/// Who saved it last.
inline constexpr Column<QString> uzivatel{"uzivatel", login_key, "Zmenil"};
}  // namespace partner

}  // namespace ravik

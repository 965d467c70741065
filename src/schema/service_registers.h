#pragma once

// What the service remembers from one order to the next.

#include "schema/service_types.h"

namespace ravik {

/// Devices that have been in for repair. A serial number may repeat.
namespace v_zariad {
using namespace types;
inline constexpr auto table = "v_zariad";
/// The serial number.
inline constexpr Column<QString> vyr_cislo{"vyr_cislo", serial_key, "Výrobné číslo"};
/// The device type.
inline constexpr Column<QString> typ{"typ", device_type_key, "Typ zariadenia"};
}  // namespace v_zariad

/// Walk-in customers.
namespace v_zakaznik {
using namespace types;
inline constexpr auto table = "v_zakaznik";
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
/// Fax.
inline constexpr Column<QString> telefax{"telefax", text(30), "Fax"};
/// E-mail address.
inline constexpr Column<QString> e_mail{"e_mail", text(100), "E-mail"};
}  // namespace v_zakaznik

/// The black list of serial numbers.
namespace v_clist {
using namespace types;
inline constexpr auto table = "v_clist";
/// The serial number.
inline constexpr Column<QString> vyr_cislo{"vyr_cislo", serial_key, "Výrobné číslo"};
/// The day it was listed.
inline constexpr Column<QDate> datum{"datum", date, "Dátum"};
/// Why.
inline constexpr Column<QString> popis{"popis", text(200), "Dôvod"};
}  // namespace v_clist

/// Orders that have been moved to an archive.
namespace s_zakarc {
using namespace types;
inline constexpr auto table = "s_zakarc";
/// The order number.
inline constexpr Column<QString> zakazka{"zakazka", order_key, "Číslo SL"};
/// Its intake.
inline constexpr Column<DateTime> datum{"datum", date_time, "Dátum príjmu"};
/// Its repair type.
inline constexpr Column<QString> typopravy{"typopravy", text(1), "Typ opravy"};
/// When the repair was finished.
inline constexpr Column<DateTime> dat_ukon{"dat_ukon", date_time, "Ukončená dňa"};
/// The archive that holds it.
inline constexpr Column<QString> archiv{"archiv", text(8), "Archív"};
/// The serial number.
inline constexpr Column<QString> vyr_cislo{"vyr_cislo", serial_key, "Výrobné číslo"};
/// The maker.
inline constexpr Column<QString> vyrobca{"vyrobca", text(20), "Výrobca"};
/// The device type.
inline constexpr Column<QString> typ{"typ", device_type_key, "Typ zariadenia"};
/// The kind of device.
inline constexpr Column<QString> druh{"druh", text(35), "Druh"};
/// The device category.
inline constexpr Column<QString> garkat{"garkat", category_key, "Kategória"};
/// Who repaired it.
inline constexpr Column<QString> id_technik{"id_technik", technician_key, "Technik"};
}  // namespace s_zakarc

/// Requests for service, from which orders are made.
namespace v_zakpoz {
using namespace types;
inline constexpr auto table = "v_zakpoz";
/// The key.
inline constexpr Column<QString> id_poz{"id_poz", text(10), "Požiadavka"};
/// The order that was made from it.
inline constexpr Column<QString> zakazka{"zakazka", order_key, "Číslo SL"};
/// When that was.
inline constexpr Column<DateTime> zak_datum{"zak_datum", date_time, "Zákazka zo dňa"};
/// `closed` once the order is saved.
inline constexpr Column<QString> stav{"stav", text(1), "Stav"};
/// When it was asked for.
inline constexpr Column<DateTime> datum{"datum", date_time, "Dátum"};
/// The day asked for.
inline constexpr Column<DateTime> termin{"termin", date_time, "Termín"};
/// The repair type.
inline constexpr Column<QString> typopravy{"typopravy", text(1), "Typ opravy"};
/// The asking partner.
inline constexpr Column<QString> partner{"partner", partner_key, "Partner"};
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
/// The serial number.
inline constexpr Column<QString> vyr_cislo{"vyr_cislo", serial_key, "Výrobné číslo"};
/// The device type.
inline constexpr Column<QString> typ{"typ", device_type_key, "Typ zariadenia"};
/// The kind of device.
inline constexpr Column<QString> druh{"druh", text(35), "Druh"};
/// The way of transport.
inline constexpr Column<QString> doprvyd{"doprvyd", transport_key, "Doprava"};
/// A note.
inline constexpr Column<QString> poznamka{"poznamka", memo, "Poznámka"};
inline constexpr auto closed = "U";
}  // namespace v_zakpoz

}  // namespace ravik

#pragma once

// What the service remembers from one order to the next.

#include "schema/customer_columns.h"
#include "schema/zakazka.h"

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

/// Customers' fiscal cash registers, one row per register. The order form only ever adds a row,
/// with the first order of a DKP; the rest is kept up by the register's own dialog.
namespace part_kasy {
using namespace types;
inline constexpr auto table = "part_kasy";
/// The customer who owns the register.
inline constexpr Column<QString> partner{"partner", partner_key, "Partner"};
/// The register's tax code. The order form takes 17 digits; the table is shared with programs
/// outside this system, whose codes may be longer, and keeps them whole.
inline constexpr Column<QString> dkp{"dkp", text(20), "DKP"};
/// The device type.
inline constexpr Column<QString> typ{"typ", device_type_key, "Typ"};
/// The seal number.
inline constexpr Column<QString> plomba{"plomba", text(20), "Plomba"};
/// The serial number.
inline constexpr Column<QString> vyr_cislo{"vyr_cislo", serial_key, "Výrobné číslo"};
/// The serial number of the register's fiscal memory.
inline constexpr Column<QString> vcfp{"vcfp", text(20), "Výr. č. FP"};
/// The premises where it is used, their address and the registered seat.
inline constexpr Column<QString> prevadzka{"prevadzka", text(30), "Prevádzka"};
inline constexpr Column<QString> padresa{"padresa", text(30), "Adresa prevádzky"};
inline constexpr Column<QString> psidlo{"psidlo", text(30), "Sídlo"};
inline constexpr Column<QDate> datprihlas{"datprihlas", date, "Dátum prihlásenia"};
/// A register with a date here is deregistered: the lookups pass it by.
inline constexpr Column<QDate> datodhlas{"datodhlas", date, "Dátum odhlásenia"};
inline constexpr Column<QDate> lastservis{"lastservis", date, "Posledný servis"};
inline constexpr Column<QDate> nextservis{"nextservis", date, "Ďalší servis"};
}  // namespace part_kasy

/// Walk-in customers.
namespace v_zakaznik {
using namespace types;
using namespace customer;
inline constexpr auto table = "v_zakaznik";
/// Fax.
inline constexpr Column<QString> telefax{"telefax", text(30), "Fax"};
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

/// Orders that have been moved to an archive: what finds them again, and where they are.
namespace s_zakarc {
using namespace types;
inline constexpr auto table = "s_zakarc";
// The order's own columns, as the order has them.
using zakazka::zakazka, zakazka::datum, zakazka::typopravy, zakazka::dat_ukon, zakazka::vyr_cislo,
    zakazka::vyrobca, zakazka::typ, zakazka::druh, zakazka::garkat, zakazka::id_technik;
/// The archive that holds it.
inline constexpr Column<QString> archiv{"archiv", text(8), "Archív"};
}  // namespace s_zakarc

/// Requests for service, from which orders are made.
namespace v_zakpoz {
using namespace types;
using namespace customer;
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

#pragma once

// Who repairs: technicians, the firm's own centres and outside services.

#include "schema/service_types.h"

namespace ravik {

/// Technicians.
namespace v_technik {
using namespace types;
inline constexpr auto table = "v_technik";
/// The key: the user's initials.
inline constexpr Column<QString> id_technik{"id_technik", technician_key, "Kód"};
/// The name.
inline constexpr Column<QString> technik{"technik", text(30), "Meno"};
/// Where the technician works.
inline constexpr Column<QString> stredisko{"stredisko", centre_key, "Stredisko"};
/// The technician's warehouse.
inline constexpr Column<QString> sklad{"sklad", warehouse_key, "Sklad"};
/// No longer works here.
inline constexpr Column<bool> vyradeny{"vyradeny", logical, "Vyradený"};
/// Works at the reception.
inline constexpr Column<bool> lprijem{"lprijem", logical, "Prijímací technik"};
/// Drives deliveries.
inline constexpr Column<bool> lvodic{"lvodic", logical, "Vodič"};
/// May not change an order's state or type.
inline constexpr Column<bool> lzakstatus{"lzakstatus", logical, "Zákaz zmeny stavu"};
/// May not change an order's dates.
inline constexpr Column<bool> lzakdatum{"lzakdatum", logical, "Zákaz zmeny dátumov"};
/// May use the makers' portals.
inline constexpr Column<bool> elkom{"elkom", logical, "Portály výrobcov"};
/// The wage as a percentage of performance.
inline constexpr Column<Decimal> perc_vykon{"perc_vykon", number(6, 2), "Mzda % z výkonu"};

// Totals that the wage summary leaves here
/// Wages.
inline constexpr Column<Decimal> mzda{"mzda", money, "Mzda"};
/// Performance.
inline constexpr Column<Decimal> vykon{"vykon", money, "Výkon"};
/// Material used.
inline constexpr Column<Decimal> material{"material", money, "Materiál"};
/// Work billed.
inline constexpr Column<Decimal> praca{"praca", money, "Práca"};
/// How many orders, or hours, are counted.
inline constexpr Column<Decimal> zahrnute{"zahrnute", number(10, 2), "Zahrnuté"};
/// Hours worked.
inline constexpr Column<Decimal> hodiny{"hodiny", number(10, 2), "Hodiny"};
}  // namespace v_technik

/// The firm's own service centres.
namespace v_servs {
using namespace types;
inline constexpr auto table = "v_servs";
/// The code that locations begin with.
inline constexpr Column<QString> kod_serv{"kod_serv", centre_key, "Kód"};
/// The cost centre.
inline constexpr Column<QString> stredisko{"stredisko", centre_key, "Stredisko"};
/// The name.
inline constexpr Column<QString> firma{"firma", text(50), "Názov"};
/// Street and house number.
inline constexpr Column<QString> adresa{"adresa", text(50), "Adresa"};
/// Town.
inline constexpr Column<QString> mesto{"mesto", text(40), "Mesto"};
/// The centre as a partner.
inline constexpr Column<QString> partner{"partner", partner_key, "Partner"};
/// Devices are repaired there.
inline constexpr Column<bool> lservis{"lservis", logical, "Servis"};
/// Not offered for new orders.
inline constexpr Column<bool> lnozobraz{"lnozobraz", logical, "Neponúkať"};
/// The logins that may receive orders there; empty for everybody.
inline constexpr Column<QString> users{"users", text(200), "Používatelia"};
/// It takes orders from the web portal.
inline constexpr Column<bool> lweb{"lweb", logical, "Web"};
}  // namespace v_servs

/// External services, and sources of imported orders.
namespace v_servisy {
using namespace types;
inline constexpr auto table = "v_servisy";
/// The key.
inline constexpr Column<QString> id_servis{"id_servis", service_key, "Kód"};
/// The name.
inline constexpr Column<QString> servis{"servis", text(50), "Názov"};
/// The kind of service; "I" a source of imported orders.
inline constexpr Column<QString> druhexser{"druhexser", text(1), "Druh"};
/// How its orders are imported: "WRV" the web portal, "WZI" the repair requests and "QTM" the
/// customer's import on the central server, "DIR" files, "SIG", "SAM", "PNL" and "LGL" the makers'
/// portals, any other code the partner's own database.
inline constexpr Column<QString> sposob{"sposob", text(3), "Spôsob prenosu"};
/// The service as a partner.
inline constexpr Column<QString> partner{"partner", partner_key, "Partner"};
/// The guarantor whose orders it sends.
inline constexpr Column<QString> id_garant{"id_garant", guarantor_key, "Garant"};
/// The route that leads to it.
inline constexpr Column<QString> rozvoz{"rozvoz", text(4), "Linka rozvozu"};
}  // namespace v_servisy

}  // namespace ravik

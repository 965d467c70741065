#pragma once

// The lists that an order's fields are picked from.

#include "schema/service_types.h"

namespace ravik {

/// Device types.
namespace v_typy {
using namespace types;
inline constexpr auto table = "v_typy";
/// The key, in capitals.
inline constexpr Column<QString> typ{"typ", device_type_key, "Typ"};
/// The kind of device.
inline constexpr Column<QString> druh{"druh", text(35), "Druh"};
/// The maker.
inline constexpr Column<QString> vyrobca{"vyrobca", text(20), "Výrobca"};
/// The device category.
inline constexpr Column<QString> garkat{"garkat", category_key, "Kategória"};
/// Who repairs such devices; empty for nobody in particular.
inline constexpr Column<QString> technik{"technik", technician_key, "Technik"};
/// Not repaired under warranty.
inline constexpr Column<bool> lzakzaruka{"lzakzaruka", logical, "Zákaz záručných opráv"};
/// An order needs the device's identifier.
inline constexpr Column<bool> limei{"limei", logical, "Povinné IMEI"};
/// A cash register.
inline constexpr Column<bool> lfiserp{"lfiserp", logical, "Registračná pokladnica"};
/// "V" when such devices are exchanged, not repaired.
inline constexpr Column<QString> vymena{"vymena", text(1), "Výmena"};
/// Where the printed service manual is.
inline constexpr Column<QString> servmanual{"servmanual", text(60), "Servisný manuál"};
/// Where the one on a disc is.
inline constexpr Column<QString> cdmanual{"cdmanual", text(60), "Manuál na CD"};
/// Where the user's manual is.
inline constexpr Column<QString> usermanual{"usermanual", text(60), "Návod na obsluhu"};
/// Where the price list of spare parts is.
inline constexpr Column<QString> cenniknd{"cenniknd", text(60), "Cenník ND"};
}  // namespace v_typy

/// Ways of transport, other than in person.
namespace v_preprava {
using namespace types;
inline constexpr auto table = "v_preprava";
/// The code that an order stores.
inline constexpr Column<QString> doprvyd{"doprvyd", transport_key, "Kód"};
/// The name.
inline constexpr Column<QString> popis{"popis", text(30), "Popis"};
/// The firm's own vans do it.
inline constexpr Column<bool> lrozv{"lrozv", logical, "Vlastný rozvoz"};
/// On which route.
inline constexpr Column<QString> rozvoz{"rozvoz", text(4), "Linka rozvozu"};
/// The stock card that it is billed by.
inline constexpr Column<QString> skl_cislo{"skl_cislo", stock_key, "Skladové číslo"};
}  // namespace v_preprava

/// What can have been done to a closed order.
namespace v_activity {
using namespace types;
inline constexpr auto table = "v_activity";
/// The code that an order stores.
inline constexpr Column<QString> id_act{"id_act", text(3), "Kód"};
/// The name.
inline constexpr Column<QString> activity{"activity", text(30), "Aktivita"};
}  // namespace v_activity

/// Sellers.
namespace v_predajca {
using namespace types;
inline constexpr auto table = "v_predajca";
/// The name.
inline constexpr Column<QString> predajca{"predajca", text(50), "Predajca"};
}  // namespace v_predajca

/// Ready texts for the fault description.
namespace v_poruchy {
using namespace types;
inline constexpr auto table = "v_poruchy";
/// The text.
inline constexpr Column<QString> popis{"popis", text(100), "Závada"};
}  // namespace v_poruchy

/// Ready texts for the accessories.
namespace v_prisl {
using namespace types;
inline constexpr auto table = "v_prisl";
/// The text.
inline constexpr Column<QString> popis{"popis", text(100), "Príslušenstvo"};
}  // namespace v_prisl

/// The fault codes of guarantors that do not use IRIS.
namespace v_zavady {
using namespace types;
inline constexpr auto table = "v_zavady";
/// The picker that offers the code, such as "v_sebzavady".
inline constexpr Column<QString> zoznam{"zoznam", text(12), "Zoznam"};
/// The code.
inline constexpr Column<QString> kod{"kod", text(20), "Kód"};
/// What it means.
inline constexpr Column<QString> nazov{"nazov", text(100), "Názov"};
/// The manual that it comes from; empty for all.
inline constexpr Column<QString> servmanual{"servmanual", text(60), "Servisný manuál"};
}  // namespace v_zavady

/// Slovak postcodes.
namespace psc {
using namespace types;
inline constexpr auto table = "psc";
/// The postcode, as "811 01".
inline constexpr Column<QString> psc{"psc", text(6), "PSČ"};
/// The town.
inline constexpr Column<QString> obec{"obec", text(40), "Obec"};
/// The Czech postcodes, which have the same columns.
inline constexpr auto czech_table = "psc_cz";
}  // namespace psc

/// Groups of stock cards.
namespace v_kateg {
using namespace types;
inline constexpr auto table = "v_kateg";
/// The key.
inline constexpr Column<QString> skupina{"skupina", text(6), "Skupina"};
/// The name.
inline constexpr Column<QString> text{"text", types::text(40), "Názov"};
}  // namespace v_kateg

/// Device models.
namespace mrt_phil {
using namespace types;
inline constexpr auto table = "mrt_phil";
/// The model's number.
inline constexpr Column<QString> model_numb{"model_numb", text(20), "Model"};
}  // namespace mrt_phil

/// Vehicles.
namespace s_vozidlo {
using namespace types;
inline constexpr auto table = "s_vozidlo";
/// The serial number.
inline constexpr Column<QString> vyr_cislo{"vyr_cislo", serial_key, "Výrobné číslo"};
/// The licence plate.
inline constexpr Column<QString> spz{"spz", text(10), "EČV"};
/// The type.
inline constexpr Column<QString> typ{"typ", device_type_key, "Typ"};
/// The owner.
inline constexpr Column<QString> partner{"partner", partner_key, "Partner"};
}  // namespace s_vozidlo

}  // namespace ravik

#pragma once

// The service module's report catalogue, and what its layouts read besides the order.

#include "platform/core/settings.h"
#include "schema/service_types.h"

namespace ravik {

/// The report catalogue of the service module: one row for each report that it prints.
namespace servrepo {
using namespace types;
inline constexpr auto table = "servrepo";
// The report names of the variants 1 to 6.
inline constexpr Column<QString> report1{"report1", text(20), "Zostava 1"};
inline constexpr Column<QString> report2{"report2", text(20), "Zostava 2"};
inline constexpr Column<QString> report3{"report3", text(20), "Zostava 3"};
inline constexpr Column<QString> report4{"report4", text(20), "Zostava 4"};
inline constexpr Column<QString> report5{"report5", text(20), "Zostava 5"};
inline constexpr Column<QString> report6{"report6", text(20), "Zostava 6"};
/// The name looked up for any other variant.
inline constexpr Column<QString> reportname{"reportname", text(20), "Názov zostavy"};
/// "L": a label layout; anything else: a report.
inline constexpr Column<QString> reporttype{"reporttype", text(1), "Druh"};
/// Runs through the report listener.
inline constexpr Column<bool> rpbh9{"rpbh9", logical, "Cez listener"};
/// What people call the report.
inline constexpr Column<QString> text{"text", types::text(60), "Popis"};
/// The print cursor that the preparation makes.
inline constexpr Column<QString> cielalias{"cielalias", types::text(20), "Cieľový alias"};
/// How the data are prepared: 1 the form's rows, 2 a program and a query, 3 a stored query,
/// 4 a program; anything else: the host makes the print cursor.
inline constexpr Column<int> typdat{"typdat", number(1), "Príprava dát"};
/// Handed to the payroll application's data programs.
inline constexpr Column<int> cislo{"cislo", number(5), "Číslo"};
/// The registered preparation that kinds 2 and 4 run.
inline constexpr Column<QString> programfox{"programfox", types::text(60), "Program"};
/// The stored query of kind 3, or its script when there is a source.
inline constexpr Column<QString> programsql{"programsql", memo, "SQL"};
/// The source table of kinds 2 and 3.
inline constexpr Column<QString> zdrojalias{"zdrojalias", types::text(20), "Zdrojový alias"};
// Report-variable lines, NAME=value, of the variants 1 to 4.
inline constexpr Column<QString> prem1{"prem1", memo, "Premenné 1"};
inline constexpr Column<QString> prem2{"prem2", memo, "Premenné 2"};
inline constexpr Column<QString> prem3{"prem3", memo, "Premenné 3"};
inline constexpr Column<QString> prem4{"prem4", memo, "Premenné 4"};
/// The data fields may be shifted vertically.
inline constexpr Column<bool> vertposun{"vertposun", logical, "Vertikálny posun"};
/// The form's filter is not passed to the preparation.
inline constexpr Column<bool> lnotwhere{"lnotwhere", logical, "Bez filtra"};
/// The letters of the lists and forms that offer it: "P" an order's sheets, "Z" lists of orders.
inline constexpr Column<QString> skupina{"skupina", types::text(10), "Skupina"};
}  // namespace servrepo

/// Where the QR code of the sheet points: this address, "?id_www=" and the order's web code.
inline constexpr Setting<QString> v_qrweb{"v_qrweb", "",
                                          "The address of the order's web page, for its QR code.",
                                          "Adresa stránky zákazky (QR kód)"};

}  // namespace ravik

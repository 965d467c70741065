#pragma once

// The code tables of IRIS, the makers' common coding of faults and repairs.

#include "platform/store/column.h"

namespace ravik::iris_codes {
using namespace types;

inline constexpr auto irischy = "irischy";    ///< Defects.
inline constexpr auto irisddap = "irisddap";  ///< Defects of the DAP set.
inline constexpr auto iriscond = "iriscond";  ///< Conditions.
inline constexpr auto iriskodr = "iriskodr";  ///< First main symptom codes.
inline constexpr auto iriskods = "iriskods";  ///< Second main symptom codes.
inline constexpr auto iriskody = "iriskody";  ///< Symptoms.
inline constexpr auto irisosec = "irisosec";  ///< Areas of a device.
inline constexpr auto irissec = "irissec";    ///< Sections of a device.
inline constexpr auto irisnet = "irisnet";    ///< Sections of a fault that is not technical.
inline constexpr auto irisopr = "irisopr";    ///< Repairs.

/// The code.
inline constexpr Column<QString> kod{"kod", text(4), "Kód"};
/// The area: the key of `irisosec`, and where a section lies.
inline constexpr Column<QString> oblast{"oblast", text(3), "Oblasť"};
/// The Slovak name.
inline constexpr Column<QString> nazov{"nazov", text(80), "Názov"};
/// The Czech name.
inline constexpr Column<QString> nazov_cz{"nazov_cz", text(80), "Názov česky"};
/// The English name.
inline constexpr Column<QString> nazov_en{"nazov_en", text(80), "Názov anglicky"};
/// Holds "CE", "DAP" or both: the Philips sets that have the code.
inline constexpr Column<QString> cphilips{"cphilips", text(8), "Sady Philips"};
/// Holds the letters of the other sets that have it: "B" the standard one, "W", "S".
inline constexpr Column<QString> irceced{"irceced", text(4), "Sady"};
/// A symptom's first main code.
inline constexpr Column<QString> irisr{"irisr", text(1), "Hlavný kód 1"};
/// A symptom's second main code.
inline constexpr Column<QString> iriss{"iriss", text(1), "Hlavný kód 2"};

}  // namespace ravik::iris_codes

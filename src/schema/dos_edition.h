#pragma once

// The data of the older DOS edition: how its tables are found and converted, and what they hold.

#include "platform/core/settings.h"
#include "platform/store/table.h"

namespace ravik {

/// The conversion table: one row for each table of the DOS edition.
namespace data29 {
using namespace types;
inline constexpr char table[] = "data29";
/// The DOS edition's file, in its data folder.
inline constexpr Column<QString> daba{"daba", text(12), "Súbor DOS"};
/// The table's name in this edition, in capitals; empty: the file is not converted.
inline constexpr Column<QString> malias{"malias", text(20), "Tabuľka"};
/// The description of the table.
inline constexpr Column<QString> nazov{"nazov", text(40), "Názov"};
/// "P" or "J": only for companies of that kind of bookkeeping; empty for both.
inline constexpr Column<QString> podm{"podm", text(1), "Účtovníctvo"};
/// The letter of its module.
inline constexpr Column<QString> apl{"apl", text(1), "Modul"};
/// The company's table that the conversion fills; empty: none.
inline constexpr Column<QString> alias30{"alias30", text(20), "Cieľová tabuľka"};
/// The name of the converted copy when no table is filled.
inline constexpr Column<QString> alias29{"alias29", text(20), "Pracovná tabuľka"};
/// The DOS edition's column names, divided by commas,
inline constexpr Column<QString> stpolia{"stpolia", text(120), "Pôvodné stĺpce"};
/// and their names in this edition, in the same order.
inline constexpr Column<QString> npolia{"npolia", text(120), "Nové stĺpce"};
/// The key whose duplicates are set aside before loading; empty: none.
inline constexpr Column<QString> primkey{"primkey", text(40), "Kľúč"};
}  // namespace data29

/// The folder that the DOS edition keeps its data in.
inline constexpr Setting<QString> e_doszdroj{
    "e_doszdroj", "C:\\RAVIK", "The DOS edition's data folder.", "Adresár údajov verzie pre DOS"};

/// A table of the DOS edition as it lies on disk: the name of its file and its columns. Text is
/// in code page 895, and a memo lies in the DBT file of the same name.
struct DosLayout {
    QString file;
    Fields fields;
};

/// The layouts of the DOS edition's files that the conversion table names.
const std::vector<DosLayout>& dos_layouts();

}  // namespace ravik

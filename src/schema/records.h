#pragma once

// What saving and numbering keep: stamps, histories, notes, update ids and reserved numbers.

#include "schema/catalogue.h"

namespace ravik {

/// Who made a row and who changed it last. A table may have any of these; a save fills them.
namespace stamps {
using namespace types;
inline constexpr Column<DateTime> casvytvor{"casvytvor", date_time, "Vytvorené"};  ///< Made at.
inline constexpr Column<QString> vytvoril{"vytvoril", text(20), "Vytvoril"};       ///< Made by.
inline constexpr Column<DateTime> caszmeny{"caszmeny", date_time, "Zmenené"};      ///< Changed at.
inline constexpr Column<QString> uzivatel{"uzivatel", text(20), "Zmenil"};         ///< Changed by.
}  // namespace stamps

/// `fields`, followed by the four stamps.
Fields with_stamps(Fields fields);

/// The columns of every change history: one row a save.
namespace history {
using namespace types;
inline constexpr Column<DateTime> datum{"datum", date_time, "Dátum a čas"};     ///< Saved at.
inline constexpr Column<QString> username{"username", text(20), "Používateľ"};  ///< Saved by.
inline constexpr Column<QString> kluc{"kluc", text(30), "Záznam"};  ///< Key of the saved row.
inline constexpr Column<QString> zmeny{"zmeny", memo, "Zmeny"};     ///< A line a changed column.
inline constexpr Column<QString> popis{"popis", memo, "Popis"};     ///< What happened.
inline constexpr Column<QString> dovody{"dovody", memo, "Dôvody"};  ///< Why.
}  // namespace history

/// The columns of every table of internal notes.
namespace notes {
using namespace types;
inline constexpr Column<QString> kluc{"kluc", text(30), "Záznam"};        ///< Key of the noted row.
inline constexpr Column<QString> poznamka{"poznamka", memo, "Poznámka"};  ///< The note.
}  // namespace notes

/// The declaration of one table's history, such as "zakazka_hist", indexed by `kluc`.
TableDeclaration history_table(const QString& name, const QString& caption);
/// The same for its notes.
TableDeclaration notes_table(const QString& name, const QString& caption);

/// Document numbers that workstations hold for records not saved yet.
namespace autcisl {
using namespace types;
inline constexpr const char* table = "autcisl";
inline constexpr Column<QString> doklad{"doklad", text(10), "Doklad"};    ///< Document number.
inline constexpr Column<QString> ine{"ine", text(10), "Druhé číslo"};     ///< Second series.
inline constexpr Column<QString> oth{"oth", text(10), "Tretie číslo"};    ///< Third series.
inline constexpr Column<QString> typobratu{"typobratu", text(6), "Typ"};  ///< Kind of document.
inline constexpr Column<bool> blok{"blok", logical, "Držané"};            ///< Held, or released.
inline constexpr Column<int> primcislo{"primcislo", integer, "Poradie"};  ///< Reservation's id.
inline constexpr Column<DateTime> datcas{"datcas", date_time, "Vydané"};  ///< First drawn at.
}  // namespace autcisl

/// The id of each alias's last local save.
namespace updatetable {
using namespace types;
inline constexpr const char* table = "updatetable";
inline constexpr Column<QString> ctable{"ctable", text(20), "Tabuľka"};         ///< The alias.
inline constexpr Column<QString> id_update{"id_update", text(10), "Uloženie"};  ///< New each save.
}  // namespace updatetable

void declare_records(Catalogue& catalogue);

}  // namespace ravik

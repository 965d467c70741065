#pragma once

// What the browse window offers: views, conditions, and the conditions chosen.

#include "schema/catalogue.h"

namespace ravik {

/// The catalogue of filter conditions. A column "nazov_" + language holds a translated name.
namespace podmienky {
using namespace types;
inline constexpr auto table = "podmienky";
inline constexpr Column<QString> kod{"kod", text(5), "Kód"};         ///< In lower case.
inline constexpr Column<QString> nazov{"nazov", text(50), "Názov"};  ///< Its name.
inline constexpr Column<QString> pole{"pole", text(12), "Pole"};     ///< The column tested.
/// What stands between the column and the value.
inline constexpr Column<QString> operator_{"operator", text(4), "Operátor"};
/// A fixed text, in place of the generated one.
inline constexpr Column<QString> vyrazslk{"vyrazslk", text(50), "Pevný text"};
/// A fixed expression, in place of the generated one.
inline constexpr Column<QString> vyrazfox{"vyrazfox", memo, "Pevný výraz"};
/// A fixed default value.
inline constexpr Column<QString> defavalue{"defavalue", text(40), "Predvolená hodnota"};
/// The type of the value: "C" text, "N", "F", "I" or "Y" number, "L" logical, "D" date.
inline constexpr Column<QString> typpola{"typpola", text(1), "Typ hodnoty"};
/// An expression that gives the default value.
inline constexpr Column<QString> defaprem{"defaprem", text(60), "Výraz hodnoty"};
/// It is in force from the start.
inline constexpr Column<bool> defacheck{"defacheck", logical, "Zapnutá"};
/// It is offered only while this expression holds.
inline constexpr Column<QString> podmienka{"podmienka", memo, "Ponúka sa, ak"};
/// Groups conditions.
inline constexpr Column<QString> kategoria{"kategoria", text(20), "Kategória"};
/// What edits it in the condition window: see `condition_element`.
inline constexpr Column<QString> prvok{"prvok", text(20), "Prvok"};
}  // namespace podmienky

/// `podmienky::prvok`. Any other name asks for a value of the condition's type.
namespace condition_element {
inline constexpr auto period = "vyberobdobia";
inline constexpr auto technician = "vyb_technik";
inline constexpr auto guarantor = "vyb_garant";
inline constexpr auto order_state = "vyb_stav";
inline constexpr auto repair_type = "vyb_typopravy";
}  // namespace condition_element

/// The catalogue of views. A column "text_" + language holds a translated caption.
namespace ecomitem {
using namespace types;
inline constexpr auto table = "ecomitem";
inline constexpr auto all = "ALL";      ///< As a table, every table; as a view, all rows.
inline constexpr auto deleted = "DEL";  ///< The view of the deleted rows.
/// The browsed table.
inline constexpr Column<QString> kmendbf{"kmendbf", types::text(20), "Tabuľka"};
/// The view's code, which also names the code table of its tree.
inline constexpr Column<QString> zobrdbf{"zobrdbf", types::text(20), "Pohľad"};
/// The caption; "{rrrr}", "{rrrr-1}" or "{rrrr-2}" stands for a year.
inline constexpr Column<QString> text{"text", types::text(50), "Názov"};
inline constexpr Column<QString> image{"image", types::text(20), "Ikona"};  ///< The icon's name.
/// The column that the tree filters, which the code table has too. Empty: no tree.
inline constexpr Column<QString> pole{"pole", types::text(12), "Pole stromu"};
/// The code table's column that names a node.
inline constexpr Column<QString> poletext{"poletext", types::text(12), "Text stromu"};
/// It is offered only while this expression holds.
inline constexpr Column<QString> podmienka{"podmienka", memo, "Ponúka sa, ak"};
/// The code list of its conditions.
inline constexpr Column<QString> defapodm{"defapodm", types::text(200), "Podmienky"};
}  // namespace ecomitem

/// The conditions of one list screen: a work cursor, and so not in the catalogue.
namespace pompodm {
using namespace types;
inline constexpr auto table = "pompodm";
inline constexpr Column<QString> podm_slk{"podm_slk", text(50)};    ///< As people read it.
inline constexpr Column<QString> podm_fox{"podm_fox", memo};        ///< The expression.
inline constexpr Column<QString> podm_sql{"podm_sql", memo};        ///< The same for a server.
inline constexpr Column<bool> pouzit{"pouzit", logical};            ///< It is in force.
inline constexpr Column<QString> pole{"pole", text(12)};            ///< The column tested.
inline constexpr Column<QString> nazovpola{"nazovpola", text(20)};  ///< That column, for people.
inline constexpr Column<QString> operator_{"operator", text(4)};    ///< Between column and value.
inline constexpr Column<QString> hodnota{"hodnota", text(40)};      ///< The value compared.
inline constexpr Column<int> poradie{"poradie", number(2)};         ///< An order number.
inline constexpr Column<QString> farba{"farba", text(1)};           ///< "H" brown, "B", "G" or "R".
inline constexpr Column<bool> povinne{"povinne", logical};          ///< It cannot be switched off.
inline constexpr Column<bool> cidefault{"cidefault", logical};      ///< It came from the code list.
inline constexpr Column<bool> neukazovat{"neukazovat", logical};    ///< The list leaves it out.
inline constexpr Column<bool> tree{"tree", logical};                ///< The tree wrote it.
inline constexpr Column<QString> kod{"kod", text(5)};               ///< Its code in `podmienky`.
inline constexpr Column<QString> objekt{"objekt", text(10)};        ///< The element that wrote it.

/// A work cursor of these columns, called `alias`.
Table structure(const QString& alias);
}  // namespace pompodm

/// The code list of the order list's view of all rows.
inline constexpr auto order_conditions =
    "NEVYD,HOTOV,POTER,URG,ZARUK,DNES,OBD,stav,typop,zodp,tech,gar";

}  // namespace ravik

#pragma once

// The chart definitions that the lists offer.

#include "schema/service_types.h"

namespace ravik {

/// The charts of a list, one row per chart; a chart is kept per user by its source alias.
namespace grafy {
using namespace types;
inline constexpr auto table = "grafy";
/// The chart's code, also the alias of its data and the key of a user's saved chart.
inline constexpr Column<QString> kod{"kod", text(20), "Kód"};
inline constexpr Column<QString> nazov{"nazov", text(40), "Názov"};
/// A read-only SELECT that gives the data: the first column the labels, every further one a
/// series. The list's conditions join its own WHERE, or stand before its grouping.
inline constexpr Column<QString> programsql{"programsql", memo, "Dotaz SQL"};
/// Instead of the query: the name of an action that the list registered to prepare the data.
inline constexpr Column<QString> programfox{"programfox", text(40), "Program"};
// The defaults of a new chart; zero keeps the chart's own.
inline constexpr Column<int> charttype{"charttype", number(4), "Typ grafu"};
inline constexpr Column<int> type{"type", number(6), "Druh grafu"};
inline constexpr Column<int> elevation{"elevation", number(4), "Výška pohľadu"};
inline constexpr Column<int> rotation{"rotation", number(4), "Otočenie"};
inline constexpr Column<int> barshape{"barshape", number(2), "Tvar stĺpcov"};
inline constexpr Column<QString> ghlavicka{"ghlavicka", text(60), "Nadpis"};
inline constexpr Column<QString> gpata{"gpata", text(60), "Päta"};
inline constexpr Column<bool> lhlavicka{"lhlavicka", logical, "Zobraziť nadpis"};
inline constexpr Column<bool> lpata{"lpata", logical, "Zobraziť pätu"};
inline constexpr Column<bool> llegenda{"llegenda", logical, "Zobraziť legendu"};
/// The chart of the orders by state.
inline constexpr auto orders_by_state = "zakstav";
}  // namespace grafy

}  // namespace ravik

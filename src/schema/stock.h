#pragma once

// What the service needs of the stock module.

#include "platform/core/settings.h"
#include "schema/service_types.h"

namespace ravik {

/// Stock cards: spare parts and kinds of work.
namespace druh_skl {
using namespace types;
inline constexpr auto table = "druh_skl";
/// The key.
inline constexpr Column<QString> skl_cislo{"skl_cislo", stock_key, "Skladové číslo"};
/// The name.
inline constexpr Column<QString> druh{"druh", text(60), "Názov"};
/// The rest of the name.
inline constexpr Column<QString> dopl_nazov{"dopl_nazov", text(40), "Doplnkový názov"};
/// The maker's code.
inline constexpr Column<QString> objcis{"objcis", text(25), "Objednávacie číslo"};
/// The barcode.
inline constexpr Column<QString> jkpov{"jkpov", text(20), "EAN"};
/// The group of cards.
inline constexpr Column<QString> skupina{"skupina", text(6), "Skupina"};
/// The unit.
inline constexpr Column<QString> mer_jed{"mer_jed", text(4), "MJ"};
/// The sale price without VAT.
inline constexpr Column<Decimal> p_ci{"p_ci", money, "Cena"};
/// The sale price with VAT.
inline constexpr Column<Decimal> p_cdi{"p_cdi", money, "Cena s DPH"};
/// The VAT rate.
inline constexpr Column<Decimal> dan{"dan", number(5, 2), "DPH %"};
/// The quantity in stock.
inline constexpr Column<Decimal> stav{"stav", quantity, "Stav"};
/// The last supplier.
inline constexpr Column<QString> pos_dod{"pos_dod", partner_key, "Dodávateľ"};
/// Work, not material.
inline constexpr Column<bool> praca{"praca", logical, "Práca"};
/// The kind of work.
inline constexpr Column<QString> typprace{"typprace", text(1), "Typ práce"};
/// The wage for a unit.
inline constexpr Column<Decimal> mzda{"mzda", money, "Mzda"};
/// Work that does not count as performance.
inline constexpr Column<bool> nievykon{"nievykon", logical, "Nie je výkon"};
}  // namespace druh_skl

/// Stock documents.
namespace skl_dokl {
using namespace types;
inline constexpr auto table = "skl_dokl";
/// The key.
inline constexpr Column<QString> id_dl{"id_dl", text(10), "Doklad"};
/// The number that people see.
inline constexpr Column<QString> dod_list{"dod_list", text(10), "Dodací list"};
/// The day.
inline constexpr Column<QDate> datum{"datum", date, "Dátum"};
/// "P" a receipt, "V" an issue.
inline constexpr Column<QString> pr_vyd{"pr_vyd", text(1), "Smer"};
/// The kind of movement.
inline constexpr Column<QString> druh_poh{"druh_poh", text(3), "Druh pohybu"};
/// The warehouse.
inline constexpr Column<int> sklad{"sklad", number(3), "Sklad"};
/// The order that it serves.
inline constexpr Column<QString> zakazka{"zakazka", order_key, "Číslo SL"};
/// The partner.
inline constexpr Column<QString> partner{"partner", partner_key, "Partner"};
/// The cost centre.
inline constexpr Column<QString> stredisko{"stredisko", centre_key, "Stredisko"};
/// The device's serial number.
inline constexpr Column<QString> inykluc{"inykluc", serial_key, "Iný kľúč"};
/// What its lines cost.
inline constexpr Column<Decimal> nak_cena{"nak_cena", money, "Nákupná cena"};
/// 1 while it may not be changed.
inline constexpr Column<int> blok{"blok", number(1), "Uzamknutý"};
/// Posted into the journal.
inline constexpr Column<bool> zauct{"zauct", logical, "Zaúčtovaný"};
}  // namespace skl_dokl

/// The lines of the supplier orders. The stock module keeps them where a company has it, and the
/// service only reads them, so the table is not made by this program.
namespace o_polvyst {
using namespace types;
inline constexpr auto table = "o_polvyst";
/// The supplier order.
inline constexpr Column<QString> obj_cislo{"obj_cislo", text(10), "Objednávka"};
/// The stock card.
inline constexpr Column<QString> skl_cislo{"skl_cislo", stock_key, "Skladové číslo"};
/// The receipt that brought it in.
inline constexpr Column<QString> real_dokl{"real_dokl", text(10), "Príjemka"};
/// The day of that receipt.
inline constexpr Column<QDate> real_datum{"real_datum", date, "Prijaté dňa"};
/// The quantity received.
inline constexpr Column<Decimal> real_mnoz{"real_mnoz", quantity, "Prijaté množstvo"};
}  // namespace o_polvyst

// With both on, closing an order in the stock application locks its stock documents, and opening
// it again unlocks them.
inline constexpr Setting<bool> s_uzamk{"s_uzamk", false, "Stock documents may be locked.",
                                       "Uzamykanie dokladov"};
inline constexpr Setting<bool> s_uzamza{"s_uzamza", false,
                                        "Closing an order locks its stock documents.",
                                        "Uzamknutie dokladov so zákazkou"};

}  // namespace ravik

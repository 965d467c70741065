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
/// The second price level without VAT.
inline constexpr Column<Decimal> p_cii{"p_cii", money, "Cena II"};
/// The same with VAT.
inline constexpr Column<Decimal> p_cdii{"p_cdii", money, "Cena II s DPH"};
/// The third price level without VAT.
inline constexpr Column<Decimal> p_ciii{"p_ciii", money, "Cena III"};
/// The same with VAT.
inline constexpr Column<Decimal> p_cdiii{"p_cdiii", money, "Cena III s DPH"};
/// The stock below which it is ordered.
inline constexpr Column<Decimal> minstav{"minstav", quantity, "Minimálny stav"};
/// The stock of an outside warehouse.
inline constexpr Column<Decimal> stsklext{"stsklext", quantity, "Externý stav"};
/// The web groups it is shown in, divided by commas.
inline constexpr Column<QString> wskupina{"wskupina", text(100), "Webové skupiny"};
/// The web group it is shown in first.
inline constexpr Column<QString> wskmain{"wskmain", text(20), "Hlavná webová skupina"};
/// 1 while the e-shop shows it among the top items.
inline constexpr Column<int> wtop{"wtop", number(1), "TOP"};
/// 1 while the e-shop shows it as new.
inline constexpr Column<int> wnew{"wnew", number(1), "Novinka"};
/// It was last seen on the e-shop.
inline constexpr Column<bool> wcompare{"wcompare", logical, "Na webe"};
/// 1 keeps it off the e-shop.
inline constexpr Column<int> excludecen{"excludecen", number(1), "Mimo webu"};
/// 1 for a card no longer in use.
inline constexpr Column<int> nepouzivat{"nepouzivat", number(1), "Nepoužívať"};
/// The weight of a unit.
inline constexpr Column<Decimal> vaha{"vaha", number(10, 3), "Váha"};
/// 1 while it is on sale.
inline constexpr Column<int> shvypredaj{"shvypredaj", number(1), "Výpredaj"};
/// 1 while it is in an action.
inline constexpr Column<int> shakcia{"shakcia", number(1), "Akcia"};
/// The maker.
inline constexpr Column<QString> vyrobca{"vyrobca", text(30), "Výrobca"};
/// Where it lies.
inline constexpr Column<QString> location{"location", text(30), "Umiestnenie"};
/// The name on a receipt.
inline constexpr Column<QString> textecr{"textecr", text(40), "Text pokladnice"};
/// A text for the e-shop.
inline constexpr Column<QString> rezerva1{"rezerva1", text(30), "Rezerva 1"};
/// Another.
inline constexpr Column<QString> rezerva2{"rezerva2", text(30), "Rezerva 2"};
/// A third, also a code of `s_rezerva3`.
inline constexpr Column<QString> rezerva3{"rezerva3", text(30), "Rezerva 3"};
/// The units in a package.
inline constexpr Column<Decimal> balenie{"balenie", quantity, "Balenie"};
/// Its number on the e-shop.
inline constexpr Column<QString> wskl_cislo{"wskl_cislo", text(30), "Webové číslo"};
/// The VAT level: 0 the zero rate, 1 the reduced `dph1`, 2 the standard `dph2`.
inline constexpr Column<int> dph_hlad{"dph_hlad", number(1), "Hladina DPH"};
/// The recycling fee of a unit.
inline constexpr Column<Decimal> rpe{"rpe", money, "RP"};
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
/// The warehouse; of a transfer, the one that it takes from.
inline constexpr Column<QString> sklad{"sklad", warehouse_key, "Sklad"};
/// The warehouse that a transfer moves into.
inline constexpr Column<QString> csklad{"csklad", warehouse_key, "Do skladu"};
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

/// The lines of the stock documents. A transfer moves the quantity of its lines of kind "V" from the
/// document's `sklad` into its `csklad`.
namespace skl_poh {
using namespace types;
inline constexpr auto table = "skl_poh";
/// The document.
inline constexpr Column<QString> id_dl{"id_dl", skl_dokl::id_dl.type(), "Doklad"};
/// The stock card.
inline constexpr Column<QString> skl_cislo{"skl_cislo", stock_key, "Skladové číslo"};
/// The quantity; below 0 on a returned line.
inline constexpr Column<Decimal> mnozstvo{"mnozstvo", quantity, "Množstvo"};
/// The purchase price of a unit.
inline constexpr Column<Decimal> nak_cena{"nak_cena", money, "Nákupná cena"};
/// The sale price of a unit without VAT.
inline constexpr Column<Decimal> pr_cena{"pr_cena", money, "Predajná cena"};
/// The kind of line: "P" a receipt, "V" an issue.
inline constexpr Column<QString> pr_vyd{"pr_vyd", text(1), "Smer"};
/// The warehouses, as on the document.
inline constexpr Column<QString> sklad{"sklad", warehouse_key, "Sklad"};
inline constexpr Column<QString> csklad{"csklad", warehouse_key, "Do skladu"};
/// The VAT rate.
inline constexpr Column<Decimal> dan{"dan", number(5, 2), "DPH %"};
/// The movement key; a line booked to an order carries the order's number.
inline constexpr Column<QString> kluc{"kluc", text(10), "Kľúč"};
}  // namespace skl_poh

/// The purchase prices at which the issued quantities left the stock, for each line of an issue.
namespace skl_pnc {
using namespace types;
inline constexpr auto table = "skl_pnc";
inline constexpr Column<QString> id_dl{"id_dl", skl_dokl::id_dl.type(), "Doklad"};
inline constexpr Column<QString> skl_cislo{"skl_cislo", stock_key, "Skladové číslo"};
inline constexpr Column<Decimal> mnozstvo{"mnozstvo", quantity, "Množstvo"};
inline constexpr Column<Decimal> nak_cena{"nak_cena", money, "Nákupná cena"};
}  // namespace skl_pnc

/// The warehouses.
namespace sklady {
using namespace types;
inline constexpr auto table = "sklady";
inline constexpr Column<QString> sklad{"sklad", warehouse_key, "Sklad"};
inline constexpr Column<QString> nazov{"nazov", text(30), "Názov"};
/// The warehouse into which material moves for the orders.
inline constexpr auto orders = "XXX";
/// The warehouse of the goods blocked for orders.
inline constexpr auto blocked = "RRR";
}  // namespace sklady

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

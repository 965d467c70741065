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
/// The fourth free text, whose caption is a setting.
inline constexpr Column<QString> rezerva4{"rezerva4", text(30), "Rezerva 4"};
/// The last purchase price.
inline constexpr Column<Decimal> pos_ncena{"pos_ncena", money, "Posledná nákupná cena"};
/// The average purchase price.
inline constexpr Column<Decimal> prie_ncena{"prie_ncena", money, "Priemerná nákupná cena"};
/// The calculated price.
inline constexpr Column<Decimal> kalk_cena{"kalk_cena", money, "Kalkulovaná cena"};
/// The day of the last receipt.
inline constexpr Column<QDate> pos_prijem{"pos_prijem", date, "Posledný príjem"};
/// The customs code.
inline constexpr Column<QString> kp{"kp", text(10), "Colný kód"};
/// The company's own product.
inline constexpr Column<bool> vlvyrobok{"vlvyrobok", logical, "Vlastný výrobok"};
/// The quantity reserved.
inline constexpr Column<Decimal> rezervacia{"rezervacia", quantity, "Rezervácia"};
/// How many units an order from the supplier takes.
inline constexpr Column<Decimal> koefobj{"koefobj", number(10, 3), "Koeficient objednávky"};
/// The factor to the second unit.
inline constexpr Column<Decimal> koefmj2{"koefmj2", number(10, 4), "Koeficient MJ2"};
/// The second unit.
inline constexpr Column<QString> mer_jed2{"mer_jed2", text(4), "MJ2"};
/// The stock in the order warehouse "XXX" and in the blocking warehouse "RRR", which every company
/// has; the stock module adds a column "stav" + code for each of its other warehouses.
inline constexpr Column<Decimal> stavxxx{"stavxxx", quantity, "Stav na zákazkách"};
inline constexpr Column<Decimal> stavrrr{"stavrrr", quantity, "Stav blokovaný"};
/// When the card was last saved, and when its prices last changed.
inline constexpr Column<DateTime> caszmeny{"caszmeny", date_time, "Zmenené"};
inline constexpr Column<DateTime> pos_zmena{"pos_zmena", date_time, "Zmena ceny"};
/// How full the server fills the pages of the cards, in per cent: the rest is room for the
/// recomputation of the levels, which may rewrite every card, to write each in its own page.
inline constexpr int page_fill = 50;
/// Columns of the stock module that the service only passes between a head office and its
/// branches: the markups of the three price levels, the cards that go with it or replace it, its
/// second unit and the coefficients of ordering and costing, its flags of ordering and stock
/// checking, the origin, its colour and size group, its VAT kind and its shelf life.
inline constexpr ColumnInfo exchanged[] = {
    {"prir_i", number(8, 2), "Prirážka I"},
    {"prir_ii", number(8, 2), "Prirážka II"},
    {"prir_iii", number(8, 2), "Prirážka III"},
    {"kluc", text(10), "Kľúč"},
    {"sklady", text(100), "Sklady"},
    {"pripoj", stock_key, "Pripojená karta"},
    {"pripoj2", stock_key, "Druhá pripojená karta"},
    {"nahrada", stock_key, "Náhrada"},
    {"o_plu", number(10), "PLU"},
    {"err", number(1), "Chyba"},
    {"optstav", quantity, "Optimálny stav"},
    {"typkarty", text(1), "Typ karty"},
    {"koefkalkmn", number(12, 4), "Koeficient kalkulácie"},
    {"neobjednat", number(1), "Neobjednávať"},
    {"nekontstav", number(1), "Nekontrolovať stav"},
    {"kraj_pov", text(3), "Krajina pôvodu"},
    {"id_skvel", number(10), "Veľkosti a farby"},
    {"zakazzlavy", number(1), "Zákaz zľavy"},
    {"doba_spot", number(5), "Doba spotreby"},
    {"dph_tp", text(2), "Druh DPH"},
};
}  // namespace druh_skl

/// Warehouses. "XXX" is the order warehouse, into which material is moved for orders, and "RRR"
/// the blocking warehouse; each warehouse has its stock column "stav" + code in `druh_skl`.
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

/// EAN codes of the cards, several for a card: one for each size, colour or package.
namespace druh_skl_ean {
using namespace types;
inline constexpr auto table = "druh_skl_ean";
inline constexpr Column<QString> skl_cislo{"skl_cislo", stock_key, "Skladové číslo"};
inline constexpr Column<QString> ean{"ean", text(20), "EAN"};
/// The size and colour that the code stands for.
inline constexpr Column<QString> sizecolor{"sizecolor", text(20), "Veľkosť a farba"};
/// The units of the card in one unit of the code.
inline constexpr Column<Decimal> koefmn{"koefmn", number(12, 4), "Koeficient"};
inline constexpr Column<QString> mer_jed{"mer_jed", text(4), "MJ"};
inline constexpr Column<Decimal> stav{"stav", quantity, "Stav"};
inline constexpr Column<QString> popis{"popis", text(60), "Popis"};
inline constexpr Column<QDate> datum{"datum", date, "Dátum"};
inline constexpr Column<Decimal> vaha{"vaha", number(10, 3), "Váha"};
}  // namespace druh_skl_ean

/// The keys of the sales touch screen: the card groups and cards that each key stands for.
namespace s_rvkdirkeys {
using namespace types;
inline constexpr auto table = "s_rvkdirkeys";
/// The group of keys, and the key's place in it.
inline constexpr Column<QString> skskup{"skskup", text(20), "Skupina"};
inline constexpr Column<int> cissk{"cissk", number(5), "Číslo skupiny"};
inline constexpr Column<int> cistl{"cistl", number(5), "Číslo tlačidla"};
inline constexpr Column<QString> texttl{"texttl", text(40), "Text"};
/// The card or code that the key enters.
inline constexpr Column<QString> kodtl{"kodtl", text(30), "Kód"};
/// The colours of its text and of its face.
inline constexpr Column<int> farbatl{"farbatl", number(10), "Farba textu"};
inline constexpr Column<int> farbapi{"farbapi", number(10), "Farba pozadia"};
inline constexpr Column<QString> sklad{"sklad", text(10), "Sklad"};
}  // namespace s_rvkdirkeys

namespace types {
/// The key of a stock movement.
inline constexpr FieldType movement_key = text(10);
}  // namespace types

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
/// "P" a receipt, "V" an issue, "R" a transfer from `sklad` to `csklad`.
inline constexpr Column<QString> pr_vyd{"pr_vyd", text(1), "Smer"};
/// The kind of movement: "01" a receipt by a transfer, "05" an issue by one.
inline constexpr Column<QString> druh_poh{"druh_poh", text(3), "Druh pohybu"};
/// The warehouse.
inline constexpr Column<QString> sklad{"sklad", sklady::sklad.type(), "Sklad"};
/// The target warehouse of a transfer.
inline constexpr Column<QString> csklad{"csklad", sklady::sklad.type(), "Cieľový sklad"};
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
/// Empty while the document is in the current period; the closing marks it with the period.
inline constexpr Column<QString> archiv{"archiv", text(4), "Archív"};
/// The sale total without VAT.
inline constexpr Column<Decimal> pr_cena{"pr_cena", money, "Predajná cena"};
/// The sale total with VAT.
inline constexpr Column<Decimal> pr_cenadph{"pr_cenadph", money, "Predajná cena s DPH"};
/// The invoice that billed it; empty while it is not billed.
inline constexpr Column<QString> faktura{"faktura", text(24), "Faktúra"};
/// 1 once the document has been exchanged with the head office or a branch.
inline constexpr Column<int> export_{"export", number(1), "Odoslaný"};
inline constexpr Column<QString> mena{"mena", text(3), "Mena"};
/// The delivery mark.
inline constexpr Column<QString> rozvoz{"rozvoz", text(3), "Rozvoz"};
inline constexpr Column<QString> obj_cislo{"obj_cislo", text(10), "Objednávka"};
/// The document's discount in per cent.
inline constexpr Column<Decimal> zlava{"zlava", number(5, 2), "Zľava"};
/// Columns of the stock module that the service only passes between a head office and its
/// branches: the till and the delivery route, transport and trade terms, and who made and changed
/// it when.
inline constexpr ColumnInfo exchanged[] = {
    {"kasa", text(3), "Pokladnica"},
    {"id_rozvoz", text(10), "Rozvozný list"},
    {"hmot", number(10, 3), "Hmotnosť"},
    {"kurz", number(10, 4), "Kurz"},
    {"citlac", number(3), "Počet tlačí"},
    {"poznamka", memo, "Poznámka"},
    {"vytvoril", login_key, "Vytvoril"},
    {"casvytvor", date_time, "Vytvorené"},
    {"caszmeny", date_time, "Zmenené"},
    {"uzivatel", login_key, "Zmenil"},
    {"nak_cenad", money, "Nákupná cena v mene"},
    {"jcd", text(30), "JCD"},
    {"datpovol", date, "Dátum povolenia"},
    {"reg_urc", text(2), "Regionálne určenie"},
    {"dod_podm", text(3), "Dodacie podmienky"},
    {"druh_dopr", text(2), "Druh dopravy"},
    {"druh_obch", text(2), "Druh obchodu"},
    {"lpozn", logical, "Tlačiť poznámku"},
};
}  // namespace skl_dokl

/// The lines of stock documents. A negative issue is a return; the issuing lines of a transfer
/// have the kind "V".
namespace skl_poh {
using namespace types;
inline constexpr auto table = "skl_poh";
inline constexpr Column<QString> id_dl{"id_dl", skl_dokl::id_dl.type(), "Doklad"};
inline constexpr Column<QString> skl_cislo{"skl_cislo", stock_key, "Skladové číslo"};
inline constexpr Column<Decimal> mnozstvo{"mnozstvo", quantity, "Množstvo"};
inline constexpr Column<Decimal> nak_cena{"nak_cena", number(14, 4), "Nákupná cena"};
inline constexpr Column<Decimal> pr_cena{"pr_cena", number(14, 4), "Predajná cena"};
inline constexpr Column<Decimal> pr_cenadph{"pr_cenadph", money, "Predajná cena s DPH"};
inline constexpr Column<Decimal> mzda{"mzda", money, "Mzda"};
/// "P" a receipt, "V" an issue; a transfer has lines of both.
inline constexpr Column<QString> pr_vyd{"pr_vyd", text(1), "Smer"};
inline constexpr Column<QString> sklad{"sklad", warehouse_key, "Sklad"};
inline constexpr Column<QString> csklad{"csklad", warehouse_key, "Cieľový sklad"};
inline constexpr Column<Decimal> dan{"dan", number(5, 2), "DPH %"};
/// The line's own key.
inline constexpr Column<QString> kluc{"kluc", movement_key, "Kľúč"};
inline constexpr Column<bool> zauct{"zauct", logical, "Zaúčtovaný"};
inline constexpr Column<Decimal> zlavap{"zlavap", number(5, 2), "Zľava %"};
inline constexpr Column<Decimal> nak_cenad{"nak_cenad", money, "Nákupná cena v mene"};
inline constexpr Column<Decimal> pr_cenabz{"pr_cenabz", number(14, 4), "Cena bez zľavy"};
inline constexpr Column<QString> rez1{"rez1", text(30), "Rezerva"};
/// The card in the other warehouse of a transfer.
inline constexpr Column<QString> cskl_cislo{"cskl_cislo", stock_key, "Cieľová karta"};
inline constexpr Column<int> id_akcia{"id_akcia", number(10), "Akcia"};
/// The day before which it is to be used.
inline constexpr Column<QDate> dat_spot{"dat_spot", date, "Spotrebovať do"};
}  // namespace skl_poh

/// The purchase prices of the lines of stock documents, one row for each lot taken.
namespace skl_pnc {
using namespace types;
inline constexpr auto table = "skl_pnc";
inline constexpr Column<QString> id_dl{"id_dl", skl_dokl::id_dl.type(), "Doklad"};
inline constexpr Column<QString> skl_cislo{"skl_cislo", stock_key, "Skladové číslo"};
inline constexpr Column<Decimal> mnozstvo{"mnozstvo", quantity, "Množstvo"};
inline constexpr Column<Decimal> nak_cena{"nak_cena", number(14, 4), "Nákupná cena"};
inline constexpr Column<Decimal> nak_cenad{"nak_cenad", money, "Nákupná cena v mene"};
inline constexpr Column<QString> pr_vyd{"pr_vyd", text(1), "Smer"};
inline constexpr Column<QString> sklad{"sklad", warehouse_key, "Sklad"};
inline constexpr Column<QString> csklad{"csklad", warehouse_key, "Cieľový sklad"};
inline constexpr Column<QString> kluc{"kluc", movement_key, "Kľúč"};
}  // namespace skl_pnc

/// The movement types of stock documents.
namespace skl_kfg {
using namespace types;
inline constexpr auto table = "skl_kfg";
inline constexpr Column<QString> c_poh{"c_poh", skl_dokl::druh_poh.type(), "Druh pohybu"};
inline constexpr Column<QString> pr_vyd{"pr_vyd", text(1), "Smer"};
inline constexpr Column<QString> pohyb{"pohyb", text(30), "Názov"};
}  // namespace skl_kfg

/// The stock movements of orders, carried over from closed periods: a line with its document.
namespace s_pohneuzak {
using namespace types;
inline constexpr auto table = "s_pohneuzak";
inline constexpr Column<QDate> datum{"datum", date, "Dátum"};
inline constexpr Column<QString> pr_vyd{"pr_vyd", text(1), "Smer"};
inline constexpr Column<QString> dod_list{"dod_list", text(10), "Dodací list"};
inline constexpr Column<QString> skl_cislo{"skl_cislo", stock_key, "Skladové číslo"};
inline constexpr Column<Decimal> mnozstvo{"mnozstvo", quantity, "Množstvo"};
inline constexpr Column<Decimal> nak_cena{"nak_cena", money, "Nákupná cena"};
inline constexpr Column<Decimal> pr_cena{"pr_cena", money, "Predajná cena"};
inline constexpr Column<Decimal> pr_cenadph{"pr_cenadph", money, "Predajná cena s DPH"};
inline constexpr Column<QString> sklad{"sklad", sklady::sklad.type(), "Sklad"};
inline constexpr Column<QString> csklad{"csklad", sklady::sklad.type(), "Cieľový sklad"};
inline constexpr Column<Decimal> dan{"dan", number(5, 2), "DPH %"};
inline constexpr Column<QString> kluc{"kluc", order_key, "Kľúč"};
inline constexpr Column<QString> druh_poh{"druh_poh", skl_dokl::druh_poh.type(), "Druh pohybu"};
inline constexpr Column<bool> zauct{"zauct", logical, "Zaúčtovaný"};
inline constexpr Column<Decimal> zlava{"zlava", number(5, 2), "Zľava"};
inline constexpr Column<Decimal> zlavap{"zlavap", number(5, 2), "Zľava %"};
inline constexpr Column<QString> partner{"partner", partner_key, "Partner"};
inline constexpr Column<QString> id_dl{"id_dl", skl_dokl::id_dl.type(), "Doklad"};
inline constexpr Column<QString> faktura{"faktura", text(10), "Faktúra"};
inline constexpr Column<QString> stredisko{"stredisko", centre_key, "Stredisko"};
inline constexpr Column<QString> zakazka{"zakazka", order_key, "Číslo SL"};
inline constexpr Column<int> export_{"export", number(1), "Odoslaný"};
inline constexpr Column<QString> rozvoz{"rozvoz", text(1), "Rozvoz"};
}  // namespace s_pohneuzak

/// The summaries of the customers' orders, one row for each order.
namespace o_zozprijsum {
using namespace types;
inline constexpr auto table = "o_zozprijsum";
inline constexpr Column<QString> obj_cislo{"obj_cislo", text(10), "Objednávka"};
inline constexpr Column<QString> partner{"partner", partner_key, "Partner"};
/// The order has been delivered in full.
inline constexpr Column<bool> real_ok{"real_ok", logical, "Zrealizovaná"};
/// Its total with VAT.
inline constexpr Column<Decimal> cenacel{"cenacel", money, "Spolu"};
}  // namespace o_zozprijsum

/// Pictures and scans of stock documents, each row its own key.
namespace skl_dokl_obr {
using namespace types;
inline constexpr auto table = "skl_dokl_obr";
inline constexpr Column<QString> kluc{"kluc", text(20), "Kľúč"};
inline constexpr Column<QByteArray> imgbin{"imgbin", blob, "Obsah"};
inline constexpr Column<QString> popis{"popis", text(100), "Popis"};
inline constexpr Column<QString> origsub{"origsub", text(100), "Súbor"};
inline constexpr Column<QString> typsub{"typsub", text(10), "Typ"};
inline constexpr Column<int> predvolba{"predvolba", number(1), "Hlavný"};
}  // namespace skl_dokl_obr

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

inline constexpr Setting<int> s_obrpre{
    "s_obrpre", 0, "Below 3 the issues per card count only the sales movement types.",
    "Obrat podľa kariet: druhy pohybov"};
inline constexpr Setting<bool> s_obrvsetko{
    "s_obrvsetko", false, "The issues per partner count every movement type but 09.",
    "Obrat podľa partnerov: všetky pohyby"};
inline constexpr Setting<int> s_ako{"s_ako", 0,
                                    "1 sums the movements without the stored statistics.",
                                    "Spôsob sumarizácie pohybov"};
inline constexpr Setting<QString> s_txloc{"s_txloc", "", "The caption of the cards' location.",
                                          "Popis: umiestnenie"};
inline constexpr Setting<QString> s_txvyr{"s_txvyr", "", "The caption of the cards' maker.",
                                          "Popis: výrobca"};
inline constexpr Setting<QString> s_txerp{"s_txerp", "", "The caption of the cash-register text.",
                                          "Popis: text pokladnice"};
inline constexpr Setting<QString> s_txrez1{"s_txrez1", "", "The caption of the first free text.",
                                           "Popis: rezerva 1"};
inline constexpr Setting<QString> s_txrez2{"s_txrez2", "", "The caption of the second free text.",
                                           "Popis: rezerva 2"};
inline constexpr Setting<QString> s_txrez3{"s_txrez3", "", "The caption of the third free text.",
                                           "Popis: rezerva 3"};
inline constexpr Setting<QString> s_txrez4{"s_txrez4", "", "The caption of the fourth free text.",
                                           "Popis: rezerva 4"};
inline constexpr Setting<bool> o_objtyp{
    "o_objtyp", false, "Automatic ordering takes only the order types that allow it.",
    "Automatické objednávanie podľa typu"};
inline constexpr Setting<bool> o_objter{
    "o_objter", false, "Automatic ordering takes only the orders due in its term window.",
    "Automatické objednávanie podľa termínu"};

}  // namespace ravik

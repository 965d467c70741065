#pragma once

// The layout tables of the financial statements. Each row of a layout says which accounts or
// other rows make its amount, and the computation writes the amounts into the row. The official
// layouts come with the accounting module; a new company gets small samples of ours.

#include "platform/store/column.h"

namespace ravik {

namespace types {
inline constexpr FieldType statement_money = number(15, 2);
inline constexpr FieldType statement_thousands = number(12);
inline constexpr FieldType mask_list = text(120);
}  // namespace types

/// The kinds of statements: each has its own income statement and balance sheet, and "N" also a
/// cash flow.
struct StatementKind {
    const char* kind;
    const char* vysled;    ///< Its income-statement layout.
    const char* rozvaha;   ///< Its balance-sheet layout.
    const char* cashflow;  ///< Its cash-flow layout, or null.
};
inline constexpr StatementKind statement_kinds[] = {{"N", "n_vysled", "n_rozv", "cashflow"},
                                                    {"P", "p_vysled", "p_rozv", nullptr},
                                                    {"T", "t_vysled", "t_rozv", nullptr},
                                                    {"R", "r_vysled", "r_rozv", nullptr}};

/// An income-statement layout.
namespace vysled {
using namespace types;
inline constexpr Column<int> riadok{"riadok", number(4), "Riadok"};
inline constexpr Column<QString> nazov{"nazov", text(80), "Názov"};
/// Account prefixes, divided by commas.
inline constexpr Column<QString> ucty{"ucty", mask_list, "Účty"};
/// "N" a cost row, "V" a revenue row.
inline constexpr Column<QString> nakl{"nakl", text(1), "Náklad/výnos"};
inline constexpr Column<QString> ozn_1{"ozn_1", text(6), "Označenie"};
inline constexpr Column<QString> ozn_2{"ozn_2", text(6), "Označenie 2"};
/// A subtotal or formula row.
inline constexpr Column<bool> mv{"mv", logical, "Medzisúčet"};
/// The rows it adds up, each with its sign, divided by commas.
inline constexpr Column<QString> riadky{"riadky", mask_list, "Riadky"};
/// "+" revenue, "-" cost, where the kind adds up by rows.
inline constexpr Column<QString> vys{"vys", text(1), "Výsledok"};
/// The account prefixes of the second column.
inline constexpr Column<QString> ucty_ndan{"ucty_ndan", mask_list, "Účty 2. stĺpca"};
inline constexpr Column<Decimal> ks{"ks", statement_money, "Suma"};
inline constexpr Column<Decimal> ks_ndan{"ks_ndan", statement_money, "Suma 2. stĺpca"};
inline constexpr Column<Decimal> ks_tis{"ks_tis", statement_thousands, "V tisícoch"};
inline constexpr Column<Decimal> ks_nd_tis{"ks_nd_tis", statement_thousands,
                                           "2. stĺpec v tisícoch"};
}  // namespace vysled

/// A balance-sheet layout.
namespace rozvaha {
using namespace types;
inline constexpr Column<int> riadok{"riadok", number(4), "Riadok"};
inline constexpr Column<QString> nazov{"nazov", text(80), "Názov"};
/// "A" an asset row, "P" a liability row.
inline constexpr Column<QString> aktiva{"aktiva", text(1), "Strana"};
inline constexpr Column<QString> ucty{"ucty", mask_list, "Účty"};
/// The prefixes of the correcting accounts of an asset row.
inline constexpr Column<QString> korekcia{"korekcia", mask_list, "Korekcia"};
/// The whole mark, such as "A.II", and its three levels.
inline constexpr Column<QString> ozn{"ozn", text(12), "Označenie"};
inline constexpr Column<QString> ozn_1{"ozn_1", text(4), "Úroveň 1"};
inline constexpr Column<QString> ozn_2{"ozn_2", text(4), "Úroveň 2"};
inline constexpr Column<QString> ozn_3{"ozn_3", text(4), "Úroveň 3"};
inline constexpr Column<bool> mv{"mv", logical, "Medzisúčet"};
/// The order that the rows are added up in, where the kind has one of its own.
inline constexpr Column<int> poradie{"poradie", number(4), "Poradie"};
/// The opening value (net once computed), its correction, and the closing gross value, its
/// correction and net value.
inline constexpr Column<Decimal> ps{"ps", statement_money, "Začiatok obdobia"};
inline constexpr Column<Decimal> ps_kor{"ps_kor", statement_money, "Korekcia na začiatku"};
inline constexpr Column<Decimal> ks_br{"ks_br", statement_money, "Brutto"};
inline constexpr Column<Decimal> ks_kor{"ks_kor", statement_money, "Korekcia"};
inline constexpr Column<Decimal> ks{"ks", statement_money, "Netto"};
inline constexpr Column<Decimal> ps_tis{"ps_tis", statement_thousands, "Začiatok v tisícoch"};
inline constexpr Column<Decimal> ks_br_tis{"ks_br_tis", statement_thousands, "Brutto v tisícoch"};
inline constexpr Column<Decimal> ks_kor_tis{"ks_kor_tis", statement_thousands,
                                            "Korekcia v tisícoch"};
inline constexpr Column<Decimal> ks_tis{"ks_tis", statement_thousands, "Netto v tisícoch"};
}  // namespace rozvaha

/// The cash-flow layout.
namespace cashflow {
using namespace types;
inline constexpr auto table = "cashflow";
inline constexpr Column<QString> nazov{"nazov", text(80), "Názov"};
/// Account prefixes, or the marks of statement rows, divided by commas.
inline constexpr Column<QString> ucty{"ucty", mask_list, "Účty alebo riadky"};
/// Where the amount comes from: "U" accounts (with "M" debits, "D" credits), "V" the income
/// statement, "S" the balance sheet (with its side, and "p" opening or "k" closing); a final "-"
/// turns the sign.
inline constexpr Column<QString> odkial{"odkial", text(4), "Zdroj"};
inline constexpr Column<QString> ozn_1{"ozn_1", text(4), "Úroveň 1"};
inline constexpr Column<QString> ozn_2{"ozn_2", text(4), "Úroveň 2"};
inline constexpr Column<QString> ozn_3{"ozn_3", text(4), "Úroveň 3"};
inline constexpr Column<Decimal> ks{"ks", statement_money, "Suma"};
}  // namespace cashflow

}  // namespace ravik

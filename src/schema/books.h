#pragma once

// The books: the journal lines, the register of documents they belong to, and the postings that
// the stock and asset modules hand over for the journal.

#include "schema/service_types.h"

namespace ravik {

namespace types {
inline constexpr FieldType account_key = text(6);
inline constexpr FieldType document_key = text(14);
inline constexpr FieldType book_money = number(14, 2);
}  // namespace types

/// Journal lines. The stock module keeps its own in `s_dennik`, of the same layout.
namespace pdennik {
using namespace types;
inline constexpr auto table = "pdennik";
inline constexpr auto stock_table = "s_dennik";
inline constexpr Column<QString> ucet{"ucet", account_key, "Účet"};
inline constexpr Column<Decimal> ma_dat{"ma_dat", book_money, "Má dať"};
inline constexpr Column<Decimal> dal{"dal", book_money, "Dal"};
inline constexpr Column<QString> nazov{"nazov", text(40), "Text"};
/// The contra account, as wide as the account.
inline constexpr Column<QString> suv_ucet{"suv_ucet", account_key, "Súvzťažný účet"};
inline constexpr Column<QString> stredisko{"stredisko", centre_key, "Stredisko"};
inline constexpr Column<QString> zakazka{"zakazka", order_key, "Zákazka"};
/// The invoice that the line settles, and its mark.
inline constexpr Column<QString> fauhr{"fauhr", text(30), "Uhrádza faktúru"};
inline constexpr Column<QString> cuhrfa{"cuhrfa", text(1), "Druh faktúry"};
/// Debit and credit in the foreign currency.
inline constexpr Column<Decimal> dev_md{"dev_md", book_money, "Má dať v mene"};
inline constexpr Column<Decimal> dev_d{"dev_d", book_money, "Dal v mene"};
inline constexpr Column<QString> mena{"mena", text(3), "Mena"};
/// The key of the line.
inline constexpr Column<qint64> primkey{"primkey", number(10), "Kľúč"};
/// The document of the line.
inline constexpr Column<QString> pdoklad{"pdoklad", document_key, "Doklad"};
/// The text in English, German and Italian.
inline constexpr Column<QString> nazov_en{"nazov_en", text(40), "Text EN"};
inline constexpr Column<QString> nazov_de{"nazov_de", text(40), "Text DE"};
inline constexpr Column<QString> nazov_it{"nazov_it", text(40), "Text IT"};
}  // namespace pdennik

/// The register of documents, one row for each.
namespace doklady {
using namespace types;
inline constexpr auto table = "doklady";
inline constexpr Column<QString> pdoklad{"pdoklad", document_key, "Doklad"};
/// The kind of document.
inline constexpr Column<QString> typobratu{"typobratu", text(6), "Typ obratu"};
/// The kind that it was made from; empty for most.
inline constexpr Column<QString> zakltyp{"zakltyp", text(6), "Základný typ"};
inline constexpr Column<QDate> datum{"datum", date, "Dátum"};
}  // namespace doklady

/// The postings that a module hands over, one row each, the rows of a document next to each other.
namespace predpis {
using namespace types;
inline constexpr auto table = "predpis";
inline constexpr Column<QString> pdoklad{"pdoklad", document_key, "Doklad"};
/// "P" a receipt, "V" an issue, "R" the third kind of stock document, "H" an asset movement.
inline constexpr Column<QString> pr_vyd{"pr_vyd", text(1), "Druh"};
inline constexpr Column<Decimal> suma{"suma", book_money, "Suma"};
inline constexpr Column<QString> ucet{"ucet", account_key, "Účet"};
inline constexpr Column<QString> suv_ucet{"suv_ucet", account_key, "Súvzťažný účet"};
inline constexpr Column<QString> nazov{"nazov", text(40), "Text"};
inline constexpr Column<qint64> primkey{"primkey", number(10), "Kľúč"};
inline constexpr Column<QString> stredisko{"stredisko", centre_key, "Stredisko"};
inline constexpr Column<QString> zakazka{"zakazka", order_key, "Zákazka"};
inline constexpr Column<QDate> datum{"datum", date, "Dátum"};
}  // namespace predpis

}  // namespace ravik

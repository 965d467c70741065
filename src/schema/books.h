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
/// The kind of turnover.
inline constexpr Column<QString> druhobratu{"druhobratu", text(6), "Druh obratu"};
/// The document of the line.
inline constexpr Column<QString> pdoklad{"pdoklad", document_key, "Doklad"};
/// The text in English, German and Italian.
inline constexpr Column<QString> nazov_en{"nazov_en", text(40), "Text EN"};
inline constexpr Column<QString> nazov_de{"nazov_de", text(40), "Text DE"};
inline constexpr Column<QString> nazov_it{"nazov_it", text(40), "Text IT"};
}  // namespace pdennik

/// Cost centres, a tree by their codes: the centre above a code is the code one character shorter.
namespace stredis {
using namespace types;
inline constexpr auto table = "stredis";
inline constexpr Column<QString> stredisko{"stredisko", centre_key, "Stredisko"};
inline constexpr Column<QString> nazov{"nazov", text(30), "Názov"};
/// Its key in the tree: the code and "_".
inline constexpr Column<QString> key{"key", text(4), "Kľúč"};
/// The key of the centre above; "0_" at the top.
inline constexpr Column<QString> parent{"parent", text(3), "Nadradené"};
}  // namespace stredis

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
/// The invoice's number; its width is the company's.
inline constexpr Column<QString> faktura{"faktura", text(24), "Faktúra"};
/// 1 once it may not be changed; a branch's documents are locked once the head office has them.
inline constexpr Column<int> blok{"blok", number(1), "Uzamknutý"};
/// Columns of the accounting module that the service only passes to the head office: the
/// document's own number, its partner and dates, the centre and order, its currency, who wrote and
/// changed it, and its marks of printing, electronic delivery, credit notes and confirmation.
inline constexpr ColumnInfo exchanged[] = {
    {"doklad", text(14), "Číslo dokladu"},
    {"datumzdpln", date, "Dátum zdaniteľného plnenia"},
    {"partner", partner_key, "Partner"},
    {"faktdph", text(24), "Faktúra pre DPH"},
    {"mena", text(3), "Mena"},
    {"stredisko", centre_key, "Stredisko"},
    {"zakazka", order_key, "Zákazka"},
    {"export", number(1), "Odoslaný"},
    {"casvytvor", date_time, "Vytvorené"},
    {"vytvoril", login_key, "Vytvoril"},
    {"caszmeny", date_time, "Zmenené"},
    {"uzivatel", login_key, "Zmenil"},
    {"citlac", number(3), "Počet tlačí"},
    {"lpozn", logical, "Tlačiť poznámku"},
    {"edoc", number(1), "Elektronický"},
    {"fadobro", text(24), "Dobropisovaná faktúra"},
    {"potvrd", number(1), "Potvrdený"},
    {"id_batch", number(10), "Dávka"},
    {"vystavil", text(30), "Vystavil"},
};
}  // namespace doklady

/// Scans and pictures of accounting documents, each row's `kluc` the document.
namespace doklady_obr {
using namespace types;
inline constexpr auto table = "doklady_obr";
inline constexpr Column<QString> kluc{"kluc", document_key, "Doklad"};
inline constexpr Column<QByteArray> imgbin{"imgbin", blob, "Obsah"};
inline constexpr Column<QString> origsub{"origsub", text(100), "Súbor"};
inline constexpr Column<int> predvolba{"predvolba", number(1), "Hlavný"};
inline constexpr Column<QString> typsub{"typsub", text(10), "Typ"};
inline constexpr Column<QString> popis{"popis", text(100), "Popis"};
}  // namespace doklady_obr

/// What invoices received and issued share: the amount and its payment, the dates of entry, issue,
/// maturity and payment, the payment symbols, cancellation and set-off, VAT of the two rates, the
/// texts in three languages, and three retained amounts with their dates.
namespace invoice {
using namespace types;
inline constexpr ColumnInfo details[] = {
    {"cena", book_money, "Suma"},
    {"nazov", text(40), "Text"},
    {"platba", book_money, "Uhradené"},
    {"devplatba", book_money, "Uhradené v mene"},
    {"devizy", book_money, "Suma v mene"},
    {"dat_zarad", date, "Zaradená"},
    {"dat_vyst", date, "Vystavená"},
    {"dat_splat", date, "Splatná"},
    {"dat_uhrady", date, "Uhradená"},
    {"u_doklad", text(14), "Doklad úhrady"},
    {"storno", number(1), "Stornovaná"},
    {"storno_id", text(14), "Storno doklad"},
    {"dansp", book_money, "Daň spolu"},
    {"zapocet", number(1), "Zápočet"},
    {"sumzapoc", book_money, "Suma zápočtu"},
    {"z_doklad", text(14), "Doklad zápočtu"},
    {"k_symbol", text(4), "Konštantný symbol"},
    {"v_symbol", text(20), "Variabilný symbol"},
    {"primkey", number(10), "Kľúč"},
    {"dan5", book_money, "Daň znížená"},
    {"dan23", book_money, "Daň základná"},
    {"nazov_en", text(40), "Text EN"},
    {"nazov_de", text(40), "Text DE"},
    {"nazov_it", text(40), "Text IT"},
    {"zadrzne1", book_money, "Zádržné 1"},
    {"zadrzne2", book_money, "Zádržné 2"},
    {"zadrzne3", book_money, "Zádržné 3"},
    {"dat_splz1", date, "Splatnosť zádržného 1"},
    {"dat_splz2", date, "Splatnosť zádržného 2"},
    {"dat_splz3", date, "Splatnosť zádržného 3"},
};
}  // namespace invoice

/// Issued invoices, one row for each document of the register.
namespace podbfakt {
using namespace types;
inline constexpr auto table = "podbfakt";
/// Suppliers' invoices, alike: the journal reads the retention of both.
inline constexpr auto supplier_table = "pdodfakt";
inline constexpr Column<QString> pdoklad{"pdoklad", document_key, "Doklad"};
/// The retention kept back, and when each part falls due.
inline constexpr Column<Decimal> zadrzne1{"zadrzne1", book_money, "Zádržné 1"};
inline constexpr Column<QDate> dat_splz1{"dat_splz1", date, "Splatnosť zádržného 1"};
inline constexpr Column<Decimal> zadrzne2{"zadrzne2", book_money, "Zádržné 2"};
inline constexpr Column<QDate> dat_splz2{"dat_splz2", date, "Splatnosť zádržného 2"};
inline constexpr Column<Decimal> zadrzne3{"zadrzne3", book_money, "Zádržné 3"};
inline constexpr Column<QDate> dat_splz3{"dat_splz3", date, "Splatnosť zádržného 3"};
/// What only issued invoices have: the kind of supply, the customer's order and delivery note,
/// penalty invoices and reminders, bad debts and the discount.
inline constexpr ColumnInfo own[] = {
    {"druh_dod", text(2), "Druh dodávky"},     {"c_objed", text(20), "Objednávka"},
    {"c_dlist", text(20), "Dodací list"},      {"penfaktura", text(24), "Penalizačná faktúra"},
    {"pendatum", date, "Penalizované"},        {"penzakaz", number(1), "Nepenalizovať"},
    {"nedobytna", number(1), "Nedobytná"},     {"zauct", number(1), "Zaúčtovaná"},
    {"typudajov", text(2), "Typ údajov"},      {"zlava", book_money, "Zľava"},
    {"dat_pupom", date, "Posledná upomienka"}, {"cis_pupom", number(2), "Číslo upomienky"},
};
}  // namespace podbfakt

/// Received invoices, one row for each document of the register.
namespace pdodfakt {
using namespace types;
inline constexpr auto table = "pdodfakt";
inline constexpr Column<QString> pdoklad{"pdoklad", document_key, "Doklad"};
/// What only received invoices have: the payment order, the VAT date and the supplier's account.
inline constexpr ColumnInfo own[] = {
    {"dat_prikaz", date, "Príkaz na úhradu"},
    {"dat_dphfa", date, "Dátum DPH"},
    {"ucet", text(34), "Účet dodávateľa"},
};
}  // namespace pdodfakt

/// VAT records, one for each document. Of the amounts, `p` is the input side and `v` the output
/// side, `sum` a base and `dan` VAT, `5` the reduced and `23` the standard rate, and a final `t`
/// domestic supplies and `d` imports and self-assessed ones.
namespace pdph {
using namespace types;
inline constexpr auto table = "pdph";
inline constexpr Column<QString> pdoklad{"pdoklad", document_key, "Doklad"};
/// Every amount of the record, in the order of the table.
inline constexpr const char* amounts[] = {
    "suma",    "psum5t",  "psum23t",  "psum5d",  "psum23d", "psum0",   "pdan5t",   "pdan23t",
    "pdan5d",  "pdan23d", "pvrzahra", "p1odbto", "vsum5t",  "vsum23t", "vdan5t",   "vdan23t",
    "vdan23p", "vdan23d", "vdan23s",  "vsumos",  "vyvoz",   "vzahra",  "vzahraos", "vprpod",
    "vnad23t", "vpodb23", "vdodb23",  "vsodb23", "vssv",    "vsum0k",  "vsum0bk"};
inline constexpr Column<QString> f_doklad{"f_doklad", text(10), "Súvisiaci doklad"};
inline constexpr Column<QDate> f_datum{"f_datum", date, "Jeho dátum"};
inline constexpr Column<QString> druh{"druh", text(1), "Druh"};
/// The VAT kind, as the user picked it.
inline constexpr Column<QString> typ{"typ", text(1), "Typ DPH"};
/// "H", "D" an import, "E" an acquisition in the Union, "T" domestic reverse charge.
inline constexpr Column<QString> urc{"urc", text(1), "Určenie"};
inline constexpr Column<QString> katdph{"katdph", text(1), "Kategória DPH"};
/// The record's code in the control statement.
inline constexpr Column<QString> kv{"kv", text(2), "Kód KV"};
inline constexpr Column<bool> loprava{"loprava", logical, "Opravný"};
/// The share of input VAT that may be deducted.
inline constexpr Column<Decimal> zahrkoef{"zahrkoef", number(8, 4), "Koeficient"};
inline constexpr Column<qint64> primkey{"primkey", number(10), "Kľúč"};
/// The columns in their order.
Fields fields();
}  // namespace pdph

/// The lines of the control statement: any number for each document.
namespace pdphkv {
using namespace types;
inline constexpr auto table = "pdphkv";
inline constexpr Column<Decimal> zd{"zd", number(12, 2), "Základ"};
inline constexpr Column<QString> ctk{"ctk", text(14), "Kód tovaru"};
inline constexpr Column<QString> ctd{"ctd", text(2), "Druh tovaru"};
inline constexpr Column<Decimal> mnozstvo{"mnozstvo", number(10, 2), "Množstvo"};
inline constexpr Column<QString> mer_jed{"mer_jed", text(3), "MJ"};
inline constexpr Column<QString> pdoklad{"pdoklad", document_key, "Doklad"};
}  // namespace pdphkv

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

/// Customer invoices of the accounting module, which the balances of partners read.
namespace odb_fakt {
using namespace types;
inline constexpr auto table = "odb_fakt";
inline constexpr Column<QString> pdoklad{"pdoklad", document_key, "Doklad"};
inline constexpr Column<QString> partner{"partner", partner_key, "Partner"};
inline constexpr Column<QString> faktura{"faktura", text(24), "Faktúra"};
/// The number of the document that people see.
inline constexpr Column<QString> doklad{"doklad", text(10), "Číslo dokladu"};
inline constexpr Column<QString> nazov{"nazov", text(40), "Text"};
/// The partner's name on the invoice.
inline constexpr Column<QString> pnazov{"pnazov", text(50), "Odberateľ"};
inline constexpr Column<QDate> datum{"datum", date, "Dátum"};
/// The day of issue, which a server company reads as `datum`.
inline constexpr Column<QDate> dat_vyst{"dat_vyst", date, "Vystavená"};
inline constexpr Column<QDate> dat_splat{"dat_splat", date, "Splatná"};
/// The invoice's amount, and what has been paid of it.
inline constexpr Column<Decimal> cena{"cena", book_money, "Suma"};
inline constexpr Column<Decimal> platba{"platba", book_money, "Uhradené"};
/// The day it was cancelled; empty while it stands.
inline constexpr Column<QDate> storno{"storno", date, "Stornovaná"};
}  // namespace odb_fakt

/// Supplier invoices of the accounting module, of the same meaning as the customer ones.
namespace dod_fakt {
using namespace types;
inline constexpr auto table = "dod_fakt";
inline constexpr Column<QString> pdoklad{"pdoklad", document_key, "Doklad"};
inline constexpr Column<QString> partner{"partner", partner_key, "Partner"};
inline constexpr Column<QString> faktura{"faktura", text(24), "Faktúra"};
inline constexpr Column<QDate> dat_vyst{"dat_vyst", date, "Vystavená"};
inline constexpr Column<QDate> dat_splat{"dat_splat", date, "Splatná"};
inline constexpr Column<Decimal> cena{"cena", book_money, "Suma"};
inline constexpr Column<Decimal> platba{"platba", book_money, "Uhradené"};
inline constexpr Column<QDate> storno{"storno", date, "Stornovaná"};
}  // namespace dod_fakt

}  // namespace ravik

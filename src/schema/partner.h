#pragma once

// The register of business partners, which all modules share.

#include "schema/service_types.h"

namespace ravik {

/// Business partners.
namespace partner {
using namespace types;
inline constexpr auto table = "partner";
/// The key.
inline constexpr Column<QString> partner{"partner", partner_key, "Kód"};
/// The firm's name.
inline constexpr Column<QString> nazov{"nazov", text(50), "Názov"};
/// The contact, or the rest of the name.
inline constexpr Column<QString> meno{"meno", text(30), "Meno"};
/// Street and house number.
inline constexpr Column<QString> adresa{"adresa", text(50), "Adresa"};
/// Postcode.
inline constexpr Column<QString> psc{"psc", text(6), "PSČ"};
/// Town.
inline constexpr Column<QString> mesto{"mesto", text(40), "Mesto"};
/// Country.
inline constexpr Column<QString> stat{"stat", text(30), "Štát"};
/// The company id.
inline constexpr Column<QString> ico{"ico", text(12), "IČO"};
/// The tax id.
inline constexpr Column<QString> dic{"dic", text(12), "DIČ"};
/// The VAT id.
inline constexpr Column<QString> drc{"drc", text(15), "IČ DPH"};
/// Phone.
inline constexpr Column<QString> telefon{"telefon", text(30), "Telefón"};
/// Fax.
inline constexpr Column<QString> telefax{"telefax", text(30), "Fax"};
/// E-mail address.
inline constexpr Column<QString> e_mail{"e_mail", text(100), "E-mail"};
/// The partner agrees to notices by e-mail.
inline constexpr Column<bool> email_send{"email_send", logical, "Posielať e-maily"};
/// The partner must not be contacted.
inline constexpr Column<bool> zakaz_tel{"zakaz_tel", logical, "Neoslovovať"};
/// The web code of all its orders.
inline constexpr Column<QString> kod_www{"kod_www", text(13), "Prístupový kód www"};
/// The kind; a customer's ends with "D".
inline constexpr Column<QString> druh_part{"druh_part", text(2), "Druh"};
/// The partner that is invoiced for it.
inline constexpr Column<QString> famiesto{"famiesto", partner_key, "Fakturačné miesto"};
/// The open balance.
inline constexpr Column<Decimal> dlh{"dlh", number(12, 2), "Dlh"};
/// When the row was last saved.
inline constexpr Column<DateTime> caszmeny{"caszmeny", date_time, "Zmenené"};
/// Who saved it last.
inline constexpr Column<QString> uzivatel{"uzivatel", login_key, "Zmenil"};
/// A code that suppliers are shown by.
inline constexpr Column<QString> ident{"ident", text(20), "Identifikácia"};
/// The academic title.
inline constexpr Column<QString> aktitul{"aktitul", text(20), "Titul"};
/// The legal form.
inline constexpr Column<QString> formapodn{"formapodn", text(2), "Forma podnikania"};
/// The person to ask for.
inline constexpr Column<QString> kontakt{"kontakt", text(30), "Kontakt"};
/// Days that an invoice is due in.
inline constexpr Column<int> splatnost{"splatnost", number(3), "Splatnosť"};
/// The discount in per cent.
inline constexpr Column<Decimal> poszlava{"poszlava", number(5, 2), "Zľava"};
/// The discount category.
inline constexpr Column<QString> katzlava{"katzlava", text(2), "Kategória zľavy"};
/// The way of payment.
inline constexpr Column<QString> spuhrady{"spuhrady", text(2), "Spôsob úhrady"};
/// No invoices for it.
inline constexpr Column<bool> zakazfa{"zakazfa", logical, "Zákaz faktúry"};
/// The price level it buys at.
inline constexpr Column<int> cenuroven{"cenuroven", number(1), "Cenová úroveň"};
/// Its web site.
inline constexpr Column<QString> www{"www", text(100), "WWW"};
/// The name of the postal address.
inline constexpr Column<QString> po_nazov{"po_nazov", text(50), "Poštový názov"};
/// The rest of it.
inline constexpr Column<QString> po_meno{"po_meno", text(30), "Poštové meno"};
/// The street of the postal address.
inline constexpr Column<QString> po_adresa{"po_adresa", text(50), "Poštová adresa"};
/// Its town.
inline constexpr Column<QString> po_mesto{"po_mesto", text(40), "Poštové mesto"};
/// Its postcode.
inline constexpr Column<QString> po_psc{"po_psc", text(6), "Poštové PSČ"};
/// The group of partners it belongs to.
inline constexpr Column<QString> pskupina{"pskupina", text(10), "Skupina partnera"};
/// The region it is delivered in.
inline constexpr Column<QString> region{"region", text(10), "Región"};
/// The retail chain it belongs to.
inline constexpr Column<int> id_obret{"id_obret", number(10), "Obchodná reťazec"};
/// A partner served first.
inline constexpr Column<bool> vip{"vip", logical, "VIP"};
/// Its delivery route, a code of `skl_rozv`.
inline constexpr Column<QString> rozvoz{"rozvoz", text(3), "Rozvoz"};
/// A second phone.
inline constexpr Column<QString> telefon2{"telefon2", text(30), "Telefón 2"};
/// A third phone.
inline constexpr Column<QString> telefon3{"telefon3", text(30), "Telefón 3"};
/// Columns of the other modules that the service only passes between a head office and its
/// branches: the partner's bank, registration and tax office, the terms of its invoices and
/// deliveries, its programs and targets of electronic documents, its loyalty account and card,
/// its opening hours and what it may not be sent.
inline constexpr ColumnInfo exchanged[] = {
    {"oddelenie", text(30), "Oddelenie"},
    {"statkod", text(3), "Kód štátu"},
    {"ucet", text(34), "Účet"},
    {"kod_banky", text(4), "Kód banky"},
    {"banka", text(40), "Banka"},
    {"dan_urad", text(40), "Daňový úrad"},
    {"cdu", text(5), "Číslo daňového úradu"},
    {"regmiesto", text(60), "Miesto registrácie"},
    {"regcislo", text(60), "Číslo registrácie"},
    {"penale", number(8, 3), "Penále"},
    {"vzdial", number(8, 1), "Vzdialenosť"},
    {"alkcolcis", text(20), "Číslo pre alkohol"},
    {"zakaztlzl", logical, "Netlačiť zľavu"},
    {"odbmiesto", partner_key, "Odberné miesto"},
    {"nevyberat", logical, "Nevyberať"},
    {"zak_oslov", logical, "Neoslovovať"},
    {"banky", memo, "Banky"},
    {"kontakty", memo, "Kontakty"},
    {"upres", memo, "Upresnenie"},
    {"zakaz_mail", logical, "Neposielať e-maily"},
    {"zak_mailin", logical, "Neposielať ponuky"},
    {"zak_drz", logical, "Neposielať poštu"},
    {"datposkont", date, "Posledný kontakt"},
    {"loginpass", text(50), "Heslo na web"},
    {"usetmppass", logical, "Dočasné heslo"},
    {"citlac", number(3), "Počet tlačí"},
    {"obj_id", text(20), "Id objednávok"},
    {"prgexpobj", text(60), "Program exportu objednávok"},
    {"jazyk_pol", text(2), "Jazyk položiek"},
    {"jazyk_fa", text(2), "Jazyk faktúr"},
    {"trzba_1", number(14, 2), "Tržba 1"},
    {"trzba_2", number(14, 2), "Tržba 2"},
    {"ppls", text(20), "Kód dopravcu"},
    {"id_obz", number(10), "Obchodný zástupca"},
    {"typ_odb", text(2), "Typ odberateľa"},
    {"typ_fa", text(2), "Typ faktúry"},
    {"tlac_kluc", logical, "Tlačiť kľúč"},
    {"tlac_datsp", logical, "Tlačiť spotrebu"},
    {"tlac_cena", logical, "Tlačiť cenu"},
    {"ucet_uhr", text(6), "Účet úhrad"},
    {"spzlavy", text(2), "Spôsob zľavy"},
    {"stat_kont", text(2), "Stav kontaktu"},
    {"stat_zak", text(2), "Stav zákazníka"},
    {"lupom", logical, "Upomínať"},
    {"lverify", logical, "Overený"},
    {"part_nahr", partner_key, "Náhradný partner"},
    {"pforma", text(2), "Platobná forma"},
    {"pocprac", number(6), "Počet pracovníkov"},
    {"krlimit", number(14, 2), "Kreditný limit"},
    {"id_excis", text(20), "Spotrebná daň"},
    {"excis", logical, "Platca spotrebnej dane"},
    {"po_stat", text(30), "Poštový štát"},
    {"prgimpobj", text(60), "Program importu objednávok"},
    {"id_kat", number(10), "Kategória"},
    {"iban", text(34), "IBAN"},
    {"tel_bad", logical, "Zlý telefón"},
    {"zakaz_fax", logical, "Neposielať faxy"},
    {"dphosr", logical, "Osobitná úprava DPH"},
    {"alkdiscis", text(20), "Číslo distribútora alkoholu"},
    {"edi_odb", text(20), "EDI odberateľa"},
    {"edi_fir", text(20), "EDI firmy"},
    {"zaktlbobj", logical, "Netlačiť objednávky"},
    {"fa_email", text(100), "E-mail faktúr"},
    {"fa_copies", number(2), "Kópie faktúr"},
    {"dl_email", text(100), "E-mail dodacích listov"},
    {"dl_copies", number(2), "Kópie dodacích listov"},
    {"c_pmpc", text(2), "Cenník MPC"},
    {"prgexpdl", text(60), "Program exportu dodacích listov"},
    {"prgexpfa", text(60), "Program exportu faktúr"},
    {"expdlciel", text(100), "Cieľ dodacích listov"},
    {"expfaciel", text(100), "Cieľ faktúr"},
    {"impprzdroj", text(100), "Zdroj importu príjemiek"},
    {"typ_fadph", text(2), "Typ DPH faktúr"},
    {"df_typ", text(1), "Typ dobropisu"},
    {"df_sum", number(14, 2), "Suma dobropisu"},
    {"df_jed", text(1), "Jednotka dobropisu"},
    {"otv_od", text(5), "Otvorené od"},
    {"otv_do", text(5), "Otvorené do"},
    {"datzaktel", date, "Zákaz telefonovania od"},
    {"vp", logical, "Vernostný program"},
    {"vp_body", number(12, 2), "Body"},
    {"vp_prenos", number(12, 2), "Prenesené body"},
    {"vp_start", date, "Vernostný program od"},
    {"icdphstat", text(2), "Štát IČ DPH"},
    {"gps", text(40), "GPS"},
    {"dniobr", number(3), "Dni obratu"},
    {"karta_id", text(20), "Číslo karty"},
    {"karta_ean", text(20), "EAN karty"},
};
}  // namespace partner

}  // namespace ravik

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
/// The partner's counter code for the stock summaries.
inline constexpr Column<QString> citlac{"citlac", text(10), "Čítač"};
/// The sales representative who looks after the partner.
inline constexpr Column<int> id_obz{"id_obz", number(10), "Obchodný zástupca"};
/// The partner's category.
inline constexpr Column<QString> id_kat{"id_kat", text(10), "Kategória"};
}  // namespace partner

}  // namespace ravik

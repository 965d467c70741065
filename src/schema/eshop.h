#pragma once

// What the company keeps for its e-shop: the cards' and groups' web data, actions, web customers
// and their logins, and the settings of the exchange.

#include "platform/core/settings.h"
#include "schema/service_types.h"

namespace ravik {

/// What the e-shop shows of a stock card beyond the card.
namespace druh_skl_eshop {
using namespace types;
inline constexpr auto table = "druh_skl_eshop";
/// The card.
inline constexpr Column<QString> skl_cislo{"skl_cislo", stock_key, "Skladové číslo"};
/// How the e-shop counts a package.
inline constexpr Column<QString> prpocet{"prpocet", text(20), "Prepočet"};
/// The maker's page of it.
inline constexpr Column<QString> prod_url{"prod_url", text(200), "URL produktu"};
/// A value that the e-shop filters by, or a code of `s_filter`.
inline constexpr Column<QString> filter1{"filter1", text(30), "Filter 1"};
/// Another.
inline constexpr Column<QString> filter2{"filter2", text(30), "Filter 2"};
/// Another.
inline constexpr Column<QString> filter3{"filter3", text(30), "Filter 3"};
/// Another.
inline constexpr Column<QString> filter4{"filter4", text(30), "Filter 4"};
/// Another.
inline constexpr Column<QString> filter5{"filter5", text(30), "Filter 5"};
/// Another.
inline constexpr Column<QString> filter6{"filter6", text(30), "Filter 6"};
/// Another.
inline constexpr Column<QString> filter7{"filter7", text(30), "Filter 7"};
/// Another.
inline constexpr Column<QString> filter8{"filter8", text(30), "Filter 8"};
/// The day from which it can be had.
inline constexpr Column<QDate> dostup_od{"dostup_od", date, "Dostupné od"};
}  // namespace druh_skl_eshop

/// The notes of a stock card; several rows a card. In older companies it also holds the e-shop
/// texts, until they are moved out to `druh_skl_textesh`.
namespace druh_skl_pozn {
using namespace types;
inline constexpr auto table = "druh_skl_pozn";
/// The card.
inline constexpr Column<QString> kluc{"kluc", stock_key, "Skladové číslo"};
/// The plain note.
inline constexpr Column<QString> poznamka{"poznamka", memo, "Poznámka"};
/// The full name that the e-shop shows.
inline constexpr Column<QString> textfull{"textfull", memo, "Úplný názov"};
}  // namespace druh_skl_pozn

/// The e-shop texts of a stock card, one row a card.
namespace druh_skl_textesh {
using namespace types;
inline constexpr auto table = "druh_skl_textesh";
/// The card.
inline constexpr Column<QString> kluc{"kluc", stock_key, "Skladové číslo"};
/// The short description in HTML.
inline constexpr Column<QString> htmlsmall{"htmlsmall", memo, "Krátky popis"};
/// The full description in HTML.
inline constexpr Column<QString> htmlfull{"htmlfull", memo, "Popis"};
/// A further description.
inline constexpr Column<QString> htmlf1{"htmlf1", memo, "Popis 1"};
/// Another.
inline constexpr Column<QString> htmlf2{"htmlf2", memo, "Popis 2"};
/// Another.
inline constexpr Column<QString> htmlf3{"htmlf3", memo, "Popis 3"};
/// Another.
inline constexpr Column<QString> htmlf4{"htmlf4", memo, "Popis 4"};
/// The video, as HTML.
inline constexpr Column<QString> htmlvideo{"htmlvideo", memo, "Video"};
/// The values of its parameters.
inline constexpr Column<QString> param_val{"param_val", memo, "Parametre"};
/// Which parameters it shows.
inline constexpr Column<QString> param_use{"param_use", memo, "Použité parametre"};
/// The numbers of related cards, divided by commas.
inline constexpr Column<QString> suv_karty{"suv_karty", memo, "Súvisiace karty"};
}  // namespace druh_skl_textesh

/// Pictures and documents of a stock card.
namespace druh_skl_obr {
using namespace types;
inline constexpr auto table = "druh_skl_obr";
/// The card.
inline constexpr Column<QString> kluc{"kluc", stock_key, "Skladové číslo"};
/// The file itself.
inline constexpr Column<QByteArray> imgbin{"imgbin", blob, "Obsah"};
/// The file's original name.
inline constexpr Column<QString> origsub{"origsub", text(100), "Súbor"};
/// 1 for the picture shown first.
inline constexpr Column<int> predvolba{"predvolba", number(1), "Hlavný"};
/// The file's type, as its extension.
inline constexpr Column<QString> typsub{"typsub", text(10), "Typ"};
/// What it shows.
inline constexpr Column<QString> popis{"popis", text(100), "Popis"};
/// A small picture of it.
inline constexpr Column<QByteArray> imgsmall{"imgsmall", blob, "Náhľad"};
}  // namespace druh_skl_obr

/// Groups of stock cards, a tree.
namespace skl_skup {
using namespace types;
inline constexpr auto table = "skl_skup";
/// The code, which also places it in the tree.
inline constexpr Column<QString> skupina{"skupina", text(20), "Skupina"};
/// The key of the group above.
inline constexpr Column<QString> parent{"parent", text(20), "Nadradená"};
/// Its key in the tree, which the engine keeps as "key_".
inline constexpr Column<QString> key{"key", text(20), "Kľúč"};
/// Its place among its siblings on the web.
inline constexpr Column<int> por_web{"por_web", number(5), "Poradie na webe"};
/// The name.
inline constexpr Column<QString> text_{"text", text(60), "Názov"};
/// The description.
inline constexpr Column<QString> text_full{"text_full", memo, "Popis"};
/// The web users' groups that see it.
inline constexpr Column<QString> usergrps{"usergrps", text(100), "Skupiny používateľov"};
/// A discount of the group.
inline constexpr Column<Decimal> zlava_1{"zlava_1", number(5, 2), "Zľava 1"};
/// Another.
inline constexpr Column<Decimal> zlava_2{"zlava_2", number(5, 2), "Zľava 2"};
/// Another.
inline constexpr Column<Decimal> zlava_3{"zlava_3", number(5, 2), "Zľava 3"};
/// Another.
inline constexpr Column<Decimal> zlava_4{"zlava_4", number(5, 2), "Zľava 4"};
/// 1 publishes it on the e-shop.
inline constexpr Column<int> webcen{"webcen", number(1), "Na webe"};
/// 1 hides it.
inline constexpr Column<int> zakzobr{"zakzobr", number(1), "Nezobrazovať"};
/// The group whose picture it shows.
inline constexpr Column<QString> obrskup{"obrskup", text(20), "Obrázková skupina"};
/// 1 where no discount is given on the group's cards.
inline constexpr Column<int> zakazzlavy{"zakazzlavy", number(1), "Zákaz zľavy"};
/// The sales that the group is planned to make.
inline constexpr Column<Decimal> plantrzby{"plantrzby", number(14, 2), "Plán tržieb"};
/// 1 for a group that is left out of the exports.
inline constexpr Column<int> exskup{"exskup", number(1), "Mimo exportu"};
/// The group's picture.
inline constexpr Column<QByteArray> imgbin{"imgbin", blob, "Obrázok"};
}  // namespace skl_skup

/// Picture groups, under which the sales screens show the card groups.
namespace s_obrskup {
using namespace types;
inline constexpr auto table = "s_obrskup";
inline constexpr Column<QString> obrskup{"obrskup", skl_skup::obrskup.type(), "Obrázková skupina"};
inline constexpr Column<QString> nazov{"nazov", text(60), "Názov"};
}  // namespace s_obrskup

/// What the e-shop shows of a group beyond the group.
namespace s_esh_skup {
using namespace types;
inline constexpr auto table = "s_esh_skup";
/// The group.
inline constexpr Column<QString> skupina{"skupina", text(20), "Skupina"};
/// The description in HTML.
inline constexpr Column<QString> htmlfull{"htmlfull", memo, "Popis"};
/// The short one.
inline constexpr Column<QString> htmlsmall{"htmlsmall", memo, "Krátky popis"};
/// The picture.
inline constexpr Column<QByteArray> imgfull{"imgfull", blob, "Obrázok"};
/// A small one.
inline constexpr Column<QByteArray> imgsmall{"imgsmall", blob, "Náhľad"};
/// A note shown with its cards.
inline constexpr Column<QString> htpolpozn{"htpolpozn", memo, "Poznámka položiek"};
/// How the e-shop counts a package.
inline constexpr Column<QString> prpredaj{"prpredaj", text(20), "Prepočet"};
/// The values of its parameters.
inline constexpr Column<QString> param_val{"param_val", memo, "Parametre"};
/// Which parameters it shows.
inline constexpr Column<QString> param_use{"param_use", memo, "Použité parametre"};
/// The columns that its cards are filtered by.
inline constexpr Column<QString> filt_col{"filt_col", memo, "Stĺpce filtra"};
/// Their headings.
inline constexpr Column<QString> filt_head{"filt_head", memo, "Hlavičky filtra"};
/// Their categories.
inline constexpr Column<QString> filt_cat{"filt_cat", memo, "Kategórie filtra"};
/// 1 hides the prices of its cards.
inline constexpr Column<int> nezobr_cena{"nezobr_cena", number(1), "Nezobraziť cenu"};
}  // namespace s_esh_skup

/// Documents of a group.
namespace skl_skup_doc {
using namespace types;
inline constexpr auto table = "skl_skup_doc";
/// The group.
inline constexpr Column<QString> kluc{"kluc", text(20), "Skupina"};
/// The file itself.
inline constexpr Column<QByteArray> imgbin{"imgbin", blob, "Obsah"};
/// The file's original name.
inline constexpr Column<QString> origsub{"origsub", text(100), "Súbor"};
/// The file's type.
inline constexpr Column<QString> typsub{"typsub", text(10), "Typ"};
/// What it holds.
inline constexpr Column<QString> popis{"popis", text(100), "Popis"};
}  // namespace skl_skup_doc

/// The e-shop's list of groups, a tree.
namespace skl_skweb {
using namespace types;
inline constexpr auto table = "skl_skweb";
/// The group.
inline constexpr Column<QString> skupina{"skupina", text(20), "Skupina"};
/// The key of the group above.
inline constexpr Column<QString> parent{"parent", text(20), "Nadradená"};
/// Its key in the tree, which the engine keeps as "key_".
inline constexpr Column<QString> key{"key", text(20), "Kľúč"};
/// The name.
inline constexpr Column<QString> text_{"text", text(60), "Názov"};
/// The ids of the e-shops that show it; empty: all.
inline constexpr Column<QString> eshops{"eshops", text(100), "E-shopy"};
}  // namespace skl_skweb

/// Values that the e-shop filters cards by.
namespace s_filter {
using namespace types;
inline constexpr auto table = "s_filter";
/// The code.
inline constexpr Column<QString> id{"id", text(30), "Kód"};
/// The name.
inline constexpr Column<QString> nazov{"nazov", text(60), "Názov"};
/// The name as the e-shop searches it.
inline constexpr Column<QString> nazov1{"nazov1", text(60), "Názov bez diakritiky"};
}  // namespace s_filter

/// Values of a card's third spare text.
namespace s_rezerva3 {
using namespace types;
inline constexpr auto table = "s_rezerva3";
/// The code.
inline constexpr Column<QString> id{"id", text(30), "Kód"};
/// The name.
inline constexpr Column<QString> nazov{"nazov", text(60), "Názov"};
/// The name as the e-shop searches it.
inline constexpr Column<QString> nazov1{"nazov1", text(60), "Názov bez diakritiky"};
}  // namespace s_rezerva3

/// The current action price of a card.
namespace s_akcieweb {
using namespace types;
inline constexpr auto table = "s_akcieweb";
/// The card.
inline constexpr Column<QString> skl_cislo{"skl_cislo", stock_key, "Skladové číslo"};
/// The price without VAT.
inline constexpr Column<Decimal> p_c{"p_c", money, "Cena"};
/// With VAT.
inline constexpr Column<Decimal> p_cd{"p_cd", money, "Cena s DPH"};
/// The first day.
inline constexpr Column<QDate> dzacakc{"dzacakc", date, "Od"};
/// The last day.
inline constexpr Column<QDate> dkonakc{"dkonakc", date, "Do"};
}  // namespace s_akcieweb

/// Actions of prices.
namespace s_akcceny {
using namespace types;
inline constexpr auto table = "s_akcceny";
/// The key.
inline constexpr Column<int> id_akcia{"id_akcia", number(10), "Akcia"};
/// The partner it is for; empty: all.
inline constexpr Column<QString> partner{"partner", partner_key, "Partner"};
/// What it is.
inline constexpr Column<QString> popis{"popis", text(60), "Popis"};
/// The group of partners it is for.
inline constexpr Column<QString> partskup{"partskup", text(10), "Skupina partnerov"};
/// The retail chain it is for.
inline constexpr Column<int> partret{"partret", number(10), "Reťazec"};
/// 1 for a sale.
inline constexpr Column<int> vypredaj{"vypredaj", number(1), "Výpredaj"};
/// The first day.
inline constexpr Column<QDate> dzacakc{"dzacakc", date, "Od"};
/// The last day.
inline constexpr Column<QDate> dkonakc{"dkonakc", date, "Do"};
/// "P" while it holds.
inline constexpr Column<QString> n_p{"n_p", text(1), "Platnosť"};
/// The warehouse it is for.
inline constexpr Column<QString> sklad{"sklad", text(10), "Sklad"};
}  // namespace s_akcceny

/// The prices of the cards of an action.
namespace druh_skl_ceny {
using namespace types;
inline constexpr auto table = "druh_skl_ceny";
/// The action.
inline constexpr Column<int> id_akcia{"id_akcia", number(10), "Akcia"};
/// The card.
inline constexpr Column<QString> skl_cislo{"skl_cislo", stock_key, "Skladové číslo"};
/// The price without VAT.
inline constexpr Column<Decimal> p_c{"p_c", money, "Cena"};
/// With VAT.
inline constexpr Column<Decimal> p_cd{"p_cd", money, "Cena s DPH"};
/// The first day of the period that it holds for.
inline constexpr Column<QDate> zac_ob{"zac_ob", date, "Začiatok obdobia"};
/// Its last day.
inline constexpr Column<QDate> kon_ob{"kon_ob", date, "Koniec obdobia"};
}  // namespace druh_skl_ceny

/// Prices agreed with a partner.
namespace druh_skl_dohceny {
using namespace types;
inline constexpr auto table = "druh_skl_dohceny";
/// The key.
inline constexpr Column<int> id_akcia{"id_akcia", number(10), "Dohoda"};
/// The partner.
inline constexpr Column<QString> partner{"partner", partner_key, "Partner"};
/// What it is.
inline constexpr Column<QString> popis{"popis", text(60), "Popis"};
/// The group of partners.
inline constexpr Column<QString> partskup{"partskup", text(10), "Skupina partnerov"};
/// The retail chain.
inline constexpr Column<int> partret{"partret", number(10), "Reťazec"};
/// The first day.
inline constexpr Column<QDate> dzacakc{"dzacakc", date, "Od"};
/// The last day.
inline constexpr Column<QDate> dkonakc{"dkonakc", date, "Do"};
/// The card.
inline constexpr Column<QString> skl_cislo{"skl_cislo", stock_key, "Skladové číslo"};
/// The price without VAT.
inline constexpr Column<Decimal> p_c{"p_c", money, "Cena"};
/// With VAT.
inline constexpr Column<Decimal> p_cd{"p_cd", money, "Cena s DPH"};
}  // namespace druh_skl_dohceny

/// Marketing actions: buy these, get those.
namespace s_akcm {
using namespace types;
inline constexpr auto table = "s_akcm";
/// The key.
inline constexpr Column<int> id_akcia{"id_akcia", number(10), "Akcia"};
/// What it is.
inline constexpr Column<QString> popis{"popis", text(60), "Popis"};
/// The partner it is for.
inline constexpr Column<QString> partner{"partner", partner_key, "Partner"};
/// The group of partners.
inline constexpr Column<QString> partskup{"partskup", text(10), "Skupina partnerov"};
/// The retail chain.
inline constexpr Column<int> partret{"partret", number(10), "Reťazec"};
/// The first day.
inline constexpr Column<QDate> dzacakc{"dzacakc", date, "Od"};
/// The last day.
inline constexpr Column<QDate> dkonakc{"dkonakc", date, "Do"};
/// A card to be bought.
inline constexpr Column<QString> psklcis1{"psklcis1", stock_key, "Podmienka 1"};
/// How many.
inline constexpr Column<Decimal> mn_psklc1{"mn_psklc1", quantity, "Množstvo 1"};
/// Another card.
inline constexpr Column<QString> psklcis2{"psklcis2", stock_key, "Podmienka 2"};
/// How many.
inline constexpr Column<Decimal> mn_psklc2{"mn_psklc2", quantity, "Množstvo 2"};
/// Groups of which to buy.
inline constexpr Column<QString> pskupiny{"pskupiny", text(100), "Skupiny"};
/// How many.
inline constexpr Column<Decimal> mn_pskup{"mn_pskup", quantity, "Množstvo skupín"};
/// Cards of which to buy.
inline constexpr Column<QString> pskskc{"pskskc", text(100), "Karty"};
/// How many.
inline constexpr Column<Decimal> mn_pskskc{"mn_pskskc", quantity, "Množstvo kariet"};
/// A card given.
inline constexpr Column<QString> osklcis1{"osklcis1", stock_key, "Odmena 1"};
/// Another.
inline constexpr Column<QString> osklcis2{"osklcis2", stock_key, "Odmena 2"};
/// Another.
inline constexpr Column<QString> osklcis3{"osklcis3", stock_key, "Odmena 3"};
/// Its price.
inline constexpr Column<Decimal> ocena1{"ocena1", money, "Cena 1"};
/// Its price.
inline constexpr Column<Decimal> ocena2{"ocena2", money, "Cena 2"};
/// Its price.
inline constexpr Column<Decimal> ocena3{"ocena3", money, "Cena 3"};
/// How many.
inline constexpr Column<Decimal> omnozstvo1{"omnozstvo1", quantity, "Množstvo 1"};
/// How many.
inline constexpr Column<Decimal> omnozstvo2{"omnozstvo2", quantity, "Množstvo 2"};
/// How many.
inline constexpr Column<Decimal> omnozstvo3{"omnozstvo3", quantity, "Množstvo 3"};
/// The leaflet.
inline constexpr Column<QByteArray> letak{"letak", blob, "Leták"};
/// Its file's name.
inline constexpr Column<QString> letak_file{"letak_file", text(100), "Súbor letáku"};
/// Its file's type.
inline constexpr Column<QString> letak_typ{"letak_typ", text(10), "Typ letáku"};
/// The type of order it gives.
inline constexpr Column<int> id_objtyp{"id_objtyp", number(5), "Typ objednávky"};
/// The kind of action.
inline constexpr Column<int> typakc{"typakc", number(2), "Typ akcie"};
}  // namespace s_akcm

/// Actions that make cards part of every order.
namespace s_akczp {
using namespace types;
inline constexpr auto table = "s_akczp";
/// The key.
inline constexpr Column<int> id_akczp{"id_akczp", number(10), "Akcia"};
/// The partner it is for.
inline constexpr Column<QString> partner{"partner", partner_key, "Partner"};
/// The group of partners.
inline constexpr Column<QString> partskup{"partskup", text(10), "Skupina partnerov"};
/// The retail chain.
inline constexpr Column<int> partret{"partret", number(10), "Reťazec"};
/// The first day.
inline constexpr Column<QDate> dzacakc{"dzacakc", date, "Od"};
/// The last day.
inline constexpr Column<QDate> dkonakc{"dkonakc", date, "Do"};
}  // namespace s_akczp

/// The cards of an action of mandatory items.
namespace s_akczppol {
using namespace types;
inline constexpr auto table = "s_akczppol";
/// The action.
inline constexpr Column<int> id_akczp{"id_akczp", number(10), "Akcia"};
/// The card.
inline constexpr Column<QString> skl_cislo{"skl_cislo", stock_key, "Skladové číslo"};
}  // namespace s_akczppol

/// The people of a partner, and their logins to the e-shop.
namespace part_kontakt {
using namespace types;
inline constexpr auto table = "part_kontakt";
/// The partner.
inline constexpr Column<QString> partner{"partner", partner_key, "Partner"};
/// The contact's number.
inline constexpr Column<int> id_kontakt{"id_kontakt", number(10), "Kontakt"};
/// The partner's id on the e-shop.
inline constexpr Column<QString> partnerid{"partnerid", text(20), "Zákazník webu"};
/// The login; a login needs a name and a password.
inline constexpr Column<QString> loginname{"loginname", text(50), "Prihlasovacie meno"};
/// Its password, in the e-shop's form.
inline constexpr Column<QString> loginpass{"loginpass", text(50), "Heslo"};
/// The person's name.
inline constexpr Column<QString> meno{"meno", text(50), "Meno"};
/// The academic title.
inline constexpr Column<QString> aktitul{"aktitul", text(20), "Titul"};
/// The phone.
inline constexpr Column<QString> telefon{"telefon", text(30), "Telefón"};
/// The mail address.
inline constexpr Column<QString> e_mail{"e_mail", text(100), "E-mail"};
}  // namespace part_kontakt

/// The company's copy of the e-shop's customers.
namespace web_partner {
using namespace types;
inline constexpr auto table = "web_partner";
/// The company's partner.
inline constexpr Column<QString> partner{"partner", partner_key, "Partner"};
/// The key on the e-shop.
inline constexpr Column<QString> partnerid{"partnerid", text(20), "Zákazník webu"};
/// The name.
inline constexpr Column<QString> nazov{"nazov", text(50), "Názov"};
/// The rest of it.
inline constexpr Column<QString> meno{"meno", text(30), "Meno"};
/// The academic title.
inline constexpr Column<QString> aktitul{"aktitul", text(20), "Titul"};
/// The street.
inline constexpr Column<QString> adresa{"adresa", text(50), "Adresa"};
/// The town.
inline constexpr Column<QString> mesto{"mesto", text(40), "Mesto"};
/// The postcode.
inline constexpr Column<QString> psc{"psc", text(6), "PSČ"};
/// The country.
inline constexpr Column<QString> stat{"stat", text(30), "Štát"};
/// The phone.
inline constexpr Column<QString> telefon{"telefon", text(30), "Telefón"};
/// The fax.
inline constexpr Column<QString> telefax{"telefax", text(30), "Fax"};
/// The registration number.
inline constexpr Column<QString> ico{"ico", text(12), "IČO"};
/// The VAT number.
inline constexpr Column<QString> drc{"drc", text(15), "IČ DPH"};
/// The tax number.
inline constexpr Column<QString> dic{"dic", text(12), "DIČ"};
/// The legal form.
inline constexpr Column<QString> formapodn{"formapodn", text(2), "Forma podnikania"};
/// The person to ask for.
inline constexpr Column<QString> kontakt{"kontakt", text(30), "Kontakt"};
/// What it owes.
inline constexpr Column<Decimal> dlh{"dlh", number(12, 2), "Dlh"};
/// Days that an invoice is due in.
inline constexpr Column<int> splatnost{"splatnost", number(3), "Splatnosť"};
/// The discount in per cent.
inline constexpr Column<Decimal> poszlava{"poszlava", number(5, 2), "Zľava"};
/// The discount category.
inline constexpr Column<QString> katzlava{"katzlava", text(2), "Kategória zľavy"};
/// The way of payment.
inline constexpr Column<QString> spuhrady{"spuhrady", text(2), "Spôsob úhrady"};
/// No invoices.
inline constexpr Column<bool> zakazfa{"zakazfa", logical, "Zákaz faktúry"};
/// The price level.
inline constexpr Column<int> cenuroven{"cenuroven", number(1), "Cenová úroveň"};
/// The mail address.
inline constexpr Column<QString> e_mail{"e_mail", text(100), "E-mail"};
/// The web site.
inline constexpr Column<QString> www{"www", text(100), "WWW"};
/// The name of the postal address.
inline constexpr Column<QString> po_nazov{"po_nazov", text(50), "Poštový názov"};
/// The rest of it.
inline constexpr Column<QString> po_meno{"po_meno", text(30), "Poštové meno"};
/// Its street.
inline constexpr Column<QString> po_adresa{"po_adresa", text(50), "Poštová adresa"};
/// Its town.
inline constexpr Column<QString> po_mesto{"po_mesto", text(40), "Poštové mesto"};
/// Its postcode.
inline constexpr Column<QString> po_psc{"po_psc", text(6), "Poštové PSČ"};
/// The group of partners.
inline constexpr Column<QString> pskupina{"pskupina", text(10), "Skupina partnera"};
}  // namespace web_partner

/// The company's copy of the e-shop's logins.
namespace web_users {
using namespace types;
inline constexpr auto table = "web_users";
/// The customer.
inline constexpr Column<QString> partnerid{"partnerid", text(20), "Zákazník webu"};
/// The key.
inline constexpr Column<QString> userid{"userid", text(20), "Používateľ"};
/// The company's partner.
inline constexpr Column<QString> partner{"partner", partner_key, "Partner"};
/// The partner's contact.
inline constexpr Column<int> id_kontakt{"id_kontakt", number(10), "Kontakt"};
/// The login.
inline constexpr Column<QString> loginname{"loginname", text(50), "Prihlasovacie meno"};
/// Its password, in the e-shop's form.
inline constexpr Column<QString> loginpass{"loginpass", text(50), "Heslo"};
/// The first name.
inline constexpr Column<QString> meno_k{"meno_k", text(30), "Meno"};
/// The surname.
inline constexpr Column<QString> priezvisko{"priezvisko", text(30), "Priezvisko"};
/// The academic title.
inline constexpr Column<QString> aktitul{"aktitul", text(20), "Titul"};
/// The post.
inline constexpr Column<QString> funkcia{"funkcia", text(30), "Funkcia"};
/// The phone.
inline constexpr Column<QString> telefon_k{"telefon_k", text(30), "Telefón"};
/// The fax.
inline constexpr Column<QString> telefax_k{"telefax_k", text(30), "Fax"};
/// The mobile.
inline constexpr Column<QString> mobil_k{"mobil_k", text(30), "Mobil"};
/// The mail address.
inline constexpr Column<QString> e_mail_k{"e_mail_k", text(100), "E-mail"};
/// The question that recovers the login.
inline constexpr Column<QString> otazka{"otazka", text(100), "Otázka"};
/// Its answer, in the e-shop's form.
inline constexpr Column<QString> odpoved{"odpoved", text(100), "Odpoveď"};
/// What the login may do.
inline constexpr Column<int> security{"security", number(2), "Oprávnenie"};
/// When it was made.
inline constexpr Column<DateTime> u_insert{"u_insert", date_time, "Vytvorený"};
/// When it was last changed.
inline constexpr Column<DateTime> u_update{"u_update", date_time, "Zmenený"};
}  // namespace web_users

/// The parameters that the e-shop's cards are described by.
namespace s_esh_par {
using namespace types;
inline constexpr auto table = "s_esh_par";
/// The key.
inline constexpr Column<int> id_par{"id_par", number(10), "Kód"};
/// The name.
inline constexpr Column<QString> par_name{"par_name", text(60), "Názov"};
}  // namespace s_esh_par

/// Colours of the cards.
namespace s_velfar {
using namespace types;
inline constexpr auto table = "s_velfar";
/// The key.
inline constexpr Column<int> id_color{"id_color", number(10), "Kód"};
/// The colour as the e-shop draws it.
inline constexpr Column<QString> farba{"farba", text(20), "Farba"};
/// The name.
inline constexpr Column<QString> nazov{"nazov", text(40), "Názov"};
}  // namespace s_velfar

/// Delivery routes.
namespace skl_rozv {
using namespace types;
inline constexpr auto table = "skl_rozv";
/// The key.
inline constexpr Column<QString> rozvoz{"rozvoz", text(3), "Rozvoz"};
/// The name.
inline constexpr Column<QString> nazov{"nazov", text(40), "Názov"};
/// The days it runs.
inline constexpr Column<QString> dni{"dni", text(20), "Dni"};
}  // namespace skl_rozv

inline constexpr Setting<bool> web_kartyext{
    "web_kartyext", false,
    "A single card goes to the e-shop with the names of its first filter and of its third spare "
    "text.",
    "Rozšírené údaje kariet na web"};
inline constexpr Setting<bool> web_akcsklad{
    "web_akcsklad", false, "Only actions of the exchange's warehouse go to the e-shop.",
    "Akcie len zo skladu e-shopu"};
inline constexpr Setting<QString> web_stavpole{
    "web_stavpole", "",
    "Stock columns of the cards joined by \"+\", whose sum the e-shop shows as the stock.",
    "Stavové polia pre web"};
inline constexpr Setting<QString> web_vylucdod{
    "web_vylucdod", "", "A supplier whose cards the wholesale e-shop does not get.",
    "Vylúčený dodávateľ"};
inline constexpr Setting<int> web_partvar{
    "web_partvar", 0,
    "The partners' layout of the wholesale e-shop: 0 standard, 1 with regions in its own table, "
    "2 customers with regions and routes.",
    "Variant partnerov veľkoobchodu"};
inline constexpr Setting<bool> web_lpozn{"web_lpozn", false,
                                         "Sending the pictures also replaces the cards' notes.",
                                         "Poznámky s obrázkami"};
inline constexpr Setting<int> s_eshsku{
    "s_eshsku", 0,
    "1: a card is in a web group only through its list of web groups; otherwise also through its "
    "own group.",
    "Členstvo v skupinách e-shopu"};

}  // namespace ravik

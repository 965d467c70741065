/*
 * Turns the column constants of the header into table declarations and adds them, with the
 * e-shop's settings, to the catalogue. Each table has its own namespace, reopened here so that a
 * static declaration() can use that table's name and columns unqualified. The function returns the
 * columns, the tag, the caption and the stock module by value, and touches no shared state. Only
 * declare_eshop can be called from outside; it gathers the results, so a table whose function is
 * not in its list does not reach the catalogue from here.
 */
#include "schema/eshop.h"

#include "schema/catalogue.h"

namespace ravik {

namespace druh_skl_eshop {
// The column list is written out by hand: a column constant added to the header becomes part of
// the structure only when it is named here too. The one tag, on skl_cislo, is primary, so a card
// has a single row. The initializers must keep the order in which TableDeclaration declares its
// members, or the code does not compile.
static TableDeclaration declaration() {
    return {
        .structure = {table,
                      {skl_cislo, prpocet, prod_url, filter1, filter2, filter3, filter4, filter5,
                       filter6, filter7, filter8, dostup_od},
                      {{"skl_cislo", "skl_cislo", TagKind::Primary}}},
        .caption = "Webové údaje kariet",
        .module = Module::Stock,
    };
}
}  // namespace druh_skl_eshop

namespace druh_skl_pozn {
// The tag on kluc names no kind, unlike the primary tags here, because a card may have several
// notes. Code that looks up a card by this tag must be ready for more than one row.
static TableDeclaration declaration() {
    return {
        .structure = {table, {kluc, poznamka, textfull}, {{"kluc", "kluc"}}},
        .caption = "Poznámky kariet",
        .module = Module::Stock,
    };
}
}  // namespace druh_skl_pozn

namespace druh_skl_textesh {
// The key is primary here, while druh_skl_pozn has a plain tag on a column of the same name. Texts
// moved over from there must therefore end up as one row a card.
static TableDeclaration declaration() {
    return {
        .structure = {table,
                      {kluc, htmlsmall, htmlfull, htmlf1, htmlf2, htmlf3, htmlf4, htmlvideo,
                       param_val, param_use, suv_karty},
                      {{"kluc", "kluc", TagKind::Primary}}},
        .caption = "E-shopové texty kariet",
        .module = Module::Stock,
    };
}
}  // namespace druh_skl_textesh

namespace druh_skl_obr {
// A card with three pictures has three rows with the same kluc, so the tag is not primary. The key
// alone does not tell the rows apart; predvolba marks the one shown first.
static TableDeclaration declaration() {
    return {
        .structure = {table,
                      {kluc, imgbin, origsub, predvolba, typsub, popis, imgsmall},
                      {{"kluc", "kluc"}}},
        .caption = "Prílohy kariet",
        .module = Module::Stock,
    };
}
}  // namespace druh_skl_obr

namespace skl_skup {
// The tree is held by parent and key, not by skupina: a row with parent "A" lies under the row
// whose key is "A". The constant text_ stands for the column "text"; without the underscore it
// would hide the function text() that gives the columns their types. is_code_table is set just for
// lists of codes; the other declarations leave it out and take the member's default.
static TableDeclaration declaration() {
    return {
        .structure = {table,
                      {skupina, parent, key, por_web, text_, text_full, usergrps, zlava_1, zlava_2,
                       zlava_3, zlava_4, webcen, zakzobr, obrskup, zakazzlavy, plantrzby, exskup,
                       imgbin},
                      {{"skupina", "skupina", TagKind::Primary}}},
        .caption = "Skupiny kariet",
        .module = Module::Stock,
        .is_code_table = true,
    };
}
}  // namespace skl_skup

namespace s_esh_skup {
// Keyed by skupina like skl_skup, with the same width of 20, so a group has at most one row of web
// data beside its own.
static TableDeclaration declaration() {
    return {
        .structure = {table,
                      {skupina, htmlfull, htmlsmall, imgfull, imgsmall, htpolpozn, prpredaj,
                       param_val, param_use, filt_col, filt_head, filt_cat, nezobr_cena},
                      {{"skupina", "skupina", TagKind::Primary}}},
        .caption = "Webové údaje skupín",
        .module = Module::Stock,
    };
}
}  // namespace s_esh_skup

namespace s_obrskup {
// The type of obrskup is taken from skl_skup::obrskup, so widening the column there widens it here
// as well, and a group can hold any code of this list.
static TableDeclaration declaration() {
    return {
        .structure = {table, {obrskup, nazov}, {{"obrskup", "obrskup", TagKind::Primary}}},
        .caption = "Obrázkové skupiny",
        .module = Module::Stock,
        .is_code_table = true,
    };
}
}  // namespace s_obrskup

namespace skl_skup_doc {
// The group's code is in kluc here, not in skupina, so a join to skl_skup has to pair columns of
// different names. The tag is plain, as a group may have several documents.
static TableDeclaration declaration() {
    return {
        .structure = {table, {kluc, imgbin, origsub, typsub, popis}, {{"kluc", "kluc"}}},
        .caption = "Dokumenty skupín",
        .module = Module::Stock,
    };
}
}  // namespace skl_skup_doc

namespace skl_skweb {
static TableDeclaration declaration() {
    return {
        .structure = {table,
                      {skupina, parent, key, text_, eshops},
                      {{"skupina", "skupina", TagKind::Primary}}},
        .caption = "Webové skupiny",
        .module = Module::Stock,
        .is_code_table = true,
    };
}
}  // namespace skl_skweb

namespace s_filter {
// The code is 30 characters wide, the same as filter1 to filter8 of druh_skl_eshop, which may hold
// it. Changing one width without the other could leave codes that do not fit.
static TableDeclaration declaration() {
    return {
        .structure = {table, {id, nazov, nazov1}, {{"id", "id", TagKind::Primary}}},
        .caption = "Filtre",
        .module = Module::Stock,
        .is_code_table = true,
    };
}
}  // namespace s_filter

namespace s_rezerva3 {
// The text is the same as in s_filter, but the names resolve to the constants of this namespace,
// the table name among them. A body copied into another namespace would still compile and would
// declare that namespace's table.
static TableDeclaration declaration() {
    return {
        .structure = {table, {id, nazov, nazov1}, {{"id", "id", TagKind::Primary}}},
        .caption = "Hodnoty rezervy 3",
        .module = Module::Stock,
        .is_code_table = true,
    };
}
}  // namespace s_rezerva3

namespace s_akcieweb {
static TableDeclaration declaration() {
    return {
        .structure = {table,
                      {skl_cislo, p_c, p_cd, dzacakc, dkonakc},
                      {{"skl_cislo", "skl_cislo"}}},
        .caption = "Akciové ceny kariet",
        .module = Module::Stock,
    };
}
}  // namespace s_akcieweb

namespace s_akcceny {
// One row an action, with its partners, days and warehouse but no price. The prices are in
// druh_skl_ceny under the same id_akcia: an action on three cards is one row here and three there.
static TableDeclaration declaration() {
    return {
        .structure = {table,
                      {id_akcia, partner, popis, partskup, partret, vypredaj, dzacakc, dkonakc, n_p,
                       sklad},
                      {{"id_akcia", "id_akcia", TagKind::Primary}}},
        .caption = "Akcie",
        .module = Module::Stock,
    };
}
}  // namespace s_akcceny

namespace druh_skl_ceny {
// The tag on id_akcia finds the cards of an action and is not primary, since the number repeats
// for each card.
static TableDeclaration declaration() {
    return {
        .structure = {table,
                      {id_akcia, skl_cislo, p_c, p_cd, zac_ob, kon_ob},
                      {{"id_akcia", "id_akcia"}}},
        .caption = "Ceny akcií",
        .module = Module::Stock,
    };
}
}  // namespace druh_skl_ceny

namespace druh_skl_dohceny {
// Agreement and price share a row here, unlike s_akcceny and druh_skl_ceny. An agreement on two
// cards takes two rows with the same id_akcia, so a change of its partner or days has to reach
// both.
static TableDeclaration declaration() {
    return {
        .structure = {table,
                      {id_akcia, partner, popis, partskup, partret, dzacakc, dkonakc, skl_cislo,
                       p_c, p_cd},
                      {{"id_akcia", "id_akcia"}}},
        .caption = "Dohodnuté ceny",
        .module = Module::Stock,
    };
}
}  // namespace druh_skl_dohceny

namespace s_akcm {
// The whole action is one row with fixed places: two cards to buy, a list of groups, a list of
// cards, and three gifts. The digit ties a gift together, so osklcis2, ocena2 and omnozstvo2
// belong to one another. A fourth gift would need new columns.
static TableDeclaration declaration() {
    return {
        .structure = {table,
                      {id_akcia, popis,      partner,   partskup,   partret,    dzacakc,
                       dkonakc,  psklcis1,   mn_psklc1, psklcis2,   mn_psklc2,  pskupiny,
                       mn_pskup, pskskc,     mn_pskskc, osklcis1,   osklcis2,   osklcis3,
                       ocena1,   ocena2,     ocena3,    omnozstvo1, omnozstvo2, omnozstvo3,
                       letak,    letak_file, letak_typ, id_objtyp,  typakc},
                      {{"id_akcia", "id_akcia", TagKind::Primary}}},
        .caption = "Marketingové akcie",
        .module = Module::Stock,
    };
}
}  // namespace s_akcm

namespace s_akczp {
static TableDeclaration declaration() {
    return {
        .structure = {table,
                      {id_akczp, partner, partskup, partret, dzacakc, dkonakc},
                      {{"id_akczp", "id_akczp", TagKind::Primary}}},
        .caption = "Akcie povinných položiek",
        .module = Module::Stock,
    };
}
}  // namespace s_akczp

namespace s_akczppol {
// A row only pairs an action with a card; for whom and when it holds is in s_akczp under the same
// id_akczp.
static TableDeclaration declaration() {
    return {
        .structure = {table, {id_akczp, skl_cislo}, {{"id_akczp", "id_akczp"}}},
        .caption = "Karty povinných položiek",
        .module = Module::Stock,
    };
}
}  // namespace s_akczppol

namespace part_kontakt {
static TableDeclaration declaration() {
    return {
        .structure = {table,
                      {partner, id_kontakt, partnerid, loginname, loginpass, meno, aktitul, telefon,
                       e_mail},
                      {{"partner", "partner"}}},
        .caption = "Kontakty partnerov",
        .module = Module::Stock,
    };
}
}  // namespace part_kontakt

namespace web_partner {
static TableDeclaration declaration() {
    return {
        .structure = {table,
                      {partner,   partnerid, nazov,   meno,      aktitul,  adresa,   mesto,
                       psc,       stat,      telefon, telefax,   ico,      drc,      dic,
                       formapodn, kontakt,   dlh,     splatnost, poszlava, katzlava, spuhrady,
                       zakazfa,   cenuroven, e_mail,  www,       po_nazov, po_meno,  po_adresa,
                       po_mesto,  po_psc,    pskupina},
                      {{"partnerid", "partnerid"}}},
        .caption = "Zákazníci webu",
        .module = Module::Stock,
    };
}
}  // namespace web_partner

namespace web_users {
// The key is userid alone, so several logins may share one partnerid.
static TableDeclaration declaration() {
    return {
        .structure = {table,
                      {partnerid, userid, partner, id_kontakt, loginname, loginpass, meno_k,
                       priezvisko, aktitul, funkcia, telefon_k, telefax_k, mobil_k, e_mail_k,
                       otazka, odpoved, security, u_insert, u_update},
                      {{"userid", "userid", TagKind::Primary}}},
        .caption = "Používatelia webu",
        .module = Module::Stock,
    };
}
}  // namespace web_users

namespace s_esh_par {
static TableDeclaration declaration() {
    return {
        .structure = {table, {id_par, par_name}, {{"id_par", "id_par", TagKind::Primary}}},
        .caption = "Parametre e-shopu",
        .module = Module::Stock,
        .is_code_table = true,
    };
}
}  // namespace s_esh_par

namespace s_velfar {
static TableDeclaration declaration() {
    return {
        .structure = {table,
                      {id_color, farba, nazov},
                      {{"id_color", "id_color", TagKind::Primary}}},
        .caption = "Farby",
        .module = Module::Stock,
        .is_code_table = true,
    };
}
}  // namespace s_velfar

namespace skl_rozv {
static TableDeclaration declaration() {
    return {
        .structure = {table, {rozvoz, nazov, dni}, {{"rozvoz", "rozvoz", TagKind::Primary}}},
        .caption = "Rozvozy",
        .module = Module::Stock,
        .is_code_table = true,
    };
}
}  // namespace skl_rozv

// Appends to what the catalogue already holds and does not look for duplicates, so a second call
// on the same catalogue would add the tables again.
void declare_eshop(Catalogue& all) {
    all.tables.insert(all.tables.end(),
                      {druh_skl_eshop::declaration(),   druh_skl_pozn::declaration(),
                       druh_skl_textesh::declaration(), druh_skl_obr::declaration(),
                       skl_skup::declaration(),         s_esh_skup::declaration(),
                       skl_skup_doc::declaration(),     skl_skweb::declaration(),
                       s_filter::declaration(),         s_rezerva3::declaration(),
                       s_akcieweb::declaration(),       s_akcceny::declaration(),
                       s_obrskup::declaration(),        druh_skl_ceny::declaration(),
                       druh_skl_dohceny::declaration(), s_akcm::declaration(),
                       s_akczp::declaration(),          s_akczppol::declaration(),
                       part_kontakt::declaration(),     web_partner::declaration(),
                       web_users::declaration(),        s_esh_par::declaration(),
                       s_velfar::declaration(),         skl_rozv::declaration()});
    // The catalogue is given the addresses of the settings. They are inline constants of the
    // header, so they live as long as the program and have the same address in every source file
    // that includes it.
    all.add_settings("ravikini", {&web_kartyext, &web_akcsklad, &web_stavpole, &web_vylucdod,
                                  &web_partvar, &web_lpozn});
    // This setting goes under a different name from the six above, so moving it between the two
    // calls changes where it is registered.
    all.add_settings("firmaini", {&s_eshsku});
}

}  // namespace ravik

/*
 * Builds the declarations of the stock tables and appends them to the catalogue, then adds a group
 * of settings to the file named firmaini. The tables meet through shared keys: id_dl ties a
 * document in skl_dokl to its lines in skl_poh and to the purchase prices in skl_pnc, skl_cislo
 * leads from a line to the card in druh_skl, and zakazka leads from an order to its documents.
 */
#include "schema/stock.h"

#include "schema/catalogue.h"

namespace ravik {

namespace druh_skl {
// The card is the one table here declared as Module::Shared; the others belong to Module::Stock.
// The second tag upper-cases druh, so a lookup through it has to upper-case its value too. The
// columns go through with_columns together with exchanged, as they do in skl_dokl.
static TableDeclaration declaration() {
    return {
        .structure = {table,
                      with_columns(
                          {skl_cislo,  druh,       dopl_nazov, objcis,     jkpov,      skupina,
                           mer_jed,    p_ci,       p_cdi,      dan,        stav,       pos_dod,
                           praca,      typprace,   mzda,       nievykon,   p_cii,      p_cdii,
                           p_ciii,     p_cdiii,    minstav,    stsklext,   wskupina,   wskmain,
                           wtop,       wnew,       wcompare,   excludecen, nepouzivat, vaha,
                           shvypredaj, shakcia,    vyrobca,    location,   textecr,    rezerva1,
                           rezerva2,   rezerva3,   balenie,    wskl_cislo, dph_hlad,   rpe,
                           rezerva4,   pos_ncena,  prie_ncena, kalk_cena,  pos_prijem, kp,
                           vlvyrobok,  rezervacia, koefobj,    koefmj2,    mer_jed2,   stavxxx,
                           stavrrr,    caszmeny,   pos_zmena},
                          exchanged),
                      {{"skl_cislo", "skl_cislo", TagKind::Primary}, {"druh", "UPPER(druh)"}}},
        .caption = "Skladové karty",
        .module = Module::Shared,
        .is_code_table = true,
    };
}
}  // namespace druh_skl

namespace skl_dokl {
// export_ ends with an underscore because export is a C++ keyword. The tag on zakazka finds
// documents by order, while id_dl stays the primary one.
static TableDeclaration declaration() {
    return {
        .structure = {table,
                      with_columns({id_dl,   dod_list, datum,   pr_vyd,    druh_poh,   sklad,
                                    csklad,  zakazka,  partner, stredisko, inykluc,    nak_cena,
                                    blok,    zauct,    archiv,  pr_cena,   pr_cenadph, faktura,
                                    export_, mena,     rozvoz,  obj_cislo, zlava},
                                   exchanged),
                      {{"id_dl", "id_dl", TagKind::Primary}, {"zakazka", "zakazka"}}},
        .caption = "Skladové doklady",
        .module = Module::Stock,
    };
}
}  // namespace skl_dokl

namespace o_zozprijsum {
static TableDeclaration declaration() {
    return {
        .structure = {table,
                      {obj_cislo, partner, real_ok, cenacel},
                      {{"obj_cislo", "obj_cislo", TagKind::Primary}, {"partner", "partner"}}},
        .caption = "Objednávky odberateľov",
        .module = Module::Stock,
    };
}
}  // namespace o_zozprijsum

namespace sklady {
// The two starting rows use the constants orders and blocked instead of literal codes, so the
// table and the code that uses those constants cannot drift apart. Each value is paired with its
// column, so a row does not depend on the order of the column list.
static TableDeclaration declaration() {
    return {
        .structure = {table, {sklad, nazov}, {{"sklad", "sklad", TagKind::Primary}}},
        .caption = "Sklady",
        .module = Module::Stock,
        .is_code_table = true,
        .starting_rows = {{{sklad, orders}, {nazov, "Zákazky"}},
                          {{sklad, blocked}, {nazov, "Blokovaný tovar"}}},
    };
}
}  // namespace sklady

namespace skl_poh {
// id_dl is the primary tag of skl_dokl but not of this table, because one document can have
// several lines.
static TableDeclaration declaration() {
    return {
        .structure = {table,
                      {id_dl,     skl_cislo, mnozstvo, nak_cena,   pr_cena,  pr_cenadph, mzda,
                       pr_vyd,    sklad,     csklad,   dan,        kluc,     zauct,      zlavap,
                       nak_cenad, pr_cenabz, rez1,     cskl_cislo, id_akcia, dat_spot},
                      // A line's key is its company's: copies from branches may repeat it.
                      {{"id_dl", "id_dl"}, {"skl_cislo", "skl_cislo"}, {"kluc", "kluc"}}},
        .caption = "Pohyby skladových dokladov",
        .module = Module::Stock,
    };
}
}  // namespace skl_poh

namespace skl_pnc {
// Every column name here also occurs in skl_poh. The tags on id_dl and kluc find the prices of a
// whole document or of one movement; neither is marked Primary.
static TableDeclaration declaration() {
    return {
        .structure = {table,
                      {id_dl, skl_cislo, mnozstvo, nak_cena, nak_cenad, pr_vyd, sklad, csklad,
                       kluc},
                      {{"id_dl", "id_dl"}, {"kluc", "kluc"}}},
        .caption = "Nákupné ceny pohybov",
        .module = Module::Stock,
    };
}
}  // namespace skl_pnc

namespace skl_kfg {
static TableDeclaration declaration() {
    return {
        .structure = {table, {c_poh, pr_vyd, pohyb}, {{"c_poh", "c_poh"}}},
        .caption = "Druhy skladových pohybov",
        .module = Module::Stock,
        .is_code_table = true,
    };
}
}  // namespace skl_kfg

namespace s_pohneuzak {
// A row joins columns of a document, such as dod_list, faktura and partner, with those of a line,
// such as skl_cislo and mnozstvo, so it can be read without going back to skl_dokl. The only tag
// is on zakazka, which makes the order the way in.
static TableDeclaration declaration() {
    return {
        .structure = {table,
                      {datum,    pr_vyd,     dod_list, skl_cislo, mnozstvo, nak_cena,
                       pr_cena,  pr_cenadph, sklad,    csklad,    dan,      kluc,
                       druh_poh, zauct,      zlava,    zlavap,    partner,  id_dl,
                       faktura,  stredisko,  zakazka,  export_,   rozvoz},
                      {{"zakazka", "zakazka"}}},
        .caption = "Prenesené pohyby zákaziek",
        .module = Module::Stock,
    };
}
}  // namespace s_pohneuzak

namespace skl_dokl_obr {
// kluc is Primary here, unlike in skl_poh, so one value of kluc has at most one picture row.
static TableDeclaration declaration() {
    return {
        .structure = {table,
                      {kluc, imgbin, popis, origsub, typsub, predvolba},
                      {{"kluc", "kluc", TagKind::Primary}}},
        .caption = "Obrázky skladových dokladov",
        .module = Module::Stock,
    };
}
}  // namespace skl_dokl_obr

namespace druh_skl_ean {
static TableDeclaration declaration() {
    return {
        .structure = {table,
                      {skl_cislo, ean, sizecolor, koefmn, mer_jed, stav, popis, datum, vaha},
                      {{"skl_cislo", "skl_cislo"}, {"ean", "ean"}}},
        .caption = "EAN kódy kariet",
        .module = Module::Stock,
    };
}
}  // namespace druh_skl_ean

namespace s_rvkdirkeys {
// The structure ends after the columns: this table names no tags, so the declaration gives its
// rows no key.
static TableDeclaration declaration() {
    return {
        .structure = {table, {skskup, cissk, cistl, texttl, kodtl, farbatl, farbapi, sklad}},
        .caption = "Tlačidlá dotykovej obrazovky",
        .module = Module::Stock,
    };
}
}  // namespace s_rvkdirkeys

void declare_stock(Catalogue& all) {
    all.tables.insert(all.tables.end(),
                      {druh_skl::declaration(), skl_dokl::declaration(), sklady::declaration(),
                       skl_poh::declaration(), skl_pnc::declaration(), skl_kfg::declaration(),
                       s_pohneuzak::declaration(), o_zozprijsum::declaration(),
                       skl_dokl_obr::declaration(), druh_skl_ean::declaration(),
                       s_rvkdirkeys::declaration()});
    // This adds to a settings file by its name and gives no caption, where declare_serviini pushes
    // a whole entry. The settings are passed by address, so they have to live as long as the
    // catalogue uses them.
    all.add_settings("firmaini",
                     {&s_uzamk, &s_uzamza, &s_obrpre, &s_obrvsetko, &s_ako, &s_txloc, &s_txvyr,
                      &s_txerp, &s_txrez1, &s_txrez2, &s_txrez3, &s_txrez4, &o_objtyp, &o_objter});
}

}  // namespace ravik

#include "schema/stock.h"

#include "schema/catalogue.h"

namespace ravik {

namespace druh_skl {
static TableDeclaration declaration() {
    return {
        .structure = {table,
                      with_columns({skl_cislo,  druh,     dopl_nazov, objcis,     jkpov,
                                    skupina,    mer_jed,  p_ci,       p_cdi,      dan,
                                    stav,       pos_dod,  praca,      typprace,   mzda,
                                    nievykon,   p_cii,    p_cdii,     p_ciii,     p_cdiii,
                                    minstav,    stsklext, wskupina,   wskmain,    wtop,
                                    wnew,       wcompare, excludecen, nepouzivat, vaha,
                                    shvypredaj, shakcia,  vyrobca,    location,   textecr,
                                    rezerva1,   rezerva2, rezerva3,   balenie,    wskl_cislo,
                                    dph_hlad,   rpe,      caszmeny,   pos_zmena,  pos_ncena},
                                   exchanged),
                      {{"skl_cislo", "skl_cislo", TagKind::Primary}, {"druh", "UPPER(druh)"}}},
        .caption = "Skladové karty",
        .module = Module::Shared,
        .is_code_table = true,
    };
}
}  // namespace druh_skl

namespace skl_dokl {
static TableDeclaration declaration() {
    return {
        .structure = {table,
                      with_columns({id_dl, dod_list, datum, pr_vyd, druh_poh, sklad, csklad,
                                    export_, zakazka, partner, stredisko, inykluc, nak_cena, blok,
                                    zauct},
                                   exchanged),
                      {{"id_dl", "id_dl", TagKind::Primary}, {"zakazka", "zakazka"}}},
        .caption = "Skladové doklady",
        .module = Module::Stock,
    };
}
}  // namespace skl_dokl

namespace skl_poh {
static TableDeclaration declaration() {
    return {
        .structure = {table,
                      {id_dl,     skl_cislo, mnozstvo, nak_cena,   pr_cena,  pr_cenadph, mzda,
                       pr_vyd,    sklad,     csklad,   dan,        kluc,     zauct,      zlavap,
                       nak_cenad, pr_cenabz, rez1,     cskl_cislo, id_akcia, dat_spot},
                      // A line's key is its company's: copies from branches may repeat it.
                      {{"id_dl", "id_dl"}, {"kluc", "kluc"}}},
        .caption = "Pohyby skladových dokladov",
        .module = Module::Stock,
    };
}
}  // namespace skl_poh

namespace skl_pnc {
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

namespace skl_dokl_obr {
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
                      {druh_skl::declaration(), skl_dokl::declaration(), skl_poh::declaration(),
                       skl_pnc::declaration(), skl_dokl_obr::declaration(),
                       druh_skl_ean::declaration(), s_rvkdirkeys::declaration()});
    all.add_settings("firmaini", {&s_uzamk, &s_uzamza});
}

}  // namespace ravik

#include "schema/stock.h"

#include "schema/catalogue.h"

namespace ravik {

namespace druh_skl {
static TableDeclaration declaration() {
    return {
        .structure = {table,
                      {skl_cislo,  druh,     dopl_nazov, objcis,  jkpov,      skupina,  mer_jed,
                       p_ci,       p_cdi,    dan,        stav,    pos_dod,    praca,    typprace,
                       mzda,       nievykon, p_cii,      p_cdii,  p_ciii,     p_cdiii,  minstav,
                       stsklext,   wskupina, wskmain,    wtop,    wnew,       wcompare, excludecen,
                       nepouzivat, vaha,     shvypredaj, shakcia, vyrobca,    location, textecr,
                       rezerva1,   rezerva2, rezerva3,   balenie, wskl_cislo, dph_hlad, rpe},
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
                      {id_dl, dod_list, datum, pr_vyd, druh_poh, sklad, csklad, zakazka, partner,
                       stredisko, inykluc, nak_cena, blok, zauct},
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
                      {id_dl, skl_cislo, mnozstvo, nak_cena, pr_cena, pr_vyd, sklad, csklad, dan,
                       kluc},
                      {{"id_dl", "id_dl"}, {"skl_cislo", "skl_cislo"}}},
        .caption = "Pohyby skladových dokladov",
        .module = Module::Stock,
    };
}
}  // namespace skl_poh

namespace skl_pnc {
static TableDeclaration declaration() {
    return {
        .structure = {table, {id_dl, skl_cislo, mnozstvo, nak_cena}, {{"id_dl", "id_dl"}}},
        .caption = "Nákupné ceny výdajov",
        .module = Module::Stock,
    };
}
}  // namespace skl_pnc

namespace sklady {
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

void declare_stock(Catalogue& all) {
    all.tables.insert(all.tables.end(),
                      {druh_skl::declaration(), skl_dokl::declaration(), skl_poh::declaration(),
                       skl_pnc::declaration(), sklady::declaration()});
    all.add_settings("firmaini", {&s_uzamk, &s_uzamza});
}

}  // namespace ravik

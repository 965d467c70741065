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
                      {id_dl, dod_list, datum, pr_vyd, druh_poh, sklad, zakazka, partner, stredisko,
                       inykluc, nak_cena, blok, zauct, faktura, archiv, pr_cenadph},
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

void declare_stock(Catalogue& all) {
    all.tables.insert(all.tables.end(), {druh_skl::declaration(), skl_dokl::declaration(),
                                         o_zozprijsum::declaration()});
    all.add_settings("firmaini", {&s_uzamk, &s_uzamza});
}

}  // namespace ravik

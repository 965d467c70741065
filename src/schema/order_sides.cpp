#include "schema/order_sides.h"

#include "schema/catalogue.h"

namespace ravik {

namespace zakazka_hist {
static TableDeclaration declaration() {
    return {
        .structure = {table, {datum, username, kluc, popis, zmeny, dovody}, {{"kluc", "kluc"}}},
        .caption = "História zákaziek",
    };
}
}  // namespace zakazka_hist

namespace zakazka_pozn {
static TableDeclaration declaration() {
    return {
        .structure = {table, {kluc, poznamka}, {{"kluc", "kluc"}}},
        .caption = "Poznámky k zákazkám",
    };
}
}  // namespace zakazka_pozn

namespace zakazka_obr {
static TableDeclaration declaration() {
    return {
        .structure = {table, {kluc, signed_as, id_ext, origsub, imgbin}, {{"kluc", "kluc"}}},
        .caption = "Prílohy zákaziek",
    };
}
}  // namespace zakazka_obr

namespace zakazka_explog {
static TableDeclaration declaration() {
    return {
        .structure = {table,
                      {zakazka, datcas, username, status, reason, statcomm},
                      {{"zakazka", "zakazka"}}},
        .caption = "Komunikácia s portálmi",
    };
}
}  // namespace zakazka_explog

namespace v_zakaz_dudaje {
static TableDeclaration declaration() {
    return {
        .structure = {table,
                      {zakazka, firma, meno, adresa, psc, mesto, telefon, e_mail, lnkomplet,
                       lnfunkcny, lposkod, autor_code, potvr_code, scr_vyrcis, scr_objcis, sh_popis,
                       sh_popopr, sh_stcomm, autor_text},
                      {{"zakazka", "zakazka", TagKind::Primary}}},
        .caption = "Doplňujúce údaje zákaziek",
    };
}
}  // namespace v_zakaz_dudaje

void declare_order_sides(Catalogue& all) {
    all.tables.insert(all.tables.end(), {zakazka_hist::declaration(), zakazka_pozn::declaration(),
                                         zakazka_obr::declaration(), zakazka_explog::declaration(),
                                         v_zakaz_dudaje::declaration()});
}

}  // namespace ravik

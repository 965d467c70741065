/*
 * Declares the tables kept beside an order and appends them to the catalogue in one go. Five are
 * spelled out here, each in the namespace that holds its columns, so that names such as `zakazka`,
 * `datcas` and `username` mean that table's own; the history and the notes come from shared
 * builders that need just a table name and a caption.
 */
#include "schema/order_sides.h"

#include "schema/catalogue.h"

namespace ravik {

namespace zakazka_obr {
// The column object is `signed_as` because `signed` is a C++ keyword; the column itself is still
// named "signed".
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

namespace zakazka_loclog {
// The tag on `zakazka` is not primary, as an order gets a row for each move.
static TableDeclaration declaration() {
    return {
        .structure = {table,
                      {zakazka, datcas, loc_id, loc_id_old, username, zdroj},
                      {{"zakazka", "zakazka"}}},
        .caption = "Pohyb zákaziek v rámci servisu",
    };
}
}  // namespace zakazka_loclog

namespace _qrcodes {
static TableDeclaration declaration() {
    return {
        .structure = {table, {kod, datcas, username}, {{"kod", "kod", TagKind::Primary}}},
        .caption = "Vydané QR kódy",
    };
}
}  // namespace _qrcodes

namespace v_zakaz_dudaje {
// Here `zakazka` is the primary tag, in keeping with at most one row for an order.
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
    all.tables.insert(all.tables.end(), {history_table(zakazka_hist::table, "História zákaziek"),
                                         notes_table(zakazka_pozn::table, "Poznámky k zákazkám"),
                                         zakazka_obr::declaration(), zakazka_explog::declaration(),
                                         zakazka_loclog::declaration(), _qrcodes::declaration(),
                                         v_zakaz_dudaje::declaration()});
}

}  // namespace ravik

/*
 * Describes three tables of people and places that do repairs and appends them to the catalogue.
 * Each static function returns one finished declaration, marked as a code table, and
 * declare_service_staff gathers them in a single insert.
 */
#include "schema/service_staff.h"

#include "schema/catalogue.h"

namespace ravik {

namespace v_technik {
// The columns from mzda to hodiny are stored totals in the same row as the technician's own data.
// With id_technik as the primary tag, there is one set of figures per technician.
static TableDeclaration declaration() {
    return {
        .structure = {table,
                      {id_technik, technik, stredisko, sklad, vyradeny, lprijem, lvodic, lzakstatus,
                       lzakdatum, elkom, perc_vykon, mzda, vykon, material, praca, zahrnute,
                       hodiny},
                      {{"id_technik", "id_technik", TagKind::Primary}}},
        .caption = "Technici",
        .is_code_table = true,
    };
}
}  // namespace v_technik

namespace v_servs {
// The tag on kod_serv names no kind, while the other two tables here mark theirs Primary.
static TableDeclaration declaration() {
    return {
        .structure = {table,
                      {kod_serv, stredisko, firma, adresa, mesto, partner, lservis, lnozobraz,
                       users, lweb},
                      {{"kod_serv", "kod_serv"}}},
        .caption = "Servisné strediská",
        .is_code_table = true,
    };
}
}  // namespace v_servs

namespace v_servisy {
static TableDeclaration declaration() {
    return {
        .structure = {table,
                      {id_servis, servis, druhexser, sposob, partner, id_garant, rozvoz},
                      {{"id_servis", "id_servis", TagKind::Primary}}},
        .caption = "Externé servisy",
        .is_code_table = true,
    };
}
}  // namespace v_servisy

void declare_service_staff(Catalogue& all) {
    all.tables.insert(all.tables.end(),
                      {v_technik::declaration(), v_servs::declaration(), v_servisy::declaration()});
}

}  // namespace ravik

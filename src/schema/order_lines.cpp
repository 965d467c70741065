/*
 * Declares the tables of order lines, order documents and order types. Each namespace has its own
 * `declaration()`, which picks up the `table` and the columns of that namespace by their bare
 * names, and `declare_order_lines` appends the three results to the catalogue.
 */
#include "schema/order_lines.h"

#include "schema/catalogue.h"

namespace ravik {

namespace o_polozky {
// `id_obj` is tagged here without `TagKind::Primary`, unlike the `id_obj` of `o_dokl`.
static TableDeclaration declaration() {
    return {
        .structure = {table,
                      {id_obj,    obj_cislo,  zakazka,    datum,     partner,   datumcas,
                       skl_cislo, druh,       objcis,     mer_jed,   mnozstvo,  cena,
                       cenasdph,  nak_cena,   dan,        praca,     aut_gen,   vykon,
                       mzda,      username,   id_technik, typprace,  rozvoz,    id_garant,
                       poznpol,   obj_mnoz,   obj_datum,  obj_dokl,  real_mnoz, real_datum,
                       real_dokl, vyuctovane, ir_flag,    ir_sym,    ir_pos,    ir_sec,
                       ir_def,    ir_rep,     ir_pcb,     iris_text, rez1,      lreg},
                      {{"id_obj", "id_obj"}}},
        .caption = "Položky zákaziek",
        .module = Module::Shared,
    };
}
}  // namespace o_polozky

namespace o_dokl {
// Beside its primary tag, a document has a second, plain one on `zakazka`, the column it shares
// with the lines.
static TableDeclaration declaration() {
    return {
        .structure = {table,
                      {id_obj,     obj_cislo,  doklad,     zakazka,   datum,     pr_vyd,
                       partner,    inykluc,    stredisko,  id_objtyp, obj_orig,  dat_term,
                       real_ok,    id_rozvoz,  id_rozvpor, text_,     poznamka,  forma_uhr,
                       sp_dopravy, dod_miesto, dod_podm,   pr_cena,   pr_cenadph},
                      {{"id_obj", "id_obj", TagKind::Primary}, {"zakazka", "zakazka"}}},
        .caption = "Doklady objednávok",
        .module = Module::Shared,
    };
}
}  // namespace o_dokl

namespace o_typy {
// The only one of the three that is marked as a code table; it sets no `module`, so that member
// keeps its default.
static TableDeclaration declaration() {
    return {
        .structure = {table,
                      {id_objtyp, nazov, autobj},
                      {{"id_objtyp", "id_objtyp", TagKind::Primary}}},
        .caption = "Typy objednávok",
        .is_code_table = true,
    };
}
}  // namespace o_typy

void declare_order_lines(Catalogue& all) {
    all.tables.insert(all.tables.end(),
                      {o_polozky::declaration(), o_dokl::declaration(), o_typy::declaration()});
}

}  // namespace ravik

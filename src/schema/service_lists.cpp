/*
 * Builds the declarations of the code tables behind an order's pick lists and appends them to the
 * catalogue. Each table's namespace has its own `declaration()`, which names columns without a
 * prefix because they come from that same namespace. `declare_service_lists` calls them all, so a
 * new table needs both its function and an entry there. Some lists carry starting rows, and the
 * others are declared without them.
 */
#include "schema/service_lists.h"

#include "schema/catalogue.h"

namespace ravik {

namespace v_typy {
// The initialisers must stay in the order of the members of `TableDeclaration`, as C++ requires.
// Members left out, such as `home` here, keep their defaults.
static TableDeclaration declaration() {
    return {
        .structure = {table,
                      {typ, druh, vyrobca, garkat, technik, lzakzaruka, limei, lfiserp, vymena,
                       servmanual, cdmanual, usermanual, cenniknd},
                      {{"typ", "typ", TagKind::Primary}}},
        .caption = "Typy zariadení",
        .is_code_table = true,
    };
}
}  // namespace v_typy

namespace v_preprava {
// The starting rows set the code and name alone; `lrozv`, `rozvoz` and `skl_cislo` are not given
// for "K" and "P".
static TableDeclaration declaration() {
    return {
        .structure = {table,
                      {doprvyd, popis, lrozv, rozvoz, skl_cislo},
                      {{"doprvyd", "doprvyd", TagKind::Primary}}},
        .caption = "Spôsoby prepravy",
        .is_code_table = true,
        .starting_rows = {{{doprvyd, "K"}, {popis, "Kuriér"}}, {{doprvyd, "P"}, {popis, "Pošta"}}},
    };
}
}  // namespace v_preprava

namespace v_activity {
// Orders store `id_act`, not the name, so a name can be reworded freely, but a changed code would
// no longer match the orders that hold it.
static TableDeclaration declaration() {
    return {
        .structure = {table, {id_act, activity}, {{"id_act", "id_act", TagKind::Primary}}},
        .caption = "Aktivity",
        .is_code_table = true,
        .starting_rows = {{{id_act, "O"}, {activity, "Oprava"}},
                          {{id_act, "V"}, {activity, "Výmena"}},
                          {{id_act, "N"}, {activity, "Neopraviteľné"}},
                          {{id_act, "B"}, {activity, "Bez závady"}}},
    };
}
}  // namespace v_activity

namespace v_predajca {
// The index is on the upper-case name, so "Alfa" and "ALFA" give the same index value.
static TableDeclaration declaration() {
    return {
        .structure = {table, {predajca}, {{"predajca", "UPPER(predajca)"}}},
        .caption = "Predajcovia",
        .is_code_table = true,
    };
}
}  // namespace v_predajca

namespace v_poruchy {
// The text is the whole row: there is no code and no index, so rows have nothing but their wording
// to tell them apart. A text must fit the 100 characters of `popis`.
static TableDeclaration declaration() {
    return {
        .structure = {table, {popis}, {}},
        .caption = "Popisy závad",
        .is_code_table = true,
        .starting_rows = {{{popis, "Nejde zapnúť"}},
                          {{popis, "Samovoľne sa vypína"}},
                          {{popis, "Nenabíja sa"}},
                          {{popis, "Hlučný chod"}},
                          {{popis, "Mechanické poškodenie"}}},
    };
}
}  // namespace v_poruchy

namespace v_prisl {
static TableDeclaration declaration() {
    return {
        .structure = {table, {popis}, {}},
        .caption = "Príslušenstvo",
        .is_code_table = true,
        .starting_rows = {{{popis, "Bez príslušenstva"}},
                          {{popis, "Sieťový kábel"}},
                          {{popis, "Nabíjačka"}},
                          {{popis, "Batéria"}},
                          {{popis, "Diaľkový ovládač"}},
                          {{popis, "Pôvodný obal"}}},
    };
}
}  // namespace v_prisl

namespace v_zavady {
// The tag is called "zoznam" but covers the list and then the code, so the codes of one picker
// stand together in code order. The same code may occur in several lists.
static TableDeclaration declaration() {
    return {
        .structure = {table, {zoznam, kod, nazov, servmanual}, {{"zoznam", "zoznam+kod"}}},
        .caption = "Kódy závad",
        .is_code_table = true,
    };
}
}  // namespace v_zavady

namespace psc {
// Inside this namespace `psc` means the column. The postcodes keep their space, and "811 01" fills
// the six characters of that column exactly. `czech_postcodes` starts from this declaration, so a
// change to the columns, indexes or module reaches both tables.
static TableDeclaration declaration() {
    return {
        .structure = {table, {psc, obec}, {{"psc", "psc"}, {"obec", "UPPER(obec)"}}},
        .caption = "PSČ",
        .module = Module::Shared,
        .is_code_table = true,
        .starting_rows = {{{psc, "811 01"}, {obec, "Bratislava"}},
                          {{psc, "917 01"}, {obec, "Trnava"}},
                          {{psc, "911 01"}, {obec, "Trenčín"}},
                          {{psc, "949 01"}, {obec, "Nitra"}},
                          {{psc, "010 01"}, {obec, "Žilina"}},
                          {{psc, "974 01"}, {obec, "Banská Bystrica"}},
                          {{psc, "080 01"}, {obec, "Prešov"}},
                          {{psc, "040 01"}, {obec, "Košice"}}},
    };
}
}  // namespace psc

namespace v_kateg {
// `text` is this table's column here; it hides the `types::text` that makes text types.
static TableDeclaration declaration() {
    return {
        .structure = {table, {skupina, text}, {{"skupina", "skupina", TagKind::Primary}}},
        .caption = "Skupiny kariet",
        .is_code_table = true,
    };
}
}  // namespace v_kateg

namespace mrt_phil {
static TableDeclaration declaration() {
    return {
        .structure = {table, {model_numb}, {{"model_numb", "model_numb"}}},
        .caption = "Modely",
        .is_code_table = true,
    };
}
}  // namespace mrt_phil

namespace s_vozidlo {
// A vehicle can be looked up by serial number or by plate; neither index is declared as primary.
static TableDeclaration declaration() {
    return {
        .structure = {table,
                      {vyr_cislo, spz, typ, partner},
                      {{"vyr_cislo", "vyr_cislo"}, {"spz", "spz"}}},
        .caption = "Vozidlá",
        .is_code_table = true,
    };
}
}  // namespace s_vozidlo

// Works on its own copy of the Slovak declaration, so the changes below leave that table as it is.
// What is not replaced, such as the two indexes, stays the same.
static TableDeclaration czech_postcodes() {
    TableDeclaration czech = psc::declaration();
    czech.structure.name = psc::czech_table;
    czech.caption = "PSČ (Česko)";
    // Without this the Czech table would start with the Slovak towns, such as Bratislava under
    // "811 01".
    czech.starting_rows.clear();
    return czech;
}

void declare_service_lists(Catalogue& all) {
    // The tables join the end of the catalogue in the order written. Nothing here looks for
    // earlier entries, so a second call on the same catalogue would add them all again.
    all.tables.insert(all.tables.end(),
                      {v_typy::declaration(), v_preprava::declaration(), v_activity::declaration(),
                       v_predajca::declaration(), v_poruchy::declaration(), v_prisl::declaration(),
                       v_zavady::declaration(), psc::declaration(), czech_postcodes(),
                       v_kateg::declaration(), mrt_phil::declaration(), s_vozidlo::declaration()});
}

}  // namespace ravik

/*
 * Hands the catalogue two tables of a cash register, its payments and its day's movements, built
 * from the columns that the header names. Both leave `home` at its default, so they live in the
 * company's database.
 */
#include "schema/cash_movements.h"

#include "schema/catalogue.h"

namespace ravik {

namespace s_peniaze {
static TableDeclaration declaration() {
    return {.structure = {table,
                          {username, datcas, vklad, zaloha, kasa, ucel, faktura, zakazka, cikarta},
                          {{"datcas", "datcas"}}},
            .caption = "Platby cez pokladnicu",
            .module = Module::Shared};
}
}  // namespace s_peniaze

namespace s_posden {
static TableDeclaration declaration() {
    return {.structure = {table,
                          {cislo_erp, typ_dokl, datum, doklad, faktura, celkom, karta, sek,
                           poznamka, uzavrete},
                          {{"cislo_erp", "cislo_erp"}}},
            .caption = "Pohyby pokladnice za deň",
            .module = Module::Shared};
}
}  // namespace s_posden

void declare_cash_movements(Catalogue& all) {
    // Appending keeps what earlier subjects declared, with `s_peniaze` ahead of `s_posden`.
    all.tables.insert(all.tables.end(), {s_peniaze::declaration(), s_posden::declaration()});
}

}  // namespace ravik

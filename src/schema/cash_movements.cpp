#include "schema/cash_movements.h"

#include "schema/catalogue.h"

namespace ravik {

void declare_cash_movements(Catalogue& all) {
    {
        using namespace s_peniaze;
        all.tables.push_back(
            {.structure = {table,
                           {username, datcas, vklad, zaloha, kasa, ucel, faktura, zakazka, cikarta},
                           {{"datcas", "datcas"}}},
             .caption = "Platby cez pokladnicu",
             .module = Module::Shared});
    }
    using namespace s_posden;
    all.tables.push_back({.structure = {table,
                                        {cislo_erp, typ_dokl, datum, doklad, faktura, celkom, karta,
                                         sek, poznamka, uzavrete},
                                        {{"cislo_erp", "cislo_erp"}}},
                          .caption = "Pohyby pokladnice za deň",
                          .module = Module::Shared});
}

}  // namespace ravik

#include "schema/guarantors.h"

#include "schema/catalogue.h"
#include "schema/order_codes.h"

namespace ravik {

namespace v_garant {
static TableDeclaration declaration() {
    return {
        .structure = {table,
                      {id_garant,  oznacenie,  firma,      partner,    poradie,    lzakazzobr,
                       fakt_kedy,  fa_koefnc,  sklcispr,   sklcisvy,   sklcisry,   preppausal,
                       preppauaut, lpridprpau, sklcisprpa, prepkm,     pausaly,    lpridary,
                       dnirych,    pocdnigar,  lkont2rok,  lpovinsymp, lpovirisbo, ccodeiris,
                       langtlac,   prijtext,   prgkontvc,  prgonline,  prgprijem,  prgvydaj,
                       expeacem,   lakciaprij, lakciavyda},
                      {{"id_garant", "id_garant", TagKind::Primary}, {"poradie", "poradie"}}},
        .caption = "Garanti",
        .is_code_table = true,
    };
}
}  // namespace v_garant

namespace v_garkat {
static TableDeclaration declaration() {
    return {
        .structure = {table,
                      {garkat, id_garant, popis, akciaprij, sklcispr, akciavyd, sklcisvy, zakazzo,
                       defa_cena, mzda},
                      {{"garkat", "garkat+id_garant", TagKind::Primary}}},
        .caption = "Kategórie zariadení",
        .is_code_table = true,
        .starting_rows = {{{garkat, "BIELA"}, {popis, "Veľké domáce spotrebiče"}},
                          {{garkat, "MALE"}, {popis, "Malé domáce spotrebiče"}},
                          {{garkat, "TV"}, {popis, "Televízory a audio"}},
                          {{garkat, "IT"}, {popis, "Počítače a tlačiarne"}},
                          {{garkat, "MOBIL"}, {popis, "Telefóny a tablety"}},
                          {{garkat, "INE"}, {popis, "Ostatné zariadenia"}}},
    };
}
}  // namespace v_garkat

namespace v_typyzo {
static TableDeclaration declaration() {
    return {
        .structure = {table, {typzaropr, typ_zo}, {{"typzaropr", "typzaropr", TagKind::Primary}}},
        .caption = "Typy záručných opráv",
        .is_code_table = true,
        .starting_rows = {{{typzaropr, warranty_kind::ordinary}, {typ_zo, "Záručná"}},
                          {{typzaropr, warranty_kind::pre_sale}, {typ_zo, "Predpredajná"}},
                          {{typzaropr, warranty_kind::in_home}, {typ_zo, "U zákazníka"}}},
    };
}
}  // namespace v_typyzo

namespace v_vyrobca {
static TableDeclaration declaration() {
    return {
        .structure = {table, {vyrobca, id_garant}, {{"vyrobca", "UPPER(vyrobca)"}}},
        .caption = "Výrobcovia",
        .is_code_table = true,
    };
}
}  // namespace v_vyrobca

namespace v_garhlss {
static TableDeclaration declaration() {
    return {
        .structure = {table, {id_garant, stredisko}, {{"id_garant", "id_garant"}}},
        .caption = "Strediská garantov",
        .is_code_table = true,
    };
}
}  // namespace v_garhlss

void declare_guarantors(Catalogue& all) {
    all.tables.insert(all.tables.end(),
                      {v_garant::declaration(), v_garkat::declaration(), v_typyzo::declaration(),
                       v_vyrobca::declaration(), v_garhlss::declaration()});
}

}  // namespace ravik

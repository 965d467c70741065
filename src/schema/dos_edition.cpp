#include "schema/dos_edition.h"

#include "schema/catalogue.h"

namespace ravik {
namespace {

struct ConversionRow {
    const char* daba;
    const char* malias;
    const char* nazov;
    const char* podm;
    const char* apl;
    const char* alias30;
    const char* alias29;
    const char* stpolia;
    const char* npolia;
    const char* primkey;
};

/// The tables that the register of documents, the stock documents and the payroll master are
/// built from come before the rows that load what is built of them.
constexpr ConversionRow conversion_rows[] = {
    {"PARTNER.DBF", "PARTNER", "Partneri", "", "U", "partner", "", "cis_part,naz_part",
     "partner,nazov", "partner"},
    {"STREDIS.DBF", "STREDIS", "Strediská", "", "U", "stredis", "", "", "", "stredisko"},
    {"MSTRED.DBF", "STREDIS_M", "Strediská miezd", "", "M", "", "m_stredis", "", "", ""},
    {"SKL_SKUP.DBF", "SKL_SKUP", "Skupiny skladových kariet", "", "S", "skl_skup", "",
     "nazov,popis", "text,text_full", "skupina"},
    {"KMENDAT.DBF", "DRUH_SKL", "Skladové karty", "", "S", "druh_skl", "",
     "dan_obr,pred_cena,p_cd,pr_cenaii,pr_cenaiii", "dan,p_ci,p_cdi,p_cii,p_ciii", "skl_cislo"},
    {"SKL_POH.DBF", "SKL_POH", "Skladové pohyby", "", "S", "", "skl_poh", "", "", ""},
    {"SKL_PNC.DBF", "SKL_PNC", "Nákupné ceny výdajov", "", "S", "", "skl_pnc", "", "", ""},
    {"", "", "Skladové doklady", "", "S", "skl_dokl", "", "", "", "id_dl"},
    {"PODBFAKT.DBF", "PODBFAKT", "Kniha odberateľských faktúr", "", "U", "", "podbfakt", "", "",
     ""},
    {"PDODFAKT.DBF", "PDODFAKT", "Kniha dodávateľských faktúr", "", "U", "", "pdodfakt", "", "",
     ""},
    {"UHRADYOF.DBF", "UHRADYOF", "Úhrady odberateľských faktúr", "", "U", "", "uhradyof", "", "",
     ""},
    {"UHRADYDF.DBF", "UHRADYDF", "Úhrady dodávateľských faktúr", "", "U", "", "uhradydf", "", "",
     ""},
    {"PDENNIK.DBF", "PDENNIK", "Denník", "P", "U", "pdennik", "", "", "", "primkey"},
    {"JDENNIK.DBF", "JDENNIK", "Peňažný denník", "J", "U", "", "jdennik", "", "", ""},
    {"JOSNOVA.DBF", "J_OSNOVA", "Účtová osnova jednoduchého účtovníctva", "J", "U", "", "josnova",
     "", "", ""},
    {"PDPH.DBF", "DPH", "Kniha DPH", "", "U", "pdph", "", "", "", "primkey"},
    {"PDFDPH.DBF", "DPH_NEUPL", "Kniha neuplatnenej DPH", "", "U", "", "pdfdph", "", "", ""},
    {"", "", "Doklady", "", "U", "doklady", "", "", "", "pdoklad"},
    {"M_KMEN.DBF", "M_KMEN", "Kmeň zamestnancov", "", "M", "", "m_kmen", "", "", ""},
    {"P_KMEN.DBF", "P_KMEN", "Doplnkové údaje zamestnancov", "", "M", "", "p_kmen", "", "", ""},
};

Records data29_rows() {
    using namespace data29;
    Records rows;
    for (const ConversionRow& row : conversion_rows) {
        rows.push_back({{daba, row.daba},
                        {malias, row.malias},
                        {nazov, row.nazov},
                        {podm, row.podm},
                        {apl, row.apl},
                        {alias30, row.alias30},
                        {alias29, row.alias29},
                        {stpolia, row.stpolia},
                        {npolia, row.npolia},
                        {primkey, row.primkey}});
    }
    return rows;
}

Field c(const char* name, int width) {
    return {name, types::text(width)};
}
Field n(const char* name, int width, int decimals = 0) {
    return {name, types::number(width, decimals)};
}
const Field d(const char* name) {
    return {name, types::date};
}

/// A document's number, date, partner and invoice lead every book of the DOS edition.
Fields book(Fields more) {
    Fields fields{c("doklad", 10), d("datum"), c("partner", 4), c("faktura", 10)};
    fields.insert(fields.end(), more.begin(), more.end());
    return fields;
}

Fields vat_book() {
    return book({c("f_doklad", 10), d("f_datum"), n("psum5t", 12, 2), n("psum5d", 12, 2),
                 n("psum23t", 12, 2), n("psum23d", 12, 2), n("pdan5t", 12, 2), n("pdan23t", 12, 2),
                 n("psum0", 12, 2)});
}

Fields movements() {
    return {c("skl_cislo", 6),      d("datum"),           c("dod_list", 10),
            c("partner", 4),        c("pr_vyd", 1),       c("druh_poh", 1),
            n("mnozstvo", 10, 3),   n("nak_cena", 12, 2), n("pr_cena", 12, 2),
            n("pr_cenadph", 12, 2), n("dan", 5, 2),       n("zlavap", 6, 2),
            c("stredisko", 3),      c("zakazka", 8),      c("rozvoz", 2),
            n("sklad", 3),          c("faktura", 10)};
}

}  // namespace

const std::vector<DosLayout>& dos_layouts() {
    static const std::vector<DosLayout> layouts{
        {"PARTNER.DBF",
         {c("cis_part", 3),
          c("naz_part", 30),
          c("adresa", 30),
          c("mesto", 20),
          c("psc", 6),
          c("ico", 12),
          {"poznamka", types::memo}}},
        {"STREDIS.DBF", {c("stredisko", 3), c("nazov", 30)}},
        {"MSTRED.DBF", {c("cis_str", 3), c("nazov", 30)}},
        {"SKL_SKUP.DBF", {c("skupina", 6), c("nazov", 30), {"popis", types::memo}}},
        {"KMENDAT.DBF",
         {c("skl_cislo", 6), c("druh", 30), c("skupina", 6), c("mer_jed", 3), n("dan_obr", 5, 2),
          n("pred_cena", 12, 2), n("p_cd", 12, 2), n("pr_cenaii", 12, 2), n("pr_cenaiii", 12, 2),
          n("stav", 12, 3)}},
        {"SKL_POH.DBF", movements()},
        {"SKL_PNC.DBF",
         {c("skl_cislo", 6), d("datum"), c("dod_list", 10), c("partner", 4), c("pr_vyd", 1),
          n("mnozstvo", 10, 3), n("nak_cena", 12, 2)}},
        {"PODBFAKT.DBF", book({c("nazov", 30), n("cena", 12, 2), c("stredisko", 3)})},
        {"PDODFAKT.DBF", book({c("nazov", 30), n("cena", 12, 2), c("stredisko", 3)})},
        {"UHRADYOF.DBF", book({n("ma_dat", 12, 2), n("dal", 12, 2)})},
        {"UHRADYDF.DBF", book({n("ma_dat", 12, 2), n("dal", 12, 2)})},
        {"PDENNIK.DBF", book({c("ucet", 6), n("ma_dat", 12, 2), n("dal", 12, 2), c("nazov", 30),
                              c("stredisko", 3)})},
        {"JDENNIK.DBF", book({c("nazov", 30), n("hot_pr", 12, 2), n("hot_vyd", 12, 2),
                              n("ucet_pr", 12, 2), n("ucet_vyd", 12, 2)})},
        {"JOSNOVA.DBF", {c("znak", 6), c("nazov_uctu", 30), c("int_sym", 3)}},
        {"PDPH.DBF", vat_book()},
        {"PDFDPH.DBF", vat_book()},
        {"M_KMEN.DBF", {c("cis_prac", 5), c("priezvisko", 20), c("meno", 15)}},
        {"P_KMEN.DBF", {c("cis_prac", 5), c("rod_cislo", 11), n("tarif", 10, 2), d("nastup")}},
    };
    return layouts;
}

void declare_dos_edition(Catalogue& all) {
    using namespace data29;
    all.tables.push_back({.structure = {table,
                                        {daba, malias, nazov, podm, apl, alias30, alias29, stpolia,
                                         npolia, primkey}},
                          .caption = "Prevod z verzie pre DOS",
                          .home = Home::Program,
                          .module = Module::Shared,
                          .starting_rows = data29_rows()});
    all.add_settings("ravikini", {&e_doszdroj});
}

}  // namespace ravik

/*
 * Builds the declarations of six service tables and appends them to the catalogue. A static
 * function inside each table's namespace lists the columns by their plain names, adds the index
 * tags and the caption, and returns the result by value. The one external function calls all six,
 * so a table reaches the catalogue only if it is named in that call.
 */
#include "schema/service_registers.h"

#include "schema/catalogue.h"

namespace ravik {

namespace v_zariad {
static TableDeclaration declaration() {
    return {
        .structure = {table, {vyr_cislo, typ}, {{"vyr_cislo", "vyr_cislo"}}},
        .caption = "Zariadenia",
    };
}
}  // namespace v_zariad

namespace part_kasy {
static TableDeclaration declaration() {
    return {
        .structure = {table,
                      {partner, dkp, typ, plomba, vyr_cislo, vcfp, prevadzka, padresa, psidlo,
                       datprihlas, datodhlas, lastservis, nextservis},
                      {{"dkp", "dkp"}, {"vyr_cislo", "vyr_cislo"}}},
        .caption = "Pokladnice zákazníkov",
    };
}
}  // namespace part_kasy

namespace v_zakaznik {
// The tag upper-cases and joins four columns, company first: "Abc" and "ABC" sort together, and
// meno, adresa and mesto decide between equal ones. A lookup through it has to build its value in
// the same order and case.
static TableDeclaration declaration() {
    return {
        .structure = {table,
                      {firma, meno, adresa, psc, mesto, telefon, telefax, e_mail},
                      {{"firma", "UPPER(firma)+UPPER(meno)+UPPER(adresa)+UPPER(mesto)"}}},
        .caption = "Zákazníci",
        .is_code_table = true,
    };
}
}  // namespace v_zakaznik

namespace v_clist {
static TableDeclaration declaration() {
    return {
        .structure = {table, {vyr_cislo, datum, popis}, {{"vyr_cislo", "vyr_cislo"}}},
        .caption = "Čierna listina",
        .is_code_table = true,
    };
}
}  // namespace v_clist

namespace s_zakarc {
// archiv belongs to this table alone; the other columns are the order's own constants, so a change
// of width there changes this table too.
static TableDeclaration declaration() {
    return {
        .structure = {table,
                      {zakazka, datum, typopravy, dat_ukon, archiv, vyr_cislo, vyrobca, typ, druh,
                       garkat, id_technik},
                      {{"zakazka", "zakazka"}, {"vyr_cislo", "vyr_cislo"}}},
        .caption = "Archivované zákazky",
    };
}
}  // namespace s_zakarc

namespace v_zakpoz {
static TableDeclaration declaration() {
    return {
        .structure = {table,
                      {id_poz,  zakazka,   zak_datum, stav,   datum,   termin,  typopravy,
                       partner, firma,     meno,      adresa, psc,     mesto,   telefon,
                       e_mail,  vyr_cislo, typ,       druh,   doprvyd, poznamka},
                      {{"id_poz", "id_poz", TagKind::Primary}}},
        .caption = "Požiadavky na servis",
    };
}
}  // namespace v_zakpoz

// The insert appends without looking for duplicates, so a second call on the same catalogue would
// list the six tables twice.
void declare_service_registers(Catalogue& all) {
    all.tables.insert(all.tables.end(),
                      {v_zariad::declaration(), part_kasy::declaration(), v_zakaznik::declaration(),
                       v_clist::declaration(), s_zakarc::declaration(), v_zakpoz::declaration()});
}

}  // namespace ravik

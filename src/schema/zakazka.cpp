/*
 * Describes the service-order table for the rest of the program: its columns, indexes, searched
 * columns, caption, sort order and numbering. The column objects come from the headers, so the
 * table's structure and the queries built with those objects share one definition of each name and
 * type. declare_zakazka appends the finished declaration to a catalogue; no database is touched
 * here.
 */
#include "schema/zakazka.h"

#include "schema/catalogue.h"

namespace ravik {

namespace zakazka {
// The nested lists are, in order, the columns, the indexes with their key expressions, and the
// searched columns. The index id_technik puts stav and priorita after the technician, so a query
// that fixes technician and state can read that queue already sorted by priority. The index on
// UPPER(firma) helps only a condition written with the same UPPER.
static TableDeclaration declaration() {
    return {
        .structure =
            {table,
             {zakazka,    datum,     casvytvor,  vytvoril,   caszmeny,   uzivatel,   nazov,
              kod_www,    lcalllink, stav,       typopravy,  priorita,   zmtyp,      nstzak,
              lzakazobj,  ok_mat,    blok,       uzopr,      activity,   firstch,    lastch,
              qc,         typ,       vyrobca,    druh,       garkat,     vyr_cislo,  imei,
              prislus,    prij_stav, popis,      popisoprav, vyjadrenie, partner,    firma,
              meno,       adresa,    psc,        mesto,      telefon,    telefax,    e_mail,
              zakaz_tel,  id_garant, typzaropr,  dat_predaj, zar_list,   predajca,   dodavatel,
              datreklam,  intcgar,   hz0,        status_gar, zar2r,      lnodokl,    preppausal,
              vymkod,     vynkod,    vymtyp,     kod_hl,     iris,       dat_repo,   preprdokl,
              preprdoklv, engcode,   id_technik, id_techpr,  id_techuk,  id_techozn, id_techvyd,
              termin,     dat_ukon,  dat_hz,     ukoncenie,  dat_visit,  dcaskont,   cena,
              koncena,    doprprij,  doprvyd,    doprprcena, zaloha,     cdokladu,   cena_mat,
              cena_prac,  cena_prep, cena_rych,  nak_cena,   mzda,       stredisko,  stred_hl,
              id_servis,  dat_odexs, dat_prexs,  loc_id,     loc_tmp,    roz_tmp,    potvobj,
              custreq,    urgent,    warnnote,   dc_roz_pl,  dc_roz_do,  dc_roz_nal, dc_zv_pl,
              dc_zv_do,   dc_zv_nal, actioncol,  actionnext, lfiserp},
             {{"zakazka", "zakazka", TagKind::Primary},
              {"datum", "datum"},
              {"priorita", "priorita"},
              {"stav", "stav"},
              {"id_technik", "id_technik+stav+priorita"},
              {"vyr_cislo", "vyr_cislo"},
              {"kod_www", "kod_www"},
              {"firma", "UPPER(firma)"},
              {"dat_predaj", "dat_predaj"},
              {"ukoncenie", "ukoncenie"}},
             // What the order list's search looks in, the telephone aside: digits need no folding.
             {"zakazka", "firma", "meno", "nazov", "typ", "vyr_cislo"}},
        .caption = "Servisné zákazky",
        .default_order = "zakazka",
        // Numbering is on from the start: the year's two digits, then six of a counter.
        .dabacis = {{"dokautcis", true}, {"dokpred", "rr"}, {"dokpocnul", 6}},
    };
}
}  // namespace zakazka

// Appending leaves the tables already in the catalogue in their places. Call it once for each
// catalogue, since a second call would list the table twice.
void declare_zakazka(Catalogue& all) {
    all.tables.insert(all.tables.end(), {zakazka::declaration()});
}

}  // namespace ravik

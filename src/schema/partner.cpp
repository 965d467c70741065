/*
 * Declares the shared register of partners, joining the columns that have typed constants with the
 * `exchanged` list, which is known only by name, type and caption.
 */
#include "schema/partner.h"

#include "schema/catalogue.h"

namespace ravik {

namespace partner {
// Within this namespace the bare `partner` is the key column, not the namespace. The second tag is
// on `UPPER(nazov)`, an expression rather than the plain column, so names that differ only in
// case, such as "Alfa" and "ALFA", give the same tag value.
static TableDeclaration declaration() {
    return {
        .structure = {table,
                      with_columns(
                          {partner,   nazov,   meno,      adresa,   psc,       mesto,    stat,
                           ico,       dic,     drc,       telefon,  telefax,   e_mail,   email_send,
                           zakaz_tel, kod_www, druh_part, famiesto, dlh,       caszmeny, uzivatel,
                           ident,     aktitul, formapodn, kontakt,  splatnost, poszlava, katzlava,
                           spuhrady,  zakazfa, cenuroven, www,      po_nazov,  po_meno,  po_adresa,
                           po_mesto,  po_psc,  pskupina,  region,   id_obret,  vip,      rozvoz,
                           telefon2,  telefon3},
                          exchanged),
                      {{"partner", "partner", TagKind::Primary}, {"nazov", "UPPER(nazov)"}},
                      // What the partner picker shows and searches.
                      {"partner", "nazov", "meno", "mesto"}},
        .caption = "Partneri",
        .module = Module::Shared,
        .is_code_table = true,
    };
}
}  // namespace partner

void declare_partner(Catalogue& all) {
    all.tables.insert(all.tables.end(), {partner::declaration()});
}

}  // namespace ravik

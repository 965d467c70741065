/*
 * Appends two tables of exchange partners to the catalogue and adds the connection settings to
 * `ravikini`. Passwords kept per partner are columns named in `secret_columns`, while those shared
 * by the whole program are `SecretSetting` objects.
 */
#include "schema/web_exchange.h"

#include "schema/catalogue.h"

namespace ravik {

namespace s_esh_shops {
static TableDeclaration declaration() {
    return {
        .structure = {table,
                      {id_shop, nazov, type_shop, sklad, ftp_server, ftp_user, ftp_heslo,
                       ftp_remdir, ftp_adr, ftp_pasmod, ftp_port, ftp_proxy}},
        .caption = "E-shopy",
        .module = Module::Shared,
        .is_code_table = true,
        .secret_columns = {ftp_heslo.name()},
    };
}
}  // namespace s_esh_shops

namespace terminal {
// The tag on `cislo` serves the search for a peer by its number; `s_esh_shops` has no tag.
static TableDeclaration declaration() {
    return {
        .structure = {table,
                      {cislo, nazov, sqlserver, sqldata, sqluser, sqlpass, sklad, vztah},
                      {{"cislo", "cislo"}}},
        .caption = "Centrála a pobočky",
        .module = Module::Shared,
        .is_code_table = true,
        .secret_columns = {sqlpass.name()},
    };
}
}  // namespace terminal

void declare_web_exchange(Catalogue& all) {
    all.tables.insert(all.tables.end(), {s_esh_shops::declaration(), terminal::declaration()});
    // `declare_versions` adds to the same `ravikini`, so a new setting's name must differ from
    // those there too.
    all.add_settings("ravikini",
                     {&s_sklsfa, &e_eshsrv, &e_eshusr, &e_eshpas, &e_eshdir, &e_webiplink, &e_webid,
                      &e_webuid, &e_webpwd, &e_webdirsrv, &e_webdirdb, &e_webdiruid, &e_webdirpwd,
                      &e_extuid, &e_extpwd, &e_extqtm});
}

}  // namespace ravik

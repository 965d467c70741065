/*
 * Registers the service module's settings file with the catalogue, as one entry made of a name, a
 * caption and the list of settings.
 */
#include "schema/serviini.h"

#include "schema/catalogue.h"

namespace ravik {

// The list holds addresses, not copies. The settings are inline constexpr variables with static
// storage, so the pointers stay valid while the program runs. A setting left out of the list is
// not part of the declared file.
void declare_serviini(Catalogue& all) {
    all.settings_files.push_back(
        {.name = serviini,
         .caption = "Servis",
         .settings = {
             &v_povpol,    &v_ptpp,    &v_povtyp, &v_prdpr,  &v_priris,  &v_termin, &v_pdrzd,
             &v_prodb,     &v_nopar,   &v_intsl,  &v_www,    &v_povvyj,  &v_zokdo,  &v_znvc,
             &v_zarpre,    &v_stavbt,  &v_mapweb, &lhide,    &v_rozv,    &lnoscan,  &v_lstr,
             &v_cstr,      &v_cservst, &v_slciss, &v_slsiet, &v_ndoc,    &v_dirdoc, &v_wwrvk,
             &v_ablok,     &v_pnblok,  &v_typs,   &v_zarpr,  &v_zarvy,   &v_pvzar,  &v_prepr,
             &v_vypmzd,    &v_mzdc,    &v_mzdho,  &v_mzdry,  &v_zakmzd,  &v_permzd, &v_auttl,
             &v_prnkop,    &v_typsl,   &v_qrprn,  &v_protaz, &v_prdos,   &v_emlp,   &v_emlo,
             &v_etprg,     &v_eacprg,  &v_erppu,  &v_erpup,  &v_erpvp,   &v_scport, &v_linkep,
             &v_searchweb, &v_qrate,   &v_qrasa,  &v_qrwsc,  &v_uzavobd, &v_rozvstr}});
}

}  // namespace ravik

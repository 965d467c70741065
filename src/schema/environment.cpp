#include "schema/environment.h"

#include "schema/catalogue.h"

namespace ravik {

std::span<const SettingInfo* const> run_time_variables() {
    static constexpr const SettingInfo* all[] = {&e_cesta, &e_mech,  &cdabaini, &e_rok,   &zac_ob,
                                                 &kon_ob,  &zac_ob2, &kon_ob2,  &lpodv,   &ljedn,
                                                 &u_dph1,  &u_dph2,  &f_typpr,  &lgnowait};
    return all;
}

void declare_environment(Catalogue& all) {
    all.settings_files.push_back(
        {"ravikini",
         "Prostredie",
         Home::Program,
         {&e_jazyk,       &e_region,  &e_mena,   &e_pocdm,    &e_centur,    &e_desbod,
          &e_stylkl,      &e_stylel,  &e_prnofs, &e_nosprava, &e_signus,    &e_regcis,
          &e_webstranka,  &e_helpurl, &e_updhlp, &e_updwar,   &e_sqldriver, &e_sifra,
          &e_poweroff,    &e_protaz,  &e_prdefa, &e_prfakt,   &e_prdlpr,    &e_pretik,
          &e_prfados,     &e_prdldos, &e_prdla5, &e_expdrive, &e_expsiet,   &e_expmail,
          &e_edaneserver, &e_javaweb, &dph1,     &dph2}});
    all.settings_files.push_back(
        {"firmaini",
         "Údaje o firme",
         Home::CompanyFolder,
         {&f_nazov, &f_dopna, &f_ulica, &f_psc, &f_sidlo, &f_ico, &f_dic, &f_drc, &f_ors, &f_orc,
          &f_ucet1, &f_kod1, &f_iban1, &druc, &ldph, &strd, &zak}});
}

}  // namespace ravik

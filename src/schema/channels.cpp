#include "schema/channels.h"

#include "platform/core/text.h"
#include "schema/catalogue.h"

namespace ravik {

Table dezo::structure(const QString& name) {
    return {lower(name), {poradie, prikaz, tel_cislo, cas_pos, cas_zap, sms_text, uzzobr}};
}

void declare_channels(Catalogue& all) {
    all.tables.push_back({
        .structure = {maismsini::table,
                      {maismsini::ident, maismsini::nazov, maismsini::maildefa, maismsini::txtdefa,
                       maismsini::klucslova},
                      {{"ident", "ident"}}},
        .caption = "Šablóny e-mailov",
        .home = Home::Program,
        .module = Module::Shared,
    });
    all.tables.push_back({
        .structure = {inimaisms::table,
                      {inimaisms::ident, inimaisms::text_mail, inimaisms::text_tmail},
                      {{"ident", "ident"}}},
        .caption = "Texty e-mailov firmy",
        .module = Module::Shared,
    });
    all.add_settings("ravikini",
                     {&e_comporty, &e_scan,   &e_scport,    &e_vaport,   &e_ftpaktiv, &e_httpsrv,
                      &e_emcl,     &e_smsmai, &e_msport,    &e_mtls,     &e_mplain,   &e_macc,
                      &e_mname,    &e_mpass,  &e_mtesthost, &e_mtestacc, &e_mtrace,   &e_smstyp,
                      &e_smsip,    &e_smspor, &e_smshttp,   &e_smsfrom,  &e_smspin,   &v_smst});
    all.settings_files.push_back(
        {v_gsm_file, "GSM brána", Home::CompanyFolder, {&v_gsmip, &v_gsmpo, &v_gsmon}});
}

}  // namespace ravik

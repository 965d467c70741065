/*
 * Declares the table of registers and the `retaxini` settings, and keeps the pairing between the
 * two. `register_settings()` is the one list of pairs: `declare_cash_registers` takes its settings
 * from there, so a pair added to it is declared in `retaxini` as well. The pair's column still has
 * to be listed in the table's structure by hand.
 */
#include "schema/cash_registers.h"

#include "schema/catalogue.h"

namespace ravik {

// The span views a static array of pointers to constants, so callers may keep it for the whole run
// and own nothing.
std::span<const RegisterSetting> register_settings() {
    using namespace s_kasy;
    // Names do not always match across a pair, as with `s_fullsc` and `hotsam`. The base pointers
    // hide the value types, so the compiler does not notice an `int` setting paired with a text
    // column; the two sides must be kept alike by hand, as `r_pospap` and `pospap` are both `int`.
    static constexpr RegisterSetting all[] = {
        {&s_hoccu, &cenuroven}, {&s_hocskl, &sklad},  {&s_hozskl, &hozskl},  {&s_hozcu, &hozcu},
        {&s_hozla, &hozla},     {&s_fullsc, &hotsam}, {&s_noodb, &noodb},    {&s_otvu, &otvu},
        {&s_tnokey, &ltnokey},  {&s_okuch, &okuch},   {&s_ulhmd, &ulhmd},    {&s_hfstr, &stredisko},
        {&r_typfm, &typfm},     {&r_prfm, &prfm},     {&r_prcp, &prcp},      {&r_port, &rport},
        {&r_share, &share},     {&r_typuct, &typuct}, {&r_papier, &papier},  {&r_poldl, &poldl},
        {&r_neodst, &neodst},   {&r_pospap, &pospap}, {&r_seky, &seky},      {&r_prsek, &prsek},
        {&r_orez, &orez},       {&r_exdisp, &exdisp}, {&r_export, &export_}, {&r_exrekl, &exrekl},
        {&r_exrri1, &exrri1},   {&r_exrri2, &exrri2}, {&r_exrsc1, &exrsc1},  {&r_exrsc2, &exrsc2},
        {&r_desm, &pocdesm},
    };
    return all;
}

namespace s_kasy {
static TableDeclaration declaration() {
    // `password` is named through its column, so the secret list follows when the column is
    // renamed.
    return {.structure = {table,
                          {kasa,      typfm,     rport,    share,     port_baud, ip_adresa, ip_port,
                           sppripoj,  ecr_type,  pocetplu, kp,        username,  password,  sklad,
                           stredisko, cenuroven, hozskl,   hozcu,     hozla,     hotsam,    noodb,
                           otvu,      ltnokey,   okuch,    ulhmd,     prfm,      prcp,      typuct,
                           epsriadky, papier,    poldl,    neodst,    pospap,    orez,      seky,
                           prsek,     pocdesm,   polia_tl, dopl_text, lpokl,     lcas,      odber,
                           logo1,     logo2,     logo3,    logo4,     logo1bold, tmhlpred,  pata1,
                           pata2,     glogo1,    glogo2,   exdisp,    export_,   exrekl,    exrri1,
                           exrri2,    exrsc1,    exrsc2},
                          {{"kasa", "kasa", TagKind::Primary}}},
            .caption = "Pokladnice",
            .module = Module::Shared,
            .is_code_table = true,
            .default_order = "kasa",
            .secret_columns = {password.name()}};
}
}  // namespace s_kasy

void declare_cash_registers(Catalogue& all) {
    all.tables.push_back(s_kasy::declaration());

    // These belong to the computer and have no partner in `register_settings()`. With 9 here, 33
    // pairs and 9 sales settings, the file starts with 51.
    SettingsDeclaration retaxini{"retaxini",
                                 "Pokladnica",
                                 Home::CompanyFolder,
                                 {&r_kasa, &r_eurolib, &r_efoxlib, &fispro_tcp, &fispro_tcpport,
                                  &fispro_payuse, &api_url, &api_loginname, &api_loginpass}};
    for (const RegisterSetting& copied : register_settings())
        retaxini.settings.push_back(copied.setting);
    // No column of `s_kasy` is paired with these, which is why they are added separately.
    const SettingInfo* const sales[] = {&s_eob,  &s_cob,   &s_rpeskl, &s_zltl,  &s_zls,
                                        &s_pmcd, &s_vahtl, &s_eantl,  &s_rpoltl};
    retaxini.settings.insert(retaxini.settings.end(), std::begin(sales), std::end(sales));
    // The catalogue receives a copy, so `retaxini` must be complete by now; a later subject
    // extends it through `add_settings`.
    all.settings_files.push_back(retaxini);
}

}  // namespace ravik

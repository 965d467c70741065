/*
 * Builds the descriptions of six tables and one settings file and appends them to the catalogue.
 * Each namespace joins its header's columns to a caption and flags in its own `declaration()`, and
 * `declare_unattended` gathers the results. It has to run before `declare_table_lists`, whose
 * starting rows follow from the other declarations.
 */
#include "schema/unattended.h"

#include "schema/catalogue.h"

namespace ravik {

namespace e_autkom {
// Designated initializers must keep the member order of `TableDeclaration`, so an added one goes
// where that type has it.
static TableDeclaration declaration() {
    return {
        .structure = {table, {typprenosu, firma, adresar, id_term}},
        .caption = "Automatická komunikácia",
        .home = Home::Program,
        .module = Module::Shared,
    };
}
}  // namespace e_autkom

namespace v_terminal {
// A password column needs two entries, one in the structure and its name in `secret_columns`, as
// `sqlpass` and `ftp_heslo` have.
static TableDeclaration declaration() {
    return {
        .structure = {table,
                      {id_prenos,  typprenosu, kod,        cislo,      scenar,   id_garant,
                       lenzaruky,  sqlserver,  sqluser,    sqlpass,    sqldata,  sqlwinaut,
                       cestamail,  users,      vztah,      ftp_server, ftp_user, ftp_heslo,
                       ftp_remdir, ftp_adr,    ftp_lproxy, ftp_proxy,  ftp_port},
                      {{"id_prenos", "id_prenos"}}},
        .caption = "Partneri prenosu zákaziek",
        .secret_columns = {sqlpass.name(), ftp_heslo.name()},
    };
}
}  // namespace v_terminal

namespace e_email_temp {
static TableDeclaration declaration() {
    return {
        .structure = {table,
                      {e_mail_type, faktura, partner, e_mail_text, e_mail_att1, e_mail_fatt1,
                       e_mail_to, e_mail_cc, e_mail_bcc, e_mail_head, e_mail_from, e_mail_host,
                       lsended}},
        .caption = "E-maily na odoslanie",
        .module = Module::Shared,
    };
}
}  // namespace e_email_temp

namespace e_email_hist {
// Five columns bear the same names as in `e_email_temp` but are separate constants, so a width
// changed there must be changed here too.
static TableDeclaration declaration() {
    return {
        .structure = {table,
                      {e_mail_to, e_mail_cc, partner, faktura, send, e_mail_type, statussend}},
        .caption = "Odoslané e-maily",
        .module = Module::Shared,
    };
}
}  // namespace e_email_hist

namespace e_sms_temp {
static TableDeclaration declaration() {
    return {
        .structure = {table, {telefon, message, sent, ident, zakazka}},
        .caption = "SMS na odoslanie",
        .module = Module::Shared,
    };
}
}  // namespace e_sms_temp

namespace v_ohlas {
static TableDeclaration declaration() {
    return {
        .structure = {table, {id_oznam, nazov, uctovat, skl_cislo}, {{"id_oznam", "id_oznam"}}},
        .caption = "Druhy oznámení",
        .is_code_table = true,
    };
}
}  // namespace v_ohlas

void declare_unattended(Catalogue& all) {
    all.tables.insert(all.tables.end(), {e_autkom::declaration(), v_terminal::declaration(),
                                         e_email_temp::declaration(), e_email_hist::declaration(),
                                         e_sms_temp::declaration(), v_ohlas::declaration()});
    // The settings are listed by address; as inline constexpr objects they have static lifetime,
    // so the pointers outlast this call.
    all.settings_files.push_back(
        {v_wwwzak_file,
         "Export stavu zákaziek na web",
         Home::CompanyFolder,
         {&v_wwdir, &v_wwszak, &v_wwspol, &v_wwlpol, &v_wwspos, &v_wwftpd, &v_wwserv, &v_wwuser,
          &v_wwpass, &v_wwprg, &v_wwprox, &v_wwktor, &v_wwpocd, &v_wwport, &v_wwperm, &v_wwrvks}});
}

}  // namespace ravik

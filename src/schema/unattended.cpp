#include "schema/unattended.h"

#include "schema/catalogue.h"

namespace ravik {

void declare_unattended(Catalogue& all) {
    using namespace types;
    all.tables.push_back({
        .structure = {e_autkom::table,
                      {e_autkom::typprenosu, e_autkom::firma, e_autkom::adresar,
                       e_autkom::id_term}},
        .caption = "Automatická komunikácia",
        .home = Home::Program,
        .module = Module::Shared,
    });
    {
        using namespace e_email_temp;
        all.tables.push_back({
            .structure = {table,
                          {e_mail_type, faktura, partner, e_mail_text, e_mail_att1, e_mail_fatt1,
                           e_mail_to, e_mail_cc, e_mail_bcc, e_mail_head, e_mail_from, e_mail_host,
                           lsended}},
            .caption = "E-maily na odoslanie",
            .module = Module::Shared,
        });
    }
    {
        using namespace e_email_hist;
        all.tables.push_back({
            .structure = {table,
                          {e_mail_to, e_mail_cc, partner, faktura, send, e_mail_type, statussend}},
            .caption = "Odoslané e-maily",
            .module = Module::Shared,
        });
    }
    {
        using namespace e_sms_temp;
        all.tables.push_back({
            .structure = {table, {telefon, message, sent, ident, zakazka}},
            .caption = "SMS na odoslanie",
            .module = Module::Shared,
        });
    }
    {
        using namespace v_ohlas;
        all.tables.push_back({
            .structure = {table, {id_oznam, nazov, uctovat, skl_cislo}, {{"id_oznam", "id_oznam"}}},
            .caption = "Druhy oznámení",
            .is_code_table = true,
        });
    }
    all.settings_files.push_back(
        {v_wwwzak_file,
         "Export stavu zákaziek na web",
         Home::CompanyFolder,
         {&v_wwdir, &v_wwszak, &v_wwspol, &v_wwlpol, &v_wwspos, &v_wwftpd, &v_wwserv, &v_wwuser,
          &v_wwpass, &v_wwprg, &v_wwprox, &v_wwktor, &v_wwpocd, &v_wwport, &v_wwperm, &v_wwrvks}});
}

}  // namespace ravik

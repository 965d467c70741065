#include "frame/startapp.h"
#include "platform/store/transaction.h"
#include "schema/eshop.h"
#include "sqlproc/s_sqlproc.h"

namespace ravik {

namespace {

const QStringList customer_columns = {
    "partner",   "partnerid", "nazov",    "meno",     "adresa",    "mesto",     "psc",
    "stat",      "telefon",   "telefax",  "ico",      "drc",       "dic",       "formapodn",
    "splatnost", "poszlava",  "katzlava", "spuhrady", "zakazfa",   "cenuroven", "e_mail",
    "www",       "po_nazov",  "po_meno",  "po_adresa", "po_mesto", "po_psc"};
const QStringList login_columns = {
    "partnerid", "userid",    "partner",   "id_kontakt", "loginname", "loginpass", "meno_k",
    "priezvisko", "aktitul",  "funkcia",   "telefon_k",  "telefax_k", "mobil_k",   "e_mail_k",
    "otazka",    "odpoved",   "security",  "u_insert",   "u_update"};

}  // namespace

bool S_sqlproc::web_wpa_imp() {
    if (!web_link_ok)
        return false;
    Database& company = context_.oapp.sqlhndl();
    // The e-shop's rows are read first, so that the company's copy is replaced in one local
    // transaction that no remote read has to join.
    Records customers;
    Records logins;
    try {
        customers = company.query(
            Sql("SELECT " + quoted(customer_columns) + " FROM " + remote("web_partner")));
        logins =
            company.query(Sql("SELECT " + quoted(login_columns) + " FROM " + remote("web_users")));
    } catch (const Error&) {
        context_.dialogs.stop("Chyba pri importe používateľov z webu");
        return false;
    }
    QString failure = "Chyba pri mazaní všetkých partnerov na webe";
    try {
        Transaction replacing(company);
        company.erase(ravik::web_partner::table);
        company.erase(web_users::table);
        failure = "Chyba pri importe používateľov z webu";
        for (const Record& row : customers)
            company.insert(ravik::web_partner::table, row);
        for (const Record& row : logins)
            company.insert(web_users::table, row);
        replacing.commit();
    } catch (const Error&) {
        context_.dialogs.stop(failure);
        return false;
    }
    return true;
}

}  // namespace ravik

#include "frame/startapp.h"
#include "platform/store/transaction.h"
#include "schema/eshop.h"
#include "sqlproc/s_sqlproc.h"

namespace ravik {

namespace {

const QStringList customer_columns = {
    "partner",   "partnerid", "nazov",    "meno",      "adresa",   "mesto",     "psc",
    "stat",      "telefon",   "telefax",  "ico",       "drc",      "dic",       "formapodn",
    "splatnost", "poszlava",  "katzlava", "spuhrady",  "zakazfa",  "cenuroven", "e_mail",
    "www",       "po_nazov",  "po_meno",  "po_adresa", "po_mesto", "po_psc"};
const QStringList login_columns = {
    "partnerid",  "userid",  "partner",  "id_kontakt", "loginname", "loginpass", "meno_k",
    "priezvisko", "aktitul", "funkcia",  "telefon_k",  "telefax_k", "mobil_k",   "e_mail_k",
    "otazka",     "odpoved", "security", "u_insert",   "u_update"};

}  // namespace

bool S_sqlproc::web_wpa_imp() {
    if (!web_link_ok)
        return false;
    Database& database = company();
    // The e-shop's rows are read first, so that the database's copy is replaced in one local
    // transaction that no remote read has to join.
    Records customers;
    Records logins;
    try {
        customers = database.query(
            Sql("SELECT " + quoted(customer_columns) + " FROM " + remote("web_partner")));
        logins =
            database.query(Sql("SELECT " + quoted(login_columns) + " FROM " + remote("web_users")));
    } catch (const Error&) {
        context_.dialogs.stop("Chyba pri importe používateľov z webu");
        return false;
    }
    QString failure = "Chyba pri mazaní všetkých partnerov na webe";
    try {
        Transaction replacing(database);
        database.erase(ravik::web_partner::table);
        database.erase(web_users::table);
        failure = "Chyba pri importe používateľov z webu";
        for (const Record& row : customers)
            database.insert(ravik::web_partner::table, row);
        for (const Record& row : logins)
            database.insert(web_users::table, row);
        replacing.commit();
    } catch (const Error&) {
        context_.dialogs.stop(failure);
        return false;
    }
    return true;
}

}  // namespace ravik

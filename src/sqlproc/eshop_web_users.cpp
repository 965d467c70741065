#include "frame/startapp.h"
#include "schema/eshop.h"
#include "schema/eshop_remote.h"
#include "sqlproc/eshop_statements.h"
#include "sqlproc/s_sqlproc.h"

namespace ravik {

using namespace eshop;

namespace {

const QStringList customer_columns = {
    "partner",   "partnerid", "nazov",    "meno",      "adresa",   "mesto",     "psc",
    "stat",      "telefon",   "telefax",  "ico",       "drc",      "dic",       "formapodn",
    "splatnost", "poszlava",  "katzlava", "spuhrady",  "zakazfa",  "cenuroven", "e_mail",
    "www",       "po_nazov",  "po_meno",  "po_adresa", "po_mesto", "po_psc",    "pskupina"};
const QStringList login_columns = {
    "partnerid",  "userid",  "partner",  "id_kontakt", "loginname", "loginpass", "meno_k",
    "priezvisko", "aktitul", "funkcia",  "telefon_k",  "telefax_k", "mobil_k",   "e_mail_k",
    "otazka",     "odpoved", "security", "u_insert",   "u_update"};

}  // namespace

bool S_sqlproc::web_wpa_exp(const std::optional<QString>& user, bool remove) {
    if (!web_link_ok)
        return false;
    if (user && user->trimmed().isEmpty())
        return false;
    prepare_web_customers();
    const QString customers = remote(eshop_db::web_partner::table);
    const QString logins = remote(eshop_db::web_users::table);
    const QString own_customers = quoted(ravik::web_partner::table);
    const QString own_logins = quoted(web_users::table);
    const auto insert_customers = [&](const Sql& condition) {
        return insert_select(customers, one_to_one("c", customer_columns),
                             Sql(" FROM " + own_customers + " AS c") + where(condition));
    };
    const auto insert_logins = [&](const Sql& condition) {
        return insert_select(logins, one_to_one("u", login_columns),
                             Sql(" FROM " + own_logins + " AS u") + where(condition));
    };
    if (!user) {
        return replace(
            {{{Sql("DELETE FROM " + customers + " WHERE " + trimmed(quoted("partnerid")) +
                   " IN (SELECT " + trimmed(quoted("partnerid")) + " FROM " + own_customers + ")"),
               Sql("DELETE FROM " + logins + " WHERE " + trimmed(quoted("userid")) +
                   " IN (SELECT " + trimmed(quoted("userid")) + " FROM " + own_logins + ")")},
              "Chyba pri mazaní všetkých partnerov na webe"},
             {{insert_customers({}), insert_logins({})},
              "Chyba pri vytvorení používateľov na webe"}});
    }
    const QString id = user->trimmed();
    // The customer of the login, as the company's copy knows it.
    const Sql users_customer =
        Sql(trimmed(quoted("partnerid")) + " IN (SELECT " + trimmed(quoted("partnerid")) +
                " FROM " + own_logins + " WHERE " + trimmed(quoted("userid")) + " = ?)",
            {id});
    const Sql the_user = Sql(trimmed(quoted("userid")) + " = ?", {id});
    const std::vector<Sql> deletes = {"DELETE FROM " + customers + where(users_customer),
                                      "DELETE FROM " + logins + where(the_user)};
    if (remove)
        return replace({{deletes, "Chyba pri vymazaní zákazníka v eshope"}});
    const Sql customer_of_user =
        Sql(trimmed(column("c", "partnerid")) + " IN (SELECT " + trimmed(quoted("partnerid")) +
                " FROM " + own_logins + " WHERE " + trimmed(quoted("userid")) + " = ?)",
            {id});
    return replace({{deletes, "Chyba pri vymazaní používateľa na webe"},
                    {{insert_customers(customer_of_user),
                      insert_logins(Sql(trimmed(column("u", "userid")) + " = ?", {id}))},
                     "Chyba pri vytvorení používateľa na webe"}});
}

}  // namespace ravik

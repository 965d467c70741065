#include "frame/startapp.h"
#include "platform/store/transaction.h"
#include "schema/eshop.h"
#include "schema/eshop_remote.h"
#include "schema/partner.h"
#include "sqlproc/eshop_statements.h"
#include "sqlproc/s_sqlproc.h"

namespace ravik {

using namespace eshop;

namespace {

const QStringList customer_columns = {
    "partner",   "partnerid", "meno",      "aktitul",  "adresa",  "mesto",     "psc",     "stat",
    "telefon",   "telefax",   "ico",       "drc",      "dic",     "formapodn", "kontakt", "dlh",
    "splatnost", "poszlava",  "katzlava",  "spuhrady", "zakazfa", "cenuroven", "e_mail",  "www",
    "po_nazov",  "po_meno",   "po_adresa", "po_mesto", "po_psc",  "pskupina"};
const QStringList login_columns = {"partnerid", "userid",    "partner",   "id_kontakt",
                                   "loginname", "loginpass", "meno_k",    "priezvisko",
                                   "aktitul",   "funkcia",   "telefon_k", "telefax_k",
                                   "mobil_k",   "e_mail_k",  "otazka",    "odpoved"};
const QStringList contact_login_columns = {"partner", "partnerid", "loginname", "loginpass", "meno",
                                           "aktitul", "telefon",   "e_mail",    "id_kontakt"};

/// A contact that has a login: a name and a password.
QString is_login(const QString& alias) {
    return or_empty(trimmed(column(alias, "loginname"))) + " <> '' AND " +
           or_empty(trimmed(column(alias, "loginpass"))) + " <> ''";
}

}  // namespace

bool S_sqlproc::replace(const std::vector<std::pair<std::vector<Sql>, QString>>& steps) {
    Database& database = company();
    QString failure = steps.empty() ? QString() : steps.front().second;
    try {
        ExchangeTransaction replacing(*this);
        for (const auto& [statements, message] : steps) {
            failure = message;
            for (const Sql& statement : statements)
                database.execute(statement);
        }
        replacing.commit();
        failure.clear();
    } catch (const Error&) {
        // Rolled back as it goes out of scope, before anybody is asked anything.
    }
    if (failure.isEmpty())
        return true;
    context_.dialogs.stop(failure);
    return false;
}

void S_sqlproc::prepare_web_customers() {
    Database& database = company();
    const QString customers = quoted(ravik::web_partner::table);
    const QString logins = quoted(web_users::table);
    const auto from_partner = [&](const QString& name) {
        return quoted(name) + " = (SELECT " + column("p", name) + " FROM " +
               quoted(partner::table) + " AS p WHERE " + column("p", "partner") + " = " +
               customers + "." + quoted("partner") + ")";
    };
    const QString has_partner = " WHERE EXISTS (SELECT 1 FROM " + quoted(partner::table) +
                                " AS p WHERE " + column("p", "partner") + " = " + customers + "." +
                                quoted("partner") + ")";
    const QString of_customer = "(SELECT MAX(" + column("c", "partner") + ") FROM " + customers +
                                " AS c WHERE " + column("c", "partnerid") + " = " + logins + "." +
                                quoted("partnerid") + ")";
    try {
        database.execute(Sql("UPDATE " + customers + " SET " + from_partner("cenuroven") + ", " +
                             from_partner("poszlava") + ", " + from_partner("katzlava") +
                             has_partner));
        database.execute(Sql("UPDATE " + logins + " SET " + quoted("partner") + " = " +
                             of_customer + " WHERE EXISTS (SELECT 1 FROM " + customers +
                             " AS c WHERE " + column("c", "partnerid") + " = " + logins + "." +
                             quoted("partnerid") + ")"));
    } catch (const Error&) {
        // Not reported: what is sent is the copy as it stands.
    }
}

bool S_sqlproc::web_partner(const QString& partner_code, const std::optional<qint64>& contact) {
    if (!web_link_ok)
        return false;
    prepare_web_customers();
    const QString customers = remote(eshop_db::web_partner::table);
    const QString logins = remote(eshop_db::web_users::table);
    const QString own_customers = quoted(ravik::web_partner::table);
    const QString own_logins = quoted(web_users::table);
    const QString code = partner_code.trimmed();
    if (code.isEmpty()) {
        return replace(
            {{{Sql("DELETE FROM " + customers + " WHERE " + trimmed(quoted("partnerid")) +
                   " IN (SELECT " + trimmed(quoted("partnerid")) + " FROM " + own_customers + ")"),
               Sql("DELETE FROM " + logins + " WHERE " + trimmed(quoted("userid")) +
                   " IN (SELECT " + trimmed(quoted("userid")) + " FROM " + own_logins + ")")},
              "Chyba pri mazaní všetkých partnerov na webe"},
             {{insert_select(customers, one_to_one("c", customer_columns),
                             Sql(" FROM " + own_customers + " AS c")),
               insert_select(logins, one_to_one("u", login_columns),
                             Sql(" FROM " + own_logins + " AS u"))},
              "Chyba pri tvorení partnerov na webe"}});
    }
    // One contact of a partner: the customer goes while no contact of it has a login, and the
    // contact's login while it is none.
    Filled customer = one_to_one("p", customer_columns);
    customer[1].second = "?";
    const Sql customer_rows = insert_select(
        customers, customer,
        Sql(" FROM " + quoted(partner::table) + " AS p WHERE " + trimmed(column("p", "partner")) +
            " = ? AND EXISTS (SELECT 1 FROM " + quoted(part_kontakt::table) + " AS k WHERE " +
            same_key(column("k", "partner"), column("p", "partner")) + " AND " + is_login("k") +
            ")"));
    Sql customer_with_values = customer_rows;
    customer_with_values.values = {code, code};
    const Sql contact_is = contact ? Sql(column("k", "id_kontakt") + " = ?", {*contact})
                                   : Sql(column("k", "id_kontakt") + " IS NULL");
    const Sql login_rows = insert_select(logins, one_to_one("k", contact_login_columns),
                                         Sql(" FROM " + quoted(part_kontakt::table) +
                                                 " AS k WHERE " + trimmed(column("k", "partner")) +
                                                 " = ? AND " + is_login("k") + " AND ",
                                             {code}) +
                                             contact_is);
    const Sql remote_contact = contact ? Sql(quoted("id_kontakt") + " = ?", {*contact})
                                       : Sql(quoted("id_kontakt") + " IS NULL");
    return replace(
        {{{Sql("DELETE FROM " + customers + " WHERE " + trimmed(quoted("partner")) + " = ?",
               {code}),
           Sql("DELETE FROM " + logins + " WHERE " + trimmed(quoted("partner")) + " = ? AND ",
               {code}) +
               remote_contact},
          "Chyba pri vymazaní partnera na webe"},
         {{customer_with_values, login_rows}, "Chyba pri tvorení partnerov na webe"}});
}

}  // namespace ravik

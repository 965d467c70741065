#include "frame/startapp.h"
#include "platform/core/text.h"
#include "platform/store/transaction.h"
#include "schema/eshop.h"
#include "schema/eshop_remote.h"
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

/// What the company's copy of `table` would hold shorter than the e-shop sent it: the store cuts a
/// text to its column, and an import says so rather than lose it unseen. One line a row, named by
/// its `key`, with each shortened column and the widths.
QStringList shortened(Database& company, const QString& table, const Records& rows,
                      const QString& key) {
    const Table ours = company.structure(table);
    QStringList lines;
    for (const Record& row : rows) {
        QStringList cut;
        for (const Cell& cell : row.cells()) {
            const Field* field = ours.find_field(cell.name());
            if (!field || field->type.kind != Kind::Text || !cell.value.is(Value::Type::Text))
                continue;
            const qsizetype length = rtrim(cell.value.as<QString>()).size();
            if (length > field->type.width)
                cut << QString("%1 (%2 znakov do %3)")
                           .arg(cell.name())
                           .arg(length)
                           .arg(field->type.width);
        }
        if (!cut.isEmpty())
            lines << table + " " + row.value(key).text().trimmed() + ": " + cut.join(", ");
    }
    return lines;
}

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
        customers = database.query(Sql("SELECT " + quoted(customer_columns) + " FROM " +
                                       remote(eshop_db::web_partner::table)));
        logins = database.query(
            Sql("SELECT " + quoted(login_columns) + " FROM " + remote(eshop_db::web_users::table)));
    } catch (const Error&) {
        context_.dialogs.stop("Chyba pri importe používateľov z webu");
        return false;
    }
    QString failure = "Chyba pri mazaní všetkých partnerov na webe";
    QStringList cut;
    try {
        cut = shortened(database, ravik::web_partner::table, customers, "partnerid") +
              shortened(database, web_users::table, logins, "userid");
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
    if (!cut.isEmpty())
        context_.dialogs.warn("Tieto údaje z webu sú dlhšie, ako sa zmestí do stĺpcov firmy, a "
                              "boli skrátené:\n" +
                                  cut.join("\n"),
                              "Import používateľov z webu");
    return true;
}

}  // namespace ravik

#include "frame/startapp.h"
#include "schema/eshop_remote.h"
#include "sqlproc/eshop_statements.h"
#include "sqlproc/s_sqlproc.h"

namespace ravik {

using namespace eshop;

namespace {

const QStringList order_line_columns = {
    "partner",   "datum",     "nazov",    "urc",     "id_riadok", "po_nazov",  "doklad",
    "po_meno",   "po_adresa", "po_mesto", "po_psc",  "poznamka",  "forma_uhr", "sp_dopravy",
    "skl_cislo", "kluc",      "mnozstvo", "cena",    "druh",      "mer_jed",   "dan",
    "cenasdph",  "userid",    "stav",     "kod_www", "vaha",      "id_buffer", "e_mail",
    "telefon",   "drc",       "ico",      "objcis",  "formapodn", "psc",       "mesto",
    "adresa",    "meno"};

}  // namespace

bool S_sqlproc::web_objimp() {
    if (!web_link_ok)
        return false;
    Database& database = company();
    try {
        web_bufimp = database.query(Sql("SELECT " + quoted(order_line_columns) + " FROM " +
                                        remote(eshop_db::web_s_bufimp::table) + " WHERE " +
                                        or_empty(trimmed(quoted("stav"))) + " = ''"));
    } catch (const Error&) {
        web_bufimp.clear();
        context_.dialogs.stop("Chyba pri načítaní zoznamu objednávok na webe");
        return false;
    }
    try {
        web_partner_rows =
            database.query(Sql("SELECT * FROM " + remote(eshop_db::web_partner::table)));
    } catch (const Error&) {
        web_partner_rows.clear();
        context_.dialogs.stop("Chyba pri načítaní zoznamu registrovaných objednávateľov na webe");
        return false;
    }
    return true;
}

bool S_sqlproc::web_objstatus(const QString& web_code, const QString& status) {
    if (!web_link_ok)
        return false;
    if (!run({Sql("UPDATE " + remote(eshop_db::web_s_buffer::table) + " SET " + quoted("stav") +
                      " = ?, " + quoted("blok") + " = 1 WHERE " + trimmed(quoted("kod_www")) +
                      " = ?",
                  {status, web_code.trimmed()})})) {
        context_.dialogs.stop("Chyba pri zapisovaní statusu objednávky na webe");
        return false;
    }
    return true;
}

}  // namespace ravik

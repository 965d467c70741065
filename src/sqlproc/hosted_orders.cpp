#include "frame/startapp.h"
#include "platform/store/transaction.h"
#include "schema/zakazka.h"
#include "sqlproc/s_sqlproc.h"

namespace ravik {

namespace {

/// The columns of the hosted table, each filled from the order's column of the same name.
const QStringList hosted_columns = {
    "zakazka", "stav",   "typ",     "vyrobca",    "druh",    "datum",    "dat_ukon", "ukoncenie",
    "termin",  "hz0",    "intcgar", "firma",      "adresa",  "mesto",    "psc",      "cena",
    "koncena", "vymkod", "popis",   "popisoprav", "kod_www", "vyr_cislo"};

}  // namespace

bool S_sqlproc::aktualizuj_stavzak() {
    if (!web_link_ok)
        return false;
    Database& company = context_.oapp.sqlhndl();
    const auto link = LinkedServer::on(company);
    const QString remote = link->remote_table(target(), zakazka::table);
    const Sql insert = Sql("INSERT INTO " + remote + " (" + quoted(hosted_columns) + ") SELECT " +
                           quoted(hosted_columns) + " FROM " + quoted(zakazka::table)) +
                       where(zakazka::stav != "U");
    // One transaction, so that a failed insert, a kill or a second run keeps the rows that were
    // there.
    std::optional<ExchangeTransaction> replacing;
    try {
        replacing.emplace(*this);
        company.execute(Sql("DELETE FROM " + remote));
    } catch (const Error&) {
        return false;
    }
    try {
        company.execute(insert);
        replacing->commit();
    } catch (const Error&) {
        replacing.reset();
        context_.dialogs.stop("Stav zákaziek sa nepodarilo zaktualizovať...",
                              "Stav zákaziek na webe");
        return false;
    }
    return true;
}

}  // namespace ravik

/*
 * Runs one exchange between a head office and a branch, from a three-letter code to the closing
 * message. aktualizuj_centrala settles the peer, takes the lock, checks the link and hands the
 * code to the table, whose rows name the transfers to run. Those build SQL for both sides with
 * head and branch and pass it to transfer, which runs it through the company's database. The order
 * matters: the peer must be known before the lock's database can be chosen, and the lock must be
 * held before a transfer starts.
 */
#include "frame/startapp.h"
#include "platform/core/text.h"
#include "platform/store/transaction.h"
#include "schema/web_exchange.h"
#include "sqlproc/exchange_lock.h"
#include "sqlproc/exchange_operations.h"

namespace ravik {
namespace {

/// The codes of the exchange between a head office and its branches.
const Operation operations[] = {
    {"KAR",
     {flagged<&S_sqlproc::cent_aktkarty>, flagged<&S_sqlproc::cent_aktskup>,
      flagged<&S_sqlproc::cent_akcceny>, flagged<&S_sqlproc::cent_aktean>},
     "Skladové karty a skupiny boli úspešne zaktualizované..."},
    {"AKC", {flagged<&S_sqlproc::cent_akcceny>}, "Akciové ceny boli úspešne zaktualizované..."},
    {"KAF",
     {plain<&S_sqlproc::cent_aktkartyfull>, unflagged<&S_sqlproc::cent_aktskup>,
      unflagged<&S_sqlproc::cent_aktdirkeys>, unflagged<&S_sqlproc::cent_aktean>},
     "Karty boli úspešne zaktualizované..."},
    {"KEY",
     {flagged<&S_sqlproc::cent_aktdirkeys>},
     "Nastavenie dotykovej obrazovky bolo úspešne zaktualizované..."},
    {"SKU", {unflagged<&S_sqlproc::cent_aktskup>}, "Skupiny boli úspešne zaktualizované..."},
    {"ODB", {plain<&S_sqlproc::cent_aktodb>}, "Odberatelia boli úspešne zaktualizovaní..."},
    {"PAR", {unflagged<&S_sqlproc::cent_aktpartner>}, "Partneri boli úspešne zaktualizovaní..."},
    {"VYD", {unflagged<&S_sqlproc::cent_vydaje>}, "Výdajky boli úspešne odexportované..."},
    {"OBJ", {plain<&S_sqlproc::cent_sendobj>}, "Objednávky boli úspešne vyexportované..."},
    {"SYN", {flagged<&S_sqlproc::cent_syncfull>}, "Synchronizácia dokladov úspešne prebehla..."},
    {"SYP",
     {flagged<&S_sqlproc::cent_syncpob>},
     "Synchronizácia dokladov z pobočky úspešne prebehla..."},
    {"SFA",
     {unflagged<&S_sqlproc::cent_allfull>, unflagged<&S_sqlproc::cent_aktkartynew>,
      unflagged<&S_sqlproc::cent_aktpartner>},
     "Synchronizácia skladu úspešne prebehla..."},
    {"UCT",
     {unflagged<&S_sqlproc::cent_uct>, unflagged<&S_sqlproc::cent_aktpartner>},
     "Synchronizácia účtovných dokladov úspešne prebehla..."},
};

}  // namespace

QString S_sqlproc::here(const QString& table) const {
    return quoted(table);
}

// With `this_is_head` true the head's table is the local one and the branch's the remote one; with
// false they swap. One statement can so serve both directions.
QString S_sqlproc::head(const QString& table, bool this_is_head) const {
    return this_is_head ? here(table) : remote(table);
}

QString S_sqlproc::branch(const QString& table, bool this_is_head) const {
    return this_is_head ? remote(table) : here(table);
}

// `reading` runs first and outside the transaction; callers use it to fill work tables, so an
// error there returns false before `writing` has begun. `writes_peer` must be true whenever
// `writing` touches the other side, because it decides below how the statements are protected.
bool S_sqlproc::transfer(const std::vector<Sql>& reading, const std::vector<Sql>& writing,
                         bool writes_peer, const QStringList& written,
                         const std::vector<Sql>& unfinished) {
    Database& database = company();
    if (!web_link_ok)
        return false;
    std::unique_ptr<LinkedServer> link;
    try {
        link = LinkedServer::on(database);
        for (const Sql& statement : reading)
            database.execute(statement);
    } catch (const Error&) {
        return false;
    }
    // Writing this side alone needs just a local transaction; writing the peer needs a link that
    // joins it. Otherwise each statement stands on its own, and `unfinished` clears the remains
    // both before the writing and after a failure.
    const bool atomic = !writes_peer || link->joins_transactions();
    try {
        if (atomic) {
            Transaction writing_both(database);
            for (const Sql& statement : writing)
                database.execute(statement);
            writing_both.commit();
        } else {
            // What a run that was cut off left of documents that never arrived goes first.
            for (const Sql& statement : unfinished)
                database.execute(statement);
            for (const Sql& statement : writing)
                database.execute(statement);
        }
        // Refolding waits until the rows are written and covers both sides, whichever of them
        // received rows.
        for (const QString& table : written) {
            database.refold(table);
            link->refold(target(), table);
        }
    } catch (const Error&) {
        if (!atomic)
            for (const Sql& statement : unfinished) {
                try {
                    database.execute(statement);
                } catch (const Error&) {
                    // The next run removes them before it copies anything.
                }
            }
        return false;
    }
    return true;
}

// Gives true when a shop row matches and its connection stands, and also when no row matches or
// the shops table is missing. Only a matching shop that cannot be connected gives false.
bool S_sqlproc::connect_head_office() {
    if (company_ != context_.oapp.caktfirma) {
        forget_remote_side();
        company_ = context_.oapp.caktfirma;
    }
    std::optional<Record> row;
    try {
        Database& database = company();
        if (database.has_table(s_esh_shops::table))
            for (const Record& shop : database.select(s_esh_shops::table, {}, "id_riadok"))
                if (shop.get(s_esh_shops::type_shop).trimmed() == sppripojcent.trimmed()) {
                    // Rows come ordered by id_riadok, so of two shops with the same type the first
                    // in that order wins.
                    row = shop;
                    break;
                }
    } catch (const Error&) {
        // A failed read counts as no matching shop.
        row.reset();
    }
    if (!row) {
        // The caller's peer stands; what an e-shop left on the object is not the head office.
        osqlweb.reset();
        eshop_conn.clear();
        return true;
    }
    const QString id = row->get(s_esh_shops::id_shop).trimmed();
    // A connection to the same shop is reused; one to another shop is dropped, so that the test
    // below opens a new one. With eshop_conn "1" and id "2" the old connection goes.
    if (osqlweb && eshop_conn != id)
        osqlweb.reset();
    eshop_id = id;
    eshop_type = "WRV";
    if (!osqlweb)
        e_pripojwebsrv(eshop_id);
    if (!osqlweb)
        return false;
    take_remote_login();
    eshop_conn = id;
    return true;
}

// Answers true only when every transfer of the chosen row succeeded. The code is trimmed and put
// in upper case first, so " kar" finds the KAR row.
bool S_sqlproc::aktualizuj_centrala(const QString& cco_given, bool head_office) {
    const QString cco = upper(cco_given.trimmed());
    const QString caption =
        head_office ? "Komunikácia s pobočkou..." : "Komunikácia s centrálou...";
    if (sppripojcent.startsWith("CE") && !connect_head_office())
        return false;
    // Before the link is tested, which may set it up afresh under the other run.
    const std::unique_ptr<ExchangeLock> lock = lock_exchange(
        context_, osqlweb.get(), company(), "ravik centrala " + lower(web_iplink) + " " + web_id,
        head_office ? "S touto pobočkou už komunikuje iný program, aktualizácia sa "
                      "neuskutoční. Skúste to znova, keď skončí."
                    : "S centrálou už komunikuje iný program, aktualizácia sa "
                      "neuskutoční. Skúste to znova, keď skončí.",
        "Komunikácia s centrálou");
    if (!lock)
        return false;
    if (!link_up()) {
        if (leshopmessage)
            context_.dialogs.stop("Chyba pri pripojení na web server, aktualizácia sa neuskutoční",
                                  "Pripojenie k web serveru");
        return false;
    }
    if (lrustepl)
        context_.dialogs.notice({});
    show_caption(caption);
    QString success;
    // Wholesale is false, which suits this table because its rows keep the default Shops::All.
    // None of them tests the call either, so the code alone decides.
    const OperationOutcome outcome =
        run_operation(operations, cco, false, *this, {.head_office = head_office}, success);
    context_.dialogs.notice({});
    // A follow-up that failed is told only to a person, in place of the success text.
    const bool failed = outcome == OperationOutcome::Failed ||
                        (outcome == OperationOutcome::FollowUpFailed && !web_lbatch);
    if (failed)
        context_.dialogs.stop("Pri komunikácii sa vyskytol problém, aktualizácia neprebehla",
                              "Komunikácia s centrálou");
    else if (!web_lbatch)
        context_.dialogs.inform(success, "Aktualizácia");
    return outcome == OperationOutcome::Done;
}

}  // namespace ravik

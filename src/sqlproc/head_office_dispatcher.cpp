#include "frame/startapp.h"
#include "platform/core/text.h"
#include "platform/store/transaction.h"
#include "schema/web_exchange.h"
#include "sqlproc/s_sqlproc.h"

namespace ravik {
namespace {

using Transfer = bool (*)(S_sqlproc& exchange, bool head_office);

template <bool (S_sqlproc::*method)(bool)>
bool flagged(S_sqlproc& exchange, bool head_office) {
    return (exchange.*method)(head_office);
}

template <bool (S_sqlproc::*method)()>
bool plain(S_sqlproc& exchange, bool) {
    return (exchange.*method)();
}

/// What an operation runs: its first transfer, the follow-ups that run once it succeeded, and
/// whether they hear the head-office flag.
struct Operation {
    const char* code;
    std::vector<Transfer> transfers;
    bool passes_flag;
    const char* success;
};

const Operation operations[] = {
    {"KAR",
     {flagged<&S_sqlproc::cent_aktkarty>, flagged<&S_sqlproc::cent_aktskup>,
      flagged<&S_sqlproc::cent_akcceny>, flagged<&S_sqlproc::cent_aktean>},
     true,
     "Skladové karty a skupiny boli úspešne zaktualizované..."},
    {"AKC",
     {flagged<&S_sqlproc::cent_akcceny>},
     true,
     "Akciové ceny boli úspešne zaktualizované..."},
    {"KAF",
     {plain<&S_sqlproc::cent_aktkartyfull>, flagged<&S_sqlproc::cent_aktskup>,
      flagged<&S_sqlproc::cent_aktdirkeys>, flagged<&S_sqlproc::cent_aktean>},
     false,
     "Karty boli úspešne zaktualizované..."},
    {"KEY",
     {flagged<&S_sqlproc::cent_aktdirkeys>},
     true,
     "Nastavenie dotykovej obrazovky bolo úspešne zaktualizované..."},
    {"SKU", {flagged<&S_sqlproc::cent_aktskup>}, false, "Skupiny boli úspešne zaktualizované..."},
    {"ODB", {plain<&S_sqlproc::cent_aktodb>}, false, "Odberatelia boli úspešne zaktualizovaní..."},
    {"PAR",
     {flagged<&S_sqlproc::cent_aktpartner>},
     false,
     "Partneri boli úspešne zaktualizovaní..."},
    {"VYD", {flagged<&S_sqlproc::cent_vydaje>}, false, "Výdajky boli úspešne odexportované..."},
    {"OBJ", {plain<&S_sqlproc::cent_sendobj>}, false, "Objednávky boli úspešne vyexportované..."},
    {"SYN",
     {flagged<&S_sqlproc::cent_syncfull>},
     true,
     "Synchronizácia dokladov úspešne prebehla..."},
    {"SYP",
     {flagged<&S_sqlproc::cent_syncpob>},
     true,
     "Synchronizácia dokladov z pobočky úspešne prebehla..."},
    {"SFA",
     {flagged<&S_sqlproc::cent_allfull>, flagged<&S_sqlproc::cent_aktkartynew>,
      flagged<&S_sqlproc::cent_aktpartner>},
     false,
     "Synchronizácia skladu úspešne prebehla..."},
    {"UCT",
     {flagged<&S_sqlproc::cent_uct>, flagged<&S_sqlproc::cent_aktpartner>},
     false,
     "Synchronizácia účtovných dokladov úspešne prebehla..."},
};

}  // namespace

QString S_sqlproc::here(const QString& table) const {
    return quoted(table);
}

QString S_sqlproc::head(const QString& table, bool this_is_head) const {
    return this_is_head ? here(table) : remote(table);
}

QString S_sqlproc::branch(const QString& table, bool this_is_head) const {
    return this_is_head ? remote(table) : here(table);
}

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
                    row = shop;
                    break;
                }
    } catch (const Error&) {
        row.reset();
    }
    if (!row) {
        // The caller's peer stands; what an e-shop left on the object is not the head office.
        osqlweb.reset();
        eshop_conn.clear();
        return true;
    }
    const QString id = row->get(s_esh_shops::id_shop).trimmed();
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

S_sqlproc::HeadOfficeOutcome S_sqlproc::run_head_office(const QString& cco, bool head_office,
                                                        QString& success) {
    const Operation* found = nullptr;
    for (const Operation& operation : operations)
        if (cco == operation.code)
            found = &operation;
    if (!found)
        return HeadOfficeOutcome::Failed;
    const bool flag = head_office && found->passes_flag;
    if (!found->transfers.front()(*this, flag))
        return HeadOfficeOutcome::Failed;  // The follow-ups need what the first one brought.
    bool all = true;
    for (std::size_t next = 1; next < found->transfers.size(); ++next)
        all = found->transfers[next](*this, flag) && all;
    success = found->success;
    return all ? HeadOfficeOutcome::Done : HeadOfficeOutcome::FollowUpFailed;
}

bool S_sqlproc::aktualizuj_centrala(const QString& cco_given, bool head_office) {
    const QString cco = upper(cco_given.trimmed());
    const QString caption =
        head_office ? "Komunikácia s pobočkou..." : "Komunikácia s centrálou...";
    if (sppripojcent.startsWith("CE") && !connect_head_office())
        return false;
    if (!link_up()) {
        if (leshopmessage)
            context_.dialogs.stop("Chyba pri pripojení na web server, aktualizácia sa neuskutoční",
                                  "Pripojenie k web serveru");
        return false;
    }
    if (lrustepl)
        context_.dialogs.notice({});
    if (lnotep && caption_)
        caption_(caption);
    else
        context_.dialogs.notice(caption);
    QString success;
    const HeadOfficeOutcome outcome = run_head_office(cco, head_office, success);
    context_.dialogs.notice({});
    // A follow-up that failed is told only to a person, in place of the success text.
    const bool failed = outcome == HeadOfficeOutcome::Failed ||
                        (outcome == HeadOfficeOutcome::FollowUpFailed && !web_lbatch);
    if (failed)
        context_.dialogs.stop("Pri komunikácii sa vyskytol problém, aktualizácia neprebehla",
                              "Komunikácia s centrálou");
    else if (!web_lbatch)
        context_.dialogs.inform(success, "Aktualizácia");
    return outcome == HeadOfficeOutcome::Done;
}

}  // namespace ravik

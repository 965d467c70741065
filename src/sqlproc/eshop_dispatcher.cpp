#include "frame/startapp.h"
#include "platform/core/text.h"
#include "platform/store/dialect.h"
#include "platform/store/transaction.h"
#include "schema/eshop.h"
#include "sqlproc/eshop_statements.h"
#include "sqlproc/s_sqlproc.h"

namespace ravik {
namespace {

constexpr auto title = "Aktualizácia e-shopu";

/// Codes count by their beginning, as the callers of the stock module add to them.
QString code_of(const QString& given) {
    static const QStringList codes = {"ZAK",     "SKU", "SKE",  "SKD", "SUP",        "STA",
                                      "IMG",     "FAR", "CEN",  "TOP", "ODB",        "WPA_EXP",
                                      "WPA_IMP", "CIS", "SPOL", "PAR", "WEB_OBJIMP", "WEB_OBJSTAT",
                                      "CMA",     "CZP", "ACE"};
    const QString code = upper(given.trimmed());
    for (const QString& known : codes)
        if (code.startsWith(known))
            return known;
    return code;
}

/// One exchange at a time with one e-shop: a named lock of the e-shop's database, or of the
/// company's where the link is all there is, held from the choice of the e-shop to the end of
/// the run. It ends with the connection, so a run that was killed leaves none behind.
class ExchangeLock {
public:
    ExchangeLock(Database& database, const QString& name) : database_(database), name_(name) {
        const Sql take = database.dialect().try_lock(name);
        held_ = take.is_empty() || database.query_value(take).as<int>() == 1;
        locks_ = held_ && !take.is_empty();
    }
    ~ExchangeLock() {
        if (!locks_)
            return;
        try {
            database_.query(database_.dialect().unlock(name_));
        } catch (const Error&) {
            // A connection that cannot let go has lost the lock with itself.
        }
    }
    Q_DISABLE_COPY_MOVE(ExchangeLock)
    bool held() const { return held_; }

private:
    Database& database_;
    QString name_;
    bool held_ = false;
    bool locks_ = false;
};

/// An action's id, when the argument is a number.
std::optional<qint64> action_id(const QString& cpol) {
    bool is_number = false;
    const qint64 id = cpol.trimmed().toLongLong(&is_number);
    return is_number ? std::optional(id) : std::nullopt;
}

}  // namespace

QString S_sqlproc::remote(const QString& table) const {
    return LinkedServer::on(company())->remote_table(target(), table);
}

bool S_sqlproc::run(const std::vector<Sql>& batch) {
    Database& database = company();
    try {
        ExchangeTransaction step(database);
        for (const Sql& statement : batch)
            database.execute(statement);
        step.commit();
    } catch (const Error&) {
        return false;
    }
    return true;
}

S_sqlproc::ExchangeTransaction::ExchangeTransaction(Database& database) {
    if (!database.is_server())
        return;  // Nothing of an e-shop is reached from a local company.
    const auto link = LinkedServer::on(database);
    if (database.in_transaction() && !link->keeps_savepoints())
        return;  // Within the exchange's transaction, which the engine then ends as a whole.
    if (!database.in_transaction()) {
        database.execute(link->before_transaction());
        outermost_ = &database;
    }
    transaction_.emplace(database);
}

S_sqlproc::ExchangeTransaction::~ExchangeTransaction() {
    transaction_.reset();
    if (!outermost_)
        return;
    try {
        outermost_->execute(LinkedServer::on(*outermost_)->after_transaction());
    } catch (const Error&) {
        // The company's connection then keeps the setting; its own transactions still hold.
    }
}

void S_sqlproc::ExchangeTransaction::commit() {
    if (transaction_)
        transaction_->commit();
}

void S_sqlproc::stage(const QString& text) {
    if (lnotep && caption_)
        caption_(text);
    else
        context_.progress.describe(text);
}

std::optional<QString> S_sqlproc::sent_stock(bool with_summed) {
    Database& database = company();
    if (with_summed) {
        if (const auto summed =
                eshop::summed_stock_columns(database, context_.settings[web_stavpole])) {
            QStringList terms;
            for (const QString& name : *summed)
                terms << "COALESCE(" + eshop::column("d", name) + ", 0)";
            return "(" + terms.join(" + ") + ")";
        }
    }
    const auto single = eshop::stock_column(database, sklad);
    if (!single)
        return std::nullopt;
    return eshop::column("d", *single);
}

bool S_sqlproc::all_groups_from_list() {
    // The groups are replaced as a whole: a kill or a second run meets all old or all new ones.
    try {
        ExchangeTransaction whole(company());
        if (!web_skupina(all_groups))
            return false;
        const Records groups = company().query(
            Sql("SELECT " + quoted(QStringList{"skupina", "eshops"}) + " FROM " +
                quoted(skl_skweb::table) + " ORDER BY " + quoted(id_riadok.name())));
        for (const Record& group : groups) {
            const QString eshops = group.value(skl_skweb::eshops).as<QString>().trimmed();
            if (eshops.isEmpty() || eshops.contains(eshop_id))
                web_skupina(group.value(skl_skweb::skupina).as<QString>());
        }
        whole.commit();
    } catch (const Error&) {
        return false;
    }
    return true;
}

bool S_sqlproc::run_operation(const QString& cco, const QString& cpol_given, const QString& ckon,
                              QString& success) {
    const QString cpol = cpol_given.trimmed();
    const bool all = upper(cpol).startsWith("ALL");
    if (eshop_vobchod) {
        if (cco == "SKU" || cco == "SKD" || cco == "SKE") {
            success = "Skupiny boli úspešne zaktualizované";
            return web_voskup();
        }
        if (cco == "ODB") {
            success = "Partneri boli úspešne zaktualizovaní";
            return web_vopartner();
        }
        if (cco == "CIS") {
            success = "Skladové karty boli úspešne zaktualizované";
            return web_vokarty();
        }
        if (cco == "ACE") {
            success = "Akciové ceny boli úspešne zaktualizované";
            return web_voakcceny();
        }
    }
    if (cco == "SKU" || cco == "SKE") {
        if (all) {
            success = "Skupiny boli úspešne zaktualizované";
            return all_groups_from_list();
        }
        success = "Skupina bola úspešne zaktualizovaná";
        return web_skupina(cpol);
    }
    if (cco == "SKD") {
        success = "Skupina bola úspešne vymazaná";
        return all ? web_skupina(all_groups) : web_skupina(cpol, true);
    }
    if (cco == "SUP") {
        success = "Súvisiace položky boli úspešne zaktualizované";
        return all ? web_suvpol() : web_suvpol(cpol);
    }
    if (cco == "STA") {
        success = "Stavy boli úspešne zaktualizované";
        return web_stavy();
    }
    if (cco == "IMG") {
        success = "Obrázky boli úspešne zaktualizované";
        return web_voobr();
    }
    if (cco == "FAR") {
        success = "Farby boli úspešne zaktualizované";
        return web_farby();
    }
    if (cco == "CEN") {
        success = "Ceny boli úspešne zaktualizované";
        return web_ceny();
    }
    if (cco == "TOP") {
        success = "TOP položky boli úspešne zaktualizované";
        return web_topnew();
    }
    if (cco == "ODB") {
        if (all) {
            success = "Partneri boli úspešne zaktualizovaní";
            return web_partner();
        }
        success = "Partner bol úspešne zaktualizovaný";
        return web_partner(cpol, action_id(ckon));
    }
    if (cco == "WPA_EXP") {
        if (all) {
            success = "Partneri boli úspešne zaktualizovaní";
            return web_wpa_exp();
        }
        if (!ckon.isEmpty()) {
            success = "Partner bol úspešne vymazaný";
            return web_wpa_exp(cpol, true);
        }
        success = "Partner bol úspešne zaktualizovaný";
        return web_wpa_exp(cpol);
    }
    if (cco == "WPA_IMP") {
        success = "Partneri boli úspešne importovaní";
        return web_wpa_imp();
    }
    if (cco == "CIS") {
        if (upper(cpol).startsWith("CLEAN")) {
            success = "Skladové položky boli vyčistené";
            return web_clean("CIS");
        }
        if (all) {
            success = "Skladové položky boli úspešne zaktualizované";
            return web_druh();
        }
        success = "Skladová karta bola úspešne zaktualizovaná";
        return web_druh(cpol);
    }
    if (cco == "SPOL") {
        success = "Položky skupiny boli úspešne zaktualizované";
        return web_druh(cpol, true);
    }
    if (cco == "PAR") {
        success = "Parametre boli úspešne zaktualizované";
        return web_parametre();
    }
    if (cco == "WEB_OBJIMP")
        return web_objimp();
    if (cco == "WEB_OBJSTAT") {
        lrustepl = false;
        if (!upper(ckon.trimmed()).startsWith("P"))
            success = "Status objednávky na eshope bol zmenený.";
        return web_objstatus(cpol, ckon);
    }
    if (cco == "CMA") {
        if (all) {
            success = "Marketingové akcie boli úspešne zaktualizované";
            return web_akcm();
        }
        success = "Marketingová akcia bola úspešne zaktualizovaná";
        const auto id = action_id(cpol);
        return id && web_akcm(id);
    }
    if (cco == "CZP") {
        success = "Povinné položky boli úspešne zaktualizované";
        if (all)
            return web_akczp();
        const auto id = action_id(cpol);
        return id && web_akczp(id);
    }
    if (cco == "ACE") {
        success = "Akciové ceny boli úspešne zaktualizované";
        return web_akcceny();
    }
    return false;
}

bool S_sqlproc::aktualizuj_eshop(const QString& cco_given, const QString& cpol, const QString& ckon,
                                 const std::optional<QString>& eshop) {
    QString cco = code_of(cco_given);
    const QString caption =
        cco == "ZAK" ? "Odosielane stavu zákaziek..." : "Komunikácia s e-shopom...";
    if (!choose_and_connect(cco, eshop))
        return false;
    std::optional<ExchangeLock> lock;
    try {
        Database* shop = osqlweb ? osqlweb->database() : nullptr;
        lock.emplace(shop ? *shop : company(), "ravik e-shop " + lower(web_iplink) + " " + web_id);
    } catch (const Error& error) {
        context_.dialogs.stop("Chyba pri pripojení na web server, aktualizácia sa neuskutoční\n" +
                                  error.text(),
                              "Pripojenie k web serveru");
        return false;
    }
    if (!lock->held()) {
        context_.dialogs.stop("S týmto e-shopom už komunikuje iný program, aktualizácia sa "
                              "neuskutoční. Skúste to znova, keď skončí.",
                              title);
        return false;
    }
    const bool batch = web_lbatch;
    if (lrustepl && !batch)
        context_.dialogs.notice({});
    if (lnotep && caption_)
        caption_(caption);
    else
        context_.dialogs.notice(caption);
    if (eshop_vobchod && cco == "SUP")
        cco = "CMA";
    if (eshop_vobchod && cco == "STA")
        cco = "CZP";
    QString success;
    const bool outcome =
        cco == "ZAK" ? aktualizuj_stavzak() : run_operation(cco, cpol, ckon, success);
    lock.reset();  // Another exchange need not wait while a person reads the outcome.
    if (lrustepl && !batch)
        context_.dialogs.notice({});
    if (!lnotep || !caption_)
        context_.dialogs.notice({});
    if (!leshopmessage)
        success.clear();
    if (batch || cco == "ZAK" || (cco == "CIS" && !ckon.isEmpty()))
        return outcome;
    if (!outcome)
        context_.dialogs.stop("Pri komunikácii sa vyskytol problém, aktualizácia neprebehla",
                              title);
    else if (!success.isEmpty())
        context_.dialogs.inform(success, title);
    return outcome;
}

}  // namespace ravik

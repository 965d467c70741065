#include "frame/startapp.h"
#include "platform/core/text.h"
#include "platform/store/dialect.h"
#include "platform/store/transaction.h"
#include "schema/eshop.h"
#include "sqlproc/eshop_statements.h"
#include "sqlproc/exchange_lock.h"
#include "sqlproc/exchange_operations.h"
#include "sqlproc/s_sqlproc.h"

namespace ravik {
namespace {

constexpr auto title = "Aktualizácia e-shopu";
constexpr auto ended_exchange =
    "Server pri chybe predošlého kroku vrátil celú aktualizáciu späť, ďalšie kroky sa nevykonajú.";

/// An action's id, when the argument is a number.
std::optional<qint64> action_id(const QString& cpol) {
    bool is_number = false;
    const qint64 id = cpol.trimmed().toLongLong(&is_number);
    return is_number ? std::optional(id) : std::nullopt;
}

bool everything(const OperationCall& call) {
    return call.all;
}

bool clean_up(const OperationCall& call) {
    return upper(call.cpol).startsWith("CLEAN");
}

bool removal(const OperationCall& call) {
    return !call.ckon.isEmpty();
}

bool silent_status(const OperationCall& call) {
    return upper(call.ckon.trimmed()).startsWith("P");
}

bool one_group(S_sqlproc& exchange, const OperationCall& call) {
    return exchange.web_skupina(call.cpol);
}

bool groups_removed(S_sqlproc& exchange, const OperationCall& call) {
    return call.all ? exchange.web_skupina(S_sqlproc::all_groups)
                    : exchange.web_skupina(call.cpol, true);
}

bool related_items(S_sqlproc& exchange, const OperationCall& call) {
    return call.all ? exchange.web_suvpol() : exchange.web_suvpol(call.cpol);
}

bool all_customers(S_sqlproc& exchange, const OperationCall&) {
    return exchange.web_partner();
}

bool one_customer(S_sqlproc& exchange, const OperationCall& call) {
    return exchange.web_partner(call.cpol, action_id(call.ckon));
}

bool all_logins(S_sqlproc& exchange, const OperationCall&) {
    return exchange.web_wpa_exp();
}

bool login_removed(S_sqlproc& exchange, const OperationCall& call) {
    return exchange.web_wpa_exp(call.cpol, true);
}

bool one_login(S_sqlproc& exchange, const OperationCall& call) {
    return exchange.web_wpa_exp(call.cpol);
}

bool cards_cleaned(S_sqlproc& exchange, const OperationCall&) {
    return exchange.web_clean("CIS");
}

bool all_cards(S_sqlproc& exchange, const OperationCall&) {
    return exchange.web_druh();
}

bool one_card(S_sqlproc& exchange, const OperationCall& call) {
    return exchange.web_druh(call.cpol);
}

bool group_cards(S_sqlproc& exchange, const OperationCall& call) {
    return exchange.web_druh(call.cpol, true);
}

/// Also leaves the progress display to its host for the rest of the object's life.
bool order_status(S_sqlproc& exchange, const OperationCall& call) {
    exchange.lrustepl = false;
    return exchange.web_objstatus(call.cpol, call.ckon);
}

bool all_marketing_actions(S_sqlproc& exchange, const OperationCall&) {
    return exchange.web_akcm();
}

/// Fails without sending anything when the argument is no action's id.
bool one_marketing_action(S_sqlproc& exchange, const OperationCall& call) {
    const auto id = action_id(call.cpol);
    return id && exchange.web_akcm(id);
}

bool mandatory_items(S_sqlproc& exchange, const OperationCall& call) {
    if (call.all)
        return exchange.web_akczp();
    const auto id = action_id(call.cpol);
    return id && exchange.web_akczp(id);
}

constexpr auto groups_sent = "Skupiny boli úspešne zaktualizované";
constexpr auto group_sent = "Skupina bola úspešne zaktualizovaná";
constexpr auto cards_sent = "Skladové karty boli úspešne zaktualizované";
constexpr auto customers_sent = "Partneri boli úspešne zaktualizovaní";
constexpr auto customer_sent = "Partner bol úspešne zaktualizovaný";
constexpr auto action_prices_sent = "Akciové ceny boli úspešne zaktualizované";
constexpr auto marketing_actions_sent = "Marketingové akcie boli úspešne zaktualizované";
constexpr auto marketing_action_sent = "Marketingová akcia bola úspešne zaktualizovaná";
constexpr auto mandatory_items_sent = "Povinné položky boli úspešne zaktualizované";

/// The e-shop's codes. A wholesale e-shop has tables of its own: its rows come first, and it
/// takes "SUP" for its marketing actions and "STA" for its mandatory items.
const Operation operations[] = {
    {"SKU", {plain<&S_sqlproc::web_voskup>}, groups_sent, nullptr, Shops::Wholesale},
    {"SKD", {plain<&S_sqlproc::web_voskup>}, groups_sent, nullptr, Shops::Wholesale},
    {"SKE", {plain<&S_sqlproc::web_voskup>}, groups_sent, nullptr, Shops::Wholesale},
    {"ODB", {plain<&S_sqlproc::web_vopartner>}, customers_sent, nullptr, Shops::Wholesale},
    {"CIS", {plain<&S_sqlproc::web_vokarty>}, cards_sent, nullptr, Shops::Wholesale},
    {"ACE", {plain<&S_sqlproc::web_voakcceny>}, action_prices_sent, nullptr, Shops::Wholesale},
    {"SUP", {all_marketing_actions}, marketing_actions_sent, everything, Shops::Wholesale},
    {"SUP", {one_marketing_action}, marketing_action_sent, nullptr, Shops::Wholesale},
    {"STA", {mandatory_items}, mandatory_items_sent, nullptr, Shops::Wholesale},
    {"ZAK", {plain<&S_sqlproc::aktualizuj_stavzak>}},
    {"SKU", {plain<&S_sqlproc::all_groups_from_list>}, groups_sent, everything},
    {"SKU", {one_group}, group_sent},
    {"SKE", {plain<&S_sqlproc::all_groups_from_list>}, groups_sent, everything},
    {"SKE", {one_group}, group_sent},
    {"SKD", {groups_removed}, "Skupina bola úspešne vymazaná"},
    {"SUP", {related_items}, "Súvisiace položky boli úspešne zaktualizované"},
    {"STA", {plain<&S_sqlproc::web_stavy>}, "Stavy boli úspešne zaktualizované"},
    {"IMG", {plain<&S_sqlproc::web_voobr>}, "Obrázky boli úspešne zaktualizované"},
    {"FAR", {plain<&S_sqlproc::web_farby>}, "Farby boli úspešne zaktualizované"},
    {"CEN", {plain<&S_sqlproc::web_ceny>}, "Ceny boli úspešne zaktualizované"},
    {"TOP", {plain<&S_sqlproc::web_topnew>}, "TOP položky boli úspešne zaktualizované"},
    {"ODB", {all_customers}, customers_sent, everything},
    {"ODB", {one_customer}, customer_sent},
    {"WPA_EXP", {all_logins}, customers_sent, everything},
    {"WPA_EXP", {login_removed}, "Partner bol úspešne vymazaný", removal},
    {"WPA_EXP", {one_login}, customer_sent},
    {"WPA_IMP", {plain<&S_sqlproc::web_wpa_imp>}, "Partneri boli úspešne importovaní"},
    {"CIS", {cards_cleaned}, "Skladové položky boli vyčistené", clean_up},
    {"CIS", {all_cards}, "Skladové položky boli úspešne zaktualizované", everything},
    {"CIS", {one_card}, "Skladová karta bola úspešne zaktualizovaná"},
    {"SPOL", {group_cards}, "Položky skupiny boli úspešne zaktualizované"},
    {"PAR", {plain<&S_sqlproc::web_parametre>}, "Parametre boli úspešne zaktualizované"},
    {"WEB_OBJIMP", {plain<&S_sqlproc::web_objimp>}},
    {"WEB_OBJSTAT", {order_status}, nullptr, silent_status},
    {"WEB_OBJSTAT", {order_status}, "Status objednávky na eshope bol zmenený."},
    {"CMA", {all_marketing_actions}, marketing_actions_sent, everything},
    {"CMA", {one_marketing_action}, marketing_action_sent},
    {"CZP", {mandatory_items}, mandatory_items_sent},
    {"ACE", {plain<&S_sqlproc::web_akcceny>}, action_prices_sent},
};

/// Codes count by their beginning, as the callers of the stock module add to them.
QString code_of(const QString& given) {
    const QString code = upper(given.trimmed());
    for (const Operation& operation : operations)
        if (code.startsWith(operation.code))
            return operation.code;
    return code;
}

}  // namespace

QString S_sqlproc::remote(const QString& table) const {
    return LinkedServer::on(company())->remote_table(target(), table);
}

bool S_sqlproc::run(const std::vector<Sql>& batch) {
    Database& database = company();
    try {
        ExchangeTransaction step(*this);
        for (const Sql& statement : batch)
            database.execute(statement);
        step.commit();
    } catch (const Error&) {
        return false;
    }
    return true;
}

S_sqlproc::ExchangeTransaction::ExchangeTransaction(S_sqlproc& exchange) : exchange_(exchange) {
    Database& database = exchange.company();
    if (!database.is_server())
        return;  // Nothing of an e-shop is reached from a local company.
    const auto link = LinkedServer::on(database);
    if (database.in_transaction() && !link->keeps_savepoints()) {
        if (exchange.exchange_ended_)
            throw Error(ended_exchange);
        joined_ = true;  // The engine then ends the exchange's transaction as a whole.
        return;
    }
    if (!database.in_transaction()) {
        exchange.exchange_ended_ = false;
        database.execute(link->before_transaction());
        outermost_ = &database;
    }
    transaction_.emplace(database);
}

S_sqlproc::ExchangeTransaction::~ExchangeTransaction() {
    if (joined_ && !committed_)
        exchange_.exchange_ended_ = true;
    transaction_.reset();
    if (!outermost_)
        return;
    exchange_.exchange_ended_ = false;
    try {
        outermost_->execute(LinkedServer::on(*outermost_)->after_transaction());
    } catch (const Error&) {
        // The company's connection then keeps the setting; its own transactions still hold.
    }
}

void S_sqlproc::ExchangeTransaction::commit() {
    if (exchange_.exchange_ended_)
        throw Error(ended_exchange);
    if (transaction_)
        transaction_->commit();
    committed_ = true;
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
        ExchangeTransaction whole(*this);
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

bool S_sqlproc::aktualizuj_eshop(const QString& cco_given, const QString& cpol, const QString& ckon,
                                 const std::optional<QString>& eshop) {
    const QString cco = code_of(cco_given);
    bool linked = false;
    if (!choose_eshop(cco, eshop, linked))
        return false;
    // Before the link is brought up, which may set it up afresh under another run.
    std::unique_ptr<ExchangeLock> lock = lock_exchange(
        context_, osqlweb.get(), company(), "ravik e-shop " + lower(web_iplink) + " " + web_id,
        "S týmto e-shopom už komunikuje iný program, aktualizácia sa neuskutoční. "
        "Skúste to znova, keď skončí.",
        title);
    if (!lock || (linked && !connect_eshop()))
        return false;
    const bool batch = web_lbatch;
    if (lrustepl && !batch)
        context_.dialogs.notice({});
    show_caption(cco == "ZAK" ? "Odosielane stavu zákaziek..." : "Komunikácia s e-shopom...");
    const QString narrowed = cpol.trimmed();
    const OperationCall call{
        .cpol = narrowed, .ckon = ckon, .all = upper(narrowed).startsWith("ALL")};
    QString success;
    const bool outcome = run_operation(operations, cco, eshop_vobchod, *this, call, success) ==
                         OperationOutcome::Done;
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

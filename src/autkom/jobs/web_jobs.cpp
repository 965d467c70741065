#include "autkom/jobs/row_jobs.h"
#include "platform/os/files.h"
#include "schema/catalogue.h"
#include "schema/stock.h"
#include "schema/unattended.h"
#include "schema/web_exchange.h"
#include "sqlproc/s_sqlproc.h"
#include "wwwzak/wwwzak.h"

namespace ravik {
namespace {

/// A saved variable that is copied only when it is there with the type given.
template <class T>
void copy_optional(const Settings& saved, const Setting<T>& setting, T& property) {
    const std::optional<Value> value = saved.find(setting.name);
    if (!value)
        return;
    if constexpr (std::same_as<T, bool>) {
        if (value->is(Value::Type::Logical))
            property = value->as<bool>();
    } else if constexpr (std::same_as<T, QString>) {
        if (value->is(Value::Type::Text))
            property = value->as<QString>();
    }
}

}  // namespace

bool RowJobs::sendwww() {
    runner.view.describe_job("Odosielanie stavu opráv na WWW server...");
    const SettingsDeclaration* file = catalogue().find_settings_file(v_wwwzak_file);
    if (!find_path(folder(), v_wwwzak_file)) {
        context.dialogs.stop("Nenašiel sa konfiguračný súbor pre odosielanie opráv", "Export www");
        return false;
    }
    const Settings saved = context.oapp.read_settings(*file, folder());
    const auto ftp = make_ftp();
    S_sqlproc exchange(context, [this](const QString& text) { runner.view.describe_job(text); });
    exchange.leshopmessage = false;
    runner.retval.reset();
    // The runner has no mail member and no recipient: a delivery by mail says so and fails.
    Wwwzak www(context, {.ftp = ftp.get(),
                         .refresh_hosted =
                             [&] {
                                 exchange.lnotep = true;
                                 return exchange.aktualizuj_eshop("ZAK");
                             },
                         .retval = &runner.retval});
    www.cadresar = saved[v_wwdir];
    www.csuborzak = saved[v_wwszak];
    www.csuborpol = saved[v_wwspol];
    www.lpoloz = saved[v_wwlpol];
    www.nexpsub = saved[v_wwspos];
    www.cadrftp = saved[v_wwftpd];
    www.cserver = saved[v_wwserv];
    www.cuser = saved[v_wwuser];
    www.cheslo = saved[v_wwpass];
    www.cprgafter = saved[v_wwprg];
    copy_optional(saved, v_wwprox, www.cproxy);
    if (const std::optional<Value> which = saved.find(v_wwktor.name);
        which && which->is(Value::Type::Text)) {
        www.cktore = which->as<QString>();
        www.npocdni = saved[v_wwpocd];
    }
    copy_optional(saved, v_wwport, www.cport);
    copy_optional(saved, v_wwperm, www.lperm);
    copy_optional(saved, v_wwrvks, www.lrvks);
    return www.sendwww();
}

bool RowJobs::sendeshop(const QString& code) {
    Database& database = context.database();
    if (database.has_table(druh_skl::table))
        context.oapp.npmsklcis = database.structure(druh_skl::table).field("skl_cislo").type.width;
    const std::optional<Record> shop =
        database.has_table(s_esh_shops::table)
            ? database.select_first(s_esh_shops::table, {}, "id_riadok")
            : std::nullopt;
    if (!shop)
        return idle = true;  // No e-shop: nothing runs.
    runner.view.describe_job("Komunikácia s e-shopom...");
    const ProgressScope working(context.progress, "Stavy skladových kariet");
    const QString type = shop->get(s_esh_shops::type_shop).trimmed();
    if (type == "KW3" || type == "B9M")
        return not_available("Feed e-shopu " + type);
    if (type == "WRV") {
        S_sqlproc exchange(context,
                           [this](const QString& text) { runner.view.describe_job(text); });
        exchange.leshopmessage = false;
        exchange.web_lbatch = exchange.lnotep = true;
        exchange.sklad = shop->get(s_esh_shops::sklad);
        const std::map<QString, std::pair<QString, QString>> calls = {
            {"ZAK", {"ZAK", "ALL"}},
            {"CLEAN", {"CIS", "CLEAN"}},
            {"PRICE", {"CEN", "ALL"}},
            {"ACPRICES", {"ACE", "ALL"}},
        };
        const auto call = calls.contains(code) ? calls.at(code) : std::pair{"STA", "ALL"};
        return exchange.aktualizuj_eshop(call.first, call.second);
    }
    if (type != "NDO")
        return idle = true;  // This type has nothing to do here.
    const auto ftp = make_ftp();
    ftp->lcserver = shop->get(s_esh_shops::ftp_server).trimmed();
    ftp->lcusername = shop->get(s_esh_shops::ftp_user).trimmed();
    ftp->lcpassword = context.oapp.unseal(shop->get(s_esh_shops::ftp_heslo)).trimmed();
    ftp->lcadresar = shop->get(s_esh_shops::ftp_remdir).trimmed();
    ftp->lcpodadresar = shop->get(s_esh_shops::ftp_adr).trimmed();
    ftp->lpassive = shop->get(s_esh_shops::ftp_pasmod);
    ftp->nftpport = shop->get(s_esh_shops::ftp_port);
    ftp->lcproxy = shop->get(s_esh_shops::ftp_proxy).trimmed();
    if (ftp->lcserver.isEmpty())
        return false;  // The feed files wait in TEMP/FTPOUT for the next run.
    return ftp->senddir(QDir(folder()).filePath("TEMP/FTPOUT"));
}

bool RowJobs::sendvydaje(const QString& peer) {
    const std::optional<Record> found = S_sqlproc::find_peer(context.database(), peer);
    if (!found)
        return idle = true;
    S_sqlproc exchange(context, [this](const QString& text) { runner.view.describe_job(text); });
    exchange.leshopmessage = false;
    exchange.take_peer(*found);
    exchange.lnotep = exchange.web_lbatch = true;
    if (found->get(terminal::vztah) != 2)
        return exchange.aktualizuj_centrala("SYP", true);
    const QString warehouse = exchange.sklad.trimmed();
    const bool full =
        std::ranges::any_of(context.settings[s_sklsfa].split(','), [&](const QString& code) {
            return !code.trimmed().isEmpty() && warehouse.startsWith(code.trimmed());
        });
    return exchange.aktualizuj_centrala(full ? "SFA" : "VYD");
}

}  // namespace ravik

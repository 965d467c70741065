/*
 * Picks the remote side of an exchange and keeps two routes to it: the connection `osqlweb` and
 * the server link described by `target()`. `choose_eshop` must run first: it settles the id,
 * connects through `e_pripojwebsrv` and copies the resolved login into the web_* fields. Where it
 * sets `linked`, `connect_eshop` then tests or recreates the link from those fields and notes the
 * id in `eshop_conn`. A change of company clears the earlier choice before a new one is made.
 */
#include "sqlproc/s_sqlproc.h"

#include "frame/startapp.h"
#include "platform/core/text.h"
#include "schema/environment.h"
#include "schema/web_exchange.h"

namespace ravik {
namespace {

/// The hosted status database's id: "rs_" and the first five characters of the registration.
QString hosted_status_id(const QString& e_regcis) {
    return "rs_" + e_regcis.trimmed().left(5);
}

}  // namespace

S_sqlproc::S_sqlproc(const Context& context, std::function<void(const QString&)> caption)
    : web_iplink(context.settings[e_webiplink].trimmed()),
      web_id(context.settings[e_webid].trimmed()), context_(context), caption_(std::move(caption)) {
}

void S_sqlproc::show_caption(const QString& text) {
    if (lnotep && caption_)
        caption_(text);
    else
        context_.dialogs.notice(text);
}

void S_sqlproc::forget_remote_side() {
    osqlweb.reset();
    eshop_type.clear();
    eshop_id.clear();
    eshop_conn.clear();
    web_link_ok = false;
}

void S_sqlproc::e_pripojwebsrv(const QString& id) {
    connection_failure_.clear();
    if (!osqlweb)
        osqlweb = std::make_unique<Sqlweb>(context_);
    if (osqlweb->connected())
        return;
    bool connected = false;
    // The length of the id picks the route. "rs_12345" has eight characters and goes through the
    // directory; an empty or shorter id, such as "rs_1", means the default web database of the
    // settings. On that second route `pripojwebdir` only resolves, so `pripojext` has to follow.
    if (id.trimmed().size() >= 5) {
        osqlweb->lservravik = true;
        connected = osqlweb->pripojwebdir(id);
    } else {
        connected = osqlweb->pripojwebdir(id) && osqlweb->pripojext();
    }
    // Copied before the release below, which destroys the object that holds the reason.
    connection_failure_ = connected ? QString() : osqlweb->failure;
    if (!connected)
        osqlweb.reset();
}

void S_sqlproc::take_company_eshop() {
    Database& database = company();
    if (!database.has_table(s_esh_shops::table))
        return;
    // The first of the company's e-shops that is a linked database, in the register's order.
    const std::optional<Record> shop = database.select_first(
        s_esh_shops::table, Sql(s_esh_shops::type_shop == "WRV"), id_riadok.name());
    // With no such shop both fields stay empty, and `choose_eshop` then lets the operation run on
    // the link as it is.
    if (!shop)
        return;
    eshop_id = shop->get(s_esh_shops::id_shop).trimmed();
    eshop_type = "WRV";
}

bool S_sqlproc::web_testlink() {
    try {
        if (!LinkedServer::on(context_.oapp.sqlhndl())->test(target()))
            return false;
    } catch (const Error&) {
        return false;
    }
    web_link_ok = true;
    return true;
}

bool S_sqlproc::web_linkserver() {
    try {
        LinkedServer::on(context_.oapp.sqlhndl())->create(target());
    } catch (const Error&) {
        return false;
    }
    return web_testlink();
}

void S_sqlproc::web_droplinkserver() {
    try {
        LinkedServer::on(context_.oapp.sqlhndl())->drop(target());
    } catch (const Error&) {
        // Nothing to drop, or nothing that can be: the next set-up drops it first.
    }
    web_link_ok = false;
}

bool S_sqlproc::web_linkservzak(const QString& customer) {
    if (customer.trimmed().isEmpty())
        return false;
    Sqlweb directory(context_);
    directory.lservravik = true;
    // The login starts empty and stays so when the directory cannot supply one; the link is then
    // created without it.
    LinkTarget link{web_iplink, web_id, {}, {}};
    if (directory.pripojwebdir(customer.trimmed())) {
        // Taken whole: a login cut to the directory's old width would never be right.
        link.user = directory.cuid;
        link.password = directory.cpwd;
    }
    try {
        LinkedServer::on(context_.oapp.sqlhndl())->create(link);
    } catch (const Error&) {
        return false;
    }
    // Set only once the link has been created, so a failed creation keeps the earlier login. They
    // must be set before the test, which reads them through `target()`.
    web_user = link.user;
    web_pass = link.password;
    return web_testlink();
}

bool S_sqlproc::link_up() {
    bool linked = false;
    try {
        const auto link = LinkedServer::on(context_.oapp.sqlhndl());
        // A link that another operation made with another login would reach the wrong rows.
        const bool other_login = !web_user.isEmpty() && link->maps_another_login(target());
        // A link with another login is recreated without being tested, since the test could
        // succeed and still lead to the wrong rows.
        linked = (!other_login && web_testlink()) || web_linkserver();
    } catch (const Error&) {
        linked = false;
    }
    // A failed test leaves the flag alone, so a success from an earlier call has to be cleared
    // here.
    if (!linked)
        web_link_ok = false;
    return linked;
}

void S_sqlproc::take_remote_login() {
    web_iplink = osqlweb->cserver;
    web_id = osqlweb->cdatabaza;
    web_user = osqlweb->cuid;
    web_pass = osqlweb->cpwd;
}

bool S_sqlproc::choose_eshop(const QString& cco, const std::optional<QString>& eshop,
                             bool& linked) {
    linked = false;
    if (company_ != context_.oapp.caktfirma) {
        forget_remote_side();
        company_ = context_.oapp.caktfirma;
    }
    // An id given by the caller wins over the operation's name, and both win over the company's
    // register, which is read only while nothing has been chosen yet.
    if (eshop) {
        eshop_id = eshop->trimmed();
        eshop_type = "WRV";
    } else if (cco.startsWith("ZAK")) {
        eshop_type = "WRV";
        eshop_id = hosted_status_id(context_.settings[e_regcis]);
    } else if (!osqlweb && eshop_type.isEmpty() && eshop_id.isEmpty()) {
        take_company_eshop();
    }
    if (osqlweb && eshop_id != eshop_conn)
        osqlweb.reset();
    if (eshop_type != "WRV" && !osqlweb)
        return true;  // The operation runs on the link as the host left it.
    if (!osqlweb) {
        e_pripojwebsrv(eshop_id);
        if (!osqlweb)
            return false;  // The host may tell why: `connection_failure`.
    }
    take_remote_login();
    linked = true;
    return true;
}

bool S_sqlproc::connect_eshop() {
    if (!link_up()) {
        context_.dialogs.stop("Chyba pri pripojení na web server, aktualizácia sa neuskutoční",
                              "Pripojenie k web serveru");
        return false;
    }
    eshop_conn = eshop_id;
    return true;
}

}  // namespace ravik

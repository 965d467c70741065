#pragma once

#include "sqlproc/linked_server.h"
#include "sqlproc/sqlweb.h"

namespace ravik {

/// The exchange with remote databases of the company's server: the e-shop dispatcher, the hosted
/// order-status database and the head-office exchange. It lives as long as its host, which may
/// work for several companies in turn: what it chose for one company it forgets for the next.
class S_sqlproc {
public:
    /// `caption` is the host's label for progress texts, where it has one.
    explicit S_sqlproc(const Context& context, std::function<void(const QString&)> caption = {});

    QString web_iplink;         ///< The remote server, which also names the link.
    QString web_id;             ///< The remote database.
    QString web_user;           ///< The remote login; empty: each local login is itself.
    QString web_pass;           ///< Its password.
    bool web_link_ok = false;   ///< The link answered its last test.
    bool web_lbatch = false;    ///< Answer the outcome and show no success text.
    bool lnotep = false;        ///< No progress window: the caption goes to the host's label.
    bool leshopmessage = true;  ///< Show success texts.
    QString sklad;              ///< The warehouse whose stock is sent, or the branch's.
    QString eshop_type;         ///< "WRV" once a remote side was chosen.
    QString eshop_id;           ///< Its directory id.
    QString eshop_conn;         ///< The id for which `osqlweb` was connected and the link tested.
    std::unique_ptr<Sqlweb> osqlweb;  ///< The connection to the remote side's directory entry.

    /// The one entry of the e-shop exchange: `cco` names the operation, `cpol` and `ckon` narrow
    /// what it sends. Answers the operation's outcome, in both modes.
    bool aktualizuj_eshop(const QString& cco, const QString& cpol = "ALL", const QString& ckon = {},
                          const std::optional<QString>& eshop = {});
    /// The head-office and branch exchange. Answers its outcome.
    bool aktualizuj_centrala(const QString& cco, bool head_office = false);

    /// Makes sure that `osqlweb` is connected for `id`; releases it when that cannot be done.
    void e_pripojwebsrv(const QString& id);
    /// Creates the link to `web_iplink` with the login `web_user` afresh, and tests it.
    bool web_linkserver();
    /// Tests the link; success sets `web_link_ok`, failure leaves it.
    bool web_testlink();
    void web_droplinkserver();  ///< Drops the link, if it is there.
    /// Creates the link afresh with the login that the directory holds for the customer.
    bool web_linkservzak(const QString& customer);

    /// Replaces the orders of the hosted status database with those not yet handed over.
    bool aktualizuj_stavzak();

    LinkTarget target() const { return {web_iplink, web_id, web_user, web_pass}; }

private:
    bool choose_and_connect(const QString& cco, const std::optional<QString>& eshop);
    void forget_remote_side();
    bool not_available(const QString& what, const QString& title);

    Context context_;
    std::function<void(const QString&)> caption_;
    QString company_;  ///< For which the remote side was chosen.
};

}  // namespace ravik

#pragma once

#include "platform/store/transaction.h"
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

    QString web_iplink;          ///< The remote server, which also names the link.
    QString web_id;              ///< The remote database.
    QString web_user;            ///< The remote login; empty: each local login is itself.
    QString web_pass;            ///< Its password.
    bool web_link_ok = false;    ///< The link answered its last test.
    bool eshop_vobchod = false;  ///< The e-shop is a wholesale one, with tables of its own.
    /// Once false, operations leave the progress display to whoever opened it.
    bool lrustepl = true;
    bool web_lbatch = false;    ///< Answer the outcome and show no success text.
    bool lnotep = false;        ///< No progress window: the caption goes to the host's label.
    bool leshopmessage = true;  ///< Show success texts.
    QString sklad;              ///< The warehouse whose stock is sent, or the branch's.
    QString eshop_type;         ///< "WRV" once a remote side was chosen.
    QString eshop_id;           ///< Its directory id.
    QString eshop_conn;         ///< The id for which `osqlweb` was connected and the link tested.
    QString sppripojcent = "CEN";     ///< The type of the head office's row in `s_esh_shops`.
    std::unique_ptr<Sqlweb> osqlweb;  ///< The connection to the remote side's directory entry.

    /// The one entry of the e-shop exchange: `cco` names the operation, `cpol` and `ckon` narrow
    /// what it sends. Answers the operation's outcome, in both modes.
    bool aktualizuj_eshop(const QString& cco, const QString& cpol = "ALL", const QString& ckon = {},
                          const std::optional<QString>& eshop = {});
    /// The head-office and branch exchange: `head_office` says that this side is the head office.
    /// Answers its outcome: false when the link, the first transfer or any follow-up failed.
    bool aktualizuj_centrala(const QString& cco, bool head_office = false);

    /// The peer of that number in the company's table `terminal`, when there is one.
    static std::optional<Record> find_peer(Database& company, const QString& number);
    /// Reaches that peer: its server, database, login and warehouse.
    void take_peer(const Record& peer);

    // The transfers between a head office and a branch. Each answers whether its statements ran,
    // and none runs while the link is untested. `head_office`: this side plays the head office;
    // without it this side is the branch, except in `cent_allfull` and `cent_aktpartner`.
    bool cent_aktkarty(bool head_office = false);
    bool cent_aktskup(bool head_office = false);
    bool cent_akcceny(bool head_office = false);
    bool cent_aktean(bool head_office = false);
    bool cent_aktdirkeys(bool head_office = false);
    bool cent_aktkartyfull();  ///< This side's cards replaced by the peer's.
    bool cent_aktkartynew(bool head_office = false);
    bool cent_aktodb();  ///< This side's partners replaced by the peer's customers.
    bool cent_aktpartner(bool head_office = false);
    bool cent_vydaje(bool head_office = false);
    bool cent_syncfull(bool head_office = false);
    bool cent_syncpob(bool head_office = false);
    bool cent_allfull(bool head_office = false);
    /// This side's issued orders to the peer's own connection, each with its lines or not at all.
    bool cent_sendobj();
    bool cent_uct(bool head_office = false);

    /// Makes sure that `osqlweb` is connected for `id`; releases it when that cannot be done.
    void e_pripojwebsrv(const QString& id);
    /// Why the last `e_pripojwebsrv` could not connect, in the user's words; empty when it did.
    /// The dispatcher shows nothing then, so that its host can say it where someone reads it.
    const QString& connection_failure() const { return connection_failure_; }
    /// Creates the link to `web_iplink` with the login `web_user` afresh, and tests it.
    bool web_linkserver();
    /// Tests the link; success sets `web_link_ok`, failure leaves it.
    bool web_testlink();
    void web_droplinkserver();  ///< Drops the link, if it is there.
    /// Creates the link afresh with the login that the directory holds for the customer.
    bool web_linkservzak(const QString& customer);

    /// Replaces the orders of the hosted status database with those not yet handed over.
    bool aktualizuj_stavzak();

    /// The code that stands for every group: a group code is at most as wide as the column.
    static inline const QString all_groups = "<ALL GROUPS>";

    // Catalogue. A card number, or in group mode (`group_mode`) a group code; empty: all.
    bool web_druh(const QString& code = {}, bool group_mode = false);
    bool web_skupina(const QString& group, bool only_delete = false);
    bool web_suvpol(const QString& card = {});
    /// Every group that the list of published groups gives this e-shop, replacing all of them.
    bool all_groups_from_list();
    // Changing data of the cards, and actions. An empty id: all current actions.
    bool web_stavy();
    bool web_ceny();
    bool web_topnew();
    bool web_akcceny();
    bool web_akcm(const std::optional<qint64>& action = {});
    bool web_akczp(const std::optional<qint64>& action = {});
    // Customers, logins, parameters and web orders.
    bool web_partner(const QString& partner = {}, const std::optional<qint64>& contact = {});
    bool web_wpa_exp(const std::optional<QString>& user = {}, bool remove = false);
    bool web_wpa_imp();
    bool web_parametre();
    /// On success the new web orders' lines are in `web_bufimp` and the customers in
    /// `web_partner_rows`.
    bool web_objimp();
    bool web_objstatus(const QString& web_code, const QString& status);
    Records web_bufimp;
    Records web_partner_rows;
    // The wholesale e-shop, and what both kinds share.
    bool web_farby();
    bool web_vokarty();
    bool web_voskup();
    bool web_voakcceny();
    bool web_voobr();
    bool web_vopartner();
    /// Leaves on the e-shop only the cards of the published groups. Only "CIS" does anything.
    bool web_clean(const QString& cco);
    /// Moves the cards' e-shop texts out of their notes into a table of their own, once.
    void sql_convhtmltexty();

    // The stock methods of a company on the server. Their results are work cursors of the host's
    // workspace; a local company is told that they need a database server, and answers false.

    /// The busy notice: a text as it is, true the language's standard text, anything else none.
    void oznam_pracujem(const Value& notice);
    /// Recomputes the levels of the cards of a document, of one card, or of all of them.
    bool sql_aktstav(const Value& card = {}, const Value& document = {});
    /// The stock of a card in a warehouse, or false; true for a blank warehouse (`Odpoved_sql`).
    Value sql_aktstav_sklcis(const Value& card, const Value& warehouse);
    /// Rebuilds the view `s_druhy` of the cards in use with a stock column for each warehouse.
    void sql_druhy_stav();
    /// Describes the warehouses' stock columns and the free texts of the cards in the catalogue.
    bool sql_popis_stav();
    QString popis_chyby;       ///< Why the last description failed.
    QStringList aerror_array;  ///< The server's errors of that failure.
    /// Writes the documents' purchase total (mode 1), sale totals (2) or all three (3).
    bool sql_zapiscien(const Value& mode);
    /// Rewrites the purchase totals of every document that is not archived.
    bool update_ncvyd();
    /// The movements of a period with card, partner and group data.
    bool sql_s_sumdr(const Value& from, const Value& to, const Value& flag);
    bool sql_s_obropol(const Value& from, const Value& to);
    bool sql_s_obrosum(const Value& from, const Value& to);
    /// Receipts ("P") or issues of a year, month by month, into the cursor `alias`.
    bool sql_csumrocny(const Value& year, const Value& kind, const Value& alias);
    /// Receipts and issues per warehouse and movement type, from the documents' purchase totals.
    bool sql_s_obrsum_tlac(const Value& from, const Value& to, bool without_transfers = false);
    /// The value of the stock per warehouse at a date.
    bool sql_s_invsum(const Value& day);
    /// The issue lines of a period with their purchase cost and the partner's data.
    bool sql_s_obrprpol(const Value& from, const Value& to);
    /// The movements of a card, also from the stock archives of closed periods.
    bool sql_s_vyberkartu(const Value& card, bool with_archives = false);
    /// The lines of a stock document with their cards and groups; the line's own row number is
    /// `id_riadku`, as in the order lines of `sql_objautvytv`.
    bool sql_s_vyberdoklad(const Value& document);
    /// The stock movements of all orders, or of one.
    void sql_obj_zakopr(const Value& order = {});
    /// The order lines for which material is still to be ordered.
    void sql_objautvytv();
    QDate objdatter, objdatkon;  ///< The term window of automatic ordering.
    /// Compacts a database of the server and rebuilds its indexes; false after its message.
    bool udrzba_mdf(const Value& database);

    LinkTarget target() const { return {web_iplink, web_id, web_user, web_pass}; }

private:
    /// The company's database that the operations read: the host's.
    Database& company() const { return context_.database(); }
    QString remote(const QString& table) const;
    /// What an exchange deletes and inserts on the e-shop, stored all or nothing, so that a
    /// failure, a kill or a lost connection leaves the rows that were there. Within another one it
    /// is a savepoint where the engine keeps one across the link; where it does not, it is part of
    /// the outer one, which a failure then ends as a whole: from then on no step starts within it,
    /// as the engine would run that step outside any transaction, and the outer one throws at its
    /// commit.
    class ExchangeTransaction {
    public:
        explicit ExchangeTransaction(S_sqlproc& exchange);
        ~ExchangeTransaction();
        Q_DISABLE_COPY_MOVE(ExchangeTransaction)
        void commit();

    private:
        S_sqlproc& exchange_;
        std::optional<Transaction> transaction_;
        Database* outermost_ = nullptr;  ///< Told again what it was told before, at the end.
        bool joined_ = false;            ///< Part of the outer one, with no savepoint of its own.
        bool committed_ = false;
    };
    /// A step that joined the exchange's transaction has failed, and the engine has ended that
    /// transaction as a whole.
    bool exchange_ended_ = false;
    /// Runs the statements in order, in one exchange transaction; the first that fails ends them
    /// and takes back the others. False then.
    bool run(const std::vector<Sql>& batch);
    /// A replacement: each step's statements with the message that its failure shows, in one
    /// exchange transaction, so that a failed insert keeps what was there.
    bool replace(const std::vector<std::pair<std::vector<Sql>, QString>>& steps);
    /// Brings the company's copy of the web customers and logins in line with its partners.
    void prepare_web_customers();
    void stage(const QString& text);
    /// The exchange's caption: on the host's label where there is no progress window, else the
    /// notice.
    void show_caption(const QString& text);
    /// The stock expression over the card `d`, or none when its column does not exist.
    std::optional<QString> sent_stock(bool with_summed);
    /// The link's server, database and login become those of the connected `osqlweb`.
    void take_remote_login();
    /// The e-shop of the exchange becomes the remote side, connected; false where it cannot.
    /// `linked` tells that the exchange goes over the link, which `connect_eshop` then brings up;
    /// else it runs on the link as the host left it.
    bool choose_eshop(const QString& cco, const std::optional<QString>& eshop, bool& linked);
    /// Brings up the link to the chosen e-shop; false after a message.
    bool connect_eshop();
    /// The company's own e-shop becomes the remote side, when its register has a linked one.
    void take_company_eshop();
    void forget_remote_side();
    bool not_available(const QString& what, const QString& title);
    /// False, after a message, for a local company.
    bool needs_server();
    /// A stock batch; false when the server refused one of its statements.
    bool run_stock(const std::vector<Sql>& batch, bool in_transaction = false);
    /// Delivers a summary's rows, with the server's lock over a shared result where it has one.
    bool deliver_summary(const QString& alias, const Fields& fields, const std::vector<Sql>& call,
                         const Sql& select, const QString& shared);
    /// Tests the link, and sets it up afresh when it fails or maps another login.
    bool link_up();
    bool connect_head_office();
    /// The readings fill work tables from either side; the writings copy and mark. The writings
    /// run in one transaction where they write only this side or the link joins one; else the
    /// statements `unfinished` remove what a failed or cut-off run left, before and on failure.
    /// Then the hidden columns of the tables `written` are brought up to date on both sides.
    bool transfer(const std::vector<Sql>& reading, const std::vector<Sql>& writing,
                  bool writes_peer, const QStringList& written,
                  const std::vector<Sql>& unfinished = {});
    /// Replaces the rows of `table` at the branch, or with `from_head` false at this side, with
    /// those of the head office, or of the peer, for which `condition` holds.
    bool replace_rows(const QString& table, const QStringList& columns, bool from_head,
                      bool this_is_head, const Sql& condition = {});
    struct DocumentMove;
    void add_move(const DocumentMove& move, bool this_is_head, std::vector<Sql>& reading,
                  std::vector<Sql>& writing, std::vector<Sql>& unfinished);
    /// The moves of stock documents, as one transfer.
    bool move_documents(const std::vector<const DocumentMove*>& moves, bool this_is_head);
    /// Whether `sklad` is one of the company's warehouses; says so when it is not.
    bool names_warehouse();
    /// The head office's transfers into the branch's warehouse, as its receipts.
    DocumentMove transfers_into(const QString& warehouse) const;
    QString here(const QString& table) const;
    /// The table of the side that plays the head office, or of the one that plays the branch.
    QString head(const QString& table, bool this_is_head) const;
    QString branch(const QString& table, bool this_is_head) const;

    Context context_;
    std::function<void(const QString&)> caption_;
    QString company_;             ///< For which the remote side was chosen.
    QString connection_failure_;  ///< Why `e_pripojwebsrv` could not connect, the last time.
};

}  // namespace ravik

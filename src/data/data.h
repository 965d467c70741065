#pragma once

#include "data/bookkeeping.h"
#include "data/journal.h"
#include "frame/context.h"

#include <map>

namespace ravik {

/// What the data object reads from the form that holds it, and tells it.
class DataHost {
public:
    virtual ~DataHost() = default;

    /// A new record has been stored, so the numbers drawn for it are used.
    virtual void zapiscislo() {}

    QString calias;             ///< The form's table.
    bool lcipridaj = false;     ///< A new record is being added.
    bool cuprava = false;       ///< A record is being added or edited.
    qint64 nzaznam = 0;         ///< The record to return to after a revert.
    bool lneulozotazka = true;  ///< Ask before changes are dropped.
    QString cid_update;         ///< The update id of the last local save.

    bool lcihistoria = false;      ///< Saves keep a history, by the three settings below.
    QString cdbfhistory;           ///< The history table.
    QString ckluchistory;          ///< The column whose value is a history row's key.
    bool lhistorypolozky = false;  ///< History rows list the changed columns.

    QString cpathfirma;  ///< The company folder whose archives are listed; empty: the open one's.
    QString cdatabase;   ///< The company's database, as the archive list writes it on a server.
};

/// A history row on its way into its table. With no table, nothing is written.
struct HistoryEntry {
    QString table;
    QString kluc;    ///< "Key": the changed record's key, as text.
    QString zmeny;   ///< "Changes": the changed columns with their old and new values.
    QString popis;   ///< "Description": what happened, such as "Vytvorenie záznamu".
    QString dovody;  ///< "Reasons": why the user made the change.
};

/// Adds the entry's row to its table in `database`: now (the server's time on a server), the login
/// name, the key and each text whose column the table has. A failure is thrown.
void insert_history_row(const Context& context, Database& database, const HistoryEntry& entry);

/// The form data object: saves and reverts buffered rows, with stamps and history. Where an alias
/// may be left out, the host's `calias` is meant.
class Data : public Bookkeeping {
public:
    /// Without a host, a save keeps no history and shows no notice of success.
    explicit Data(const Context& context, DataHost* host = nullptr);
    Q_DISABLE_COPY_MOVE(Data)

    /// Saves an alias. A duplicate key or a broken reference is told and drops the changes; any
    /// other failure goes to `e_errhand` and keeps them.
    bool uloz(const QString& ccozaalias = {});
    /// Drops an alias's changes, after a question if the host wants one; false when told not to.
    bool spat(const QString& ccozaalias = {});
    /// Whether the current row has changes. The host's `cuprava` follows the answer, but
    /// `lnezmencuprava` keeps it from being cleared.
    bool cijezmenene(const QString& ozalias = {}, bool lnezmencuprava = false);
    /// Saves the aliases of `czoznamdbf`, all or none; after a failure all are reverted.
    bool ulozsada();
    /// Drops the changes of the aliases of `czoznamdbf`, without a question.
    void spatsada();
    /// Reads the aliases of `czoznamview` afresh; on a server company it does nothing.
    void ulozview();

    /// Removes the rows marked deleted from a table for good. A table that another user has open
    /// waits in the queue `paktable` for a later packing, which takes it off. An alias that was
    /// open is opened again. No message.
    void paktable(const QString& ctable);

    /// Packs the tables of a list divided by commas, by default `czoznampakdbf`, one after another.
    void pakuj(const QString& lczoztables = {});
    /// On a server, removes the journal and VAT rows of the stock ("S_DOKLADY") or asset
    /// ("H_DOKLADY") module whose document is gone, and answers how many. Any other name, and a
    /// local company, does nothing and answers nothing; a failure is not told, and answers nothing
    /// too, so that a host can say that nothing was done.
    std::optional<qint64> pakreltables(const QString& maintable);

    /// Without a partner, writes every partner's open balance into `dlh` and answers 0; with one,
    /// answers its balance and leaves its overdue part in `npohlpospl`. A balance is what the
    /// partner owes: its open customer invoices less its supplier invoices due by today, which
    /// `customer_only` leaves out. The invoices read stay in `_odbfa` and `_dodfa`.
    Decimal vypsaldo(const std::optional<QString>& lcppart = {}, bool customer_only = false);
    /// Lists a module's archives in `_aktarc`, by default those of the running module; only the
    /// last one may be unlocked. On a server, a year (two digits) answers at once whether that
    /// year's archive exists, and lists nothing.
    std::optional<bool> kontrolaarchivu(const QString& lcapl = {}, std::optional<int> nlrok = {});
    /// The uninvoiced issues, with VAT, of a partner, of the partners of its invoicing place
    /// `lcfamiesto`, or of the partners whose invoicing place it is itself.
    Decimal vypnfdod(const QString& ppart, const QString& lcfamiesto = {});
    /// Their uninvoiced receipts, valued with VAT at the standard rate.
    Decimal vypnfpri(const QString& ppart, const QString& lcfamiesto = {});
    /// Their orders not yet delivered.
    Decimal vypnrobj(const QString& ppart, const QString& lcfamiesto = {});

    /// "Stav,P,R" and CR LF for each changed column of the current row.
    QString zistihistzmeny(const QString& malias) const;
    /// Writes a history row from the properties below. On a server a failure is only logged.
    void zapishistzmeny();
    /// Gives an alias a new id in `updatetable`; false when that table cannot be written.
    bool zapisid_update(const QString& lcalias);
    /// A new `primkey` for a journal or VAT row; nothing after a server error.
    std::optional<qint64> zistiprimarnykluc(const QString& ktalias);
    /// Posts the open cursor `predpis` into the journal `pdennik` and the register `pdoklady`, and
    /// on the stock journal marks the stock documents posted: all of it or, after a message that
    /// names the document, none. False when something is missing or was refused.
    bool vytvordenine();

    /// Creates the journal work cursor `xdennik` unless it is open, and answers its alias.
    QString vytvorxden();
    /// Loads the stored lines of a document, by default the current one of `pdoklady`.
    void vytvordenndokl(const QString& lciddoklad = {});
    /// Builds the lines of the current document in the work cursor: amount, retention, exchange
    /// difference, VAT and its transfer. The VAT amounts used are left in `doc`.
    void vytvordennik(JournalDocument& doc);
    /// The same for single-entry books: the VAT amounts of the VAT record (without the rules of
    /// the Union and without replacing amounts) are left in `doc`, and the work cursor gets the
    /// two base lines alone, with no VAT, retention or exchange lines.
    void vytvorjdennik(JournalDocument& doc);
    /// Loads the invoice of the current document of `pdoklady` into the work table `xfakt`: the
    /// supplier's for "DOD", else the customer's, and a blank row when the document has none.
    /// False when the invoices cannot be read.
    bool vytvorfadokl(const QString& vst);
    /// How `prestavdennik` ended.
    struct RebuiltJournal {
        enum class Outcome { Saved, NoVatRecord, Unbalanced, NotSaved };
        Outcome outcome = Outcome::NotSaved;
        Decimal ma_dat, dal;  ///< Of the lines built, which stay in the work cursor.
        qint64 replaced = 0;  ///< The stored lines that the new ones replaced.
    };
    /// Builds the journal of `document`, the current one of `pdoklady`, anew: its invoice, its
    /// VAT record, which it must have (without one its VAT would silently be 0), then its lines,
    /// of single-entry books with `single_entry`. Lines that balance (single-entry ones differ by
    /// the VAT) replace the stored ones in the one transaction of `ulozsada`; otherwise nothing is
    /// written. Throws `Error` when the invoices cannot be read.
    RebuiltJournal prestavdennik(const QString& document, JournalDocument& doc, bool single_entry);
    /// Merges the work cursor into the journal and puts it on the list of `ulozsada`. False, with
    /// nothing changed, when a cursor is missing or no key can be drawn.
    bool ulozpdennik();
    /// The debits and the credits of the rows that `lines` shows.
    static Decimal summadat(Cursor& lines);
    static Decimal sumdal(Cursor& lines);

    /// The VAT of a base at a rate: 1 the reduced rate, a number above 2 the rate itself, anything
    /// else the standard rate; in cents for euros, else in tenths.
    Decimal vypdphzozakladu(Decimal nsuma, Decimal nsadzba) const;
    /// Splits a total into `ndphzakl` and `ndphdan` at the rates in force now.
    void vypdphzosumy(Decimal nsuma, Decimal nsadzba);
    struct InputTotals {
        Decimal pdan_5, pdan_23, pcenadph;
    };
    /// The totals of a VAT record's input side.
    static InputTotals vypdphvstzaznam(const Row& record);
    /// The total of a VAT record's output side.
    static Decimal vypdphvystzaznam(const Row& record);
    /// Makes an empty VAT work cursor `xdph` and a new control-statement work cursor `xdphkv`.
    void vytvorxdph();
    /// Loads a document's VAT record and control-statement lines. A document without a record gets
    /// one of the kind that `u_dphprid` picks; false when it picks none.
    bool vytvordphdokl(const QString& lciddoklad, const QString& lctypdph = {});
    /// Writes the VAT record back for the current document of `pdoklady`, for `ulozsada`, and its
    /// control-statement lines at once. False, with nothing changed, when something is missing or
    /// no key can be drawn.
    bool ulozdph();
    /// The dialog of VAT kinds: given the suggested kind, it answers one letter, or nothing.
    std::function<QString(const QString&)> u_dphprid;

    // The steps of a save. A form with a save of its own puts them together itself:
    //
    //     try {
    //         Transaction saving{workspace};
    //         ulozinakcia();
    //         const Data::Save save = DATA.store(calias);
    //         saving.commit();
    //         DATA.finish(save);
    //     } catch (const Error& error) {
    //         DATA.report(error, text_for_a_duplicate_key);
    //     }

    /// What remains to be done for an alias once its rows are committed for good.
    struct Save {
        QString alias;
        bool is_new = false;
        HistoryEntry history;
    };
    /// Stamps the current row, notes its history and commits the alias. It opens no dialog, so it
    /// may run in a transaction. A failure is thrown and leaves the changes in the buffer.
    Save store(const QString& alias);
    /// Related views, update id, the host's `zapiscislo`, the history row and the notice. The save
    /// stands whatever happens here, so a failure goes to `e_errhand` and is not thrown.
    void finish(const Save& save);
    /// Tells a failure of `store`. True when the data were refused: a duplicate key, which is told
    /// by `duplicate_text`, or a broken reference. Anything else goes to `e_errhand`.
    bool report(const Error& error, const QString& duplicate_text) const;

    QString czoznamdbf;            ///< The aliases of the set, divided by commas.
    QString czoznamview;           ///< The aliases read afresh after a save, likewise.
    bool lvysltransaction = true;  ///< The result of the last `ulozsada`.
    bool lzakulozview = false;     ///< On a server, a save counts as done and writes nothing.
    bool lulozlenjeden = false;    ///< On a server, only the current row is saved, overwriting.

    QString cdbfhistory;           ///< The history table; empty for none.
    QString cklhodnota;            ///< The expression for a history row's key: "zakazka.zakazka".
    bool lhistorypolozky = false;  ///< History rows list the changed columns.
    bool lzapishistvytv = true;    ///< A new record gets a history row.
    QString ctextzmeny;            ///< The changed columns; a save clears it.
    QString cpopiszmeny;           ///< The description of the change; a save clears it.
    QString cdovodyzmeny;          ///< The reasons for the change; it stays until changed.

private:
    /// Whether the postings, the journal and the register are there to post; false after saying
    /// what is missing.
    bool can_post(const Cursor* postings);
    // The steps of `vypsaldo`.
    /// The invoices into the work cursors; none of them when they cannot all be read.
    void read_balance_invoices(const std::optional<QString>& partner_code, bool customer_only);
    /// What each partner owes on open invoices; the overdue part of it is added to `overdue`.
    std::map<QString, Decimal> customer_balances(Cursor& customers, const QDate& today,
                                                 const std::optional<QString>& partner_code,
                                                 Decimal& overdue);
    /// What is owed to each partner, as a negative amount.
    std::map<QString, Decimal> supplier_balances(Cursor& suppliers, const QDate& today);
    void write_balances(const std::map<QString, Decimal>& csaldo);
    /// What one build of journal lines leaves for the next.
    struct JournalState {
        Decimal difference;      ///< The exchange difference as given, before any negation.
        Decimal difference_set;  ///< What the last build left in `nkurzrozdiel`.
        bool replaced_accounts = false;
        QString normal1, normal2;      ///< The VAT accounts before the last build replaced them.
        QString replaced1, replaced2;  ///< What it replaced them with.
    };
    JournalState journal_state_;
    // The steps of `vytvordennik`, in its order.
    struct JournalBuild;
    /// An amount that the document's invoice retains, and its account.
    struct Retention {
        Decimal amount;
        QString account;
    };
    void carry_last_build(const JournalDocument& doc);
    /// The VAT amounts of the VAT record, and whether it is an import, an acquisition in the
    /// Union or a reverse charge.
    void take_vat(JournalBuild& build);
    void add_base_lines(JournalBuild& build);
    /// The retained amounts of the document's invoice, each on its account.
    std::vector<Retention> retentions(bool customer) const;
    void add_difference_lines(JournalBuild& build);
    /// The VAT accounts of an acquisition or a reverse charge; false when the company books
    /// none for them.
    bool choose_union_accounts(JournalBuild& build);
    void add_vat_lines(JournalBuild& build);
    void add_vat_transfer(JournalBuild& build);
    /// Where only the VAT is booked, its sum takes the place of a base line: the lines that go.
    std::vector<bool> fold_vat_only(JournalBuild& build) const;
    QString unique_work_name() const;
    enum class Unbilled { Issues, Receipts, Orders };
    Decimal unbilled(Unbilled what, const QString& ppart, const QString& lcfamiesto);
    int vat_decimals() const;

    Cursor& cursor(const QString& alias) const;
    Save store(Cursor& rows, bool with_current_row);
    void stamp(Cursor& rows) const;
    void commit(Cursor& rows) const;
    void follow_up(const Save& save);
    void discard(Cursor& rows) const;
    QString duplicate_text(const QString& alias) const;
    bool is_adding() const { return host_ && host_->lcipridaj; }

    HistoryEntry note_history(const Cursor& rows);
    HistoryEntry history_entry() const;
    void write_history(const HistoryEntry& entry) const;

    Context context_;
    DataHost* host_;
};

}  // namespace ravik

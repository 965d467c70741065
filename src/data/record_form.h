#pragma once

#include "data/autcis.h"
#include "data/data.h"
#include "frame/app_facts.h"

namespace ravik {

/// The letters that a record form is opened with.
enum class Opening : char {
    New = 'N',
    Edit = 'U',
    Show = 'P',
    Archived = 'Y',  ///< Shown from the workspace's archive database; nothing can be changed.
};

enum class FormMode { Browsing, Adding, Editing };

/// The toolbar's buttons; true means disabled.
struct ToolbarFlags {
    bool ltlbsave, ltlbundo;                     ///< Save, and drop the changes.
    bool ltlbtop, ltlbback, ltlbnext, ltlbbott;  ///< First, previous, next and last row.
    bool ltlbnew, ltlbcopy, ltlbedit, ltlbdel;   ///< Add, copy, edit and delete a row.
};

/// The rules of a record form, with no window: browsing the rows of one table, and adding, copying,
/// editing, saving and deleting one at a time. Widgets call the commands and mirror the state.
///
/// Set the properties, then call `Init`. Each command answers whether it was carried out, and tells
/// the user of a refusal. A particular form overrides the protected hooks, or wraps a command.
class RecordForm : public DataHost {
public:
    /// The form works on `alias` of the context's workspace, which `Init` opens if need be.
    RecordForm(const Context& context, const QString& alias, Numbering numbering = {});

    /// Stands on the row of `key`, or with an empty one stays where the alias is, and starts adding
    /// or editing as asked. False when the form is to stay closed; a refused edit still shows.
    virtual bool Init(Opening cinnost = Opening::Show, const Value& key = {});

    virtual bool pridaj();      ///< Starts a blank record.
    virtual bool pridajcopy();  ///< Starts a record as a copy of the current one.
    virtual bool uprava();      ///< Starts editing the current record, read afresh.
    /// Saves and returns to browsing. After a failure the mode and the entries stay.
    virtual bool uloz();
    /// Cancels, asking first when there are changes. True when the form is browsing afterwards,
    /// which is also when it may be closed.
    virtual bool spat();
    virtual bool vymaz();  ///< Deletes the current record, after a question.
    /// Hands the numbers drawn for the record just stored back to the numbering.
    void zapiscislo() override;

    // Moving, while browsing. With nowhere to go, the form stays on its row.
    bool first();
    bool previous();
    bool next();
    bool last();
    bool go_to(qint64 record);
    bool find(const Value& key);  ///< By `ckluc`; leading blanks do not count.
    void refreshrecord();         ///< Reads the current row again.

    const Context& context() const { return context_; }
    /// The form's table on its current row, edits included. Nothing is stored before `uloz`.
    Cursor& row() const { return context_.workspace[calias]; }
    Value cklhodnota() const;  ///< The current row's key.
    /// Enters a value, and calls `on_change`. Throws `Error` while browsing, and `BadValue`.
    void set_value(const QString& column, const Value& value);
    template <class T>
    void set(const Column<T>& column, std::type_identity_t<T> value) {
        set_value(column.name(), std::move(value));
    }

    FormMode mode() const { return mode_; }
    bool lciupravuje() const { return mode_ != FormMode::Browsing; }  ///< Adding or editing.
    bool is_administrator() const { return cpristup >= administrator_level; }
    bool is_read_only() const { return is_archived_ || cpristup < level_to_change; }
    bool is_blocked() const;  ///< `lciblok` is on and the row's `blok` is set.
    ToolbarFlags toolbar() const;

    /// Called after the mode, the current row or a value has changed.
    std::function<void()> on_change;

    QString ckluc;            ///< The key column, with or without its alias; else the primary key.
    int cpristup = 0;         ///< The user's access level; that of the login at first.
    int level_to_change = 0;  ///< Below this level the form only shows.
    bool lciblok = false;     ///< Only administrators edit or delete a row whose `blok` is set.
    bool lzakazzmaz = false;  ///< Deleting is refused.
    bool lpovolduplikat = false;  ///< Copying is allowed.
    QStringList not_copied;       ///< Columns that a copy leaves empty, besides key and stamps.
    QString zozviewreq;           ///< List aliases to read afresh after a change, by commas.
    QString cdbfpoznamky;         ///< The notes table; empty for none.
    bool retval = false;          ///< Something has been saved or deleted.

    Data DATA;
    Autcis autcis;

protected:
    /// What has just happened, for `happened`.
    enum class Event { Moved, Added, Copied, EditBegun, Saved, Cancelled, Deleted };

    /// Runs after each event, in the new mode and before `on_change`: the place for a new record's
    /// defaults and for whatever follows from the row.
    virtual void happened(Event) {}
    /// Checks the entries and draws numbers; false, after a message, refuses the save.
    virtual bool ready_to_save() { return true; }
    /// Completes the row just before every save. Throwing an `Error` fails the save.
    virtual void ulozinakcia() {}
    /// Runs `ulozinakcia` and `DATA.uloz`, and puts the entries back where that dropped them. A
    /// form with a save of its own replaces this with the steps of `Data`.
    virtual bool store();

    void changed() const;  ///< Calls `on_change`.

private:
    void enter(FormMode mode, Event event);
    bool start_adding(const Record& values, Event event);
    bool move(const std::function<bool(Cursor&)>& step);
    bool stand_on(const Value& key) const;
    void finish_change(Event event);
    bool may_change() const;
    bool may_change_row();
    bool refuse(const QString& text) const;
    QString key_column() const;

    Context context_;
    FormMode mode_ = FormMode::Browsing;
    bool is_archived_ = false;
};

}  // namespace ravik

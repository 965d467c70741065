// The part of `Data` that saves and reverts.

#include "data/data.h"

#include "data/aliases.h"
#include "frame/error_handling.h"
#include "frame/messages.h"
#include "frame/startapp.h"
#include "schema/records.h"

#include <QScopeGuard>
#include <ranges>

namespace ravik {
namespace {

constexpr const char* changes_dropped = "\r\rÚpravy záznamu nebudú uplatnené...";

}  // namespace

Data::Data(const Context& context, DataHost* host)
    : Bookkeeping(context.settings), context_(context), host_(host) {}

// An empty alias means the host's own table, so the methods that take an alias can be called
// without one.
Cursor& Data::cursor(const QString& alias) const {
    return context_.workspace[alias.isEmpty() && host_ ? host_->calias : alias.trimmed()];
}

bool Data::uloz(const QString& ccozaalias) {
    const QString alias = ccozaalias.isEmpty() && host_ ? host_->calias : ccozaalias;
    try {
        finish(store(alias));
        return true;
    } catch (const Error& error) {
        // Only a duplicate key or a broken reference drops the edits. After another error they
        // stay in the cursor, and the user can try again.
        if (report(error, duplicate_text(alias)))
            discard(cursor(alias));
        return false;
    }
}

bool Data::ulozsada() {
    std::vector<Cursor*> listed = open_among(context_.workspace, czoznamdbf);
    lvysltransaction = true;
    if (listed.empty())
        return true;

    // Gathered within the transaction and followed up after it, since nothing may be numbered or
    // logged for rows that could still be rolled back.
    std::vector<Save> saves;
    Cursor* saved_last = listed.front();
    try {
        Transaction saving{context_.workspace};
        for (Cursor* rows : listed) {
            // Set before the store, so that a failure names the table that caused it and reverts
            // that one first.
            saved_last = rows;
            // A table may have changes in other rows only; then the current row gets neither stamp
            // nor history. The `true` keeps an unchanged table from clearing the host's `cuprava`,
            // which an earlier one may have set.
            if (rows->has_changes())
                saves.push_back(store(*rows, cijezmenene(rows->alias(), true)));
        }
        saving.commit();
    } catch (const Error& error) {
        // The transaction object is gone by now, as leaving the `try` block destroys it, so no
        // transaction of this save stays open while the message waits for an answer.
        if (report(error, duplicate_text(saved_last->alias())))
            discard(*saved_last);
        // All listed tables are reverted, whatever the error, because they are saved together or
        // not at all.
        spatsada();
        return lvysltransaction = false;
    }
    guarded(context_, [&] { ulozview(); });
    for (const Save& save : saves)
        follow_up(save);
    return true;
}

Data::Save Data::store(const QString& alias) {
    Cursor& rows = cursor(alias);
    // Past the last row there is no current row to stamp or describe.
    Save save = store(rows, !rows.at_end());
    if (!alias.isEmpty())
        save.alias = alias.trimmed();  // Update ids tell letter cases apart.
    return save;
}

Data::Save Data::store(Cursor& rows, bool with_current_row) {
    // The texts belong to one save, so they are cleared even when the commit throws.
    const auto forget_texts = qScopeGuard([&] { ctextzmeny.clear(), cpopiszmeny.clear(); });
    // `is_adding` is asked before the commit, and the answer is kept for `follow_up`.
    Save save{rows.alias(), is_adding()};
    if (with_current_row) {
        // Precedes the commit, so that time and user are stored with the row itself.
        stamp(rows);
        save.history = note_history(rows);
    }
    const Notice saving{context_.dialogs, "Uloženie údajov..."};
    commit(rows);
    return save;
}

void Data::stamp(Cursor& rows) const {
    using namespace stamps;
    // A new row gets the creation stamps. If the table has no `casvytvor`, it gets the change
    // stamps instead, and a column it lacks is skipped.
    const bool is_creation = is_adding() && holds(rows.structure(), casvytvor);
    const auto& when = is_creation ? casvytvor : caszmeny;
    const auto& who = is_creation ? vytvoril : uzivatel;
    if (holds(rows.structure(), when))
        rows.set(when, context_.clock.now());
    if (holds(rows.structure(), who))
        rows.set(who, context_.oapp.cusername);
}

void Data::commit(Cursor& rows) const {
    if (!rows.database().is_server())
        return rows.commit(OnConflict::Overwrite);
    // On a server this switch means that nothing is stored here, though the caller goes on as
    // after a save.
    if (lzakulozview)
        return;
    const bool is_journal = rows.alias().contains("DENNIK", Qt::CaseInsensitive);
    // Journal lines belong together, so they are stored as a whole even when only the current row
    // is asked for. The whole table fails on a conflict, while a single row overwrites.
    if (lulozlenjeden && !is_journal)
        rows.commit_row(OnConflict::Overwrite);
    else
        rows.commit(OnConflict::Fail);
}

void Data::finish(const Save& save) {
    guarded(context_, [&] { ulozview(); });
    follow_up(save);
}

/// The rows are stored, so a step that fails here stops neither the others nor the save.
void Data::follow_up(const Save& save) {
    Cursor& rows = cursor(save.alias);
    const auto keep_history = [&] {
        if (host_)
            write_history(save.history);
    };
    // Only now is the number final: the host confirms it once the new row is stored.
    if (host_ && save.is_new)
        guarded(context_, [&] { host_->zapiscislo(); });
    if (rows.database().is_server()) {
        guarded(context_, [&] { rows.refresh(); });
        guarded(context_, keep_history);
    } else {
        // If either step throws, the commit is not reached, so ids and history are written
        // together or not at all.
        guarded(context_, [&] {
            Transaction together{rows.database()};  // Each commit waits for the disk.
            zapisid_update(save.alias);
            keep_history();
            together.commit();
        });
    }
    if (host_)
        const Notice saved{context_.dialogs, "Dáta boli uložené "};
}

QString Data::duplicate_text(const QString& alias) const {
    if (context_[e_jazyk] == "EN")
        return "Problem with unique ID, record won't saved !";
    return "Zápisom údajov by sa narušila jedinečnosť údajov v tabuľke (" + alias + ") !" +
           changes_dropped;
}

// True tells the caller to discard the edits; other errors go to the general handler and give
// false.
bool Data::report(const Error& error, const QString& duplicate_text) const {
    QString text;
    if (dynamic_cast<const DuplicateKey*>(&error)) {
        text = duplicate_text;
    } else if (dynamic_cast<const BrokenReference*>(&error)) {
        text = QString("Zápisom úprav by bola narušená referenčná integrita systému !") +
               changes_dropped;
    } else {
        e_errhand(context_, error);
        return false;
    }
    rvmessagebox(context_, {text, "Chyba primárneho kľúča", Icon::Stop});
    return true;
}

void Data::discard(Cursor& rows) const {
    // Read before the revert, which may move the cursor. With a host it is the record the host
    // remembers, not the one the cursor stands on.
    const qint64 record = host_ ? host_->nzaznam : rows.record();
    rows.revert();
    return_to(rows, record);
}

bool Data::spat(const QString& ccozaalias) {
    Cursor& rows = cursor(ccozaalias);
    if (host_)
        host_->nzaznam = rows.record();
    // With table buffering other rows may hold edits too, so changes are assumed without a look at
    // the current row.
    const bool may_have_changes =
        rows.buffering() == Buffering::OptimisticTable || cijezmenene(rows.alias());
    // Asked before anything is reverted, so a refusal leaves both the edits and `cuprava` as they
    // were.
    if (may_have_changes && host_ && host_->lneulozotazka &&
        !context_.dialogs.ask("Skutočne chcete opustiť formulár bez uloženia zmien ?", "Pozor",
                              Answer::No))
        return false;
    if (may_have_changes)
        discard(rows);
    if (host_)
        host_->cuprava = false;
    return true;
}

void Data::spatsada() {
    const std::vector<Cursor*> listed = open_among(context_.workspace, czoznamdbf);
    // Backwards through the list, so the tables saved last are reverted first.
    for (Cursor* rows : listed | std::views::reverse)
        rows->revert();
}

bool Data::cijezmenene(const QString& ozalias, bool lnezmencuprava) {
    const bool is_changed = cursor(ozalias).is_changed();
    // With `lnezmencuprava` the flag can only be raised here; without it, it follows the table
    // both ways.
    if (host_ && (is_changed || !lnezmencuprava))
        host_->cuprava = is_changed;
    return is_changed;
}

void Data::ulozview() {
    // Only a local company has its views read again here.
    if (context_.database().is_server())
        return;
    for (Cursor* view : open_among(context_.workspace, czoznamview)) {
        const Notice reading{context_.dialogs,
                             "Aktualizácia súvisiacich záznamov - " + view->alias() + "..."};
        requery(*view);
    }
}

}  // namespace ravik

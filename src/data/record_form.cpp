/*
 * Lets a user browse, add, copy, edit, save, undo and delete the rows of one buffered cursor, with
 * one change open at a time. `Init` opens the cursor and finds the starting row; from then on the
 * mode changes through `enter`, which updates the fields derived from it, runs the rules of the
 * event and tells the listener. Saving and deleting go through `DATA` and, when stored, end in
 * `finish_change`, while `spat` gives the change up. Moves and new changes are refused as long as
 * a row is being added or edited.
 */
#include "data/record_form.h"

#include "data/aliases.h"
#include "frame/error_handling.h"
#include "frame/messages.h"
#include "frame/startapp.h"
#include "schema/records.h"

namespace ravik {
namespace {

constexpr Column<bool> blok{"blok", types::logical};

// Numbering that names no table of its own falls back to the form's alias.
Numbering for_table(const QString& alias, Numbering numbering) {
    if (numbering.cnacisdbf.isEmpty())
        numbering.cnacisdbf = alias;
    return numbering;
}

/// The columns of the current row that differ from what was read, or from a blank row.
Record entries_of(const Cursor& row) {
    Record entries;
    for (const Field& field : row.fields()) {
        const ColumnInfo column(field.name);
        if (row.value(column) != row.old_value(column))
            entries.set({field.name, row.value(column)});
    }
    return entries;
}

}  // namespace

RecordForm::RecordForm(const Context& context, const QString& alias, Numbering numbering)
    : cpristup(context.oapp.cpristup), DATA(context, this),
      autcis(context, for_table(alias, std::move(numbering))), context_(context) {
    // `DATA` and `autcis` are built before this line runs, which is why the numbering is handed
    // `alias` and not `calias`.
    calias = alias;
}

// Returns false when the key is not found or a new row is refused. With `Opening::Edit` a refused
// edit does not count: the form opens all the same and stays in browsing.
bool RecordForm::Init(Opening cinnost, const Value& key) {
    is_archived_ = cinnost == Opening::Archived;
    // With table buffering, no search or move can store a row that is half entered.
    opened(context_, calias, Buffering::OptimisticTable).set_buffering(Buffering::OptimisticTable);
    if (cinnost != Opening::New && !key.is_empty() && !stand_on(key))
        return refuse(QString("Záznam „%1“ sa nenašiel.").arg(key.text().trimmed()));
    enter(FormMode::Browsing, Event::Moved);
    if (cinnost == Opening::Edit)
        uprava();
    return cinnost != Opening::New || pridaj();
}

// The fields are set before the event's rules run, so that these see the new mode. `nzaznam` is
// left alone while adding: it keeps the row shown before, to which `spat` returns.
void RecordForm::enter(FormMode mode, Event event) {
    mode_ = mode;
    lcipridaj = mode == FormMode::Adding;
    cuprava = lciupravuje();
    if (!lcipridaj)
        nzaznam = row().record();
    // The mode has changed whatever the rules of the event meet: a server lost just after a commit
    // is told, and the save stays a save.
    guarded(context_, [&] { happened(event); });
    changed();
}

void RecordForm::changed() const {
    if (on_change)
        on_change();
}

// Always false, so that a caller can show the reason and fail in one statement.
bool RecordForm::refuse(const QString& text) const {
    rvmessagebox(context_, {text, "Pozor", Icon::Stop});
    return false;
}

bool RecordForm::is_blocked() const {
    return lciblok && row().get_or(blok, false);
}

// A change already under way is refused silently; the archive and a missing permission are
// explained to the user.
bool RecordForm::may_change() const {
    if (lciupravuje())
        return false;
    if (is_archived_)
        return refuse("Záznam z archívu sa nedá meniť.");
    return !is_read_only() || refuse("Na zmenu týchto údajov nemáte oprávnenie.");
}

/// Judges by the row as it is stored now, since somebody may have blocked or deleted it.
bool RecordForm::may_change_row() {
    if (!may_change() || row().at_end())
        return false;
    // A failed refresh means that the row is gone, so the form moves to the first one and reports
    // the move.
    if (!row().refresh()) {
        refuse("Záznam medzitým odstránil iný používateľ.");
        row().first();
        enter(FormMode::Browsing, Event::Moved);
        return false;
    }
    if (is_blocked() && !is_administrator()) {
        // The refresh may have brought in new values, so the row is announced again before the
        // refusal.
        enter(FormMode::Browsing, Event::Moved);
        return refuse("Záznam je zablokovaný. Meniť ho môže len správca.");
    }
    return true;
}

bool RecordForm::start_adding(const Record& values, Event event) {
    // Has to be read before the append, which leaves the cursor on the new row.
    nzaznam = row().record();
    row().append(values);
    enter(FormMode::Adding, event);
    return true;
}

bool RecordForm::pridaj() {
    return may_change() && start_adding({}, Event::Added);
}

bool RecordForm::pridajcopy() {
    using namespace stamps;
    if (!lpovolduplikat || row().at_end() || !may_change())
        return false;
    // Without these removals the copy would carry the key of its source and the stamps of who
    // created and changed that row, and when.
    Record copy = row().to_record();
    for (const QString& column :
         not_copied + QStringList{key_column(), casvytvor.name(), vytvoril.name(), caszmeny.name(),
                                  uzivatel.name()})
        copy.remove(ColumnInfo(column));
    return start_adding(copy, Event::Copied);
}

bool RecordForm::uprava() {
    if (!may_change_row())
        return false;
    enter(FormMode::Editing, Event::EditBegun);
    return true;
}

void RecordForm::set_value(const QString& column, const Value& value) {
    if (!lciupravuje())
        throw Error("Záznam sa práve neupravuje.");
    row().set_value(column, value);
    changed();
}

bool RecordForm::uloz() {
    if (!lciupravuje())
        return false;
    // Stays false unless the check and the store both run through, so an error inside `guarded`
    // counts as not saved.
    bool is_stored = false;
    guarded(context_, [&] { is_stored = ready_to_save() && store(); });
    if (is_stored)
        finish_change(Event::Saved);
    else
        changed();
    return is_stored;
}

// Saves through `DATA` and, if that fails and the buffer was dropped, puts the user's entries back
// so that they can be corrected and saved again.
bool RecordForm::store() {
    Cursor& rows = row();
    const qint64 record = rows.record();
    // Taken before `ulozinakcia` and the save, either of which may alter the row; afterwards it
    // could be too late to tell what was entered.
    const Record entries = entries_of(rows);
    ulozinakcia();
    if (DATA.uloz())
        return true;
    // The entries are still in the buffer, so putting them back would be superfluous.
    if (rows.has_changes())
        return false;
    if (lcipridaj) {
        // The new row went with the buffer and needs to be appended afresh, whereas an edited row
        // still exists and only gets its changed columns again.
        rows.append(entries);
    } else if (rows.go_to(record)) {
        rows.set(entries);
    } else {  // Somebody has deleted the row meanwhile.
        rows.first();
        enter(FormMode::Browsing, Event::Cancelled);
    }
    return false;
}

void RecordForm::finish_change(Event event) {
    retval = true;
    enter(FormMode::Browsing, event);
    // The lists are queried again after the change is stored, so that they show it.
    for (Cursor* list : open_among(context_.workspace, zozviewreq))
        requery(*list);
}

void RecordForm::zapiscislo() {
    autcis.zapiscisla();
}

// True also when there was nothing to undo; false only when `DATA.spat` did not drop the changes,
// and then the form stays in its mode.
bool RecordForm::spat() {
    if (!lciupravuje())
        return true;
    // `DATA` knows this form and may move `nzaznam` while undoing, so the value is held here and
    // put back.
    const qint64 shown_before = nzaznam;
    const bool is_dropped = !row().has_changes() || DATA.spat();
    nzaznam = shown_before;
    if (!is_dropped)
        return false;
    DATA.spatsada();
    if (lcipridaj)
        autcis.zrusblok();
    return_to(row(), shown_before);
    enter(FormMode::Browsing, Event::Cancelled);
    return true;
}

// The row is judged and refreshed before the question, so nobody is asked about a row that they
// may not delete.
bool RecordForm::vymaz() {
    if (lzakazzmaz)
        return refuse("Záznamy tohto formulára sa nedajú vymazať.");
    if (!may_change_row())
        return false;
    if (!context_.dialogs.ask("Skutočne chcete vymazať tento záznam ?", "Pozor", Answer::No))
        return false;
    row().remove();
    if (!DATA.uloz()) {
        // A removal that was not stored is taken back, or it would wait in the buffer for the next
        // save.
        row().revert();
        return false;
    }
    // Goes on to the row after the deleted one, or to the last when none follows.
    if (!row().next())
        row().last();
    finish_change(Event::Deleted);
    return true;
}

// All navigation passes through here. A step that fails goes back to where it began; if that row
// cannot be reached either, the row now shown is announced although the result is false.
bool RecordForm::move(const std::function<bool(Cursor&)>& step) {
    if (lciupravuje())
        return false;
    const qint64 from = row().record();
    const bool has_moved = step(row());
    if (!has_moved)
        return_to(row(), from);
    if (has_moved || row().record() != from)
        enter(FormMode::Browsing, Event::Moved);
    return has_moved;
}

bool RecordForm::first() {
    return move(&Cursor::first);
}

bool RecordForm::previous() {
    return move(&Cursor::previous);
}

bool RecordForm::next() {
    return move(&Cursor::next);
}

bool RecordForm::last() {
    return move(&Cursor::last);
}

bool RecordForm::go_to(qint64 record) {
    return move([&](Cursor& rows) { return rows.go_to(record); });
}

bool RecordForm::find(const Value& key) {
    return move([&](Cursor&) { return stand_on(key); });
}

// Only a text key gets the second, trimmed comparison; any other key has the one exact search.
bool RecordForm::stand_on(const Value& key) const {
    const Column<QString> column{key_column()};
    // The key as it is given comes first, because an index serves that.
    return row().find(compare(column.sql(), Comparison::Equal, key)) ||
           (key.is(Value::Type::Text) && row().find(column.equals_trimmed(key.as<QString>())));
}

void RecordForm::refreshrecord() {
    const bool is_there = row().refresh();
    // During a change the mode must stay, so only the display is told.
    if (lciupravuje())
        return changed();
    if (!is_there)
        row().first();
    enter(FormMode::Browsing, Event::Moved);
}

// A qualified `ckluc` such as "t.kod" gives "kod". Otherwise it is the first column of the primary
// key, even of a composite one, and `id_riadok` where the table has none.
QString RecordForm::key_column() const {
    if (!ckluc.isEmpty())
        return ckluc.section('.', -1);
    const Tag* primary = row().structure().primary_key();
    return primary ? parse_key(primary->key).front().column : id_riadok.name();
}

Value RecordForm::cklhodnota() const {
    return row().value(key_column());
}

// A flag that is true disables its button. On an empty table, for a user who may write, moving,
// copying, editing and deleting are off, but adding stays on.
ToolbarFlags RecordForm::toolbar() const {
    const bool no_move = lciupravuje() || row().at_end();
    const bool no_new = lciupravuje() || is_read_only();
    const bool no_change = no_new || no_move || (is_blocked() && !is_administrator());
    return {.ltlbsave = !lciupravuje(),
            .ltlbundo = !lciupravuje(),
            .ltlbtop = no_move,
            .ltlbback = no_move,
            .ltlbnext = no_move,
            .ltlbbott = no_move,
            .ltlbnew = no_new,
            .ltlbcopy = no_new || no_move || !lpovolduplikat,
            .ltlbedit = no_change,
            .ltlbdel = no_change || lzakazzmaz};
}

}  // namespace ravik

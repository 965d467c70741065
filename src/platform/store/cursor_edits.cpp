// The part of `Cursor` that buffers edits and stores them.

#include "platform/store/cursor.h"
#include "platform/store/layout.h"
#include "platform/store/row_list.h"
#include "platform/store/row_writer.h"
#include "platform/store/table_locks.h"
#include "platform/store/workspace.h"

#include <QScopeGuard>

namespace ravik {
namespace {

// Keeps edits by record number in `edits_` until they are stored or dropped. `set`, `remove` and
// `recall` hand a small change to `edit`, which copies the row into the buffer at its first
// change; `append` adds a row under a negative number. `commit`, `commit_row` and a move, through
// `leave_row`, end in `store`, which writes the rows, drops their edits and lets go of the locks
// taken for them. `enlist` has to run before a change, since it saves the edits and the current
// row as a rollback will put them back.
constexpr auto record_lock = ByteLocks::Mode::Exclusive;

bool holds_many_rows(Buffering buffering) {
    // Relies on the order of the enumerators: both table modes come last.
    return buffering >= Buffering::PessimisticTable;
}

}  // namespace

bool Cursor::is_pessimistic() const {
    return buffering_ == Buffering::PessimisticRow || buffering_ == Buffering::PessimisticTable;
}

void Cursor::set_buffering(Buffering buffering) {
    // Going from a table mode to a row mode commits, as does any change to `None`; from a row mode
    // to a table mode the edits stay. The mode is set last, so a failed commit keeps the old one.
    if (buffering == Buffering::None ||
        (holds_many_rows(buffering_) && !holds_many_rows(buffering)))
        commit();
    buffering_ = buffering;
}

// Movers call this first, so when the commit throws, on a conflict for example, the cursor has not
// moved. In table modes the edits simply wait.
void Cursor::leave_row() {
    if (!edits_.empty() && !holds_many_rows(buffering_))
        commit();
}

/// Before any change: makes the open transaction cover this cursor, and put it back on rollback.
void Cursor::enlist() {
    if (workspace_ && workspace_->transaction_)
        workspace_->transaction_->include(*database_);
    // Once for each transaction level is enough, and a second time would be wrong: it would
    // replace the state from before the first change with a later one.
    if (!database_->in_transaction() || database_->levels_.back().contains(self_.get()))
        return;
    // A narrowed row can be read only with the `narrowed_` of its time, which may be another by
    // the time of a rollback.
    if (place_.settled)
        make_whole();
    // Edits and place are copied, and the cursor is held weakly, so a rollback after its end does
    // nothing. Locks are released last, by the restored edits.
    database_->levels_.back()[self_.get()] = [weak = std::weak_ptr(self_), edits = edits_,
                                              place = place_] {
        if (const auto self = weak.lock()) {
            Cursor& cursor = **self;
            cursor.edits_ = edits;
            cursor.place_ = place;
            cursor.position_ = -1;
            cursor.release_edit_locks();
        }
    };
}

void Cursor::edit(const std::function<void(Edit&)>& change) {
    if (at_end())
        throw NotFound(QString("Tabuľka %1 nestojí na žiadnom zázname.").arg(alias_));
    enlist();
    const qint64 edited = record();
    // Locking, rereading and copying happen at the first change only; later ones work on the
    // buffered copy.
    if (!edits_.contains(edited)) {
        if (is_pessimistic() && !take_lock(locked_for_edit_))
            throw InUse(
                QString("Záznam tabuľky %1 má zamknutý iný používateľ.").arg(layout_->name()));
        // What this program itself has written since is no conflict.
        if (place_.read_at != database_->writes_to(layout_->name()))
            refresh();
        // `old` and `values` are compared column by column, so both need every column. They start
        // out equal, and a difference marks a changed column.
        make_whole();
        edits_[edited] = {*place_.row, place_.row->values, place_.row->deleted};
    }
    change(edits_[edited]);
    store_if_unbuffered();
}

void Cursor::store_if_unbuffered() {
    if (buffering_ != Buffering::None)
        return;
    // Without buffering no edit may stay behind, so a failed commit drops it while the exception
    // goes on to the caller.
    auto revert_on_failure = qScopeGuard([&] { revert(); });
    commit(OnConflict::Overwrite);
    revert_on_failure.dismiss();
}

/// The places and fitted values of `values`, so that a bad one is found before any is taken.
std::vector<std::pair<int, Value>> Cursor::fitted(const Record& values) const {
    std::vector<std::pair<int, Value>> cells;
    for (const Cell& cell : values.cells()) {
        // A record copied from another row may bring its number along; the row keeps its own.
        if (cell.key == id_riadok.key())
            continue;
        const int place = layout_->require(cell.name());
        cells.emplace_back(place, fields()[place].fit(cell.value));
    }
    return cells;
}

void Cursor::set(const Record& values) {
    // The values are fitted before `edit` is entered, so a bad one throws with no lock taken and
    // no edit begun.
    edit([cells = fitted(values)](Edit& row) {
        for (const auto& [place, value] : cells)
            row.values[place] = value;
    });
}

void Cursor::copy_from(const Row& source) {
    std::vector<Cell> shared;
    for (const Field& field : fields()) {
        if (source.has(field.name))
            shared.emplace_back(field.name, source.value(field.name));
    }
    set(Record(std::move(shared)));
}

void Cursor::append(const Record& values) {
    // Uses the next number without taking it yet: -1 for the first row, then -2. If a value does
    // not fit, the counter and the current row are untouched.
    Edit row{{last_appended_ - 1, false, layout_->empty_row}, layout_->empty_row};
    for (auto& [place, value] : fitted(values))
        row.values[place] = std::move(value);
    leave_row();
    enlist();
    position_ = -1;
    // Takes the number for good; it equals the one given above. `old` remains an empty row, so
    // `old_value` is empty for each column.
    stand_on(&edits_.emplace(--last_appended_, std::move(row)).first->second.old);
    store_if_unbuffered();
}

void Cursor::remove() {
    edit([](Edit& row) { row.deleted = true; });
}

void Cursor::recall() {
    edit([](Edit& row) { row.deleted = false; });
}

bool Cursor::is_changed() const {
    return current_edit();
}

// Stored rows first, then appended ones as they were appended: edits -2, -1, 3 and 8 give 3, 8,
// -1, -2. `drop_edits` relies on this when it looks at the last record only.
std::vector<qint64> Cursor::changed_records() const {
    std::vector<qint64> records;
    for (auto edit = edits_.lower_bound(0); edit != edits_.end(); ++edit)
        records.push_back(edit->first);
    std::ranges::copy(appended_records(), std::back_inserter(records));
    return records;
}

void Cursor::commit(OnConflict on_conflict) {
    store(changed_records(), on_conflict);
}

void Cursor::commit_row(OnConflict on_conflict) {
    if (is_changed())
        store({record()}, on_conflict);
}

void Cursor::store(const std::vector<qint64>& records, OnConflict on_conflict) {
    if (records.empty())
        return;
    // Comes before `storing` opens, so that the saved state belongs to a transaction that was open
    // already and not to the one made here.
    enlist();
    std::optional<Transaction> storing;
    if (records.size() > 1 || records.front() > 0)  // A lone INSERT is all or nothing as it is.
        storing.emplace(*database_);

    RowWriter writer(*database_, *layout_);
    // Reads `place_` directly, because `record` would make an unsettled cursor look for its first
    // row. The 0 matches no edit.
    const qint64 current_record = place_.row ? place_.row->record : 0;
    std::optional<Stored> stored_current;
    for (const qint64 record : records) {
        const Edit& row = edits_.at(record);
        std::optional<Stored> stored;
        // An appended row that was marked deleted takes neither branch: it was never stored, so
        // there is nothing to write.
        if (record > 0)
            stored = writer.change(row.old, row.values, row.deleted, on_conflict);
        else if (!row.deleted)
            stored = writer.insert(row.values);
        if (record == current_record)
            stored_current = std::move(stored);
    }
    // Until this has succeeded neither `place_` nor `edits_` is touched, which is what keeps the
    // buffer intact after a failure.
    if (storing)
        storing->commit();

    // An appended row that was current gets its stored number here. It must happen before
    // `drop_edits`, which would put a row with a negative number past the end.
    if (std::ranges::count(records, current_record) > 0)
        stand_on(stored_current ? &*stored_current : nullptr);
    drop_edits(records);
}

void Cursor::drop_edits(const std::vector<qint64>& records) {
    for (const qint64 record : records)
        edits_.erase(record);
    if (place_.row && place_.row->record < 0 && !edits_.contains(place_.row->record))
        stand_on(nullptr);
    // Appended rows have no place among the listed ones.
    if (!records.empty() && records.back() < 0 &&
        (!place_.row || (rows_ && position_ >= rows_->listed())))
        position_ = -1;
    // Last, because a lock is kept as long as its record is in `edits_`.
    release_edit_locks();
}

void Cursor::revert() {
    if (has_changes())
        enlist();
    drop_edits(changed_records());
}

void Cursor::revert_row() {
    if (!is_changed())
        return;
    enlist();
    drop_edits({record()});
}

bool Cursor::refresh() {
    if (at_end() || is_appended())
        return !at_end();
    // A row that was already deleted when it was read is found again even while deleted rows are
    // hidden.
    const auto fresh = read(record(), reads_deleted() || place_.row->deleted);
    if (!fresh)
        return false;
    if (const auto found = edits_.find(fresh->record); found != edits_.end()) {
        Edit& row = found->second;
        // Columns that were not edited take the fresh value. From old {1, 2}, edited {1, 9} and
        // fresh {5, 6} comes {5, 9}. A column set back to its old value counts as not edited.
        for (std::size_t place = 0; place < row.values.size(); ++place) {
            if (row.values[place] == row.old.values[place])
                row.values[place] = fresh->values[place];
        }
        // Only after the loop, which still needs the former values. A later commit then compares
        // with the fresh row.
        row.old = *fresh;
    }
    return stand_on(&*fresh);
}

bool Cursor::take_lock(std::vector<qint64>& held) {
    if (is_appended() || std::ranges::count(held, record()) > 0)
        return true;
    if (!database_->locks_->take(layout_->name(), record(), record_lock))
        return false;
    held.push_back(record());
    // The row may have changed before the lock was won, so it is read again. A row with edits is
    // not, and its `old` stays as first read.
    if (!is_changed())
        refresh();
    return true;
}

void Cursor::release_locks(std::vector<qint64>& held, const std::function<bool(qint64)>& which) {
    // The comma releases the lock and then answers true, so that the record leaves the list as
    // well.
    std::erase_if(held, [&](qint64 record) {
        return which(record) &&
               (database_->locks_->release(layout_->name(), record, record_lock), true);
    });
}

void Cursor::release_edit_locks() {
    release_locks(locked_for_edit_, [&](qint64 record) { return !edits_.contains(record); });
}

bool Cursor::lock() {
    if (is_appended())
        throw NotFound(QString("Záznam tabuľky %1 ešte nie je uložený.").arg(alias_));
    // Past the end there is nothing to lock, and the answer is false.
    return !at_end() && take_lock(locked_by_hand_);
}

void Cursor::unlock() {
    release_locks(locked_by_hand_,
                  [current = record()](qint64 record) { return record == current; });
}

void Cursor::unlock_all() {
    for (auto* held : {&locked_by_hand_, &locked_for_edit_})
        release_locks(*held, [](qint64) { return true; });
}

void Cursor::pack() {
    enlist();
    database_->pack(layout_->name());
    // Edits are dropped only once the table has been packed, so a failure there keeps them. It
    // must come before `selection_changed`, which in a row mode would commit them.
    revert();
    selection_changed();
}

void Cursor::clear() {
    enlist();
    database_->clear(layout_->name());
    // The same order as in `pack`: otherwise leaving the row could store an edit into the table
    // just cleared.
    revert();
    selection_changed();
}

}  // namespace ravik

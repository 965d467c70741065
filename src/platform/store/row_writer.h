#pragma once

#include "platform/store/cursor.h"

namespace ravik {

/// Stores the edits of one table, heeding other people's locks and changes, and the relations.
/// All but a lone `insert` must run inside a transaction.
class RowWriter {
public:
    using Stored = Cursor::Stored;

    RowWriter(Database& database, const Layout& layout) : database_(database), layout_(layout) {}

    /// Each answers the row as it is now stored.
    Stored insert(const Values& values);
    Stored change(const Stored& old, const Values& values, bool deleted, OnConflict on_conflict);

private:
    Stored read_for_update(const Stored& old, OnConflict on_conflict);
    Record difference(const Values& from, const Values& to) const;
    Values key_of(const Tag& tag, const Values& row) const;
    void require_parents(const Values* before, const Values& after);
    void require_no_children(const Values& before, const Values* after);
    void move_to_deleted(const Stored& row);
    void move_to_live(const Stored& row);

    Database& database_;
    const Layout& layout_;
};

}  // namespace ravik

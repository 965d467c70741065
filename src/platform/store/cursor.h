#pragma once

#include "platform/expr/expression.h"
#include "platform/store/database.h"

namespace ravik {

class RowList;
class Workspace;
struct SplitFilter;

/// How long edits wait in the cursor. A pessimistic mode locks a row at its first edit.
enum class Buffering {
    None = 1,  ///< Each `set`, `append`, `remove` and `recall` is stored at once.
    PessimisticRow = 2,
    OptimisticRow = 3,  ///< Until `commit`, or until the cursor moves, which commits the row.
    PessimisticTable = 4,
    OptimisticTable = 5,  ///< Until `commit`.
};

/// What a commit does when somebody else has changed the row since it was read.
enum class OnConflict { Fail, Overwrite };

enum class Sorting {
    Plain,   ///< By character code, which an index can serve.
    Slovak,  ///< As a dictionary, for lists that people read.
};

struct CursorOptions {
    QString alias;  ///< By default the table's name.
    Buffering buffering = Buffering::OptimisticRow;
    bool exclusive = false;
};

/// A table seen through a filter and an order, with a current row and a buffer of edits. It reads
/// lazily and leaves filtering, ordering and searching to the engine.
///
/// `first` and `last` look at the table afresh; a walk from there visits the rows that matched
/// then and still do. The current row keeps the values it was read with until `refresh`. A new
/// cursor, and one whose selection has changed, stands on its first row. Past the end there is no
/// row, and every column reads as empty. Uncommitted edits go with the cursor.
class Cursor final : public Row {
public:
    /// Throws `NotFound`, or `InUse` when exclusive use stands in the way.
    Cursor(Database& database, const QString& table, const CursorOptions& options = {});
    ~Cursor();
    Q_DISABLE_COPY_MOVE(Cursor)

    const QString& alias() const { return alias_; }
    Database& database() const { return *database_; }
    const Table& structure() const;
    const Fields& fields() const { return structure().fields; }
    bool is_exclusive() const { return exclusive_; }

    // Which rows, and in what order.

    /// The rows that this cursor stands for at all: `Workspace::select` sees no others either.
    void restrict_to(const Sql& condition);
    const Sql& restriction() const { return restriction_; }
    /// Settings and other aliases in the filter are read whenever the table is looked at afresh.
    /// Throws `ExpressionError` and keeps the old filter.
    void set_filter(const QString& expression);
    const QString& filter() const { return filter_.text(); }
    /// A tag's name, or columns such as "datum DESC, UPPER(nazov)". Empty: the stored order.
    void set_order(const QString& order, Sorting sorting = Sorting::Plain);
    const QString& order() const { return order_; }
    void show_deleted(bool show);
    bool shows_deleted() const { return show_deleted_; }
    /// Reads only these columns ahead; any other costs a statement a row. Empty: all of them.
    void narrow(const QStringList& columns);

    // Moving. Each answers whether the cursor now stands on a row.

    bool first();
    bool last();
    bool next();
    /// On the first row it answers false and stays there; past the end it goes to the last row.
    bool previous();
    /// Any row by its record number, whatever the filter; a deleted one only while they are shown.
    bool go_to(qint64 record);
    /// By its place among the rows shown, from 0.
    bool go_to_position(qint64 position);
    /// The first stored row shown that meets the condition; otherwise past the end.
    bool find(const Sql& condition);
    /// The same for an expression.
    bool locate(const QString& expression);
    /// The first stored row shown whose key, in the order that is set, has these leading parts.
    bool seek(const Values& key);

    bool at_end() const;
    /// `id_riadok`; negative for an appended row until it is committed; 0 past the end.
    qint64 record() const;
    /// Of the rows shown, appended ones last. These two list all record numbers, and do it again
    /// only after this program has written to the table.
    qint64 count();
    qint64 position();  ///< -1 when the current row is not among them.

    /// `for (Cursor& order : orders)` walks from the first row.
    struct Iterator {
        Cursor& operator*() const { return *cursor; }
        void operator++() { cursor->next(); }
        bool operator==(std::default_sentinel_t) const { return cursor->at_end(); }
        Cursor* cursor;
    };
    Iterator begin() { return first(), Iterator{this}; }
    std::default_sentinel_t end() const { return {}; }

    // The current row, edits included; see also `Row`.

    Value value_at(int place) const override;
    Values values() const;  ///< In the order of `fields`.
    Record to_record() const;
    /// A text filled to the width of its column.
    QString padded(const ColumnInfo& column) const;
    /// As it was read, before any edit.
    Value old_value(const ColumnInfo& column) const;
    bool is_deleted() const;
    /// Reads the row again, under its edits; false when it is gone.
    bool refresh();
    /// Names mean this row's columns first, then the workspace's aliases and the settings.
    const Scope& scope() const { return *scope_; }
    Value evaluate(const QString& expression) const;

    // Editing. A value is fitted to its column at once, so `BadValue` comes before any commit.

    Buffering buffering() const { return buffering_; }
    /// Commits what waits when the new mode could not hold it.
    void set_buffering(Buffering buffering);

    template <class T>
    void set(const Column<T>& column, std::type_identity_t<T> value) {
        set(Record{Cell(column, std::move(value))});
    }
    void set_value(const QString& name, const Value& value) { set(Record{Cell(name, value)}); }
    void set(const Record& values);
    /// The columns that `source` has too, by name.
    void copy_from(const Row& source);
    /// A new current row. No query sees it until it is committed.
    void append(const Record& values = {});
    /// Marks the row deleted. It stays current until the cursor moves.
    void remove();
    void recall();

    bool is_appended() const { return record() < 0; }
    /// The current row is appended, marked, recalled or has had a column set.
    bool is_changed() const;
    bool has_changes() const { return !edits_.empty(); }  ///< In any row.
    std::vector<qint64> changed_records() const;

    /// Stores every buffered row, or none: after a failure the buffer is as it was. Only columns
    /// that were changed are written.
    void commit(OnConflict on_conflict = OnConflict::Fail);
    void commit_row(OnConflict on_conflict = OnConflict::Fail);
    /// Drops the edits. From an appended row that leaves the cursor past the end.
    void revert();
    void revert_row();

    /// Locks the current row against other connections, and reads it again; false when one of
    /// them holds it. The lock lasts until `unlock`, or the end of the cursor or of the process.
    bool lock();
    void unlock();
    void unlock_all();

    /// As in `Database`; the buffer is dropped.
    void pack();
    void clear();

    /// A row as it was read. Columns that were not read yet are left out of `values`.
    struct Stored {
        qint64 record = 0;
        bool deleted = false;
        Values values;
    };

private:
    friend class Workspace;
    class RowScope;

    struct Edit {
        Stored old;
        Values values;
        bool deleted = false;
    };
    /// What a rollback puts back.
    struct Place {
        bool settled = false;  ///< False until the cursor has looked for its first row.
        std::optional<Stored> row;
        bool is_whole = true;  ///< `row` has every column, and not only the narrowed ones.
        quint64 read_at = 0;   ///< The count of writes to the table when it was read.
    };

    int place_of(std::string_view name) const override;
    const Stored* current() const;
    const Edit* current_edit() const;
    std::optional<Stored> read(qint64 record, bool even_deleted) const;
    void make_whole() const;

    bool reads_deleted() const;
    Sql order_condition(bool with_deleted) const;
    SplitFilter split(const Expression& filter) const;
    std::unique_ptr<RowList> select(const Sql& condition, const Expression& more,
                                    int first_rows) const;
    RowList& rows();
    void forget_rows();
    void selection_changed();

    bool stand_on(const Stored* row, bool is_whole = true);
    bool walk(qint64 from, int step);
    std::pair<qint64, qint64> place_among_rows();
    bool find_first(const Sql& condition, const Expression& more);
    std::vector<qint64> appended_records() const;

    void leave_row();
    void enlist();
    std::vector<std::pair<int, Value>> fitted(const Record& values) const;
    void edit(const std::function<void(Edit&)>& change);
    void store_if_unbuffered();
    void store(const std::vector<qint64>& records, OnConflict on_conflict);
    void drop_edits(const std::vector<qint64>& records);

    bool is_pessimistic() const;
    bool take_lock(std::vector<qint64>& held);
    void release_locks(std::vector<qint64>& held, const std::function<bool(qint64)>& which);
    void release_edit_locks();

    std::shared_ptr<Database> database_;
    std::shared_ptr<const Layout> layout_;
    QString alias_;
    Buffering buffering_;
    bool exclusive_;
    Workspace* workspace_ = nullptr;
    std::unique_ptr<Scope> scope_;

    Sql restriction_;
    Expression filter_;
    QString order_;
    Sorting sorting_ = Sorting::Plain;
    std::vector<KeyPart> key_;
    mutable QString order_by_;  ///< `key_` as SQL, made when it is first needed.
    bool show_deleted_ = false;
    std::vector<int> narrowed_;

    std::unique_ptr<RowList> rows_;
    qint64 position_ = -1;  ///< Of the current row in `rows_`, where that is known.
    mutable Place place_;
    std::map<qint64, Edit> edits_;
    qint64 last_appended_ = 0;
    std::vector<qint64> locked_by_hand_;
    std::vector<qint64> locked_for_edit_;
    std::shared_ptr<Cursor*> self_ = std::make_shared<Cursor*>(this);
};

}  // namespace ravik

#pragma once

#include "platform/store/cursor.h"
#include "platform/store/transaction.h"

namespace ravik {

/// The aliases that one form or one job has open. Aliases are blind to letter case. A `Cursor&`
/// from here is good until its alias is closed or replaced.
class Workspace {
public:
    /// `database` is where its tables are unless said otherwise. `names` answers what expressions
    /// name besides columns (the settings), and must outlive the workspace.
    Workspace(Database& database, const Scope& names);
    ~Workspace();
    Q_DISABLE_COPY_MOVE(Workspace)

    Database& database() const { return *database_; }

    /// Opens a table, in place of whatever had that alias. A failure leaves the alias closed.
    Cursor& open(const QString& table, const CursorOptions& options = {});
    Cursor& open(Database& database, const QString& table, const CursorOptions& options = {});
    /// An empty, unbuffered work cursor under the table's name. It goes when it is closed.
    Cursor& create(const Table& structure);
    void close(const QString& alias);
    void close_all();

    Cursor* find(const QString& alias) const;
    bool is_open(const QString& alias) const { return find(alias); }
    /// Throws `NotFound`.
    Cursor& operator[](const QString& alias) const;
    QStringList aliases() const;

    /// Runs one SELECT, in SQLite's SQL, whose tables are this workspace's aliases, wherever they
    /// are. It sees their stored rows, whatever their filters, and can change nothing and read
    /// nothing else, so the text may come from a catalogue. Where all tables are in one database,
    /// `Database::query` is quicker.
    Records select(const Sql& query);
    /// The same, into a work cursor.
    Cursor& select_into(const QString& alias, const Sql& query);

    /// Knows `alias.column` of every open alias, and the names given at construction.
    const Scope& scope() const { return *scope_; }

private:
    friend class Cursor;
    friend class Transaction;
    class AliasScope;

    Cursor& adopt(std::unique_ptr<Cursor> cursor);

    std::shared_ptr<Database> database_;
    std::unique_ptr<Scope> scope_;
    std::map<QString, std::unique_ptr<Cursor>> cursors_;
    Transaction* transaction_ = nullptr;
};

}  // namespace ravik

#pragma once

#include "platform/store/errors.h"
#include "platform/store/record.h"
#include "platform/store/table.h"

#include <functional>
#include <map>
#include <memory>

namespace ravik {

class Connection;
class Dialect;
class Layout;
class Result;
class TableLocks;

/// How a database on a server is reached.
struct ServerLogin {
    QString driver;  ///< The ODBC driver's name, which also tells the dialect.
    QString server;  ///< "host" or "host:port".
    QString user;
    QString password;
    bool trusted = false;  ///< Sign in as the system account, with no user or password.
    QString database;      ///< Empty: the server's own, from which others are created.
};

/// One connection to a folder's `ravik.db` or to a database on a server. Every failure is one of
/// the errors of errors.h. No statement stays open between calls. It belongs to one thread.
///
/// Locks are held by the connection, and a second connection to a folder waits for the first one's
/// transaction like anybody else: a program opens each database once and shares it.
class Database : public std::enable_shared_from_this<Database> {
public:
    static constexpr const char* file_name = "ravik.db";
    /// Whether a file of a folder is the database, its journal or its lock file.
    static bool owns_file(const QString& name);
    static bool exists_in(const QString& folder);

    /// The database of an existing folder, made when it is missing.
    static std::shared_ptr<Database> open_local(const QString& folder);
    /// A private database that goes with the object.
    static std::shared_ptr<Database> open_scratch();
    /// `lock_folder` is one that all users of the database share; it gets the lock file. Without
    /// one, asking for a record lock or for exclusive use throws.
    static std::shared_ptr<Database> connect(const ServerLogin& login,
                                             const QString& lock_folder = {});

    Database(std::unique_ptr<Connection> connection, const Dialect& dialect, QString name,
             const QString& lock_folder);
    ~Database();

    const QString& name() const { return name_; }  ///< The folder, or the name on the server.
    const Dialect& dialect() const { return dialect_; }
    bool is_server() const;
    bool is_scratch() const { return !is_server() && name_.isEmpty(); }
    /// How long a statement waits for other people's transactions before it throws `InUse`.
    void set_patience(std::chrono::milliseconds patience);

    // Plain SQL. It sees no deleted row and heeds no lock. A statement that fails inside a
    // transaction leaves the transaction usable. Round a sum in the statement: SQLite adds doubles.

    /// Answers the count of rows changed. After writing to a column that a tag holds in UPPER(),
    /// call `refold`.
    qint64 execute(const Sql& statement);
    Records query(const Sql& select, int at_most = -1);
    /// The first column of the first row; null when there is none.
    Value query_value(const Sql& select);
    /// Hands each row's values to `take`, in the order of the columns, and builds no records: for
    /// one pass over many rows. `take` may not use this database.
    void each_row(const Sql& select, const std::function<void(const Values&)>& take);

    // Rows by condition, with no cursor. Values are fitted to their columns; relations and locks
    // are not heeded. An order is written as for `Cursor::set_order`.

    /// Whole rows, with `id_riadok` last.
    Records select(const QString& table, const Sql& condition = {}, const QString& order = {},
                   int at_most = -1);
    std::optional<Record> select_first(const QString& table, const Sql& condition = {},
                                       const QString& order = {});
    qint64 count(const QString& table, const Sql& condition = {});
    bool exists(const QString& table, const Sql& condition);
    /// Columns left out are empty. Answers the record number.
    qint64 insert(const QString& table, const Record& values);
    qint64 update(const QString& table, const Record& values, const Sql& condition);
    /// Removes the rows for good, with no deleted mark.
    qint64 erase(const QString& table, const Sql& condition = {});

    // Structure. Each change is all or nothing and may be part of a transaction. Those that take
    // something away need the table for themselves, and throw `InUse` while another connection has
    // a cursor on it. This connection's own cursors must be opened again to see a change.

    QStringList table_names();
    bool has_table(const QString& table);
    Table structure(const QString& table);
    void create_table(const Table& table);
    void drop_table(const QString& table);
    void add_column(const QString& table, const Field& field);
    /// Gives columns a new width or type. Rows, record numbers and tags stay. Throws `BadValue`,
    /// and changes nothing, when a stored value would be lost.
    void change_columns(const QString& table, const Fields& fields);
    /// Replaces a tag of the same name. Throws `DuplicateKey` or `BrokenReference` when the rows
    /// do not keep its rule.
    void add_tag(const QString& table, const Tag& tag);
    void drop_tag(const QString& table, const QString& tag);
    /// Makes an index over SQL expressions unless there is one of that name. It is no tag: it only
    /// speeds up queries that use the same expressions, and `change_columns` loses it.
    void ensure_index(const QString& table, const QString& name, const QStringList& terms);
    /// Removes the rows marked deleted for good.
    void pack(const QString& table);
    /// Removes every row, marked or not.
    void clear(const QString& table);
    /// Brings the hidden columns of the case-blind tags and of the searched columns up to date.
    void refold(const QString& table);
    /// Gives text columns the hidden twin of a searched column, which `Table::searched` lists.
    void make_searchable(const QString& table, const QStringList& columns);

    // The server, and the database as a whole.

    /// The server's clock; on a local database, this computer's.
    DateTime server_time();
    bool has_database(const QString& name);
    void create_database(const QString& name);
    void drop_database(const QString& name);
    /// A connection that sees this moment for as long as it lives, and holds nobody up.
    std::shared_ptr<Database> snapshot();
    /// Connections that all see this moment for as long as they live, and hold nobody up, for
    /// `count` threads that read at once. A local database is copied once, into a new file of
    /// `folder` that goes with the last of them. A server gives only one: its connections cannot
    /// share a moment.
    std::vector<std::shared_ptr<Database>> snapshots(int count, const QString& folder);

    bool in_transaction() const { return !levels_.empty(); }

private:
    friend class Cursor;
    friend class ExclusiveUse;
    friend class Inserter;
    friend class NamedLock;
    friend class RowList;
    friend class RowWriter;
    friend class Transaction;

    /// What to put back when one transaction or savepoint is rolled back, by owner.
    using Undo = std::map<const void*, std::function<void()>>;

    qint64 run(const Sql& statement, const std::function<void(Result&)>& each_row = {});
    /// Runs a statement that changes `table`. Cursors tell by the count when to read again.
    qint64 write(const QString& table, const Sql& statement,
                 const std::function<void(Result&)>& each_row = {});
    quint64 writes_to(const QString& table) const;
    qint64 insert(const Layout& table, const Record& values);
    void with_own_numbers(const QString& table, const std::function<void()>& insert);

    std::shared_ptr<const Layout> find_layout(const QString& table);
    std::shared_ptr<const Layout> layout(const QString& table);
    std::shared_ptr<const Layout> read_layout(const QString& table);
    bool engine_has(const QString& table);
    void alter(const Sql& statement);
    void ensure_tag_catalogue();
    void create_index(const Layout& table, const Tag& tag);
    void index_rows(const QString& table, const Tag& tag);
    void check_relation(const Table& child, const Tag& tag);
    void convert_rows(const Layout& old, const Fields& fresh, const QString& select,
                      const QString& insert);

    void begin_level();
    void commit_level();
    void roll_back_level() noexcept;

    std::unique_ptr<Connection> connection_;
    const Dialect& dialect_;
    QString name_;
    std::unique_ptr<TableLocks> locks_;
    std::map<QString, std::pair<Value, std::shared_ptr<const Layout>>> layouts_;
    std::vector<Undo> levels_;
    std::exception_ptr doom_;  ///< The failure at which the engine ended the transaction.
    bool altered_ = false;     ///< A rollback may take back a change of structure.
    quint64 plain_writes_ = 0;
    std::map<QString, quint64> table_writes_;
};

}  // namespace ravik

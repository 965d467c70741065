#pragma once

#include "platform/store/connection.h"

#include <QHash>

struct sqlite3;
struct sqlite3_context;
struct sqlite3_stmt;
struct sqlite3_value;

namespace ravik {

class SqliteConnection final : public Connection {
public:
    /// The empty path gives a temporary database.
    explicit SqliteConnection(const QString& path);
    ~SqliteConnection() override;
    Q_DISABLE_COPY_MOVE(SqliteConnection)

    qint64 run(const Sql& statement, const EachRow& each_row) override;
    bool is_in_transaction() const override;
    void set_patience(std::chrono::milliseconds patience) override { patience_ = patience; }
    std::unique_ptr<Connection> twin() override;
    /// Connections to one copy of the database as it is now, each for one thread: the copy is a
    /// new file of `folder`, which goes with the last of them.
    std::vector<std::unique_ptr<Connection>> copies(int count, const QString& folder);

    sqlite3* handle() const { return handle_; }

private:
    struct CopyFile {
        ~CopyFile();
        QString path;
    };

    void copy_into(SqliteConnection& copy);
    sqlite3_stmt* prepare(const QString& text);
    void forget_statements();
    bool wait_for_turn(int attempt);
    [[noreturn]] void fail(int code) const;

    QString path_;
    std::shared_ptr<const CopyFile> copy_;  ///< Closed before it goes.
    sqlite3* handle_ = nullptr;
    QHash<QString, sqlite3_stmt*> statements_;
    std::chrono::milliseconds patience_ = default_patience;
    std::chrono::steady_clock::time_point waiting_since_;
};

/// How a type is declared in SQLite, so that it can be asked again, and the way back.
QString sqlite_type_name(FieldType type);
std::optional<FieldType> parse_sqlite_type(const QString& declared);

Value from_sqlite(sqlite3_value* value);
void give_to_sqlite(sqlite3_context* context, const Value& value);

}  // namespace ravik

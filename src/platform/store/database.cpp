/*
 * Sends statements to one connection, local or on a server, and turns the answers into values and
 * records. Reads and writes meet in run, which translates text for a server and refuses to go on
 * after the engine has ended a transaction. Writes pass through counters first, by which cursors
 * learn to read again. Row operations take names and types from a table's layout, while plain
 * queries take them from the result. Snapshots are further objects with connections of their own.
 */
#include "platform/store/database.h"

#include "platform/core/text.h"
#include "platform/store/dialect.h"
#include "platform/store/layout.h"
#include "platform/store/odbc.h"
#include "platform/store/sqlite.h"
#include "platform/store/table_locks.h"

#include <QDir>

namespace ravik {

// Matches by prefix, so that "ravik.db-journal" and "RAVIK.DB-wal" count as well as the database
// itself.
bool Database::owns_file(const QString& name) {
    return name.startsWith(file_name, Qt::CaseInsensitive) ||
           same_name(name, QString(TableLocks::file_name));
}

bool Database::exists_in(const QString& folder) {
    return QDir(folder).exists(file_name);
}

std::shared_ptr<Database> Database::open_local(const QString& folder) {
    const QDir place(folder);
    return std::make_shared<Database>(
        std::make_unique<SqliteConnection>(place.absoluteFilePath(file_name)), Dialect::sqlite(),
        folder, place.absolutePath());
}

std::shared_ptr<Database> Database::open_scratch() {
    return std::make_shared<Database>(std::make_unique<SqliteConnection>(QString()),
                                      Dialect::sqlite(), QString(), QString());
}

std::shared_ptr<Database> Database::connect(const ServerLogin& login, const QString& lock_folder) {
    const Dialect& dialect = Dialect::of_driver(login.driver);
    return std::make_shared<Database>(connect_odbc(login, dialect), dialect, login.database,
                                      lock_folder);
}

Database::Database(std::unique_ptr<Connection> connection, const Dialect& dialect, QString name,
                   const QString& lock_folder)
    : connection_(std::move(connection)), dialect_(dialect), name_(std::move(name)) {
    using enum TableLocks::Reach;
    // A lock folder wins whatever the engine. Without one, a server may have other users who
    // cannot be seen from here, while a local database is private, as scratch databases and
    // snapshots are. is_server reads dialect_, which the initializers have set by now.
    const auto reach = !lock_folder.isEmpty() ? Shared : is_server() ? Unknown : Private;
    locks_ = std::make_unique<TableLocks>(reach, lock_folder, is_server() ? name_ : QString());
}

Database::~Database() = default;

bool Database::is_server() const {
    return dialect_.family() != Dialect::Family::Sqlite;
}

void Database::set_patience(std::chrono::milliseconds patience) {
    connection_->set_patience(patience);
}

qint64 Database::run(const Sql& statement, const EachRow& each_row) {
    if (statement.is_empty())
        return 0;
    // Or the rest of a transaction that the engine has ended would be stored piece by piece.
    if (doom_)
        std::rethrow_exception(doom_);
    try {
        // Text is translated only at this last step: callers write "key" whatever the engine, and
        // a server gets "key_".
        return connection_->run(
            is_server() ? Sql(dialect_.to_engine(statement.text), statement.values) : statement,
            each_row);
    } catch (const Error&) {
        // levels_ still counts a transaction that the connection no longer has: the engine ended
        // it by itself. A failure that leaves the transaction open dooms nothing.
        if (in_transaction() && !connection_->is_in_transaction())
            doom_ = std::current_exception();
        throw;
    }
}

qint64 Database::write(const QString& table, const Sql& statement, const EachRow& each_row) {
    // Counted first, so the table passes for changed even when the statement throws.
    ++table_writes_[table];
    return run(statement, each_row);
}

quint64 Database::writes_to(const QString& table) const {
    const auto found = table_writes_.find(table);
    // Plain SQL may change any table, so it counts for all of them: after two calls of execute and
    // three writes to one table, the answer is 5 for that table and 2 for one never written to.
    return plain_writes_ + (found == table_writes_.end() ? 0 : found->second);
}

qint64 Database::execute(const Sql& statement) {
    ++plain_writes_;
    return run(statement);
}

Records Database::query(const Sql& select, int at_most) {
    Records rows;
    std::vector<Cell> cells;
    run(at_most < 0 ? select : dialect_.limited(select, at_most), [&](Result& result) {
        // Names are set up at the first row only; after that, cells is as long as the result and
        // the loop does nothing.
        for (int column = static_cast<int>(cells.size()); column < result.size(); ++column)
            cells.emplace_back(dialect_.from_engine(result.name(column)), Value());
        for (int column = 0; Cell & cell : cells)
            cell.value = result.read(column++);
        rows.emplace_back(cells);
    });
    return rows;
}

void Database::each_row(const Sql& select, const std::function<void(const Values&)>& take) {
    Values values;
    run(select, [&](Result& result) {
        // The same list is filled again for each row, so `take` must copy what it wants to keep.
        values.resize(result.size());
        for (int column = 0; Value & value : values)
            value = result.read(column++);
        take(values);
    });
}

Value Database::query_value(const Sql& select) {
    std::optional<Value> first;
    run(select, [&](Result& result) {
        // A null in the first row is a value too: the optional is then set, and no later row
        // replaces it.
        if (!first)
            first = result.read(0);
    });
    return first.value_or(Value());
}

Records Database::select(const QString& table, const Sql& condition, const QString& order,
                         int at_most) {
    const auto shape = layout(table);
    const Sql select =
        Sql("SELECT " + shape->column_list + ", \"id_riadok\" FROM " + quoted(table)) +
        where(condition) + Sql(shape->order_by(shape->order_key(order), dialect_));
    Records rows;
    std::vector<Cell> cells;
    run(at_most < 0 ? select : dialect_.limited(select, at_most), [&](Result& result) {
        if (cells.empty()) {
            for (const Field& field : shape->table.fields)
                cells.emplace_back(field.name, Value());
            cells.emplace_back(id_riadok, 0);
        }
        int column = 0;
        for (Value& value : shape->read_row(result, 0))
            cells[column++].value = std::move(value);
        // column now stands just past the table's own fields, where the statement put the record
        // number.
        cells.back().value = result.read(column, id_riadok.type());
        rows.emplace_back(cells);
    });
    return rows;
}

std::optional<Record> Database::select_first(const QString& table, const Sql& condition,
                                             const QString& order) {
    Records rows = select(table, condition, order, 1);
    return rows.empty() ? std::nullopt : std::optional(std::move(rows.front()));
}

qint64 Database::count(const QString& table, const Sql& condition) {
    return query_value(Sql("SELECT COUNT(*) FROM " + quoted(table)) + where(condition))
        .as<qint64>();
}

bool Database::exists(const QString& table, const Sql& condition) {
    return !query(Sql("SELECT 1 FROM " + quoted(table)) + where(condition), 1).empty();
}

qint64 Database::insert(const QString& table, const Record& values) {
    return insert(*layout(table), values);
}

qint64 Database::insert(const Layout& table, const Record& values) {
    auto [columns, fitted] = table.to_write(values);
    // An INSERT needs at least one column. With no values given, the first field is written with
    // its empty value, and the column defaults fill the rest.
    if (columns.isEmpty()) {
        columns << table.table.fields.at(0).name;
        fitted.push_back(table.empty_row.at(0));
    }
    qint64 record = 0;
    write(table.name(), {dialect_.insert_returning(table.name(), columns), std::move(fitted)},
          [&](Result& result) { record = result.read(0, id_riadok.type()).as<qint64>(); });
    return record;
}

qint64 Database::update(const QString& table, const Record& values, const Sql& condition) {
    const auto shape = layout(table);
    return write(shape->name(), shape->update_statement(values) + where(condition));
}

qint64 Database::erase(const QString& table, const Sql& condition) {
    return write(lower(table.trimmed()), Sql("DELETE FROM " + quoted(table)) + where(condition));
}

DateTime Database::server_time() {
    return query_value(Sql("SELECT " + dialect_.now())).as<DateTime>();
}

bool Database::has_database(const QString& name) {
    return !query_value(dialect_.find_database(name)).is_null();
}

void Database::create_database(const QString& name) {
    // Run one by one with no transaction around them, since servers refuse CREATE DATABASE inside
    // one.
    for (const Sql& statement : dialect_.create_database(name))
        run(statement);
}

void Database::drop_database(const QString& name) {
    for (const Sql& statement : dialect_.drop_database(name))
        run(statement);
}

std::shared_ptr<Database> Database::snapshot() {
    auto frozen = std::make_shared<Database>(connection_->twin(), dialect_, name_, QString());
    for (const Sql& statement : dialect_.begin_snapshot())
        frozen->run(statement);
    // The transaction was begun by plain statements, so the connection has to be told of it.
    // levels_ stays empty, and in_transaction answers false for a snapshot.
    frozen->connection_->mark_transaction(true);
    return frozen;
}

std::vector<std::shared_ptr<Database>> Database::snapshots(int count, const QString& folder) {
    auto* local = dynamic_cast<SqliteConnection*>(connection_.get());
    // A server or a single reader gets one snapshot and no copy, so callers must go by the size of
    // the answer and not by `count`.
    if (!local || count < 2)
        return {snapshot()};
    std::vector<std::shared_ptr<Database>> frozen;
    for (std::unique_ptr<Connection>& copy : local->copies(count, folder))
        frozen.push_back(std::make_shared<Database>(std::move(copy), dialect_, name_, QString()));
    return frozen;
}

}  // namespace ravik

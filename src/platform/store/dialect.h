#pragma once

#include "platform/store/database.h"

namespace ravik {

/// What an ODBC driver says of a failure.
struct Diagnosis {
    QString state;   ///< SQLSTATE.
    int number = 0;  ///< The server's own.
    QString text;
};

enum class Failure { Other, Duplicate, Reference, Busy, Deadlock, Full, Lost };

/// All that SQLite, PostgreSQL and SQL Server say differently. The base class speaks standard SQL.
/// Tables and columns are passed by their plain names.
class Dialect {
public:
    enum class Family { Sqlite, Postgres, SqlServer };

    virtual ~Dialect() = default;

    static const Dialect& sqlite();
    static const Dialect& postgres();
    static const Dialect& sql_server();
    /// PostgreSQL for a driver that has it in its name; otherwise SQL Server.
    static const Dialect& of_driver(const QString& driver);

    virtual Family family() const = 0;

    // Connecting.
    virtual QString connection_text(const ServerLogin& login) const;
    virtual Sql set_patience(std::chrono::milliseconds patience) const;
    virtual Failure classify(const Diagnosis& diagnosis) const;

    // Queries.
    /// The column `key` is `key_` on a server: in a statement, and back in an answer.
    virtual QString to_engine(const QString& statement) const;
    virtual QString from_engine(const QString& column) const;
    virtual Sql limited(const Sql& select, int rows) const;
    /// One term of an ORDER BY or of an index, with empty dates as the earliest.
    virtual QString order_term(const QString& operand, bool descending, bool is_date) const;
    virtual QString slovak_collation() const = 0;
    /// Reads one row and keeps others from changing it until the transaction ends.
    virtual QString select_for_update(const QString& columns, const QString& table) const = 0;
    /// Inserts one row and answers its record number.
    virtual QString insert_returning(const QString& table, const QStringList& columns) const;
    /// Around an INSERT that brings its own record numbers; empty where nothing is needed.
    virtual Sql before_numbered_insert(const QString& /*table*/) const { return {}; }
    virtual Sql after_numbered_insert(const QString& /*table*/) const { return {}; }
    /// Makes a rebuilt table go on numbering after its highest record.
    virtual Sql resume_numbering(const QString& /*table*/) const { return {}; }
    /// An expression for the server's local date and time.
    virtual QString now() const = 0;
    /// An expression for the count of characters in a text.
    virtual QString length_of(const QString& text) const { return "LENGTH(" + text + ")"; }
    /// For an index's filter, where nothing can be bound.
    virtual QString literal(const Value& value) const;

    // Transactions. An empty statement is not run.
    virtual Sql begin() const { return "BEGIN"; }
    virtual std::vector<Sql> begin_snapshot() const = 0;
    virtual Sql savepoint(const QString& name) const { return Sql("SAVEPOINT " + name); }
    virtual Sql release(const QString& name) const { return Sql("RELEASE SAVEPOINT " + name); }
    virtual Sql roll_back_to(const QString& name) const {
        return Sql("ROLLBACK TO SAVEPOINT " + name);
    }

    // Named locks of a database, held by one connection until it lets them go or ends, whatever
    // its transactions do. Empty where the engine has none.
    /// Takes the lock without waiting: answers 1, or 0 while another connection holds it.
    virtual Sql try_lock(const QString& /*name*/) const { return {}; }
    virtual Sql unlock(const QString& /*name*/) const { return {}; }

    // Structure.
    /// The type, and for all but dates NOT NULL with the empty value as default.
    QString column_definition(const Field& field) const;
    virtual QString type_name(FieldType type) const = 0;
    /// The type of a column of a transfer table, which other installations read back: as such
    /// tables have always been made, and not as `type_name` makes the company's own. Text takes
    /// `collation` where the engine has one.
    virtual QString transfer_type_name(FieldType type, const QString& /*collation*/) const {
        return type_name(type);
    }
    /// Asks for the collation that the server gives text columns; empty where it names none.
    virtual Sql server_collation() const { return {}; }
    virtual QString record_number_type() const = 0;
    /// Whether an index ends in the record number without being told.
    virtual bool indexes_record_number() const { return true; }
    /// A row when there is such an index.
    virtual Sql find_index(const QString& index) const { return find_table(index); }
    virtual std::vector<Sql> index_expressions(const QString& table, const QString& index,
                                               const QStringList& terms) const;
    virtual Sql drop_index(const QString& table, const QString& index) const;
    virtual Sql rename_table(const QString& from, const QString& to) const;
    virtual Sql list_tables() const = 0;
    /// A row when there is such a table.
    virtual Sql find_table(const QString& table) const { return structure_stamp(table); }
    /// One value that changes whenever the table's structure does.
    virtual Sql structure_stamp(const QString& table) const = 0;
    /// The table's columns in order, as rows that `read_column` understands.
    virtual Sql list_columns(const QString& table) const;
    virtual Field read_column(const Record& row) const;

    // Databases of a server. Their names keep their letter case.
    virtual Sql find_database(const QString& name) const;
    virtual std::vector<Sql> create_database(const QString& name) const;
    virtual std::vector<Sql> drop_database(const QString& name) const;

protected:
    /// The schema that holds our tables, as an expression.
    virtual QString own_schema() const { return "current_schema()"; }
};

/// A name in double quotes, with its letter case kept.
QString delimited(const QString& name);
/// A value of an ODBC connection text: in braces when it holds ";", "{" or "}".
QString odbc_value(const QString& value);
/// The host and the port of "host:port"; the port is empty when there is none.
std::pair<QString, QString> split_server(const QString& server);

}  // namespace ravik

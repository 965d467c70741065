/*
 * Says in Transact-SQL what the base class says in standard SQL, through one shared object. Some
 * answers depend on each other: a lock wait that runs out ends in an error that classify knows,
 * snapshots need a setting that create_database makes, and numbered inserts go between an ON and
 * an OFF. Where the engine needs no statement, an empty one is returned, which Database::run
 * skips.
 */
#include "platform/store/dialect.h"

#include <QRegularExpression>

namespace ravik {
namespace {

class SqlServer final : public Dialect {
    Family family() const override { return Family::SqlServer; }

    QString connection_text(const ServerLogin& login) const override {
        // The driver wants a comma before the port, so "db:1433" becomes Server=db,1433. With
        // `trusted` set, user and password are left out; without a database, the login's default
        // one is opened.
        const auto [host, port] = split_server(login.server);
        QString text = "Driver=" + odbc_value(login.driver) +
                       "; Server=" + odbc_value(port.isEmpty() ? host : host + ',' + port);
        text += login.trusted
                    ? ";Trusted_Connection=Yes"
                    : ";uid=" + odbc_value(login.user) + ";pwd=" + odbc_value(login.password);
        return login.database.isEmpty() ? text : text + ";Database=" + odbc_value(login.database);
    }
    Sql set_patience(std::chrono::milliseconds patience) const override {
        // Holds for the connection until it is set again. A wait that exceeds it fails, and
        // classify reports that as Busy.
        return Sql(QString("SET LOCK_TIMEOUT %1").arg(patience.count()));
    }
    Failure classify(const Diagnosis& diagnosis) const override {
        const std::pair<int, Failure> numbers[] = {
            {2601, Failure::Duplicate}, {2627, Failure::Duplicate}, {1505, Failure::Duplicate},
            {547, Failure::Reference},  {1222, Failure::Busy},      {3702, Failure::Busy},
            {1205, Failure::Deadlock},  {1105, Failure::Full},      {9002, Failure::Full},
        };
        for (const auto& [number, failure] : numbers) {
            if (diagnosis.number == number)
                return failure;
        }
        return Dialect::classify(diagnosis);
    }

    Sql limited(const Sql& select, int rows) const override {
        static const QRegularExpression head(R"(^\s*SELECT\s+(DISTINCT\s+)?)",
                                             QRegularExpression::CaseInsensitiveOption);
        QString text = select.text;
        // TOP must follow DISTINCT: for 5 rows, SELECT DISTINCT "a" becomes SELECT DISTINCT TOP 5
        // "a". The number is written into the text, so the bound values keep their places. The
        // text must begin with SELECT, for the pattern finds the place by it.
        return {text.insert(head.match(text).capturedLength(), QString("TOP %1 ").arg(rows)),
                select.values};
    }
    QString slovak_collation() const override { return "Slovak_CS_AS"; }
    QString select_for_update(const QString& columns, const QString& table) const override {
        // UPDLOCK lets others read the row but makes a second request of this kind wait. Outside a
        // transaction the lock would end with the statement.
        return "SELECT " + columns + " FROM " + quoted(table) +
               " WITH (UPDLOCK) WHERE \"id_riadok\" = ?";
    }
    QString insert_returning(const QString& table, const QStringList& columns) const override {
        return QString("INSERT INTO %1 (%2) OUTPUT INSERTED.id_riadok VALUES (%3)")
            .arg(quoted(table), quoted(columns), marks(columns.size()));
    }
    Sql before_numbered_insert(const QString& table) const override {
        // An identity column refuses given numbers until this is on. A session can have it on for
        // one table at a time, so the OFF must follow before another table's turn.
        return Sql("SET IDENTITY_INSERT " + quoted(table) + " ON");
    }
    Sql after_numbered_insert(const QString& table) const override {
        return Sql("SET IDENTITY_INSERT " + quoted(table) + " OFF");
    }
    QString now() const override { return "GETDATE()"; }
    // The procedure answers a lock that it could not take by its status, not by an error.
    Sql try_lock(const QString& name) const override {
        // A timeout of 0 makes the procedure give up at once with a negative status. The session
        // owns the lock, so the end of a transaction does not free it, and unlock has to name the
        // same owner.
        return {"DECLARE @granted INT; EXEC @granted = sp_getapplock @Resource = ?, "
                "@LockMode = N'Exclusive', @LockOwner = N'Session', @LockTimeout = 0; "
                "SELECT CASE WHEN @granted >= 0 THEN 1 ELSE 0 END",
                {name}};
    }
    Sql unlock(const QString& name) const override {
        return {"EXEC sp_releaseapplock @Resource = ?, @LockOwner = N'Session'", {name}};
    }
    QString length_of(const QString& text) const override { return "LEN(" + text + ")"; }
    QString literal(const Value& value) const override {
        // Style 2 reads hex digits without a leading 0x.
        if (value.is(Value::Type::Bytes))
            return "CONVERT(VARBINARY(MAX), '" + value.text() + "', 2)";
        return (value.is(Value::Type::Text) ? "N" : "") + Dialect::literal(value);
    }

    Sql begin() const override { return "BEGIN TRANSACTION"; }
    // The level has to be set before the transaction begins, and the database must allow it, as
    // create_database arranges.
    std::vector<Sql> begin_snapshot() const override {
        // The moment is fixed by the first read of a table.
        return {"SET TRANSACTION ISOLATION LEVEL SNAPSHOT", begin(),
                "SELECT COUNT(*) FROM \"_tags\""};
    }
    Sql savepoint(const QString& name) const override { return Sql("SAVE TRANSACTION " + name); }
    // A savepoint cannot be released here and lasts until the transaction ends.
    Sql release(const QString&) const override { return {}; }
    Sql roll_back_to(const QString& name) const override {
        return Sql("ROLLBACK TRANSACTION " + name);
    }

    /// Texts compare by character code, as in SQLite, whatever the database's own collation.
    QString type_name(FieldType type) const override {
        // read_column has to find the same kinds again: BIT is read as Logical, DATETIME2 as
        // DateTime, and NVARCHAR(MAX) as a memo.
        switch (type.kind) {
        case Kind::Text: return QString("NVARCHAR(%1) COLLATE Latin1_General_BIN2").arg(type.width);
        case Kind::Memo: return "NVARCHAR(MAX) COLLATE Latin1_General_BIN2";
        case Kind::Number: return QString("NUMERIC(%1,%2)").arg(type.width).arg(type.decimals);
        case Kind::Integer: return "INT";
        case Kind::Logical: return "BIT";
        case Kind::Date: return "DATE";
        case Kind::DateTime: return "DATETIME2(0)";
        case Kind::Blob: return "VARBINARY(MAX)";
        }
        Q_UNREACHABLE();
    }
    QString transfer_type_name(FieldType type, const QString& collation) const override {
        switch (type.kind) {
        case Kind::Text:
            return QString("CHAR (%1)").arg(type.width) +
                   (collation.isEmpty() ? QString() : " COLLATE " + collation);
        case Kind::Memo: return "NTEXT";
        case Kind::Number: return QString("NUMERIC (%1,%2)").arg(type.width).arg(type.decimals);
        case Kind::Integer: return "INTEGER";
        case Kind::Logical: return "BIT";
        case Kind::Date:
        case Kind::DateTime: return "DATETIME";
        case Kind::Blob: return "IMAGE";
        }
        Q_UNREACHABLE();
    }
    Sql server_collation() const override {
        return "SELECT  convert(char(50) ,SERVERPROPERTY('collation')) as coll_";
    }
    // Numbers start at 1. The primary key is clustered by default, so other indexes carry it and
    // indexes_record_number can stay true.
    QString record_number_type() const override { return "BIGINT IDENTITY(1,1) PRIMARY KEY"; }
    Sql find_index(const QString& index) const override {
        return {"SELECT 1 FROM sys.indexes WHERE name = ?", {index}};
    }
    /// Only columns can be indexed, but the server finds a computed one by its expression.
    std::vector<Sql> index_expressions(const QString& table, const QString& index,
                                       const QStringList& terms) const override {
        std::vector<Sql> statements;
        QStringList columns;
        for (const QString& term : terms) {
            // The index "ix" over two terms gets the columns ix_0 and ix_1. Statements of their
            // own add them before the index that names them.
            columns << index + '_' + QString::number(columns.size());
            statements.emplace_back("ALTER TABLE " + quoted(table) + " ADD " +
                                    quoted(columns.back()) + " AS " + term);
        }
        statements.emplace_back("CREATE INDEX " + quoted(index) + " ON " + quoted(table) + " (" +
                                quoted(columns) + ")");
        return statements;
    }
    Sql drop_index(const QString& table, const QString& index) const override {
        return Sql("DROP INDEX " + quoted(index) + " ON " + quoted(table));
    }
    Sql rename_table(const QString& from, const QString& to) const override {
        // The procedure parses the old name but takes the new one literally, so quotes around the
        // new one would become part of it.
        return {"EXEC sp_rename ?, ?", {quoted(from), to}};
    }
    Sql list_tables() const override { return "SELECT name FROM sys.tables"; }
    Sql structure_stamp(const QString& table) const override {
        // OBJECT_ID is null for a missing table, so no row comes back, and find_table can use the
        // same query.
        return {
            "SELECT CONVERT(VARCHAR(30), modify_date, 126) FROM sys.objects WHERE object_id = OBJECT_ID(?)",
            {quoted(table)}};
    }
    QString own_schema() const override { return "SCHEMA_NAME()"; }

    Sql find_database(const QString& name) const override {
        return {"SELECT 1 FROM sys.databases WHERE name = ?", {name}};
    }
    std::vector<Sql> create_database(const QString& name) const override {
        return {Sql("CREATE DATABASE " + delimited(name)),
                Sql("ALTER DATABASE " + delimited(name) + " SET ALLOW_SNAPSHOT_ISOLATION ON")};
    }
    std::vector<Sql> drop_database(const QString& name) const override {
        // Fails while a connection is using the database, which classify reports as Busy.
        return {Sql("DROP DATABASE " + delimited(name))};
    }
};

}  // namespace

const Dialect& Dialect::sql_server() {
    // Database keeps only a reference to its dialect, so the object has to last as long as the
    // program.
    static const SqlServer dialect;
    return dialect;
}

}  // namespace ravik

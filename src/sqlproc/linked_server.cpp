/*
 * Lets statements on the company's connection reach tables in another database, with one
 * implementation for SQL Server and one for PostgreSQL. `LinkedServer::on` picks by dialect;
 * `create` then sets the link up, and `remote_table` gives the name that ordinary statements use.
 * The objects themselves live in the database server, not in these classes, which hold just a
 * reference to the company's database. So a link outlasts the program and is found again by the
 * name derived from its `LinkTarget`.
 */
#include "sqlproc/linked_server.h"

#include "platform/core/text.h"
#include "platform/store/dialect.h"

#include <QCryptographicHash>

namespace ravik {

// "a]b" becomes "[a]]b]"; undoubled, the inner bracket would end the name early.
QString bracketed(const QString& name) {
    return '[' + QString(name).replace("]", "]]") + ']';
}

namespace {

/// The options that every linked server gets, in this order.
constexpr std::pair<const char*, const char*> server_options[] = {
    {"collation compatible", "false"},
    {"data access", "true"},
    {"dist", "false"},
    {"pub", "false"},
    {"rpc", "true"},
    {"rpc out", "true"},
    {"sub", "false"},
    {"connect timeout", "0"},
    {"collation name", nullptr},
    {"lazy schema validation", "false"},
    {"query timeout", "0"},
    {"use remote collation", "true"},
};

// The link's name is the server alone, so two databases on one server share a link, and creating
// it for one replaces the login for the other as well.
class SqlServerLink final : public LinkedServer {
public:
    explicit SqlServerLink(Database& company) : LinkedServer(company) {}

    // Dropping first makes this repeatable, as sp_addlinkedserver refuses a name that exists. With
    // the product 'SQL Server', the link's name is also the network name that is connected to.
    void create(const LinkTarget& target) override {
        drop(target);
        company_.execute(Sql("EXEC sp_addlinkedserver @server = ?, @srvproduct = N'SQL Server'",
                             {target.server}));
        // A NULL local login makes the mapping apply to all local logins. Without a user, the
        // default mapping that sp_addlinkedserver makes stays, and logins go across as themselves.
        if (!target.user.isEmpty())
            company_.execute(Sql("EXEC sp_addlinkedsrvlogin @rmtsrvname = ?, @useself = 'false', "
                                 "@locallogin = NULL, @rmtuser = ?, @rmtpassword = ?",
                                 {target.server, target.user, target.password}));
        // The option without a value, "collation name", is sent as NULL, not as an empty string.
        for (const auto& [option, value] : server_options)
            company_.execute(Sql("EXEC sp_serveroption @server = ?, @optname = ?, @optvalue = ?",
                                 {target.server, option, value ? Value(value) : Value()}));
    }

    // Server 0 is the local server's own entry, which must not be dropped even if the target has
    // its name. Without 'droplogins' the procedure fails while login mappings remain.
    void drop(const LinkTarget& target) override {
        if (company_
                .query_value(Sql("SELECT COUNT(*) FROM sys.servers WHERE name = ? AND "
                                 "server_id <> 0",
                                 {target.server}))
                .as<int>() > 0)
            company_.execute(
                Sql("EXEC sp_dropserver @server = ?, @droplogins = 'droplogins'", {target.server}));
    }

    // sp_testlinkedserver reports failure by raising an error, so returning normally is the answer
    // yes.
    bool test(const LinkTarget& target) override {
        try {
            company_.execute(Sql("EXEC sys.sp_testlinkedserver " + bracketed(target.server)));
            return true;
        } catch (const StoreError&) {
            return false;
        }
    }

    // Principal 0 is the mapping for all local logins. Where logins go across as themselves the
    // remote name is NULL, which counts as no other login.
    bool maps_another_login(const LinkTarget& target) override {
        const Value mapped = company_.query_value(
            Sql("SELECT l.remote_name FROM sys.linked_logins l JOIN sys.servers s ON "
                "s.server_id = l.server_id WHERE s.name = ? AND l.local_principal_id = 0",
                {target.server}));
        return !mapped.is_null() && mapped.as<QString>() != target.user;
    }

    // Gives a four-part name such as [srv].[db].dbo.[zakazka]; the schema is fixed to dbo.
    QString remote_table(const LinkTarget& target, const QString& table) const override {
        return bracketed(target.server) + '.' + bracketed(target.database) + ".dbo." +
               bracketed(table);
    }

    // The remote server's own program keeps them: a customer's server folds them itself.
    void refold(const LinkTarget&, const QString&) override {}

    // A distributed transaction needs a coordinator that a customer's server may not run.
    bool joins_transactions() const override { return false; }
    // Where one is run, a write through the link in a transaction needs the whole transaction
    // ended by any error, and it can hold no savepoint.
    Sql before_transaction() const override { return "SET XACT_ABORT ON"; }
    // The setting belongs to the session and would otherwise also govern the connection's later
    // statements.
    Sql after_transaction() const override { return "SET XACT_ABORT OFF"; }
    bool keeps_savepoints() const override { return false; }
};

// The foreign server and the schema with its tables share one name, so creating and dropping must
// treat both.
class PostgresLink final : public LinkedServer {
public:
    explicit PostgresLink(Database& company) : LinkedServer(company) {}

    // The order matters: the import connects to the remote side, so it needs the server, the login
    // mapping and the schema to be there. Tables are imported as they are at this moment; a table
    // or column added remotely later appears only after the link is created again.
    void create(const LinkTarget& target) override {
        company_.execute("CREATE EXTENSION IF NOT EXISTS postgres_fdw");
        drop(target);
        const auto [host, port] = split_server(target.server);
        QString options = "host " + literal(host) + ", dbname " + literal(target.database);
        // Left out when empty, so that the default port applies.
        if (!port.isEmpty())
            options += ", port " + literal(port);
        const QString name = link_name(target);
        company_.execute(Sql("CREATE SERVER " + name +
                             " FOREIGN DATA WRAPPER postgres_fdw OPTIONS (" + options + ")"));
        QString login;
        if (!target.user.isEmpty())
            login = " OPTIONS (user " + literal(target.user) + ", password " +
                    literal(target.password) + ")";
        // Made even without a user, then with no options; PUBLIC covers the local roles that have
        // no mapping of their own.
        company_.execute(Sql("CREATE USER MAPPING FOR PUBLIC SERVER " + name + login));
        company_.execute(Sql("CREATE SCHEMA " + name));
        // With their defaults, so that a row inserted through the link gets what the remote store
        // would give the columns it leaves out.
        company_.execute(Sql("IMPORT FOREIGN SCHEMA public FROM SERVER " + name + " INTO " + name +
                             " OPTIONS (import_default 'true')"));
        // What the remote store numbers and keeps itself is left to it: a row inserted through
        // the link would otherwise bring a NULL record number.
        company_.execute(Sql("CREATE FOREIGN TABLE " + name +
                             ".ravik_link_columns (table_schema text, table_name text, "
                             "column_name text, is_identity text) SERVER " +
                             name +
                             " OPTIONS (schema_name 'information_schema', table_name 'columns')"));
        company_.execute(Sql(
            "DO $body$ DECLARE c record; BEGIN FOR c IN SELECT table_name, column_name FROM " +
            name +
            ".ravik_link_columns WHERE table_schema = 'public' AND is_identity = 'YES' LOOP "
            "EXECUTE format('ALTER FOREIGN TABLE %I.%I DROP COLUMN IF EXISTS %I', " +
            literal(raw_name(target)) + ", c.table_name, c.column_name); END LOOP; END $body$"));
        // Something to ask for whatever the remote database holds.
        company_.execute(Sql("CREATE FOREIGN TABLE " + name + ".ravik_link_test () SERVER " + name +
                             " OPTIONS (schema_name 'pg_catalog', table_name 'pg_am')"));
    }

    // CASCADE takes the foreign tables along with the schema, and the login mapping along with the
    // server; either would otherwise block its drop.
    void drop(const LinkTarget& target) override {
        const QString name = link_name(target);
        company_.execute(Sql("DROP SCHEMA IF EXISTS " + name + " CASCADE"));
        company_.execute(Sql("DROP SERVER IF EXISTS " + name + " CASCADE"));
    }

    // A foreign table without columns can still be read, which needs a working connection. The
    // rows themselves are ignored.
    bool test(const LinkTarget& target) override {
        try {
            company_.query(Sql("SELECT 1 FROM " + link_name(target) + ".ravik_link_test"), 1);
            return true;
        } catch (const StoreError&) {
            return false;
        }
    }

    bool maps_another_login(const LinkTarget& target) override {
        const Records mapped = company_.query(
            Sql("SELECT array_to_string(umoptions, ',') FROM pg_user_mappings WHERE srvname = ?",
                {raw_name(target)}));
        if (mapped.empty())
            return false;
        // Whole entries are compared: with "user=anna" mapped, a target user "ann" is not
        // contained and counts as another login.
        const QStringList options = mapped.front().value_at(0).as<QString>().split(',');
        return !options.contains("user=" + target.user);
    }

    QString remote_table(const LinkTarget& target, const QString& table) const override {
        return link_name(target) + '.' + quoted(table);
    }

    // The column "_upper_nazov" is set to UPPER of "nazov". The backslashes in the pattern matter,
    // as a bare underscore in LIKE matches any character.
    void refold(const LinkTarget& target, const QString& table) override {
        const Records hidden = company_.query(
            Sql("SELECT column_name FROM information_schema.columns WHERE table_schema = ? AND "
                "table_name = ? AND (column_name LIKE '\\_upper\\_%' OR column_name LIKE "
                "'\\_plain\\_%')",
                {raw_name(target), table}));
        const QString remote = remote_table(target, table);
        for (const Record& row : hidden) {
            const QString twin = row.value_at(0).as<QString>();
            const bool folded = twin.startsWith("_upper_");
            // Both prefixes are seven characters long, so one cut serves "_upper_" and "_plain_"
            // alike; a prefix of another length would need its own.
            const QString column = quoted(twin.mid(QString("_upper_").size()));
            const QString value = folded ? "UPPER(" + column + ")" : plain_upper_sql(column);
            // The IS NULL test catches rows whose hidden column was never filled, since NULL <>
            // value is not true. Rows already right are not rewritten.
            company_.execute(Sql(QString("UPDATE %1 SET %2 = %3 WHERE %2 IS NULL OR %2 <> %3")
                                     .arg(remote, quoted(twin), value)));
        }
    }

    // postgres_fdw commits or rolls back its remote transaction together with the local one.
    bool joins_transactions() const override { return true; }
    bool keeps_savepoints() const override { return true; }

private:
    QString literal(const QString& value) const { return company_.dialect().literal(value); }
    /// One link for each host and database, named so that no two meet: the readable part alone
    /// would give "a-b" and "a_b" one link, and so one side the other's tables.
    static QString raw_name(const LinkTarget& target) {
        // Server "srv-1:5433" with database "Data" gives "srv_1_5433_data". Letters beyond ASCII
        // are replaced too, so a character is one byte.
        QString plain = lower(target.server + "_" + target.database);
        for (QChar& c : plain)
            if (!c.isLetterOrNumber() || c.unicode() > 127)
                c = '_';
        // Hashed before lowering and replacing, with a line break between the parts, so that "a_b"
        // with "c" differs from "a" with "b_c". The name has at most 4 + 32 + 1 + 12 = 49 bytes,
        // within PostgreSQL's limit of 63. Changing this scheme would leave existing links
        // unfound.
        const QByteArray whole = (target.server + '\n' + target.database).toUtf8();
        return "web_" + plain.left(32) + "_" +
               QString(QCryptographicHash::hash(whole, QCryptographicHash::Sha1).toHex().left(12));
    }
    // For use inside statements; catalogue lookups compare with the raw name instead.
    static QString link_name(const LinkTarget& target) { return delimited(raw_name(target)); }
};

}  // namespace

// Never returns null: SQLite, which has no such link, ends in the throw. The result refers to
// `company`, which must outlive it.
std::unique_ptr<LinkedServer> LinkedServer::on(Database& company) {
    switch (company.dialect().family()) {
    case Dialect::Family::SqlServer: return std::make_unique<SqlServerLink>(company);
    case Dialect::Family::Postgres: return std::make_unique<PostgresLink>(company);
    case Dialect::Family::Sqlite: break;
    }
    throw StoreError("Prepojenie na iný databázový server je možné len z firmy na serveri.");
}

}  // namespace ravik

#pragma once

#include "platform/store/database.h"

#include <memory>

namespace ravik {

/// A remote database as a link reaches it.
struct LinkTarget {
    QString server;  ///< "host" or "host:port"; on SQL Server also the link's name.
    QString database;
    QString user;  ///< Empty: each local login is itself on the remote side.
    QString password;
};

/// A remote database that the company's server reaches, so that one statement can read the
/// company's tables and write the remote ones. On SQL Server it is a linked server, an object of
/// the whole server named after the remote server; on PostgreSQL a foreign server of
/// `postgres_fdw` with one link for each host and database, whose tables appear in a schema of the
/// link's name. Names and values that cannot be parameters are quoted and escaped.
class LinkedServer {
public:
    virtual ~LinkedServer() = default;

    /// For the dialect of the company's database.
    static std::unique_ptr<LinkedServer> on(Database& company);

    /// Drops a link of that name with its login mappings, creates it afresh and maps every local
    /// login to `target`'s. Throws the store's errors.
    virtual void create(const LinkTarget& target) = 0;
    /// Drops it, if it is there. Throws the store's errors.
    virtual void drop(const LinkTarget& target) = 0;
    /// Whether the remote side answers through the link.
    virtual bool test(const LinkTarget& target) = 0;
    /// Whether the link exists and maps the local logins to another remote login than `target`'s.
    virtual bool maps_another_login(const LinkTarget& target) = 0;
    /// The remote table, named for a statement on the company's connection.
    virtual QString remote_table(const LinkTarget& target, const QString& table) const = 0;
    /// Brings the hidden columns of the remote table's case-blind tags and searched columns up to
    /// date after rows were written through the link, as `Database::refold` does for the
    /// company's own. Throws the store's errors.
    virtual void refold(const LinkTarget& target, const QString& table) = 0;
    /// Whether a local transaction also covers what a statement writes through the link.
    virtual bool joins_transactions() const = 0;
    /// What a connection must be told before a transaction that writes through the link.
    virtual Sql before_transaction() const { return {}; }
    /// What puts the connection back as it was after that transaction.
    virtual Sql after_transaction() const { return {}; }
    /// Whether a savepoint can be taken in a transaction that writes through the link.
    virtual bool keeps_savepoints() const = 0;

protected:
    explicit LinkedServer(Database& company) : company_(company) {}
    Database& company_;
};

/// A name in square brackets, with a closing bracket doubled.
QString bracketed(const QString& name);

}  // namespace ravik

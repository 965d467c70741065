#pragma once

#include <QString>
#include <chrono>
#include <memory>

namespace ravik {

class Database;

// Locks hold among all connections to a database, and end at the latest with their process.

/// Keeps the cursors of every other connection off a table. Throws `InUse` when one is open.
class ExclusiveUse {
public:
    ExclusiveUse(Database& database, const QString& table);
    ~ExclusiveUse();
    Q_DISABLE_COPY_MOVE(ExclusiveUse)

private:
    std::shared_ptr<Database> database_;
    QString table_;
};

/// Lets one connection at a time into a step. Throws `InUse` when its patience runs out.
class NamedLock {
public:
    NamedLock(Database& database, const QString& name,
              std::chrono::milliseconds patience = std::chrono::seconds(20));
    ~NamedLock();
    Q_DISABLE_COPY_MOVE(NamedLock)

private:
    std::shared_ptr<Database> database_;
    QString name_;
};

}  // namespace ravik

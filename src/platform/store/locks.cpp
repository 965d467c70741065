/*
 * Holds locks for as long as an object lives, by taking an entry in the database's lock table in
 * the constructor and releasing it in the destructor. Both classes share ownership of the
 * database, so it outlives the lock.
 */
#include "platform/store/locks.h"

#include "platform/core/clock.h"
#include "platform/store/database.h"
#include "platform/store/table_locks.h"

namespace ravik {

using Mode = ByteLocks::Mode;

ExclusiveUse::ExclusiveUse(Database& database, const QString& table)
    : database_(database.shared_from_this()), table_(table) {
    // After a throw here the destructor does not run, so nothing is released that was not taken.
    if (!database.locks_->take(table, 0, Mode::Exclusive))
        throw InUse(QString("S tabuľkou %1 pracuje iný používateľ.").arg(table));
}

ExclusiveUse::~ExclusiveUse() {
    database_->locks_->release(table_, 0, Mode::Exclusive);
}

// The prefix keeps these names apart from table names.
NamedLock::NamedLock(Database& database, const QString& name, std::chrono::milliseconds patience)
    : database_(database.shared_from_this()), name_("lock:" + name) {
    SystemClock clock;  // The holder is another process, so only real time helps.
    const auto deadline = clock.uptime() + patience;
    while (!database.locks_->take(name_, 0, Mode::Exclusive)) {
        // Checked after a failed try, so zero patience still tries once.
        if (clock.uptime() >= deadline)
            throw InUse(QString("Zámok %1 drží iný používateľ.").arg(name));
        clock.pause(std::chrono::milliseconds(2));
    }
}

NamedLock::~NamedLock() {
    database_->locks_->release(name_, 0, Mode::Exclusive);
}

}  // namespace ravik

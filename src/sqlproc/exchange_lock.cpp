/*
 * Takes a named database lock on construction and gives it back on destruction, while
 * lock_exchange picks the database, turns a failed or refused attempt into a message and hands the
 * caller either a held lock to own or a null pointer.
 */
#include "sqlproc/exchange_lock.h"

#include "platform/store/dialect.h"

namespace ravik {

ExchangeLock::ExchangeLock(Database& database, const QString& name)
    : database_(database), name_(name) {
    const Sql take = database.dialect().try_lock(name);
    // An empty statement from the dialect counts as held: held_ is true, but locks_ stays false,
    // so the destructor has nothing to unlock.
    held_ = take.is_empty() || database.query_value(take).as<int>() == 1;
    locks_ = held_ && !take.is_empty();
}

ExchangeLock::~ExchangeLock() {
    if (!locks_)
        return;
    // An Error that left a destructor would end the program, so it stops here.
    try {
        database_.query(database_.dialect().unlock(name_));
    } catch (const Error&) {
        // A connection that cannot let go has lost the lock with itself.
    }
}

std::unique_ptr<ExchangeLock> lock_exchange(const Context& context, Sqlweb* peer_connection,
                                            Database& company, const QString& name,
                                            const QString& busy, const QString& title) {
    std::unique_ptr<ExchangeLock> lock;
    try {
        Database* peer = peer_connection ? peer_connection->database() : nullptr;
        lock = std::make_unique<ExchangeLock>(peer ? *peer : company, name);
    } catch (const Error& error) {
        context.dialogs.stop("Chyba pri pripojení na web server, aktualizácia sa neuskutoční\n" +
                                 error.text(),
                             "Pripojenie k web serveru");
        return nullptr;
    }
    if (!lock->held()) {
        context.dialogs.stop(busy, title);
        return nullptr;
    }
    return lock;
}

}  // namespace ravik

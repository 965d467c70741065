/*
 * Marks a login as alive by a lock on its row in the register. The constructor takes over a
 * matching row that nobody holds or appends a new one, and keeps it locked; `rows_held_by_others`
 * tries the locks and reports the rows that refuse. Both work under the same named lock, so a row
 * just appended is not probed before its owner has locked it.
 */
#include "frame/login_register.h"

#include "platform/os/secrets.h"
#include "platform/store/locks.h"
#include "schema/frame_tables.h"

namespace ravik {
namespace {

Record columns_of(const Cursor& table, const Record& values) {
    Record known;
    for (const Cell& cell : values.cells())
        if (table.has(cell.name()))
            known.set(cell);
    return known;
}

}  // namespace

LoginRegister::LoginRegister(Database& program, const Record& login)
    : row_(program, userlog::table, {.buffering = Buffering::None}) {
    // A new row is unlocked for a moment, in which nobody else may try its lock.
    const NamedLock alone{program, userlog::table};
    if (take_left_row(login))
        return;
    row_.append(columns_of(row_, login));
    if (!row_.lock())
        throw InUse("Záznam o prihlásení sa nepodarilo zamknúť.");
}

bool LoginRegister::take_left_row(const Record& login) {
    using namespace userlog;
    Sql same_login;
    for (const auto* column : {&username, &apl, &machine, &firma}) {
        const int width = row_.structure().field(column->name()).type.width;
        // The login's values are cut to the column's width, as a longer name could not match what
        // the column holds: with a width of 10, only the first 10 characters are compared.
        same_login = same_login && column->equals_trimmed(login.get(*column).left(width));
    }
    // A row deleted by `log_out` may be taken over as well, and is recalled below.
    row_.show_deleted(true);
    row_.restrict_to(same_login);
    for (Cursor& left : row_) {
        // A lock that fails means the row is still in use, perhaps by a second session of the same
        // user, so the search goes on.
        if (left.lock()) {
            if (left.is_deleted())
                left.recall();
            update(login);
            return true;
        }
    }
    return false;
}

void LoginRegister::update(const Record& values) {
    row_.set(columns_of(row_, values));
}

void LoginRegister::log_out() {
    // Deleted while still locked, so nobody can take the row over between the two steps.
    row_.remove();
    row_.unlock_all();
}

Records rows_held_by_others(Database& program, qint64 own_record) {
    const NamedLock alone{program, userlog::table};
    Records held;
    for (Cursor logins{program, userlog::table}; Cursor & login : logins) {
        if (login.record() == own_record)
            continue;
        // The lock is only a probe: a row that yields it was left behind, so it is released at
        // once and not reported.
        if (login.lock())
            login.unlock();
        else
            held.push_back(login.to_record());
    }
    return held;
}

QString new_identifier() {
    return '_' + random_code(9);
}

}  // namespace ravik

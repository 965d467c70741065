#pragma once

// Changes of single rows of the registers, as an administrator makes them in a window. Each reads
// the register, changes it and writes it under the lock that `add_user` and `add_company` hold, so
// that two administrators lose no change. Bad input is thrown before anything is written.

#include "install/registers.h"

namespace ravik {

/// The user's own columns; the login name stays, and so does the password unless `changes` holds a
/// new one as it was typed. `is_administrator` sets the level in the service program. Refuses to
/// leave the register without an administrator.
void change_user(Startapp& oapp, const QString& login, Record changes, bool is_administrator);
/// Refuses the user who is logged in here, and the last administrator.
void remove_user(Startapp& oapp, const QString& login);

/// The name, the logins that may open it and the place in lists; the folder and the server stay.
void change_company(Startapp& oapp, const QString& folder, const Record& changes);
/// Takes the company out of the register; its folder and data stay where they are. Refuses the
/// company that is open here.
void unregister_company(Startapp& oapp, const QString& folder);

}  // namespace ravik

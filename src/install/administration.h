#pragma once

// What an administrator does to an installation, from the command line or from a window. Bad input
// is thrown before anything changes. An answer of false has been explained through `oapp.dialogs`.

#include "install/index.h"
#include "install/login_check.h"

namespace ravik {

/// The application that users are given, and administrators administer.
inline const QString service_application = "V";

/// Gives the program folder its key and its tables, or completes them.
void initialise_installation(Startapp& oapp);
/// Brings the installation's own tables, those of the program folder, to the structures of this
/// build; the companies' tables stay as they are.
void upgrade_installation(Startapp& oapp);
/// Throws unless this system account can read the key of an existing installation in
/// `program_folder`. Asked before the settings are read, so that an account refused is told once,
/// and not again for every secret of the settings.
void require_trusted_account(const QString& program_folder);

/// Throws `NotFound`.
Record registered_company(Startapp& oapp, const QString& folder);

/// Installs and registers a company, given as its row of the register. A folder that holds local
/// data already is upgraded. `driver`, when given, becomes the installation's ODBC driver.
bool add_company(Startapp& oapp, const Record& company, const QString& driver = {});
/// Brings a registered company, and the program folder, to the structures of this build.
bool upgrade_company(Startapp& oapp, const QString& folder);
/// Packs a registered company's tables and rebuilds their tags.
std::vector<Index::Result> reindex_company(Startapp& oapp, const QString& folder);

/// Registers a user, given as a row of the register with the password as it was typed. Without
/// `pristup` the user gets the service application.
void add_user(Startapp& oapp, Record user, bool is_administrator);
/// The empty password lets the user in without one.
void set_password(Startapp& oapp, const QString& login, const QString& password);

/// `import_table` into the table's home: the open company, or without one the program folder.
/// Throws for a table that belongs to the other.
qint64 import_file(Startapp& oapp, const QString& table, const QString& path);

}  // namespace ravik

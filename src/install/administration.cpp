/*
 * Installs, upgrades and reindexes companies, adds users and sets their passwords, and renews the
 * program folder's own tables. Changes to the registers share one pattern: take `RegisterLock`,
 * read the whole list, change it in memory and write it back whole. Companies are installed and
 * upgraded through `build`, which picks the installer's method by where the data lives. A new
 * company enters the register only after its build has succeeded.
 */
#include "install/administration.h"

#include "frame/opendbf.h"
#include "frame/startapp.h"
#include "install/o_instalaciafirmy.h"
#include "install/predlohy.h"
#include "install/settings_editing.h"
#include "install/table_import.h"
#include "platform/core/text.h"
#include "platform/os/files.h"
#include "platform/store/locks.h"
#include "schema/environment.h"
#include "schema/table_lists.h"

#include <QDir>

namespace ravik {
namespace {

/// Folders that the program folder has for itself.
const QStringList reserved_folders{"PROFILY", "HWPROFILY", "UPDATE",  "INSTTEMPJ", "INSTTEMPP",
                                   "FORMS",   "ZOSTAVY",   "OBRAZKY", "HTMHELP"};

/// Held from reading a register to writing it, so that two administrators lose no change.
class RegisterLock : NamedLock {
public:
    // One lock name serves companies and users alike, so adding a user also waits for a company
    // that is being added. It must be a named local: a temporary would be gone before the list is
    // read.
    explicit RegisterLock(Startapp& oapp) : NamedLock(oapp.program_database(), "registers") {}
};

// A field that is missing from the row passes unchecked; only the values present are measured.
void require_rooms(const Record& row, const Fields& fields) {
    for (const Field& field : fields) {
        if (row.has(field.name))
            require_room(field, row.value(field.name));
    }
}

void require_plain_name(const QString& name, const char* what) {
    if (!is_safe_name(name) || name != name.trimmed() || name.contains(','))
        throw BadValue(QString("„%1“ nemôže byť %2.").arg(name, what));
}

void check_new_company(Startapp& oapp, const Record& company) {
    const QString folder = company.get(firmy::adresar);
    require_rooms(company, firmy::fields());
    require_plain_name(folder, "adresár firmy");
    const QString path = path_inside(oapp.program_folder(), folder);
    // Letter case is ignored, so "zostavy" is refused like "ZOSTAVY". A plain file of that name is
    // refused too, while an existing folder goes on to the checks below.
    if (reserved_folders.contains(folder, Qt::CaseInsensitive) || file_exists(path))
        throw BadValue(QString("Názov %1 patrí programu.").arg(folder));
    if (is_blank(company.get_or(firmy::firma, {})))
        throw BadValue("Firma musí mať názov.");
    if (Registers(oapp).find_company(folder))
        throw BadValue(QString("Firma %1 už existuje.").arg(folder));
    // Or its data would be split between the folder and the server.
    if (firmy::is_on_server(company) && Database::exists_in(path) &&
        oapp.database_in(path)->has_table(dabacis::table))
        throw BadValue(QString("Adresár %1 obsahuje údaje lokálnej firmy.").arg(folder));
}

/// Installs or upgrades, and shows the reason that the run has left to its caller.
bool build(Startapp& oapp, const CompanyFacts& company, bool is_new) {
    const QString folder = path_inside(oapp.program_folder(), company.caktfirma);
    O_instalaciafirmy installation(oapp, oapp.dialogs, oapp.progress);
    installation.server = company;
    // Local data go to `instaluj` whether new or not; a server company has one method to install
    // it and another to upgrade it.
    const bool is_built = !company.lsql ? installation.instaluj(folder, !is_new)
                          : is_new      ? installation.instalsql(folder)
                                        : installation.instalsql_check(folder);
    if (!is_built && !installation.text_chyby.isEmpty())
        oapp.dialogs.stop(installation.text_chyby);
    return is_built;
}

void complete_program_tables(Startapp& oapp) {
    Database& database = oapp.program_database();
    // Covers the drops as well as the remaking, so that the lists are not committed as missing.
    Transaction completing(database);
    // These only repeat the declarations, so they are made anew.
    for (const char* list : {datazal::table, datakfg::table, master_proc::table}) {
        if (database.has_table(list))
            database.drop_table(list);
    }
    predlohy(database, Home::Program);
    completing.commit();
}

}  // namespace

void initialise_installation(Startapp& oapp) {
    // The folder comes first, as the key and the tables are kept in it.
    make_folder(oapp.program_folder());
    oapp.key();
    complete_program_tables(oapp);
}

void upgrade_installation(Startapp& oapp) {
    complete_program_tables(oapp);
}

void require_trusted_account(const QString& program_folder) {
    const QString key = Startapp::key_path_in(program_folder);
    // A missing key file is told apart from one that cannot be opened: the first gets a message
    // naming the command that creates an installation, the second is left to `SecretKey::open`,
    // called here only for what it throws.
    if (!file_exists(key))
        throw FileError(QString("V adresári %1 nie je inštalácia; založí ju príkaz „ravik init“.")
                            .arg(QFileInfo(key).path()));
    SecretKey::open(key);
}

Record registered_company(Startapp& oapp, const QString& folder) {
    if (const auto company = Registers(oapp).find_company(folder))
        return *company;
    throw NotFound(QString("Firma %1 neexistuje.").arg(folder));
}

bool add_company(Startapp& oapp, const Record& company, const QString& driver) {
    const Registers registers(oapp);
    // Taken before the list is read, as `poradie` is counted from it: with 3 companies registered,
    // the new one gets 4.
    const RegisterLock lock(oapp);
    Records companies = registers.nacitajzoznam();
    Record row{{firmy::druh, "P"},     {firmy::poradie, static_cast<int>(companies.size()) + 1},
               {firmy::nsql, 0},       {firmy::sqlserver, ""},
               {firmy::sqluser, ""},   {firmy::sqlpass, ""},
               {firmy::sqlprip, false}};
    row.merge(company);
    check_new_company(oapp, row);

    const QString folder = path_inside(oapp.program_folder(), row.get(firmy::adresar));
    // Noted before the build, which may create the folder. When the build answers false, only a
    // folder that was not there before is removed, and an earlier one keeps its contents.
    const bool had_folder = folder_exists(folder);
    if (had_folder)
        row.set(firmy::adresar,
                QDir(folder).dirName());  // As it is spelled, for it names the database.
    const QString old_driver = oapp.settings[e_sqldriver];
    // Set in memory for the build to use, and put back if that answers false; the settings file
    // gets it only after success.
    if (!driver.isEmpty())
        oapp.settings.set(e_sqldriver, driver);
    if (!build(oapp, facts_of(row), true)) {
        oapp.settings.set(e_sqldriver, old_driver);
        if (!had_folder)
            remove_folder(folder);
        return false;
    }

    if (!driver.isEmpty())
        change_settings(oapp, settings_file("ravikini"), {{e_sqldriver.name, driver}},
                        oapp.program_folder());
    // So that a new company's sheets and receipts bear its name before its details are filled in.
    if (!had_folder && !row.get(firmy::firma).trimmed().isEmpty())
        change_settings(oapp, settings_file("firmaini"), {{f_nazov.name, row.get(firmy::firma)}},
                        folder);
    // The row is added last, so that a company is listed only once its tables stand.
    companies.push_back(row);
    registers.zapiszoznam(companies);
    return true;
}

bool upgrade_company(Startapp& oapp, const QString& folder) {
    const CompanyFacts company = facts_of(registered_company(oapp, folder));
    // Or an empty company would take the place of one whose disk is not mounted.
    const QString path = path_inside(oapp.program_folder(), company.caktfirma);
    if (!folder_exists(path))
        throw FileError(QString("Adresár firmy %1 neexistuje.").arg(company.caktfirma));
    // Nor would an emptied or foreign database be filled with empty tables.
    if (company.lsql || Database::exists_in(path))
        require_company_tables(company.lsql ? *oapp.server_database(company, company.caktfirma)
                                            : *oapp.database_in(path));
    if (!build(oapp, company, false))
        return false;
    // The program's tables follow only after the company's own; when the build answers false they
    // are left alone.
    complete_program_tables(oapp);
    return true;
}

std::vector<Index::Result> reindex_company(Startapp& oapp, const QString& folder) {
    const CompanyFacts company = facts_of(registered_company(oapp, folder));
    const QString path = path_inside(oapp.program_folder(), company.caktfirma);
    // Kept in a local, as `Index` works on the database behind it until the tags are rebuilt.
    const auto database =
        company.lsql ? oapp.server_database(company, company.caktfirma) : oapp.database_in(path);
    auto results = Index(*database, oapp.progress).preindexuj();
    if (results.empty())
        throw NotFound(
            QString("Firma %1 nemá zoznam indexov; vytvorí ho inovácia štruktúr.").arg(folder));
    return results;
}

void add_user(Startapp& oapp, Record user, bool is_administrator) {
    using namespace uzivatel;
    const QString login = user.get(username);
    require_rooms(user, fields());
    require_plain_name(login, "prihlasovacie meno");
    if (!user.has(pristup))
        user.set(pristup, service_application);
    // Set for the service application even when the row came with a `pristup` of its own.
    set_access_level(user, service_application,
                     is_administrator ? administrator_level : ordinary_level);

    Registers registers(oapp);
    const RegisterLock lock(oapp);
    Records users = registers.nacitajuser();
    // Looked up under the lock, or two administrators could both find the login free and both add
    // it.
    if (find_user(users, login))
        throw BadValue(QString("Používateľ %1 už existuje.").arg(login));
    users.push_back(std::move(user));
    registers.zapisuser(std::move(users));
}

void set_password(Startapp& oapp, const QString& login, const QString& password) {
    require_room(uzivatel::heslo, password);
    Registers registers(oapp);
    const RegisterLock lock(oapp);
    Records users = registers.nacitajuser();
    // Points into `users`, so it must not be used once the list has been moved into `zapisuser`.
    Record* user = find_user(users, login);
    if (!user)
        throw NotFound(QString("Používateľ %1 neexistuje.").arg(login));
    user->set(uzivatel::heslo, password);
    registers.zapisuser(std::move(users));
}

qint64 import_file(Startapp& oapp, const QString& table, const QString& path) {
    const TableDeclaration* declared = catalogue().find_table(table);
    // A table that is not declared goes to the database that `sqlhndl` gives, without the check on
    // its home.
    if (!declared)
        return import_table(oapp.sqlhndl(), table, path, oapp.key());
    require_home(oapp, declared->home, "Tabuľka " + declared->structure.name);
    return import_table(oapp.database_of(declared->home), table, path, oapp.key());
}

}  // namespace ravik

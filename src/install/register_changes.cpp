#include "install/register_changes.h"

#include "frame/startapp.h"
#include "install/administration.h"
#include "install/table_import.h"
#include "platform/core/text.h"
#include "platform/store/locks.h"

namespace ravik {
namespace {

/// The lock of `add_user` and `add_company`.
class RegisterLock : NamedLock {
public:
    explicit RegisterLock(Startapp& oapp) : NamedLock(oapp.program_database(), "registers") {}
};

bool is_administrator(const Row& user) {
    return access_level(user, service_application) >= administrator_level;
}

Record& user_of(Records& users, const QString& login) {
    Record* user = find_user(users, login);
    if (!user)
        throw NotFound(QString("Používateľ %1 neexistuje.").arg(login));
    return *user;
}

void require_an_administrator(const Records& users) {
    if (std::ranges::none_of(users, [](const Record& user) { return is_administrator(user); }))
        throw BadValue("Aspoň jeden používateľ musí byť správca.");
}

Records::iterator company_of(Records& companies, const QString& folder) {
    const auto found = std::ranges::find_if(companies, [&](const Record& company) {
        return same_name(company.get(firmy::adresar).trimmed(), folder.trimmed());
    });
    if (found == companies.end())
        throw NotFound(QString("Firma %1 neexistuje.").arg(folder));
    return found;
}

}  // namespace

void change_user(Startapp& oapp, const QString& login, Record changes, bool administrator) {
    using namespace uzivatel;
    for (const Field& field : fields())
        if (changes.has(field.name))
            require_room(field, changes.value(field.name));
    Registers registers(oapp);
    const RegisterLock lock(oapp);
    Records users = registers.nacitajuser();
    Record& user = user_of(users, login);
    changes.set(username, user.get(username));
    if (!changes.has(heslo))
        changes.set(heslo, user.get(heslo));
    // The register shows only whether the user administers; any other level stays as it was.
    const int level = access_level(user, service_application);
    const bool administers = level >= administrator_level;
    user.merge(changes);
    set_access_level(user, service_application,
                     administrator == administers ? level
                     : administrator              ? administrator_level
                                                  : ordinary_level);
    require_an_administrator(users);
    registers.zapisuser(std::move(users));
}

void remove_user(Startapp& oapp, const QString& login) {
    if (same_name(login.trimmed(), oapp.cusername.trimmed()))
        throw BadValue("Používateľa, ktorý je práve prihlásený, nemožno vymazať.");
    Registers registers(oapp);
    const RegisterLock lock(oapp);
    Records users = registers.nacitajuser();
    const Record* user = &user_of(users, login);
    std::erase_if(users, [&](const Record& row) { return &row == user; });
    require_an_administrator(users);
    if (users.empty())
        throw BadValue("Aspoň jeden používateľ musí byť správca.");
    registers.zapisuser(std::move(users));
}

void change_company(Startapp& oapp, const QString& folder, const Record& changes) {
    using namespace firmy;
    const Registers registers(oapp);
    const RegisterLock lock(oapp);
    Records companies = registers.nacitajzoznam();
    Record& company = *company_of(companies, folder);
    for (const ColumnInfo* column :
         std::initializer_list<const ColumnInfo*>{&firma, &uzivatelia, &poradie}) {
        if (!changes.has(*column))
            continue;
        require_room(*column, changes.value(*column));
        company.set(Cell(column->name(), changes.value(*column)));
    }
    if (is_blank(company.get(firma)))
        throw BadValue("Firma musí mať názov.");
    registers.zapiszoznam(companies);
}

void unregister_company(Startapp& oapp, const QString& folder) {
    if (oapp.has_company() && same_name(folder.trimmed(), oapp.caktfirma.trimmed()))
        throw BadValue("Firmu, ktorá je práve otvorená, nemožno odstrániť zo zoznamu.");
    const Registers registers(oapp);
    const RegisterLock lock(oapp);
    Records companies = registers.nacitajzoznam();
    companies.erase(company_of(companies, folder));
    registers.zapiszoznam(companies);
}

}  // namespace ravik

#pragma once

// What stands behind the login form `e_login`.

#include "frame/app_facts.h"
#include "install/registers.h"

namespace ravik {

class LoginRefused : public Error {
public:
    using Error::Error;
};

/// The user's level in an application. `cpristapl` holds a letter and a digit for each, such as
/// "V9 S5"; an application that it leaves out has the ordinary level.
int access_level(const Row& user, const QString& application);
void set_access_level(Record& user, const QString& application, int level);

/// The user of that login name, in any letter case. Throws `LoginRefused` unless the password is
/// right and the user has the application's letter.
Record check_login(Registers& registers, const QString& login, const QString& password,
                   const QString& application);

/// The companies that a user may open, in the order of `poradie`.
Records companies_of(const Registers& registers, const Row& user);

/// Makes a checked user the user of `oapp`: names, initials, rights, images and language.
void sign_in(Startapp& oapp, const Row& user, const QString& application);
/// A registered company as `Startapp::open_company` takes it. Throws `WrongKey` when its server
/// password cannot be read.
CompanyFacts facts_of(const Row& company);
/// Makes a registered company the company of `oapp`, with its server access. It checks no right,
/// which suits the unattended run and the administrator.
void choose_company(Startapp& oapp, const Row& company);
/// The same for a person; throws `LoginRefused` unless the company lets the user in.
void choose_company(Startapp& oapp, const Row& company, const Row& user);

}  // namespace ravik

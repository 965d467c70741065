/*
 * Builds a program folder with a company, local or on the test server, and logs a workstation in
 * to it through a scripted shell. In the fixtures the installation is a base before the
 * workstation, so it is built first and destroyed last, after the workstation's connections.
 */
#include "support/frame/company_test.h"

#include "platform/os/files.h"
#include "schema/creation.h"

namespace ravik {
namespace {

// Runs inside the initializer of form_, so it may touch only the members of Workstation that are
// declared before that one, such as shell and oapp.
Startapp& logged_in(Workstation& at, const CompanyFacts& company, const QString& login) {
    at.oapp.sql_client = company.lsql ? test_server().driver : at.oapp.sql_client;
    at.oapp.settings.set(lgnowait, true);
    at.oapp.plug_in(at.shell);
    // The handler stays in the shell after this function returns, so it captures copies of the
    // company and the login.
    at.shell.on_login = [=](Startapp& oapp) {
        oapp.ctypapl = "V";
        oapp.cusername = oapp.cuserloginname = login;
        oapp.cuzivatel = login == "admin" ? "Správca" : login;
        oapp.cuserinicname = login.left(2).toUpper();
        oapp.select_company(company);
        return true;
    };
    at.oapp.login();
    // Forgets what the login itself started, so that a test finds only the calls it caused.
    at.shell.calls.clear();
    return at.oapp;
}

}  // namespace

void ScriptedShell::open_form(const QString& name, const Values& parameters) {
    QStringList words{name};
    for (const Value& parameter : parameters)
        words << parameter.text();
    calls << words.join(u' ');
}

std::optional<ActiveForm> ScriptedShell::active_form() {
    return forms.empty() ? std::nullopt : std::optional(forms.back());
}

TestInstallation::TestInstallation(Engine engine) : engine_(engine) {
    create_declared_tables(*Database::open_local(program.path()), Home::Program);
    if (engine == Engine::Server)
        program.write("ravikini.ini", "e_sqldriver = '" + test_server().driver.toUtf8() + "'\r\n");
    company = add_company();
}

TestInstallation::~TestInstallation() {
    for (const QString& name : server_databases_)
        drop_test_databases(name);
}

// Both engines get a local folder with its tables. On a server the database must be created before
// it can be connected to; `database` then points there, so the last step creates the company's
// tables on the chosen engine.
CompanyFacts TestInstallation::add_company() {
    CompanyFacts added{.caktfirma = unique_database_name(), .cmenofirmy = "Servis Tatry"};
    auto database = Database::open_local(make_folder(program / added.caktfirma));
    create_declared_tables(*database, Home::CompanyFolder);
    if (engine_ == Engine::Server) {
        const ServerLogin server = test_server();
        Database::connect(server)->create_database(added.caktfirma);
        server_databases_ << added.caktfirma;
        database = Database::connect(test_server(added.caktfirma), program / added.caktfirma);
        added.lsql = true;
        added.sqlserver = server.server;
        added.sqluser = server.user;
        added.sqlpassword = server.password;
    }
    create_declared_tables(*database, Home::Company);
    return added;
}

Workstation::Workstation(const TestInstallation& installation, const QString& login)
    : oapp(installation.program.path(), "SERVIS", clock, dialogs, progress),
      form_(logged_in(*this, installation.company, login)) {}

}  // namespace ravik

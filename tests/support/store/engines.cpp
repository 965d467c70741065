/*
 * Gives the store tests throw-away databases, either in a local folder or on the PostgreSQL server
 * that the RAVIK_TEST_ variables describe. The two classes make their databases on construction
 * and drop them on destruction, over connections that name no database. Clean-up goes by the
 * beginning of a name, so names must not overlap.
 */
#include "support/store/engines.h"

#include <QRandomGenerator>

namespace ravik {

void PrintTo(Engine engine, std::ostream* out) {
    *out << (engine == Engine::Local ? "Local" : "Server");
}

ServerLogin test_server(const QString& database) {
    if (!qEnvironmentVariableIsSet("RAVIK_TEST_SERVER"))
        throw Error("There is no test server: use scripts/test or scripts/with-postgres.");
    return {.driver = "PostgreSQL Unicode",
            .server = qEnvironmentVariable("RAVIK_TEST_SERVER"),
            .user = qEnvironmentVariable("RAVIK_TEST_LOGIN"),
            .password = qEnvironmentVariable("RAVIK_TEST_PASSWORD"),
            .database = database};
}

QString unique_database_name() {
    // A letter and eight lower-case hex digits: 42 gives t0000002a, which the lowering in
    // drop_test_databases leaves unchanged.
    return QString::asprintf("t%08x", QRandomGenerator::system()->generate());
}

void drop_test_databases(const QString& prefix) {
    const auto server = Database::connect(test_server());
    const Column<QString> datname{QString("datname")};
    for (const Record& row : server->query("SELECT datname FROM pg_database" +
                                           where(datname.begins_with(prefix.toLower()))))
        server->drop_database(row.get(datname));
}

TestDatabase::TestDatabase(Engine engine)
    : name(engine == Engine::Server ? unique_database_name() : QString()) {
    if (!name.isEmpty())
        Database::connect(test_server())->create_database(name);
}

TestDatabase::~TestDatabase() {
    // The name serves as a prefix, so databases that a test made by adding to it go as well.
    if (!name.isEmpty())
        drop_test_databases(name);
}

std::shared_ptr<Database> TestDatabase::connect() const {
    return name.isEmpty() ? Database::open_local(folder.path())
                          : Database::connect(test_server(name), folder.path());
}

TestLogin::TestLogin()
    : login([] {
          ServerLogin own = test_server();
          own.user = unique_database_name();
          own.password = unique_database_name();
          return own;
      }()) {
    const auto server = Database::connect(test_server());
    // The password is a letter and hex digits, so it needs no escaping between the quotes.
    server->execute(Sql("CREATE ROLE " + quoted(login.user) + " LOGIN SUPERUSER PASSWORD '" +
                        login.password + "'"));
    server->create_database(login.user);
}

TestLogin::~TestLogin() {
    // Databases go first: PostgreSQL does not drop a role that still owns one.
    drop_test_databases(login.user);
    Database::connect(test_server())->execute(Sql("DROP ROLE " + quoted(login.user)));
}

}  // namespace ravik

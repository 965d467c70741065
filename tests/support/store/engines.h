#pragma once

#include "platform/store/database.h"
#include "support/files.h"
#include "support/testing.h"

namespace ravik {

enum class Engine { Local, Server };

void PrintTo(Engine engine, std::ostream* out);

/// Runs a `TEST_P` suite, whose fixture takes an `Engine`, on SQLite and on PostgreSQL.
#define ON_BOTH_ENGINES(Suite)                                                                     \
    INSTANTIATE_TEST_SUITE_P(, Suite, testing::Values(Engine::Local, Engine::Server),              \
                             testing::PrintToStringParamName())

/// The throw-away PostgreSQL of scripts/test. Throws when there is none.
ServerLogin test_server(const QString& database = {});
/// A database name that no other test uses.
QString unique_database_name();
/// Drops every database of the test server whose name begins so.
void drop_test_databases(const QString& prefix);

/// An empty database that goes with the test.
class TestDatabase {
public:
    explicit TestDatabase(Engine engine);
    ~TestDatabase();

    /// A connection of its own, as another workstation would have.
    std::shared_ptr<Database> connect() const;

    const TempFolder folder;
    const QString name;  ///< On the server; empty for a local database.
};

/// A login of the test server that may do anything, with a database of its own name, which is
/// what PostgreSQL opens for it when no database is named. Both go with the object.
class TestLogin {
public:
    TestLogin();
    ~TestLogin();

    const ServerLogin login;  ///< Without a database.
};

}  // namespace ravik

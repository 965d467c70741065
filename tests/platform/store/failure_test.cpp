/*
 * Provokes failures of storage and connection and checks two things: that the error names what is
 * at fault, and that no half-done work remains. Damaged files and a full disk are tried on the
 * local engine, lost or refused connections and too many bound values on the server. Blocks matter
 * here, because leaving one ends a transaction or the disk limit before the state is checked.
 */
#include "platform/store/dialect.h"
#include "store_test.h"
#include "support/full_disk.h"

namespace ravik {
namespace {

using namespace item;

TEST(Failures, ADamagedOrMissingDatabaseIsNamed) {
    const TempFolder folder;
    Database::open_local(folder.path())->create_table(structure());
    const QByteArray sound = folder.read("ravik.db");
    // The first content is no database at all. The second keeps the 100-byte SQLite header and a
    // little more, so the file looks right until its pages are read. Opening and counting
    // therefore share one lambda, as either may be the step that throws.
    for (const QByteArray& content :
         {QByteArray(5000, 'x'), sound.left(200) + QByteArray(9000, '\x7f')}) {
        folder.write("ravik.db", content);
        EXPECT_THAT(error_of<Damaged>([&] { Database::open_local(folder.path())->count(table); }),
                    Mentions(folder / "ravik.db"));
    }
    EXPECT_THAT(error_of<FileError>([&] { Database::open_local(folder / "nowhere"); }),
                Mentions("nowhere"));
}

TEST(Failures, AFullDiskStoresNothingOfTheTransaction) {
    const TempFolder folder;
    const auto database = Database::open_local(folder.path());
    database->create_table({"note", {{"text", types::memo}}});
    {
        // The small note fits under the limit and the text of 300,000 characters does not. The
        // exception unwinds the transaction, so the small note must vanish as well.
        const FullDisk full(100'000);
        EXPECT_THROW(
            {
                Transaction saving(*database);
                database->insert("note", {{"text", "small"}});
                database->insert("note", {{"text", QString(300'000, 'x')}});
                saving.commit();
            },
            FileError);
    }
    EXPECT_EQ(database->count("note"), 0);
    EXPECT_EQ(database->query_value("PRAGMA integrity_check"), "ok");
}

TEST(Failures, ALostConnectionKeepsTheBufferAndTheNextTryConnectsAgain) {
    const TestDatabase place(Engine::Server);
    const auto database = place.connect();
    database->create_table(structure());
    // Ends all sessions of the test database from a separate connection. The second argument lets
    // the server wait up to 5000 ms for each to end, so the next statement meets a dead
    // connection.
    const auto cut_off = [&] {
        Database::connect(test_server())
            ->query(
                {"SELECT pg_terminate_backend(pid, 5000) FROM pg_stat_activity WHERE datname = ?",
                 {place.name}});
    };

    Cursor items(*database, table);
    items.append({{code, "X"}});
    {
        Transaction saving(*database);
        items.commit();
        cut_off();
        // Inside a transaction there must be no quiet reconnection, since the work before the cut
        // is gone. Each further statement and the commit itself fail until the transaction is
        // left.
        EXPECT_THROW(database->insert(table, {{code, "Y"}}), LostConnection);
        EXPECT_THROW(database->insert(table, {{code, "Z"}}), LostConnection);
        EXPECT_THROW(saving.commit(), LostConnection);
    }
    ASSERT_TRUE(items.is_appended());
    // The rollback gave X back to the buffer, so a second commit() can store it over a new
    // connection. After another cut, the count of 1 shows that X was stored once and Y and Z
    // never.
    items.commit();
    cut_off();
    EXPECT_EQ(database->count(table), 1);
}

TEST(Failures, ARefusedConnectionNamesTheServerAndNotThePassword) {
    ServerLogin wrong_password = test_server();
    wrong_password.password = "tajné;heslo}";
    // Copied after the password is set, so both logins carry it and neither message may show it.
    ServerLogin nobody_listens = wrong_password;
    nobody_listens.server = "127.0.0.1:1";
    for (const ServerLogin& login : {wrong_password, nobody_listens})
        EXPECT_THAT(error_of<LostConnection>([&] { Database::connect(login); }),
                    AllOf(Mentions(login.server), Not(Mentions("heslo"))));
}

TEST(Failures, APasswordMayHoldWhatAConnectionTextIsMadeOf) {
    ServerLogin login = test_server();
    const auto server = Database::connect(login);
    login.user = unique_database_name();
    // Semicolon, equals sign, braces, percent and plus have meanings in connection texts. Taken
    // unescaped, this password could end early or pass for a database name.
    login.password = "a;Database=x{b}%41+";
    // CREATE USER takes no bound values, so the dialect has to quote the password as a literal.
    server->execute(Sql("CREATE USER " + login.user + " PASSWORD " +
                        server->dialect().literal(login.password)));
    EXPECT_EQ(Database::connect(login)->query_value("SELECT current_user"), login.user);
}

TEST(Failures, AStatementWithMoreValuesThanAServerBindsIsRefusedWhole) {
    const TestDatabase place(Engine::Server);
    const auto database = place.connect();
    for (const qsizetype count : {qsizetype(32767), qsizetype(65535)}) {
        SCOPED_TRACE(count);
        // The subquery has a single row with n = 1 and each listed value is 1, so the answer is 1
        // however long the list is.
        const Sql listed("SELECT COUNT(*) FROM (VALUES (1)) AS one (n) WHERE n IN (" +
                             marks(count) + ")",
                         Values(count, Value(1)));
        if (count <= 32767)
            EXPECT_EQ(database->query_value(listed).as<int>(), 1);
        else
            EXPECT_THAT(error_of<StoreError>([&] { database->query_value(listed); }),
                        Mentions("65535 hodnôt"));
    }
    // The refusal must leave the connection usable for the next query.
    EXPECT_EQ(database->query_value("SELECT 1").as<int>(), 1) << "the connection goes on";
}

}  // namespace
}  // namespace ravik

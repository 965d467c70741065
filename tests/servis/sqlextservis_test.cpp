/*
 * Checks Sqlextservis against live server databases: pripojwebsrv looks the web database's name
 * and login up in the directory's master_pristup table, and pripojext opens the database that
 * identprip or cdatabaza points to. One test server plays all the parts, so the fixture's settings
 * give the directory and the imports the same login. Results are read from the returned pointer,
 * from the object's public fields and from the dialogs and notices recorded during the test.
 */
#include "servis/sqlextservis.h"

#include "schema/environment.h"
#include "schema/web_exchange.h"
#include "sqlproc/sqlweb.h"
#include "support/frame/company_test.h"

namespace ravik {
namespace {

using testing::Contains;

/// A local company whose central server is the test server: a directory that names this
/// installation's web database, its repair requests and a customer's import beside it.
class OutsideDatabases : public LocalCompanyTest {
protected:
    OutsideDatabases() {
        oapp.sql_client = login.driver;
        // The setting carries a suffix that the directory's row lacks: for the customer "AB12C" it
        // is "AB12C-7", and the lookup has to find the row "AB12C".
        settings.set(e_regcis, customer + "-7");
        settings.set(e_webdirsrv, login.server);
        settings.set(e_webdirdb, directory.name);
        settings.set(e_webdiruid, login.user);
        settings.set(e_webdirpwd, login.password);
        settings.set(e_extuid, login.user);
        settings.set(e_extpwd, login.password);
        settings.set(e_extqtm, customer_import.name);
        directory_db->create_table(
            {master_pristup::table,
             {master_pristup::id, master_pristup::meno_mdf, master_pristup::user_mdf,
              master_pristup::pasword_mdf, master_pristup::anonym}});
        directory_db->insert(master_pristup::table, {{master_pristup::id, customer},
                                                     {master_pristup::meno_mdf, web.name},
                                                     {master_pristup::user_mdf, login.user},
                                                     {master_pristup::pasword_mdf, login.password},
                                                     {master_pristup::anonym, true}});
        // Sqlextservis is never told this name: it has to derive "rs_AB12C" from the customer's
        // number. The database is created by hand to bear that name, so the destructor has to drop
        // it.
        Database::connect(login)->create_database(repair_requests);
    }
    ~OutsideDatabases() override { drop_test_databases(repair_requests); }

    // Members are initialised in this order, before the constructor's body runs: repair_requests
    // is built from customer, and directory_db connects to directory, so neither may move above
    // what it uses.
    const ServerLogin login = test_server();
    const TestLogin partner;
    const QString customer = unique_database_name().right(5).toUpper();
    const QString repair_requests = "rs_" + customer;
    TestDatabase directory{Engine::Server};
    TestDatabase web{Engine::Server};
    TestDatabase customer_import{Engine::Server};
    const std::shared_ptr<Database> directory_db = directory.connect();
};

TEST_F(OutsideDatabases, EachChannelOpensItsDatabaseAndKeepsTheFirstConnection) {
    const std::pair<QString, QString> channels[] = {
        {channel::repair_requests, repair_requests},
        {channel::customer_import, customer_import.name},
        {"PSV", partner.login.user},  // A partner's import is under the login's own database.
    };
    for (const auto& [code, database] : channels) {
        Sqlextservis outside{context};
        outside.cuid = partner.login.user;
        outside.cpwd = partner.login.password;
        outside.identprip = code;
        Database* opened = outside.pripojext();
        ASSERT_TRUE(opened) << code;
        EXPECT_EQ(opened->query_value("SELECT current_database()").as<QString>(), database) << code;
        // For the first and the last channel this is a real change, and the pointer still has to
        // be the old one; in the second round it sets the same code again.
        outside.identprip = channel::customer_import;
        EXPECT_EQ(outside.pripojext(), opened) << "the open connection is answered at once";
    }
    EXPECT_THAT(dialogs.take(), IsEmpty());
    EXPECT_THAT(dialogs.notices, Contains("Pripájanie na vzdialený SQL server..."));
}

// The session count that ends the test is 1 for the fixture's own directory_db, which stays open
// throughout; a connection kept by the lookup would make it 2.
TEST_F(OutsideDatabases, TheDirectoryNamesTheWebDatabaseOnceAndIsLetGo) {
    Sqlextservis outside{context};
    outside.pripojwebsrv();
    EXPECT_EQ(outside.cdatabaza + ' ' + outside.cuid, web.name + ' ' + login.user);
    EXPECT_TRUE(outside.lwebanonym);
    ASSERT_TRUE(outside.nsqlhnwz());
    EXPECT_EQ(outside.pripojext()->name(), web.name);

    // The empty condition updates the table's one row, so a lookup that asked the directory again
    // would come back with "ina".
    directory_db->update(master_pristup::table, {{master_pristup::meno_mdf, "ina"}}, {});
    outside.pripojwebsrv();
    EXPECT_EQ(outside.cdatabaza, web.name) << "a second lookup changes nothing";
    // Nobody holds the directory: it could be dropped at once.
    EXPECT_EQ(Database::connect(login)
                  ->query_value(Sql("SELECT count(*) FROM pg_stat_activity WHERE datname = ?",
                                    {directory.name}))
                  .as<int>(),
              1);
    EXPECT_THAT(dialogs.take(), IsEmpty());
}

TEST_F(OutsideDatabases, AnInstallationThatTheDirectoryLacksGetsNoWebDatabase) {
    settings.set(e_regcis, "ZZZZZ");
    Sqlextservis outside{context};
    outside.pripojwebsrv();
    // True says that the directory was reached, not that it named a database: the number is
    // unknown there, and cdatabaza stays empty.
    EXPECT_TRUE(outside.nsqlhnwz());
    EXPECT_EQ(outside.cdatabaza, "");
    dialogs.notices.clear();
    EXPECT_EQ(outside.pripojext(), nullptr);
    EXPECT_THAT(dialogs.notices, IsEmpty()) << "no connection is tried without a database";
    EXPECT_THAT(dialogs.take(), ElementsAre("Nie je definovaná databáza..."));
}

TEST_F(OutsideDatabases, FailuresAreToldUnlessTheHostAsksForSilence) {
    settings.set(e_extpwd, "zle");
    Sqlextservis outside{context};
    outside.identprip = channel::repair_requests;
    outside.lnoinfo = true;
    EXPECT_EQ(outside.pripojext(), nullptr);
    EXPECT_THAT(dialogs.take(), IsEmpty());
    // The first attempt failed silently and left no connection behind, so the next call has to
    // connect anew; the one dialog expected below belongs to it.
    outside.lnoinfo = false;
    EXPECT_EQ(outside.pripojext(), nullptr) << "a failure is tried again";
    EXPECT_THAT(dialogs.take(), ElementsAre("Chyba pripojenia na SQL server..."));

    // The directory's failure is told whatever `lnoinfo` says, and the address keeps one port.
    settings.set(e_webdirsrv, "127.0.0.1");
    settings.set(e_webdirpwd, "zle");
    Sqlextservis directory_less{context};
    directory_less.lnoinfo = true;
    directory_less.pripojwebsrv();
    // The port is added to a host given without one. A second lookup must not add it again and
    // make "host:5432:5432"; and since a failed lookup is repeated, two dialogs are expected.
    directory_less.pripojwebsrv();
    EXPECT_EQ(directory_less.cserver, "127.0.0.1:5432");
    EXPECT_FALSE(directory_less.nsqlhnwz());
    EXPECT_THAT(dialogs.take(), ElementsAre("Chyba pripojenia na SQL server...",
                                            "Chyba pripojenia na SQL server..."));
}

TEST_F(OutsideDatabases, NoValueCanAddOrChangeAnAttributeOfTheConnection) {
    // Each of these would reach a database if its text were read as attributes of its own.
    const std::pair<const char*, std::function<void(Sqlextservis&)>> attempts[] = {
        {"database", [&](Sqlextservis& s) { s.cdatabaza = "nie;Database=" + web.name; }},
        {"database in braces",
         [&](Sqlextservis& s) { s.cdatabaza = "{nie};Database={" + web.name + "}"; }},
        {"password", [&](Sqlextservis& s) { s.cpwd = "zle;Pwd=" + login.password; }},
        {"password in braces", [&](Sqlextservis& s) { s.cpwd = "zle};Pwd={" + login.password; }},
        {"login", [&](Sqlextservis& s) { s.cuid = "nikto;Uid=" + login.user; }},
        {"server", [&](Sqlextservis& s) { s.cserver = "nikde;Server=" + login.server; }},
    };
    for (const auto& [what, spoil] : attempts) {
        Sqlextservis outside{context};
        // A database that exists, so that a case spoiling the password, login or server does not
        // fail merely for want of a database name.
        outside.cdatabaza = web.name;
        spoil(outside);
        outside.lnoinfo = true;
        EXPECT_EQ(outside.pripojext(), nullptr) << what;
    }
}

}  // namespace
}  // namespace ravik

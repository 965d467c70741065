// The e-shop's exchanges as an administrator runs them by hand.

#include "schema/eshop_remote.h"
#include "sqlproc/sqlweb.h"
#include "support/files.h"
#include "support/processes.h"
#include "support/store/engines.h"
#include "support/testing.h"

namespace ravik {
namespace {

// The tests start the built programs as separate processes on a temporary folder and judge them by
// exit status, error output and the rows in the databases. The company's database is made by the
// program itself, while the test makes the directory and the shop.
class EshopCommand : public testing::Test {
protected:
    // The company's database comes from the company command and not from a member of this class,
    // so it has to be dropped by its name.
    ~EshopCommand() override { drop_test_databases(name); }

    // Each call works in the temporary folder and answers questions with yes in advance, since
    // nobody is there to reply. Passwords go in through the input.
    Outcome ravik(const QStringList& words, const QByteArray& input = {}) const {
        return run(program_path("ravik"), QStringList{"-C", program.path(), "--yes"} + words,
                   input);
    }

    /// A server company that finds its e-shops through the directory of web databases.
    void add_company() const {
        // The folder has to be set up before a company can be added to it, and a failed assertion
        // here ends only this helper, not the test that called it.
        ASSERT_EQ(ravik({"init"}).status, 0);
        const Outcome added =
            ravik({"company", "add", name, "Servis", "--server", login.server, "--driver",
                   login.driver, "--login", login.user, "--password-stdin"},
                  login.password.toUtf8() + '\n');
        ASSERT_EQ(added.status, 0) << added.err;
        for (const QString& pair : {"e_webdirsrv=" + login.server, "e_webdirdb=" + directory.name,
                                    "e_webdiruid=" + login.user})
            ASSERT_EQ(ravik({"set", "ravikini.ini", pair}).status, 0);
        // The password of the directory is read from standard input, ended by a newline, so it
        // does not stand among the arguments as the other three settings do.
        ASSERT_EQ(
            ravik({"set", "ravikini.ini", "--stdin", "e_webdirpwd"}, login.password.toUtf8() + '\n')
                .status,
            0);
    }

    const TempFolder program;
    const QString name = unique_database_name();
    // Members are initialised in the order of their declaration, so name has to stay above login,
    // which is built from it.
    const ServerLogin login = test_server(name);
    TestDatabase directory{Engine::Server};
    TestDatabase shop{Engine::Server};
};

TEST_F(EshopCommand, RunsAnExchangeOfAServerCompanyWithItsOutcomeOnTheTerminal) {
    ASSERT_EQ(ravik({"init"}).status, 0);
    const Outcome added =
        ravik({"company", "add", name, "Servis", "--server", login.server, "--driver", login.driver,
               "--login", login.user, "--password-stdin"},
              login.password.toUtf8() + '\n');
    ASSERT_EQ(added.status, 0) << added.err;
    for (const QString& pair : {"e_webdirsrv=" + login.server, "e_webdirdb=" + directory.name,
                                "e_webdiruid=" + login.user})
        ASSERT_EQ(ravik({"set", "ravikini.ini", pair}).status, 0);
    ASSERT_EQ(
        ravik({"set", "ravikini.ini", "--stdin", "e_webdirpwd"}, login.password.toUtf8() + '\n')
            .status,
        0);
    const auto directory_db = directory.connect();
    directory_db->create_table({master_pristup::table,
                                {master_pristup::id, master_pristup::meno_mdf,
                                 master_pristup::user_mdf, master_pristup::pasword_mdf}});
    // This row leads from the id given with --eshop to the shop's database and its login, so the
    // command line needs only eshop1.
    directory_db->insert(master_pristup::table, {{master_pristup::id, "eshop1"},
                                                 {master_pristup::meno_mdf, shop.name},
                                                 {master_pristup::user_mdf, login.user},
                                                 {master_pristup::pasword_mdf, login.password}});
    const auto shop_db = shop.connect();
    create_eshop_tables(*shop_db, EshopKind::Retail);
    // The login carries the company's unique name, so this connects to the database that the
    // company command has just created.
    const auto company = Database::connect(login);
    company->execute("INSERT INTO druh_skl (skl_cislo, druh, vyrobca) VALUES ('K1', 'Karta', "
                     "'Šťastný')");

    const QStringList on_shop = {"eshop", "--company", name, "--eshop", "eshop1"};
    const Outcome sent = ravik(on_shop + QStringList{"CIS", "K1"});
    ASSERT_EQ(sent.status, 0) << sent.err;
    EXPECT_THAT(sent.err, Mentions("Skladová karta bola úspešne zaktualizovaná"));
    // The plain form Stastny was never stored by the test. It is derived from Šťastný during the
    // exchange.
    EXPECT_EQ(shop_db->query_value("SELECT vyrobca1 FROM web_druh_skl").as<QString>(), "Stastny")
        << "the company was made with its server functions";

    // The two kinds of failure have different statuses: 1 for an exchange that ran and failed, 2
    // for a command that names no company and so cannot start.
    const Outcome failed = ravik(on_shop + QStringList{"CMA", "nie"});
    EXPECT_EQ(failed.status, 1);
    EXPECT_THAT(failed.err, Mentions("Pri komunikácii sa vyskytol problém"));
    EXPECT_EQ(ravik({"eshop", "CIS"}).status, 2) << "the e-shop is the company's";
    EXPECT_EQ(ravik({"eshop", "convert-texts", "--company", name}).status, 0);
}

TEST_F(EshopCommand, TheCompanysOwnEshopIsReachedUnnamedThroughAnAdministratorsDirectory) {
    add_company();
    // The directory as an administrator makes it, with no column of ours.
    const auto directory_db = directory.connect();
    directory_db->execute("CREATE TABLE master_pristup (id CHAR(5), meno_mdf VARCHAR(60), "
                          "user_mdf VARCHAR(60), pasword_mdf VARCHAR(60), anonym BOOLEAN)");
    // Only esh01 is in the directory. The company also lists feed1 and esh02, so picking either of
    // them could not lead to a shop.
    directory_db->execute(Sql("INSERT INTO master_pristup VALUES ('esh01', ?, ?, ?, FALSE)",
                              {shop.name, login.user, login.password}));
    const auto shop_db = shop.connect();
    create_eshop_tables(*shop_db, EshopKind::Retail);
    const auto company = Database::connect(login);
    company->execute("INSERT INTO druh_skl (skl_cislo, druh, stav) VALUES ('K1', 'Karta', 7)");
    // A feed comes first: the linked e-shop is the first of its kind, not the first row.
    company->execute("INSERT INTO s_esh_shops (id_shop, type_shop) VALUES ('feed1', 'KW3'), "
                     "('esh01', 'WRV'), ('esh02', 'WRV')");
    // The stock is read from the shop anew at each call, so the same check serves before and after
    // the unattended run.
    const auto stock = [&] {
        return shop_db->query_value("SELECT stav FROM web_druh_skl WHERE skl_cislo = 'K1'").text();
    };

    // No e-shop is named here, so the program has to find esh01 from the company's own list,
    // passing over the feed that was inserted before it.
    const Outcome sent = ravik({"eshop", "--company", name, "CIS", "K1"});
    ASSERT_EQ(sent.status, 0) << sent.err;
    EXPECT_THAT(sent.err, Mentions("Skladová karta bola úspešne zaktualizovaná"));
    EXPECT_EQ(stock(), "7");

    // The unattended run sends the stock of the company whose first e-shop is the linked one.
    company->execute("DELETE FROM s_esh_shops WHERE type_shop = 'KW3'");
    // The shop still holds 7 from the first send, so a 9 there can only come from the unattended
    // run.
    company->execute("UPDATE druh_skl SET stav = 9");
    // The job is written as a table with a heading and one line, which ties the type _esh to this
    // company's database, and is then imported where the unattended program looks for its work.
    const QString jobs = program.write(
        "jobs.csv", ("typprenosu,firma,adresar\n_esh,Servis," + name + "\n").toUtf8());
    ASSERT_EQ(ravik({"import", "e_autkom", jobs}).status, 0);
    // This is a different program from the one that the helper starts, so the folder is passed to
    // it explicitly.
    const Outcome unattended =
        run(program_path("eauteshop"), {"-C", program.path(), "--batch"}, {});
    EXPECT_EQ(unattended.status, 0) << unattended.out << unattended.err;
    EXPECT_EQ(stock(), "9");

    // A directory that lacks a column says which.
    directory_db->execute("ALTER TABLE master_pristup DROP COLUMN pasword_mdf");
    // The exchange needs the password column to log in to the shop, so it must stop with status 1
    // and name the column instead of giving a general failure.
    const Outcome failed = ravik({"eshop", "--company", name, "STA"});
    EXPECT_EQ(failed.status, 1);
    EXPECT_THAT(failed.err, Mentions("master_pristup chýba stĺpec pasword_mdf"));
}

}  // namespace
}  // namespace ravik

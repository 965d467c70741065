/*
 * Sends the states of a company's orders to a hosted web database and checks what arrives there.
 * The exchange derives an id from the registration number, looks up the database and login for it
 * in a directory database, links to the hosted database and replaces the rows of its table. The
 * tests follow that path with a good entry, an unknown id, a wrong password and a rejected row.
 * Others call the link directly, and the last one checks the SQL Server form of its statements.
 */
#include "schema/environment.h"
#include "schema/web_exchange.h"
#include "schema/zakazka.h"
#include "sqlproc/s_sqlproc.h"
#include "support/frame/company_test.h"
#include "support/store/sql_server.h"

namespace ravik {
namespace {

/// A server company, and on the same server the directory of web databases and a hosted
/// status database, which the company reaches through a link.
class HostedOrders : public testing::Test, public TestInstallation, public Workstation {
protected:
    HostedOrders() : TestInstallation(Engine::Server), Workstation(installation()) {
        const ServerLogin login = test_server();
        directory_db = directory.connect();
        directory_db->create_table(
            {master_pristup::table,
             {master_pristup::id, master_pristup::meno_mdf, master_pristup::user_mdf,
              master_pristup::pasword_mdf, master_pristup::anonym}});
        // The registration number "ABCDE-42" set below leads to this row: the part before the
        // dash, with "rs_" in front, gives the id "rs_ABCDE".
        directory_db->insert(master_pristup::table,
                             {{master_pristup::id, "rs_ABCDE"},
                              {master_pristup::meno_mdf, hosted.name},
                              {master_pristup::user_mdf, login.user},
                              {master_pristup::pasword_mdf, login.password}});
        hosted_db = hosted.connect();
        // The web side's table, as it made it.
        hosted_db->execute(
            "CREATE TABLE zakazka (zakazka varchar(10), stav varchar(1), typ varchar(30), "
            "vyrobca varchar(30), druh varchar(30), datum timestamp, dat_ukon timestamp, "
            "ukoncenie date, termin timestamp, hz0 varchar(20), intcgar varchar(20), "
            "firma varchar(50), adresa varchar(50), mesto varchar(30), psc varchar(6), "
            "cena numeric(10, 2), koncena numeric(10, 2), vymkod varchar(20), popis text, "
            "popisoprav text, kod_www varchar(13), vyr_cislo varchar(30))");
        // This row marks an untouched table: it disappears with the first successful transfer and
        // stays if a run fails before that.
        hosted_db->execute("INSERT INTO zakazka (zakazka) VALUES ('OLD')");

        settings.set(e_regcis, "ABCDE-42");
        settings.set(e_webdirsrv, login.server);
        settings.set(e_webdirdb, directory.name);
        settings.set(e_webdiruid, login.user);
        settings.set(e_webdirpwd, login.password);
        exchange.web_lbatch = exchange.lnotep = true;
    }

    // The final price is 19.90, as 1990 is scaled by two decimal places.
    void add_order(const QString& number, const QString& state) {
        database.insert(zakazka::table,
                        {{zakazka::zakazka, number},
                         {zakazka::stav, state},
                         {zakazka::typ, "Typ " + number},
                         {zakazka::koncena, Decimal::scaled(1990, 2)},
                         {zakazka::datum, DateTime(QDate(2026, 3, 1), QTime(10, 0))}});
    }

    // Reads through a connection of its own and not through the link, so it sees what was really
    // stored in the hosted database.
    QStringList hosted_orders() const {
        QStringList numbers;
        for (const Record& row : hosted_db->query("SELECT zakazka FROM zakazka ORDER BY zakazka"))
            numbers << row.value_at(0).as<QString>();
        return numbers;
    }

    // The databases are declared before their connections, so the connections are destroyed first.
    // `captions` likewise comes before `exchange`, whose callback writes to it.
    TestDatabase directory{Engine::Server};
    TestDatabase hosted{Engine::Server};
    std::shared_ptr<Database> directory_db;
    std::shared_ptr<Database> hosted_db;
    QStringList captions;
    S_sqlproc exchange{context, [this](const QString& text) { captions << text; }};
};

TEST_F(HostedOrders, ReplacesTheHostedOrdersWithThoseNotHandedOver) {
    // Makes ZP, ZR, ZK, ZH and ZU, each named after its state. ZU is the one that does not go
    // across.
    for (const char* state : {"P", "R", "K", "H", "U"})
        add_order(QString("Z") + state, state);

    ASSERT_TRUE(exchange.aktualizuj_eshop("ZAK"));
    EXPECT_THAT(hosted_orders(), ElementsAre("ZH", "ZK", "ZP", "ZR"));
    // The first row in this order is ZH, which shows that text, decimal and time columns keep
    // their values across the link.
    const Record first =
        hosted_db->query("SELECT typ, koncena, datum FROM zakazka ORDER BY zakazka").front();
    EXPECT_EQ(first.value_at(0).as<QString>(), "Typ ZH");
    EXPECT_EQ(first.value_at(1).as<Decimal>(), Decimal::scaled(1990, 2));
    EXPECT_EQ(first.value_at(2).as<DateTime>().date(), QDate(2026, 3, 1));
    EXPECT_EQ(exchange.eshop_conn, "rs_ABCDE");
    EXPECT_EQ(exchange.web_id, hosted.name);
    EXPECT_THAT(captions, ElementsAre("Odosielane stavu zákaziek..."));
    EXPECT_THAT(dialogs.take(), IsEmpty()) << "no success text";

    // An order deleted here must vanish from the hosted table too, so the transfer replaces the
    // rows and does not just add new ones.
    database.erase(zakazka::table, zakazka::zakazka == "ZP");
    ASSERT_TRUE(exchange.aktualizuj_eshop("ZAK")) << "the connection and the link are reused";
    EXPECT_THAT(hosted_orders(), ElementsAre("ZH", "ZK", "ZR"));

    add_order("ZN", "P");
    // The blanks and the small letters do not matter either: the code is still taken as ZAK.
    ASSERT_TRUE(exchange.aktualizuj_eshop(" zakazky ")) << "a code counts by its beginning";
    EXPECT_THAT(hosted_orders(), ElementsAre("ZH", "ZK", "ZN", "ZR"));
}

TEST_F(HostedOrders, DatabasesWhoseNamesDifferOnlyInPunctuationGetLinksOfTheirOwn) {
    const auto link = LinkedServer::on(database);
    // Each pair would collide under a simple naming rule: turning punctuation into underscores,
    // joining server and database with one, ignoring case, or cutting long names. In the second
    // pair both would become a_b_c.
    const std::pair<LinkTarget, LinkTarget> pairs[] = {
        {{"srv-1", "rs"}, {"srv_1", "rs"}},
        {{"a", "b_c"}, {"a_b", "c"}},
        {{"host", "Rs"}, {"host", "rs"}},
        {{"h", QString(60, 'x') + "1"}, {"h", QString(60, 'x') + "2"}},
    };
    for (const auto& [one, other] : pairs) {
        const QString table = link->remote_table(one, "zakazka");
        EXPECT_NE(table, link->remote_table(other, "zakazka")) << table;
        // The part before the first dot is the local name of the link. PostgreSQL keeps 63 bytes
        // of an identifier, and the other 2 are the quotes around it.
        EXPECT_LE(table.section('.', 0, 0).size(), 63 + 2) << "within an identifier's length";
    }
}

TEST_F(HostedOrders, AFailedInsertKeepsTheRowsThatWereThere) {
    add_order("Z1", "P");
    ASSERT_TRUE(exchange.aktualizuj_eshop("ZAK"));
    // Z1 satisfies the new check, so adding it succeeds; Z2 will violate it when inserted.
    hosted_db->execute("ALTER TABLE zakazka ADD CHECK (typ <> 'Typ Z2')");
    add_order("Z2", "P");
    EXPECT_FALSE(exchange.aktualizuj_eshop("ZAK"));
    EXPECT_THAT(dialogs.take(), ElementsAre("Stav zákaziek sa nepodarilo zaktualizovať..."));
    // Z1 is still there although a transfer replaces the rows, so the removal has to be undone
    // together with the failed insert.
    EXPECT_THAT(hosted_orders(), ElementsAre("Z1"));
}

TEST_F(HostedOrders, AnUnknownIdOrAnUnreachableServerFailsAndReleasesTheConnection) {
    // No directory row has the id for XYZ, so the run ends before the hosted table is touched, and
    // OLD remains.
    settings.set(e_regcis, "XYZ");
    EXPECT_FALSE(exchange.aktualizuj_eshop("ZAK"));
    EXPECT_EQ(exchange.osqlweb, nullptr);
    EXPECT_THAT(dialogs.take(), IsEmpty());
    EXPECT_THAT(hosted_orders(), ElementsAre("OLD"));

    // A number without a dash is used whole and finds the row again. This time the lookup
    // succeeds, and the wrong password stored there makes the run fail.
    settings.set(e_regcis, "ABCDE");
    directory_db->update(master_pristup::table, {{master_pristup::pasword_mdf, "zle"}}, {});
    EXPECT_FALSE(exchange.aktualizuj_eshop("ZAK"));
    EXPECT_EQ(exchange.osqlweb, nullptr);
}

TEST_F(HostedOrders, ALinkWithTheDirectorysLoginForACustomer) {
    // A blank id is refused before a server or database has been set.
    EXPECT_FALSE(exchange.web_linkservzak(" "));
    // The test sets the server and the database itself but no user, so the user checked below must
    // come from the directory row.
    exchange.web_iplink = test_server().server;
    exchange.web_id = hosted.name;
    ASSERT_TRUE(exchange.web_linkservzak("rs_ABCDE"));
    EXPECT_EQ(exchange.web_user, test_server().user);
    EXPECT_TRUE(exchange.web_link_ok);
    add_order("Z1", "P");
    // This calls the transfer directly, without the lookup that aktualizuj_eshop makes, so it
    // depends on the link made above.
    EXPECT_TRUE(exchange.aktualizuj_stavzak()) << "the link reaches the hosted table";
    EXPECT_THAT(hosted_orders(), ElementsAre("Z1"));
    exchange.web_droplinkserver();
    EXPECT_FALSE(exchange.web_link_ok);
    EXPECT_FALSE(exchange.web_testlink());
}

TEST_F(HostedOrders, AHeadOfficeThatCannotBeLinkedStopsTheExchange) {
    // Names under .invalid are reserved and never resolve, so the link fails without depending on
    // the network.
    exchange.web_iplink = "nikde.invalid";
    EXPECT_FALSE(exchange.aktualizuj_centrala("SYP", true));
    EXPECT_THAT(dialogs.take(), ElementsAre(Mentions("Chyba pri pripojení na web server")));
    EXPECT_EQ(exchange.osqlweb, nullptr) << "nothing was connected for it";
}

TEST_F(HostedOrders, WithoutAnEshopTheEshopsOperationsFailUnconnected) {
    // An operation of the eshop returns false quietly here, and no web connection is left open.
    EXPECT_FALSE(exchange.aktualizuj_eshop("STA", "ALL"));
    EXPECT_THAT(dialogs.take(), IsEmpty());
    EXPECT_EQ(exchange.osqlweb, nullptr);
}

TEST(LinkedServerOnSqlServer, QuotesTheNamesAndPassesTheValuesAsParameters) {
    const TempFolder folder;
    const RecordedSqlServer server({"zakazka", {zakazka::zakazka}}, folder.path());
    const auto link = LinkedServer::on(*server.database);
    // sqlfluff does not know a doubled closing bracket, which T-SQL takes.
    EXPECT_EQ(bracketed("web]srv"), "[web]]srv]");
    // The apostrophes would end a string literal if the names were pasted into the SQL. The fields
    // are server, database, user and password.
    const LinkTarget target{"web'srv", "rs'db", "user", "heslo"};
    link->create(target);
    EXPECT_EQ(link->remote_table(target, "zakazka"), "[web'srv].[rs'db].dbo.[zakazka]");
    // Puts the remote name into a real statement, so the parser checks it together with those that
    // created the link.
    server.database->execute(Sql("DELETE FROM " + link->remote_table(target, "zakazka")));
    EXPECT_EQ(server.parse_errors(), "");
    EXPECT_THAT(*server.statements, Contains(Mentions("sp_dropserver")));
    EXPECT_THAT(*server.statements, Contains(Mentions("sp_addlinkedsrvlogin")));
    // The password may not appear in the text of a statement, as it travels as a parameter.
    for (const QString& statement : *server.statements)
        EXPECT_THAT(statement, Not(Mentions("heslo")));
}

}  // namespace
}  // namespace ravik

/*
 * Runs the import of orders from outside sources against real databases: choosing a source,
 * listing its waiting orders, turning the selected one into the values of a new order and marking
 * it as imported at its source. The fixture fills a partner's database and a web database on the
 * server, and the company's own tables in the engine under test. A test first loads a source, then
 * selects a row in the list cursor, because prenos() and mark() work on that row. What a source
 * holds afterwards is read through separate connections, and messages are taken from dialogs.
 */
#include "servis/order_import.h"

#include "schema/environment.h"
#include "schema/guarantors.h"
#include "schema/order_sources.h"
#include "schema/partner.h"
#include "schema/service_lists.h"
#include "schema/service_staff.h"
#include "schema/serviini.h"
#include "schema/web_exchange.h"
#include "schema/zakazka.h"
#include "sqlproc/sqlweb.h"
#include "support/frame/company_test.h"

namespace ravik {
namespace {

using testing::AllOf;
using testing::Contains;
using testing::Each;
using testing::UnorderedElementsAre;

/// A company with two sources on the central server: a partner's server, whose imports wait in
/// `zuv_zakexp`, and this installation's web-order database, which the directory names.
class OrderImports : public CompanyTest {
protected:
    OrderImports() {
        oapp.sql_client = login.driver;
        // This one value ties the installation together: it selects the row of master_pristup
        // below and, in the test of repair requests, forms the database name.
        settings.set(e_regcis, customer);
        settings.set(e_webdirsrv, login.server);
        settings.set(e_webdirdb, central.login.user);  // The directory lives in the same database.
        settings.set(e_webdiruid, login.user);
        settings.set(e_webdirpwd, login.password);
        settings.set(e_extuid, central.login.user);
        settings.set(e_extpwd, central.login.password);
        settings.set(e_extqtm, web.name);
        partner_db->create_table(
            {master_pristup::table,
             {master_pristup::id, master_pristup::meno_mdf, master_pristup::user_mdf,
              master_pristup::pasword_mdf, master_pristup::anonym}});
        // The web orders of this installation are read there too.
        partner_db->insert(master_pristup::table, {{master_pristup::id, customer},
                                                   {master_pristup::meno_mdf, central.login.user},
                                                   {master_pristup::user_mdf, login.user},
                                                   {master_pristup::pasword_mdf, login.password}});
        create_order_sources(*partner_db);
        create_order_sources(*web_db);

        // A partner's database is named by the service's row; its orders carry our code there.
        database.insert(v_servisy::table, {{v_servisy::id_servis, "PS"},
                                           {v_servisy::servis, "Partner Servis"},
                                           {v_servisy::druhexser, "I"},
                                           {v_servisy::sposob, "PSV"},
                                           {v_servisy::partner, "P1"}});
        database.insert(v_servisy::table, {{v_servisy::id_servis, "QT"},
                                           {v_servisy::servis, "Import zákazníka"},
                                           {v_servisy::druhexser, "I"},
                                           {v_servisy::sposob, "QTM"}});
        database.insert(partner::table, {{partner::partner, "PS"},
                                         {partner::nazov, "Elektro Partner"},
                                         {partner::mesto, "Trnava"},
                                         {partner::telefon, "033 111"}});
        database.insert(
            v_typy::table,
            {{v_typy::typ, "UE40"}, {v_typy::garkat, "TV"}, {v_typy::druh, "Televízor"}});
        // The full order: its technician, centre and date have values, so a transfer that copied
        // them would be noticed.
        add_source(*partner_db, zuv_zakexp::table,
                   {{zakazka::zakazka, "501"},
                    {zakazka::partner, "PS"},
                    {zakazka::typ, "UE40"},
                    {zakazka::firma, "Kováč"},
                    {zakazka::mesto, "Žilina"},
                    {zakazka::psc, "010 01"},
                    {zakazka::telefon, "0905"},
                    {zakazka::vyr_cislo, "SN-501"},
                    {zakazka::id_technik, "XX"},
                    {zakazka::stredisko, "07"},
                    {zakazka::datum, DateTime(QDate(2026, 3, 1))},
                    {zakazka::datreklam, DateTime(QDate(2026, 2, 27))},
                    {zakazka::popis, "Nejde zvuk"}});
        // It has an external number but no customer, device or complaint date, which shows how
        // empty fields are transferred.
        add_source(*partner_db, zuv_zakexp::table,
                   {{zakazka::zakazka, "502"},
                    {zakazka::partner, "PS"},
                    {zakazka::intcgar, "EXT-9"},
                    {zakazka::datum, DateTime(QDate(2026, 3, 2))}});
        // 503 is meant for another partner and 504 is already imported, so a load of PS lists
        // neither.
        add_source(*partner_db, zuv_zakexp::table,
                   {{zakazka::zakazka, "503"}, {zakazka::partner, "INY"}});
        add_source(
            *partner_db, zuv_zakexp::table,
            {{zakazka::zakazka, "504"}, {zakazka::partner, "PS"}, {web_zakexp::uzimport, true}});
        // Both orders have the number 123 and differ only in centre and code, WWW05 and WWW, so
        // the code is what tells them apart.
        for (const char* centre : {"05", ""})
            add_source(*partner_db, zuv_zakexp::table,
                       {{zakazka::zakazka, "123"},
                        {zakazka::partner, channel::web},
                        {zakazka::stredisko, centre},
                        {zakazka::kod_www, QString("WWW") + centre}});
        add_source(*web_db, web_zakexp::table,
                   {{zakazka::zakazka, "900"}, {zakazka::firma, "Webový zákazník"}});
        database.insert(zakazka::table, {{zakazka::zakazka, "26000001"}});
    }
    // The import goes first, while the connections, and the portal fields its callback uses, still
    // exist.
    ~OrderImports() override { import.reset(); }

    // Writes one row with bound values and quoted names. Both lambdas walk the same cells in the
    // same order, so the nth name, mark and value belong together. The record must hold at least
    // one cell, as an empty column list is no valid INSERT.
    static void add_source(Database& source, const char* table, Record values) {
        source.execute(Sql("INSERT INTO " + quoted(table) + " (" + quoted([&] {
                               QStringList names;
                               for (const Cell& cell : values.cells())
                                   names << cell.name();
                               return names;
                           }()) +
                               ") VALUES (" + marks(values.cells().size()) + ")",
                           [&] {
                               Values bound;
                               for (const Cell& cell : values.cells())
                                   bound.push_back(cell.value);
                               return bound;
                           }()));
    }

    /// Chooses the source and lists its orders.
    void load(const QString& value) {
        import->choose(value);
        import->importsql(value);
    }
    QStringList listed() {
        QStringList numbers;
        for (const Cursor& row : list())
            numbers << row.value("zakazka").text();
        return numbers;
    }
    Cursor& list() const { return workspace[OrderImport::imzak]; }
    // A hit makes the row current, and that is the row prenos() and mark() take. False means that
    // no listed order has the number.
    bool choose_row(const QString& number) {
        return list().find(Column<QString>("zakazka") == number);
    }
    bool imported_at_partner(const QString& number) const {
        return partner_db->select_first(zuv_zakexp::table, zakazka::zakazka == number)
            ->get(web_zakexp::uzimport);
    }

    const ServerLogin login = test_server();
    const QString customer = unique_database_name().right(5).toUpper();
    /// The login to the central server, whose own database is the partner's server.
    const TestLogin central;
    TestDatabase web{Engine::Server};
    // Connects to the database named like the login's user, so central has to be declared, and
    // thus built, before this member.
    const std::shared_ptr<Database> partner_db = [this] {
        ServerLogin own = central.login;
        own.database = own.user;
        return Database::connect(own);
    }();
    const std::shared_ptr<Database> web_db = web.connect();
    QStringList portal_calls;
    std::optional<Records> portal_answer;
    // Declared last, because the callback reaches portal_calls and portal_answer through this. It
    // is built before the constructor's body fills in the settings, so those must be read when a
    // source is used and not here.
    std::unique_ptr<OrderImport> import =
        std::make_unique<OrderImport>(context, [this](const QStringList& arguments) {
            portal_calls << arguments.join(' ');
            return portal_answer;
        });
};
ON_BOTH_ENGINES(OrderImports);

TEST_P(OrderImports, TheSourcesAreTheImportServicesAndTheWebPortal) {
    const auto captions = [this] {
        QStringList shown;
        const ImportSources offered = import->sources();
        for (const ImportSource& source : offered.entries)
            shown << source.caption + '=' + source.value;
        return shown.join(", ") + (offered.enabled ? "" : " (disabled)");
    };
    // The row XW has the portal's method but is not offered for it; the portal's entry follows
    // v_wwrvk.
    database.insert(
        v_servisy::table,
        {{v_servisy::id_servis, "XW"}, {v_servisy::druhexser, "I"}, {v_servisy::sposob, "WRV"}});
    EXPECT_EQ(captions(), "Partner Servis=PS, Import zákazníka=QT");
    settings.set(v_wwrvk, true);
    EXPECT_EQ(captions(), "Partner Servis=PS, Import zákazníka=QT, Internetový portál=WRV");

    import->choose("QT");
    // choose() splits a value into method and service: QT gives QTM and QT, the portal WRV without
    // a service or partner, and an unknown value no method.
    EXPECT_EQ(import->csqlserver + '/' + import->cid_servis, "QTM/QT");
    import->choose("WRV");
    EXPECT_EQ(import->csqlserver + '/' + import->cid_servis + '/' + import->cpartner, "WRV//");
    import->choose("ZZ");
    EXPECT_EQ(import->csqlserver, "");

    database.erase(v_servisy::table);
    EXPECT_EQ(captions(), "Internetový portál=WRV");
    settings.set(v_wwrvk, false);
    EXPECT_EQ(captions(), "žiadny nie je v zozname= (disabled)");
    database.insert(v_servs::table, {{v_servs::kod_serv, "BA"}, {v_servs::lweb, true}});
    EXPECT_EQ(captions(), "Internetový portál=WRV") << "a web centre alone can still import";
}

TEST_P(OrderImports, APartnersWaitingOrdersAreListedAndOneIsTransferred) {
    load("PS");
    EXPECT_THAT(listed(), ElementsAre("501", "502"));
    ASSERT_TRUE(choose_row("501"));
    EXPECT_EQ(list().value("datum"), Value(QDate(2026, 2, 27))) << "the complaint's date shows";

    const Record values = import->prenos().value();
    // 501 came without an external number, so its own number takes that place.
    EXPECT_EQ(values.get(zakazka::intcgar), "501");
    EXPECT_EQ(values.get(zakazka::popis), "Nejde zvuk");
    // The customer of the source is kept here as text, since the partner takes over the customer
    // fields below. Missing parts leave their commas, so Kováč is followed by three.
    EXPECT_EQ(values.get(zakazka::vyjadrenie), "Kováč,,,010 01 Žilina,0905");
    // The partner is known: the customer is the partner, who also sold the device.
    EXPECT_EQ(values.get(zakazka::firma) + '/' + values.get(zakazka::mesto) + '/' +
                  values.get(zakazka::dodavatel) + '/' + values.get(zakazka::predajca),
              "Elektro Partner/Trnava/PS/Elektro Partner");
    // Both come from the row of v_typy for UE40; the source gave the type alone.
    EXPECT_EQ(values.get(zakazka::garkat) + '/' + values.get(zakazka::druh), "TV/Televízor");
    // The check is for absent columns, not empty ones. The source has XX and 07 for technician and
    // centre, so these were left out and are not just blank.
    for (const ColumnInfo& kept :
         {ColumnInfo(zakazka::zakazka), ColumnInfo(zakazka::datum), ColumnInfo(zakazka::id_technik),
          ColumnInfo(zakazka::stredisko), ColumnInfo(zakazka::termin),
          ColumnInfo(zakazka::id_techvyd), ColumnInfo(id_riadok)})
        EXPECT_FALSE(values.has(kept)) << kept.name();
    EXPECT_TRUE(values.has(zakazka::datreklam));

    // An unknown partner leaves the source's customer, and the external number is the source's.
    database.erase(partner::table);
    // prenos() looks the partner up at each call, so the same row now gives another customer.
    ASSERT_TRUE(choose_row("501"));
    EXPECT_EQ(import->prenos()->get(zakazka::firma), "Kováč");
    ASSERT_TRUE(choose_row("502"));
    const Record second = import->prenos().value();
    EXPECT_EQ(second.get(zakazka::intcgar), "EXT-9");
    EXPECT_EQ(second.get(zakazka::vyjadrenie), ",,,,");
    EXPECT_EQ(second.get(zakazka::dodavatel), "");
    EXPECT_THAT(dialogs.take(), IsEmpty());
}

TEST_P(OrderImports, AHeadOfficeInTheCzechRegionNumbersTheOrderByTheExternalNumber) {
    oapp.ctypapl = "T";
    settings.set(e_region, "CZ");
    load("PS");
    choose_row("502");
    // The ordinary transfer from PS has no order number at all; here 502 gets EXT-9 from its
    // intcgar.
    EXPECT_EQ(import->prenos()->get(zakazka::zakazka), "EXT-9");
}

TEST_P(OrderImports, AMarkedOrderLeavesTheListAndTheConnectionIsKeptForTheSameMethod) {
    load("PS");
    Database* first = import->source_database();
    ASSERT_TRUE(import->can_mark());
    choose_row("502");
    ASSERT_TRUE(import->mark());
    EXPECT_TRUE(imported_at_partner("502"));
    EXPECT_FALSE(imported_at_partner("501"));

    load("PS");
    EXPECT_THAT(listed(), ElementsAre("501"));
    EXPECT_EQ(import->source_database(), first);
    EXPECT_THAT(dialogs.take(), IsEmpty());
}

TEST_P(OrderImports, AnotherMethodConnectsAfreshAndTheLoadedListKeepsItsSource) {
    load("PS");
    Database* partner_connection = import->source_database();
    const auto database_of = [](Database* connection) {
        return connection->query_value("SELECT current_database()").as<QString>();
    };
    // Asked before the next load, which replaces the connection behind this pointer.
    EXPECT_EQ(database_of(partner_connection), central.login.user);
    load("QT");  // The customer's import, in another database of the server.
    EXPECT_THAT(listed(), ElementsAre("900"));
    EXPECT_EQ(database_of(import->source_database()), web.name);

    // Choosing without loading changes neither the transfer nor the mark.
    import->choose("PS");
    ASSERT_TRUE(choose_row("900"));
    EXPECT_EQ(import->prenos()->get(zakazka::firma), "Webový zákazník");
    // The mark goes to the database the list was loaded from, not to the partner's.
    ASSERT_TRUE(import->mark());
    EXPECT_TRUE(web_db->select_first(web_zakexp::table)->get(web_zakexp::uzimport));
    EXPECT_FALSE(imported_at_partner("501"));
}

TEST_P(OrderImports, TheWebPortalGivesItsOrdersAnExternalNumberOfTheirCentre) {
    load("WRV");
    // The company has no web_zakexp table here, so the portal's orders come from the central
    // server.
    EXPECT_FALSE(import->lonline);
    EXPECT_THAT(listed(), ElementsAre("123", "123"));
    QStringList numbers;
    // The scanned text is a whole address with a blank at its end, and the code has to be found
    // inside it. WWW is also the start of WWW05, so it must match exactly to reach the second
    // order.
    for (const QString code : {"WWW05", "WWW"}) {
        import->find_scanned("https://servis.example/stav?id_www=" + code + " ");
        numbers << import->prenos()->get(zakazka::intcgar);
    }
    // W, the centre, an underscore and the number: centre 05 gives W05_123, and an empty centre
    // counts as 99.
    EXPECT_THAT(numbers, ElementsAre("W05_123", "W99_123"));

    // A web order from the central server is marked among the web orders of that database.
    add_source(*partner_db, web_zakexp::table, {{zakazka::zakazka, "777"}});
    const qint64 web_row = partner_db->select_first(web_zakexp::table)->get(id_riadok);
    // mark() finds the source row by id_zdroja, so the selected list row now stands for order 777.
    list().set(Column<qint64>("id_zdroja"), web_row);
    ASSERT_TRUE(import->mark());
    EXPECT_TRUE(partner_db->select_first(web_zakexp::table)->get(web_zakexp::uzimport));
    EXPECT_THAT(dialogs.take(), IsEmpty());
}

TEST_P(OrderImports, RepairRequestsAreReadAndMarkedInTheInstallationsOwnDatabase) {
    // The test puts this name in no setting, so the import has to build it itself from e_regcis.
    const QString requests = "rs_" + customer;
    Database::connect(login)->create_database(requests);
    // Runs at the end of the test, even after a failed assertion. The import lets go of its
    // connection first, since PostgreSQL does not normally drop a database with open sessions;
    // requests_db is declared later and so is released earlier.
    const auto drop = qScopeGuard([&] {
        import.reset();
        drop_test_databases(requests);
    });
    const auto requests_db = Database::connect(test_server(requests));
    create_order_sources(*requests_db);
    add_source(*requests_db, web_zakexp::table,
               {{zakazka::zakazka, "R1"}, {zakazka::firma, "Požiadavka z webu"}});
    database.insert(
        v_servisy::table,
        {{v_servisy::id_servis, "RS"}, {v_servisy::druhexser, "I"}, {v_servisy::sposob, "WZI"}});
    load("RS");
    EXPECT_THAT(listed(), ElementsAre("R1"));
    ASSERT_TRUE(choose_row("R1"));
    EXPECT_EQ(import->prenos().value().get(zakazka::firma), "Požiadavka z webu");
    ASSERT_TRUE(import->mark());
    EXPECT_TRUE(requests_db->select_first(web_zakexp::table)->get(web_zakexp::uzimport));
    EXPECT_FALSE(database.has_table(web_zakexp::table));
    EXPECT_THAT(dialogs.take(), IsEmpty());
}

TEST_P(OrderImports, TheCompanysOwnWebOrdersAreReadAndMarkedInTheCompany) {
    // With this table in the company the portal reads the company itself, and lonline turns true.
    database.create_table({web_zakexp::table,
                           {zakazka::zakazka, zakazka::firma, zakazka::kod_www, zakazka::datreklam,
                            web_zakexp::uzimport}});
    database.insert(web_zakexp::table, {{zakazka::zakazka, "W1"}, {zakazka::kod_www, "K1"}});
    database.insert(web_zakexp::table, {{zakazka::zakazka, "W2"}, {zakazka::kod_www, "K2"}});
    load("WRV");
    EXPECT_TRUE(import->lonline);
    EXPECT_THAT(listed(), ElementsAre("W1", "W2"));

    import->find_scanned("K2");
    EXPECT_EQ(list().value("zakazka").text(), "W2");
    import->find_scanned("NIE");
    EXPECT_EQ(list().value("zakazka").text(), "W2") << "the selection stays";
    ASSERT_EQ(dialogs.messages.size(), 1U);
    EXPECT_EQ(dialogs.messages[0].timeout, std::chrono::seconds(1));
    EXPECT_THAT(dialogs.take(), ElementsAre("Zákazka s kódom 'NIE' nebola nájdená..."));

    // W2 is still the current row after the failed search, so it is the one marked.
    ASSERT_TRUE(import->mark());
    EXPECT_TRUE(database.select_first(web_zakexp::table, zakazka::zakazka == "W2")
                    ->get(web_zakexp::uzimport));
    EXPECT_EQ(import->source_database(), &database);
}

TEST_P(OrderImports, AnOrderThatNoLongerWaitsIsNotTransferred) {
    load("PS");
    choose_row("501");
    // The order changes at the source after it was listed. prenos() reads the source again and
    // refuses it, whether it was marked, as here, or erased, as 502 below.
    partner_db->update(zuv_zakexp::table, {{web_zakexp::uzimport, true}},
                       zakazka::zakazka == "501");
    EXPECT_FALSE(import->prenos());
    choose_row("502");
    partner_db->erase(zuv_zakexp::table, zakazka::zakazka == "502");
    EXPECT_FALSE(import->prenos());
    EXPECT_THAT(dialogs.take(), ElementsAre(Mentions("už nenachádza"), Mentions("už nenachádza")));
}

TEST_P(OrderImports, ASourceThatHasGoneKeepsItsRowsAndIsReachedAgainLater) {
    load("PS");
    Database* connection = import->source_database();
    const auto admit = [&](bool allowed) {
        // Another database than the partner's, so this connection still works while that one is
        // closed.
        const auto server = Database::connect(login);
        // This stops new connections only, so the open ones are ended next; in the other order the
        // import could connect again in between. A database name cannot be bound as a parameter
        // here and is quoted into the text.
        server->execute(Sql("ALTER DATABASE " + quoted(central.login.user) +
                            (allowed ? " ALLOW_CONNECTIONS true" : " ALLOW_CONNECTIONS false")));
        // The second argument lets PostgreSQL wait up to 5000 milliseconds for a session to end,
        // so that it is gone before the test goes on.
        if (!allowed)
            server->query({"SELECT pg_terminate_backend(pid, 5000) FROM pg_stat_activity "
                           "WHERE datname = ?",
                           {central.login.user}});
    };
    admit(false);
    choose_row("502");
    EXPECT_FALSE(import->mark());
    EXPECT_FALSE(import->prenos());
    const QStringList told = dialogs.take();
    ASSERT_EQ(told.size(), 2) << told.join('\n').toStdString();
    // One message for each call. Both name the database and neither claims that the order is gone,
    // as it only could not be looked up.
    EXPECT_THAT(told, Each(AllOf(Mentions(central.login.user), Not(Mentions("už nenachádza")))));
    EXPECT_EQ(list().value("zakazka").text(), "502") << "the row stays in the list";

    admit(true);
    load("PS");
    EXPECT_THAT(listed(), ElementsAre("501", "502"));
    EXPECT_EQ(import->source_database(), connection);
    EXPECT_THAT(dialogs.take(), IsEmpty());
}

TEST_P(OrderImports, EachFailureIsToldAndLeavesTheListEmpty) {
    // Fills the list, so that the empty one after each failure is a result of the failure.
    load("PS");
    database.insert(v_servisy::table, {{v_servisy::id_servis, "DI"}, {v_servisy::sposob, "DIR"}});
    database.insert(v_servisy::table, {{v_servisy::id_servis, "NO"}});
    database.insert(v_servisy::table, {{v_servisy::id_servis, "QX"}, {v_servisy::sposob, "QTX"}});
    // A wrong password for the outside login. DI and NO are turned away for their method, with no
    // message about a connection; QX gets as far as the connection and fails there.
    settings.set(e_extpwd, "zle");
    const std::pair<const char*, QStringList> cases[] = {
        {"DI", {"Prenos prostredníctvom súborov už nie je podporovaný..."}},
        {"NO", {"Nie je nadefinovaný spôsob prenosu..."}},
        {"QX", {"Chyba pripojenia na SQL server...", "Chyba pripojenia na SQL server..."}},
    };
    for (const auto& [source, messages] : cases) {
        load(source);
        EXPECT_THAT(listed(), IsEmpty()) << source;
        EXPECT_FALSE(import->can_mark()) << source;
        EXPECT_EQ(dialogs.take(), messages) << source;
    }
    // A database without the import's tables.
    settings.set(e_extpwd, central.login.password);
    settings.set(e_extqtm, "postgres");
    load("QT");
    EXPECT_THAT(listed(), IsEmpty());
    EXPECT_THAT(dialogs.take(), ElementsAre(Mentions("web_zakexp")));
    // No row of the directory names this installation.
    settings.set(e_regcis, "ZZZZZ");
    load("WRV");
    EXPECT_THAT(dialogs.take(),
                ElementsAre("Problém s pripojením na WEB server, import sa neuskutoční..."));
}

TEST_P(OrderImports, ThePortalsAreAskedAndTheirOrdersAreNeverMarked) {
    database.insert(
        v_servisy::table,
        {{v_servisy::id_servis, "SG"}, {v_servisy::sposob, "SIG"}, {v_servisy::id_garant, "SAM"}});
    database.insert(v_servisy::table, {{v_servisy::id_servis, "PL"}, {v_servisy::sposob, "PNL"}});
    database.insert(v_servisy::table, {{v_servisy::id_servis, "PN"}, {v_servisy::sposob, "PAN"}});
    for (const char* centre : {"01", "02"})
        database.insert(v_garhlss::table,
                        {{v_garhlss::id_garant, "SAM"}, {v_garhlss::stredisko, centre}});
    portal_answer = Records{Record{{zakazka::zakazka, "G1"}, {zakazka::intcgar, "4100"}}};
    load("SG");
    // One call without a centre, then one for each centre of SAM in v_garhlss.
    EXPECT_THAT(portal_calls,
                ElementsAre("expdirsam4 SAM SO_ACK_LIST", "expdirsam4 SAM SO_ACK_LIST 01",
                            "expdirsam4 SAM SO_ACK_LIST 02"));
    // The same answer came three times, once for each call, and rows are not merged by number.
    EXPECT_THAT(listed(), ElementsAre("G1", "G1", "G1"));
    list().first();
    EXPECT_EQ(import->prenos()->get(zakazka::intcgar), "4100");
    EXPECT_FALSE(import->can_mark());
    EXPECT_FALSE(import->mark());

    portal_calls.clear();
    portal_answer.reset();  // The module did not get through.
    load("PL");
    // The two blanks enclose an empty argument: PL has no id_garant.
    EXPECT_THAT(portal_calls, ElementsAre("expdirpnnet  GET"));
    EXPECT_THAT(dialogs.take(),
                ElementsAre("Nie sú žiadne údaje alebo problém pri komunikácii..."));

    // A Panasonic server is read like a partner's, and its rows cannot be marked.
    add_source(*partner_db, zuv_zakexp::table,
               {{zakazka::zakazka, "P7"}, {zakazka::partner, "PN"}});
    load("PN");
    EXPECT_THAT(listed(), ElementsAre("P7"));
    // Unlike PS, whose orders are marked in the same table, the method PAN allows no mark, and
    // mark() refuses without a message.
    EXPECT_FALSE(import->can_mark());
    EXPECT_FALSE(import->mark());
    EXPECT_THAT(dialogs.take(), IsEmpty());
}

}  // namespace
}  // namespace ravik

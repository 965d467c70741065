// The stock levels of 100,000 cards sent to a linked e-shop.

#include "measure.h"
#include "schema/environment.h"
#include "schema/eshop_remote.h"
#include "schema/web_exchange.h"
#include "sqlproc/s_sqlproc.h"
#include "support/frame/company_test.h"

using namespace ravik;

// Sets up three databases: the company, a directory of shops and the shop itself. One exchange is
// run and checked before anything is timed.
int main() {
    constexpr int cards = 100'000;
    const TestInstallation installation{Engine::Server};
    Workstation station{installation};
    const TestDatabase directory{Engine::Server};
    const TestDatabase shop{Engine::Server};
    const ServerLogin login = test_server();

    const auto directory_db = directory.connect();
    directory_db->create_table({master_pristup::table,
                                {master_pristup::id, master_pristup::meno_mdf,
                                 master_pristup::user_mdf, master_pristup::pasword_mdf}});
    // The directory's only row gives the shop's database and login under the id eshop1, the same
    // name that is later passed to the exchange.
    directory_db->insert(master_pristup::table, {{master_pristup::id, "eshop1"},
                                                 {master_pristup::meno_mdf, shop.name},
                                                 {master_pristup::user_mdf, login.user},
                                                 {master_pristup::pasword_mdf, login.password}});
    // The company gets the way to the directory here, not to the shop.
    station.settings.set(e_webdirsrv, login.server);
    station.settings.set(e_webdirdb, directory.name);
    station.settings.set(e_webdiruid, login.user);
    station.settings.set(e_webdirpwd, login.password);

    const auto shop_db = shop.connect();
    create_eshop_tables(*shop_db, EshopKind::Retail);
    // What the same rows cost across the same link without an update's join.
    shop_db->execute("CREATE TABLE bench_stock (skl_cislo varchar(6), stav numeric(10, 3), "
                     "stsklext numeric(12, 3))");
    // Hexadecimal keeps the keys within six characters: card 100,000 becomes K186a0, where the
    // decimal form would need seven. The rows carry no stock level yet, so levels found later come
    // from the exchange.
    shop_db->execute(Sql("INSERT INTO web_druh_skl (skl_cislo) SELECT 'K' || to_hex(g) FROM "
                         "generate_series(1, ?) g",
                         {cards}));
    Database& company = station.database;
    // The same keys as in the shop, with levels from -5 to 44. 44 of every 50 cards are above
    // zero, 88,000 in all, well over the half that the check below asks for.
    company.execute(Sql("INSERT INTO druh_skl (skl_cislo, druh, skupina, stav, stsklext) SELECT "
                        "'K' || to_hex(g), 'Karta', 'G1', g % 50 - 5, g % 3 FROM "
                        "generate_series(1, ?) g",
                        {cards}));

    S_sqlproc exchange(station.context);
    exchange.web_lbatch = exchange.lnotep = true;
    const auto levels = [&] {
        require(station.dialogs, exchange.aktualizuj_eshop("STA", "ALL", {}, QString("eshop1")));
    };
    // An untimed run first, to prove that the levels reach the shop.
    levels();
    if (shop_db->query_value("SELECT COUNT(*) FROM web_druh_skl WHERE stav > 0").as<qint64>() <
        cards / 2)
        throw Error("The stock levels did not arrive.");
    // Built from the exchange's own target, so both measurements cross the same link.
    const QString bare = LinkedServer::on(company)->remote_table(exchange.target(), "bench_stock");
    const auto inserted = [&] {
        // Emptied in each round so that the table does not grow; the deletion counts in the time
        // of the bare insert.
        company.execute(Sql("DELETE FROM " + bare));
        company.execute(Sql("INSERT INTO " + bare +
                            " (skl_cislo, stav, stsklext) SELECT skl_cislo, stav, stsklext FROM "
                            "druh_skl"));
    };
    report("eshop: stock levels of 100,000 cards / a bare insert of them across the link",
           time_ratio(levels, inserted, 3), 3);
}

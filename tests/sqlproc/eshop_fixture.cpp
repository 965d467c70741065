/*
 * Builds a company and, on the same test server, an e-shop with a database of its own, and gives
 * the tests short calls to fill the one and read the other. The constructor enters the shop in a
 * directory database and points the company's settings at that directory, so that send() can name
 * the shop by its id "eshop1". Tests write on the company's side with add_card(), set_card() and
 * add_row(), run an operation with send(), then read the outcome through `shop_db`, a direct
 * connection that does not pass through the exchange.
 */
#include "eshop_fixture.h"

#include "schema/environment.h"
#include "schema/eshop.h"
#include "schema/stock.h"
#include "schema/web_exchange.h"

namespace ravik {

// Workstation is built on installation(), so TestInstallation has to come before it among the
// bases. The members `directory`, `shop` and `exchange` exist before the body runs, which is why
// it can connect to both databases and set the exchange's switches.
EshopTest::EshopTest(EshopKind kind)
    : TestInstallation(Engine::Server), Workstation(installation()) {
    const ServerLogin login = test_server();
    const auto directory_db = directory.connect();
    directory_db->create_table(
        {master_pristup::table,
         {master_pristup::id, master_pristup::meno_mdf, master_pristup::user_mdf,
          master_pristup::pasword_mdf, master_pristup::anonym}});
    // The id "eshop1" has to match the one send() passes; the row leads from it to the name and
    // login of the shop's database.
    directory_db->insert(master_pristup::table, {{master_pristup::id, "eshop1"},
                                                 {master_pristup::meno_mdf, shop.name},
                                                 {master_pristup::user_mdf, login.user},
                                                 {master_pristup::pasword_mdf, login.password}});
    shop_db = shop.connect();
    create_eshop_tables(*shop_db, kind);
    // With an empty web_druh_zoz the procedure empties both tables, because NOT IN over no rows is
    // true for every row.
    if (kind == EshopKind::Retail)
        // The e-shop's own clean-up: what its list of cards does not hold goes.
        shop_db->execute(
            "CREATE PROCEDURE web_druh_clean() LANGUAGE sql AS $body$ "
            "DELETE FROM web_druh_skl WHERE skl_cislo NOT IN (SELECT skl_cislo FROM web_druh_zoz); "
            "DELETE FROM web_druh_skl_obr WHERE kluc NOT IN (SELECT skl_cislo FROM web_druh_zoz) "
            "$body$");
    settings.set(e_webdirsrv, login.server);
    settings.set(e_webdirdb, directory.name);
    settings.set(e_webdiruid, login.user);
    settings.set(e_webdirpwd, login.password);
    exchange.web_lbatch = exchange.lnotep = true;
    exchange.eshop_vobchod = kind == EshopKind::Wholesale;
    database.insert(
        skl_skup::table,
        {{skl_skup::skupina, "G1"}, {skl_skup::text_, "Skupina 1"}, {skl_skup::webcen, 1}});
}

bool EshopTest::send(const QString& cco, const QString& cpol, const QString& ckon) {
    return exchange.aktualizuj_eshop(cco, cpol, ckon, QString("eshop1"));
}

void EshopTest::add_card(const QString& number, const Record& cells) {
    // The plain price p_ci is 1000 with two decimals, that is 10.00; tests that set no price rely
    // on it.
    Record card{{druh_skl::skl_cislo, number},
                {druh_skl::druh, "Karta " + number},
                {druh_skl::skupina, "G1"},
                {druh_skl::stav, Decimal(5)},
                {druh_skl::p_ci, Decimal::scaled(1000, 2)}};
    card.merge(cells);
    database.insert(druh_skl::table, card);
}

void EshopTest::set_card(const QString& number, const Record& cells) {
    database.update(druh_skl::table, cells, druh_skl::skl_cislo == number);
}

void EshopTest::add_row(const QString& table, const Record& cells) {
    database.insert(table, cells);
}

// Sorting by the first column, the expression itself, gives a fixed order, so a test can compare
// the whole list. An empty condition leaves the WHERE out and reads the whole table.
QStringList EshopTest::shop_texts(const QString& table, const QString& expression,
                                  const QString& condition) {
    QStringList texts;
    const QString where = condition.isEmpty() ? QString() : " WHERE " + condition;
    for (const Record& row :
         shop_db->query(Sql("SELECT " + expression + " FROM " + table + where + " ORDER BY 1")))
        texts << row.value_at(0).text().trimmed();
    return texts;
}

qint64 EshopTest::shop_count(const QString& table, const QString& condition) {
    const QString where = condition.isEmpty() ? QString() : " WHERE " + condition;
    return shop_db->query_value(Sql("SELECT COUNT(*) FROM " + table + where)).as<qint64>();
}

Value EshopTest::shop_value(const QString& select) {
    return shop_db->query_value(Sql(select));
}

}  // namespace ravik

// 10,000 issue notes of 10 lines each sent from a branch to its head office.

#include "measure.h"
#include "sqlproc/s_sqlproc.h"
#include "support/frame/company_test.h"

using namespace ravik;

int main() {
    constexpr int documents = 10'000;
    constexpr int lines = 10;
    TestInstallation installation{Engine::Server};
    // The head office is a second company of the same installation; the branch is the one the
    // station works in.
    const CompanyFacts head = installation.add_company();
    Workstation station{installation};
    const ServerLogin login = test_server();
    // A direct connection to the head office, used for checking and clearing but not for sending.
    const auto head_db = Database::connect(test_server(head.caktfirma));

    Database& branch = station.database;
    branch.execute(Sql("INSERT INTO skl_dokl (id_dl, pr_vyd, datum, partner, sklad, export) "
                       "SELECT 'D' || g, 'V', DATE '2026-12-01', 'P1', '1', 0 FROM "
                       "generate_series(1, ?) g",
                       {documents}));
    branch.execute(Sql("INSERT INTO skl_poh (id_dl, kluc, skl_cislo, mnozstvo, pr_cena, pr_vyd, "
                       "sklad) SELECT 'D' || d, 'D' || d || '-' || l, 'K' || l, l, 1.5, 'V', '1' "
                       "FROM generate_series(1, ?) d, generate_series(1, ?) l",
                       {documents, lines}));

    S_sqlproc exchange(station.context);
    exchange.web_iplink = login.server;
    exchange.web_id = head.caktfirma;
    exchange.web_user = login.user;
    exchange.web_pass = login.password;
    exchange.web_lbatch = exchange.lnotep = true;
    // One untimed run shows that all lines arrive before any time is taken.
    require(station.dialogs, exchange.aktualizuj_centrala("VYD"));
    if (head_db->query_value("SELECT COUNT(*) FROM skl_poh").as<qint64>() != documents * lines)
        throw Error("The issue notes did not arrive with their lines.");

    // Names a head office table as the branch reaches it over the link, with the same target as
    // the exchange.
    const auto remote = [&](const char* table) {
        return LinkedServer::on(branch)->remote_table(exchange.target(), table);
    };
    // Each round starts from a head office without them and a branch that has not sent them.
    const auto start_again = [&] {
        // Both measured works begin with this, so the clearing weighs equally on the two sides of
        // the ratio.
        head_db->execute("DELETE FROM skl_poh");
        head_db->execute("DELETE FROM skl_dokl");
        branch.execute("UPDATE skl_dokl SET export = 0");
    };
    const auto exchanged = [&] {
        start_again();
        require(station.dialogs, exchange.aktualizuj_centrala("VYD"));
    };
    const auto inserted = [&] {
        start_again();
        // Two statements carry everything, first the notes and then their lines. Unlike a real
        // exchange, nothing is marked as sent at the branch.
        branch.execute(Sql("INSERT INTO " + remote("skl_dokl") +
                           " (id_dl, pr_vyd, datum, partner, sklad, export, blok) SELECT id_dl, "
                           "pr_vyd, datum, partner, sklad, export, 1 FROM skl_dokl"));
        branch.execute(
            Sql("INSERT INTO " + remote("skl_poh") +
                " (id_dl, kluc, skl_cislo, mnozstvo, pr_cena, pr_vyd, sklad) SELECT "
                "id_dl, kluc, skl_cislo, mnozstvo, pr_cena, pr_vyd, sklad FROM skl_poh"));
    };
    report("head_office: 10,000 issue notes of 10 lines to the head office / a bare insert of "
           "them across the link",
           time_ratio(exchanged, inserted, 3), 3);
}

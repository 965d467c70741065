/*
 * Sets up two linked companies for the head-office tests, seeds their documents and reads their
 * tables back as texts.
 */
#include "head_office_fixture.h"

#include "schema/stock.h"

namespace ravik {

// The bases create the installation first, then the members follow in the order of their
// declaration: peer_facts adds the second company, peer_db connects to it and `peer` refers to
// that connection. Reordering them in the class would break this.
HeadOfficeTest::HeadOfficeTest()
    : TestInstallation(Engine::Server), Workstation(installation()),
      peer_db(Database::connect(test_server(peer_facts.caktfirma))), peer(*peer_db) {
    const ServerLogin login = test_server();
    exchange.web_iplink = login.server;
    exchange.web_id = peer_facts.caktfirma;
    exchange.web_user = login.user;
    exchange.web_pass = login.password;
    exchange.web_lbatch = exchange.lnotep = true;
}

bool HeadOfficeTest::run(const QString& cco, bool head_office) {
    return exchange.aktualizuj_centrala(cco, head_office);
}

QStringList HeadOfficeTest::texts(Database& side, const QString& table, const QString& expression,
                                  const QString& condition) {
    QStringList found;
    const QString where = condition.isEmpty() ? QString() : " WHERE " + condition;
    // Sorting by the first selected column makes the result independent of the insertion order, so
    // expected lists must be written in text order.
    for (const Record& row :
         side.query(Sql("SELECT " + expression + " FROM " + table + where + " ORDER BY 1")))
        found << row.value_at(0).text().trimmed();
    return found;
}

void HeadOfficeTest::add_document(Database& side, const QString& id, const Record& cells,
                                  const QString& lines) {
    Record document{{skl_dokl::id_dl, id}, {skl_dokl::pr_vyd, "V"}, {skl_dokl::export_, 0}};
    // The caller's cells go in after the defaults, so {pr_vyd, "P"} turns the issue note into a
    // receipt.
    document.merge(cells);
    side.insert(skl_dokl::table, document);
    // For id "R1" and lines "VP" this makes R11 of kind V with quantity 1 and R12 of kind P with
    // quantity 2. Both take their warehouses from the merged document.
    for (qsizetype n = 0; n < lines.size(); ++n)
        side.insert(skl_poh::table,
                    {{skl_poh::id_dl, id},
                     {skl_poh::kluc, id + QString::number(n + 1)},
                     {skl_poh::pr_vyd, QString(lines[n])},
                     {skl_poh::sklad, document.get_or(skl_dokl::sklad, QString())},
                     {skl_poh::csklad, document.get_or(skl_dokl::csklad, QString())},
                     {skl_poh::mnozstvo, Decimal(n + 1)}});
}

}  // namespace ravik

/*
 * Checks the history of a card, the lines of a document, the movements of an order, the order
 * lines left to order and the database maintenance. The tests write rows into the company's
 * tables, or into sibling databases on the same server, and call a method of `stock`. The queries
 * leave their result in a named workspace cursor, which `rows` turns into strings. Maintenance is
 * judged by its answer and the dialogs.
 */
#include "frame/startapp.h"
#include "schema/eshop.h"
#include "schema/order_lines.h"
#include "sqlproc/server_stock_fixture.h"

#include "platform/store/cursor.h"

namespace ravik {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::UnorderedElementsAre;

// Starts with one card, a receipt and a transfer, which is enough to show both directions of a
// movement.
class StockHistory : public ServerStock {
protected:
    StockHistory() {
        add_card("A", {{druh_skl::skupina, "G1"}});
        // Dated before the default day of R1, so the receipt comes first in the expected history.
        add_document("P1", "P", "1", {{"A", 10, "P"}}, {{skl_dokl::datum, QDate(2026, 3, 2)}});
        // The transfer carries two lines of 4, one issuing and one receiving, under a single
        // header from "1" to "2".
        add_document("R1", "R", "1", {{"A", 4, "V"}, {"A", 4, "P"}}, {}, "2");
    }
    /// A database of the same server, with the company's stock documents.
    std::shared_ptr<Database> another_database(const QString& suffix) {
        // The suffix is appended to the company's own database name. Only the structure of the two
        // document tables is copied, so the new database starts without rows.
        const QString name = database.name() + suffix;
        database.create_database(name);
        auto other = oapp.server_database(oapp, name);
        for (const char* table : {skl_poh::table, skl_dokl::table})
            other->create_table(database.structure(table));
        return other;
    }
};

TEST_F(StockHistory, ACardsHistoryMirrorsTransfersAndReadsTheArchives) {
    const QStringList columns = {"id_dl", "pr_vyd", "sklad", "csklad", "archiv"};
    ASSERT_TRUE(stock.sql_s_vyberkartu(QString("A")));
    // The receiving line of R1 shows its warehouses swapped, "2 1" against "1 2" in the header. P1
    // has no target, hence the two blanks before its archive mark 0.
    EXPECT_THAT(rows("spoh", columns), ElementsAre("P1 P 1  0", "R1 V 1 2 0", "R1 P 2 1 0"));

    // Both databases get the same kind of receipt and differ in suffix and id. A19 is then
    // expected with the mark 19 and ST not at all, so "_STATISTIKA" must not be taken for an
    // archive.
    for (const auto& [suffix, id] : {std::pair{"_S19", "A19"}, {"_STATISTIKA", "ST"}}) {
        auto other = another_database(suffix);
        other->insert(skl_dokl::table, {{skl_dokl::id_dl, QString(id)},
                                        {skl_dokl::pr_vyd, "P"},
                                        {skl_dokl::sklad, "1"},
                                        {skl_dokl::datum, QDate(2019, 5, 1)}});
        other->insert(skl_poh::table, {{skl_poh::id_dl, QString(id)},
                                       {skl_poh::skl_cislo, "A"},
                                       {skl_poh::pr_vyd, "P"},
                                       {skl_poh::mnozstvo, Decimal(3)}});
    }
    // The second argument brings in the archives; the receipt of 2019 then sorts ahead of the
    // movements of 2026.
    ASSERT_TRUE(stock.sql_s_vyberkartu(QString("A"), true));
    EXPECT_THAT(rows("spoh", columns),
                ElementsAre("A19 P 1  19", "P1 P 1  0", "R1 V 1 2 0", "R1 P 2 1 0"));
}

TEST_F(StockHistory, ALineWhoseDocumentIsMissingStaysInTheHistory) {
    // Written directly because `add_document` would also create the header. A query that demanded
    // a matching header would lose this line.
    database.insert(skl_poh::table, {{skl_poh::id_dl, QString("Z1")},
                                     {skl_poh::skl_cislo, "A"},
                                     {skl_poh::pr_vyd, "P"},
                                     {skl_poh::mnozstvo, Decimal(2)}});
    ASSERT_TRUE(stock.sql_s_vyberkartu(QString("A")));
    EXPECT_THAT(rows("spoh", {"id_dl", "pr_vyd", "mnozstvo"}), Contains("Z1 P 2"));
}

TEST_F(StockHistory, ADocumentsLinesComeWithTheirCardAndGroup) {
    // The group's text lives in its own table, so `skupina` comes from the card and `skupina_skup`
    // and `text` from this row.
    database.insert(skl_skup::table, {{skl_skup::skupina, "G1"}, {skl_skup::text_, "Diely"}});
    ASSERT_TRUE(stock.sql_s_vyberdoklad(QString("R1")));
    EXPECT_THAT(
        rows("sdokpoh", {"orificslo", "mnozstvo", "druh", "skupina", "skupina_skup", "text"}),
        ElementsAre("A 4 Karta A G1 G1 Diely", "A 4 Karta A G1 G1 Diely"));
}

TEST_F(StockHistory, TheMovementsOfOneOrderAndOfAll) {
    // V1 has the order in the line's key and V2 in the header; both must be found, and V1 must
    // still show Z26 as its order. V3 belongs to another order.
    add_document("V1", "V", "1", {{"A", 2, "V", 0, 0, 0, 0, 20, "1", "Z26"}});  // By its key.
    add_document("V2", "V", "1", {{"A", 1}}, {{skl_dokl::zakazka, "Z26"}});
    add_document("V3", "V", "1", {{"A", 5}}, {{skl_dokl::zakazka, "Z99"}});
    // Writes a carried row whose id is built from kind, type and warehouse, such as "CV011". The
    // order is not part of it, so the rows for Z26 and Z99 share that id.
    const auto carried = [&](const char* kind, const char* type, const char* warehouse,
                             const char* order) {
        database.insert(s_pohneuzak::table,
                        {{s_pohneuzak::pr_vyd, kind},
                         {s_pohneuzak::druh_poh, type},
                         {s_pohneuzak::sklad, warehouse},
                         {s_pohneuzak::zakazka, order},
                         {s_pohneuzak::id_dl, QString("C") + kind + type + warehouse}});
    };
    // For Z26 the first and third rows are expected. The others drop out by type 09, by being a
    // receipt into "1" and by belonging to Z99.
    carried("V", "01", "1", "Z26");
    carried("V", "09", "1", "Z26");
    carried("P", "01", "XXX", "Z26");
    carried("P", "01", "1", "Z26");
    carried("V", "01", "1", "Z99");

    // The blanks around the number must be trimmed, or nothing would match.
    stock.sql_obj_zakopr(QString(" Z26 "));
    EXPECT_THAT(rows("_spohybyp", {"id_dl", "zakazka", "rozvoz"}),
                UnorderedElementsAre("V1 Z26 ", "V2 Z26 ", "CV011 Z26 A", "CP01XXX Z26 A"));
    stock.sql_obj_zakopr();
    // Six lines: one of P1, two of R1 and one each of V1, V2 and V3. Without an order the five
    // carried rows come unfiltered, type 09 included.
    EXPECT_EQ(workspace["_spohybyp"].count(), 6 + 5) << "every line, then every carried row";
    // The mark "A" belongs to the cursor; the stored rows must stay unmarked.
    EXPECT_EQ(database.count(s_pohneuzak::table, s_pohneuzak::rozvoz == "A"), 0);
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(StockHistory, OrderLinesStillToBeOrdered) {
    database.insert(o_typy::table, {{o_typy::id_objtyp, "AUT"}});
    database.insert(o_typy::table, {{o_typy::id_objtyp, "RUC"}, {o_typy::autobj, true}});
    // Each order has 2 ordered and 3 delivered, so 5 are covered: a line of 5 has nothing left and
    // a line of 6 has 1 left.
    const auto order = [&](const char* id, const char* type, QDate term, double ordered) {
        database.insert(o_dokl::table, {{o_dokl::id_obj, QString(id)},
                                        {o_dokl::pr_vyd, "V"},
                                        {o_dokl::id_objtyp, QString(type)},
                                        {o_dokl::dat_term, term}});
        database.insert(o_polozky::table, {{o_polozky::id_obj, QString(id)},
                                           {o_polozky::skl_cislo, "A"},
                                           {o_polozky::mnozstvo, Decimal::from_double(ordered, 3)},
                                           {o_polozky::obj_mnoz, Decimal(2)},
                                           {o_polozky::real_mnoz, Decimal(3)}});
    };
    order("O5", "AUT", QDate(2026, 3, 5), 5);
    order("O6", "AUT", QDate(2026, 3, 20), 6);
    order("R6", "RUC", QDate(2026, 3, 5), 6);
    order("N6", "", QDate(2026, 3, 5), 6);
    stock.sql_objautvytv();
    // With neither setting on, type and term do not matter, and N6 passes without any type.
    EXPECT_THAT(rows("o_polzak", {"id_obj"}), UnorderedElementsAre("O6", "R6", "N6"));
    EXPECT_NE(workspace["o_polzak"].structure().find_field("vyuctovane"), nullptr);
    settings.set(o_objtyp, true);
    settings.set(o_objter, true);
    // All the terms lie within March, so the window drops none of them. R6 goes because its type
    // has `autobj` set, and N6 because it has no type.
    stock.objdatter = QDate(2026, 3, 1);
    stock.objdatkon = QDate(2026, 3, 31);
    stock.sql_objautvytv();
    EXPECT_THAT(rows("o_polzak", {"id_obj"}), ElementsAre("O6"));
    EXPECT_EQ(workspace["o_polzak"].structure().find_field("vyuctovane"), nullptr);
    // The window now ends before O6's term of March 20, and the earlier orders are still held back
    // by their type or their quantity.
    stock.objdatkon = QDate(2026, 3, 10);
    stock.sql_objautvytv();
    EXPECT_EQ(workspace["o_polzak"].count(), 0);
}

TEST_F(StockHistory, MaintenanceRunsOnAnExistingDatabaseAndTellsOfAMissingOne) {
    stock.udrzba_mdf(database.name());
    EXPECT_TRUE(dialogs.messages.empty());
    stock.udrzba_mdf(database.name() + "_nie");
    EXPECT_THAT(dialogs.take(), ElementsAre("Chyba pri vykonani prikazu na udrzbu databazy..."));
    EXPECT_EQ(database.count(druh_skl::table), 1) << "the company's connection still works";

    // A database is named as it was created, capitals and all.
    const QString capitals = "Udrzba_" + unique_database_name();
    // PostgreSQL folds unquoted names to lower case, so a command that did not quote this name
    // would miss the database. The guard is declared after the connection and therefore drops the
    // database while the connection is still open.
    const auto server = Database::connect(test_server());
    server->create_database(capitals);
    const auto dropped = qScopeGuard([&] { server->drop_database(capitals); });
    EXPECT_TRUE(stock.udrzba_mdf(capitals));
    EXPECT_THAT(dialogs.take(), IsEmpty());
}

}  // namespace
}  // namespace ravik

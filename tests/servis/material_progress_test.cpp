/*
 * Checks how the lines of one order become rows of requested, received and issued material. A
 * single test adds data in steps: first the cards and lines, then the table of receipts, then
 * another company type. Each step changes what material_progress() returns for the same order, so
 * the steps must keep their sequence.
 */
#include "servis/material_progress.h"

#include "schema/order_lines.h"
#include "schema/stock.h"
#include "support/frame/company_test.h"

namespace ravik {
namespace {

using testing::ElementsAre;

class MaterialLines : public CompanyTest {};
ON_BOTH_ENGINES(MaterialLines);

TEST_P(MaterialLines, EachFollowsItsWayFromRequestToIssue) {
    using namespace o_polozky;
    database.insert(druh_skl::table, {{druh_skl::skl_cislo, "ZDR-1"},
                                      {druh_skl::druh, "Zdroj"},
                                      {druh_skl::dopl_nazov, "12 V"},
                                      {druh_skl::mer_jed, "ks"}});
    database.insert(druh_skl::table, {{druh_skl::skl_cislo, "PRACA"}, {druh_skl::praca, true}});
    const auto lines_of_order = [&] {
        QStringList names;
        for (const MaterialProgress& line : material_progress(context, "1"))
            names << line.druh;
        return names;
    };
    const struct {
        const char* card;
        const char* name;
        int quantity;
        bool work;
    } lines[] = {
        {"ZDR-1", "", 3, false},        // requested 3, ordered, 2 received, issued and billed
        {"", "Skrutky", 0, false},      // counted, not shown
        {"PRACA", "Montáž", 1, false},  // its card says it is work
        {"", "Tesnenie", 1, true},      // work by its own flag, which counts only elsewhere
    };
    for (const auto& line : lines)
        database.insert(table, {{id_obj, "1"},
                                {skl_cislo, line.card},
                                {druh, line.name},
                                {mnozstvo, line.quantity},
                                {praca, line.work},
                                {username, "AD"},
                                {obj_mnoz, 3},
                                {obj_dokl, line.quantity == 3 ? "OBJ-7" : ""},
                                {real_mnoz, 1},
                                {vyuctovane, 1}});
    // A line of another order, which must not turn up in the rows of order 1.
    database.insert(table, {{id_obj, "2"}, {druh, "Iná zákazka"}, {mnozstvo, 1}});
    // Asked before the table o_polvyst is created below; afterwards the same line shows 2
    // received.
    EXPECT_EQ(material_progress(context, "1").front().prijate, 0)
        << "a company without the stock module has no receipts";

    database.create_table({o_polvyst::table,
                           {o_polvyst::obj_cislo, o_polvyst::skl_cislo, o_polvyst::real_dokl,
                            o_polvyst::real_datum, o_polvyst::real_mnoz}});
    database.insert(o_polvyst::table, {{o_polvyst::obj_cislo, "OBJ-7"},
                                       {o_polvyst::skl_cislo, "ZDR-1"},
                                       {o_polvyst::real_dokl, "PRI-3"},
                                       {o_polvyst::real_datum, QDate(2026, 3, 12)},
                                       {o_polvyst::real_mnoz, 2}});
    const std::vector<MaterialProgress> shown = material_progress(context, "1");
    ASSERT_EQ(shown.size(), 2);
    EXPECT_EQ(shown[0].por_c, 1);
    // The line's own name is empty, so name, addition and unit come from card ZDR-1, with two
    // blanks between Zdroj and 12 V.
    EXPECT_EQ(shown[0].druh + '/' + shown[0].mer_jed, "Zdroj  12 V/ks");
    EXPECT_EQ(shown[0].pozadovane, 3);
    // The receipt is found through OBJ-7 and ZDR-1, the order document and card it shares with the
    // line.
    EXPECT_EQ(shown[0].prijate.text() + ' ' + shown[0].prijemka, "2 PRI-3");
    EXPECT_EQ(shown[0].prijdatum, QDate(2026, 3, 12));
    // The 1 in real_mnoz and the 1 in vyuctovane add up to 2.
    EXPECT_EQ(shown[0].vydane, 2);
    // Skrutky takes number 2 though it is hidden, while Montáž as work takes none; otherwise
    // Tesnenie would be 4.
    EXPECT_EQ(shown[1].por_c, 3) << "A line of quantity 0 is counted.";
    EXPECT_EQ(shown[1].druh, "Tesnenie");

    oapp.ctypapl = "T";  // There a line's own flag says what it is, and not its card.
    // Montáž has no flag of its own and now appears, and Tesnenie has one and goes.
    EXPECT_THAT(lines_of_order(), ElementsAre("Zdroj  12 V", "Montáž"));
}

}  // namespace
}  // namespace ravik

/*
 * Checks how blocked orders are freed for one technician up to a limit, and how the whole table is
 * freed and blocked again. The fixture blocks seven orders that differ in technician, state, type
 * and priority, so an expectation also shows which of them were passed over. Results are the
 * numbers of the free orders, in table order and not by priority.
 */
#include "servis/blokzak.h"

#include "schema/service_staff.h"
#include "schema/serviini.h"
#include "schema/zakazka.h"
#include "support/frame/company_test.h"

namespace ravik {
namespace {

class Blocking : public CompanyTest {
protected:
    Blocking() {
        settings.set(v_ablok, true);
        settings.set(v_pnblok, 2);
        const char* orders[][5] = {
            // number, technician, state, type, priority
            {"late", "JK", "P", "B", "53"},     {"third", "JK", "P", "B", "23"},
            {"material", "JK", "P", "O", "03"}, {"finished", "JK", "K", "B", "03"},
            {"second", "JK", "R", "Z", "22"},   {"first", "JK", "P", "R", "21"},
            {"others", "MN", "P", "B", "53"},
        };
        for (const auto& [number, technician, state, type, priority] : orders)
            database.insert(zakazka::table, {{zakazka::zakazka, number},
                                             {zakazka::id_technik, technician},
                                             {zakazka::stav, state},
                                             {zakazka::typopravy, type},
                                             {zakazka::priorita, priority},
                                             {zakazka::blok, true}});
        database.insert(v_technik::table, {{v_technik::id_technik, "JK"}});
    }

    QStringList free_orders() {
        QStringList numbers;
        for (const Record& order : database.select(zakazka::table, zakazka::blok == false))
            numbers << order.get(zakazka::zakazka);
        return numbers;
    }

    Blokzak blokzak{context};
};
ON_BOTH_ENGINES(Blocking);

TEST_P(Blocking, FreesTheTechniciansFirstOpenOrdersByPriority) {
    Cursor& current = opendbf(context, zakazka::table);
    current.find(zakazka::zakazka == "second");
    blokzak.odblokuj();
    // Priorities 21 and 22 fill the limit of 2 from v_pnblok, so 23 and 53 stay blocked. The two
    // orders with 03 are not taken, though that is the lowest number.
    EXPECT_THAT(free_orders(), ElementsAre("second", "first"));
    EXPECT_EQ(current.get(zakazka::zakazka), "second");
    EXPECT_FALSE(current.get(zakazka::blok));

    blokzak.odblokuj();
    EXPECT_THAT(free_orders(), ElementsAre("second", "first")) << "free orders count too";
}

TEST_P(Blocking, BlocksAndFreesTheWholeTable) {
    blokzak.odblokuj_all();
    EXPECT_EQ(free_orders().size(), 7);

    blokzak.zablokuj_all();
    // JK keeps the same two as with odblokuj(), and material and finished are not blocked at all.
    // MN has no row in v_technik, and its order is blocked.
    EXPECT_THAT(free_orders(), ElementsAre("material", "finished", "second", "first"));

    settings.set(v_ablok, false);
    blokzak.zablokuj_all();
    // Without v_ablok no order is kept free for JK: second and first are now blocked too.
    EXPECT_THAT(free_orders(), ElementsAre("material", "finished"));
}

}  // namespace
}  // namespace ravik

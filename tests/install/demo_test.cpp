/*
 * Fills companies with demo data and checks that the data is repeatable, plausible in its amounts
 * and dates, and kept away from an installation that has real users.
 */
#include "install/demo.h"

#include "install/administration.h"
#include "schema/order_codes.h"
#include "schema/order_lines.h"
#include "schema/zakazka.h"
#include "support/frame/company_test.h"

namespace ravik {
namespace {

using Demo = CompanyTest;
ON_BOTH_ENGINES(Demo);

TEST_P(Demo, IsTheSameEachTimeAndShapedLikeAShop) {
    const TestInstallation elsewhere(Engine::Local);
    const Workstation again(elsewhere);
    // Both companies get the same day and the same size, which the comparison of whole tables
    // relies on.
    for (Database* company : {&database, &again.database})
        fill_demo_company(*company, clock.today(), 600, progress);

    EXPECT_TRUE(database.select(zakazka::table) == again.database.select(zakazka::table));
    // About 30 of the 600 orders are still open, and 1800 lines make three for each order.
    EXPECT_NEAR(database.count(zakazka::table, zakazka::stav != order_state::handed_over), 30, 5);
    EXPECT_NEAR(database.count(o_polozky::table), 1800, 60);
    EXPECT_FALSE(database.exists(zakazka::table, zakazka::datum > clock.today().addDays(1) ||
                                                     zakazka::ukoncenie > clock.today()));
}

using DemoInstallation = LocalCompanyTest;

TEST_F(DemoInstallation, ItsUserWithoutAPasswordNeverJoinsRealCompanies) {
    add_user(oapp,
             {{uzivatel::username, "jana"}, {uzivatel::meno, "Jana"}, {uzivatel::cuserinic, "JM"}},
             true);
    // The refusal must also leave no trace: Jana stays the only user in the register.
    EXPECT_THROW(add_demo(oapp), BadValue);
    EXPECT_EQ(Registers(oapp).nacitajuser().size(), 1u);
}

}  // namespace
}  // namespace ravik

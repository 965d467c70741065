/*
 * Checks two functions against the fixture's database: one writes a register's movements, which
 * open_day then reads back, and the other builds receipt lines from an order's stored lines. Rows
 * of a second register and of a second order lie beside the ones asked for, so a missing filter
 * shows up as a wrong count.
 */
#include "ekasa/create_skv.h"
#include "ekasa/s_posden.h"
#include "schema/cash_movements.h"
#include "schema/environment.h"
#include "schema/order_lines.h"
#include "support/frame/company_test.h"

#include <gmock/gmock.h>

namespace ravik {
namespace {

using StandIns = LocalCompanyTest;

TEST_F(StandIns, ADailyClosureEndsOnlyItsOwnRegistersDay) {
    using ekasa::open_day;
    ekasa::s_posden(context, "1", movement::invoice_payment, "17", 50, 0, 0, "Preddavok 000123",
                    "");
    ekasa::s_posden(context, "2", movement::cash, "3", -20, 0, 0, "", "výber");
    ekasa::s_posden(context, "1", movement::closure, "", 0, 0, 0, "", "");
    ekasa::s_posden(context, "1", movement::cash, "18", 10, 0, 0, "", "vklad");
    // The number is given with a leading blank and still has to match register "1". The 50 lies
    // before the closure, so just the 10 is left.
    const Records first = open_day(context, " 1");
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0].get(s_posden::celkom), Decimal(10));
    EXPECT_EQ(first[0].get(s_posden::poznamka), "vklad");
    const Records second = open_day(context, "2");
    ASSERT_EQ(second.size(), 1u);
    EXPECT_EQ(second[0].get(s_posden::celkom), Decimal(-20));
    // Four calls leave three rows: the open 10 and -20, and one more that open_day does not
    // return.
    EXPECT_EQ(database.count(s_posden::table), 3);
}

TEST_F(StandIns, AnOrdersLinesBecomeReceiptLinesWithTheirVatLevel) {
    using namespace o_polozky;
    settings.set(dph1, Decimal(10));
    const std::tuple<const char*, int, int, const char*> lines[] = {
        {"Práca", 1, 20, "2"}, {"Kniha", 2, 10, "1"}, {"Poplatok", 1, 0, "0"}};
    for (const auto& [name, quantity, rate, level] : lines)
        database.insert(table, {{zakazka, "000123"},
                                {druh, name},
                                {mnozstvo, quantity},
                                {cenasdph, Decimal::scaled(1250, 2)},
                                {dan, rate}});
    database.insert(table, {{zakazka, "000124"}, {druh, "Iná"}});
    const Skv skv = create_skv(context, "000123");
    ASSERT_EQ(skv.size(), 3u);
    for (std::size_t at = 0; at < skv.size(); ++at) {
        EXPECT_EQ(skv[at].druh, std::get<0>(lines[at]));
        EXPECT_EQ(skv[at].dph_hlad, std::get<3>(lines[at])) << at;
    }
    // Two pieces at 12.50 make 25.00.
    EXPECT_EQ(skv[1].celkomsdph, Decimal(25));
}

}  // namespace
}  // namespace ravik

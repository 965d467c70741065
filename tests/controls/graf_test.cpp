#include "controls/controls_test.h"
#include "controls/graf.h"

#include <QDate>
#include <QSettings>

namespace ravik {
namespace {

class GrafTest : public LocalCompanyTest {};

TEST_F(GrafTest, DataTextHasItsHeadingAndOneLinePerRow) {
    struct Case {
        GrafSource source;
        QString expected;
    };
    const Case cases[] = {
        {{{"stav", "pocet"}, {{"Prijatá", 1234.56}, {"Hotová", 3}}},
         " \tZákazky\r\nPrijatá\t      1235\t\r\nHotová\t         3\t\r\n"},
        {{{"den", "a", "b", "c"}, {{QDate(2026, 3, 5), 1, 2, 3}}},
         "\ta\tb\tc\r\n05.03.2026\t         1\t         2\t         3\t\r\n"},
    };
    for (const Case& item : cases)
        EXPECT_EQ(graf_data_text(item.source, " Zákazky "), item.expected);
}

TEST_F(GrafTest, ReformattedChartKeepsItsFormattingWhenOpenedAgain) {
    const QString folder = program.path() + "/PROFILY/jano";
    const GrafSource orders{{"stav", "pocet"}, {{"Prijatá", 4}, {"V oprave", 7}, {"Hotová", 2}}};
    GrafFormat defaults;
    defaults.ctitlegraf = "Zákazky podľa stavu";
    defaults.ltitlegrafu = true;
    {
        Graf chart(folder, "zakazky");
        EXPECT_FALSE(chart.nacitajgraf());
        ASSERT_TRUE(chart.vytvorgraf(orders));
        chart.nastavdefault(defaults);
        chart.format.llegenda = true;
        chart.format.elevation = 30;
        chart.format.cpatagraf = "Počet";
        chart.vytvorgraf(orders);
        chart.nastavgraf();
        show_window(chart);
        screenshot(chart, "graf");
    }
    Graf again(folder, " ZAKAZKY");
    EXPECT_TRUE(again.nacitajgraf());
    again.nastavdefault(GrafFormat{});  // a saved chart skips the definition's defaults
    ASSERT_TRUE(again.vytvorgraf(orders));
    EXPECT_TRUE(again.format.llegenda);
    EXPECT_EQ(again.format.elevation, 30);
    EXPECT_EQ(again.format.ctitlegraf, "Zákazky podľa stavu");
    EXPECT_TRUE(again.data_text().startsWith(" \tPočet\r\n"));
    EXPECT_FALSE(Graf(folder, "").vytvorgraf(orders));
}

}  // namespace
}  // namespace ravik

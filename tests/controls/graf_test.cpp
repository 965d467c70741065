/*
 * Tests the chart control from its source rows to the formatting it remembers. Data come directly,
 * from a query or from a registered action, and data_text() shows what the chart received.
 * Formatting comes from the definition, from the user's ini file or from an earlier chart saved
 * under the same name. Several tests end a block to destroy the first chart, so that what is read
 * afterwards must come from storage.
 */
#include "controls/controls_test.h"
#include "controls/graf.h"

#include "platform/os/files.h"
#include "platform/store/workspace.h"

#include <QDate>
#include <QDir>
#include <QSettings>

namespace ravik {
namespace {

class GrafTest : public LocalCompanyTest {};

TEST_F(GrafTest, DataTextHasItsHeadingAndOneLinePerRow) {
    struct Case {
        GrafSource source;
        QString expected;
    };
    // Values are rounded and set to the right in ten places, so 1234.56 becomes 1235 after six
    // spaces. With one column of values the trimmed text given is its heading; with more, the
    // field names are used instead.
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
        chart.lulozitgraf = true;
        // Nothing has been saved under this name yet, so loading reports false.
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
    // The name is matched without regard to case and outer spaces.
    Graf again(folder, " ZAKAZKY");
    EXPECT_TRUE(again.nacitajgraf());
    again.nastavdefault(GrafFormat{});  // a saved chart skips the definition's defaults
    ASSERT_TRUE(again.vytvorgraf(orders));
    EXPECT_TRUE(again.format.llegenda);
    EXPECT_EQ(again.format.elevation, 30);
    EXPECT_EQ(again.format.ctitlegraf, "Zákazky podľa stavu");
    EXPECT_TRUE(again.data_text().startsWith(" \tPočet\r\n"));
    // A chart without a name is refused even with good data.
    EXPECT_FALSE(Graf(folder, "").vytvorgraf(orders));
}

TEST_F(GrafTest, TheDefinitionPreparesTheDataOrSaysWhyNot) {
    Values handed;
    // In each case a condition is set and a source named zdroj is expected. A case without a
    // message must succeed without any dialog.
    struct Case {
        const char* what;
        GrafDefinition definition;
        QString message;  ///< Empty: the chart is made.
    } const cases[] = {
        {"a query with its own WHERE and INTO runs unchanged",
         {.programsql = "SELECT 'Prijatá' AS stav, 4 AS pocet WHERE 1 = 1 INTO CURSOR zdroj"}},
        {"an action that the host registered", {.programfox = "zdroj_zakaziek"}},
        {"an action that nobody registered",
         {.programfox = "nikto.priprav"},
         "Program nikto.priprav nie je dostupný."},
        {"neither", {}, "Nemáte zapisany kod SQL !"},
        {"a query that fills another alias",
         {.programsql = "SELECT 'a' AS stav WHERE 1 = 1 INTO CURSOR iny"},
         "Graf nemôže byť vytvorený, lebo neexistujú požadované údaje"},
        {"a condition without the rows that it is about",
         {.programsql = "SELECT 'a' AS stav"},
         "Podmienka „STAV='P'“ sa nedá odovzdať dotazu grafu."},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.what);
        handed.clear();
        Graf chart(context, program.path() + "/PROFILY/jano", "zdroj", each.definition);
        chart.lulozitgraf = false;
        chart.whereclause = "STAV='P'";
        // The action is registered in every case, so the unknown name fails because of the name
        // and not because the list of programs is empty.
        chart.programs.add(
            "zdroj_zakaziek", [&](const Context& on, const Values& arguments) -> Value {
                handed = arguments;
                work_table(
                    on.workspace,
                    Table{"zdroj", {{"stav", types::text(20)}, {"pocet", types::number(4)}}, {}},
                    {{{"stav", QString("Prijatá")}, {"pocet", 4}}});
                return {};
            });
        EXPECT_EQ(chart.start(), each.message.isEmpty());
        if (each.message.isEmpty()) {
            EXPECT_TRUE(chart.ldataok);
            // The definition has no footer, so the heading of the values is empty.
            EXPECT_EQ(chart.data_text(), " \t\r\nPrijatá\t         4\t\r\n");
            EXPECT_THAT(dialogs.take(), IsEmpty());
        } else {
            EXPECT_THAT(dialogs.take(), Contains(Mentions(each.message)));
        }
        if (each.definition.programfox == "zdroj_zakaziek") {
            // The condition reaches the action as its only argument; applying it is left to the
            // action.
            EXPECT_EQ(handed, Values{QString("STAV='P'")});
        }
        // Both aliases are closed after each case. A zdroj left open would give the query that
        // fills iny the data it is meant to lack.
        for (const char* alias : {"zdroj", "iny"})
            if (workspace.is_open(alias))
                workspace.close(alias);
    }
}

TEST_F(GrafTest, ARefreshRenewsTheDataOfTheOneChartOfItsSource) {
    const QString folder = program.path() + "/PROFILY/jano";
    // Lives outside the block because the action changes it by reference. start() and the two
    // refreshes run the action three times, so the last value is 3.
    int count = 0;
    {
        Graf chart(context, folder, "zdroj", {.programfox = "zdroj_zakaziek"});
        chart.lulozitgraf = true;
        chart.programs.add("zdroj_zakaziek", [&](const Context& on, const Values&) -> Value {
            // The action runs again on every refresh, so it closes its earlier table before
            // creating one under the same alias.
            if (on.workspace.is_open("zdroj"))
                on.workspace.close("zdroj");
            work_table(on.workspace,
                       Table{"zdroj", {{"stav", types::text(20)}, {"pocet", types::number(4)}}, {}},
                       {{{"stav", QString("Prijatá")}, {"pocet", ++count}}});
            return {};
        });
        ASSERT_TRUE(chart.start());
        chart.format.elevation = 33;
        chart.format.llegenda = true;
        chart.nastavgraf();
        ASSERT_TRUE(chart.vytvorgraf());
        ASSERT_TRUE(chart.vytvorgraf());
        EXPECT_EQ(chart.data_text(), " \t\r\nPrijatá\t         3\t\r\n");
        EXPECT_EQ(chart.format.elevation, 33);
        EXPECT_TRUE(chart.format.llegenda);
        int rows = 0;
        // Adds one for each record of this source; refreshing must not leave a second.
        for (Cursor& row : workspace["graf"])
            rows += row.value("cielalias").as<QString>().trimmed() == "zdroj";
        EXPECT_EQ(rows, 1);
    }
    GrafFormat saved;
    ASSERT_TRUE(MyGraf(folder).nacitaj("ZDROJ", saved));
    EXPECT_EQ(saved.elevation, 33);
}

TEST_F(GrafTest, ANewChartTakesTheDefinitionsDefaults) {
    GrafDefinition definition{.programsql = "SELECT 'a' AS stav, 1 AS pocet",
                              .elevation = 30,
                              .rotation = 40,
                              .gpata = "Počet",
                              .llegenda = true};
    // Nothing is saved under this name, so the definition's values apply. It gives no type, and
    // the chart then has -4100.
    Graf chart(context, program.path() + "/PROFILY/jano", "nova", definition);
    chart.lulozitgraf = false;
    ASSERT_TRUE(chart.start());
    EXPECT_EQ(chart.format.elevation, 30);
    EXPECT_EQ(chart.format.rotation, 40);
    EXPECT_EQ(chart.format.type, -4100);
    EXPECT_TRUE(chart.format.llegenda);
    EXPECT_EQ(chart.data_text(), " \tPočet\r\na\t         1\t\r\n");
}

TEST_F(GrafTest, TheUsersIniFileGivesTheChartItsSettings) {
    QDir().mkpath(oapp.profile_folder());
    // Two sections hold different elevations, which shows that the section is chosen by the
    // chart's name: 25 is read, not 5.
    write_file(QDir(oapp.profile_folder()).filePath("grafy.ini"),
               "[ine]\r\nelevation=5\r\n[zdroj]\r\nelevation=25\r\nllegenda=.T.\r\n"
               "charttype=51\r\n");
    Graf chart(context, oapp.profile_folder(), "zdroj", {});
    chart.lulozitgraf = false;
    chart.nacitajzini();
    EXPECT_EQ(chart.format.elevation, 25);
    EXPECT_EQ(chart.format.charttype, 51);
    EXPECT_TRUE(chart.format.llegenda);
    EXPECT_EQ(chart.format.rotation, 20);  // not in the file: as it was
}

TEST_F(GrafTest, StoredNumbersAreReadWithinWhatAChartTakes) {
    // Values out of range are moved to the nearest limit instead of being refused: -500 becomes
    // -90, 720 becomes 360 and -1 becomes 0. A charttype too large for an int still ends at 9999,
    // so it may not wrap around on the way.
    const std::optional<GrafFormat> kept =
        GrafFormat::from_text("type=-2147483648\ncharttype=99999999999\nelevation=-500\n"
                              "rotation=720\ngapdepth=-1");
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->type, -9999);
    EXPECT_EQ(kept->charttype, 9999);
    EXPECT_EQ(kept->elevation, -90);
    EXPECT_EQ(kept->rotation, 360);
    EXPECT_EQ(kept->gapdepth, 0);

    QDir().mkpath(oapp.profile_folder());
    write_file(QDir(oapp.profile_folder()).filePath("grafy.ini"),
               "[zdroj]\r\ntype=-2147483648\r\nperspective=1000\r\n");
    // The smallest int is written as a subtraction, because 2147483648 alone does not fit an int.
    // The same limits must hold for numbers from the ini file, where a perspective of 1000 becomes
    // 100.
    Graf chart(context, oapp.profile_folder(), "zdroj", {.type = -2147483647 - 1});
    chart.lulozitgraf = false;
    chart.nacitajzini();
    EXPECT_EQ(chart.format.type, -9999);
    EXPECT_EQ(chart.perspective, 100);
    chart.resize(400, 300);
    chart.grab();  // Drawn with the type read: no number of it overflows.
}

}  // namespace
}  // namespace ravik

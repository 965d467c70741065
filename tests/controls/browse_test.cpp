/*
 * Tests the browsing window over four orders: ready views, conditions, the technician tree,
 * searching, detail forms, marks, columns and the chart made from the rows shown. The fixture
 * fills the database and prepares a setup, which a test may change before open() builds the window
 * from it. Most tests then act by keys and clicks and compare the order numbers in the list,
 * joined into one string. The fixture is also the list's printing host, so a printout ends up in a
 * member instead of on paper.
 */
#include "controls/chart_window.h"
#include "controls/controls_test.h"
#include "controls/frm_vysled.h"
#include "controls/itemcbocontrol.h"
#include "controls/lstpodmienka.h"
#include "controls/order_list.h"
#include "controls/treeviewcontrol.h"
#include "data/record_printing.h"
#include "hlavna/look.h"
#include "schema/charts.h"
#include "schema/environment.h"
#include "schema/service_staff.h"
#include "schema/zakazka.h"

#include <QApplication>
#include <QCheckBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTest>
#include <QTreeView>

namespace ravik {
namespace {

using testing::Contains;

class Browsing : public CompanyTest, public ListPrinting {
protected:
    Browsing() {
        apply_look(*qApp);
        const QDate today = clock.today();
        // The period covers the last ten days. Orders 4 and 3, received today and five days ago,
        // fall into it; orders 2 and 1, 30 and 90 days old, do not.
        settings.set(zac_ob, today.addDays(-10));
        settings.set(kon_ob, today);
        // The four orders differ in state, customer and age, so that the views pick different
        // sets. The dates count back from the test clock, and its day must leave order 2 in this
        // year and order 1 in the last one, as ROK and VLANI expect.
        add_order("1", "U", "Novák", "1", today.addDays(-90));
        add_order("2", "R", "Kováčová", "10", today.addDays(-30));
        add_order("3", "K", "Šimko", "1", today.addDays(-5));
        add_order("4", "P", "Nováková", "10", today);
        // Technicians already in the table are removed, so the tree offers exactly these two.
        // Their keys 1 and 10 begin alike, which would show a comparison by prefix.
        database.erase(v_technik::table);
        database.insert(v_technik::table,
                        {{v_technik::id_technik, "1"}, {v_technik::technik, "Peter Malý"}});
        database.insert(v_technik::table,
                        {{v_technik::id_technik, "10"}, {v_technik::technik, "Ján Veľký"}});
        setup.otlac = this;
        setup.crepodaba = "v_repo";
    }

    void add_order(const QString& number, const char* state, const char* customer,
                   const char* technician, QDate day) {
        using namespace zakazka;
        database.insert(table, {{zakazka::zakazka, number},
                                {stav, state},
                                {firma, customer},
                                {typopravy, "B"},
                                {id_technik, technician},
                                {datum, DateTime(day, {9, 15})},
                                {nazov, "Práčka WM 1400"},
                                {telefon, "0905 555 666"},
                                {termin, day.addDays(21)}});
    }
    // Each call destroys the previous window and builds another, so a second call shows what was
    // remembered between openings. Changes to the setup must come before it.
    void open() {
        window.reset();
        window.emplace(context, setup);
        window->resize(1366, 600);
        show_window(*window);
    }
    // Gives the order numbers from top to bottom, such as "4 3", and an empty string for an empty
    // list. The column is found by its field, since its position depends on the setup.
    QString shown() const {
        const GridColumns& columns = window->grid().rows().columns();
        const auto key = std::ranges::find(columns, "zakazka", &GridColumn::field);
        return column_of(window->grid().rows(), int(key - columns.begin())).join(' ');
    }
    // Space toggles the condition, so a second call with the same text takes it off again. Some
    // condition must begin with the text, because the first match is taken without a check.
    void tick(const QString& condition) {
        Lstpodmienka& list = window->conditions();
        list.setFocus();
        list.view().setCurrentIndex(
            list.items().findItems(condition, Qt::MatchStartsWith).at(0)->index());
        type_keys(" ");
    }
    // Keeps the reports so that a test can compare their filter and description with the list.
    void e_reposa(const Context&, Cursor&, const ListReports& reports) override {
        printed = reports;
    }

    BrowseSetup setup = order_list(clock);
    // Declared after the setup, so the window is destroyed before it.
    std::optional<Frm_vysled> window;
    ListReports printed;
};
ON_BOTH_ENGINES(Browsing);

TEST_P(Browsing, ReadyViewsAndConditionsNarrowTheOrders) {
    open();
    EXPECT_THAT(visible_text(*window), Mentions("Zobrazených záznamov :        4"));
    EXPECT_THAT(column_of(window->grid().rows(), 2),
                ElementsAre("Prijatá", "Ukončená", "Rozpracovaná", "Vydaná"));
    screenshot(*window, "order_list");
    // Each condition is ticked, checked and unticked, so the next one starts from the full list.
    for (const auto& [condition, orders] : {std::pair{"Nevydané", "4 3 2"},
                                            {"Prijaté dnes", "4"},
                                            {"Prijaté od", "4 3"},
                                            {"Urgentné", ""},
                                            {"Záručné", ""}}) {
        tick(condition);
        EXPECT_EQ(shown(), orders) << condition;
        tick(condition);
    }
    // TERMIN shows how state and date work together: the terms of orders 1 and 2 have both passed,
    // 21 days after receipt, but order 1 is already handed over, so only 2 remains.
    for (const auto& [view, orders] : {std::pair{"ROK", "4 3 2"},
                                       {"VLANI", "1"},
                                       {"VYDANIE", "3"},
                                       {"TERMIN", "2"},
                                       {"OPRAVA", "4 2"}}) {
        window->views().set_vhodnota(view);
        EXPECT_EQ(shown(), orders) << view;
    }
    EXPECT_THAT(dialogs.take(), IsEmpty());

    // The last view, OPRAVA, brought this condition with it. Unticking it is refused, so both the
    // tick and the narrowed list must stay.
    tick("V oprave");
    EXPECT_THAT(dialogs.take(), ElementsAre("Podmienka je povinná a nemôže byť zrušená..."));
    EXPECT_EQ(window->conditions().items().item(0)->checkState(), Qt::Checked);
    EXPECT_EQ(shown(), "4 2");
}

TEST_P(Browsing, ARegistersOrderNamesItsOwnRepairType) {
    // Order 2 gets type N with the lfiserp flag and is named from the register's types. Order 3
    // gets F without the flag, which the ordinary types lack, so the bare code is shown.
    database.update(zakazka::table, {{zakazka::typopravy, "N"}, {zakazka::lfiserp, true}},
                    zakazka::zakazka == "2");
    database.update(zakazka::table, {{zakazka::typopravy, "F"}}, zakazka::zakazka == "3");
    open();
    const GridColumns& columns = window->grid().rows().columns();
    const auto type = std::ranges::find(columns, "typopravy", &GridColumn::field);
    ASSERT_NE(type, columns.end());
    // An ordinary order keeps the code that its own types lack.
    EXPECT_THAT(column_of(window->grid().rows(), int(type - columns.begin())),
                ElementsAre("Bežná oprava", "F", "Povinná údržba", "Bežná oprava"));
}

TEST_P(Browsing, TreeChoosesOneTechnician) {
    const QString long_name = "Mária Novotná-Kováčová Horváth";
    database.insert(v_technik::table,
                    {{v_technik::id_technik, "20"}, {v_technik::technik, long_name}});
    open();
    window->views().set_vhodnota("v_technik");
    EXPECT_EQ(shown(), "4 3 2 1");
    // A long name is cut off with an ellipsis, and shown whole in its tooltip.
    QTreeView& view = window->tree().view();
    // The technician added above stands in the last row of the tree.
    const QModelIndex last = view.model()->index(view.model()->rowCount() - 1, 0);
    EXPECT_EQ(last.data().toString(), long_name);
    EXPECT_THAT(last.data(Qt::ToolTipRole).toString(), Mentions(long_name));
    // The column may not be wider than the view, so the long name has to be shortened instead of
    // scrolled.
    EXPECT_LE(view.header()->sectionSize(0), view.viewport()->width());
    EXPECT_EQ(view.textElideMode(), Qt::ElideRight);
    window->tree().setFocus();
    // Space chooses the first technician, whose key is 1. Orders 4 and 2 belong to key 10 and must
    // stay out.
    type_keys(" ");
    EXPECT_EQ(shown(), "3 1");
    screenshot(*window, "order_list_tree");
    type_keys("{Down}");
    EXPECT_EQ(window->filters().pfilter, "ID_TECHNIK='10'");
    // Leaving the tree keeps its choice as an ordinary condition in the list, until the view ALL
    // clears it.
    click(*window, "Strom");
    EXPECT_THAT(column_of(window->conditions().items()), Contains("Id_technik  10"));
    window->views().set_vhodnota("ALL");
    EXPECT_EQ(shown(), "4 3 2 1");
    EXPECT_FALSE(window->tree().isVisible());
}

TEST_P(Browsing, TypingSearchesAndThePrintoutFollows) {
    open();
    // Typing into the grid starts a search. The unaccented text finds both Novák and Nováková,
    // orders 1 and 4.
    type_keys("NOVAK{Return}");
    EXPECT_EQ(shown(), "4 1") << "letters compare without case and diacritics";
    type_keys("{Escape}novák{Return}");
    EXPECT_EQ(shown(), "4 1");
    // The view and the search apply together: of orders 4 and 1 only 4 is under repair.
    window->views().set_vhodnota("OPRAVA");
    EXPECT_EQ(shown(), "4");
    type_keys("{Ctrl+P}");
    EXPECT_EQ(printed.e_tlpodm, "V oprave, Hľadaný text  novák");
    EXPECT_EQ(printed.pfilter, window->rows().filter());
    // Escape drops the search alone; the condition of the view stays, so order 2 comes back.
    type_keys("{Escape}");
    EXPECT_EQ(shown(), "4 2");
    // A letter with Alt belongs to the menus.
    QTest::keyClick(&window->grid(), Qt::Key_N, Qt::AltModifier);
    EXPECT_EQ(QApplication::focusWidget(), &window->grid());
    EXPECT_EQ(shown(), "4 2");
}

TEST_P(Browsing, DetailFormGetsTheKeyAndTheListStandsOnItsAnswer) {
    QStringList calls;
    // The returned key tells the list where to stand. Return passes 3, Insert passes an empty key
    // and adds order 25, and because the list then stands on 25, F2 passes that key.
    setup.cmenoformdet = [&](const DetailCall& call) {
        calls << call.cklhodnota;
        if (call.is_new)
            add_order("25", "P", "Nový", "1", clock.today());
        return call.is_new ? "25" : "";
    };
    // Delete works as a switch: a deleted row is recalled, any other is marked as deleted. The row
    // stays in the table, which is why the view DEL can show it and the same key can bring it
    // back.
    setup.vymazat = [](Cursor& row) {
        row.is_deleted() ? row.recall() : row.remove();
        row.commit();
    };
    open();
    type_keys("{Down}{Return}{Insert}{F2}");
    EXPECT_THAT(calls, ElementsAre("3", "", "25"));
    type_keys("{Delete}");
    EXPECT_EQ(shown(), "4 3 2 1");
    window->views().set_vhodnota("DEL");
    EXPECT_EQ(shown(), "25");
    EXPECT_EQ(window->conditions().items().rowCount(), 0);
    type_keys("{Delete}");
    window->views().set_vhodnota("ALL");
    // The numbers are in descending order as text, so 25 stands between 3 and 2.
    EXPECT_EQ(shown(), "4 3 25 2 1");
    EXPECT_THAT(dialogs.take(), IsEmpty());
}

TEST_P(Browsing, RecordNumberMayServeAsTheKey) {
    setup.ckluc = "id_riadok";
    open();
    // Order 2 was the second one inserted, so its record number is 2. In the list 4 3 2 1 it
    // stands in row 2, counted from zero.
    window->reload("2");
    EXPECT_EQ(window->grid().currentIndex().row(), 2);
    EXPECT_THAT(dialogs.take(), IsEmpty());
}

TEST_P(Browsing, ColumnsKeepTheirProportionsThroughANarrowWindow) {
    open();
    // The columns follow the window only once its events are handled, so the widths are read after
    // processEvents().
    const auto widths_at = [&](int width) {
        window->resize(width, 600);
        QApplication::processEvents();
        QList<int> widths;
        for (const GridColumn& column : window->grid().odpocetpoli())
            widths << column.width;
        return widths;
    };
    const QList<int> wide = widths_at(1366);
    EXPECT_EQ(window->grid().horizontalHeader()->length(), window->grid().viewport()->width());
    // Only the way back matters here: widths lost to rounding or to a minimum at 600 must not
    // change those at 1366.
    widths_at(600);
    EXPECT_EQ(widths_at(1366), wide);
}

TEST_P(Browsing, QueryIsRunAgainAfterItsDetailForm) {
    opendbf(context, zakazka::table);
    const auto query = [&] {
        workspace.select_into("pohlad", "SELECT zakazka, firma FROM zakazka");
    };
    query();
    // A query's result is a copy of the rows, so a change made by the detail form shows only after
    // requery has run. The list must then return to the row it stood on.
    setup = {.calias = "pohlad", .ckluc = "zakazka", .requery = query};
    setup.cmenoformdet = [&](const DetailCall& call) {
        database.update(zakazka::table, {{zakazka::firma, "Iný"}},
                        zakazka::zakazka == call.cklhodnota);
        return QString();
    };
    open();
    type_keys("{Down}{Return}");
    EXPECT_EQ(window->grid().currentIndex().row(), 1);
    EXPECT_EQ(column_of(window->grid().rows(), 1).at(1), "Iný");
}

TEST_P(Browsing, ConditionWindowKeepsABadExpressionUntilItIsMended) {
    setup.defapodm = "stav,zodp,obd";
    open();
    ModalUser user;
    // The steps are handed over before F7 is pressed, because the modal window holds up the test
    // until it closes.
    user.then([&](QWidget& dialog) {
        type_keys("{Tab} {Tab}{Tab}{Tab}{Tab} {Tab}STAV=={Return}");
        EXPECT_THAT(dialogs.take(), ElementsAre(Mentions("STAV==")));
        EXPECT_TRUE(dialog.isVisible());
        // The rejected text stays in the field, so typing at its end completes it to STAV=='K' OR
        // STAV='P'.
        type_keys("{End}'K' OR STAV='P'{Return}");
    });
    type_keys("{F7}");
    // Each condition must be joined as a whole. Technician 1 has orders 3 and 1, and only 3 is in
    // state K or P. Without brackets around the OR, order 4 in state P would also appear, though
    // it belongs to technician 10.
    EXPECT_EQ(shown(), "3");
    EXPECT_THAT(column_of(window->conditions().items()),
                ElementsAre("Technik  1 Peter Malý", "STAV=='K' OR STAV='P'"));

    user.then([](QWidget& dialog) {
        click(dialog, "Vypnúť všetky");
        click(dialog, "Použiť");
    });
    // Opens the same window as F7, this time to switch everything off.
    window->do_filter();
    EXPECT_EQ(shown(), "4 3 2 1");
    EXPECT_EQ(window->conditions().items().rowCount(), 0);
}

TEST_P(Browsing, ConditionWindowFiltersByAnyColumn) {
    open();
    ModalUser user;
    user.then([](QWidget& dialog) {
        click(dialog, "Stĺpec");
        dialog.findChild<QWidget*>("*stlp")->setFocus();
        type_keys("{Tab}Firma{Tab}{Tab}ČOV");
        screenshot(dialog, "e_podm");
        type_keys("{Return}");
    });
    type_keys("{F7}");
    // Only Kováčová contains the text, in lower case, so the comparison ignores case here as well.
    EXPECT_EQ(shown(), "2");
    EXPECT_EQ(window->filters().e_tlpodm, "Firma / priezvisko obsahuje ČOV");
}

TEST_P(Browsing, MarksChooseWhatIsPrintedAndLeaveTheRememberedColumnsWhole) {
    database.add_column(zakazka::table, {"citlac", types::logical});
    setup.defapodm = "OZN";
    setup.grddefapolia = "zakazka,firma,stav";
    open();
    tick("Označené");
    EXPECT_EQ(window->filters().pfilter, "CITLAC");
    // The condition on marks goes into the filter for printing, while the list goes on showing all
    // orders so that they can be marked.
    EXPECT_EQ(shown(), "4 3 2 1");
    // All four orders are marked, then Space takes the mark off the current one, which leaves
    // three.
    click(*window, "Označiť všetko");
    window->setFocus();
    type_keys(" ");
    EXPECT_EQ(database.count(zakazka::table, Column<bool>{"citlac"} == true), 3);

    // The column of marks stands first while they are on. The moves turn mark, zakazka, firma,
    // stav into zakazka, firma, mark, stav, and then into stav, zakazka, firma, mark. The order
    // remembered must be the same without the mark.
    window->grid().horizontalHeader()->moveSection(0, 2);
    window->grid().horizontalHeader()->moveSection(3, 0);
    tick("Označené");
    EXPECT_EQ(window->rows().buffering(), Buffering::OptimisticRow);
    open();
    QStringList columns;
    for (const GridColumn& column : window->grid().odpocetpoli())
        columns << column.field;
    EXPECT_THAT(columns, ElementsAre("stav", "zakazka", "firma"));
}

TEST_P(Browsing, TheChartOfTheOrdersShownKeepsTheUsersFormatting) {
    Cursor* charted = nullptr;
    // Keeps the address of the list's rows, so that both charts below read whatever the list shows
    // at that time.
    setup.chart = [&](Cursor& rows) { charted = &rows; };
    open();
    tick("Nevydané");
    const QList<QAction*> actions = window->actions();
    const auto graf = std::ranges::find(actions, "Graf", &QAction::text);
    ASSERT_NE(graf, actions.end());
    (*graf)->trigger();
    ASSERT_TRUE(charted);

    auto chart = std::make_unique<ChartWindow>(context, grafy::orders_by_state, *charted);
    ASSERT_TRUE(chart->ready()) << dialogs.take().join("\n").toStdString();
    // The orders that the list shows, by state, with the definition's title and footer.
    EXPECT_EQ(chart->graf().data_text(), " \tPočet zákaziek\r\n"
                                         "Ukončená\t         1\t\r\n"
                                         "Prijatá\t         1\t\r\n"
                                         "Rozpracovaná\t         1\t\r\n");
    EXPECT_EQ(chart->graf().format.ctitlegraf, "Zákazky podľa stavu");
    EXPECT_TRUE(chart->graf().format.ltitlegrafu);

    // Reformatted by the user; a refresh renews the data of the one chart and keeps its look.
    show_window(*chart);
    chart->findChild<QCheckBox*>("legend")->click();
    chart->findChild<QSpinBox*>("elevation")->setValue(40);
    auto& title = *chart->findChild<QLineEdit*>("title_text");
    title.setFocus();
    title.selectAll();
    type_keys("Moje zákazky");
    screenshot(*chart, "graf_zakazky");
    ASSERT_TRUE(chart->graf().vytvorgraf());
    // The second vytvorgraf() must renew the chart's record in graf, not add another.
    EXPECT_EQ(context.workspace["graf"].count(), 1);
    EXPECT_TRUE(chart->graf().format.llegenda);
    chart.reset();
    EXPECT_FALSE(context.workspace.is_open("graf"));

    // Opened again over the orders that a search finds: the user's chart with the new data.
    show_window(*window);
    tick("Nevydané");
    // The search finds orders 4 and 1, one in each of two states, so the new chart has two lines
    // of one.
    window->search("nov");
    chart = std::make_unique<ChartWindow>(context, grafy::orders_by_state, *charted);
    ASSERT_TRUE(chart->ready());
    const GrafFormat& kept = chart->graf().format;
    EXPECT_TRUE(kept.llegenda);
    EXPECT_EQ(kept.elevation, 40);
    EXPECT_EQ(kept.ctitlegraf, "Moje zákazky");
    EXPECT_EQ(chart->graf().data_text(), " \tPočet zákaziek\r\n"
                                         "Prijatá\t         1\t\r\n"
                                         "Vydaná\t         1\t\r\n");
    EXPECT_TRUE(chart->findChild<QCheckBox*>("legend")->isChecked());
    EXPECT_THAT(dialogs.take(), IsEmpty());
}

}  // namespace
}  // namespace ravik

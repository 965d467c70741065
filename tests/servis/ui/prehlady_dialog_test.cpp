/*
 * Fills a company's database with a few finished orders and reads the summaries that
 * PrehladyDialog makes of them. The kind box and the from and to fields choose what "Zostaviť"
 * counts; the result replaces the rows of one grid, which keeps its last contents when the period
 * cannot be read. The first test takes its two orders through several summaries, so its later
 * steps rest on the dates and changes left by the earlier ones.
 */
#include "schema/environment.h"
#include "schema/guarantors.h"
#include "schema/order_lines.h"
#include "schema/service_staff.h"
#include "schema/serviini.h"
#include "schema/zakazka.h"
#include "servis/ui/prehlady_dialog.h"
#include "support/frame/company_test.h"
#include "support/testing.h"
#include "support/ui/windows.h"

#include <QComboBox>
#include <QHeaderView>
#include <QTableWidget>
#include <QTest>

namespace ravik {
namespace {

/// Clicks into a field, as a person does, and types.
void click_and_type(QWidget& field, const QString& keys) {
    // A real mouse click, and not setFocus, so the field itself decides where typing starts.
    // Callers type a whole date both with and without {Ctrl+A}, and either way it has to replace
    // the old one.
    QTest::mouseClick(&field, Qt::LeftButton, {}, field.rect().center());
    type_keys(keys);
}

class SummariesWindow : public LocalCompanyTest {};

TEST_F(SummariesWindow, ShowsAMonthsWagesPerTechnician) {
    settings.set(v_vypmzd, 2);
    database.insert(v_technik::table, {{v_technik::id_technik, "AD"},
                                       {v_technik::technik, "Adam Dlhý"},
                                       {v_technik::perc_vykon, Decimal(10)}});
    // Two alike orders, finished in March and in April: a period that let the second in would
    // double the figures.
    for (const auto& [number, day] : std::initializer_list<std::pair<const char*, QDate>>{
             {"1", QDate(2026, 3, 9)}, {"2", QDate(2026, 4, 2)}}) {
        database.insert(zakazka::table, {{zakazka::zakazka, number},
                                         {zakazka::typopravy, "O"},
                                         {zakazka::stav, "U"},
                                         {zakazka::id_technik, "AD"},
                                         {zakazka::dat_ukon, DateTime(day)},
                                         {zakazka::ukoncenie, day}});
        database.insert(o_polozky::table, {{o_polozky::id_obj, number},
                                           {o_polozky::praca, true},
                                           {o_polozky::username, "AD"},
                                           {o_polozky::mnozstvo, Decimal(2)},
                                           {o_polozky::cena, Decimal(25)}});
    }
    PrehladyDialog summaries(context, nullptr);
    show_window(summaries);
    summaries.kinds().setCurrentIndex(1);
    click_and_type(summaries.from(), "01.03.2026");
    click_and_type(summaries.to(), "31.03.2026");
    click(summaries, "Zostaviť");
    const QTableWidget& grid = summaries.grid();
    ASSERT_EQ(grid.rowCount(), 1);
    QStringList shown;
    for (int column = 0; column < grid.columnCount(); ++column)
        shown << grid.horizontalHeaderItem(column)->text() + '=' + grid.item(0, column)->text();
    EXPECT_EQ(shown.mid(0, 3).join(' '), "Technik=AD Meno=Adam Dlhý Počet=1,00");
    // 2 × 25.00 = 50.00 of work, and the technician's 10 % of it gives 5.00. With April's order
    // too it would be 100.00 and 10.00.
    EXPECT_EQ(shown[3] + ' ' + shown[7] + ' ' + shown[8], "Práca=50,00 Výkon=50,00 Mzda=5,00")
        << "only March's order counts";
    screenshot(summaries, "prehlady");

    // The same grid is filled again, and the period typed for the wages still holds.
    summaries.kinds().setCurrentIndex(0);
    click(summaries, "Zostaviť");
    ASSERT_EQ(grid.rowCount(), 1);
    EXPECT_EQ(grid.item(0, 0)->text(), "1");

    // Typed over all that the field holds, and a period that cannot be read makes no summary.
    click_and_type(summaries.to(), "{Ctrl+A}30.04.2026");
    // The longer period now takes in the order of 2 April.
    click(summaries, "Zostaviť");
    EXPECT_EQ(column_of(*grid.model()), (QStringList{"1", "2"}));
    // April has 30 days, so this is no date.
    click_and_type(summaries.to(), "31.04.2026");
    click(summaries, "Zostaviť");
    EXPECT_THAT(dialogs.take(), ElementsAre(Mentions("31.04.2026")));
    EXPECT_EQ(grid.rowCount(), 2) << "the summary shown stays";
    // Back to a valid end, which the next summary relies on to leave April's order out.
    click_and_type(summaries.to(), "{Ctrl+A}31.03.2026{Tab}");

    // The empty condition gives both orders to the guarantor, so that just the period can tell
    // them apart.
    database.update(zakazka::table, {{zakazka::typopravy, "Z"}, {zakazka::id_garant, "G1"}}, {});
    summaries.kinds().setCurrentIndex(summaries.kinds().findText("Fakturácia podľa garantov"));
    click(summaries, "Zostaviť");
    ASSERT_EQ(grid.rowCount(), 1);
    EXPECT_EQ(grid.item(0, 0)->text() + ' ' + grid.item(0, 2)->text(), "G1 1,00")
        << "the order finished after the period is not due yet";

    database.insert(v_garant::table, {{v_garant::id_garant, "G1"}, {v_garant::fakt_kedy, 1}});
    summaries.kinds().setCurrentIndex(summaries.kinds().findText("Fakturácia záruk za obdobie"));
    EXPECT_TRUE(summaries.from().isReadOnly()) << "this summary begins with the working period";
    // Checked first, because an unset date gives an empty text, and an empty field would then
    // match it.
    ASSERT_TRUE(settings[zac_ob].isValid());
    EXPECT_EQ(summaries.from().text(), settings[zac_ob].toString("dd.MM.yyyy"));
    click(summaries, "Zostaviť");
    ASSERT_EQ(grid.rowCount(), 1);
    EXPECT_EQ(grid.item(0, 0)->text() + ' ' + grid.item(0, 2)->text() + ' ' +
                  grid.item(0, 3)->text(),
              "G1 1,00 50,00")
        << "only the lines of the order finished within the period";
    screenshot(summaries, "prehlady_zaruky");
}

TEST_F(SummariesWindow, TheNameColumnTakesTheRoomThatTheFiguresLeave) {
    // No period is typed here, so the order is finished today to fall within the one the dialog
    // opens with.
    const QDate today = clock.today();
    database.insert(zakazka::table, {{zakazka::zakazka, "1"},
                                     {zakazka::typopravy, "O"},
                                     {zakazka::stav, "U"},
                                     {zakazka::dat_ukon, DateTime(today)},
                                     {zakazka::ukoncenie, today}});
    PrehladyDialog summaries(context, nullptr);
    show_window(summaries);
    const QHeaderView& header = *summaries.grid().horizontalHeader();
    // The columns together are exactly as wide as the visible part: a greater length would need
    // scrolling, a smaller one leave a gap.
    const auto fills = [&] { return header.length() == header.viewport()->width(); };
    ASSERT_TRUE(fills()) << "the empty summary";
    click(summaries, "Zostaviť");
    ASSERT_EQ(summaries.grid().rowCount(), 1);
    // Filling rows can change the free width, and Qt may lay the grid out later, in the event
    // loop, so the condition is waited for.
    EXPECT_TRUE(wait_until(fills)) << "\"Typ opravy\" takes " << header.sectionSize(1)
                                   << " of the grid's free room once rows are filled in";
    summaries.kinds().setCurrentIndex(summaries.kinds().findText("Podľa kategórií"));
    click(summaries, "Zostaviť");
    EXPECT_TRUE(wait_until(fills)) << "a summary without names lets its key column stretch";
}

TEST_F(SummariesWindow, EverySummaryClosesItsProgressWhenItIsDone) {
    database.insert(zakazka::table, {{zakazka::zakazka, "1"},
                                     {zakazka::typopravy, "Z"},
                                     {zakazka::stav, "U"},
                                     {zakazka::ukoncenie, QDate(2026, 3, 9)}});
    PrehladyDialog summaries(context, nullptr);
    show_window(summaries);
    for (int kind = 0; kind < summaries.kinds().count(); ++kind) {
        summaries.kinds().setCurrentIndex(kind);
        // Cleared for each kind, or the running state of an earlier summary would satisfy any_of.
        progress.states.clear();
        dialogs.notices.clear();
        click(summaries, "Zostaviť");
        const QString name = summaries.kinds().itemText(kind);
        // Shown before the first reading, which may wait long for a locked database.
        EXPECT_THAT(dialogs.notices, ElementsAre("Zostavenie prehľadu...")) << name;
        EXPECT_EQ(dialogs.notice_shown, "") << name;
        // Both checks are needed: without a state that ran, the closed one at the end would prove
        // nothing.
        EXPECT_TRUE(std::ranges::any_of(progress.states, &Progress::State::running)) << name;
        EXPECT_FALSE(progress.state().running) << name << " leaves \"Prosím čakajte\" open";
    }
}

}  // namespace
}  // namespace ravik

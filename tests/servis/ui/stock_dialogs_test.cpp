/*
 * Clicks through the stock and portal dialogs of an order on a seeded database, then checks what
 * reached the grids, the tables and the portal. OrderStock stores two orders and opens order 1,
 * which the dialogs that take an order are built on. Messages and picker runs are recorded and
 * handed over by take(), so what one step leaves untaken would turn up in the next check.
 * AnsweringPortal needs its answers queued before the click that uses them.
 */
#include "forms/portal_module.h"
#include "schema/environment.h"
#include "schema/order_codes.h"
#include "schema/order_lines.h"
#include "schema/order_sides.h"
#include "schema/stock.h"
#include "servis/ui/lines_dialog.h"
#include "servis/ui/portal_dialogs.h"
#include "servis/ui/prepceny_dialog.h"
#include "servis/ui/vydajsl_dialog.h"
#include "support/forms/order_test.h"
#include "support/testing.h"
#include "support/ui/windows.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTableWidget>

namespace ravik {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// A portal module that answers what the test has prepared and keeps what it was handed.
class AnsweringPortal : public PortalModule {
public:
    // Each call is recorded and uses up one prepared answer, oldest first. With none left, done is
    // still true but no respxml is filled in, so the caller meets a portal that was reached and
    // said nothing.
    PortalAnswer servexp(OrderSession&, const PortalRequest& request) override {
        requests.push_back(request);
        PortalAnswer answer{.done = true};
        if (!answers.empty()) {
            answer.respxml = answers.front();
            answers.pop_front();
        }
        return answer;
    }
    bool expdir3c_sonar(OrderSession&, bool) override { return false; }

    std::deque<QString> answers;
    std::vector<PortalRequest> requests;
};

class OrderStock : public OrderTest {
protected:
    OrderStock() {
        database.insert(sklady::table, {{sklady::sklad, "1"}, {sklady::nazov, "Hlavný"}});
        database.insert(druh_skl::table, {{druh_skl::skl_cislo, "D1"},
                                          {druh_skl::druh, "Čerpadlo"},
                                          {druh_skl::mer_jed, "ks"},
                                          {druh_skl::dph_hlad, 2}});
        database.insert(skl_dokl::table,
                        {{skl_dokl::id_dl, "P1"}, {skl_dokl::pr_vyd, "P"}, {skl_dokl::sklad, "1"}});
        database.insert(skl_poh::table, {{skl_poh::id_dl, "P1"},
                                         {skl_poh::skl_cislo, "D1"},
                                         {skl_poh::pr_vyd, "P"},
                                         {skl_poh::mnozstvo, Decimal(5)}});
        // Order 1 can take material and order 2 is already handed over; they are otherwise alike.
        // The first pair names its type so that the braced list has one to deduce, and the second
        // converts to it.
        for (const auto& [number, state] :
             {std::pair("1", order_state::in_work), {"2", order_state::handed_over}}) {
            store_order(number, {{zakazka::stav, state}});
            database.insert(o_dokl::table, {{o_dokl::id_obj, number},
                                            {o_dokl::obj_cislo, number},
                                            {o_dokl::zakazka, number},
                                            {o_dokl::pr_vyd, "V"}});
            // Three pieces are asked for while five lie in warehouse 1, so stock does not stop an
            // issue.
            database.insert(o_polozky::table, {{o_polozky::id_obj, number},
                                               {o_polozky::skl_cislo, "D1"},
                                               {o_polozky::druh, "Čerpadlo"},
                                               {o_polozky::mnozstvo, Decimal(3)},
                                               {o_polozky::cena, Decimal(40)},
                                               {o_polozky::dan, Decimal(5)}});
        }
        // Has to come last, since the order opened must already be stored with its line.
        open(Opening::Show, "1");
    }
    QString cell(const QTableWidget& grid, int row, int column) {
        return grid.item(row, column) ? grid.item(row, column)->text() : QString();
    }
};
ON_BOTH_ENGINES(OrderStock);

TEST_P(OrderStock, MaterialIssuedOntoTheOrderShowsOnItsLines) {
    VydajslDialog issue(context, {"1"});
    show_window(issue);
    EXPECT_EQ(issue.windowTitle(), "Výdaj materiálu na zákazku");
    EXPECT_FALSE(issue.sources().isEnabled()) << "the opening fixed the source";
    EXPECT_EQ(issue.sources().currentText() + " > " + issue.targets().currentText(),
              "1 - Hlavný > XXX - Zákazky");
    QTableWidget& lines = issue.lines();
    ASSERT_EQ(lines.rowCount(), 1);
    // Two of the three pieces asked for are issued, so the two quantities differ when the order's
    // lines are read further down.
    lines.item(0, 3)->setText("2");
    screenshot(issue, "vydajsl");
    click(issue, "Prevodka");
    EXPECT_THAT(dialogs.take(), ElementsAre("Prevodka PZ00000001 je zapísaná."));
    EXPECT_EQ(lines.rowCount(), 0);

    issue.order_box().setText("2");
    issue.take_order();
    EXPECT_THAT(dialogs.take(),
                ElementsAre("Servisný list je blokovaný a nie je možné naň vyskladňovať !"));
    EXPECT_EQ(lines.rowCount(), 0) << "a handed-over order is not loaded";
    issue.close();

    // The order was opened before the issue and is not opened again, so the dialog has to find the
    // issued 2 by itself.
    LinesDialog order_lines(order);
    show_window(order_lines);
    const auto& grid = *order_lines.findChild<QTableWidget*>();
    EXPECT_EQ(cell(grid, 0, 0) + ' ' + cell(grid, 0, 3) + ' ' + cell(grid, 0, 4), "D1 3,000 2,000")
        << "asked for and issued";
    screenshot(order_lines, "lines_issued");
}

TEST_P(OrderStock, TheLinesPricesShowTheCardsRateAndPickCodes) {
    // The card has dph_hlad 2 and the setting dph2 is 23, so the rate column shows 23,00 and not
    // the 5 held in the line's dan.
    settings.set(dph2, Decimal(23));
    auto portal = std::make_shared<AnsweringPortal>();
    PrepcenyDialog prices(order, portal);
    show_window(prices);
    ASSERT_EQ(prices.grid().rowCount(), 1);
    EXPECT_EQ(cell(prices.grid(), 0, 6), "23,00");
    screenshot(prices, "prepceny");

    click(prices, "reg");
    EXPECT_THAT(portal->requests, IsEmpty()) << "a line without a registration reference";

    prices.code_kinds().setCurrentIndex(prices.code_kinds().findData("ETA"));
    // Plays the picker form: the value returned is the code the user would have chosen. It has to
    // be set before the click that runs the form.
    host.on_run = [](const QString&, const Values&) { return Value("E07"); };
    click(prices, "Vybrať kód položky");
    EXPECT_THAT(host.take(), ElementsAre("v_etazavady "));
    // No save button is clicked between the pick and this read, so the pick itself must write the
    // code to the line.
    EXPECT_EQ(
        database.select_first(o_polozky::table, o_polozky::id_obj == "1")->get(o_polozky::ir_sym),
        "E07");
    EXPECT_EQ(cell(prices.grid(), 0, 8), "E07");

    // A maker's code longer than an IRIS symptom, and an IRIS code, stay whole with the line.
    host.on_run = [](const QString&, const Values&) { return Value("DL-1234-PUMP"); };
    prices.code_kinds().setCurrentIndex(prices.code_kinds().findData("DLI"));
    click(prices, "Vybrať kód položky");
    host.on_run = [](const QString&, const Values&) { return Value("A12-B3"); };
    prices.code_kinds().setCurrentIndex(prices.code_kinds().findData("IRIS"));
    click(prices, "Vybrať kód položky");
    host.take();
    // Read once after both picks, which shows that they do not overwrite each other: the DLI code
    // replaced E07 in ir_sym, and the IRIS code went to iris_text.
    const Record line = database.select_first(o_polozky::table, o_polozky::id_obj == "1").value();
    EXPECT_EQ(line.get(o_polozky::ir_sym), "DL-1234-PUMP");
    EXPECT_EQ(line.get(o_polozky::iris_text), "A12-B3");
    // Column 8 showed E07 from ir_sym before; now both fields are filled and the IRIS code is the
    // one shown. This window is never shown, so the constructor must fill the grid.
    PrepcenyDialog again(order, portal);
    EXPECT_EQ(cell(again.grid(), 0, 8), "A12-B3") << "the code picked before is read again";
}

TEST_P(OrderStock, TheStockDialogsStayUsableWhenTheStoreOrAPickerFails) {
    VydajslDialog issue(context, {"1"});
    show_window(issue);
    // Dropped once the dialog is up, so it is the click on the check box, not the opening, that
    // meets the missing table.
    database.drop_table(sklady::table);
    issue.findChild<QCheckBox*>()->click();
    EXPECT_TRUE(issue.isVisible());
    EXPECT_THAT(dialogs.take(), testing::SizeIs(1));
    issue.close();

    auto portal = std::make_shared<AnsweringPortal>();
    PrepcenyDialog prices(order, portal);
    show_window(prices);
    prices.code_kinds().setCurrentIndex(prices.code_kinds().findData("ETA"));
    // The return type is written out because a body that only throws would be deduced to return
    // void.
    host.on_run = [](const QString&, const Values&) -> Value {
        throw FileError("Číselník kódov sa nedá otvoriť.");
    };
    click(prices, "Vybrať kód položky");
    EXPECT_TRUE(prices.isVisible() && prices.isEnabled());
    EXPECT_THAT(dialogs.take(), ElementsAre("Číselník kódov sa nedá otvoriť."));
}

TEST_P(OrderStock, TheRatingIsSentAndItsAnswerRead) {
    auto portal = std::make_shared<AnsweringPortal>();
    HodnzakDialog rating(order, portal);
    show_window(rating);
    click(rating, "Odoslať do SONY");
    EXPECT_THAT(dialogs.take(), ElementsAre("Nie je vybraté hodnotenie !!!"));
    EXPECT_THAT(portal->requests, IsEmpty());

    rating.scores().button(10)->click();
    rating.comment().setText("  Rýchlo a dobre ");
    // The two tags carry different prefixes, so the success has to be recognised without a strict
    // XML parse.
    portal->answers = {"<ns:success>true</ax21:success>"};
    click(rating, "Odoslať do SONY");
    click(rating, "Odoslať do SONY");  // the second gets no answer
    EXPECT_THAT(dialogs.take(), ElementsAre("Hodnotenie bolo odoslané do SONY",
                                            "Hodnotenie sa nepodarilo odoslať"));
    ASSERT_EQ(portal->requests.size(), 2);
    const PortalRequest& sent = portal->requests.front();
    EXPECT_EQ(sent.arguments.join(' '), "EXPDIR3CS createSurveyResult");
    // The score comes from the button's id 10, the comment arrives trimmed in dobetter, and the
    // closing bar shows feedback empty.
    EXPECT_EQ(sent.ocsr.value("nhodn").text() + '|' + sent.ocsr.value("dobetter").text() + '|' +
                  sent.ocsr.value("feedback").text(),
              "10|Rýchlo a dobre|");
    EXPECT_EQ(sent.zakeacem.value("zakazka").text().trimmed(), "1");
    screenshot(rating, "hodnzak");
}

TEST_P(OrderStock, ThePortalLogOpensOnlyOnTheServer) {
    // Both rows have the same time, given as a date alone and therefore shown as 00:00.
    for (const auto& [status, comment] : {std::pair("ACK", "prijaté"), {"REJ", "chyba"}})
        database.insert(zakazka_explog::table,
                        {{zakazka_explog::zakazka, "1"},
                         {zakazka_explog::datcas, DateTime(QDate(2026, 3, 2))},
                         {zakazka_explog::status, status},
                         {zakazka_explog::statcomm, comment}});
    database.insert(zakazka_explog::table,
                    {{zakazka_explog::zakazka, "2"}, {zakazka_explog::status, "ACK"}});
    ZakexplogDialog log(order);
    if (!oapp.lsql) {
        EXPECT_FALSE(log.read_log());
        EXPECT_THAT(dialogs.take(), ElementsAre(Mentions("len vo firme na serveri")));
        return;
    }
    ASSERT_TRUE(log.read_log());
    show_window(log);
    const QTableWidget& grid = log.grid();
    ASSERT_EQ(grid.rowCount(), 2) << "the open order's rows only";
    QStringList shown;
    // Bold is part of the text compared, so the check also holds that ACK is set off and REJ is
    // not.
    for (int row = 0; row < 2; ++row)
        shown << cell(grid, row, 0) + ' ' + cell(grid, row, 2) + ' ' + cell(grid, row, 4) +
                     (grid.item(row, 2)->font().bold() ? " bold" : "");
    EXPECT_THAT(shown,
                ElementsAre("02.03.2026 00:00 ACK prijaté bold", "02.03.2026 00:00 REJ chyba"));
    screenshot(log, "zakexplog");
}

}  // namespace
}  // namespace ravik

/*
 * Follows the lines of a repair order from the dialogs that write them to o_polozky to the cash
 * register that sells them. A line holds its price without VAT (cena), its rate (dan) and its
 * price with VAT (cenasdph), and a change of cena has to keep cenasdph in step, since the
 * receipt's items carry the latter. The tests type as a person would, then compare the stored rows
 * and the exact bytes handed to the register's agent.
 */
#include "ekasa/register_fixture.h"
#include "ekasa/ui/register_window.h"
#include "schema/environment.h"
#include "schema/order_lines.h"
#include "schema/stock.h"
#include "servis/ui/lines_dialog.h"
#include "servis/ui/prepceny_dialog.h"
#include "servis/ui/wages_dialog.h"
#include "support/forms/order_test.h"
#include "support/testing.h"
#include "support/ui/windows.h"

#include <QTableView>

namespace ravik {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// A finished order "1" on a computer with an exchange-file register, the company's rates 10 and
/// 23 %, and a card of the reduced level whose own rate is out of date.
class TypedLinesSale : public OrderTest, public RegisterDesk {
protected:
    // OrderTest is the first base, so its Workstation part is already built when RegisterDesk
    // takes a reference to it.
    TypedLinesSale() : RegisterDesk(static_cast<Workstation&>(*this)) {
        settings.set(dph1, Decimal(10));
        settings.set(dph2, Decimal(23));
        // Level 1 (dph_hlad) leads to dph1, 10 %, and has to win over the 20 stored in dan: 12.00
        // then sells for 13.20, not 14.40.
        database.insert(druh_skl::table, {{druh_skl::skl_cislo, "ZDR-1"},
                                          {druh_skl::druh, "Zdroj 12 V"},
                                          {druh_skl::p_ci, Decimal(12)},
                                          {druh_skl::dan, Decimal(20)},
                                          {druh_skl::dph_hlad, 1}});
        store_order("1", {{zakazka::stav, order_state::finished}});
        open(Opening::Show, "1");
    }

    /// Sells the order's lines in cash through the register's window, and answers what it shows.
    QString sell() {
        // The clock is set because the receipt carries this moment as both CREATE_DATE and
        // ISSUE_DATE, and the agent's bytes are compared whole.
        clock.moment = DateTime(QDate(2026, 3, 10), QTime(9, 30));
        RegisterWindow window(context);
        show_window(window);
        window.fields()["zakazka"].widget->setFocus();
        type_keys("1{Tab}");
        click(window, "Predaj v hotovosti");
        screenshot(window, "lines_sale");
        return visible_text(window);
    }
};
ON_BOTH_ENGINES(TypedLinesSale);

TEST_P(TypedLinesSale, TypedLinesAreSoldAtTheirPricesWithVat) {
    LinesDialog lines(order);
    show_window(lines);
    lines.fields().focus("praca");
    type_keys(" {Tab}Diagnostika{Tab}{Ctrl+A}1{Tab}{Ctrl+A}25{Tab}");
    click(lines, "Pridať");
    // Adding the first line has put the focus back on the card number, so no field is chosen here.
    // Three Tabs lead past the praca box to the description, and Enter in the price adds the line.
    type_keys("ZDR-1{Tab}{Tab}{Tab}Zdroj 12 V{Tab}{Ctrl+A}1{Tab}{Ctrl+A}12{Return}");
    EXPECT_THAT(dialogs.take(), IsEmpty());
    EXPECT_THAT(visible_text(lines), Mentions("Práca: 25,00    Materiál: 12,00    Spolu: 37,00"));
    lines.close();
    QStringList stored;
    for (const Record& line : database.select(o_polozky::table, {}, id_riadok.name()))
        stored << line.get(o_polozky::druh) + ' ' + line.get(o_polozky::dan).text(0) + ' ' +
                      line.get(o_polozky::cenasdph).text(2);
    // 25.00 × 1.23 = 30.75 and 12.00 × 1.10 = 13.20, which add up to the 43.95 expected of the
    // price window and the receipt below.
    EXPECT_THAT(stored, ElementsAre("Diagnostika 23 30.75", "Zdroj 12 V 10 13.20"))
        << "a line without a card takes the standard rate, one with a card its level's";

    PrepcenyDialog prices(order, nullptr);
    show_window(prices);
    EXPECT_THAT(visible_text(prices), Mentions("Spolu bez DPH: 37,00    s DPH: 43,95"));
    prices.close();

    // The bases and taxes are split by rate: 25.00 + 5.75 at 23 % and 12.00 + 1.20 at 10 % make
    // the AMOUNT, all of it paid as CASH_AMOUNT.
    const QByteArray sale =
        head("REGISTER_RECEIPT") +
        "\r\nAMOUNT;43.95\r\nCREATE_DATE;2026-03-10T09:30:00\r\nISSUE_DATE;2026-03-10T09:30:00\r\n"
        "TYPE;PD\r\nPARAGON_NUMBER;\r\nTAX_BASE_BASIC;25.00\r\nBASIC_VAT_AMOUNT;5.75\r\n"
        "TAX_BASE_REDUCED;12.00\r\nREDUCED_VAT_AMOUNT;1.20\r\nTAX_FREE_AMOUNT;0.00\r\n"
        "CASH_AMOUNT;43.95\r\nCARD_AMOUNT;0.00\r\nVOUCHER_AMOUNT;0.00\r\nEXPENSE_AMOUNT;0.00\r\n"
        "ITEM;K;Diagnostika;23;1.00;30.75;;\r\n\r\nITEM;K;Zdroj 12 V;10;1.00;13.20;;\r\n\r\n";
    agent.expect({sale, "OK\r\nUID;O-UID-7\r\nOKP;ab-cd\r\nNUMBER;17\r\n"});
    EXPECT_THAT(sell(), Mentions("Doklad 17 bol zaevidovaný na sumu 43,95."));
    EXPECT_EQ(agent.received(), std::vector{sale});
    EXPECT_THAT(dialogs.take(), IsEmpty());
}

// Starts from a line in step, 10.00 and 12.30 at 23 %. Typing 20 has to store 24.60 as well; a
// wages window that wrote cena alone would leave 12.30.
TEST_P(TypedLinesSale, APriceChangedAmongTheWagesKeepsItsPriceWithVatInStep) {
    database.insert(o_polozky::table, {{o_polozky::id_obj, "1"},
                                       {o_polozky::zakazka, "1"},
                                       {o_polozky::druh, "Oprava"},
                                       {o_polozky::praca, true},
                                       {o_polozky::mnozstvo, 1},
                                       {o_polozky::cena, 10},
                                       {o_polozky::dan, 23},
                                       {o_polozky::cenasdph, Decimal::scaled(1230, 2)}});
    WagesDialog wages(order);
    show_window(wages);
    auto* grid = wages.findChild<QTableView*>();
    ASSERT_TRUE(wait_until([&] { return grid->model()->rowCount() == 1; }));
    grid->setFocus();
    grid->setCurrentIndex(grid->model()->index(0, 4));
    type_keys("{Ctrl+A}20{Return}");
    wages.close();
    const Record line = database.select_first(o_polozky::table, {}).value();
    EXPECT_EQ(line.get(o_polozky::cena).text(2) + ' ' + line.get(o_polozky::cenasdph).text(2),
              "20.00 24.60");
}

// Of the three lines just "Diagnostika" stops the sale. "Čistenie" has no price at all and so
// loses nothing, and "Zdroj" has both prices; yet neither of them is sold, because one such line
// holds back the whole receipt.
TEST_P(TypedLinesSale, LinesWithAPriceButNoPriceWithVatAreNotSold) {
    // As earlier versions stored a typed line, beside one that is whole.
    for (const auto& [name, price, with_vat] :
         {std::tuple{"Diagnostika", 25, 0}, {"Čistenie", 0, 0}, {"Zdroj", 10, 12}})
        database.insert(o_polozky::table, {{o_polozky::id_obj, "1"},
                                           {o_polozky::zakazka, "1"},
                                           {o_polozky::druh, name},
                                           {o_polozky::mnozstvo, 1},
                                           {o_polozky::cena, price},
                                           {o_polozky::cenasdph, with_vat}});
    const QString shown = sell();
    EXPECT_THAT(dialogs.take(),
                ElementsAre("Položka „Diagnostika“ zákazky 1 má cenu 25,00 bez DPH, ale nemá cenu "
                            "s DPH, a doklad by ju predal za 0,00. Zapíšte jej cenu znova."));
    EXPECT_THAT(agent.received(), IsEmpty());
    EXPECT_FALSE(shown.contains("zaevidovaný"));
}

}  // namespace
}  // namespace ravik

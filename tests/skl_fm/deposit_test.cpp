/*
 * Follows a deposit on an order from the form's button through the register's dialog to the fiscal
 * printer, and checks the printed bytes and the rows written to two tables. The form opens its
 * dialog through `host.on_run`, the dialog pays through a shared folder, and the print manager
 * takes the request when the clock pauses. A second deposit then meets a print manager that takes
 * nothing.
 */
#include "ekasa/s_penfauhr.h"
#include "platform/os/files.h"
#include "schema/cash_movements.h"
#include "schema/cash_registers.h"
#include "schema/partner.h"
#include "skl_fm/drivers.h"
#include "support/files.h"
#include "support/forms/order_test.h"
#include "support/skl_fm/print_manager.h"

#include <gmock/gmock.h>

namespace ravik {
namespace {

using testing::ElementsAre;

/// The order form with the register's dialog, whose register is a fiscal printer on a shared
/// folder: the dialog is played by typing the amount and pressing "Karta".
class PrinterDeposits : public OrderTest {
protected:
    PrinterDeposits() {
        plug_in_fiscal_modules();
        // The driver waits by pausing the simulated clock. Without this hook the request would
        // stay in the folder and even the first deposit would fail.
        clock.on_pause = [this] { manager.tick(); };
        settings.set(r_kasa, "1");
        database.insert(s_kasy::table, {{s_kasy::kasa, "1"},
                                        {s_kasy::typfm, "VAR4000"},
                                        {s_kasy::rport, folder.path()},
                                        {s_kasy::share, true}});
        database.insert(partner::table, {{partner::partner, "0001"},
                                         {partner::nazov, "Novák s.r.o."},
                                         {partner::adresa, "Hlavná 1"},
                                         {partner::psc, "811 01"},
                                         {partner::mesto, "Bratislava"}});
        // The dialog lives for this one call and hands its result back to the form. `amount` is
        // read here, so a test has to set it before pressing the button. A further form opened
        // from the dialog throws.
        host.on_run = [this](const QString&, const Values& arguments) -> Value {
            S_penfauhr dialog(context, [](const QString& form, const Values&) -> Value {
                throw Error("Formulár " + form + " nie je dostupný.");
            });
            dialog.Init(arguments);
            dialog.txtvklad = amount;
            dialog.karta();
            return dialog.retval();
        };
    }

    // Declared before `manager`, whose initializer needs the folder's path.
    TempFolder folder;
    PrintManager manager{folder.path()};
    Decimal amount;
};
ON_BOTH_ENGINES(PrinterDeposits);

TEST_P(PrinterDeposits, ReachTheRegistersMoneyThroughThePrinterAndOnlyWhenItTookThem) {
    store_order("000123", {{zakazka::partner, "0001"}});
    open(Opening::Show, "000123");
    amount = 50;
    ASSERT_TRUE(order.press(control::cmdzaloha));
    ASSERT_EQ(manager.taken.size(), 1);
    // Paying by card adds the ESC P2 line with the full amount. The description is padded to 23
    // characters.
    EXPECT_EQ(manager.taken[0], "\x1b"
                                "B\r\nOdberate\xbe: Nov\xe1k s.r.o.\r\n"
                                "           Hlavn\xe1 1\r\n"
                                "           811 01 Bratislava\r\n\r\n"
                                "\xc8\xedslo fakt\xfary                 Suma\r\n"
                                "----------------------------------------\r\n"
                                "^BPreddavok 000123       \x1b"
                                "0    50,00 EUR^N\r\n"
                                "\x1bk   50,00\r\n"
                                "\r\n(Int. \xe8\xedslo : 000123)\r\n\r\n"
                                "\x1bP2     50,00\r\n\x1b"
                                "e");
    Records rows = database.select(s_peniaze::table, {}, id_riadok.name());
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].get(s_peniaze::zaloha), Decimal(50));
    EXPECT_TRUE(rows[0].get(s_peniaze::cikarta));
    const Records day = database.select(s_posden::table, {}, id_riadok.name());
    ASSERT_EQ(day.size(), 1u);
    EXPECT_EQ(day[0].get(s_posden::typ_dokl), 2);
    EXPECT_EQ(day[0].get(s_posden::doklad), "");
    EXPECT_EQ(day[0].get(s_posden::celkom), Decimal(50));

    // A print manager that never takes the request: nothing is paid, and nothing prints later.
    manager.silent = true;
    amount = 30;
    // Empties the messages so that first() below belongs to the second press.
    dialogs.take();
    order.press(control::cmdzaloha);
    EXPECT_FALSE(file_exists(folder / "blocek.txt"));
    EXPECT_EQ(database.count(s_posden::table), 1);
    rows = database.select(s_peniaze::table, {}, id_riadok.name());
    // The failed attempt still leaves a row here, but without an amount, while s_posden gets none.
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_TRUE(rows[1].empty(s_peniaze::zaloha));
    EXPECT_EQ(dialogs.take().first(),
              "Chyba pri úhrade FA...\rPokladnica požiadavku neprevzala; skontrolujte, či je "
              "zapnutá a či beží program, ktorý ju obsluhuje.");
}

}  // namespace
}  // namespace ravik

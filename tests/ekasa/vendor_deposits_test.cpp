/*
 * Follows a card deposit from the order form's button through the payment dialog and a maker's
 * simulated library to the cash movements and the order's stored deposit. The shared helper stores
 * an order with a deposit of 10, pays 50 and hands back the library calls, so a success ends at
 * 60. The last test takes the libraries away and checks that no money is recorded.
 */
#include "card_deposit_form.h"
#include "ekasa/s_penfauhr.h"
#include "ekasa/s_posden.h"
#include "forms/plain_form.h"
#include "schema/cash_movements.h"
#include "support/forms/order_test.h"
#include "vendor_desk.h"

#include <gmock/gmock.h>

namespace ravik {
namespace {

using testing::ElementsAre;

/// The payment dialog's deposit, by card at the registers reached through their makers' libraries.
class VendorDeposits : public CardDepositForm {
protected:
    /// Deposits the order's 50 and answers the register's calls.
    std::vector<std::string> deposit(VendorDesk& desk) {
        // The 10 already paid lets a test tell adding the new deposit from overwriting the old
        // one.
        store_order("000123", {{zakazka::partner, "0001"}, {zakazka::zaloha, 10}});
        open(Opening::Show, "000123");
        order.press(control::cmdzaloha);
        // Hands the calls over and leaves the device's list empty.
        return std::exchange(desk.device().calls, {});
    }
};
ON_BOTH_ENGINES(VendorDeposits);

TEST_P(VendorDeposits, ReachTheCashMovementsThroughTheEuroRegister) {
    VendorDesk desk(*this, "E_EURO");
    desk.set_register({{s_kasy::rport, "COM3"}, {s_kasy::ecr_type, "362"}});
    // ElementsAre fixes the complete sequence: the port and the separator are configured before
    // Connect, and the receipt is closed before Disconnect.
    EXPECT_THAT(deposit(desk),
                ElementsAre("Initialize|SK", "SetActiveCashRegister|362",
                            "SetConfigValue|port|COM3:38400,n,8,1", "SetConfigValue|item_sep|;",
                            "Connect||", "OpenReceipt|registration|invoice",
                            "ReceiptCommand|INV|Preddavok 000123;50.00",
                            "ReceiptCommand|PV|50.00;card", "CloseReceipt", "Disconnect"));
    const std::optional<Record> row = database.select_first(s_peniaze::table);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->get(s_peniaze::zaloha), Decimal(50));
    // The movement also has to remember that the money came by card.
    EXPECT_TRUE(row->get(s_peniaze::cikarta));
    EXPECT_EQ(stored_deposit(), Decimal(60));
}

TEST_P(VendorDeposits, ReachTheCashMovementsThroughTheEfoxRegister) {
    VendorDesk desk(*this, "E_EFOX");
    desk.set_register({{s_kasy::rport, "USB1"}});
    SimulatedRegister& device = desk.device();
    device.always("ConnectUSB", {7});
    device.always("SendCommand|getProperty|15", {0, "15\t48"});
    device.always("SendCommand|getProperty|1", {0, "1\t1"});
    device.always("SendCommand|getData|46\t", {0, "12"});
    const std::vector<std::string> calls = deposit(desk);
    // Contains is enough here, because this driver also queries properties and data around the
    // receipt.
    EXPECT_THAT(calls, testing::Contains(
                           "SendCommand|printRecItem|Preddavok 000123\t50.00\t1\t5\t\t\t\t\t\t"));
    EXPECT_THAT(calls, testing::Contains("SendCommand|printRecTotal|50.00\t50.00\t3\t\t"));
    // The connection is released once the receipt is done.
    EXPECT_EQ(calls.back(), "Disconnect");
    const std::optional<Record> row = database.select_first(s_peniaze::table);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->get(s_peniaze::zaloha), Decimal(50));
    EXPECT_EQ(stored_deposit(), Decimal(60));
    // The deposit is also entered in the register's open day, where it counts as one movement of
    // 50.
    const Records day = ekasa::open_day(context, "1");
    ASSERT_EQ(day.size(), 1u);
    EXPECT_EQ(day[0].get(s_posden::celkom), Decimal(50));
}

TEST_P(VendorDeposits, WithoutTheLibraryTellTheUserAndRecordNoMoney) {
    store_order("000123", {{zakazka::partner, "0001"}, {zakazka::zaloha, 10}});
    open(Opening::Show, "000123");
    for (const char* typfm : {"E_EURO", "E_EFOX"}) {
        // VendorDesk inserts register "1" on each round, so the earlier row is removed first.
        database.clear(s_kasy::table);
        VendorDesk desk(*this, typfm);
        // Has to follow the VendorDesk, whose constructor sets the path of a library that exists.
        settings.set(r_eurolib, "missing.so");
        settings.set(r_efoxlib, "missing.so");
        dialogs.take();
        order.press(control::cmdzaloha);
        const QString told = dialogs.take().join('|');
        EXPECT_TRUE(told.startsWith(QString(typfm) == "E_EURO" ? "Je potrebné stiahnuť"
                                                               : "Chyba pripojenia ORP"))
            << told.toStdString();
        EXPECT_THAT(desk.device().calls, ElementsAre());
    }
    const Records rows = database.select(s_peniaze::table);
    // Each attempt leaves its row, but without an amount, and the order keeps its 10.
    ASSERT_EQ(rows.size(), 2u);
    for (const Record& row : rows)
        EXPECT_TRUE(row.empty(s_peniaze::zaloha));
    EXPECT_EQ(stored_deposit(), Decimal(10));
}

}  // namespace
}  // namespace ravik

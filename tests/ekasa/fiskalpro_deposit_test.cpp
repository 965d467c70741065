/*
 * Presses the deposit button of an order's payment form twice, first with a register that takes
 * the document and then with one that refuses it. A press sends commands to the played register in
 * `device`, and the answers decide what is written to the cash movements and to the order's stored
 * deposit. The expected commands have to be queued before the press, because the whole exchange
 * runs inside it.
 */
#include "card_deposit_form.h"
#include "ekasa/s_penfauhr.h"
#include "fiskalpro_desk.h"
#include "forms/plain_form.h"
#include "schema/cash_movements.h"
#include "support/forms/order_test.h"

#include <gmock/gmock.h>

namespace ravik {
namespace {

using Register = FiskalproRegister;

/// The payment dialog's deposit, by card at a FiskalPro register.
class FiskalproDeposits : public CardDepositForm, public FiskalproDesk {
protected:
    // The form is the first base, so the settings, clock and database already exist when the
    // desk's constructor fills them in.
    FiskalproDeposits() : FiskalproDesk(static_cast<Workstation&>(*this)) {}
};
ON_BOTH_ENGINES(FiskalproDeposits);

TEST_P(FiskalproDeposits, ReachTheCashMovementsOnlyWhenTheRegisterTookThem) {
    // The order starts with a deposit of 10, so taking 50 makes 60, and the refusal further down
    // must leave it at 60.
    store_order("000123", {{zakazka::zaloha, 10}});
    open(Opening::Show, "000123");
    const QByteArrayList deposit{"FTUID*",
                                 "FTOPEN10",
                                 "FTREFNRPreddavok 000123",
                                 "FITEMA50.00",
                                 "FITEMT\xc8. fakt\xfary  Preddavok 000123",
                                 "FTEXT\xdahrada fakt\xfary",
                                 "FITEMV5",
                                 "FTSIGNAL2",
                                 "FTEXT" + QByteArray(42, '-'),
                                 "FTOTA50.00",
                                 "FPAYRPlatba kartou",
                                 "FPAYI2",
                                 "FPAYA50.00",
                                 "FTCLOSE",
                                 "FTDOCINFO"};
    device.expect_batch(deposit, Register::information({"", "", "31", "OKP", "O-UID"}));
    order.press(control::cmdzaloha);
    EXPECT_THAT(device.faults, testing::ElementsAre());
    EXPECT_EQ(device.waiting(), 0u);
    const std::optional<Record> row = database.select_first(s_peniaze::table);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->get(s_peniaze::zaloha), Decimal(50));
    EXPECT_TRUE(row->get(s_peniaze::cikarta));
    EXPECT_EQ(row->get(s_peniaze::zakazka), "000123");
    EXPECT_EQ(stored_deposit(), Decimal(60));

    // Refused at the opening of the document: no money is recorded.
    device.expect({"FTUID*", Register::answer(6)});
    device.expect({"FTOPEN10", Register::answer(12)});
    dialogs.take();
    order.press(control::cmdzaloha);
    EXPECT_THAT(dialogs.take(), testing::Contains("Príkaz nie je povolený (12)"));
    EXPECT_EQ(device.waiting(), 0u);
    // After the refusal the table holds two rows, and the last by id_riadok has an empty deposit.
    EXPECT_EQ(database.count(s_peniaze::table), 2);
    EXPECT_TRUE(
        database.select(s_peniaze::table, {}, id_riadok.name()).back().empty(s_peniaze::zaloha));
    EXPECT_EQ(stored_deposit(), Decimal(60));
}

}  // namespace
}  // namespace ravik

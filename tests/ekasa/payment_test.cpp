/*
 * Follows a payment from the order form or straight from the S_penfauhr dialog, through the
 * register, into the cash movements and back into the order. In Deposits a press of the order's
 * button calls host.on_run, which plays the dialog and hands its retval() back to the order.
 * Payments opens the dialog directly and checks what counts as paid for different kinds of
 * register. Both rely on RegisterDesk's agent and clock, so each exchange has to be queued before
 * the press that causes it.
 */
#include "ekasa/s_penfauhr.h"
#include "forms/plain_form.h"
#include "register_fixture.h"
#include "schema/cash_movements.h"
#include "support/forms/order_test.h"
#include "support/net/scripted_peer.h"

#include <gmock/gmock.h>

namespace ravik {
namespace {

using testing::ElementsAre;

// Written for 50.00. Tests make other amounts by replacing "50.00" in a copy, which changes AMOUNT
// and CARD_AMOUNT together.
const QByteArray deposit_request =
    RegisterDesk::head("REGISTER_RECEIPT") +
    "\r\nAMOUNT;50.00\r\nCARD_AMOUNT;50.00\r\nINVOICE_NUMBER;Preddavok 000123\r\n"
    "CUS-ADR;811 01;Bratislava;Hlavn\xe1 1;;\r\nCUS-IC_DPH;SK2020123456\r\nCUS-ICO;12345678\r\n"
    "CUS-NAME;Nov\xe1k s.r.o.\r\nCREATE_DATE;2026-03-10T09:30:00\r\n"
    "ISSUE_DATE;2026-03-10T09:30:00\r\nTYPE;UF";

/// The order form with the register's dialog, played by `pay`: it types the amount and presses
/// "Karta".
class Deposits : public OrderTest, public RegisterDesk {
protected:
    Deposits() : RegisterDesk(static_cast<Workstation&>(*this)) {
        // Takes the place of the program's form opener: whatever is returned here is what the
        // order receives from the dialog.
        host.on_run = [this](const QString& name, const Values& arguments) -> Value {
            EXPECT_EQ(name, deposit_dialog);
            // A register of type LLARIK is served by its driver, so a deposit that asks for an
            // outside form fails through this error.
            S_penfauhr dialog(context, [](const QString& form, const Values&) -> Value {
                throw Error("Formulár " + form + " nie je dostupný.");
            });
            dialog.Init(arguments);
            shown.reset();
            // Kept before anything is typed, so tests see the dialog as it opened and not as the
            // payment left it.
            shown.emplace(dialog);
            // With no amount queued the dialog is left without paying, and the order gets an empty
            // value.
            if (typed.empty())
                return {};
            dialog.txtvklad = typed.front();
            typed.pop_front();
            dialog.karta();
            // Runs after the register has answered and before the order learns the result, the
            // moment at which a test can change the order behind its back.
            if (after_payment)
                after_payment();
            return dialog.retval();
        };
    }

    // Sorted by row id, so the index follows the order in which the payments were made.
    Records payments() { return database.select(s_peniaze::table, {}, id_riadok.name()); }

    // One amount for each opening of the dialog, taken from the front.
    std::deque<Decimal> typed;
    std::optional<S_penfauhr> shown;
    std::function<void()> after_payment;
};
ON_BOTH_ENGINES(Deposits);

// The order starts with a deposit of 10: 50 brings it to 60 and 30 to 90, while the refused 40
// leaves it at 90.
TEST_P(Deposits, GoFromTheOrderThroughTheRegisterIntoTheOrder) {
    store_order("000123", {{zakazka::partner, "0001"}, {zakazka::zaloha, 10}});
    open(Opening::Show, "000123");
    agent.expect({deposit_request, "OK\r\nUID;O-1\r\nNUMBER;5\r\n"});
    typed = {50};
    ASSERT_TRUE(order.press(control::cmdzaloha));
    EXPECT_THAT(host.take(), ElementsAre("zaloha_kasa ZALOHA 0 0001 000123"));
    EXPECT_EQ(shown->caption, "Príjem preddavku cez fiskálnu pokladnicu");
    EXPECT_EQ(shown->txtfaktura, "000123");
    EXPECT_FALSE(shown->is_number_enabled);
    EXPECT_FALSE(shown->is_customer_shown);
    EXPECT_TRUE(shown->is_card_shown);
    EXPECT_EQ(agent.received(), std::vector{deposit_request});
    EXPECT_THAT(dialogs.take(), ElementsAre("Zápis o úhrade faktúry bol uskutočený..."));

    const Records rows = payments();
    ASSERT_EQ(rows.size(), 1u);
    // A deposit fills the column zaloha and leaves vklad empty; the invoice payments tested
    // further down use vklad.
    EXPECT_EQ(rows[0].get(s_peniaze::zaloha), Decimal(50));
    EXPECT_EQ(rows[0].get(s_peniaze::vklad), Decimal());
    EXPECT_EQ(rows[0].get(s_peniaze::zakazka), "000123");
    EXPECT_EQ(rows[0].get(s_peniaze::ucel), "Preddavok 000123");
    EXPECT_EQ(rows[0].get(s_peniaze::kasa), "1");
    EXPECT_EQ(rows[0].get(s_peniaze::username), "admin");
    EXPECT_TRUE(rows[0].get(s_peniaze::cikarta));
    // Reads the row afresh at each call, so it shows what was stored and not what the open form
    // holds.
    const auto stored = [&] {
        return database.select_first(zakazka::table, zakazka::zakazka == QString("000123"))
            ->get(zakazka::zaloha);
    };
    EXPECT_EQ(stored(), Decimal(60));

    // A second one adds to it; one the register refuses changes nothing but leaves its row.
    clock.moment = DateTime(QDate(2026, 3, 10), QTime(9, 30));
    agent.expect({QByteArray(deposit_request).replace("50.00", "30.00"), "OK\r\n"});
    typed = {30};
    order.press(control::cmdzaloha);
    EXPECT_EQ(stored(), Decimal(90));
    EXPECT_EQ(order.get(zakazka::zaloha), Decimal(90));
    agent.expect({QByteArray(deposit_request).replace("50.00", "40.00"), "ERR;Zamietnut\xe9"});
    clock.moment = DateTime(QDate(2026, 3, 10), QTime(9, 30));
    typed = {40};
    // Drops the success message of the second payment, so that only the refusal is compared.
    dialogs.take();
    order.press(control::cmdzaloha);
    EXPECT_THAT(dialogs.take(), ElementsAre("ERR;Zamietnut\u00e9"));
    EXPECT_EQ(stored(), Decimal(90));
    ASSERT_EQ(payments().size(), 3u);
    // The refused payment's row has its date but neither amount nor order number, so it adds
    // nothing to a sum of deposits.
    EXPECT_TRUE(payments()[2].empty(s_peniaze::zaloha));
    EXPECT_TRUE(payments()[2].empty(s_peniaze::zakazka));
    EXPECT_FALSE(payments()[2].empty(s_peniaze::datcas));
}

TEST_P(Deposits, StoreTheOrdersEditsAndWaitForItsFirstSave) {
    // This order has not been saved yet and has no row to receive a deposit. The button is
    // disabled, and pressing it regardless must open no dialog.
    fill_paid_repair();
    EXPECT_FALSE(order.control(control::cmdzaloha).enabled);
    order.press(control::cmdzaloha);
    EXPECT_THAT(host.take(), ElementsAre());

    store_order("000123", {{zakazka::partner, "0001"}});
    open(Opening::Edit, "000123");
    EXPECT_TRUE(order.control(control::cmdzaloha).enabled);
    // Left unsaved on purpose: paying must store this edit together with the deposit, neither
    // overwriting the other.
    order.put(zakazka::popis, "Nejde zvuk");
    agent.expect({deposit_request, "OK\r\n"});
    typed = {50};
    order.press(control::cmdzaloha);
    const auto row = database.select_first(zakazka::table, zakazka::zakazka == QString("000123"));
    EXPECT_EQ(row->get(zakazka::zaloha), Decimal(50));
    EXPECT_EQ(row->get(zakazka::popis), "Nejde zvuk");

    // Leaving the dialog without paying changes nothing.
    typed = {};
    // With nothing typed the dialog ends before it makes a row, so the single row of the first
    // payment remains.
    order.press(control::cmdzaloha);
    EXPECT_EQ(payments().size(), 1u);
}

TEST_P(Deposits, SayWhenTheOrderCouldNotKeepWhatTheRegisterTook) {
    store_order("000123", {{zakazka::partner, "0001"}});
    open(Opening::Show, "000123");
    agent.expect({deposit_request, "OK\r\n"});
    typed = {50};
    // Another user's workstation deletes the order once the register has taken the money. The
    // deposit then has no row to go to, and the user must be told the amount.
    after_payment = [&] {
        Workstation other{installation(), "jana"};
        other.database.erase(zakazka::table, zakazka::zakazka == QString("000123"));
    };
    dialogs.take();
    order.press(control::cmdzaloha);
    const QStringList told = dialogs.take();
    ASSERT_EQ(told.size(), 2);
    EXPECT_EQ(told[0], "Zápis o úhrade faktúry bol uskutočený...");
    EXPECT_TRUE(told[1].startsWith("Pokladnica prijala zálohu 50.00, ale do zákazky sa neuložila"))
        << told[1].toStdString();
    // The cash movement survives with its amount, so the money taken stays on record even without
    // the order.
    EXPECT_EQ(payments().size(), 1u);
    EXPECT_EQ(payments()[0].get(s_peniaze::zaloha), Decimal(50));
}

class Payments : public LocalCompanyTest, public RegisterDesk {
protected:
    Payments() : RegisterDesk(static_cast<Workstation&>(*this)) {}

    // Opens a dialog whose requests for outside forms are noted in `opened`. The note is made
    // before the error is thrown, so failed attempts are listed too.
    S_penfauhr dialog(const Values& arguments) {
        S_penfauhr payment(context, [this](const QString& form, const Values& given) -> Value {
            opened << form + " " + given[0].text() + " " + given[1].text() + " " + given[2].text();
            if (!has_outside_form)
                throw Error("Formulár " + form + " nie je dostupný.");
            return {};
        });
        payment.Init(arguments);
        return payment;
    }

    QStringList opened;
    bool has_outside_form = false;
};

// The same dialog serves invoices and deposits, told apart by "ZALOHA" as the first argument. An
// invoice returns whether it was paid, a deposit the amount, here 15.
TEST_F(Payments, OpenAsTheirArgumentsSay) {
    const S_penfauhr invoice = dialog({"FA2026001", 120, "0001", "INT-7"});
    EXPECT_EQ(invoice.caption, "Úhrada faktúry cez fiskálnu pokladnicu");
    EXPECT_EQ(invoice.lblucel, "Číslo uhrádzanej faktúry");
    EXPECT_EQ(invoice.txtvklad, Decimal(120));
    EXPECT_FALSE(invoice.is_card_shown);
    EXPECT_EQ(invoice.customer_line(), "Novák s.r.o., Bratislava");

    const S_penfauhr alone = dialog({"ZALOHA"});
    EXPECT_EQ(alone.cboco, "F");
    EXPECT_EQ(alone.txtfaktura, "");

    // With only three arguments there is no order number, so the word ZALOHA itself stands in the
    // number field and in the text of the stored row.
    S_penfauhr unnumbered = dialog({"ZALOHA", 15, "0001"});
    EXPECT_EQ(unnumbered.lblucel, "Číslo zákazky");
    EXPECT_EQ(unnumbered.txtfaktura, "ZALOHA");
    EXPECT_TRUE(unnumbered.is_customer_shown);
    // Changed after the dialog has opened and still effective: the kind of register is read when
    // the payment is made.
    set_register({{s_kasy::typfm, "NO"}});
    unnumbered.akcia();
    EXPECT_EQ(unnumbered.retval(), Value(Decimal(15)));
    EXPECT_EQ(database.select_first(s_peniaze::table)->get(s_peniaze::ucel), "Preddavok ZALOHA");
}

// The table disappears at the first pause, while the driver waits for the reply. The money has
// been taken by the time the row is to be completed, so the result must be paid, with a warning
// that the movement was not recorded.
TEST_F(Payments, ArePaidWhenTheRegisterTookTheMoneyButItsRowWasLost) {
    // Replaces the handler set by RegisterDesk, so it has to tick the agent itself or no reply
    // would come. std::exchange returns the old false once, which limits the drop to the first
    // pause.
    clock.on_pause = [this, dropped = false]() mutable {
        agent.tick();
        if (!std::exchange(dropped, true))
            database.drop_table(s_peniaze::table);
    };
    // With no customer given, a blank line stands where the CUS lines would be. Cash is sent as
    // CARD_AMOUNT;0, without decimals.
    agent.expect({head("REGISTER_RECEIPT") +
                      "\r\nAMOUNT;80.00\r\nCARD_AMOUNT;0\r\nINVOICE_NUMBER;FA7\r\n\r\n"
                      "CREATE_DATE;2026-03-10T09:30:00\r\nISSUE_DATE;2026-03-10T09:30:00\r\n"
                      "TYPE;UF",
                  "OK\r\n"});
    S_penfauhr payment = dialog({"FA7", 80});
    payment.akcia();
    EXPECT_TRUE(payment.has_run);
    EXPECT_EQ(payment.retval(), Value(true));
    const QStringList told = dialogs.take();
    ASSERT_EQ(told.size(), 1);
    EXPECT_TRUE(told[0].startsWith("Pokladnica prijala 80.00, ale do pokladničných pohybov sa "
                                   "platba nezapísala"))
        << told[0].toStdString();
}

// Types NO and XYZ need no device and count as paid. A type with a driver, or one that needs an
// outside form, counts only when that succeeds.
TEST_F(Payments, CountAsPaidOnlyWhereTheRegisterSaysSo) {
    const struct {
        QString typfm;
        bool has_outside_form;
        bool is_paid;
        QString message;
    } cases[] = {
        {"NO", false, true, "Zápis o úhrade faktúry bol uskutočený..."},
        {"XYZ", false, true, "Zápis o úhrade faktúry bol uskutočený..."},
        // A register with a driver that cannot be reached.
        {"FISPRO", false, false, "FiskalPro nie je pripojený..."},
        {"EUROEFOX", false, false,
         "Fiškálne zariadenie typu EUROEFOX tento program neovláda, operácia sa neuskutočnila."},
        {"EUROFISA", false, false,
         "Pokladnicu typu EUROFISA obsluhuje formulár r_eurof, ktorý nie je k dispozícii, platba "
         "sa neuskutočnila.\nFormulár r_eurof nie je dostupný."},
        {"EUROFISA", true, true, "Zápis o úhrade faktúry bol uskutočený..."},
    };
    // A port where nothing listens makes the FISPRO case fail at the connection.
    settings.set(fispro_tcp, "127.0.0.1");
    settings.set(fispro_tcpport, closed_port);
    for (const auto& c : cases) {
        set_register({{s_kasy::typfm, c.typfm}});
        has_outside_form = c.has_outside_form;
        S_penfauhr payment = dialog({"FA7", 80});
        payment.akcia();
        EXPECT_EQ(payment.retval(), Value(c.is_paid)) << c.typfm;
        EXPECT_THAT(dialogs.take(), ElementsAre(c.message)) << c.typfm;
        // The newest row belongs to this case. After a failure its amount and invoice number must
        // be empty, so it cannot pass for a payment.
        const Record row = database.select(s_peniaze::table, {}, id_riadok.name()).back();
        EXPECT_EQ(row.get(s_peniaze::vklad), c.is_paid ? Decimal(80) : Decimal()) << c.typfm;
        EXPECT_EQ(row.get(s_peniaze::faktura), c.is_paid ? "FA7" : "") << c.typfm;
    }
    // Only EUROFISA asks for the outside form: once without it, once with it.
    EXPECT_THAT(opened, ElementsAre("r_eurof UFA 80 FA7", "r_eurof UFA 80 FA7"));
    // A fourth argument on an invoice hides the card button, even when the customer is empty.
    EXPECT_FALSE(dialog({"FA7", 80, "", "INT"}).is_card_shown);

    // A register without a row counts as having no device; a zero amount reaches no device.
    set_register({{s_kasy::typfm, "LLARIK"}});
    S_penfauhr nothing = dialog({"ZALOHA", 0, "0001", "000123"});
    nothing.akcia();
    EXPECT_EQ(nothing.retval(), Value(Decimal()));
    EXPECT_THAT(dialogs.take(), ElementsAre("Chýba suma úhrady faktúry..."));
    S_penfauhr negative = dialog({"FA9", -5});
    negative.karta();
    // A refused amount must not mark the dialog as used, since the same dialog is corrected and
    // paid below.
    EXPECT_FALSE(negative.has_run);
    EXPECT_THAT(dialogs.take(), ElementsAre("Prijímaná čiastka nemôže byť záporná."));
    // The amount mended, "Hotovosť" pays in cash.
    set_register({{s_kasy::typfm, "NO"}});
    negative.txtvklad = 5;
    negative.akcia();
    EXPECT_FALSE(
        database.select(s_peniaze::table, {}, id_riadok.name()).back().get(s_peniaze::cikarta));
    dialogs.take();
    set_register({{s_kasy::typfm, "LLARIK"}});
    // No register 9 is stored, so the payment goes through without a device, though the row of
    // register 1 says LLARIK.
    settings.set(r_kasa, "9");
    S_penfauhr unknown = dialog({"FA8", 5});
    unknown.akcia();
    EXPECT_EQ(unknown.retval(), Value(true));
    EXPECT_EQ(agent.received().size(), 0u);
    // Five payments counted as paid: NO, XYZ, EUROFISA with its form, the 5 in cash and the one at
    // register 9. The other rows come from attempts that failed.
    EXPECT_EQ(database.count(s_peniaze::table), 9);
}

}  // namespace
}  // namespace ravik

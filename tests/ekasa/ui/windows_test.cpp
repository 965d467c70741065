/*
 * Drives the payment dialog, the register window and the order window with typed keys and clicks,
 * then compares what the user sees with what reached the register and the database. The fixtures
 * put simulated registers behind the windows: replies are prepared before the click that needs
 * them, and the calls received are compared afterwards. Messages to the user collect in dialogs,
 * and take() empties that list, so a check sees just what was said since the last one. Typed
 * values end with {Tab}, so that the field is left before a button reads it.
 */
#include "ekasa/fiskalpro_desk.h"
#include "ekasa/register_fixture.h"
#include "ekasa/ui/payment_dialog.h"
#include "ekasa/ui/register_ekasa.h"
#include "ekasa/ui/register_window.h"
#include "ekasa/vendor_desk.h"
#include "forms/ui/order_window.h"
#include "schema/cash_movements.h"
#include "schema/environment.h"
#include "schema/order_lines.h"
#include "schema/stock.h"
#include "schema/zakazka.h"
#include "support/ui/windows.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <gmock/gmock.h>

namespace ravik {
namespace {

// Gives the simulated agent and the event loop a turn at the clock's pauses, so a test can look at
// a dialog while the click that started the payment has not yet returned.
class RegisterWindows : public LocalCompanyTest, public RegisterDesk {
protected:
    RegisterWindows() : RegisterDesk(static_cast<Workstation&>(*this)) {
        // The agent moves first, then Qt handles pending events such as repaints, and then the
        // test's own hook looks at the result.
        clock.on_pause = [this] {
            agent.tick();
            QApplication::processEvents();
            // An empty std::function would throw when called. The exchange clears the hook before
            // running it, so a pause inside the hook does not start it again.
            if (on_wait)
                std::exchange(on_wait, {})();
        };
    }

    std::function<void()> on_wait;  ///< Once, at the first pause.
};

using ComputerWithoutRegister = LocalCompanyTest;

// The fixture has no RegisterDesk, so the window opens without a register and has to point to both
// places where one is set up.
TEST_F(ComputerWithoutRegister, TheRegistersWindowSaysWhereARegisterIsSetUp) {
    RegisterWindow window(context);
    show_window(window);
    EXPECT_THAT(visible_text(window),
                AllOf(Mentions("Tento počítač nemá pokladnicu."),
                      Mentions("Správa → Číselníky → Doklady a sklad → Pokladnice"),
                      Mentions("Správa → Nastavenia → Pokladnica")));
}

TEST_F(RegisterWindows, TheDepositDialogShowsThatItWaitsAndHandsTheAmountBack) {
    database.insert(zakazka::table, {{zakazka::zakazka, "000123"}});
    // "ZALOHA" in first place makes this a deposit, with the order's number as the fourth value.
    // An invoice payment passes the invoice number and its amount there instead.
    PaymentDialog dialog(context, [](const QString&, const Values&) -> Value { return {}; },
                         {"ZALOHA", 0, "0001", "000123"});
    show_window(dialog);
    screenshot(dialog, "ekasa_deposit");
    const QString shown = visible_text(dialog);
    EXPECT_THAT(shown.toStdString(), testing::HasSubstr("Príjem preddavku"));
    EXPECT_THAT(shown.toStdString(), testing::HasSubstr("000123"));
    EXPECT_EQ(dialog.windowTitle(), "Príjem preddavku cez fiskálnu pokladnicu");

    type_keys("{Ctrl+A}50");  // The amount is the first field that can be typed in.
    // The whole request is compared byte for byte, so field order and line ends count. Text goes
    // out in a single-byte code page, where \xe1 is á. A card deposit repeats the amount in
    // CARD_AMOUNT.
    const QByteArray request =
        head("REGISTER_RECEIPT") +
        "\r\nAMOUNT;50.00\r\nCARD_AMOUNT;50.00\r\nINVOICE_NUMBER;Preddavok 000123\r\n"
        "CUS-ADR;811 01;Bratislava;Hlavn\xe1 1;;\r\nCUS-IC_DPH;SK2020123456\r\n"
        "CUS-ICO;12345678\r\nCUS-NAME;Nov\xe1k s.r.o.\r\nCREATE_DATE;2026-03-10T09:30:00\r\n"
        "ISSUE_DATE;2026-03-10T09:30:00\r\nTYPE;UF";
    // The delayed reply forces the dialog to wait, and on_wait gets its pause.
    agent.expect({.request = request, .reply = "OK\r\n", .delay = 2});
    bool was_waiting = false;
    // The hook has to be set before the click, because the click returns after the reply has been
    // handled. The locals it captures by reference are still alive then.
    on_wait = [&] {
        // The dialog is disabled while it waits, so a second press cannot start another payment.
        was_waiting = dialog.findChild<QProgressBar*>()->isVisible() && !dialog.isEnabled();
        screenshot(dialog, "ekasa_deposit_waiting");
    };
    click(dialog, "Karta");
    // The flag starts as false, so this also fails when no pause came at all.
    EXPECT_TRUE(was_waiting);
    EXPECT_EQ(agent.received(), std::vector{request});
    // The amount goes back to the caller as the dialog's result, and the same 50 has to be in the
    // stored cash movement.
    EXPECT_EQ(dialog.result(), Value(Decimal(50)));
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(database.select_first(s_peniaze::table)->get(s_peniaze::zaloha), Decimal(50));
}

TEST_F(RegisterWindows, TheDepositDialogStaysOpenWhenTheStoreOrTheRegisterFails) {
    database.insert(zakazka::table, {{zakazka::zakazka, "000123"}});
    PaymentDialog dialog(context, [](const QString&, const Values&) -> Value { return {}; },
                         {"ZALOHA", 0, "0001", "000123"});
    show_window(dialog);
    type_keys("{Ctrl+A}50");
    // Without its table the cash movement cannot be stored, which makes the payment fail on the
    // database's side.
    database.drop_table(s_peniaze::table);
    click(dialog, "Hotovosť");
    // A failure has to undo the disabling done for the wait; otherwise the user could neither try
    // again nor cancel.
    EXPECT_TRUE(dialog.isVisible() && dialog.isEnabled());
    EXPECT_THAT(dialogs.take(), testing::SizeIs(1));
    // The agent got nothing, so the failed store stopped the payment before a receipt was
    // requested.
    EXPECT_TRUE(agent.received().empty());
}

/// A device that fails every operation without a word.
class Mute : public FiskZariadenie {
public:
    using FiskZariadenie::FiskZariadenie;
    // False is the whole answer here; no reason is reported along with it, so the window has to
    // supply the text.
    bool test_pripojenia(bool) override { return false; }
};

TEST_F(RegisterWindows, AnOperationThatFailsWithoutAWordIsToldAsFailed) {
    // The window picks its driver by the register's typfm, so the row has to name the type that is
    // plugged in on the next line.
    set_register({{s_kasy::typfm, "VAR4000"}});
    plug_in_driver("VAR4000", [](FiskInputs inputs) -> std::unique_ptr<FiskZariadenie> {
        return std::make_unique<Mute>(std::move(inputs));
    });
    // Takes the driver out again however the test ends, so that later tests in the same process do
    // not find it. Being declared before the window, the guard runs after the window is destroyed.
    const auto unplugged = qScopeGuard([] { plug_in_driver("VAR4000", nullptr); });
    RegisterWindow window(context);
    show_window(window);
    click(window, "Test pripojenia");
    // The message is built around the caption of the pressed button.
    EXPECT_THAT(dialogs.take(),
                testing::ElementsAre("Operácia „Test pripojenia“ sa neuskutočnila, pokladnica "
                                     "neoznámila dôvod. Skontrolujte jej stav."));
    EXPECT_TRUE(window.isEnabled());
}

TEST_F(RegisterWindows, TheOrderWindowsDepositButtonStoresWhatTheRegisterTook) {
    // The order already holds a deposit of 10, which the new payment has to add to rather than
    // replace.
    database.insert(zakazka::table, {{zakazka::zakazka, "000123"},
                                     {zakazka::partner, "0001"},
                                     {zakazka::typopravy, "P"},
                                     {zakazka::stav, "P"},
                                     {zakazka::zaloha, 10}});
    OrderDialogs order_dialogs;
    // The order window reaches the payment dialog through this table. The window is given pointers
    // to the table and to the registry, so both are declared before it and outlive it.
    register_ekasa_dialogs(order_dialogs);
    const FormRegistry registry;
    OrderWindow window(context, {.dialogs = &order_dialogs, .registry = &registry});
    ASSERT_TRUE(window.open("000123", Opening::Show));
    show_window(window);
    // For cash the request carries CARD_AMOUNT;0, without decimals, whereas the card deposit
    // writes 50.00.
    const QByteArray request =
        head("REGISTER_RECEIPT") +
        "\r\nAMOUNT;50.00\r\nCARD_AMOUNT;0\r\nINVOICE_NUMBER;Preddavok 000123\r\n"
        "CUS-ADR;811 01;Bratislava;Hlavn\xe1 1;;\r\nCUS-IC_DPH;SK2020123456\r\n"
        "CUS-ICO;12345678\r\nCUS-NAME;Nov\xe1k s.r.o.\r\nCREATE_DATE;2026-03-10T09:30:00\r\n"
        "ISSUE_DATE;2026-03-10T09:30:00\r\nTYPE;UF";
    agent.expect({request, "OK\r\n"});
    {
        // The click below opens a modal dialog and does not return until that dialog is closed, so
        // the user's steps have to be queued beforehand.
        ModalUser user;
        user.then([](QWidget& dialog) {
            type_keys("{Ctrl+A}50");
            click(dialog, "Hotovosť");
        });
        click(window, "Vytlačí doklad o prijatej zálohe cez ERP");
    }
    EXPECT_EQ(agent.received(), std::vector{request});
    const auto stored =
        database.select_first(zakazka::table, zakazka::zakazka == QString("000123"));
    // 10 + 50 = 60, both in the stored row and in the window, which has to show the new sum
    // without being reopened.
    EXPECT_EQ(stored->get(zakazka::zaloha), Decimal(60));
    EXPECT_THAT(visible_text(window).toStdString(), testing::HasSubstr("60,00"));
}

TEST_F(RegisterWindows, AnInvoicesPaymentNamesTheCustomerAndLeavesWithoutARowWhenCancelled) {
    PaymentDialog dialog(context, [](const QString&, const Values&) -> Value { return {}; },
                         {"FA2026001", 120, "0001"});
    show_window(dialog);
    screenshot(dialog, "ekasa_invoice");
    const QString shown = visible_text(dialog);
    EXPECT_THAT(shown.toStdString(), testing::HasSubstr("Novák s.r.o., Bratislava"));
    EXPECT_THAT(shown.toStdString(), testing::HasSubstr("Číslo uhrádzanej faktúry"));
    click(dialog, "Storno");
    // Cancelling gives an empty Value, which a caller can tell from a payment of 0, and leaves no
    // cash movement behind.
    EXPECT_EQ(dialog.result(), Value());
    EXPECT_EQ(database.count(s_peniaze::table), 0);
}

TEST_F(RegisterWindows, TheRegistersWindowHasAButtonForEachOperation) {
    // The user's name goes into the report request as CREATED-BY.
    oapp.cuzivatel = "Jana";
    RegisterWindow window(context);
    show_window(window);
    // The drawer's state is read from an X report that is not printed. The figures agree with each
    // other: 500 - 20 - 100 by card = 380 in cash.
    agent.expect({head("CLOSURE_REPORT") + "\r\nTYPE;X\r\nCREATED-BY;Jana\r\nNOPRINT;1",
                  "OK\r\nTOTAL_POSITIVE;500.00\r\nTOTAL_NEGATIVE;-20.00\r\nCARD;100.00\r\n"
                  "BALANCE;380.00\r\nCOUNT;7\r\n"});
    click(window, "Stav zásuvky");
    const QString shown = visible_text(window);
    EXPECT_THAT(shown.toStdString(), testing::HasSubstr("Počet dokladov: 7\n"));
    EXPECT_THAT(shown.toStdString(), testing::HasSubstr("Hotovosť: 380,00"));
    EXPECT_THAT(shown.toStdString(), testing::HasSubstr("V zásuvke teraz: 380,00"));
    screenshot(window, "ekasa_register");

    // findChild returns the first line edit it meets, which has to be the amount. A new field
    // placed before it would receive the 25 instead.
    window.findChild<QLineEdit*>()->setFocus();
    type_keys("{Ctrl+A}25{Tab}");
    // The user types a positive 25; the withdrawal turns it into AMOUNT;-25.00 with the type VY.
    agent.expect({head("REGISTER_RECEIPT") +
                      "\r\nAMOUNT;-25.00\r\nCREATE_DATE;2026-03-10T09:30:00\r\n"
                      "ISSUE_DATE;2026-03-10T09:30:00\r\nTYPE;VY",
                  "OK\r\n"});
    // The expected request contains the time to the second, so the clock is set back to 9:30 in
    // case waiting for the first reply moved it on.
    clock.moment = DateTime(QDate(2026, 3, 10), QTime(9, 30));
    click(window, "Výber");
    EXPECT_THAT(visible_text(window).toStdString(), testing::HasSubstr("Výber bol zaevidovaný."));
    // Nothing that was expected is left over, so both requests were really sent.
    EXPECT_EQ(agent.waiting(), 0u);
    EXPECT_THAT(dialogs.take(), testing::ElementsAre());
}

TEST_F(RegisterWindows, SellsAnOrdersLinesAndGivesThemBackAgainstTheReceiptsUid) {
    // Makes 10 the reduced rate, so the books land in TAX_BASE_REDUCED and the work at 20 in
    // TAX_BASE_BASIC.
    settings.set(dph1, Decimal(10));
    // The work costs 24.00, which is 20.00 and 4.00 VAT; two books at 5.50 cost 11.00, which is
    // 10.00 and 1.00 VAT. Together that is the receipt's 35.00.
    for (const auto& [name, quantity, price, rate] :
         {std::tuple{"Práca", 1, Decimal(24), 20}, {"Kniha", 2, Decimal::scaled(550, 2), 10}})
        database.insert(o_polozky::table, {{o_polozky::zakazka, "000123"},
                                           {o_polozky::druh, name},
                                           {o_polozky::mnozstvo, quantity},
                                           {o_polozky::mer_jed, "ks"},
                                           {o_polozky::cenasdph, price},
                                           {o_polozky::dan, rate}});
    RegisterWindow window(context);
    show_window(window);
    // Builds the sale and its refund from one pattern. The sign goes before the amounts and prices
    // but not before the quantities, so a refunded book line reads 2.00 pieces for -11.00.
    const auto receipt = [](const QByteArray& sign, const QByteArray& cash, const QByteArray& card,
                            const QByteArray& type, const QByteArray& uid) {
        // The literal is split after \xe1 because a hexadecimal escape takes in as many hex digits
        // as follow, and the c and a of the word would count as such.
        return head("REGISTER_RECEIPT") + "\r\nAMOUNT;" + sign +
               "35.00\r\nCREATE_DATE;2026-03-10T09:30:00\r\nISSUE_DATE;2026-03-10T09:30:00\r\n"
               "TYPE;PD\r\nPARAGON_NUMBER;\r\nTAX_BASE_BASIC;" +
               sign + "20.00\r\nBASIC_VAT_AMOUNT;" + sign + "4.00\r\nTAX_BASE_REDUCED;" + sign +
               "10.00\r\nREDUCED_VAT_AMOUNT;" + sign +
               "1.00\r\nTAX_FREE_AMOUNT;0.00\r\nCASH_AMOUNT;" + cash + "\r\nCARD_AMOUNT;" + card +
               "\r\nVOUCHER_AMOUNT;0.00\r\nEXPENSE_AMOUNT;0.00\r\nITEM;" + type +
               ";Pr\xe1"
               "ca;20;1.00;" +
               sign + "24.00;ks;" + uid + "\r\n\r\nITEM;" + type + ";Kniha;10;2.00;" + sign +
               "11.00;ks;" + uid + "\r\n\r\n";
    };

    click(window, "Predaj kartou");  // Without an order nothing is sent.
    // Taking the message here also keeps it out of the final check that no messages were shown.
    EXPECT_THAT(dialogs.take().join('|').toStdString(), testing::HasSubstr("číslo zákazky"));
    window.fields()["zakazka"].widget->setFocus();
    type_keys("000123{Tab}");
    const QByteArray sale = receipt("", "0.00", "35.00", "K", "");
    // The UID from this reply goes into the window's uid_ret field, so the refund below can refer
    // to the sale without the user copying it.
    agent.expect({sale, "OK\r\nUID;O-UID-7\r\nOKP;ab-cd\r\nNUMBER;17\r\n"});
    click(window, "Predaj kartou");
    EXPECT_THAT(visible_text(window).toStdString(),
                testing::HasSubstr("Doklad 17 bol zaevidovaný na sumu 35,00."));
    EXPECT_EQ(window.fields()["uid_ret"].read(), Value(QString("O-UID-7")));
    screenshot(window, "ekasa_register_sale");

    // The refund is compared with the same 9:30:00 as the sale, so the clock is set again.
    clock.moment = DateTime(QDate(2026, 3, 10), QTime(9, 30));
    // The money goes back in cash although the sale was paid by card: CASH_AMOUNT is -35.00 and
    // CARD_AMOUNT is 0.00. Both lines carry the sale's UID and the type V.
    const QByteArray refund = receipt("-", "-35.00", "0.00", "V", "O-UID-7");
    agent.expect({refund, "OK\r\nUID;O-UID-8\r\nNUMBER;18\r\n"});
    click(window, "Vrátenie");
    // The extra parentheses keep the preprocessor from splitting the macro's argument at the comma
    // inside the braces.
    EXPECT_EQ(agent.received(), (std::vector{sale, refund}));
    EXPECT_THAT(visible_text(window).toStdString(), testing::HasSubstr("Doklad 18"));
    // A refund leaves the UID it gave back, so it is not taken for the sale's.
    EXPECT_EQ(window.fields()["uid_ret"].read(), Value(QString("O-UID-7")));
    EXPECT_THAT(dialogs.take(), testing::ElementsAre());
}

// Order 000999 has no lines, while 000123 has one but no UID to refund against, so each attempt
// fails for its own reason.
TEST_F(RegisterWindows, SellsNothingOfAnOrderWithoutLinesOrARefundWithoutUid) {
    database.insert(o_polozky::table, {{o_polozky::zakazka, "000123"},
                                       {o_polozky::druh, "Práca"},
                                       {o_polozky::mnozstvo, 1},
                                       {o_polozky::cenasdph, 10}});
    RegisterWindow window(context);
    show_window(window);
    window.fields()["zakazka"].widget->setFocus();
    type_keys("000999{Tab}");
    click(window, "Predaj v hotovosti");
    window.fields()["zakazka"].widget->setFocus();
    // {Ctrl+A} selects the earlier 000999, so the new number replaces it instead of being added to
    // it.
    type_keys("{Ctrl+A}000123{Tab}");
    click(window, "Vrátenie");
    EXPECT_EQ(dialogs.take().join('|'),
              "Zákazka 000999 nemá položky na blokovanie.|Zadajte UID dokladu, ktorý sa vracia.");
    // Both attempts were refused before the register was contacted.
    EXPECT_TRUE(agent.received().empty());
}

// No register is part of this fixture, because the tests create a VendorDesk for the type they
// need, and some need two in turn.
class VendorWindows : public LocalCompanyTest {};

TEST_F(VendorWindows, OfferEachRegistersOwnOperations) {
    VendorDesk desk(*this, "E_EFOX");
    desk.set_register({{s_kasy::rport, "USB1"}});
    SimulatedRegister& device = desk.device();
    device.always("ConnectUSB", {7});
    device.always("SendCommand|getProperty|15", {0, "15\t48"});
    // The two replies are 100.00 and 30.00, and the window shows their difference, 70,00, as the
    // cash.
    device.always("SendCommand|getData|2\t", {0, "100.00"});
    device.always("SendCommand|getData|11\t3", {0, "30.00"});
    RegisterWindow window(context);
    show_window(window);
    click(window, "Stav zásuvky");
    EXPECT_THAT(visible_text(window).toStdString(), testing::HasSubstr("Hotovosť: 70,00"));
    screenshot(window, "ekasa_register_efox");
    window.fields()["od"].widget->setFocus();
    // The first {Tab} leads from the start date to the end date, so one string fills both fields.
    type_keys("{Ctrl+A}01.03.2026{Tab}{Ctrl+A}09.03.2026{Tab}");
    click(window, "Periodická uzávierka");
    // The typed 01.03.2026 and 09.03.2026 reach the library without dots.
    EXPECT_THAT(device.calls,
                testing::Contains("SendCommand|printReport|2\t2\t01032026\t09032026"));
    EXPECT_THAT(visible_text(window).toStdString(),
                testing::HasSubstr("Periodická uzávierka bola vytlačená."));
    EXPECT_THAT(dialogs.take(), testing::ElementsAre());

    // The EURO register has no X report, but loads and reads its PLU table.
    database.clear(s_kasy::table);
    // VendorDesk inserts register "1" itself, so the row of the earlier desk had to be cleared
    // first.
    VendorDesk euro(*this, "E_EURO");
    RegisterWindow other(context);
    show_window(other);
    const QString shown = visible_text(other);
    // The buttons depend on the register's type, so an operation it lacks has no button at all.
    EXPECT_FALSE(shown.contains("X uzávierka"));
    EXPECT_TRUE(shown.contains("Predaj PLU"));
    click(other, "Predaj PLU");
    // An empty PLU table is an answer and not a failure: the text appears in the window itself.
    EXPECT_THAT(visible_text(other).toStdString(),
                testing::HasSubstr("Pokladnica nemá predaj podľa PLU."));
    screenshot(other, "ekasa_register_euro");
}

TEST_F(VendorWindows, EveryButtonSurvivesALibraryThatAnswersOversizedNumbers) {
    database.insert(o_polozky::table, {{o_polozky::zakazka, "000123"},
                                       {o_polozky::druh, "Práca"},
                                       {o_polozky::mnozstvo, 1},
                                       {o_polozky::cenasdph, 24},
                                       {o_polozky::dan, 20}});
    database.insert(druh_skl::table, {{druh_skl::skl_cislo, "1"}, {druh_skl::druh, "Kábel"}});
    // Fifty nines fit no built-in integer type, so a conversion without a range check would show
    // itself here.
    const std::string oversized(50, '9');
    // Pairs a register type with the replies that let its driver connect and then give it the
    // oversized number where a figure is read.
    const std::pair<const char*, std::function<void(SimulatedRegister&)>> devices[] = {
        {"E_EFOX",
         [&](SimulatedRegister& device) {
             device.always("ConnectUSB", {7});
             device.always("SendCommand|getProperty|15", {0, "15\t48"});
             device.always("SendCommand|getProperty|35", {0, "35\t1"});
             device.always("SendCommand|getProperty|1", {0, "1\t1"});
             device.always("SendCommand|getInspectionRequest|0", {0, "0\t\t\t\t"});
             device.always("SendCommand", {0, oversized});
         }},
        {"E_EURO",
         [&](SimulatedRegister& device) {
             for (const char* call : {"GetDeviceInfo", "GetTableInfo"})
                 device.always(call, {0, oversized});
             // The oversized number is the fourth of the five fields, so the record splits
             // normally and then holds a figure that does not fit.
             device.always("GetRecord", {0, "Vec;;1;" + oversized + ";1.00"});
         }},
    };
    for (const auto& [typfm, answering] : devices) {
        // The previous round's register "1" has to go before the next VendorDesk inserts its own.
        // The device gets its replies before the window is created.
        database.clear(s_kasy::table);
        VendorDesk desk(*this, typfm);
        desk.set_register({{s_kasy::rport, "USB1"}});
        answering(desk.device());
        RegisterWindow window(context);
        show_window(window);
        // With an amount and an order filled in, the buttons that need them get past their own
        // input checks and reach the device.
        window.fields()["suma"].widget->setFocus();
        type_keys("{Ctrl+A}5{Tab}");
        window.fields()["zakazka"].widget->setFocus();
        type_keys("000123{Tab}");
        for (QPushButton* button : window.findChildren<QPushButton*>()) {
            // The closing button would hide the window and make the visibility check below fail.
            if (button->text() == "Zavrieť")
                continue;
            button->click();
            const std::string pressed = std::string(typfm) + " " + button->text().toStdString();
            // After a failure the window has to be usable again; the button's caption tells which
            // one broke it.
            EXPECT_TRUE(window.isVisible() && window.isEnabled()) << pressed;
            // A message, or the device's answer in the window.
            const auto* answer = qobject_cast<QLabel*>(window.findChild<QScrollArea*>()->widget());
            // take() empties the messages within the check itself, so a message from one button
            // does not count for the next.
            EXPECT_FALSE(dialogs.take().isEmpty() && answer->text().isEmpty()) << pressed;
        }
        dialogs.take();
    }
}

class FiskalproWindows : public LocalCompanyTest, public FiskalproDesk {
protected:
    // Both VAT rates are set before a window exists, since the tests sell and export goods taxed
    // at 20.
    FiskalproWindows() : FiskalproDesk(static_cast<Workstation&>(*this)) {
        settings.set(dph1, Decimal(10));
        settings.set(dph2, Decimal(20));
    }
};

TEST_F(FiskalproWindows, SellAnOrdersLinesAndExportTheWarehousesCards) {
    database.insert(o_polozky::table, {{o_polozky::zakazka, "000123"},
                                       {o_polozky::druh, "Práca"},
                                       {o_polozky::mnozstvo, 1},
                                       {o_polozky::mer_jed, "hod"},
                                       {o_polozky::cenasdph, 24},
                                       {o_polozky::dan, 20}});
    RegisterWindow window(context);
    show_window(window);
    const QString shown = visible_text(window);
    for (const char* caption : {"Export PLU", "PLU do cloudu", "Predaj z cloudu", "X uzávierka"})
        EXPECT_TRUE(shown.contains(caption)) << caption;
    window.fields()["zakazka"].widget->setFocus();
    type_keys("000123{Tab}");
    // A rule of 42 dashes frames the item lines on the receipt.
    const QByteArray separator = "FTEXT" + QByteArray(42, '-');
    // The batch lists the commands in sending order: open the receipt, the item, the total, the
    // payment, close, and then ask for the document's data. The strings are split after \xe1 for
    // the sake of the escape, and \x9d is ť in Windows-1250.
    device.expect_batch({"FTUID*", "FTOPEN0", separator, "FITEMA24.00",
                         "FITEMTPr\xe1"
                         "ca",
                         "FITEMUhod", "FITEMQ1.000", "FITEMV1", separator, "FTOTA24.00",
                         "FPAYRHotovos\x9d", "FPAYI1", "FPAYA24.00", "FPAYE", "FTCLOSE",
                         "FTDOCINFO"},
                        FiskalproRegister::information({"", "", "41", "OKP-41", "O-UID-41"}));
    click(window, "Predaj v hotovosti");
    // A batch that differs from the expected one would leave an entry in faults.
    EXPECT_THAT(device.faults, testing::ElementsAre());
    EXPECT_THAT(visible_text(window).toStdString(),
                testing::HasSubstr("Doklad 41 bol zaevidovaný na sumu 24,00."));
    // Of the document's data, the third field, 41, is shown as the receipt's number and the last
    // one goes into the field for refunds.
    EXPECT_EQ(window.fields()["uid_ret"].read(), Value(QString("O-UID-41")));
    screenshot(window, "ekasa_register_fiskalpro");

    // Only the cards that the register's warehouse holds.
    database.add_column(druh_skl::table, {"stav01", types::quantity});
    // Ties the register to warehouse "01", whose stock is in the column stav01 added above.
    database.update(s_kasy::table, {{s_kasy::sklad, "01"}}, s_kasy::kasa == QString("1"));
    // Card "1" has 2 pieces in that warehouse and card "2" has none, so "2" has to stay out of the
    // export.
    for (const auto& [number, stock] : {std::pair{"1", 2}, {"2", 0}})
        database.insert(druh_skl::table, {{druh_skl::skl_cislo, number},
                                          {druh_skl::druh, "Kábel"},
                                          {druh_skl::dan, Decimal(20)},
                                          {druh_skl::p_cdi, Decimal(3)},
                                          {Column<Decimal>{"stav01", types::quantity}, stock}});
    click(window, "Export PLU");
    // The / binds more tightly than the +, so the path is put together first and then set into the
    // sentence.
    EXPECT_THAT(dialogs.take(),
                testing::ElementsAre("Súbor " + plu_folder / "plu_z1.csv" + " bol vytvorený..."));
    EXPECT_EQ(plu_folder.read("plu_z1.csv").count("\r\n"), 2);
}

TEST_F(FiskalproWindows, EveryButtonSurvivesARegisterThatAnswersAnOversizedNumber) {
    database.insert(o_polozky::table, {{o_polozky::zakazka, "000123"},
                                       {o_polozky::druh, "Práca"},
                                       {o_polozky::mnozstvo, 1},
                                       {o_polozky::cenasdph, 24},
                                       {o_polozky::dan, 20}});
    database.insert(druh_skl::table, {{druh_skl::skl_cislo, "1"},
                                      {druh_skl::druh, "Kábel"},
                                      {druh_skl::dan, Decimal(20)},
                                      {druh_skl::p_cdi, Decimal(3)}});
    const QByteArray oversized = QByteArray(50, '9');
    // No batch is expected in this test, so this reply answers whatever the buttons send.
    device.otherwise = "\x02\x06" + oversized + ";" + oversized + "\\" + oversized + "\n\x04";
    RegisterWindow window(context);
    show_window(window);
    window.fields()["suma"].widget->setFocus();
    type_keys("{Ctrl+A}5{Tab}");
    window.fields()["zakazka"].widget->setFocus();
    type_keys("000123{Tab}");
    // Without a UID the refund would stop at its own message and would not reach the register.
    window.fields()["uid_ret"].widget->setFocus();
    type_keys("O-UID-1{Tab}");
    int pressed = 0;
    for (QPushButton* button : window.findChildren<QPushButton*>()) {
        if (button->text() == "Zavrieť")
            continue;
        // Counted so that the check after the loop can tell a full run from one that found few
        // buttons or none.
        ++pressed;
        button->click();
        EXPECT_TRUE(window.isVisible() && window.isEnabled()) << button->text().toStdString();
        // The drawer's signal goes without a reply, so nothing can come back to tell.
        const QStringList told = dialogs.take();
        EXPECT_TRUE(!told.isEmpty() || button->text() == "Otvoriť zásuvku")
            << button->text().toStdString();
    }
    EXPECT_GE(pressed, 15);
    screenshot(window, "ekasa_register_after_failures");
    // The figures that do not read are named.
    click(window, "Stav pokladnice");
    EXPECT_THAT(dialogs.take().join('|').toStdString(),
                testing::HasSubstr("Pokladnica vrátila neplatnú hodnotu v poli „Stav eKasy“"));
    click(window, "Stav zásuvky");
    EXPECT_THAT(dialogs.take().join('|').toStdString(),
                testing::HasSubstr("Pokladnica vrátila neplatnú hodnotu v poli „FRMONEYIO 1“"));
}

}  // namespace
}  // namespace ravik

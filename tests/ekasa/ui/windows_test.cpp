#include "ekasa/register_fixture.h"
#include "ekasa/ui/payment_dialog.h"
#include "ekasa/ui/register_ekasa.h"
#include "ekasa/ui/register_window.h"
#include "forms/ui/order_window.h"
#include "schema/cash_movements.h"
#include "schema/zakazka.h"
#include "support/ui/windows.h"

#include <QApplication>
#include <QLineEdit>
#include <QProgressBar>
#include <gmock/gmock.h>

namespace ravik {
namespace {

class RegisterWindows : public LocalCompanyTest, public RegisterDesk {
protected:
    RegisterWindows() : RegisterDesk(static_cast<Workstation&>(*this)) {
        clock.on_pause = [this] {
            agent.tick();
            QApplication::processEvents();
            if (on_wait)
                std::exchange(on_wait, {})();
        };
    }

    std::function<void()> on_wait;  ///< Once, at the first pause.
};

TEST_F(RegisterWindows, TheDepositDialogShowsThatItWaitsAndHandsTheAmountBack) {
    database.insert(zakazka::table, {{zakazka::zakazka, "000123"}});
    PaymentDialog dialog(context, [](const QString&, const Values&) -> Value { return {}; },
                         {"ZALOHA", 0, "0001", "000123"});
    show_window(dialog);
    screenshot(dialog, "ekasa_deposit");
    const QString shown = visible_text(dialog);
    EXPECT_THAT(shown.toStdString(), testing::HasSubstr("Príjem preddavku"));
    EXPECT_THAT(shown.toStdString(), testing::HasSubstr("000123"));
    EXPECT_EQ(dialog.windowTitle(), "Príjem preddavku cez fiskálnu pokladnicu");

    type_keys("{Ctrl+A}50");  // The amount is the first field that can be typed in.
    const QByteArray request =
        head("REGISTER_RECEIPT") +
        "\r\nAMOUNT;50.00\r\nCARD_AMOUNT;50.00\r\nINVOICE_NUMBER;Preddavok 000123\r\n"
        "CUS-ADR;811 01;Bratislava;Hlavn\xe1 1;;\r\nCUS-IC_DPH;SK2020123456\r\n"
        "CUS-ICO;12345678\r\nCUS-NAME;Nov\xe1k s.r.o.\r\nCREATE_DATE;2026-03-10T09:30:00\r\n"
        "ISSUE_DATE;2026-03-10T09:30:00\r\nTYPE;UF";
    agent.expect({.request = request, .reply = "OK\r\n", .delay = 2});
    bool was_waiting = false;
    on_wait = [&] {
        was_waiting = dialog.findChild<QProgressBar*>()->isVisible() && !dialog.isEnabled();
        screenshot(dialog, "ekasa_deposit_waiting");
    };
    click(dialog, "Karta");
    EXPECT_TRUE(was_waiting);
    EXPECT_EQ(agent.received(), std::vector{request});
    EXPECT_EQ(dialog.result(), Value(Decimal(50)));
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(database.select_first(s_peniaze::table)->get(s_peniaze::zaloha), Decimal(50));
}

TEST_F(RegisterWindows, TheOrderWindowsDepositButtonStoresWhatTheRegisterTook) {
    database.insert(zakazka::table, {{zakazka::zakazka, "000123"},
                                     {zakazka::partner, "0001"},
                                     {zakazka::typopravy, "P"},
                                     {zakazka::stav, "P"},
                                     {zakazka::zaloha, 10}});
    OrderDialogs order_dialogs;
    register_ekasa_dialogs(order_dialogs);
    const FormRegistry registry;
    OrderWindow window(context, {.dialogs = &order_dialogs, .registry = &registry});
    ASSERT_TRUE(window.open("000123", Opening::Show));
    show_window(window);
    const QByteArray request =
        head("REGISTER_RECEIPT") +
        "\r\nAMOUNT;50.00\r\nCARD_AMOUNT;0\r\nINVOICE_NUMBER;Preddavok 000123\r\n"
        "CUS-ADR;811 01;Bratislava;Hlavn\xe1 1;;\r\nCUS-IC_DPH;SK2020123456\r\n"
        "CUS-ICO;12345678\r\nCUS-NAME;Nov\xe1k s.r.o.\r\nCREATE_DATE;2026-03-10T09:30:00\r\n"
        "ISSUE_DATE;2026-03-10T09:30:00\r\nTYPE;UF";
    agent.expect({request, "OK\r\n"});
    {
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
    EXPECT_EQ(dialog.result(), Value());
    EXPECT_EQ(database.count(s_peniaze::table), 0);
}

TEST_F(RegisterWindows, TheRegistersWindowHasAButtonForEachOperation) {
    oapp.cuzivatel = "Jana";
    RegisterWindow window(context);
    show_window(window);
    agent.expect({head("CLOSURE_REPORT") + "\r\nTYPE;X\r\nCREATED-BY;Jana\r\nNOPRINT;1",
                  "OK\r\nTOTAL_POSITIVE;500.00\r\nTOTAL_NEGATIVE;-20.00\r\nCARD;100.00\r\n"
                  "BALANCE;380.00\r\nCOUNT;7\r\n"});
    click(window, "Stav zásuvky");
    const QString shown = visible_text(window);
    EXPECT_THAT(shown.toStdString(), testing::HasSubstr("Počet dokladov: 7\n"));
    EXPECT_THAT(shown.toStdString(), testing::HasSubstr("Hotovosť: 380,00"));
    EXPECT_THAT(shown.toStdString(), testing::HasSubstr("V zásuvke teraz: 380,00"));
    screenshot(window, "ekasa_register");

    window.findChild<QLineEdit*>()->setFocus();
    type_keys("{Ctrl+A}25{Tab}");
    agent.expect({head("REGISTER_RECEIPT") +
                      "\r\nAMOUNT;-25.00\r\nCREATE_DATE;2026-03-10T09:30:00\r\n"
                      "ISSUE_DATE;2026-03-10T09:30:00\r\nTYPE;VY",
                  "OK\r\n"});
    clock.moment = DateTime(QDate(2026, 3, 10), QTime(9, 30));
    click(window, "Výber");
    EXPECT_THAT(visible_text(window).toStdString(), testing::HasSubstr("Výber bol zaevidovaný."));
    EXPECT_EQ(agent.waiting(), 0u);
    EXPECT_THAT(dialogs.take(), testing::ElementsAre());
}

}  // namespace
}  // namespace ravik

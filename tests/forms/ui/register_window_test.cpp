/*
 * Drives the service order window in its cash register configuration through real keystrokes,
 * session calls and the form registry, then checks the database, the printed sheets and the
 * window's own text. The fixture seeds the types and hands its dialogs, registry and recording
 * printer to windows through one seams object. The tests either build a window directly or open it
 * by entry name and look it up among the application's windows. Windows opened by name have to be
 * closed before the next lookup, which expects exactly one.
 */
#include "data/record_printing.h"
#include "forms/ui/order_forms.h"
#include "forms/ui/order_window.h"
#include "schema/order_lines.h"
#include "schema/service_lists.h"
#include "schema/service_registers.h"
#include "support/forms/ui/order_typing.h"
#include "support/frame/company_test.h"
#include "support/ui/windows.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>

namespace ravik {
namespace {

/// Keeps which sheet of which order would have been printed.
struct KeptPrinting : RecordPrinting {
    // Reports success without printing, so the caller carries on as after a real print.
    bool print(PrintAction, RecordForm& form, const FormReports& reports) override {
        // The entry is the report's name, a space and the trimmed order number, which is the form
        // the intake test compares with "v_prijferp " + number.
        printed << reports.creport + ' ' + form.row().value(zakazka::zakazka).text().trimmed();
        return true;
    }
    QStringList printed;
};

class RegisterWindow : public CompanyTest {
protected:
    // Two types are known, one flagged as fiscal (EURO50) and one without the flag (UE40).
    RegisterWindow() {
        database.insert(v_typy::table, {{v_typy::typ, "EURO50"},
                                        {v_typy::druh, "Pokladnica"},
                                        {v_typy::vyrobca, "Elcom"},
                                        {v_typy::garkat, "ERP"},
                                        {v_typy::lfiserp, true}});
        database.insert(v_typy::table, {{v_typy::typ, "UE40"},
                                        {v_typy::druh, "Televízor"},
                                        {v_typy::vyrobca, "Samsung"},
                                        {v_typy::garkat, "TV"}});
    }

    // Matches the serial number exactly as stored, so the intake test asks for "ER-2001" although
    // it typed "er-2001". The result is empty when no order has it.
    std::optional<Record> stored(const QString& serial) {
        return database.select_first(zakazka::table, zakazka::vyr_cislo == serial);
    }
    /// The order windows that are shown, closed once the test has looked at them.
    std::vector<OrderWindow*> shown_windows() {
        std::vector<OrderWindow*> open;
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            // The cast gives null for other kinds of top-level widget, and a closed window is
            // skipped because it is no longer visible.
            if (auto* order = dynamic_cast<OrderWindow*>(widget); order && order->isVisible())
                open.push_back(order);
        }
        return open;
    }

    OrderDialogs order_dialogs;
    FormRegistry registry;
    KeptPrinting printing;
    // Holds plain pointers to the members above, which are declared first and so outlive it.
    OrderWindowSeams seams{.dialogs = &order_dialogs, .registry = &registry, .printing = &printing};
};
ON_BOTH_ENGINES(RegisterWindow);

TEST_P(RegisterWindow, TakesInANewRegisterByKeyboardAndKeepsItsDeadlineOnReopening) {
    register_order_forms(registry, order_dialogs);
    settings.set(v_auttl, true);
    // Declared outside the block because the number has to survive the first window, which is
    // destroyed at the block's end and so cannot turn up in the later lookups.
    QString number;
    {
        OrderWindow window(context, seams, {}, erp_profile());
        ASSERT_TRUE(window.open({}, Opening::New));
        show_window(window);
        EXPECT_EQ(window.windowTitle(), "Servisný list - fiskálna pokladnica");
        EXPECT_LE(window.frameGeometry().width(), 1366);
        EXPECT_LE(window.frameGeometry().height(), 768);
        EXPECT_EQ(window.focused(), zakazka::typopravy.name());
        EXPECT_EQ(window.session().type(), "N");

        // Each entry starts in the named field and may walk on by Tab. The customer's entry fills
        // six fields in a row, from the name to the telephone, so it depends on the form's tab
        // order.
        type_order(window, {{zakazka::typ, "euro50{Tab}"},
                            {zakazka::vyr_cislo, "er-2001{Tab}"},
                            {zakazka::imei, "12345678901234567{Tab}"},
                            {zakazka::popis, "Pravidelná údržba"},
                            {zakazka::firma, "Potraviny Zora{Tab}Zora{Tab}Hlavná 1{Tab}010 01{Tab}"
                                             "Žilina{Tab}0905/111 222"},
                            {zakazka::cena, "30"},
                            {zakazka::doprprij, "o{Tab}o{Tab}"}});
        screenshot(window, "register_intake");
        type_keys("{Ctrl+S}");
        EXPECT_THAT(dialogs.take(), IsEmpty());
        const auto saved = stored("ER-2001");
        ASSERT_TRUE(saved);
        number = saved->get(zakazka::zakazka).trimmed();
        EXPECT_FALSE(number.isEmpty());
        EXPECT_TRUE(saved->get(zakazka::lfiserp));
        EXPECT_EQ(saved->get(zakazka::imei).trimmed(), "12345678901234567");
        // Stored to the second as 09:29:59. The reopened window is later expected to show 09:29,
        // without the seconds.
        EXPECT_EQ(saved->get(zakazka::termin), DateTime(QDate(2026, 3, 12), QTime(9, 29, 59)));
        // The test adds no register itself, so saving the order has to leave exactly one.
        EXPECT_EQ(database.count(part_kasy::table), 1);
        EXPECT_THAT(printing.printed, ElementsAre("v_prijferp " + number));
        screenshot(window, "register_saved");
    }
    // Opened by its number from the plain form's entry, it comes back in its own configuration,
    // with the deadline's time.
    EXPECT_EQ(registry.open("zakazka", context, {Value(number)}), Value(number));
    // Opening by entry returns only a value, here the order's number, so the window itself has to
    // be found among those on screen.
    const auto open = shown_windows();
    ASSERT_EQ(open.size(), 1);
    EXPECT_EQ(open[0]->windowTitle(), "Servisný list - fiskálna pokladnica");
    EXPECT_THAT(visible_text(*open[0]), Mentions("12.03.2026 09:29"));
    for (OrderWindow* window : open)
        window->close();
    // The register's own entry begins a register's order.
    EXPECT_EQ(registry.open("v_zakazerp", context, {Value(""), Value("N")}), Value(""));
    const auto fresh = shown_windows();
    ASSERT_EQ(fresh.size(), 1);
    EXPECT_EQ(fresh[0]->windowTitle(), "Servisný list - fiskálna pokladnica");
    EXPECT_EQ(fresh[0]->session().type(), "N");
    // Closing a new, unsaved order may ask a question, so the answer is set before the loop closes
    // the window.
    dialogs.answers = {Answer::Yes};
    for (OrderWindow* window : fresh)
        window->close();
    // Discards what closing brought up, so that the later check for no dialogs covers only the
    // opening of the plain order.
    dialogs.take();
    // A new order of that entry is a plain one still.
    EXPECT_EQ(registry.open("zakazka", context, {Value(""), Value("N")}), Value(""));
    const auto plain = shown_windows();
    ASSERT_EQ(plain.size(), 1);
    EXPECT_EQ(plain[0]->windowTitle(), "Servisný list");
    EXPECT_THAT(dialogs.take(), IsEmpty());
    dialogs.answers = {Answer::Yes};
    for (OrderWindow* window : plain)
        window->close();
}

TEST_P(RegisterWindow, LeavesOutTheMakersWarrantyFieldsAndShowsTheRegistersOwn) {
    OrderWindow window(context, seams, {}, erp_profile());
    ASSERT_TRUE(window.open({}, Opening::New));
    // Has to come before the checks: Qt reports a child of a hidden window as not visible, so the
    // fields left out would pass without being tested.
    show_window(window);
    for (const char* left_out : {"typzaropr", "cmdeacem", "cmdzaloha", "iris", "loc_id"})
        EXPECT_FALSE(window.fields()[left_out].widget->isVisible()) << left_out;
    for (const char* shown : {"imei", "vymkod", "cmdkasadet"})
        EXPECT_TRUE(window.fields()[shown].widget->isVisible()) << shown;
    EXPECT_THAT(visible_text(window),
                AllOf(Mentions("KP"), Mentions("č. nalepenej plomby"), Not(Mentions("EACEM"))));
}

TEST_P(RegisterWindow, TheRegistersDataAreEditedFromItsOrderAndADeregisteredOneIsNotOffered) {
    register_order_forms(registry, order_dialogs);
    database.insert(part_kasy::table, {{part_kasy::dkp, "12345678901234567"},
                                       {part_kasy::vyr_cislo, "ER-2001"},
                                       {part_kasy::typ, "EURO50"},
                                       {part_kasy::partner, "P001"}});
    OrderWindow window(context, seams, {}, erp_profile());
    ASSERT_TRUE(window.open({}, Opening::New));
    show_window(window);
    // The order's imei is matched with the register's dkp, and the serial number is filled in from
    // the row found.
    window.session().enter(zakazka::imei, QString("12345678901234567"));
    EXPECT_EQ(window.session().get(zakazka::vyr_cislo).trimmed(), "ER-2001");
    {
        ModalUser user;
        // Set up before the button is pressed, because the press returns only after the modal
        // dialog has closed.
        user.then([](QWidget& dialog) {
            screenshot(dialog, "register_detail");
            // The seal, then down to the day of deregistration.
            type_keys("PL-1{Tab}{Tab}{Tab}{Tab}{Tab}{Tab}01.04.2026{Tab}");
            click(dialog, "Uložiť");
        });
        window.fields()[control::cmdkasadet].widget->setFocus();
        ASSERT_TRUE(window.session().press(control::cmdkasadet));
        EXPECT_THAT(user.seen.join('\n').toStdString(), testing::HasSubstr("ER-2001"));
    }
    // Read afresh from the table, so the values prove that the dialog saved them. The typed
    // 01.04.2026 is day first and comes back as 1 April.
    const Record kasa = database.select_first(part_kasy::table).value();
    EXPECT_EQ(kasa.get(part_kasy::plomba).trimmed(), "PL-1");
    EXPECT_EQ(kasa.get(part_kasy::datodhlas), QDate(2026, 4, 1));

    // Both fields are emptied first. Otherwise the number from the first lookup would still stand
    // in imei and hide whether the deregistered register was offered again.
    window.session().put({{zakazka::vyr_cislo, QString()}, {zakazka::imei, QString()}});
    window.session().enter(zakazka::vyr_cislo, QString("ER-2001"));
    EXPECT_EQ(window.session().get(zakazka::imei).trimmed(), "");
    EXPECT_THAT(dialogs.take(), IsEmpty());
}

}  // namespace
}  // namespace ravik

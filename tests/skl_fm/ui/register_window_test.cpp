/*
 * Works the register window as a cashier would and checks both ends: what the window shows, and
 * what a simulated print manager takes from the folder it shares with the driver. Requests are
 * recorded in manager.taken, and manager.answers says which files come back for a given request.
 * All of it runs in one thread, so the manager gets its turn when the driver pauses the clock.
 * Answers have to be in place before the click that asks for them.
 */
#include "ekasa/ui/register_window.h"
#include "platform/os/files.h"
#include "schema/cash_registers.h"
#include "schema/environment.h"
#include "schema/order_lines.h"
#include "skl_fm/drivers.h"
#include "support/files.h"
#include "support/frame/company_test.h"
#include "support/skl_fm/print_manager.h"
#include "support/ui/windows.h"

#include <QApplication>
#include <gmock/gmock.h>

namespace ravik {
namespace {

// Sets up a register of the type VAR4000 whose port is a folder, and one order of two lines worth
// 35.00.
class FiscalPrinterWindow : public LocalCompanyTest {
protected:
    FiscalPrinterWindow() {
        plug_in_fiscal_modules();
        // A driver that waits for an answer pauses the clock. Each pause lets the manager handle
        // the folder and the window its events; without this the wait would pass with no answer
        // written.
        clock.on_pause = [this] {
            manager.tick();
            QApplication::processEvents();
        };
        // The number must be that of the row inserted below, through which the window finds its
        // register type and folder.
        settings.set(r_kasa, "1");
        settings.set(dph1, Decimal(10));
        settings.set(dph2, Decimal(20));
        database.insert(s_kasy::table, {{s_kasy::kasa, "1"},
                                        {s_kasy::typfm, "VAR4000"},
                                        {s_kasy::rport, folder.path()},
                                        {s_kasy::share, true}});
        // An answer is keyed by the bytes of the request and lists the files to write, each with
        // its name and content.
        manager.answers["\x1b\x11"] = {{"info.txt", "9999\r\n1\r\n"}};
        // 1 × 24.00 and 2 × 5.50 make 35.00, the sum that the tests expect on the receipt.
        for (const auto& [name, quantity, price, rate] :
             {std::tuple{"Práca", 1, Decimal(24), 20}, {"Kniha", 2, 5.5_d, 10}})
            database.insert(o_polozky::table, {{o_polozky::zakazka, "000123"},
                                               {o_polozky::druh, name},
                                               {o_polozky::mnozstvo, quantity},
                                               {o_polozky::mer_jed, "ks"},
                                               {o_polozky::cenasdph, price},
                                               {o_polozky::dan, rate}});
    }

    // The folder has to stand before the manager: members are built in the order of declaration,
    // and the manager takes the folder's path.
    TempFolder folder;
    PrintManager manager{folder.path()};
};

TEST_F(FiscalPrinterWindow, SellsAnOrdersLinesAndGivesThemBackThroughThePrintFolder) {
    RegisterWindow window(context);
    show_window(window);
    window.fields()["zakazka"].widget->setFocus();
    // The Tab leaves the field, so the order number is entered before the sale is clicked.
    type_keys("000123{Tab}");
    click(window, "Predaj kartou");
    EXPECT_THAT(visible_text(window).toStdString(),
                testing::HasSubstr("Doklad 0042 bol zaevidovaný na sumu 35,00."));
    screenshot(window, "skl_fm_register_sale");
    // The refund uses the order that is still in the window, and gets the next receipt number.
    click(window, "Vrátenie");
    EXPECT_THAT(visible_text(window).toStdString(), testing::HasSubstr("Doklad 0043"));
    click(window, "Info záznam");
    EXPECT_THAT(visible_text(window).toStdString(),
                testing::HasSubstr("Číslo pokladničného dokladu: 0043\n"
                                   "Číslo poslednej dennej uzávierky: 7\n"));
    screenshot(window, "skl_fm_register_info");
    // Success is told in the window itself, so no dialog may have come up in the three actions.
    EXPECT_THAT(dialogs.take(), testing::ElementsAre());

    // The register keeps no decimals of quantities, and a card pays it all.
    const QByteArray head = "\x1b"
                            "bNazov                  Mn.  DPH   Celkom\r\n"
                            "----------------------------------------\r\n";
    // The three actions make nine requests; the count is asserted first because the sale is read
    // at index 2 and the refund at index 6.
    ASSERT_EQ(manager.taken.size(), 9);
    EXPECT_EQ(manager.taken[2], head + "Pr\xe1"
                                       "ca                    1 \x1b"
                                       "2    24.00\r\n"
                                       "Kniha                    2 \x1b"
                                       "1    11.00\r\n"
                                       "\x1bk                35.00 EUR\r\n"
                                       "\x1bP2        35.00\r\n"
                                       "\x1b"
                                       "e\r");
    // In the refund the quantities and amounts are negative, and the marks change from 2 to 5 and
    // from 1 to 4. The sale's payment line \x1bP2 has no counterpart here.
    EXPECT_EQ(manager.taken[6], head + "Pr\xe1"
                                       "ca                   -1 \x1b"
                                       "5   -24.00\r\n"
                                       "Kniha                   -2 \x1b"
                                       "4   -11.00\r\n"
                                       "\x1bk               -35.00 EUR\r\n"
                                       "\x1b"
                                       "e\r");
}

TEST_F(FiscalPrinterWindow, CopiesAReceiptByItsDayAndNumberAndPrintsANonFiscalText) {
    RegisterWindow window(context);
    show_window(window);
    // The printer's many fields still leave the window room on a screen 768 points high.
    EXPECT_LE(window.height(), 700);
    // No number has been typed yet, so the click must end in a message and leave the folder
    // untouched. Taking the message also empties the list for the check at the end.
    click(window, "Kópia dokladu podľa čísla");
    EXPECT_EQ(dialogs.take(),
              QStringList{"Zadajte dátum a číslo dokladu, ktorého kópia sa má vytlačiť."});
    EXPECT_THAT(manager.taken, testing::IsEmpty());

    window.fields()["datum"].widget->setFocus();
    // Ctrl+A makes the typed day replace whatever the field holds.
    type_keys("{Ctrl+A}05.11.2026{Tab}");
    window.fields()["cislo"].widget->setFocus();
    type_keys("0042{Tab}");
    click(window, "Kópia dokladu podľa čísla");
    window.fields()["nedanovy"].widget->setFocus();
    type_keys("Ďakujeme{Return}Druhý riadok{Tab}");
    click(window, "Nedaňový doklad");
    EXPECT_THAT(visible_text(window).toStdString(),
                testing::HasSubstr("Nedaňový doklad bol vytlačený."));
    screenshot(window, "skl_fm_register_copy");
    EXPECT_THAT(dialogs.take(), testing::ElementsAre());
    // The request joins the day, turned round to year, month and day, with the number 0042. The
    // free text goes out in one byte per letter, Ď as \xcf, with Return as \r\n and a form feed at
    // the end.
    EXPECT_THAT(manager.taken, testing::ElementsAre("\x1b"
                                                    "C B202611050042\r",
                                                    "\x1bn\xcf"
                                                    "akujeme\r\nDruh\xfd riadok\x0c"));
}

TEST_F(FiscalPrinterWindow, SaysThatACopyWasHandedOverAndAnInfoCodeThatDoesNotRead) {
    RegisterWindow window(context);
    show_window(window);
    window.fields()["datum"].widget->setFocus();
    type_keys("{Ctrl+A}05.11.2026{Tab}");
    window.fields()["cislo"].widget->setFocus();
    // In the source the backslash is doubled; the field gets ab\c1. Such a number is refused
    // before a request is written, which the empty manager.taken confirms.
    type_keys("ab\\c1{Tab}");
    click(window, "Kópia dokladu podľa čísla");
    EXPECT_THAT(dialogs.take(), testing::ElementsAre("Číslo dokladu „ab\\c1“ nie je číslo; "
                                                     "pokladnici sa nič neposlalo."));
    EXPECT_THAT(manager.taken, testing::IsEmpty());
    window.fields()["cislo"].widget->setFocus();
    type_keys("{Ctrl+A}0042{Tab}");
    click(window, "Kópia dokladu podľa čísla");
    // The print manager takes the request; nothing tells that the copy came out.
    EXPECT_THAT(visible_text(window).toStdString(),
                testing::HasSubstr("Požiadavka na kópiu dokladu bola odovzdaná pokladnici; "
                                   "pokladnica nehlási, či sa kópia vytlačila."));
    EXPECT_THAT(manager.taken, testing::ElementsAre("\x1b"
                                                    "C B202611050042\r"));

    // One code is no number at all, the other has 50 digits, more than any built-in integer holds.
    // The message quotes at most 24 characters, so x appears whole and the nines are cut.
    for (const QByteArray& code : {QByteArray("x"), QByteArray(50, '9')}) {
        // The code replaces the first byte of an otherwise good record, so the receipt number 0041
        // behind it must still be read and shown.
        manager.answers["\x1bI"] = {{"info.ful", code + PrintManager::info_record(41).mid(1)}};
        click(window, "Info záznam");
        const std::string shown = visible_text(window).toStdString();
        EXPECT_THAT(
            shown, testing::HasSubstr("Kód FM: nedá sa prečítať („" + code.left(24).toStdString()));
        EXPECT_THAT(shown, testing::HasSubstr("Číslo pokladničného dokladu: 0041"));
    }
    EXPECT_THAT(dialogs.take(), testing::ElementsAre());
}

TEST_F(FiscalPrinterWindow, AnOversizedFigureOfTheDrawerIsToldAndTheWindowStaysUsable) {
    // The count of deposits has 50 digits and cannot be held. The second answer has a figure that
    // does not read either, the x, yet a single message is expected.
    manager.answers["\x1b!V"] = {{"fm_sts.bin", "V\r\n" + QByteArray(50, '9') + "\r\n1\r\n"}};
    manager.answers["\x1b!P"] = {{"fm_sts.bin", "P:480.50\r\n75.00\r\nx\r\n12.00\r\n"}};
    RegisterWindow window(context);
    show_window(window);
    click(window, "Stav zásuvky");
    const QStringList told = dialogs.take();
    ASSERT_EQ(told.size(), 1);
    EXPECT_THAT(told[0].toStdString(), testing::StartsWith("Pokladnica vrátila neplatnú hodnotu "
                                                           "v poli „počet vkladov“"));
    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(window.isEnabled());
    // The next request must work as usual after the failed one, not merely find the window
    // enabled.
    click(window, "Info záznam");
    EXPECT_THAT(visible_text(window).toStdString(),
                testing::HasSubstr("Číslo pokladničného dokladu: 0041"));
}

}  // namespace
}  // namespace ravik

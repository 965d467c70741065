/*
 * Drives Eefox against a simulated vendor library that logs each call as text, function and
 * arguments split by "|", and replies from a script. The fixture sets up a register that accepts
 * what it is sent; a test then changes single replies, runs an operation and compares the logged
 * calls, the dialogs and the stored movements. A reply set with always() stands, one set with
 * answer() serves one call, and several for the same call are used in the order given. Reading the
 * log or the dialogs empties them, so a check sees what came after the previous one.
 */
#include "ekasa/eefox.h"
#include "ekasa/receipt_settings.h"
#include "ekasa/s_posden.h"
#include "frame/opendbf.h"
#include "platform/dbf/dbf.h"
#include "platform/os/files.h"
#include "schema/cash_movements.h"
#include "schema/environment.h"
#include "vendor_desk.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <gmock/gmock.h>

namespace ravik {
namespace {

using testing::ElementsAre;
using Calls = std::vector<std::string>;

// As wide as the line that the simulated register reports for property 15.
const std::string stars(48, '*');
// What an operation sends before its own commands. Later steps depend on the replies: 15 gives the
// line width, 35 tells whether payment means are supported, and the last asks for a pending
// inspection. test_pripojenia() connects without these three questions.
const Calls opening = {"ConnectUSB|USB1", "SendCommand|getProperty|15",
                       "SendCommand|getProperty|35", "SendCommand|getInspectionRequest|0"};
// In these tests the value 1 in the reply lets the operation go on, 3 makes the driver reset the
// printer first, and 7 makes it refuse.
constexpr auto state = "SendCommand|getProperty|1";

// Keeps the order of the parts, because the results are compared as whole sequences; an empty part
// adds nothing.
Calls joined(std::initializer_list<Calls> parts) {
    Calls all;
    for (const Calls& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

// Bases are constructed in the order listed, so LocalCompanyTest stands first: VendorDesk is
// handed a Workstation reference into this same object.
class Efoxes : public LocalCompanyTest, public VendorDesk {
protected:
    Efoxes() : VendorDesk(static_cast<Workstation&>(*this), "E_EFOX") {
        // Connection 0 leads to ConnectUSB with this port. The test of the link switches to 3 with
        // an address and gets ConnectTCP.
        set_register({{s_kasy::rport, "USB1"}, {s_kasy::sppripoj, 0}});
        // These rates decide the tax group sent with an item: 20 goes out as 1, 10 as 2 and 0 as
        // 3.
        settings.set(dph1, Decimal(10));
        settings.set(dph2, Decimal(20));
        healthy(41, 42);
    }

    /// A register that has seen nothing, answers every command and gives these numbers.
    void healthy(int before, int after) {
        // The reset has to come first, because the replies set below must outlast it.
        device().reset();
        // For a connection 0 means failure and another number success, the reverse of SendCommand,
        // where 0 is success.
        device().always("ConnectUSB", {7});
        device().always("SendCommand|getProperty|15", {0, "15\t48"});
        device().always("SendCommand|getProperty|35", {0, "35\t1"});
        device().always("SendCommand|getProperty|1", {0, "1\t1"});
        // Empty fields mean that no inspection is pending; otherwise the first one holds the
        // number to affirm.
        device().always("SendCommand|getInspectionRequest|0", {0, "0\t\t\t\t"});
        receipt_numbers(before, after);
    }

    // Queues two replies to one command. A sale reads the receipt number before it begins and
    // again after it ends, and fails if both are equal: 41 then 42 passes, 41 then 41 does not.
    void receipt_numbers(int before, int after) {
        device().answer("SendCommand|getData|46\t", {0, std::to_string(before)});
        device().answer("SendCommand|getData|46\t", {0, std::to_string(after)});
    }

    /// The calls since the last look, without the reading of replies, a transaction's id as "ID".
    Calls commands() {
        Calls shown;
        // The nine-character id has no value a test could expect, so "ID" takes its place. An id
        // of another length or alphabet is left as it is and makes the comparison fail.
        static const QRegularExpression id(
            "^(SendCommand\\|beginFiscalReceipt\\|\\d\t1\t)[0-9A-Z]{9}$");
        // Latin-1 maps each byte to one character and back, so the Windows-1250 bytes in the texts
        // come through the replacement unchanged.
        for (const std::string& call : calls())
            if (call != "GetLastCommandResponse")
                shown.push_back(
                    QString::fromLatin1(call).replace(id, "\\1ID").toLatin1().toStdString());
        return shown;
    }
};

// The returned line is barred from the discount by zakazzlavy, so the discount of 1 is spread over
// 20 + 10 + 10 = 40. The rates get 20/40, 10/40 and 10/40 of it: 0.50, 0.25 and 0.25.
TEST_F(Efoxes, SellsOverThreeRatesWithADocumentDiscountAndReadsTheRegistration) {
    Eefox driver{inputs({
        {.druh = "Kábel\tHDMI",
         .mnozstvo = 2,
         .mer_jed = "ks",
         .cenasdph = 10,
         .celkomsdph = 20,
         .dan = 20},
        {.druh = "Kniha", .mnozstvo = 1, .cenasdph = 10, .celkomsdph = 10, .dan = 10},
        {.druh = "Poplatok", .mnozstvo = 1, .cenasdph = 10, .celkomsdph = 10, .dan = 0},
        {.druh = "Vrátené",
         .mnozstvo = -1,
         .mer_jed = "ks",
         .cenasdph = 5,
         .celkomsdph = -5,
         .dan = 20,
         .zakazzlavy = true},
    })};
    // The lines add up to 20 + 10 + 10 - 5 = 35; less the discount of 1 this leaves 34.
    driver.in.n_celkomsdph = 34;
    driver.in.n_zlavasdph = 1;
    driver.in.n_zlavaperc = 3;
    // Card 30 and cash 5 exceed the 34 due. Both are sent as handed over, the cash not cut down to
    // 4.
    driver.in.n_karta = 30;
    driver.in.n_prijate = 5;
    // A tab separates the arguments of a command, so one inside a text must go out as a blank,
    // here and in the first item's name. Left in, it would shift the fields behind it.
    driver.in.uid_ret = "O-UID\t4";
    // The driver takes the UID from the fourth tab-separated field and the OKP from the fifth. The
    // 42 agrees with the second receipt number that healthy() queued.
    device().answer("SendCommand|getLastRegisteredReceiptInfo|",
                    {0, "10032026093000\t42\tRegistered\tO-UID-5\tOKP-1\tPKP-1\t0\t"});
    ASSERT_TRUE(driver.tlacfis());
    // Texts are expected as Windows-1250 bytes. A literal is split after an escape such as \xe1
    // when the next letter is a hex digit, since the compiler would otherwise read "be" of the
    // word as part of the escape.
    EXPECT_EQ(
        commands(),
        joined({opening,
                {"SendCommand|getData|46\t",
                 state,
                 "SendCommand|beginFiscalReceipt|1\t1\tID",
                 "PrintRecMessage|3|",
                 "PrintRecMessage|2|N\xe1zov/k\xf3"
                 "d  mno\x9estvo   jed.cena       celk.cena ",
                 "PrintRecMessage|1|" + stars,
                 "SendCommand|printRecItem|K\xe1"
                 "bel HDMI\t20.00\t2.000\t1\t\t10.00\tks\t\t\t",
                 "SendCommand|printRecItem|Kniha\t10.00\t1.000\t2\t\t10.00\t\t\t\t",
                 "SendCommand|printRecItem|Poplatok\t10.00\t1.000\t3\t\t10.00\t\t\t\t",
                 "SendCommand|printRecItemRefund|Vr\xe1ten\xe9\t5.00\t1.00\t1\t\t5.00\tks\tO-UID "
                 "4\t \t",
                 "PrintRecMessage|1|" + stars,
                 "PrintRecMessage|2|Celkom za doklad bez z\xbe"
                 "avy:      35.00",
                 "SendCommand|printRecPackageAdjustment|1\t         3%\t1,0.50;2,0.25;3,0.25\t\t",
                 state,
                 "SendCommand|printRecTotal|34.00\t30.00\t3\t\t",
                 "SendCommand|printRecTotal|34.00\t5.00\t1\t\t",
                 "EndFiscalReceipt|",
                 "SendCommand|getLastRegisteredReceiptInfo|",
                 state,
                 "SendCommand|getData|46\t",
                 "SendCommand|openDrawer|1",
                 "Disconnect"}}));
    EXPECT_EQ(driver.out.uid, "O-UID-5");
    EXPECT_EQ(driver.out.okp, "OKP-1");
    EXPECT_EQ(driver.out.cdoklad, "42");
    // After the receipt the amount of the discount can still be read, while the percentage is back
    // at zero.
    EXPECT_EQ(driver.celkova_zlava, Decimal(1));
    EXPECT_EQ(driver.in.n_zlavaperc, Decimal());
    EXPECT_THAT(dialogs.take(), ElementsAre());
}

// A receipt with a return only is paid by PaymentNum in whole thousandths: -12.50 becomes -12500.
// The item itself goes out with positive quantity and price, and the sign lies in the refund
// command.
TEST_F(Efoxes, ARefundPaysBackInThousandthsAndAnUnreadResultLeavesNothingOfTheLastOne) {
    Eefox driver{inputs({{.druh = "Kniha",
                          .mnozstvo = -1,
                          .cenasdph = Decimal::scaled(1250, 2),
                          .celkomsdph = Decimal::scaled(-1250, 2),
                          .dan = 10}})};
    // Stands for an earlier receipt on the same driver. If it survived the failed query, the new
    // receipt would seem to carry the old id.
    driver.out.uid = "UID-OF-THE-LAST";
    driver.in.uid_ret = "O-UID-5";
    // The query fails after the receipt has ended. The number still moves from 41 to 42, so
    // tlacfis() reports success and just the id stays empty.
    device().answer("SendCommand|getLastRegisteredReceiptInfo|", {3, ""});
    ASSERT_TRUE(driver.tlacfis());
    const Calls sent = commands();
    EXPECT_THAT(sent, testing::Contains("PaymentNum|-12500|-12500|1||"));
    EXPECT_THAT(
        sent, testing::Contains(
                  "SendCommand|printRecItemRefund|Kniha\t12.50\t1.00\t2\t\t12.50\t\tO-UID-5\t \t"));
    EXPECT_EQ(driver.out.uid, "");
}

TEST_F(Efoxes, EndsARefusedSaleAndSaysWhy) {
    const Skv lines = {
        {.druh = "Kniha", .mnozstvo = 1, .cenasdph = 10, .celkomsdph = 10, .dan = 10}};
    // A refused item is told by its argument text, the other steps by a sentence or the name of
    // the error. The flag defaults to false, so the rows without a discount leave it out.
    const struct {
        const char* refused;
        const char* message;
        bool discounted = false;
    } cases[] = {
        {"SendCommand|printRecItem", "Kniha\t10.00\t1.000\t2\t\t10.00\t\t\t\t"},
        {"SendCommand|printRecPackageAdjustment", "Neznáma chyba (12)", true},
        {"SendCommand|printRecTotal", "Chyba pri zadaní platby hotovosti !!!\nNeznáma chyba (12)"},
        {"EndFiscalReceipt", "Chyba pri ukončení dokladu !!!\nNeznáma chyba (12)"},
    };
    for (const auto& [refused, message, discounted] : cases) {
        // The key gives the beginning of a call and matches whatever arguments follow. It is set
        // after healthy(), whose reset would drop it.
        device().answer(refused, {12});
        Eefox driver{inputs(lines)};
        driver.in.n_celkomsdph = 9;
        // The adjustment command needs a discount to be sent: 10 percent of 10 is 1, which leaves
        // the total of 9.
        if (discounted) {
            driver.in.n_zlavasdph = 1;
            driver.in.n_zlavaperc = 10;
        }
        EXPECT_FALSE(driver.tlacfis()) << refused;
        EXPECT_EQ(dialogs.take(), QStringList{message}) << refused;
        const Calls sent = commands();
        // Whichever step is refused, the link must be closed last and the drawer must stay shut.
        EXPECT_EQ(sent.back(), "Disconnect") << refused;
        EXPECT_THAT(sent, testing::Not(testing::Contains("SendCommand|openDrawer|1"))) << refused;
        // A sale that broke off has used the 41 and left the 42 in the queue. Without a fresh
        // start the next case would read 42 as its first number.
        healthy(41, 42);
    }
    // The refused item leaves its argument text and a copy of the receipt's lines.
    const QDir folder(settings[e_cesta]);
    EXPECT_EQ(read_file(folder.filePath("err_skv.txt")), "Kniha\t10.00\t1.000\t2\t\t10.00\t\t\t\t");
    // One copy after four refused sales: a refused discount, payment or ending writes none. The
    // pattern passes over err_skv.txt.
    const QStringList copies = list_files(folder.path(), "err_skv_*.dbf");
    ASSERT_EQ(copies.size(), 1);
    // "err_skv_" takes eight characters, so ten more follow it in the name.
    EXPECT_EQ(QFileInfo(copies[0]).completeBaseName().size(), 18);
    DbfReader copy(folder.filePath(QFileInfo(copies[0]).fileName()));
    // The values are picked by column position, so a change in the order of the copy's fields has
    // to be followed here.
    const std::optional<DbfRow> row = copy.next();
    ASSERT_TRUE(row);
    EXPECT_EQ(row->values[1], Value("Kniha"));
    EXPECT_EQ(row->values[12], Value(Decimal(10)));
    EXPECT_FALSE(copy.next());
    // A discount that no line takes part in is refused before the receipt is begun.
    Eefox driver{inputs(
        {{.druh = "Služba", .mnozstvo = 1, .cenasdph = 10, .celkomsdph = 10, .zakazzlavy = true}})};
    driver.in.n_zlavasdph = 1;
    driver.in.n_zlavaperc = 10;
    // The sole line is barred from discounts, which leaves nothing to spread the 1 over. The
    // driver finds this out before it connects, hence the empty log.
    EXPECT_FALSE(driver.tlacfis());
    EXPECT_THAT(commands(), ElementsAre());
    // A receipt whose number did not change is no success.
    healthy(41, 41);
    // Drops the message about the discount, so that the check below sees just the one about the
    // numbers.
    dialogs.take();
    Eefox same{inputs(lines)};
    EXPECT_FALSE(same.tlacfis());
    EXPECT_THAT(dialogs.take(), ElementsAre("Nesúlad v číslach dokladoch z FP"));
}

// One driver takes a payment, a deposit and a withdrawal before the closure, because the closure
// works from the movements that those three recorded.
TEST_F(Efoxes, TakesPaymentsAndCashAndRecordsTheirMovements) {
    Eefox driver{inputs()};
    // The constructor has queued 41 and 42 already, so these follow as third and fourth. The
    // operations below read one number apiece, after EndFiscalReceipt, where a sale reads two.
    receipt_numbers(43, 44);
    ASSERT_TRUE(driver.uhrada_fa("Preddavok\t000123", 50, "K"));
    // The tab in the text becomes a blank and "K" becomes payment 3. The row of stars is 40 long
    // here, although the register reports a width of 48.
    EXPECT_EQ(
        commands(),
        joined({opening,
                {state, "SendCommand|beginFiscalReceipt|5\t1\tID", "PrintRecMessage|3|",
                 "PrintRecMessage|2|\xc8\xedslo fakt\xfary                    Suma",
                 "PrintRecMessage|1|" + std::string(40, '*'),
                 "SendCommand|printRecItem|Preddavok 000123\t50.00\t1\t5\t\t\t\t\t\t",
                 "SendCommand|printRecTotal|50.00\t50.00\t3\t\t", state, "EndFiscalReceipt|",
                 "SendCommand|getData|46\t", "SendCommand|openDrawer|1", state, "Disconnect"}}));
    // Deposit and withdrawal share this frame and differ in the receipt's kind and the signed
    // amount. A note is printed between the cash command and the end of the receipt; without one,
    // nothing stands there.
    const auto cash = [&](const char* kind, const char* amount, Calls text) {
        Calls middle{state, std::string("SendCommand|beginFiscalReceipt|") + kind + "\t1\tID",
                     std::string("SendCommand|printRecCash|") + amount};
        middle.insert(middle.end(), text.begin(), text.end());
        for (const char* call :
             {"EndFiscalReceipt|", "SendCommand|getData|46\t", "SendCommand|openDrawer|1",
              "SendCommand|displayTextAt|0\t0\t", "Disconnect"})
            middle.push_back(call);
        return joined({opening, middle});
    };
    ASSERT_TRUE(driver.vklad(20, "ráno"));
    EXPECT_EQ(commands(), cash("3", "20.00", {"PrintRecMessage|1|r\xe1no"}));
    // The caller passes a positive amount; the driver turns the sign, both for the register and
    // for the recorded movement.
    ASSERT_TRUE(driver.vyber(30));
    EXPECT_EQ(commands(), cash("4", "-30.00", {}));
    // Refused without a movement, which is why the day below holds three and not four.
    EXPECT_FALSE(driver.vklad(0));
    const Records day = ekasa::open_day(context, "1");
    ASSERT_EQ(day.size(), 3u);
    EXPECT_EQ(day[0].get(s_posden::typ_dokl), movement::invoice_payment);
    EXPECT_EQ(day[0].get(s_posden::celkom), Decimal(50));
    EXPECT_EQ(day[0].get(s_posden::faktura), "Preddavok 000123");
    EXPECT_EQ(day[2].get(s_posden::celkom), Decimal(-30));

    // The daily closure lists the day's invoices and ends the day.
    ASSERT_TRUE(driver.z_duzaver());
    const Calls closing = commands();
    EXPECT_THAT(closing, testing::Contains("SendCommand|printZReport|"));
    // The line is put together from the recorded movement, with the tab of the invoice text
    // already replaced.
    EXPECT_THAT(closing, testing::Contains("PrintNormal|10.3.2026 Preddavok 000123    50.00 EUR"));
    EXPECT_THAT(closing, testing::Contains("EndNonFiscal|true"));
    // The closure takes the movements out of the open day, so a second one would not count them
    // again.
    EXPECT_TRUE(ekasa::open_day(context, "1").empty());
    EXPECT_THAT(dialogs.take(), ElementsAre("Suma musí byť väčšia ako nula, vklad sa neuskutočnil.",
                                            "Denná uzávierka bola vykonaná."));
}

// The register has the money by the time the movement is written. Returning false would tell the
// caller that nothing was paid, so the driver returns true and reports the lost record in a
// dialog.
TEST_F(Efoxes, APaymentTheRegisterTookStaysTakenWhenItsMovementCannotBeRecorded) {
    // The trigger aborts inserts and leaves the table in place, so the register's part runs
    // through and just the recording fails.
    database_of(context, s_posden::table)
        .execute("CREATE TRIGGER full BEFORE INSERT ON s_posden BEGIN SELECT RAISE(ABORT, "
                 "'disk full'); END");
    Eefox driver{inputs()};
    receipt_numbers(43, 44);
    EXPECT_TRUE(driver.uhrada_fa("F-1", 50, "H"));
    EXPECT_EQ(commands().back(), "Disconnect");
    const QStringList told = dialogs.take();
    ASSERT_EQ(told.size(), 1);
    EXPECT_TRUE(told[0].startsWith("Pokladnica operáciu zaevidovala, ale do denných pohybov"));
    EXPECT_TRUE(driver.vklad(20));
    EXPECT_EQ(dialogs.take().size(), 1);
}

TEST_F(Efoxes, ReadsTheDrawerTheClockAndTheJournalAndPrintsPeriodsAndCopies) {
    const std::pair<const char*, const char*> figures[] = {
        {"getData|2\t", "100.00"}, {"getData|11\t2", "10.00"}, {"getData|11\t3", "30.00"},
        {"getData|8\t", "20.00"},  {"getData|9\t", "5.00"},    {"getData|62\t1", "4"}};
    for (const auto& [command, value] : figures)
        device().always(std::string("SendCommand|") + command, {0, value});
    device().answer("SendCommand|getData|11\t3", {5});  // A figure that fails counts as 0 ...
    Eefox driver{inputs()};
    DrawerFigures f;
    ASSERT_TRUE(driver.stav_zasuvky(f));
    EXPECT_EQ(f.d_karta, Decimal());
    ASSERT_TRUE(driver.stav_zasuvky(f));  // ... the next time it is read again.
    EXPECT_TRUE(f.podpora);
    // 100 less 10 and 30 leaves 60 in cash; adding 20 and taking off 5 gives the 75 in the drawer.
    EXPECT_EQ(f.d_hot, Decimal(60));
    EXPECT_EQ(f.zasuvka, Decimal(75));
    EXPECT_EQ(f.n_hot, Decimal(4));
    commands();

    // The time is sent as digits in the order day, month, year, hours, minutes, seconds, so a
    // fixed clock makes the command predictable.
    clock.moment = DateTime(QDate(2026, 3, 10), QTime(9, 30, 5));
    ASSERT_TRUE(driver.nastav_cas());
    EXPECT_THAT(commands(), testing::Contains("SendCommand|setDate|10032026093005"));
    // The leading blanks have to be dropped before the digits are cut into date and time.
    device().answer("SendCommand|getDate|4", {0, "  09032026235959\0"});
    ASSERT_TRUE(driver.nacitaj_datum());
    EXPECT_EQ(driver.info_datumcas, "09.03.2026 23:59:59");

    // Status 106 is told as a period without a closure, not as an unknown error. The null date
    // below is turned down with a message of its own.
    device().answer("SendCommand|printReport|2\t2\t01032026\t09032026", {106});
    EXPECT_FALSE(driver.period_obdobie(QDate(2026, 3, 1), QDate(2026, 3, 9)));
    EXPECT_FALSE(driver.period_obdobie({}, QDate(2026, 3, 9)));
    ASSERT_TRUE(driver.kopia_doklad());
    ASSERT_TRUE(driver.display_text({"Fa 17", "120.00"}));
    EXPECT_THAT(dialogs.take(), ElementsAre("Dátum a čas bol úspešne zapísaný",
                                            "Vo vybranom období nebola žiadna uzávierka.",
                                            "Nesprávny parameter dátumov!"));
    const Calls sent = commands();
    EXPECT_THAT(sent, testing::Contains("SendCommand|printDuplicateReceipt|"));
    EXPECT_THAT(sent, testing::Contains("SendCommand|displayTextAt|2\t1\t120.00"));

    // The journal of the business day comes from the register's memory, line by line.
    device().always("SendCommand|getDate|6", {0, "10032026000000"});
    device().answer("SendCommand|getJournalLine|1\t         1", {0, "PRVY"});
    device().answer("SendCommand|getJournalLine|1\t         2", {0, "DRUHY"});
    device().answer("SendCommand|getJournalLine|1\t         3", {109});
    ASSERT_TRUE(driver.read_zurnal_sd(QDate(2026, 3, 10)));
    EXPECT_EQ(driver.zurnal_txt, "PRVY\rDRUHY\r");

    // Another day's comes from the memory card, its lines counted on across its segments.
    device().answer("SendCommand|getJournalBackupInfo|1\t2\t09032026", {0, "2\t"});
    device().answer("SendCommand|getJournalSegmentLine|         1", {0, "A"});
    device().answer("SendCommand|getJournalSegmentLine|         2", {109});
    device().answer("SendCommand|getJournalSegmentLine|         2", {0, "B"});
    device().answer("SendCommand|getJournalSegmentLine|         3", {31});
    commands();
    ASSERT_TRUE(driver.read_zurnal_sd(QDate(2026, 3, 9)));
    EXPECT_EQ(driver.zurnal_txt, "A\rB\rNezn\u00e1ma chyba (31)\r");
    // The order of the calls is not checked here, just that both segments were opened.
    EXPECT_THAT(commands(),
                testing::IsSupersetOf(Calls{"SendCommand|openJournalSegment|1\t2\t09032026\t1",
                                            "SendCommand|openJournalSegment|1\t2\t09032026\t2"}));
}

TEST_F(Efoxes, ResetsAPrinterLeftInAReceiptAndRefusesABrokenOne) {
    // Serves the first question about the state. The driver then ends the open receipt, resets the
    // printer and goes on with the report without asking again.
    device().answer("SendCommand|getProperty|1", {0, "1\t3"});
    Eefox driver{inputs()};
    ASSERT_TRUE(driver.x_duzaver());
    EXPECT_EQ(commands(),
              joined({opening,
                      {state, "SendCommand|soundImmediate|", "EndFiscalReceipt|",
                       "SendCommand|resetPrinter|", "SendCommand|printXReport|", "Disconnect"}}));
    EXPECT_THAT(dialogs.take(), ElementsAre("Predchádzajúci doklad bol chybne vytlačený\rPokladňa "
                                            "sa resetuje."));
    // State 7 is no unfinished receipt to recover from: the deposit is refused before the cash
    // command.
    device().answer("SendCommand|getProperty|1", {0, "1\t7"});
    EXPECT_FALSE(driver.vklad(10));
    EXPECT_THAT(commands(), testing::Not(testing::Contains("SendCommand|printRecCash|10.00")));
}

TEST_F(Efoxes, TellsWhenTheLibraryOrTheLinkIsMissingAndFetchesNothing) {
    device().answer("ConnectUSB", {0});
    Eefox driver{inputs()};
    EXPECT_FALSE(driver.test_pripojenia(true));
    EXPECT_TRUE(driver.test_pripojenia(true));
    // The failed connection is not followed by a Disconnect, since there is no link to close.
    EXPECT_THAT(commands(), ElementsAre("ConnectUSB|USB1", "ConnectUSB|USB1", "Disconnect"));
    EXPECT_THAT(dialogs.take(),
                ElementsAre("EFOX eKasa nie je pripojený...", "EFOX eKasa je pripojený..."));

    set_register({{s_kasy::sppripoj, 3}, {s_kasy::ip_adresa, "10.0.0.9:49999"}});
    // healthy() sets no reply for ConnectTCP, so the network connection needs its own.
    device().always("ConnectTCP", {8});
    Eefox tcp{inputs()};
    EXPECT_TRUE(tcp.test_pripojenia(true));
    EXPECT_EQ(commands().front(), "ConnectTCP|10.0.0.9:49999");
    dialogs.take();

    settings.set(r_efoxlib, library->folder / "missing.so");
    Eefox without{inputs()};
    EXPECT_FALSE(without.uhrada_fa("FA1", 10, "H"));
    const QString told = dialogs.take().join('|');
    EXPECT_TRUE(told.startsWith("Chyba pripojenia ORP, komunikácia sa neuskutoční...\nKnižnicu "))
        << told.toStdString();
    // tahaj_dll() must neither replace nor remove the library in place; it refers the user to the
    // administrator.
    const QString present = library->path();
    EXPECT_FALSE(without.tahaj_dll(true));
    EXPECT_TRUE(QFile::exists(present));
    EXPECT_THAT(dialogs.take().join('|').toStdString(), testing::HasSubstr("nainštaluje správca"));
}

TEST_F(Efoxes, ComposesAnItemsNameFromTheChosenFields) {
    const ReceiptLine line{.sklcis = "123",
                           .druh = "Predlžovací kábel",
                           .dopl_text = "2 m",
                           .objcis = "OB-7",
                           .kp = "K9"};
    // The letters choose what surrounds the name: S puts the stock number before it, T the
    // additional text after it. The width counts the leading blank too: " 123 Predlžo" is 1 + 3 +
    // 1 + 7 = 12 characters.
    const std::tuple<const char*, int, const char*> cases[] = {
        {"1S", 40, " 123 Predlžovací kábel"}, {"2OK", 40, " OB-7 K9 OB-7 Predlžovací kábel"},
        {"3T", 40, " Predlžovací kábel 2 m"}, {"", 8, " Predlžo"},
        {"1S3", 12, " 123 Predlžo"},
    };
    for (const auto& [fields, width, name] : cases) {
        set_register({{s_kasy::polia_tl, fields}});
        const Eefox driver{inputs()};
        EXPECT_EQ(driver.vol_telo(line, width), name) << fields;
    }
}

TEST_F(Efoxes, PrintsTextLinesAndTheRecyclingFeeWithoutRegisteringThem) {
    // The first line below carries this card number and is printed as text with its price, not
    // sold as an item.
    settings.set(s_rpeskl, "RP");
    Eefox driver{
        inputs({{.sklcis = "RP",
                 .druh = "Recyklačný poplatok",
                 .cenasdph = Decimal::scaled(50, 2),
                 .typprace = "Y"},
                {.druh = "Len text"},
                {.druh = "Skrutka", .mnozstvo = 1, .cenasdph = Decimal::scaled(4, 3), .dan = 20}})};
    ASSERT_TRUE(driver.tlacfis());
    const Calls sent = commands();
    EXPECT_THAT(sent, testing::Contains("PrintRecMessage|1| Recykla\xe8n\xfd poplatok 0.50"));
    EXPECT_THAT(sent, testing::Contains("PrintRecMessage|2|Len text"));
    // A price of 0.004 rounds to 0.00, but the item is sent with an amount of 0.01, the smallest
    // that can be registered in cents.
    EXPECT_THAT(sent, testing::Contains(
                          "SendCommand|printRecItem|Skrutka\t0.01\t1.000\t1\t\t0.00\t\t\t\t"));
    // The prefix covers printRecItemRefund as well, so neither a sale nor a refund may slip in for
    // the two text lines.
    EXPECT_EQ(std::ranges::count_if(sent,
                                    [](const std::string& call) {
                                        return call.starts_with("SendCommand|printRecItem");
                                    }),
              1);
    // The raised amount is written back to the line, so the receipt's data agree with what was
    // printed.
    EXPECT_EQ(driver.skv()[2].celkomsdph, Decimal::scaled(1, 2));
}

TEST_F(Efoxes, WithoutPaymentMeansTakeTheDrawerFromTheDaysMovements) {
    device().always("SendCommand|getProperty|35", {0, "35\t0"});
    // Property 35 reads 0 and the attempt to switch it on is refused, which leaves the driver
    // without payment means from the register.
    device().always("SendCommand|setProperty|35\t1", {9});
    device().always("SendCommand|getData|2\t", {0, "100.00"});
    // The payment of 40 was made up of 30 by card and 10 by cheque. With the register's 100 this
    // gives 100 - 30 - 10 + 20 - 5 = 75 in the drawer.
    ekasa::s_posden(context, "1", movement::invoice_payment, "5", 40, 30, 10, "FA 7", "");
    ekasa::s_posden(context, "1", movement::cash, "6", 20, 0, 0, "", "");
    ekasa::s_posden(context, "1", movement::cash, "7", -5, 0, 0, "", "");
    Eefox driver{inputs()};
    DrawerFigures f;
    ASSERT_TRUE(driver.stav_zasuvky(f));
    EXPECT_FALSE(f.podpora);
    EXPECT_EQ(f.d_karta, Decimal(30));
    EXPECT_EQ(f.d_sek, Decimal(10));
    EXPECT_EQ(f.zasuvka, Decimal(75));
    ASSERT_TRUE(driver.x_duzaver());
    const Calls sent = commands();
    // The X report lacks the breakdown by payment means on such a register, so the driver prints
    // it as plain text from the movements.
    EXPECT_THAT(sent,
                testing::IsSupersetOf(Calls{"PrintNormal|          Rozpis platidiel",
                                            "PrintNormal|Platba kartou                  30.00 EUR",
                                            "PrintNormal|Platba \x9a"
                                            "ekom                   10.00 EUR"}));
    dialogs.take();

    // Without the day's movements the drawer is unknown, not empty.
    database_of(context, s_posden::table).execute("DROP TABLE s_posden");
    // A value other than zero shows that the failed reading clears the field and does not just
    // leave it untouched.
    f.zasuvka = Decimal(1);
    EXPECT_FALSE(driver.stav_zasuvky(f));
    EXPECT_EQ(f.zasuvka, Decimal());
    const QStringList told = dialogs.take();
    ASSERT_EQ(told.size(), 1);
    EXPECT_TRUE(told[0].startsWith("Denné pohyby pokladnice sa nepodarilo načítať"))
        << told[0].toStdString();
}

TEST_F(Efoxes, TellsOfAPendingInspectionAndAffirmsIt) {
    // Five fields: the number to affirm, start, end, kind and message. The digits 010320260800 are
    // shown as 01.03.2026 08:00.
    device().answer("SendCommand|getInspectionRequest|0", {0, "2\t010320260800\t020320261700\t\xda"
                                                              "dr\x9e"
                                                              "ba\tZavolajte servis"});
    Eefox driver{inputs()};
    ASSERT_TRUE(driver.kopia_doklad());
    EXPECT_THAT(commands(), testing::Contains("SendCommand|affirmInspectionRequest|2"));
    EXPECT_THAT(dialogs.take(),
                ElementsAre("Údržba\rZavolajte servis\r01.03.2026 08:00/02.03.2026 17:00"));
    // Sets the line width by hand, so that the padding can be counted.
    driver._pocetznakov = 10;
    // Centring "abc" in 10 leaves 7 blanks, 3 before and 4 after: the odd one goes to the right. A
    // frame takes two characters, which leaves 5 blanks, split 2 and 3.
    const std::tuple<int, bool, const char*> layouts[] = {{1, false, "   abc    "},
                                                          {2, false, "abc       "},
                                                          {3, false, "       abc"},
                                                          {0, false, "abc"},
                                                          {1, true, "#  abc   #"}};
    for (const auto& [mode, framed, text] : layouts)
        EXPECT_EQ(driver.format_textu("abc", mode, framed), text) << mode;
    // Text longer than the line is returned whole, neither cut nor padded.
    EXPECT_EQ(driver.format_textu("dlhší text ako riadok", 1), "dlhší text ako riadok");
}

TEST_F(Efoxes, NamesAnErrorFromTheCompanysTableOfThem) {
    Eefox driver{inputs()};
    // The table does not exist yet, which must give the general text and not a failure. The same
    // driver finds the table once it is there, so its absence is not remembered.
    EXPECT_EQ(driver.popis_chybu(12), "Neznáma chyba (12)");
    database.create_table(
        {"efox_err", {{"err_id", types::number(6)}, {"err_note", types::text(60)}}});
    // The trailing blank of the stored note is trimmed before the number is added.
    database.insert("efox_err", {{Column<int>{"err_id", types::number(6)}, 12},
                                 {Column<QString>{"err_note", types::text(60)}, "Došiel papier "}});
    EXPECT_EQ(driver.popis_chybu(12), "Došiel papier (12)");
    EXPECT_EQ(driver.popis_chybu(13), "Neznáma chyba (13)");
}

// These replies come with status 0 but hold no usable number. They stop the operation, unlike a
// figure whose call fails, which counts as 0.
TEST_F(Efoxes, RefuseAnAnswerThatIsNoNumberByTheFieldsName) {
    const std::string oversized(50, '9');
    const struct {
        std::string call, answer;
        std::function<bool(Eefox&)> operation;
        const char* field;
    } cases[] = {
        {"SendCommand|getProperty|15", "15\t" + oversized, [](Eefox& d) { return d.x_duzaver(); },
         "„Počet znakov riadku (15)“"},
        {"SendCommand|getData|2\t", oversized,
         [](Eefox& d) {
             DrawerFigures figures;
             return d.stav_zasuvky(figures);
         },
         "„getData 2“"},
        {"SendCommand|getData|11\t3", "12 EUR",
         [](Eefox& d) {
             DrawerFigures figures;
             return d.stav_zasuvky(figures);
         },
         "„getData 11 3“"},
    };
    for (const auto& c : cases) {
        // The reset drops the previous case's standing reply, which would otherwise spoil this one
        // as well.
        healthy(41, 42);
        device().always(c.call, {0, c.answer});
        Eefox driver{inputs()};
        EXPECT_FALSE(c.operation(driver)) << c.field;
        EXPECT_THAT(dialogs.take().join('|').toStdString(),
                    testing::HasSubstr(std::string("Pokladnica vrátila neplatnú hodnotu v poli ") +
                                       c.field));
    }
}

// A discount of 1 over three equal amounts gives 0.33 each, 0.99 together. The cent left over is
// not added to one of the rates, and the receipt is still accepted.
TEST_F(Efoxes, SplitADiscountOverTheRatesWithoutMovingTheMissingCent) {
    Eefox driver{inputs({
        {.druh = "Práca", .mnozstvo = 1, .cenasdph = 10, .celkomsdph = 10, .dan = 20},
        {.druh = "Kniha", .mnozstvo = 1, .cenasdph = 10, .celkomsdph = 10, .dan = 10},
        {.druh = "Poplatok", .mnozstvo = 1, .cenasdph = 10, .celkomsdph = 10, .dan = 0},
    })};
    driver.in.n_celkomsdph = 29;
    driver.in.n_zlavasdph = 1;
    driver.in.n_zlavaperc = 3;
    device().answer("SendCommand|getLastRegisteredReceiptInfo|",
                    {0, "10032026093000\t42\tRegistered\tO-UID-5\tOKP-1\tPKP-1\t0\t"});
    ASSERT_TRUE(driver.tlacfis());
    EXPECT_THAT(commands(), testing::Contains("SendCommand|printRecPackageAdjustment|1\t         "
                                              "3%\t1,0.33;2,0.33;3,0.33\t\t"));
}

}  // namespace
}  // namespace ravik

/*
 * Runs a cash register's day-level operations against simulated devices and compares the exact
 * bytes sent, the messages shown and the records of the open day. A test makes a driver from a
 * register row, which also makes a new scripted port and a new listening device, then calls
 * operations on it. With a plain row the bytes arrive in `device->heard`; with a shared row the
 * driver writes blocek.txt and the print manager collects it into `manager.taken` while the
 * simulated clock pauses. Port faults have to be set after the driver is made, because making it
 * replaces the port. Taking the messages also empties their list.
 */
#include "ekasa/s_posden.h"
#include "fiscal_fixture.h"
#include "schema/cash_movements.h"

#include <gmock/gmock.h>

namespace ravik {
namespace {

using testing::ElementsAre;

using DayOperations = FiscalModules;

// The literals are split where a hex digit follows \x1b: in one literal the F would be read as
// part of the escape. An i is no hex digit and may follow directly.
const QByteArray cut = "\x1b"
                       "F\x1bi\x03";

TEST_F(DayOperations, SendTheirCommandsByteForByteOverTheSerialLine) {
    clock.moment = DateTime(QDate(2024, 3, 5), QTime(14, 7, 33));
    // A withdrawal of 50 goes out as -50.00, so the caller passes a positive amount. The copy
    // joins 2024-03-01 and 123 into 20240301123. In the display text ESC and byte 3 become one
    // space each, which leaves a single byte 3 at the very end, and ý and ň go out as the
    // Windows-1250 bytes fd and f2. The clock command holds only for the moment set above.
    const std::tuple<const char*, std::function<bool(Varos&)>, QByteArray> cases[] = {
        {"withdrawal", [](Varos& d) { return d.vyber(50); },
         "\x1bv\r\n\x1bP1  -50.00\r\n\x1b"
         "e"},
        {"clock", [](Varos& d) { return d.nastav_cas(); }, "\x1bt1111165708390:4;244512730\r"},
        {"copy of a receipt", [](Varos& d) { return d.kopia_dokladu(QDate(2024, 3, 1), "123"); },
         "\x1b"
         "C B20240301123\r"},
        {"period",
         [](Varos& d) { return d.intervalova_uzavierka(QDate(2024, 2, 1), QDate(2024, 2, 29)); },
         "\x1bXD20240201\r20240229\r"},
        {"display", [](Varos& d) { return d.display_text({"Dobr\x1b\x03ý deň"}); },
         "\x1b>Dobr  \xfd de\xf2\x03"},
        {"daily closure", [](Varos& d) { return d.zatvor_den(); },
         "\x1b"
         "d Yes\x1b"
         "F\n\n\n\n\n\n\n\n\n" +
             cut},
    };
    for (const auto& [what, operation, command] : cases) {
        auto d = driver<Ft4000>(row("VAR4000"));
        EXPECT_TRUE(operation(*d)) << what;
        EXPECT_EQ(device->heard, "\x1bs" + command) << what;
    }
    EXPECT_THAT(dialogs.take(), ElementsAre());
}

// The last number has digits only and is refused as well, so being all digits is not enough.
// `heard` lacks even the ESC s that opens a serial session, which shows how early the check is
// made.
TEST_F(DayOperations, ACopyByANumberThatIsNoNumberIsRefusedBeforeAnythingIsSent) {
    // A control byte would end the command or start another; a letter would be sent as the number.
    for (const char* number : {"ab\\c1", "12\r3", "", " ", "1234567890"}) {
        auto d = driver<Ft4000>(row("VAR4000"));
        EXPECT_FALSE(d->kopia_dokladu(QDate(2024, 3, 1), number)) << number;
        EXPECT_EQ(device->heard, "") << number;
        const QStringList told = dialogs.take();
        ASSERT_EQ(told.size(), 1) << number;
        EXPECT_TRUE(told[0].startsWith("Číslo dokladu „")) << told[0].toStdString();
        EXPECT_TRUE(told[0].endsWith("“ nie je číslo; pokladnici sa nič neposlalo."));
    }
}

TEST_F(DayOperations, ADepositOrWithdrawalOfZeroOrLessIsRefusedBeforeAnythingIsSent) {
    const std::tuple<const char*, std::function<bool(Varos&)>, const char*> cases[] = {
        {"withdrawal below zero", [](Varos& d) { return d.vyber(-20); }, "výberu"},
        {"withdrawal of zero", [](Varos& d) { return d.vyber(0); }, "výberu"},
        {"deposit below zero", [](Varos& d) { return d.vklad(-20); }, "vkladu"},
        {"deposit of zero", [](Varos& d) { return d.vklad(0); }, "vkladu"},
    };
    for (const auto& [what, operation, kind] : cases) {
        auto d = driver<Ft4000>(row("VAR4000"));
        EXPECT_FALSE(operation(*d)) << what;
        EXPECT_EQ(device->heard, "") << what;
        EXPECT_THAT(dialogs.take(),
                    ElementsAre(QString("Suma %1 musí byť väčšia ako nula; pokladnici sa nič "
                                        "neposlalo.")
                                    .arg(kind)))
            << what;
    }
}

// The amount after ESC k is eight characters wide, as in "  -12,50"; 100000,00 would need nine and
// is refused with nothing sent. The description has 23 characters, so the refund's text is cut
// after 202600012. The refused payment also leaves no record in the open day.
TEST_F(DayOperations, AnInvoicesPaymentTakesNoAmountTooWideAndNamesItsRefund) {
    auto d = driver<Ft4000>(row("VAR4000"));
    EXPECT_FALSE(d->uhrada_fa("FA1", 100000, "H"));
    EXPECT_EQ(device->heard, "");
    ASSERT_TRUE(d->uhrada_fa("Faktúra číslo 2026000123 vrátená", -12.5_d, "H"));
    EXPECT_EQ(device->heard, "\x1bs\x1b"
                             "B\xc8\xedslo fakt\xfary                 Suma\r\n"
                             "----------------------------------------\r\n"
                             "^BFakt\xfara \xe8\xedslo 202600012\x1b"
                             "9A   -12,50 EUR^N\r\n"
                             "\x1bk  -12,50\r\n\x1b"
                             "e");
    EXPECT_EQ(dialogs.take().size(), 1);
    const Records day = ekasa::open_day(context, "1");
    ASSERT_EQ(day.size(), 1u);
    EXPECT_EQ(day[0].get(s_posden::celkom), -12.5_d);
    EXPECT_EQ(day[0].get(s_posden::karta), Decimal());
}

// A closure has two halves, the printer's command and the end of the open day in the database, and
// the second depends on the first. Register 2 has a payment too, which must neither appear in the
// list nor be ended.
TEST_F(DayOperations, TheDailyClosureListsTheDaysPaymentsAndEndsTheDayOnlyWhenItWentOut) {
    ekasa::s_posden(context, "1", movement::invoice_payment, "", 12.5_d, 0, 0,
                    "Preddavok 000123456789", "");
    ekasa::s_posden(context, "2", movement::invoice_payment, "", 7, 0, 0, "Iná pokladnica", "");
    auto failing = driver<Ft4000>(row("VAR4000"));
    port->lines.dsr = false;
    EXPECT_FALSE(failing->zatvor_den());
    EXPECT_THAT(dialogs.take(), ElementsAre("Chyba pri zápise do ERP,skontrolujte si tlačiareň !!!",
                                            "Chyba pri vykonaní dennej Z uzávierky ..."));
    EXPECT_EQ(ekasa::open_day(context, "1").size(), 1u);

    manager.answers["\x1b\x11"] = {};
    auto d = driver<Ft4000>(shared("VAR4000"));
    ASSERT_TRUE(d->zatvor_den());
    // A line has 40 columns: 11 for the date and a space, 17 for the text, 8 for the amount and 4
    // for the currency. That cuts "Preddavok 000123456789" to "Preddavok 0001234". The 24 spaces
    // turn into twelve CR LF, which feed the paper ahead of the form feed.
    const QByteArray summary =
        "\x1bn            \xdahrady fakt\xfar\r\n****************************************\r\n"
        "10.03.2026 Preddavok 0001234   12.50 EUR\r\n****************************************" +
        QByteArray(12 * 2, ' ').replace("  ", "\r\n") + "\r\x0c";
    EXPECT_THAT(manager.taken, ElementsAre("\x1b"
                                           "d Yes\x1b"
                                           "F\n\n\n\n\n\n\n\n\n" +
                                               cut,
                                           summary, cut));
    EXPECT_TRUE(ekasa::open_day(context, "1").empty());
    EXPECT_EQ(ekasa::open_day(context, "2").size(), 1u);
}

// The driver gives up waiting for the silent print manager, deletes its own blocek.txt and fails.
// A request left behind could close the printer's day later while the database still has it open.
TEST_F(DayOperations, AClosureNeverTakenIsRemovedAndTheDayStaysOpen) {
    ekasa::s_posden(context, "1", movement::cash, "", 10, 0, 0, "", "vklad");
    manager.silent = true;
    auto d = driver<Ft4000>(shared("VAR4000"));
    EXPECT_FALSE(d->zatvor_den());
    EXPECT_FALSE(file_exists(folder / "blocek.txt"));
    EXPECT_EQ(ekasa::open_day(context, "1").size(), 1u);
    EXPECT_THAT(dialogs.take(),
                ElementsAre("Chyba pri vykonaní dennej Z uzávierky ...\rPokladnica požiadavku "
                            "neprevzala; skontrolujte, či je zapnutá a či beží program, ktorý ju "
                            "obsluhuje."));

    // A non-fiscal text not taken must not come out of the printer later either.
    EXPECT_FALSE(d->tlac_nedanovy("Ďakujeme"));
    EXPECT_FALSE(file_exists(folder / "blocek.txt"));
    // Nor a drawer that opens when nobody waits for it any more.
    EXPECT_TRUE(d->otvor_zasuvku());
    EXPECT_FALSE(file_exists(folder / "blocek.txt"));
    const QString check = "Pokladnica požiadavku neprevzala; skontrolujte, či je zapnutá a či "
                          "beží program, ktorý ju obsluhuje.";
    EXPECT_THAT(dialogs.take(), ElementsAre(check, check));
}

// The printer's name in the row shapes the command: with "EPSON LQ" the bytes ESC P, 15 and 3
// precede the yearly closure and no cut follows the paper feed. The request is still in the folder
// when the call returns, because this driver does not wait for it to be taken.
TEST_F(DayOperations, TheFm3000ClosesForAnEpsonPrinterWithoutACutAndRefusesSerialCopiesByFolder) {
    Record kasa = shared("FM3000");
    kasa.set(s_kasy::prfm, "EPSON LQ");
    auto d = driver<Fmvaros3000>(kasa);
    ASSERT_TRUE(d->zatvor_rok());
    EXPECT_EQ(folder.read("blocek.txt"), "\x1b"
                                         "F\x1bP\x0f\x03\x1by Yes\x1b"
                                         "F\n\n\n\n\n\n\n\n\n");
    EXPECT_FALSE(d->kontrola_den());
    EXPECT_THAT(dialogs.take(), ElementsAre("Nie je otvorený komunikačný port...",
                                            "Chyba pri vykonaní priebežnej X uzávierky ..."));
}

// The driver first waits until the foreign receipt is gone and then writes its own command to the
// same file. The order in `taken` proves it: the receipt comes first and unchanged, the command
// second.
TEST_F(DayOperations, TheFm3000sCommandsThroughTheFolderNeverOverwriteAWaitingReceipt) {
    const QByteArray waiting = "\n\x1b"
                               "bof another computer\x1b"
                               "e\r";
    const std::pair<const char*, std::function<bool(Varos&)>> cases[] = {
        {"closure", [](Varos& d) { return d.zatvor_den(); }},
        {"drawer", [](Varos& d) { return d.otvor_zasuvku(); }},
        {"copy", [](Varos& d) { return d.kopia_dokladu(QDate(2026, 11, 5), "0042"); }},
    };
    for (const auto& [name, operation] : cases) {
        folder.write("blocek.txt", waiting);
        manager.taken.clear();
        manager.slow = 3;
        auto d = driver<Fmvaros3000>(shared("FM3000"));
        EXPECT_TRUE(operation(*d)) << name;
        // The operation returned with its command still in the folder, so nothing pauses the clock
        // any more and the print manager has to be driven by hand.
        for (int look = 0; look < 5; ++look)  // The print manager takes the command too.
            manager.tick();
        ASSERT_EQ(manager.taken.size(), 2) << name;
        EXPECT_EQ(manager.taken[0], waiting) << name;
        EXPECT_THAT(dialogs.take(), ElementsAre()) << name;
    }

    // A receipt that stays waiting is left as it is, and the closure is refused with a message.
    folder.write("blocek.txt", waiting);
    manager.silent = true;
    auto d = driver<Fmvaros3000>(shared("FM3000"));
    EXPECT_FALSE(d->zatvor_den());
    EXPECT_EQ(folder.read("blocek.txt"), waiting);
    const QStringList told = dialogs.take();
    ASSERT_FALSE(told.isEmpty());
    EXPECT_THAT(told[0].toStdString(), testing::StartsWith("Pokladnica ešte neprevzala"));
}

// ESC !V asks for the counts and sums of deposits and withdrawals, ESC !P for the drawer and the
// means of payment, and both replies arrive in the same fm_sts.bin. The nines of the old file
// would show up in the figures if it were read as a reply.
TEST_F(DayOperations, TheDrawersFiguresComeFromTwoFreshRepliesOrNotAtAll) {
    folder.write("fm_sts.bin", "stale\r\n9\r\n9\r\n9\r\n9\r\n");
    manager.answers["\x1b!V"] = {{"fm_sts.bin", "V\r\n3\r\n1\r\n150.00\r\n-20.00\r\n"}};
    manager.answers["\x1b!P"] = {{"fm_sts.bin", "P:480.50\r\n75.00\r\nx\r\n12.00\r\n"}};
    auto d = driver<Ft4000>(shared("VAR4000"));
    DrawerFigures f;
    ASSERT_TRUE(d->stav_zasuvky(f));
    EXPECT_TRUE(f.podpora);
    EXPECT_EQ(f.n_vklad, 3);
    EXPECT_EQ(f.n_vyber, 1);
    EXPECT_EQ(f.vklad, 150);
    EXPECT_EQ(f.vyber, -20);
    EXPECT_EQ(f.zasuvka, 480.5_d);
    EXPECT_EQ(f.d_karta, 75);
    EXPECT_EQ(f.d_sek, 12);
    // Cash is the drawer less deposits and less withdrawals, which carry a minus: 480.50 - 150 -
    // (-20) = 350.50.
    EXPECT_EQ(f.d_hot, 480.5_d - 150 + 20);
    EXPECT_EQ(f.d_fakt, 0);

    manager.answers.clear();
    manager.silent = false;
    DrawerFigures none;
    auto silent = driver<Ft4000>(shared("VAR4000"));
    EXPECT_FALSE(silent->stav_zasuvky(none));
    EXPECT_FALSE(none.podpora);
}

// Each case spoils one field of one reply and expects that field's name in the message. Fifty
// digits are too long to read as a number, and a reply that ends early fails at its first missing
// line: a P reply of two lines at the cheques, a V reply without sums at the deposits. An empty
// `info` keeps the print manager's own record.
TEST_F(DayOperations, DrawersRepliesThatDoNotReadAreToldAndNeverTakenForFigures) {
    const QByteArray fifty(50, '9');
    const QByteArray counts = "V\r\n3\r\n1\r\n150.00\r\n-20.00\r\n";
    const QByteArray turnover = "P:480.50\r\n75.00\r\nx\r\n12.00\r\n";
    QByteArray info = PrintManager::info_record(41);
    // The record must contain this sequence of amounts; otherwise it would stay valid and the last
    // case would not be refused.
    info.replace("0.00\r\n0.00\r\n-5.00", "0.00\r\n" + fifty + "\r\n-5.00");
    const struct {
        QByteArray counts, turnover, info;
        const char* field;
    } cases[] = {
        {"V\r\n" + fifty + "\r\n1\r\n150.00\r\n-20.00\r\n", turnover, {}, "počet vkladov"},
        {counts, "P:" + fifty + "\r\n75.00\r\nx\r\n12.00\r\n", {}, "v zásuvke"},
        {counts, "P:480.50\r\n75.00\r\n", {}, "šekmi"},
        {"V\r\n3\r\n1\r\n", turnover, {}, "vklady"},
        {counts, turnover, info, "úhrady faktúr"},
    };
    for (const auto& [v, p, record, field] : cases) {
        manager.answers["\x1b!V"] = {{"fm_sts.bin", v}};
        manager.answers["\x1b!P"] = {{"fm_sts.bin", p}};
        if (!record.isEmpty())
            manager.answers["\x1bI"] = {{"info.ful", record}};
        auto d = driver<Ft4000>(shared("VAR4000"));
        DrawerFigures f;
        EXPECT_FALSE(d->stav_zasuvky(f)) << field;
        EXPECT_FALSE(f.podpora) << field;
        const QStringList told = dialogs.take();
        ASSERT_EQ(told.size(), 1) << field;
        EXPECT_THAT(told[0].toStdString(),
                    testing::StartsWith(QString("Pokladnica vrátila neplatnú hodnotu v poli „%1“")
                                            .arg(field)
                                            .toStdString()));
        manager.answers.clear();
    }

    // Replies whose lines end in LF alone read as those that end in CR LF.
    manager.answers["\x1b!V"] = {{"fm_sts.bin", QByteArray(counts).replace("\r\n", "\n")}};
    manager.answers["\x1b!P"] = {{"fm_sts.bin", QByteArray(turnover).replace("\r\n", "\n")}};
    auto d = driver<Ft4000>(shared("VAR4000"));
    DrawerFigures f;
    ASSERT_TRUE(d->stav_zasuvky(f));
    EXPECT_EQ(f.n_vklad, 3);
    EXPECT_EQ(f.vyber, -20);
    EXPECT_EQ(f.zasuvka, 480.5_d);
    EXPECT_EQ(f.d_sek, 12);
    EXPECT_THAT(dialogs.take(), ElementsAre());
}

}  // namespace
}  // namespace ravik

namespace ravik {
namespace {

// Without DSR the FM2000 gets ESC s and nothing more, and the refusal is silent. With the module
// ready, the list of payments follows ESC x directly and ends with a form feed and the cut.
TEST_F(DayOperations, TheXReportGoesOutOnlyToAReadyModuleAndIsFollowedByTheDaysPayments) {
    auto fm2000 = driver<Fmvaros2000>(row("FM2000"));
    port->lines.dsr = false;
    EXPECT_FALSE(fm2000->x_duzaver());
    EXPECT_EQ(device->heard, "\x1bs");
    EXPECT_THAT(dialogs.take(), ElementsAre());

    ekasa::s_posden(context, "1", movement::invoice_payment, "", 20, 0, 0, "FA7", "");
    auto d = driver<Ft4000>(row("VAR4000"));
    ASSERT_TRUE(d->x_duzaver());
    EXPECT_TRUE(device->heard.startsWith("\x1bs\x1bx\x1bn            \xdahrady fakt\xfar\r\n"));
    EXPECT_TRUE(device->heard.endsWith("\r\x0c" + cut));
}

// A line needs a rate level that the device knows. With `dph2` at 23, a line of 23 finds level 2
// by itself. A rate of 15 equals neither `dph1` (10) nor `dph2` and is refused, unless the line
// names its level, as in the third case. The sums agree in all three, 10 + 2.30 = 12.30.
TEST_F(DayOperations, AReceiptLineWithoutAKnownRateIsNeverSent) {
    settings.set(dph2, Decimal(23));
    const std::tuple<Decimal, const char*, bool> rates[] = {
        {23, "", true}, {15, "", false}, {15, "2", true}};
    for (const auto& [rate, level, sent] : rates) {
        auto d = driver<Fmvaros3000>(row("FM3000"), {{.druh = "Práca",
                                                      .mnozstvo = 1,
                                                      .cenasdph = 12.3_d,
                                                      .celkomsdph = 12.3_d,
                                                      .dan = rate,
                                                      .dph_hlad = level}});
        d->in.n_cena2 = 10;
        d->in.n_dan2 = 2.3_d;
        EXPECT_EQ(d->tlacfis(), sent) << rate.text() << level;
        EXPECT_EQ(device->heard.contains("\x1b"
                                         "2    12.30"),
                  sent);
        if (!sent) {
            EXPECT_EQ(dialogs.take().last(), "Položka Práca nemá sadzbu DPH, ktorú pokladnica "
                                             "pozná; doklad sa nevytlačí.");
        }
    }
}

}  // namespace
}  // namespace ravik

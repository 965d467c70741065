/*
 * Runs the register driver through sales, refunds, invoice payments, cash movements, reports and
 * state queries against the played register in `device`. A test queues the expected commands with
 * their replies, calls the driver, then checks the exchange with served() and the user's messages
 * with dialogs.take(). The replies have to be queued first, because the driver sends and reads
 * inside the call, and its pauses on the desk's clock are what tick the device. Much of the
 * checking concerns late, broken or missing replies, where the result has to tell an operation
 * that failed from a document the register may have taken.
 */
#include "ekasa/fiskalpro.h"
#include "ekasa/receipt_settings.h"
#include "fiskalpro_desk.h"

#include <gmock/gmock.h>

namespace ravik {
namespace {

using testing::ElementsAre;
using Register = FiskalproRegister;

const QByteArray separator = "FTEXT" + QByteArray(42, '-');

// LocalCompanyTest comes first among the bases because the desk's constructor already writes to
// its settings and database. With the rates set here, the expected sales carry 20 % as FITEMV1, 10
// % as FITEMV2 and zero as FITEMV3.
class Fiskalpros : public LocalCompanyTest, public FiskalproDesk {
protected:
    Fiskalpros() : FiskalproDesk(static_cast<Workstation&>(*this)) {
        settings.set(dph1, Decimal(10));
        settings.set(dph2, Decimal(20));
    }

    /// Everything the register was sent was expected, and all that was expected came.
    void served() {
        EXPECT_THAT(device.faults, ElementsAre());
        EXPECT_EQ(device.waiting(), 0u);
    }

    // The price includes tax and the total is price times quantity, so a refund is made with a
    // negative quantity: -2 at 10 gives -20.
    static ReceiptLine line(const char* name, int quantity, Decimal price, Decimal rate,
                            const char* level, const char* unit = "ks") {
        return {.druh = name,
                .mnozstvo = quantity,
                .mer_jed = unit,
                .cenasdph = price,
                .stcenadph = price,
                .celkomsdph = price * quantity,
                .dan = rate,
                .dph_hlad = level};
    }
};

// The frame is two leading bytes, a two-byte length with the high byte first, the text, a check
// byte and a zero. The check byte is the XOR of the text alone: for FZREP, 46 ^ 5a ^ 52 ^ 45 ^ 50
// = 5b, and for FTCLOSED it happens to be 00. The leading bytes are 01 01, or 00 00 when
// lfiscalized is set. An empty text still gets a whole frame, with length and check byte 0.
TEST_F(Fiskalpros, FrameEachCommandWithItsLengthAndCheckByte) {
    Fiskalpro driver(inputs());
    const struct {
        QString text;
        bool fiscalized;
        QByteArray hex;
    } cases[] = {
        {"FZREP", false, "0101000546 5a52455 05b00"},
        {"FDCOPY", false, "01010006464443 4f50590700"},
        {"FTCLOSED", false, "01010008465443 4c4f5345440000"},
        {"FZREP", true, "0000000546 5a52455 05b00"},
        {"", false, "010100000000"},
    };
    for (const auto& c : cases) {
        driver.lfiscalized = c.fiscalized;
        // The spaces in the hex texts only group the digits and are removed before comparing.
        EXPECT_EQ(driver.frame(c.text).toHex(), QByteArray(c.hex).replace(' ', "")) << c.text;
    }
}

// With payuse set, the card payment adds FPAYCVSplatby and closes with FTCLOSED. Answer 16 means
// the terminal is still busy, so the driver sends FTCLOSED again until 17 comes, and then asks for
// the receipt's data with FTDOCINFO.
TEST_F(Fiskalpros, SellOverThreeRatesByCardThroughTheTerminal) {
    Fiskalpro driver(
        inputs({line("Práca", 1, 24, 20, "2", "hod"),
                // A blank level: the rate decides.
                line("Kniha", 2, Decimal::scaled(550, 2), 10, ""), line("Chlieb", 1, 3, 0, "0")}));
    driver.payuse = true;
    // The lines add up to 24 + 2 * 5.50 + 3 = 38, and the card pays the whole of it.
    driver.in.n_celkomsdph = 38;
    driver.in.n_karta = 38;
    // FITEMA carries the line's total, 11.00 for two books, and not the unit price. The literal
    // "Pr\xe1" "ca" is split because c and a are hex digits and would be read as part of the
    // escape.
    device.expect_batch({"FTUID*",
                         "FTOPEN0",
                         separator,
                         "FITEMA24.00",
                         "FITEMTPr\xe1"
                         "ca",
                         "FITEMUhod",
                         "FITEMQ1.000",
                         "FITEMV1",
                         "FITEMA11.00",
                         "FITEMTKniha",
                         "FITEMUks",
                         "FITEMQ2.000",
                         "FITEMV2",
                         "FITEMA3.00",
                         "FITEMTChlieb",
                         "FITEMUks",
                         "FITEMQ1.000",
                         "FITEMV3",
                         separator,
                         "FTOTA38.00",
                         "FPAYRPlatba kartou",
                         "FPAYI2",
                         "FPAYA38.00",
                         "FPAYCVSplatby",
                         "FTCLOSED"},
                        Register::answer(16));
    device.expect({"FTCLOSED", Register::answer(16)});
    device.expect({.command = "FTCLOSED", .reply = Register::answer(17), .delay = 2});
    device.expect({"FTDOCINFO", Register::information({"x", "y", "17", "OKP-1", "O-UID-1"})});
    ASSERT_TRUE(driver.tlacfis());
    served();
    EXPECT_EQ(driver.out.cdoklad, "17");
    EXPECT_EQ(driver.out.okp, "OKP-1");
    EXPECT_EQ(driver.out.uid, "O-UID-1");
    // The document's id joins the identifier the register was sent with the number it returned, so
    // here it ends in "_17".
    EXPECT_EQ(driver.id_dl, device.identifiers.value(0) + "_17");
    // The terminal's polls and the receipt's data came on the connection of the card payment.
    const auto& received = device.received;
    // The last four texts are the batch's own FTCLOSED, the two repeats and FTDOCINFO, so
    // comparing the fourth from the end with the last spans the whole wait.
    EXPECT_EQ(received[received.size() - 4].first, received.back().first);
    EXPECT_TRUE(std::ranges::any_of(progress.states, [](const Progress::State& s) {
        return s.running && s.text == "Prebieha platba platobnou kartou...";
    }));
    EXPECT_FALSE(progress.state().running);
    EXPECT_THAT(dialogs.take(), ElementsAre());
}

TEST_F(Fiskalpros, RefundWorkOutEachReceiptsCashAndForgetThePreviousResults) {
    Fiskalpro driver(inputs({line("Kniha", -1, 10, 10, "1")}));
    // CR and LF each become a space, so the text after the break stays inside the FITEMO command
    // and does not go out as an FZREP of its own.
    driver.in.uid_ret = "O-UID-1\r\nFZREP";
    driver.in.n_celkomsdph = -10;
    const QByteArrayList refund{
        "FTUID*",           "FTOPEN0",  separator,     "FITEMA-10.00",
        "FITEMTKniha",      "FITEMUks", "FITEMHV",     "FITEMOO-UID-1  FZREP",
        "FITEMQ-1.000",     "FITEMV2",  separator,     "FTOTA-10.00",
        "FPAYRHotovos\x9d", "FPAYI1",   "FPAYA-10.00", "FPAYE",
        "FTCLOSE",          "FTDOCINFO"};
    device.expect_batch(refund, Register::information({"", "", "18", "OKP-2", "O-UID-2"}));
    ASSERT_TRUE(driver.tlacfis());
    EXPECT_EQ(driver.out.uid, "O-UID-2");
    // The cash handed over is worked out for the receipt and not left in the inputs. A stored -10
    // would still be there when the same driver makes the next receipt, of -20.
    EXPECT_EQ(driver.in.n_prijate, Decimal());

    // The next receipt pays its own total; its information reply has the wrong shape, though the
    // register closed it: it stands, without the previous receipt's data.
    driver.in.n_celkomsdph = -20;
    driver.set_skv({line("Kniha", -2, 10, 10, "1")});
    QByteArrayList second = refund;
    // The first replacement changes the amounts in FITEMA, FTOTA and FPAYA, the second the
    // quantity in FITEMQ; the other commands contain neither text.
    for (QByteArray& command : second)
        command.replace("-10.00", "-20.00").replace("-1.000", "-2.000");
    // Four fields where five are due make the data unusable. The result is still true, because a
    // false one would invite the cashier to issue the receipt again.
    device.expect_batch(second, Register::information({"", "", "19", "OKP-3"}));
    EXPECT_TRUE(driver.tlacfis());
    served();
    EXPECT_EQ(driver.out.uid, "");
    EXPECT_EQ(driver.out.cdoklad, "");
    const QStringList told = dialogs.take();
    ASSERT_EQ(told.size(), 1);
    EXPECT_TRUE(told[0].startsWith("Pokladnica doklad zaevidovala, ale jeho údaje")) << told[0];
    // Each receipt has to draw a new identifier, even when one driver makes both.
    EXPECT_EQ(device.identifiers.size(), 2);
    EXPECT_NE(device.identifiers[0], device.identifiers[1]);
    // Two drivers made within one second draw different identifiers too.
    Fiskalpro one(inputs()), two(inputs());
    one.getuniqnumber();
    two.getuniqnumber();
    EXPECT_NE(one.uniqnumber, two.uniqnumber);
}

// The customer's text is split at its line breaks and after "Odberateľ:", which makes four FTEXT
// lines out of three. The reference "FITEM\n7" is flattened to "FITEM 7" in both places where it
// is sent.
TEST_F(Fiskalpros, PayAnInvoiceWithoutCuttingTheCustomerOrObeyingItsTexts) {
    Fiskalpro driver(inputs());
    driver.in.ctextdole = "Odberateľ: Novák s.r.o.\r\nHlavná 1\r\nBratislava";
    const QByteArrayList payment{"FTUID*",
                                 "FTOPEN10",
                                 "FTREFNRFITEM 7",
                                 "FITEMA80.00",
                                 "FITEMT\xc8. fakt\xfary  FITEM 7",
                                 "FTEXT\xdahrada fakt\xfary",
                                 "FITEMV5",
                                 "FTSIGNAL2",
                                 "FTEXTOdberate\xbe:",
                                 "FTEXTNov\xe1k s.r.o.",
                                 "FTEXTHlavn\xe1 1",
                                 "FTEXTBratislava",
                                 separator,
                                 "FTOTA80.00",
                                 "FPAYRHotovos\x9d",
                                 "FPAYI1",
                                 "FPAYA80.00",
                                 "FTCLOSE",
                                 "FTDOCINFO"};
    // The second round on the same driver would show any change the first one made to the inputs,
    // such as a customer text already cut up.
    for (int time = 0; time < 2; ++time) {
        device.expect_batch(payment, Register::information({"", "", "20", "OKP", "UID"}));
        // A reference holding a tag's name waits for its reply like any other.
        EXPECT_TRUE(driver.uhrada_fa("FITEM\n7", 80, {}));
        served();
    }
    EXPECT_EQ(driver.in.ctextdole, "Odberateľ: Novák s.r.o.\r\nHlavná 1\r\nBratislava");
    EXPECT_FALSE(driver.uhrada_fa("FA1", 0));
    EXPECT_THAT(dialogs.take(), ElementsAre("Chýba suma úhrady faktúry..."));
    // Two payments' worth of commands and no more shows that the zero sum was refused before
    // anything was sent.
    EXPECT_THAT(commands(), testing::SizeIs(2 * payment.size()));
}

// Operations without a receipt. vklad() and vyber() both take a positive sum, and vyber() turns it
// negative itself: 50 is sent as "-50.00", padded with spaces to ten characters.
TEST_F(Fiskalpros, PutInTakeOutReportAndCopyCommandByCommand) {
    Fiskalpro driver(inputs());
    device.expect_batch({"FTUID*", "FTOPEN20", "FTSIGNAL2", "FTEXTVklad", "FTOTA25.00",
                         "FPAYRHotovost", "FPAYI1", "FPAYA25.00", "FTCLOSE"},
                        Register::answer(6));
    EXPECT_TRUE(driver.vklad(25));
    device.expect_batch({"FTUID*", "FTOPEN21", "FTSIGNAL2",
                         "FTEXTV\xfd"
                         "ber",
                         "FTOTA    -50.00", "FPAYRHotovost", "FPAYI1", "FPAYA    -50.00",
                         "FTCLOSE"},
                        Register::answer(6));
    EXPECT_TRUE(driver.vyber(50));
    device.expect({"FXREPF", Register::answer(6)});
    EXPECT_TRUE(driver.x_duzaver());
    device.expect({"FDCOPY", Register::answer(6)});
    EXPECT_TRUE(driver.kopia_doklad());
    // A report for a period takes three commands in this order: FTCLUIDXINT, then the first day
    // with FXREPF and the last with FXREPT, dates written as year, month, day without separators.
    device.expect({"FTCLUIDXINT", Register::answer(6)});
    device.expect({"FXREPF20260301", Register::answer(6)});
    device.expect({"FXREPT20260309", Register::answer(6)});
    EXPECT_TRUE(driver.x_iuzaver(QDate(2026, 3, 1), QDate(2026, 3, 9)));
    // No reply is queued for the drawer command, and the call succeeds all the same.
    device.expect({"FTSIGNAL2"});
    EXPECT_TRUE(driver.otvor_zasuvku());
    EXPECT_THAT(dialogs.take(), ElementsAre());
    // Code 14 is a refusal: its text with the code in brackets goes to the user and to
    // fispro_response, and the raw reply goes to the log file.
    device.expect({"FZREP", Register::answer(14)});
    EXPECT_FALSE(driver.z_duzaver());
    served();
    EXPECT_THAT(dialogs.take(),
                ElementsAre("Je možné urobiť len jednu Z-uzávierku v jeden deň (14)"));
    EXPECT_EQ(driver.fispro_response, "Je možné urobiť len jednu Z-uzávierku v jeden deň (14)");
    EXPECT_EQ(logs.read("fisproresch.txt"), Register::answer(14));
}

TEST_F(Fiskalpros, ReadAReplyWholeAndNeverTakeALateOneForTheNextCommands) {
    Fiskalpro driver(inputs());
    driver.winsock_maxreadtime = 2;
    // The reply comes in two pieces and has a 0x05 ahead of the 0x06; neither makes it a failure.
    device.expect(
        {.command = "FDCOPY", .reply = QByteArray("\x02\x05\x06\x04"), .delay = 3, .pieces = 2});
    EXPECT_TRUE(driver.kopia_doklad());
    // No 0x04 yet: the reader waits for the rest, as long as something keeps coming.
    device.expect(
        {.command = "FXREPF", .reply = "\x02" + QByteArray(8, ' ') + "\x06\x04", .pieces = 5});
    EXPECT_TRUE(driver.x_duzaver());

    // The delay outlasts the read limit, so the driver gives up and drops the connection. The
    // FZREP that follows must get its own answer 6 and not the late 14.
    device.expect({.command = "FXREPF", .reply = Register::answer(14), .delay = 40});
    EXPECT_FALSE(driver.x_duzaver());
    EXPECT_EQ(driver.winsock_stav, 0);
    device.expect({"FZREP", Register::answer(6)});
    EXPECT_TRUE(driver.z_duzaver());
    // Fifty ticks, more than the delay of 40, give the late reply time to fall due; it must add no
    // second message.
    for (int tick = 0; tick < 50; ++tick)
        device.tick();
    // A failure says so even when the register said nothing.
    const QString silent = "Pokladnica neodpovedala na príkaz %1, operácia sa neuskutočnila.";
    EXPECT_THAT(dialogs.take(), ElementsAre(silent.arg("FXREPF")));

    // A reply without its frame, a connection hung up and plain silence are treated alike: the
    // call fails, the connection is dropped and the user is told there was no answer.
    const struct {
        QByteArray reply;
        bool hang_up;
        bool silent;
    } broken[] = {{"\x06", false, false}, {{}, true, false}, {{}, false, true}};
    for (const auto& b : broken) {
        device.expect(
            {.command = "FZREP", .reply = b.reply, .hang_up = b.hang_up, .silent = b.silent});
        EXPECT_FALSE(driver.z_duzaver());
        EXPECT_EQ(driver.winsock_stav, 0);
        EXPECT_THAT(dialogs.take(), ElementsAre(silent.arg("FZREP")));
    }
    served();
    // One connection for each of the seven commands sent: two good ones, the late one, the FZREP
    // after it and the three broken ones.
    EXPECT_EQ(device.connections(), 7);
}

// Item lines normally go out without waiting, but after thirty of them the driver waits for an
// answer before going on. Eight lines of five commands make 40, so the wait falls on the first
// command of the seventh line.
TEST_F(Fiskalpros, WaitForAReplyAfterThirtyItemLines) {
    Skv skv;
    for (int i = 0; i < 8; ++i)
        skv.push_back(line("Vec", 1, 1, 20, "2"));
    Fiskalpro driver(inputs(skv));
    driver.in.n_celkomsdph = 8;
    QByteArrayList batch{"FTUID*", "FTOPEN0", separator};
    for (int i = 0; i < 8; ++i)
        batch << "FITEMA1.00"
              << "FITEMTVec"
              << "FITEMUks"
              << "FITEMQ1.000"
              << "FITEMV1";
    batch << separator << "FTOTA8.00"
          << "FPAYRHotovos\x9d"
          << "FPAYI1"
          << "FPAYA8.00"
          << "FPAYE"
          << "FTCLOSE"
          << "FTDOCINFO";
    // The first 33 entries are the three opening commands and thirty item lines. Entry 33 is
    // expected separately because it needs an answer, and the rest starts at 34.
    device.expect_batch(batch.mid(0, 3 + 30), {});
    device.expect({"FITEMA1.00", Register::answer(6)});  // The 31st item line.
    device.expect_batch(batch.mid(3 + 31), Register::information({"", "", "1", "O", "U"}));
    EXPECT_TRUE(driver.tlacfis());
    served();
}

// Three endings of a terminal payment: silence after a 16 fails with advice to check the payment,
// 18 is a refusal by the terminal, and 17 on the first try counts as paid without any repeat of
// FTCLOSED.
TEST_F(Fiskalpros, EndATerminalWaitThatFailsOrIsDeclined) {
    Fiskalpro driver(inputs());
    driver.payuse = true;
    driver.winsock_maxreadtime = 1;
    const QByteArrayList card{"FTUID*",
                              "FTOPEN10",
                              "FTREFNRFA1",
                              "FITEMA5.00",
                              "FITEMT\xc8. fakt\xfary  FA1",
                              "FTEXT\xdahrada fakt\xfary",
                              "FITEMV5",
                              "FTSIGNAL2",
                              separator,
                              "FTOTA5.00",
                              "FPAYRPlatba kartou",
                              "FPAYI2",
                              "FPAYA5.00",
                              "FPAYCVSplatby",
                              "FTCLOSED"};
    device.expect_batch(card, Register::answer(16));
    device.expect({.command = "FTCLOSED", .silent = true});
    EXPECT_FALSE(driver.uhrada_fa("FA1", 5, "K"));
    EXPECT_THAT(dialogs.take(), ElementsAre("Platobný terminál neoznámil výsledok platby. "
                                            "Skontrolujte platbu na termináli a v pokladnici."));
    EXPECT_FALSE(progress.state().running);

    device.expect_batch(card, Register::answer(18));
    EXPECT_FALSE(driver.uhrada_fa("FA1", 5, "K"));
    served();
    // Read from `messages` before take(), which returns the texts without their timeouts.
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text, "Platba kartou bola zamietnutá...");
    EXPECT_EQ(dialogs.messages[0].timeout, std::chrono::seconds(3));
    dialogs.take();

    // Accepted, but the receipt's data cannot be read: the money was taken, so it counts.
    device.expect_batch(card, Register::answer(17));
    device.expect({"FTDOCINFO", Register::information({"", "", "5"})});
    EXPECT_TRUE(driver.uhrada_fa("FA1", 5, "K"));
    served();
    EXPECT_EQ(driver.out.cdoklad, "");
    EXPECT_THAT(dialogs.take().join('|').toStdString(),
                testing::StartsWith("Pokladnica doklad zaevidovala, ale jeho údaje"));
}

// The state reply is split at backslashes into status, days left, end of validity, an identifier,
// the model, a further field and the free space. The daily figures use semicolons instead, and
// their fields are picked by position.
TEST_F(Fiskalpros, ReadTheStateAndTheDaysFigures) {
    Fiskalpro driver(inputs());
    const auto state = [](const QByteArray& status) {
        return "\x02\x06S" + status + "\\120\\2027-01-31\\SK2020123456\\FP-500\\3\\75%" +
               QByteArray(20, ' ') + "\x04";
    };
    const struct {
        QByteArray status;
        QString text;
    } states[] = {{"-1", "Neaktívny mód eKasy"},
                  {"10", "CHDÚ je plné"},
                  {"7", "OK, bude končiť "
                        "platnosť certifikátu"}};
    for (const auto& s : states) {
        device.expect({"FTEKASASTATE", state(s.status)});
        Ekasa ekasa;
        ASSERT_TRUE(driver.getstate(ekasa));
        EXPECT_EQ(ekasa.cstatus, s.text);
        EXPECT_EQ(ekasa.certdays, "120");
        EXPECT_EQ(ekasa.certvalidto, "2027-01-31");
        EXPECT_EQ(ekasa.model, "FP-500");
        // Only the first three characters are compared, because the field is followed by padding
        // before the closing 0x04.
        EXPECT_EQ(ekasa.chdufree.left(3), "75%");
    }

    driver.llenzasuvka = false;
    driver.ltermnoclear = false;
    // The four fields are the number and sum of deposits, then the number and sum of withdrawals.
    // The literal is split after \x06 because the digit behind it would be read as part of the
    // escape.
    device.expect({"FRMONEYIO", "\x02\x06"
                                "2;150.00;1;-40.00\x04"});
    device.expect({"FRMONEYIX0", "\x02\x06"
                                 "310.50\x04"});
    device.expect({"FRMONEYIX1", "\x02\x06"
                                 "99.00\x04"});
    device.expect({"FRMONEYIX2", "\x02\x06"
                                 "5.00\x04"});
    // The name of the last report is the first field, the number of documents the fifth (12) and
    // the invoices the tenth (80.00).
    device.expect({"FTGETLASTZDATA", "\x02\x06"
                                     "Z0042;x;x;x;12;530.00;-20.00;x;x;80.00;" +
                                         QByteArray(20, ' ') + "\x04"});
    EXPECT_TRUE(driver.x_datastate());
    EXPECT_EQ(driver.x_cvklad, Decimal(2));
    EXPECT_EQ(driver.x.x_vklad, Decimal(150));
    EXPECT_EQ(driver.x.x_vyber, Decimal(-40));
    EXPECT_EQ(driver.x.x_hot, Decimal::scaled(31050, 2));
    EXPECT_EQ(driver.x.x_karta, Decimal(99));
    EXPECT_EQ(driver.x_lastzreport, "Z0042");
    EXPECT_EQ(driver.x.x_doklady, Decimal(12));
    EXPECT_EQ(driver.x.x_faktury, Decimal(80));
    EXPECT_FALSE(driver.ltermnoclear);
    EXPECT_FALSE(progress.state().running);

    // A register that stops answering: what was not read is 0, and the answer is false.
    driver.winsock_maxreadtime = 1;
    device.expect({"FRMONEYIO", "\x02\x06"
                                "1;10.00;0;0\x04"});
    device.expect({.command = "FRMONEYIX0", .silent = true});
    // The run stops at the first missing reply. What was read before it stays, and the rest is 0
    // or empty, so the 310.50 of the previous run must not show through.
    EXPECT_FALSE(driver.x_datastate());
    served();
    EXPECT_EQ(driver.x.x_vklad, Decimal(10));
    EXPECT_EQ(driver.x.x_hot, Decimal());
    EXPECT_EQ(driver.x.x_trzba, Decimal());
    EXPECT_EQ(driver.x_lastzreport, "");
    EXPECT_THAT(dialogs.take(),
                ElementsAre("Pokladnica neodpovedala na príkaz FRMONEYIX0, operácia sa "
                            "neuskutočnila."));

    // A register that answers once and then cannot be reached: no reply is no reply, whatever
    // the request before it got.
    device.expect({.command = "FRMONEYIO",
                   .reply = "\x02\x06"
                            "1;10.00;0;0\x04",
                   .then_gone = true});
    EXPECT_FALSE(driver.x_datastate());
    served();
    EXPECT_EQ(driver.x.x_vklad, Decimal(10));
    // The next request finds no connection at all, which has its own message, different from that
    // of a register that is connected but silent.
    EXPECT_THAT(dialogs.take(), ElementsAre("FiskalPro nie je pripojený..."));
}

TEST_F(Fiskalpros, TestTheConnectionAndInstallNothing) {
    Fiskalpro driver(inputs());
    EXPECT_TRUE(driver.winsock_pripoj(true));
    // This needs a port on which nothing listens, and the test relies on port 1 being such a one.
    driver.fispro_tcpport = 1;
    EXPECT_FALSE(driver.winsock_pripoj(true));
    EXPECT_FALSE(driver.installocx());
    const QStringList told = dialogs.take();
    ASSERT_EQ(told.size(), 3);
    EXPECT_EQ(told[0], "FiskalPro je pripojený...");
    EXPECT_EQ(told[1], "FiskalPro nie je pripojený...");
    EXPECT_THAT(told[2].toStdString(), testing::HasSubstr("nič sa neinštaluje"));
    EXPECT_THAT(dialogs.notices, ElementsAre("Test komunikácie...", "Test komunikácie..."));
    EXPECT_EQ(device.waiting(), 0u);
}

TEST_F(Fiskalpros, RefuseAStateOrAFigureThatIsNoNumberByName) {
    Fiskalpro driver(inputs());
    // Fifty nines are more than the number can hold, so the state must be refused and not cut to
    // something that fits.
    const QByteArray oversized(50, '9');
    device.expect({"FTEKASASTATE", "\x02\x06" + oversized + "\\" + QByteArray(50, ' ') + "\x04"});
    Ekasa state;
    EXPECT_FALSE(driver.getstate(state));
    const QStringList told = dialogs.take();
    ASSERT_EQ(told.size(), 1);
    EXPECT_TRUE(told[0].startsWith("Pokladnica vrátila neplatnú hodnotu v poli „Stav eKasy“"))
        << told[0].toStdString();
    // A figure is a number whole, not the digits it begins with.
    for (const QByteArray& figure : {oversized, QByteArray("1e30"), QByteArray("1.00x")}) {
        device.expect({"FRMONEYIO", "\x02\x06"
                                    "1;" +
                                        figure + ";0;0\x04"});
        EXPECT_FALSE(driver.x_datastate());
        served();
        const QStringList refused = dialogs.take();
        ASSERT_EQ(refused.size(), 1);
        EXPECT_TRUE(
            refused[0].startsWith("Pokladnica vrátila neplatnú hodnotu v poli „FRMONEYIO 2“"))
            << refused[0].toStdString();
    }
}

// Silence at FTCLOSE is different from silence elsewhere: the register may have closed the
// document before it fell silent. The message therefore says the outcome is unknown, where the
// usual one says the operation did not take place, and a second payment could otherwise be taken
// for the same sale.
TEST_F(Fiskalpros, SayThatAReceiptsStateIsUnknownWhenItsClosingGetsNoReply) {
    Fiskalpro driver(inputs({line("Kniha", 1, 10, 10, "1")}));
    driver.in.n_celkomsdph = 10;
    driver.winsock_maxreadtime = 1;
    const QByteArrayList receipt{"FTUID*",
                                 "FTOPEN0",
                                 "FTEXT" + QByteArray(42, '-'),
                                 "FITEMA10.00",
                                 "FITEMTKniha",
                                 "FITEMUks",
                                 "FITEMQ1.000",
                                 "FITEMV2",
                                 separator,
                                 "FTOTA10.00",
                                 "FPAYRHotovos\x9d",
                                 "FPAYI1",
                                 "FPAYA10.00",
                                 "FPAYE"};
    // Item and text lines get no reply here, while the other commands are each answered with 6.
    // The wait is thus broken at FTCLOSE and at nothing before it.
    for (const QByteArray& command : receipt)
        device.expect({command, command.startsWith("FITEM") || command.startsWith("FTEXT")
                                    ? QByteArray()
                                    : Register::answer(6)});
    device.expect({.command = "FTCLOSE", .silent = true});
    EXPECT_FALSE(driver.tlacfis());
    served();
    EXPECT_THAT(dialogs.take(),
                ElementsAre("Pokladnica neodpovedala na uzavretie dokladu, nie je známe, či doklad "
                            "zaevidovala. Skontrolujte posledný doklad v pokladnici skôr, než "
                            "budete platbu prijímať znova."));
}

// The length in a frame has two bytes and so reaches 65,535 at most. A reply of 70,000 spaces is
// beyond that and is treated as no answer, though it ends properly; one of 60,000 is read whole.
TEST_F(Fiskalpros, TakeNoReplyLongerThanAFrameCanBe) {
    Fiskalpro driver(inputs());
    device.expect({"FZREP", "\x02" + QByteArray(70'000, ' ') + "\x06\x04"});
    EXPECT_FALSE(driver.z_duzaver());
    device.expect({"FZREP", "\x02" + QByteArray(60'000, ' ') + "\x06\x04"});
    EXPECT_TRUE(driver.z_duzaver());
    served();
    EXPECT_THAT(dialogs.take(),
                ElementsAre("Pokladnica neodpovedala na príkaz FZREP, operácia sa neuskutočnila."));
}

// The sum is checked in two places that must agree: the operation offered to the window and the
// driver's own vklad() and vyber(). Zero and negative sums are both refused; a negative withdrawal
// would otherwise change sign and go out as a positive amount.
TEST_F(Fiskalpros, RefuseADepositOrWithdrawalOfNothingBeforeSendingIt) {
    const RegisterOperations offered = Fiskalpro::operations();
    const struct {
        const char* caption;
        Decimal suma;
        const char* told;
    } cases[] = {
        {"Vklad", 0, "Suma musí byť väčšia ako nula, vklad sa neuskutočnil."},
        {"Vklad", -5, "Suma musí byť väčšia ako nula, vklad sa neuskutočnil."},
        {"Výber", -20, "Suma musí byť väčšia ako nula, výber sa neuskutočnil."},
        {"Výber", 0, "Suma musí byť väčšia ako nula, výber sa neuskutočnil."},
    };
    for (const auto& c : cases) {
        const auto operation =
            std::ranges::find(offered, QString(c.caption), &RegisterOperation::caption);
        ASSERT_NE(operation, offered.end());
        Fiskalpro driver(inputs());
        OperationInputs given{.suma = c.suma};
        EXPECT_FALSE(operation->run(driver, context, given)) << c.caption;
        // A caller that goes past the window meets the same refusal.
        EXPECT_FALSE(QString(c.caption) == "Vklad" ? driver.vklad(c.suma) : driver.vyber(c.suma));
        // One text comes from the operation and the same one from the direct call.
        EXPECT_THAT(dialogs.take(), ElementsAre(c.told, c.told));
    }
    // No connection was even opened, so the refusal does not depend on the register being
    // reachable.
    EXPECT_EQ(device.connections(), 0);
    EXPECT_TRUE(device.received.empty());
}

}  // namespace
}  // namespace ravik

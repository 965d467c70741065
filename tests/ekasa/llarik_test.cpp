/*
 * Runs the Llarik driver against a scripted agent that trades files with it in a temporary folder,
 * and compares request bytes and the effects of replies. A test queues an expected request and its
 * answer with agent.expect and calls an operation; the driver's pauses on the test clock then tick
 * the agent until it answers. The outcome is read from the return value, the driver's fields, the
 * dialogs shown and the files left behind. Dated requests take their time from that clock, so a
 * test that sends several of them puts it back to 09:30 in between.
 */
#include "ekasa/llarik.h"
#include "register_fixture.h"
#include "schema/environment.h"

#include <gmock/gmock.h>
#include <sys/stat.h>

namespace ravik {
namespace {

using testing::ElementsAre;

// The order of the bases matters: LocalCompanyTest builds the workstation whose settings and
// database the RegisterDesk constructor then fills.
class Llariks : public LocalCompanyTest, public RegisterDesk {
protected:
    Llariks() : RegisterDesk(static_cast<Workstation&>(*this)) {}

    // Built after both bases, because inputs() reads the register's row that RegisterDesk has
    // stored by then. A test that changes that row builds another driver afterwards.
    Llarik driver{inputs()};
};

// One driver sends two receipts and a copy. The second receipt must go out with an empty
// PARAGON_NUMBER, carrying neither the 77 set for the first nor the 17 given in reply, while the
// copy must name 18, the number of the latest receipt.
TEST_F(Llariks, SendsAReceiptAndNeverRepeatsTheNumberThatTheRegisterGave) {
    set_register({{s_kasy::polia_tl, "TSE"}, {s_kasy::pata1, "Ďakujeme"}});
    FiskInputs lines = inputs();
    // An item goes out with its line total, not its unit price: 2 x 1.50 gives 3.00. The returned
    // piece has its quantity written as 1.00 and the sign moved to the amount, -5.00, so the
    // receipt comes to 3 - 5 = -2. In the texts a semicolon becomes a blank and a quotation mark
    // is dropped, since a semicolon would start a new field.
    lines.skv = {{.sklcis = "123",
                  .druh = "Kábel; \"HDMI\"",
                  .dopl_text = "2 m",
                  .mnozstvo = 2,
                  .mer_jed = "ks",
                  .cenasdph = Decimal::scaled(150, 2),
                  .dan = 20,
                  .jkpov = "8590000000012"},
                 {.druh = "Vrátenie", .mnozstvo = -1, .mer_jed = "k;s", .cenasdph = 5, .dan = 20}};
    Llarik receipts{lines};
    receipts.in.n_celkomsdph = -2;
    // The -2.00 includes 20 % tax: 2 / 1.2 = 1.67 is the base and 0.33 the tax, both negative
    // here.
    receipts.in.n_cena2 = Decimal::scaled(-167, 2);
    receipts.in.n_dan2 = Decimal::scaled(-33, 2);
    receipts.in.n_prijate = -2;
    // With uid_ret the returned item goes out as type V and ends with this reference; without it,
    // as in the second receipt below, it is VO with an empty last field.
    receipts.in.uid_ret = "O-REF-1";
    receipts.in.paragon = "77";
    // Reaches the agent as COPIES;1. The PRINT_RECEIPT request further down has no COPIES line at
    // all.
    receipts.in.ncopies = 2;
    // Expected bytes are windows-1250. A hex escape swallows every hex digit after it, so a
    // literal is split where the next letter is one of a to f: "K\xe1" stands apart from "bel",
    // while "Vr\xe1tenie" can stay whole.
    const QByteArray body =
        "\r\nAMOUNT;-2.00\r\nCREATE_DATE;2026-03-10T09:30:00\r\nISSUE_DATE;2026-03-10T09:30:00\r\n"
        "TYPE;PD\r\nPARAGON_NUMBER;%1\r\nTAX_BASE_BASIC;-1.67\r\nBASIC_VAT_AMOUNT;-0.33\r\n"
        "TAX_BASE_REDUCED;0.00\r\nREDUCED_VAT_AMOUNT;0.00\r\nTAX_FREE_AMOUNT;0.00\r\n"
        "CASH_AMOUNT;-2.00\r\nCARD_AMOUNT;0.00\r\nVOUCHER_AMOUNT;0.00\r\nEXPENSE_AMOUNT;0.00\r\n"
        "ITEM;K;K\xe1"
        "bel  HDMI 2 m;20;2.00;3.00;ks;\r\n"
        "ITEM-AFTER;123               8590000000012\r\n"
        "ITEM;%2;Vr\xe1tenie ;20;1.00;-5.00;k s;%3\r\n"
        "ITEM-AFTER;                               \r\n"
        "ADDCS-PAY; \r\nADDCS-PAY;                 \xcf"
        "akujeme                \r\nADDCS-PAY; \r\n";
    // Fills the three places that differ between the requests. It works on a copy of the body
    // because QByteArray::replace changes the array it is called on.
    const auto request = [&](const QByteArray& job, const QByteArray& number,
                             const QByteArray& type, const QByteArray& reference) {
        return head(job) +
               QByteArray(body).replace("%1", number).replace("%2", type).replace("%3", reference);
    };
    agent.expect({request("REGISTER_RECEIPT", "77", "V", "O-REF-1") + "\r\nCOPIES;1\r\n",
                  "OK\r\nUID;O-UID-1\r\nOKP;ab-cd\r\nNUMBER;17\r\n"});
    ASSERT_TRUE(receipts.tlacfis()) << agent.received().back().toStdString();
    EXPECT_EQ(receipts.out.uid, "O-UID-1");
    EXPECT_EQ(receipts.out.okp, "ab-cd");
    EXPECT_EQ(receipts.out.cdoklad, "17");

    // The clock stood still while the agent served: each tick is one pause of the driver.
    clock.moment = DateTime(QDate(2026, 3, 10), QTime(9, 30));
    receipts.in.uid_ret.clear();
    // This reply ends its lines with a bare line feed, and its number must be found all the same
    // for the copy to name 18.
    agent.expect(
        {request("REGISTER_RECEIPT", "", "VO", "") + "\r\nCOPIES;1\r\n", "OK\nNUMBER;18\n"});
    ASSERT_TRUE(receipts.tlacfis());
    clock.moment = DateTime(QDate(2026, 3, 10), QTime(9, 30));
    agent.expect({request("PRINT_RECEIPT", "18", "VO", ""), "OK\r\n"});
    ASSERT_TRUE(receipts.kopia_doklad());
    EXPECT_EQ(agent.waiting(), 0u);
    EXPECT_THAT(dialogs.take(), ElementsAre());
    // The request kept in the exchange folder is the last one sent, with its password field
    // emptied.
    EXPECT_EQ(exchange.read("vymenareq.csv"),
              QByteArray(request("PRINT_RECEIPT", "18", "VO", "")).replace(";tajn\xe9", ";"));
}

// A discount of 10 % on 10.00 is 1.00 and leaves 9.00 to pay, of which 9 / 1.2 = 7.50 is the tax
// base and 1.50 the tax. AMOUNT and CASH_AMOUNT carry the reduced 9.00; the full price and the
// discount appear only as printed text.
TEST_F(Llariks, WritesTheDocumentsDiscountUnderTheItems) {
    driver.in.n_celkomsdph = 9;
    driver.in.n_cena2 = Decimal::scaled(750, 2);
    driver.in.n_dan2 = Decimal::scaled(150, 2);
    driver.in.n_prijate = 9;
    driver.in.n_zlavaperc = 10;
    driver.in.n_zlavasdph = 1;
    driver.in.n_celkombezzlsdph = 10;
    // No items are set, so the discount's text lines follow the amounts directly. The discount is
    // printed with a minus although n_zlavasdph is positive.
    agent.expect({head("REGISTER_RECEIPT") +
                      "\r\nAMOUNT;9.00\r\nCREATE_DATE;2026-03-10T09:30:00\r\n"
                      "ISSUE_DATE;2026-03-10T09:30:00\r\nTYPE;PD\r\nPARAGON_NUMBER;\r\n"
                      "TAX_BASE_BASIC;7.50\r\nBASIC_VAT_AMOUNT;1.50\r\nTAX_BASE_REDUCED;0.00\r\n"
                      "REDUCED_VAT_AMOUNT;0.00\r\nTAX_FREE_AMOUNT;0.00\r\nCASH_AMOUNT;9.00\r\n"
                      "CARD_AMOUNT;0.00\r\nVOUCHER_AMOUNT;0.00\r\nEXPENSE_AMOUNT;0.00\r\n"
                      "ADDCS-ITEMS;Celkom bez z\xbe"
                      "avy                    10.00\r\n"
                      "ADDCS-ITEMS;Z\xbe"
                      "ava na doklad 10%            -1.00\r\n"
                      "ADDCS-ITEMS;" +
                      QByteArray(40, '-') + "\r\n",
                  "OK\r\n"});
    EXPECT_TRUE(driver.tlacfis()) << agent.received().back().toStdString();
}

TEST_F(Llariks, ComposesTheRegistersOtherRequests) {
    oapp.cuzivatel = "Jana Malá";
    Llarik named{inputs()};
    const QByteArray at = "CREATE_DATE;2026-03-10T09:30:00\r\nISSUE_DATE;2026-03-10T09:30:00\r\n";
    // Each operation is paired with what must follow the request's head. Money taken out is passed
    // as a positive 20 and must be sent as -20.00, with the type VY in place of VK.
    const struct {
        std::function<bool()> operation;
        QByteArray request;
    } cases[] = {
        {[&] { return named.vklad(100); }, "\r\nAMOUNT;100.00\r\n" + at + "TYPE;VK"},
        {[&] { return named.vyber(20); }, "\r\nAMOUNT;-20.00\r\n" + at + "TYPE;VY"},
        {[&] { return named.otvor_zasuvku(); }, "OPEN_DRAWER\r\nPIN;2"},
        {[&] { return named.z_duzaver(); }, "CLOSURE_REPORT\r\nTYPE;Z\r\nCREATED-BY;Jana Mal\xe1"},
        {[&] { return named.test_pripojenia(); }, "DEVICE_STATUS"},
        {[&] { return named.print_content(); },
         "PRINT_CONTENT\r\nADD-TEXT;text to print\r\nCUT;10"},
    };
    for (const auto& [operation, request] : cases) {
        // A request that begins with a line break is the body of a REGISTER_RECEIPT job. The
        // others begin with their own job name, so the head is left open after "JOB;" for it.
        const QByteArray job = request.startsWith("\r\n") ? "REGISTER_RECEIPT" : "";
        agent.expect({head(job) + request, "OK\r\n"});
        clock.moment = DateTime(QDate(2026, 3, 10), QTime(9, 30));
        EXPECT_TRUE(operation()) << request.constData();
    }
    EXPECT_EQ(agent.waiting(), 0u);
    // The messages of all six operations are collected here, so this also proves that only the
    // connection test reports its success.
    EXPECT_THAT(dialogs.take(), ElementsAre("eKasa LLarik je pripojená..."));
}

// A semicolon separates fields and a line end separates lines, so either one inside a value would
// alter the request's structure. Each becomes one blank and the ends are trimmed: " FA;7\r\n8 "
// turns into "FA 7  8", with two blanks for the two characters of the line end.
TEST_F(Llariks, NoValueOfAPaymentAddsFieldsOrLinesToItsRequest) {
    FiskInputs paying = inputs();
    paying.partner = Record{{partner::nazov, "Novák; syn"}, {partner::adresa, "Hlavná 1\r\nbyt 2"},
                            {partner::psc, "811;01"},       {partner::mesto, "Bratislava\n"},
                            {partner::ico, "123;4"},        {partner::drc, "SK\r1"}};
    Llarik customer{paying};
    // This text has no place in the expected request, so a payment must go out without it.
    customer.in.ctextdole = "Odberateľ: Novák; syn";
    agent.expect(
        {head("REGISTER_RECEIPT") +
             "\r\nAMOUNT;12.00\r\nCARD_AMOUNT;12.00\r\nINVOICE_NUMBER;FA 7  8\r\n"
             "CUS-ADR;811 01;Bratislava;Hlavn\xe1 1  byt 2;;\r\nCUS-IC_DPH;SK 1\r\n"
             "CUS-ICO;123 4\r\nCUS-NAME;Nov\xe1k  syn\r\nCREATE_DATE;2026-03-10T09:30:00\r\n"
             "ISSUE_DATE;2026-03-10T09:30:00\r\nTYPE;UF",
         "OK\r\n"});
    // "K" makes it a card payment, which is why CARD_AMOUNT repeats the whole 12.00.
    EXPECT_TRUE(customer.uhrada_fa(" FA;7\r\n8 ", 12, "K"));
    EXPECT_EQ(agent.waiting(), 0u);
    EXPECT_THAT(dialogs.take(), ElementsAre());
}

// The expected text shows the unit price in each line and the sum only at the end: 2 x 1.50 +
// 12.50 = 15.50. A name too long for its column is cut, here before "notebook", so that the
// figures stay aligned.
TEST_F(Llariks, PrintsANonFiscalReceiptAndClearsWhatTheAgentLeftBehind) {
    settings.set(f_nazov, " Servis s.r.o. ");
    FiskInputs printing = inputs();
    // The blank after the number must be trimmed, as must those around the company's name above;
    // otherwise two blanks would stand before the date.
    printing.doklad = "000123 ";
    printing.skvnonfis = {{"Napájací adaptér 19 V pre notebook", 2, Decimal::scaled(150, 2)},
                          {"Práca", 1, Decimal::scaled(1250, 2)}};
    Llarik nonfiscal{printing};
    const QByteArray dashes(40, '-');
    const QByteArray request = head("PRINT_CONTENT") + "\r\nADD-TEXT;" + dashes +
                               "\r\nADD-TEXT;           NEFISKALNY DOKLAD\r\nADD-TEXT;" + dashes +
                               "\r\nADD-TEXT; \r\nADD-TEXT;Servis s.r.o.\r\n"
                               "ADD-TEXT;DOKLAD c. 000123 10.03.2026 09:30:00\r\nADD-TEXT;\r\n"
                               "ADD-TEXT;" +
                               dashes +
                               "\r\nADD-TEXT;Nap\xe1jac\xed adapt\xe9r 19 V pre   2.0     1.50\r\n"
                               "ADD-TEXT;Pr\xe1"
                               "ca                       1.0    12.50\r\n"
                               "ADD-TEXT;" +
                               dashes +
                               "\r\nADD-TEXT;Cena celkom                        15.50\r\n"
                               "ADD-TEXT;\r\nADD-TEXT;\r\n\r\nCUT;2";
    agent.expect({request, "OK\r\n"});
    // Leftovers whose names begin with "vstup", with different endings. Printing must remove both,
    // although neither is the vstup.csv that the driver itself writes.
    exchange.write("vstup-1.csv", "left by the agent");
    exchange.write("vstup-old.txt", "and this");
    EXPECT_TRUE(nonfiscal.tlacnonfiskal()) << agent.received().back().toStdString();
    EXPECT_FALSE(QFile::exists(exchange / "vstup-1.csv"));
    EXPECT_FALSE(QFile::exists(exchange / "vstup-old.txt"));
    EXPECT_THAT(dialogs.take(), ElementsAre());
}

// The reply mixes both kinds of line end and its last line has none, so WITHDRAWAL is read up to
// the end of the text.
TEST_F(Llariks, ReadsTheDaysFiguresWhateverTheLineEnds) {
    oapp.cuzivatel = "Jana";
    // The figures come from a closure request of type X with NOPRINT;1. It holds no date, so the
    // second request below matches without putting the clock back.
    agent.expect({head("CLOSURE_REPORT") + "\r\nTYPE;X\r\nCREATED-BY;Jana\r\nNOPRINT;1",
                  "OK\r\nTOTAL_POSITIVE;500.00\r\nTOTAL_NEGATIVE;-20.00\r\nCOUNT;7\r\n"
                  "INVOICE;50.00\nCARD;100.00\r\nVOUCHER;30.00\r\nINITIAL;10.00\r\n"
                  "BALANCE;360.00\r\nDEPOSIT;5.00\r\nWITHDRAWAL;2.50"});
    ASSERT_TRUE(driver.x_datastate());
    EXPECT_EQ(driver.x.x_refund, Decimal(-20));
    EXPECT_EQ(driver.x.x_doklady, Decimal(7));
    EXPECT_EQ(driver.x.x_faktury, Decimal(50));
    EXPECT_EQ(driver.x.x_zasuvka_ks, Decimal(360));
    EXPECT_EQ(driver.x.x_vyber, Decimal::scaled(250, 2));
    // TOTAL_NEGATIVE arrives with its minus and is therefore added, while card and voucher
    // payments are taken off. Invoices, the initial amount, the deposit and the withdrawal do not
    // enter this figure.
    EXPECT_EQ(driver.x.x_hot, Decimal(350));  // 500 - 20 - 100 - 30

    // A figure that does not read fails the whole, rather than passing as nothing.
    agent.expect({head("CLOSURE_REPORT") + "\r\nTYPE;X\r\nCREATED-BY;Jana\r\nNOPRINT;1",
                  "OK\r\nTOTAL_POSITIVE;500,00 EUR\r\nCOUNT;7"});
    EXPECT_FALSE(driver.x_datastate());
    EXPECT_THAT(dialogs.take(), ElementsAre("Pokladnica vrátila neplatnú hodnotu v poli "
                                            "„TOTAL_POSITIVE“: „500,00 EUR“."));
}

// Needs no fixture because reply_value is static and works on the text alone. Two carriage returns
// before the line feed must both go from the value.
TEST(LlarikReply, AValueIsItsLineWithoutTheLineEnd) {
    const QString reply = "OK\r\nUID;O-1\r\r\nNUMBER;5\nOKP;\nXUID;2";
    EXPECT_EQ(Llarik::reply_value(reply, "UID"), "O-1");
    EXPECT_EQ(Llarik::reply_value(reply, "NUMBER"), "5");
    EXPECT_EQ(Llarik::reply_value(reply, "OKP"), "");
    // A key counts only from the start of its line: "ID;" also occurs inside the UID and XUID
    // lines, and neither may answer for it.
    EXPECT_EQ(Llarik::reply_value(reply, "ID"), "");
}

// Each refused operation must return false and show exactly one message. Taking the messages
// inside the loop keeps one operation's text from covering for another's silence.
TEST_F(Llariks, RefusesWhatTheAgentDoesNotOfferAndSaysSo) {
    Ekasa state;
    DrawerFigures drawer;
    const std::function<bool()> operations[] = {
        [&] { return driver.getstate(state); },    [&] { return driver.stav_zasuvky(drawer); },
        [&] { return driver.nastav_cas(); },       [&] { return driver.display_text({"Ahoj"}); },
        [&] { return driver.rozpis_platidiel(); },
    };
    for (const auto& operation : operations) {
        EXPECT_FALSE(operation());
        EXPECT_THAT(dialogs.take(),
                    ElementsAre("Fiškálne zariadenie typu LLARIK túto operáciu neposkytuje."));
    }
    // The refusal comes from the driver itself; no request may reach the agent.
    EXPECT_EQ(agent.received().size(), 0u);
}

TEST_F(Llariks, LeavesAStatusRequestForTheAgentWithoutWaiting) {
    EXPECT_TRUE(driver.zististatus());
    EXPECT_EQ(exchange.read("vstup.csv"), head("DEVICE_STATUS"));
    EXPECT_EQ(clock.paused, std::chrono::milliseconds(0));
    EXPECT_THAT(dialogs.take(), ElementsAre());
}

TEST_F(Llariks, ItsRequestWithTheRegistersPasswordIsTheShopsAndItsGroupsAlone) {
    // With an empty mask the files get exactly the mode that the driver asks for. The usual mask
    // of the process could hide a mode that is too wide.
    const mode_t before = umask(0);
    agent.expect({head("DEVICE_STATUS"), "OK\r\n"});
    EXPECT_TRUE(driver.test_pripojenia());
    // The order matters: the connection test leaves the two vymena files, and this request, which
    // nobody collects, leaves vstup.csv to be examined.
    EXPECT_TRUE(driver.zististatus());
    umask(before);
    EXPECT_EQ(agent.received().size(), 1u);
    // Qt keeps permissions in hexadecimal digits that read like the octal mode: 0x0640 is read and
    // write for the user, read for the group, nothing for others. The mask 0x0777 drops the
    // separate digit that Qt keeps for the file's owner.
    for (const char* file : {"vstup.csv", "vymenareq.csv", "vymenaresp.csv"})
        EXPECT_EQ(QFileInfo(exchange / file).permissions().toInt() & 0x0777, 0x0640) << file;
}

// The reply starts after three ticks and arrives in five pieces, so reading at the first sight of
// the file would give a part of it. Once read, vystup.csv must be gone, or it could pass for the
// next answer.
TEST_F(Llariks, TakesAReplyOnlyOnceItHasStoppedGrowing) {
    const QByteArray reply = "OK\r\nUID;O-UID-9\r\nOKP;ff\r\nNUMBER;21\r\n";
    agent.expect({.request = head("DEVICE_STATUS"), .reply = reply, .delay = 3, .pieces = 5});
    ASSERT_TRUE(driver.test_pripojenia(false));
    EXPECT_EQ(driver.txtresponse, QString(reply));
    EXPECT_FALSE(QFile::exists(exchange / "vystup.csv"));
}

TEST_F(Llariks, TakesAReplyOnlyWhenWholeAndRefusesOneTooLong) {
    oapp.cuzivatel = "Jana Malá";
    Llarik named{inputs()};
    const QByteArray closure = head("CLOSURE_REPORT") + "\r\nTYPE;Z\r\nCREATED-BY;Jana Mal\xe1";
    // An agent that stops for 0.6 s between the lines of its reply: the UID and the OKP come
    // after the pause, and they are read.
    const QByteArray receipt = "OK\r\nNUMBER;21\r\nUID;O-UID-9\r\nOKP;ff\r\n";
    // NUMBER comes first in this reply, so a driver that settled for it during the pause would
    // lose the UID and the OKP.
    agent.expect(
        {.request = head("DEVICE_STATUS"), .reply = receipt, .delay = 2, .pieces = 3, .gap = 3});
    ASSERT_TRUE(named.test_pripojenia(false));
    EXPECT_EQ(named.txtresponse, QString(receipt));
    EXPECT_EQ(agent.waiting(), 0u);

    // An agent that reads the request and leaves it: it carries the password, so it goes once
    // answered.
    agent.expect({.request = head("DEVICE_STATUS"), .reply = "OK\r\n", .leaves_request = true});
    ASSERT_TRUE(named.test_pripojenia(false));
    EXPECT_FALSE(QFile::exists(exchange / "vstup.csv"));

    // "OK;" and a megabyte, written with a pause: no closure is said to have been made.
    agent.expect(
        {.request = closure, .reply = "OK;" + QByteArray(1 << 20, 'x'), .pieces = 4, .gap = 2});
    EXPECT_FALSE(named.z_duzaver());
    const QStringList told = dialogs.take();
    ASSERT_EQ(told.size(), 1);
    EXPECT_TRUE(told[0].startsWith("Odpoveď pokladnice je dlhšia ako 64 kB, nedá sa prečítať.\n"
                                   "Pokladnica požiadavku prevzala"))
        << told[0].toStdString();
}

// A receipt's reply is complete only with its OKP, so a quiet spell in the middle must not end the
// wait. The driver's inputs are left at their defaults, hence the zero amounts and the absence of
// items.
TEST_F(Llariks, WaitsForTheReceiptsUidAndOkpHoweverLongTheAgentPausesWithinTheWait) {
    const QByteArray request =
        head("REGISTER_RECEIPT") +
        "\r\nAMOUNT;0.00\r\nCREATE_DATE;2026-03-10T09:30:00\r\nISSUE_DATE;2026-03-10T09:30:00\r\n"
        "TYPE;PD\r\nPARAGON_NUMBER;\r\nTAX_BASE_BASIC;0.00\r\nBASIC_VAT_AMOUNT;0.00\r\n"
        "TAX_BASE_REDUCED;0.00\r\nREDUCED_VAT_AMOUNT;0.00\r\nTAX_FREE_AMOUNT;0.00\r\n"
        "CASH_AMOUNT;0.00\r\nCARD_AMOUNT;0.00\r\nVOUCHER_AMOUNT;0.00\r\nEXPENSE_AMOUNT;0.00\r\n";
    // Each agent stops for 5 seconds after each piece but the last: within a key, within a
    // value, and after a line.
    const struct {
        QByteArray reply;
        int pieces;
        const char* uid;
    } cases[] = {
        {"OK\r\nNUMBER;21\r\nUID;O-UID-9\r\nOKP;ff-01\r\n", 4, "O-UID-9"},
        {"OK\r\nNUMBER;21\r\nUID;O-UID-9\r\nOKP;ff-01\r\n", 3, "O-UID-9"},
        {"OK\r\nNUMBER;21\r\nUID;O-UID-9\r\nOKP;ff-01\r\nMESSAGE;Hotovo.\r\n", 2, "O-UID-9"},
        // Stored off line: no UID yet, and the OKP is waited for all the same.
        {"[405] offline\r\nNUMBER;21\r\nOKP;ff-01\r\n", 3, ""},
    };
    for (const auto& [reply, pieces, uid] : cases) {
        clock.moment = DateTime(QDate(2026, 3, 10), QTime(9, 30));
        // A gap of 25 pauses of 0.2 s makes the 5 seconds. Four pieces have three gaps, 15 seconds
        // in all, which is still within the wait.
        agent.expect({.request = request, .reply = reply, .pieces = pieces, .gap = 25});
        ASSERT_TRUE(driver.tlacfis()) << reply.toStdString();
        // The same driver serves every case, so the last one also shows that the UID of an earlier
        // receipt does not linger when the new reply has none.
        EXPECT_EQ(driver.out.uid, uid) << reply.toStdString();
        EXPECT_EQ(driver.out.okp, "ff-01") << reply.toStdString();
        EXPECT_EQ(driver.out.cdoklad, "21");
        EXPECT_EQ(agent.waiting(), 0u);
    }
    EXPECT_THAT(dialogs.take(), ElementsAre());
}

// Nothing is queued at first, so the agent leaves the request alone and the driver must withdraw
// it when it gives up. The message differs by what happened: if the request was taken, it adds a
// warning to check the register, since a document may exist after all.
TEST_F(Llariks, ATimeOutLeavesNoRequestForTheAgentToRegisterLater) {
    EXPECT_FALSE(driver.vklad(10));
    EXPECT_FALSE(QFile::exists(exchange / "vstup.csv"));
    EXPECT_THAT(dialogs.take(), ElementsAre("Odpoveď neprišla v stanovenom limite..."));
    EXPECT_EQ(exchange.read("vymenaresp.csv"), "Odpove\xef nepri\x9a"
                                               "la v stanovenom limite...");
    EXPECT_LT(clock.paused, std::chrono::seconds(75));

    // The agent takes the next request, but its reply comes after the wait; the one after that
    // does not take the late reply for its own.
    agent.expect({.request = head("DEVICE_STATUS"), .reply = "OK\r\nlate", .delay = 400});
    EXPECT_FALSE(driver.test_pripojenia());
    agent.expect({head("DEVICE_STATUS"), "ERR;Tla\xe8iare\xf2 nem\xe1 papier"});
    // Ticks by hand, with no driver waiting, until only the second exchange is left. The late
    // reply is thus already out when the next request starts.
    while (agent.waiting() > 1)
        agent.tick();
    EXPECT_FALSE(driver.test_pripojenia());
    EXPECT_THAT(
        dialogs.take(),
        ElementsAre("Odpoveď neprišla v stanovenom limite...\nPokladnica požiadavku "
                    "prevzala, ale neodpovedala: overte na nej, či doklad predsa nevznikol.",
                    "ERR;Tlačiareň nemá papier"));
}

TEST_F(Llariks, ARefusalOrAnUnreachableFolderFailsWithTheReason) {
    // A reply with [405] in its second line counts as done although its first line reads "OK?
    // nie".
    agent.expect({head("OPEN_DRAWER") + "\r\nPIN;2", "OK? nie\r\n[405] offline"});
    EXPECT_TRUE(driver.otvor_zasuvku());

    // A refusal is shown just as it came, decoded from windows-1250 and with its line end.
    agent.expect({head("DEVICE_STATUS"), "CHYBA;eKasa nie je dostupn\xe1\r\n"});
    EXPECT_FALSE(driver.test_pripojenia());
    EXPECT_THAT(dialogs.take(), ElementsAre("CHYBA;eKasa nie je dostupná\r\n"));
    EXPECT_EQ(dialogs.messages.size(), 0u);

    // This folder is never created. The driver has to be built after the change, because inputs()
    // reads the row at that moment.
    set_register({{s_kasy::rport, exchange / "chyba"}});
    Llarik lost{inputs()};
    EXPECT_FALSE(lost.vklad(10));
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_THAT(dialogs.messages[0].text.toStdString(), testing::HasSubstr("nie je dostupný"));
    EXPECT_EQ(dialogs.messages[0].title, "Chyba komunikácie eKasa");
    // Still the two requests from above: the one for the missing folder never got to the agent.
    EXPECT_EQ(agent.received().size(), 2u);
}

}  // namespace
}  // namespace ravik

/*
 * Runs Euro against a simulated Elcomm library and compares the logged calls, the dialogs and the
 * resulting lines. Euros covers receipts, cash movements, reports and refusals; EuroPlus adds
 * stock cards and covers the PLU table, which is loaded from the cards and read back as sales. A
 * readout opens the table, reads the records and closes it, and a copy is written to disk before
 * the PLU report clears the counters. Many tests hold that a failure on the way keeps that report
 * from being sent. Replies set with answer() serve one call, so they are repeated before a run
 * that needs them again.
 */
#include "ekasa/euro.h"
#include "ekasa/receipt_settings.h"
#include "platform/dbf/dbf.h"
#include "platform/os/files.h"
#include "schema/environment.h"
#include "schema/stock.h"

#include "vendor_desk.h"
#include <QDir>

#include <gmock/gmock.h>

namespace ravik {
namespace {

using testing::ElementsAre;
using Calls = std::vector<std::string>;

// The model number and the port come from the register's row set in the fixture. The separator set
// here is the one that splits the fields of the receipt commands and PLU records below.
const Calls connecting = {"Initialize|SK", "SetActiveCashRegister|362",
                          "SetConfigValue|port|COM3:38400,n,8,1", "SetConfigValue|item_sep|;",
                          "Connect||"};

// Wraps the expected calls in one connection. Its use in the tests of refusals shows that
// Disconnect follows there too; it does not fit a failed Connect.
Calls with_link(const Calls& middle) {
    Calls all = connecting;
    all.insert(all.end(), middle.begin(), middle.end());
    all.push_back("Disconnect");
    return all;
}

class Euros : public LocalCompanyTest, public VendorDesk {
protected:
    Euros() : VendorDesk(static_cast<Workstation&>(*this), "E_EURO") {
        // The values turn up in the connecting calls: 362 as the active register and COM3 in the
        // port setting.
        set_register({{s_kasy::rport, "COM3"}, {s_kasy::sppripoj, 2}, {s_kasy::ecr_type, "362"}});
        // The user's name is sent along with deposits and withdrawals.
        oapp.cuzivatel = "Jana Malá";
        // The rates decide the tax id in a command: 20 is sent as 1, 10 as 2 and 0 as 3.
        settings.set(dph1, Decimal(10));
        settings.set(dph2, Decimal(20));
        // Asked after CloseReceipt. Another answer than "Registered" makes the sale fail even
        // though the receipt was closed.
        device().always("GetDeviceInfo|fiscalinfo\\status", {0, "Registered"});
        // The blank after the id, like those before the number below, must be trimmed off before
        // the values reach the receipt's result.
        device().always("GetDeviceInfo|fiscalinfo\\reference_id", {0, "O-E1B2-77 "});
        device().always("GetDeviceInfo|fiscalinfo\\receiptnum", {0, "  41"});
    }
};

TEST_F(Euros, SellsOverThreeRatesWithADiscountAndGivesAReturnedLineBack) {
    // With these two settings a returned line of group 90, which begins with 9, goes out as RC.
    // Other returned lines go out as RI.
    settings.set(s_eob, true);
    settings.set(s_cob, "9");
    // A semicolon or tab in a name would split the command's fields, so both become blanks:
    // "Kábel; HDMI" is sent with two. The line with quantity 0 is left out. Returned lines are
    // sent with a positive quantity, and the command tells the direction.
    Euro driver{inputs({
        {.druh = "Kábel; HDMI\t2 m",
         .mnozstvo = 2,
         .mer_jed = "ks",
         .cenasdph = 12,
         .dan = 20,
         .dph_hlad = "2"},
        {.druh = "Kniha",
         .mnozstvo = 1,
         .mer_jed = "ks",
         .cenasdph = 11,
         .dan = 10,
         .dph_hlad = "1"},
        {.druh = "Poplatok", .mnozstvo = 1, .cenasdph = 3, .dan = 0, .dph_hlad = "0"},
        {.druh = "Nepoužité", .mnozstvo = 0, .cenasdph = 9, .dph_hlad = "2"},
        // A level that the line lacks comes from its rate.
        {.druh = "Vrátený tovar", .mnozstvo = -1, .mer_jed = "ks", .cenasdph = 5, .dan = 10},
        {.druh = "Fľaša",
         .mnozstvo = -2,
         .mer_jed = "ks",
         .cenasdph = Decimal::scaled(15, 2),
         .dan = 20,
         .dph_hlad = "2",
         .skupina = "90"},
    })};
    driver.in.n_celkomsdph = Decimal::scaled(3370, 2);
    driver.in.n_zlavasdph = Decimal::scaled(330, 2);
    driver.in.n_zlavaperc = 10;
    driver.in.n_karta = Decimal::scaled(3000, 2);
    ASSERT_TRUE(driver.tlacfis());
    // BR comes before the items and is empty because no receipt is referred to. The subtotal ST
    // stands ahead of the discount, which is sent as a percentage and not as the amount of 3.30.
    EXPECT_EQ(calls(), with_link({"OpenReceipt|registration|sale", "ReceiptCommand|BR|",
                                  "ReceiptCommand|SI|K\xe1"
                                  "bel  HDMI 2 m;12.00;1;;2.000;*;1;ks",
                                  "ReceiptCommand|SI|Kniha;11.00;2;;1.000;*;1;ks",
                                  "ReceiptCommand|SI|Poplatok;3.00;3;;1.000;*;1;",
                                  "ReceiptCommand|RI|Vr\xe1ten\xfd tovar;5.00;2;;1.000;*;1;ks",
                                  "ReceiptCommand|RC|F\xbe"
                                  "a\x9a"
                                  "a;0.15;1;;2.000;*;1;ks",
                                  "ReceiptCommand|ST|", "ReceiptCommand|-%|10.00",
                                  "ReceiptCommand|PV|30.00;card", "CloseReceipt",
                                  "GetDeviceInfo|fiscalinfo\\status",
                                  "GetDeviceInfo|fiscalinfo\\reference_id",
                                  "GetDeviceInfo|fiscalinfo\\receiptnum"}));
    EXPECT_EQ(driver.out.uid, "O-E1B2-77");
    EXPECT_EQ(driver.out.cdoklad, "41");
    EXPECT_THAT(dialogs.take(), ElementsAre());

    // A refund names the receipt; an exact cash payment sends no payment data.
    Euro refund{inputs({{.druh = "Kniha",
                         .mnozstvo = -2,
                         .mer_jed = "ks",
                         .cenasdph = 11,
                         .dan = 10,
                         .dph_hlad = "1"}})};
    // The id of the original receipt goes into BR, and the receipt is opened as a refund.
    refund.in.uid_ret = "O-E1B2-77";
    refund.in.n_celkomsdph = -22;
    // The amount handed back equals the total of -22, so PV goes out empty. An empty PV stands for
    // an exact cash payment.
    refund.in.n_prijate = -22;
    ASSERT_TRUE(refund.tlacfis());
    EXPECT_EQ(calls(),
              with_link({"OpenReceipt|registration|refund", "ReceiptCommand|BR|O-E1B2-77",
                         "ReceiptCommand|RI|Kniha;11.00;2;;2.000;*;1;ks", "ReceiptCommand|PV|",
                         "CloseReceipt", "GetDeviceInfo|fiscalinfo\\status",
                         "GetDeviceInfo|fiscalinfo\\reference_id",
                         "GetDeviceInfo|fiscalinfo\\receiptnum"}));
}

// Runs one driver through its operations. As the log is emptied by each check, every expected list
// starts with a connection of its own: the driver connects anew for each operation.
TEST_F(Euros, SendsPaymentsDepositsWithdrawalsAndClosures) {
    Euro driver{inputs()};
    // The semicolon in the invoice number becomes a blank, and "K" adds "card" to the payment.
    ASSERT_TRUE(driver.uhrada_fa("FA;2026/7", 120, "K"));
    EXPECT_EQ(calls(),
              with_link({"OpenReceipt|registration|invoice", "ReceiptCommand|INV|FA 2026/7;120.00",
                         "ReceiptCommand|PV|120.00;card", "CloseReceipt"}));
    // The line break in the note becomes a blank, since the command has to stay on one line.
    ASSERT_TRUE(driver.vklad(25, "Ranný\nvklad"));
    EXPECT_EQ(calls(),
              with_link({"OpenReceipt|registration|inout",
                         "ReceiptCommand|RA|25.00;Jana Mal\xe1;Rann\xfd vklad", "CloseReceipt"}));
    // The withdrawal is given as a positive 25 and sent as -25.00. It shares the receipt type
    // "inout" with the deposit but uses PO, whose amount stands in the third field.
    ASSERT_TRUE(driver.vyber(25));
    EXPECT_EQ(calls(), with_link({"OpenReceipt|registration|inout",
                                  "ReceiptCommand|PO|;;-25.00;Jana Mal\xe1;", "CloseReceipt"}));
    // A copy needs an open receipt as well, so PD is sent inside an otherwise empty sale.
    ASSERT_TRUE(driver.kopia_doklad());
    EXPECT_EQ(calls(),
              with_link({"OpenReceipt|registration|sale", "ReceiptCommand|PD|", "CloseReceipt"}));
    ASSERT_TRUE(driver.z_duzaver());
    EXPECT_EQ(calls(), with_link({"MakeReport|FINREPORT|day;Z_Report;print;Mode_R||"}));
    // The model's trailing blank must be trimmed. No reply is set here for the version and the
    // serial number, and getstate() succeeds without them.
    device().always("GetDeviceInfo|ecr_name", {0, "EURO-50T Mini "});
    device().always("GetTableInfo|programmable", {0, "3000"});
    Ekasa state;
    ASSERT_TRUE(driver.getstate(state));
    EXPECT_EQ(state.model, "EURO-50T Mini");
    EXPECT_EQ(state.plucount, "3000");
    // The size of the PLU table can be asked while the table is open, so the question stands
    // between OpenTable and CloseTable.
    EXPECT_EQ(calls(), with_link({"GetDeviceInfo|ecr_name", "GetDeviceInfo|sw_version",
                                  "GetDeviceInfo|serial_num", "OpenTable|PLU",
                                  "GetTableInfo|programmable", "CloseTable|PLU"}));
    EXPECT_THAT(dialogs.take(), ElementsAre());
}

TEST_F(Euros, ClosesTheReceiptAndTheLinkWhenTheRegisterRefuses) {
    // The expected calls show what has to be undone. When OpenReceipt is refused there is no
    // receipt to close; when a command inside one is refused, CloseReceipt follows. A refused
    // report needs neither.
    const struct {
        const char* refused;
        std::function<bool(Euro&)> run;
        Calls middle;
        const char* message;
    } cases[] = {
        {"OpenReceipt",
         [](Euro& d) { return d.uhrada_fa("FA1", 10, "H"); },
         {"OpenReceipt|registration|invoice"},
         "Pokladnica príkaz odmietla"},
        {"ReceiptCommand|RA",
         [](Euro& d) { return d.vklad(10); },
         {"OpenReceipt|registration|inout", "ReceiptCommand|RA|10.00;Jana Mal\xe1;",
          "CloseReceipt"},
         "Pokladnica príkaz odmietla"},
        {"ReceiptCommand|OD",
         [](Euro& d) { return d.otvor_zasuvku(); },
         {"OpenReceipt|registration|sale", "ReceiptCommand|OD|", "CloseReceipt"},
         "Pokladnica príkaz odmietla"},
        {"ReceiptCommand|SI",
         [](Euro& d) { return d.tlacfis(); },
         {"OpenReceipt|registration|sale", "ReceiptCommand|BR|",
          "ReceiptCommand|SI|Kniha;11.00;2;;1.000;*;1;", "CloseReceipt"},
         "Chyba pri predaji položky, predaj sa uzatvorí..."},
        {"MakeReport",
         [](Euro& d) { return d.z_duzaver(); },
         {"MakeReport|FINREPORT|day;Z_Report;print;Mode_R||"},
         "Chyba pri Z-finančnej uzávierke na ECR..."},
    };
    for (const auto& [refused, run, middle, message] : cases) {
        // Serves the first matching call, so CloseReceipt and Disconnect are still accepted. Being
        // used up, it does not reach into the next case.
        device().answer(refused, {17, ""});
        // The line gives no rate; its level "1" alone leads to tax id 2.
        Euro driver{inputs({{.druh = "Kniha", .mnozstvo = 1, .cenasdph = 11, .dph_hlad = "1"}})};
        EXPECT_FALSE(run(driver)) << refused;
        EXPECT_EQ(calls(), with_link(middle)) << refused;
        EXPECT_THAT(dialogs.take().join('|').toStdString(), testing::HasSubstr(message));
    }
    // A receipt that the register does not report registered is no success.
    device().answer("GetDeviceInfo|fiscalinfo\\status", {0, "Failed to send"});
    Euro driver{inputs({{.druh = "Kniha", .mnozstvo = 1, .cenasdph = 11, .dph_hlad = "1"}})};
    EXPECT_FALSE(driver.tlacfis());
    EXPECT_THAT(dialogs.take(), ElementsAre("Problém so zápisom dokladu - Failed to send"));
}

// Goes from a refused connection through a missing file to a library without the needed functions;
// the last two are told apart by their messages.
TEST_F(Euros, SaysWhatIsMissingOfTheLibraryOrTheLink) {
    device().answer("Connect", {5, ""});
    Euro driver{inputs()};
    EXPECT_FALSE(driver.test_pripojenia(true));
    EXPECT_TRUE(driver.test_pripojenia(true));
    EXPECT_TRUE(driver.lconnected);
    // lconnected is still set from the test above, yet vklad() connects again and notices the
    // refusal.
    device().answer("Connect", {5, ""});
    EXPECT_FALSE(driver.vklad(5));
    EXPECT_THAT(dialogs.take(),
                ElementsAre("eKasa EURO nie je pripojená...", "eKasa EURO je pripojená...",
                            "Chyba pripojenia ORP, komunikácia sa neuskutoční..."));

    settings.set(e_webstranka, "www.example.sk");
    // The library itself stays in place. The missing data file alone is enough for the driver to
    // refuse.
    QFile::remove(library->folder / "Elcomm.bdc");
    Euro without{inputs()};
    EXPECT_FALSE(without.vklad(5));
    EXPECT_THAT(dialogs.take(),
                ElementsAre("Je potrebné stiahnuť s www.example.sk komunikačnú knižnicu "
                            "Elcomm.dll a Elcomm.bdc, a vložiť do adresára RAVIK"));
    // Another library of that name, which lacks the functions.
    const SimulatedLibrary efox("efox", "Elcomm.so");
    // With the data file present the driver gets past the check for missing files and fails at the
    // lookup of Connect instead.
    efox.folder.write("Elcomm.bdc", "device database");
    settings.set(r_eurolib, efox.path());
    Euro other{inputs()};
    EXPECT_FALSE(other.vklad(5));
    const QString told = dialogs.take().join('|');
    EXPECT_TRUE(told.startsWith("Problém s komunikačnou knižnicou Elcomm.dll, stiahnite ju z "
                                "www.example.sk\n"))
        << told.toStdString();
    EXPECT_TRUE(told.contains("nemá funkciu Connect")) << told.toStdString();
}

// Adds five stock cards, of which three can be a PLU of a table with 100 places: "ABC" is no
// number and 900 lies beyond the end.
class EuroPlus : public Euros {
protected:
    EuroPlus() {
        set_register({{s_kasy::pocetplu, 100}});
        using namespace druh_skl;
        // Stock number, name, rate, price in hundredths and group. 1250 with two decimals is
        // 12.50.
        const std::tuple<const char*, const char*, int, int, const char*> cards[] = {
            {"000001", "Kábel", 20, 1250, "35"},
            {"000002", "Kniha; 2. vyd.", 10, 1100, "85"},
            {"000003", "Batéria", 0, 300, "90"},
            {"ABC", "Bez čísla", 20, 100, ""},
            {"000900", "Nad tabuľkou", 20, 100, ""}};
        // The bar code is made from the card number, 000001 giving 85900000001, so a record in the
        // log can be traced to its card.
        for (const auto& [number, name, rate, price, group] : cards)
            database.insert(table, {{skl_cislo, number},
                                    {druh, name},
                                    {dan, rate},
                                    {p_cdi, Decimal::scaled(price, 2)},
                                    {skupina, group},
                                    {mer_jed, "ks"},
                                    {jkpov, QString("85900") + number}});
    }
    // Fixes the order of the five fields in the replies to GetRecord: name, bar code, tax id,
    // quantity and amount.
    const std::string reading =
        "SetHeader|PLU_NAME;PLU_BARCODE;PLU_TAXRATE;PLU_QUANTITY;PLU_AMOUNT";
};

TEST_F(EuroPlus, LoadTheStockCardsIntoThePluTableUntilOneIsRefused) {
    Euro driver{inputs()};
    // The department is then taken from the group: 35 gives 3, while 85 and 90 give 1. Where the
    // flag is not set, as in the test of the filter, the card of group 35 gets 1 too.
    driver.lposliskup = true;
    // Marks the card of group 90 in the last column, PLU_CONTAINER, which is 0 for the others.
    settings.set(s_cob, "9");
    // The refused card comes third. The two before it stay loaded, the table is closed, and the
    // message names the card at which the upload stopped.
    device().answer("SetRecord|000003", {4});
    EXPECT_FALSE(driver.posli_polozky());
    EXPECT_EQ(calls(),
              with_link({"OpenTable|PLU", "GetHeader",
                         "SetHeader|PLU_PRICE;PLU_NAME;PLU_BARCODE;PLU_TAXRATE;PLU_SPEC_REG;"
                         "PLU_DPT;PLU_UNIT;PLU_LINK;PLU_OTHERPRICE;PLU_DESCRIPTOR;PLU_CONTAINER",
                         "SetRecord|000001|12.50;K\xe1"
                         "bel;85900000001;1;0;3;1;0;0;0;0",
                         "SetRecord|000002|11.00;Kniha  2. vyd.;85900000002;2;0;1;1;0;0;0;0",
                         "SetRecord|000003|3.00;Bat\xe9ria;85900000003;3;0;1;1;0;0;0;1",
                         "CloseTable|PLU"}));
    EXPECT_THAT(dialogs.take().join('|').toStdString(),
                testing::HasSubstr("Chyba pri polo\xc5\xbeke \xc4\x8d.000003 Bat\xc3\xa9ria"));
}

TEST_F(EuroPlus, ReadTheSalesIntoLinesAndClearTheCountersOnlyWhenAllWereRead) {
    Euro driver{inputs()};
    // The amount is for the whole quantity: 25.00 for 2 pieces gives a unit price of 12.50.
    device().answer("GetRecord|1", {0, "K\xe1"
                                       "bel;85900000001;1;2.000;25.00"});
    // Tax id 9 belongs to no rate, so 20 is taken. The unit price is 9.00 / 3 = 3.00 with tax and
    // 3.00 / 1.2 = 2.50 without it.
    device().answer("GetRecord|3", {0, "Bat\xe9ria;;9;3.000;9.00"});
    EXPECT_EQ(driver.predaj_poloziek(), "OK");
    // Records are read by the plain number, 1 and not 000001. PLU 2 has no reply set and counts as
    // unsold. The report comes after the last record, as it clears the counters.
    EXPECT_EQ(calls(), with_link({"OpenTable|PLU", "GetHeader", reading, "GetRecord|1",
                                  "GetRecord|2", "GetRecord|3", "CloseTable|PLU",
                                  "MakeReport|PLU|day;Z_Report;no_print;Mode_R||"}));
    EXPECT_THAT(dialogs.take(), ElementsAre("Ziadne data"));
    ASSERT_EQ(driver.skv().size(), 2u);
    EXPECT_EQ(driver.skv()[0].sklcis, "000001");
    EXPECT_EQ(driver.skv()[0].cenasdph, Decimal::scaled(1250, 2));
    EXPECT_EQ(driver.skv()[0].dan, Decimal(20));
    // A tax id that is none of the register's is taken at the standard rate, price and all.
    EXPECT_EQ(driver.skv()[1].dan, Decimal(20));
    EXPECT_EQ(driver.skv()[1].cena.rounded(2), Decimal::scaled(250, 2));
    EXPECT_EQ(list_files(QDir(settings[e_cesta]).filePath("BACKUP_PLU_Z"), "ETE_1_*.dbf").size(),
              1);

    // A refused reading keeps every sale in the register, and the lines as they were.
    device().answer("GetRecord|2", {8});
    EXPECT_EQ(driver.predaj_poloziek(), "ERR");
    EXPECT_EQ(calls(), with_link({"OpenTable|PLU", "GetHeader", reading, "GetRecord|1",
                                  "GetRecord|2", "CloseTable|PLU"}));
    EXPECT_EQ(driver.skv().size(), 2u);
    EXPECT_THAT(dialogs.take().join('|').toStdString(),
                testing::HasSubstr("sa nedal na\xc4\x8d\xc3\xadta\xc5\xa5"));
    // With no replies left there is nothing sold, which is told apart from a failed reading.
    EXPECT_EQ(driver.predaj_poloziek(), "EMPTY");
}

TEST_F(EuroPlus, AddressPlusKeyedByEanCodeByThatCode) {
    database.insert(
        druh_skl::table,
        {{druh_skl::skl_cislo, "X1"}, {druh_skl::druh, "Kľúč"}, {druh_skl::jkpov, "7"}});
    Euro driver{inputs()};
    // The register is now asked by the card's code. The card X1, whose own number could not be a
    // PLU, is reached through its code 7; the codes of the other cards lie far beyond the table.
    driver.lparujean = true;
    device().answer("GetRecord|7", {0, "Klúč;7;1;1.000;2.40"});
    EXPECT_EQ(driver.predaj_poloziek(), "OK");
    EXPECT_EQ(calls(),
              with_link({"OpenTable|PLU", "GetHeader", reading, "GetRecord|7", "CloseTable|PLU",
                         "MakeReport|PLU|day;Z_Report;no_print;Mode_R||"}));
    ASSERT_EQ(driver.skv().size(), 1u);
    EXPECT_EQ(driver.skv()[0].sklcis, "X1");
}

// PLU 1 reads well in each case, and still nothing of the readout may be kept when PLU 3 does not.
// Half a reading followed by the report would lose the sales of the rest.
TEST_F(EuroPlus, StopTheReadoutBeforeTheClosureAtARecordThatDoesNotReadWhole) {
    const struct {
        std::string record;
        const char* told;
    } cases[] = {
        {"Bat\xe9ria;;1;3 ks;9.00", "PLU_QUANTITY"},
        {"Bat\xe9ria;;1;3.000", "4 z 5 polí"},
        {"Bat\xe9ria;;1;3.000;" + std::string(300, '9'), "dlhší"},
        {"Bat\xe9ria;;1;3.000;" + std::string(50, '9'), "PLU_AMOUNT"},
    };
    for (const auto& c : cases) {
        Euro driver{inputs()};
        device().answer("GetRecord|1", {0, "K\xe1"
                                           "bel;85900000001;1;2.000;25.00"});
        device().answer("GetRecord|3", {0, c.record});
        EXPECT_EQ(driver.predaj_poloziek(), "ERR") << c.told;
        EXPECT_EQ(calls(), with_link({"OpenTable|PLU", "GetHeader", reading, "GetRecord|1",
                                      "GetRecord|2", "GetRecord|3", "CloseTable|PLU"}))
            << c.told;
        const std::string told = dialogs.take().join('|').toStdString();
        EXPECT_THAT(told, testing::HasSubstr("Predaj PLU 3 sa nedal načítať "
                                             "celý, PLU uzávierka sa nevykonala"));
        EXPECT_THAT(told, testing::HasSubstr(c.told));
        EXPECT_TRUE(driver.akt_eute.empty());
    }
    // The copy is written after a complete reading, so these runs do not even create its folder.
    EXPECT_FALSE(QDir(QDir(settings[e_cesta]).filePath("BACKUP_PLU_Z")).exists());
}

TEST_F(EuroPlus, KeepTheSalesBeforeClearingTheCountersAndSayWhere) {
    // Kept in a variable because the iterator found below points into it; searching a temporary
    // would leave it dangling.
    const RegisterOperations offered = Euro::operations();
    const auto sale =
        std::ranges::find(offered, QString("Predaj PLU"), &RegisterOperation::caption);
    ASSERT_NE(sale, offered.end());
    OperationInputs given;

    // Where the copy cannot be written, the counters stay.
    const QString blocked = QDir(settings[e_cesta]).filePath("BACKUP_PLU_Z");
    // A plain file under the folder's name keeps the folder from being created, so writing the
    // copy fails.
    write_file(blocked, "not a folder");
    device().answer("GetRecord|1", {0, "K\xe1"
                                       "bel;85900000001;1;2.000;25.00"});
    Euro driver{inputs()};
    EXPECT_FALSE(sale->run(driver, context, given));
    // The three records were read, yet no report follows: without a copy on disk the counters are
    // the sole record of the sales.
    EXPECT_EQ(calls(), with_link({"OpenTable|PLU", "GetHeader", reading, "GetRecord|1",
                                  "GetRecord|2", "GetRecord|3", "CloseTable|PLU"}));
    EXPECT_THAT(dialogs.take().join('|').toStdString(),
                testing::HasSubstr("Predaj PLU sa nepodarilo uložiť, PLU "
                                   "uzávierka sa nevykonala"));

    remove_file(blocked);
    // The failed run used up the first reply, so the sale has to be set again.
    device().answer("GetRecord|1", {0, "K\xe1"
                                       "bel;85900000001;1;2.000;25.00"});
    Euro again{inputs()};
    const OperationOutcome shown = sale->run(again, context, given);
    ASSERT_TRUE(shown);
    const QStringList kept = list_files(blocked, "ETE_1_*.dbf");
    ASSERT_EQ(kept.size(), 1);
    // The path is compared in the platform's own notation, as the user is shown it.
    EXPECT_THAT(shown->toStdString(),
                testing::HasSubstr(QDir::toNativeSeparators(again.backup_file).toStdString()));
    EXPECT_TRUE(again.backup_file.endsWith(kept[0]));
    EXPECT_THAT(calls(), testing::Contains("MakeReport|PLU|day;Z_Report;no_print;Mode_R||"));
}

/// The rows of a readout's copy: PLU, quantity and amount of each.
std::vector<std::tuple<QString, Decimal, Decimal>> kept_sales(const QString& path) {
    // Values are taken by column: 1 is the PLU, 7 the quantity and 6 the amount. The order of the
    // columns in the copy is part of what this relies on.
    DbfReader copy(path);
    std::vector<std::tuple<QString, Decimal, Decimal>> rows;
    while (const auto row = copy.next())
        rows.emplace_back(row->values[1].text(), row->values[7].as<Decimal>(),
                          row->values[6].as<Decimal>());
    return rows;
}

TEST_F(EuroPlus, BookSixDigitPlusUnderTheirWholeNumberAndShowTheSumBooked) {
    // The table has to be large enough for six digits; with 100 places these cards would be left
    // out.
    set_register({{s_kasy::pocetplu, 999999}});
    // The card of the number cut to five digits must get nothing; the card "0100010" is the PLU
    // 100010 once more, read once.
    for (const char* number : {"100010", "100020", "100030", "200020", "10001", "0100010"})
        database.insert(druh_skl::table, {{druh_skl::skl_cislo, number},
                                          {druh_skl::druh, QString("Karta ") + number}});
    // A standing reply on purpose: a second question about PLU 100010 would get the sale again and
    // book it twice. The count of one below rules that out.
    device().always("GetRecord|100010", {0, "Vyp\xfa\x9a\x9d"
                                            "acie \xe8"
                                            "erpadlo;;1;2.000;20.00"});
    device().answer("GetRecord|100020", {0, "Tesnenie;;1;3.000;9.00"});
    device().answer("GetRecord|100030", {0, "Hadica;;2;1.000;12.00"});
    device().answer("GetRecord|200020", {0, "Spona;;3;4.000;8.00"});
    const RegisterOperations offered = Euro::operations();
    const auto sale =
        std::ranges::find(offered, QString("Predaj PLU"), &RegisterOperation::caption);
    ASSERT_NE(sale, offered.end());
    OperationInputs given;
    Euro driver{inputs()};
    const OperationOutcome shown = sale->run(driver, context, given);
    ASSERT_TRUE(shown);
    // The sum is that of the booked lines: 20 + 9 + 12 + 8 = 49.
    EXPECT_TRUE(shown->startsWith("Načítaný predaj 4 položiek za 49,00.\nPredaj je uložený"))
        << shown->toStdString();
    EXPECT_EQ(std::ranges::count(calls(), std::string("GetRecord|100010")), 1);
    QStringList booked;
    for (const ReceiptLine& line : driver.skv())
        booked << line.sklcis;
    // Neither "10001" nor "0100010" appears, so the sale of PLU 100010 went to one card.
    EXPECT_EQ(booked, QStringList({"100010", "100020", "100030", "200020"}));
    EXPECT_EQ(kept_sales(driver.backup_file),
              (std::vector<std::tuple<QString, Decimal, Decimal>>{
                  {"100010", 2, 20}, {"100020", 3, 9}, {"100030", 1, 12}, {"200020", 4, 8}}));
    dialogs.take();

    // What the lines book at their cents, set against what the register reported.
    device().reset();
    // Each line rounds 0.004 to 0.00, so 0.00 is booked. The register's sum is 0.012, or 0.01 in
    // cents, and the message has to tell the difference.
    for (const char* plu : {"1", "2", "3"})
        device().answer(std::string("GetRecord|") + plu, {0, "Drobnos\x9d;;1;1.000;0.004"});
    Euro small{inputs()};
    const OperationOutcome told = sale->run(small, context, given);
    ASSERT_TRUE(told);
    EXPECT_TRUE(told->startsWith("Načítaný predaj 3 položiek za 0,00.\nPokladnica hlásila "
                                 "predaj za 0,01, rozdiel je 0,01."))
        << told->toStdString();
}

// These records read well but cannot become lines, which is found out after the copy is written.
// The copy therefore exists here, unlike after a record that does not read whole.
TEST_F(EuroPlus, StopBeforeTheClosureAtASaleThatCannotBeBooked) {
    const struct {
        const char* record;  ///< Of PLU 3, the card 000003.
        bool card_gone;      ///< Deleted at another desk while the register is read.
        const char* told;
    } cases[] = {
        {"Tesnenie;;1;0;5.00", false, "Predaj PLU 3 Tesnenie má množstvo 0 a sumu 5,00."},
        {"Bat\xe9ria;;3;1.000;3.00", true, "Predaj PLU 3 Batéria nemá skladovú kartu."},
    };
    for (const auto& c : cases) {
        device().reset();
        device().answer("GetRecord|1", {0, "K\xe1"
                                           "bel;85900000001;1;2.000;25.00"});
        device().answer("GetRecord|3", {0, c.record});
        // The card is erased at the moment its record is asked for, when the driver has already
        // chosen the PLUs to read. An earlier deletion would just leave PLU 3 unread.
        if (c.card_gone)
            device().on_call = [&](const std::string& call) {
                if (call == "GetRecord|3")
                    database.erase(druh_skl::table, druh_skl::skl_cislo == QString("000003"));
            };
        Euro driver{inputs()};
        EXPECT_EQ(driver.predaj_poloziek(), "ERR") << c.told;
        EXPECT_THAT(calls(), testing::Not(testing::Contains(
                                 "MakeReport|PLU|day;Z_Report;no_print;Mode_R||")));
        const std::string told = dialogs.take().join('|').toStdString();
        EXPECT_THAT(told, testing::HasSubstr(c.told));
        EXPECT_THAT(told, testing::HasSubstr("PLU uzávierka sa nevykonala a predaj zostáva v "
                                             "pokladnici"));
        // The sale of PLU 1 could have been booked but is held back too: the lines are taken over
        // together or not at all.
        EXPECT_TRUE(driver.skv().empty());
        // The copy keeps the sale, money and all.
        const auto kept = kept_sales(driver.backup_file);
        // Both sales are in the copy, the one that cannot be booked with its number and amount.
        ASSERT_EQ(kept.size(), 2u) << c.told;
        EXPECT_EQ(std::get<0>(kept[1]), "3");
        EXPECT_EQ(std::get<2>(kept[1]), Decimal(c.card_gone ? 3 : 5));
    }
}

TEST_F(EuroPlus, BuildTheCardListByTheFilterAtThePriceLevelChosen) {
    // Just the first card gets prices at levels 2 and 3. The other cards are sent with 0.00 at
    // level 3, not with their price of level 1.
    database.update(druh_skl::table,
                    {{druh_skl::p_cdii, Decimal::scaled(1100, 2)},
                     {druh_skl::p_cdiii, Decimal::scaled(1000, 2)}},
                    druh_skl::skl_cislo == QString("000001"));
    const struct {
        const char* filter;
        int level;
        Calls records;
    } cases[] = {
        {"skupina='35'",
         2,
         {"SetRecord|000001|11.00;K\xe1"
          "bel;85900000001;1;0;1;1;0;0;0;0"}},
        {"",
         3,
         {"SetRecord|000001|10.00;K\xe1"
          "bel;85900000001;1;0;1;1;0;0;0;0",
          "SetRecord|000002|0.00;Kniha  2. vyd.;85900000002;2;0;1;1;0;0;0;0",
          "SetRecord|000003|0.00;Bat\xe9ria;85900000003;3;0;1;1;0;0;0;0"}},
        // A filter on the cash desk's issues does not narrow the cards.
        {"PR_VYD.mnozstvo>0",
         1,
         {"SetRecord|000001|12.50;K\xe1"
          "bel;85900000001;1;0;1;1;0;0;0;0",
          "SetRecord|000002|11.00;Kniha  2. vyd.;85900000002;2;0;1;1;0;0;0;0",
          "SetRecord|000003|3.00;Bat\xe9ria;85900000003;3;0;1;1;0;0;0;0"}},
    };
    for (const auto& c : cases) {
        Euro driver{inputs()};
        driver.pfilter = c.filter;
        driver.cenuroven = c.level;
        EXPECT_TRUE(driver.posli_polozky()) << c.filter;
        // Connection and table calls are the same in each case, so they are left out of the
        // comparison.
        Calls sent;
        for (const std::string& call : calls())
            if (call.starts_with("SetRecord"))
                sent.push_back(call);
        EXPECT_EQ(sent, c.records) << c.filter;
    }
    EXPECT_THAT(dialogs.take(), ElementsAre());
}

// Three ways lead to the same question about the table's size: the state, the upload of cards and
// getplucount() itself. A reply of fifty digits must stop each of them with the field's name in
// the message.
TEST_F(EuroPlus, RefuseATableSizeThatIsNoNumberByName) {
    device().answer("GetTableInfo|programmable", {0, std::string(50, '9')});
    Euro driver{inputs()};
    Ekasa state;
    EXPECT_FALSE(driver.getstate(state));
    EXPECT_THAT(dialogs.take().join('|').toStdString(),
                testing::HasSubstr("Pokladnica vrátila neplatnú hodnotu v poli "
                                   "„Počet PLU“"));
    // The upload of the cards asks the same where the register's row gives no size.
    device().answer("GetTableInfo|programmable", {0, std::string(50, '9')});
    // Zero stands for a register's row without a size, which makes the upload ask the register.
    // With the 100 of the fixture the bad reply would not be reached.
    driver.nplucount = 0;
    EXPECT_FALSE(driver.posli_polozky());
    EXPECT_THAT(dialogs.take().join('|').toStdString(),
                testing::HasSubstr("Pokladnica vrátila neplatnú hodnotu v poli "
                                   "„Počet PLU“"));
    device().answer("GetTableInfo|programmable", {0, std::string(50, '9')});
    EXPECT_FALSE(driver.getplucount());
    // One message for one refusal: the failure is not told a second time on the way up.
    EXPECT_EQ(dialogs.take().size(), 1);
}

}  // namespace
}  // namespace ravik

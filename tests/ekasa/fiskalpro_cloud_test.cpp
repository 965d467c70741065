#include "ekasa/fiskalpro.h"
#include "ekasa/register_operations.h"
#include "fiskalpro_desk.h"
#include "schema/stock.h"
#include "support/ekasa/fiskalpro_cloud.h"

#include <QJsonDocument>
#include <gmock/gmock.h>

namespace ravik {
namespace {

using testing::ElementsAre;

// The sales test shows the driver's clock at 2026-03-10 09:30 in its timeStamp, so this token has
// an hour left. That is why one sign-in reply is enough for several calls on one driver.
const QByteArray signed_in = R"({"token":"T0K3N-77","expires":"2026-03-10T10:30:00"})";

// Bases are constructed in the order listed, so LocalCompanyTest is complete by the time
// FiskalproDesk receives this object as a Workstation. Swapping the two would hand over a
// reference to a part not yet constructed.
class FiskalproClouds : public LocalCompanyTest, public FiskalproDesk {
protected:
    // The settings are written in the body because members exist by then, and cloud.url() needs
    // the cloud member. The rates 10 and 20 decide which articles may be uploaded: an item at 15
    // matches neither and is left out. The password holds a quote and an accented letter so that
    // the sign-in body has to escape and encode it properly.
    FiskalproClouds() : FiskalproDesk(static_cast<Workstation&>(*this)) {
        settings.set(dph1, Decimal(10));
        settings.set(dph2, Decimal(20));
        settings.set(api_url, cloud.url());
        settings.set(api_loginname, "pokladna");
        settings.set(api_loginpass, "tajné\"heslo");
    }

    /// No log holds the password or the token.
    void nothing_secret_logged() {
        // The search uses fragments, since a logged password could appear with its quote escaped
        // and a search for the full text would miss it. The refusal text of the first test also
        // contains "heslo", so logging that reply would fail here too.
        for (const QString& file : logs.files()) {
            const QByteArray content = logs.read(file);
            EXPECT_FALSE(content.contains("T0K3N") || content.contains("heslo")) << file;
        }
    }

    // Drivers are locals of the test bodies, so they are destroyed before this member and never
    // outlive the service they talk to.
    FiskalproCloud cloud;
};

// Four requests are expected in total: the refused sign-in, the accepted one, the upload answered
// with 500 and its repeat. Every later index into requests relies on that sequence.
TEST_F(FiskalproClouds, SignInAndUploadTheArticlesThroughRefusals) {
    Fiskalpro driver(inputs());
    // A refused sign-in yields two dialogs, the service's own message first and then the driver's
    // general one.
    cloud.expect({.status = 401, .reply = R"({"message":"Nesprávne meno alebo heslo"})"});
    EXPECT_FALSE(driver.api_gettoken(true));
    EXPECT_THAT(dialogs.take(), ElementsAre("Nesprávne meno alebo heslo",
                                            "Nepodarilo sa pripojiť na API FiskalPro..."));

    // The numbers are padded to three digits, so the upload must keep "001" as text and not
    // shorten it to 1. The price is 125 with one decimal place, 12.5, which the body writes as
    // 12.50. The rate 20 equals the dph2 setting, so these items are accepted.
    for (int i = 1; i <= 250; ++i)
        driver.euro_te.push_back({.skl_cislo = QString::number(i).rightJustified(3, u'0'),
                                  .druh = "Vec " + QString::number(i),
                                  .dan = 20,
                                  .p_cdi = Decimal::scaled(125, 1),
                                  .mer_jed = "ks"});
    // The rate 15 is neither of the configured rates nor zero. The item is named in a dialog and
    // skipped, without stopping the other 250.
    driver.euro_te.push_back({.skl_cislo = "999", .druh = "Zlá", .dan = 15});
    // The earlier sign-in failed and left no token, so api_sendplu has to sign in by itself before
    // it uploads.
    cloud.expect({.status = 200, .reply = signed_in, .pieces = 2});
    cloud.expect({.status = 500, .reply = R"({"message":"Chyba servera"})"});
    EXPECT_FALSE(driver.api_sendplu());
    EXPECT_THAT(dialogs.take(),
                ElementsAre("Položky so sadzbou DPH, ktorá nie je základná, znížená ani nulová, "
                            "neboli odoslané (1): 999 Zlá",
                            "Chyba servera"));
    // The token is still good: the next upload goes without a sign-in.
    cloud.expect({.status = 200, .reply = R"({"message":"OK"})", .delay = 0.3});
    EXPECT_TRUE(driver.api_sendplu());
    EXPECT_EQ(dialogs.take().size(), 1);  // The item left out, once more.

    const auto requests = cloud.requests();
    ASSERT_EQ(requests.size(), 4u);
    EXPECT_EQ(requests[0].method, "POST");
    EXPECT_EQ(requests[0].path, "/Account/v1.0/Authenticate");
    EXPECT_EQ(requests[0].body, R"({"userName":"pokladna","password":"tajné\"heslo"})");
    EXPECT_EQ(requests[0].headers["Content-Type"].toString(), "Application/Json");
    EXPECT_FALSE(requests[0].headers.contains("Authorization"));
    const auto& upload = requests[3];
    EXPECT_EQ(upload.path, "/Articles/v1.0/CreateOrUpdate");
    EXPECT_EQ(upload.headers["Authorization"].toString(), "Bearer T0K3N-77");
    EXPECT_EQ(upload.headers["Accept"].toString(), "Application/Json");
    // The repeat carries the same body as the failed attempt, so a refused upload must leave the
    // queued items as they were.
    EXPECT_EQ(upload.body, requests[2].body);
    // The raw text is compared because parsing would lose the order of the members and turn 12.50
    // into 12.5.
    EXPECT_TRUE(upload.body.startsWith(
        R"({"listId":0,"articles":[{"article":"001","ean":"","shortArticle":0,"name":"Vec 1",)"
        R"("shortName":"Vec 1","typeNumber":0,"typeName":"","groupNumber":1,)"
        R"("groupName":"Skupina","priceInclVat":12.50,"netto":true,"measureUnitId":1,"vatId":1,)"));
    const QJsonObject parsed = QJsonDocument::fromJson(upload.body).object();
    EXPECT_EQ(parsed["articles"].toArray().size(), 250);
    EXPECT_EQ(parsed["articles"][249]["pairedArticles"].toArray(), QJsonArray{""});
    // Despite its name this holds a count here: the 250 articles sent plus the one left out.
    EXPECT_EQ(driver.stav_percenta, 251);
    nothing_secret_logged();

    // A plain address gets no password.
    driver.api_url = "http://127.0.0.1:" + QString::number(cloud.port());
    EXPECT_FALSE(driver.api_gettoken(true));
    // Still four requests, so the address is refused before anything is sent.
    EXPECT_EQ(cloud.requests().size(), 4u);
    EXPECT_THAT(dialogs.take(), ElementsAre("Adresa cloudu FiskalPro (api_url) musí začínať "
                                            "https://, prihlásenie sa neuskutoční.",
                                            "Nepodarilo sa pripojiť na API FiskalPro..."));
}

// Five requests are expected: the sign-in, the list and three documents. One document is read, one
// falls outside the period and one fails, so the call returns false while the sums that could be
// read stay in akt_eute.
TEST_F(FiskalproClouds, ReadAPeriodsSalesWholeAndSayWhatWasLost) {
    // Cards exist for just two of the sold articles. The 117 items that match neither produce no
    // row.
    for (const char* number : {"5", "120"})
        database.insert(druh_skl::table, {{druh_skl::skl_cislo, number},
                                          {druh_skl::druh, QString("Karta ") + number}});
    Fiskalpro driver(inputs());
    driver.dsalesfrom = QDate(2026, 3, 1);
    driver.dsalesto = QDate(2026, 3, 9);
    // A row left from an earlier readout. The later size of 2 holds only if the driver clears the
    // list first.
    driver.akt_eute.push_back({.plu = "old"});
    QJsonArray items;
    // The seventh item repeats id 5 but keeps article "7". Sales are matched by id, so two items
    // fall on card 5: quantity 1.5 + 1.5 = 3 and turnover 3 + 3 = 6. Matching by article would
    // give 1.5 and 3.
    for (int id = 1; id <= 120; ++id)
        items.append(QJsonObject{{"id", id == 7 ? 5 : id},
                                 {"article", QString::number(id)},
                                 {"name", "Vec"},
                                 {"vatRate", 20},
                                 {"quantity", 1.5},
                                 {"priceInclVat", 2},
                                 {"priceTotalInclVat", 3}});
    const auto document = [&](int id, const char* created) {
        return QJsonDocument(QJsonObject{{"resultCode", 0},
                                         {"message", "OK"},
                                         {"document", QJsonObject{{"id", id},
                                                                  {"uId", "U"},
                                                                  {"documentNumber", 4},
                                                                  {"documentType", 2},
                                                                  {"posId", "P1"},
                                                                  {"createdDate", created},
                                                                  {"items", items}}}})
            .toJson(QJsonDocument::Compact);
    };
    cloud.expect({.reply = signed_in});
    // Document 1 has type 0 and is not fetched. Documents 2, 3 and 4 have type 2 and are asked for
    // in list order, so the three replies below must be queued in that order.
    cloud.expect({.reply = R"({"resultCode":0,"message":"OK","count":4,"documents":[)"
                           R"({"id":1,"documentType":0},{"id":2,"documentType":2},)"
                           R"({"id":3,"documentType":2},{"id":4,"documentType":2}]})"});
    cloud.expect({.reply = document(2, "2026-03-09 18:00:00")});
    cloud.expect({.reply = document(3, "2026-03-10 08:00:00")});  // After the period.
    cloud.expect({.status = 500, .reply = R"({"message":"Doklad sa nenašiel"})"});
    EXPECT_FALSE(driver.api_getsales());
    EXPECT_THAT(dialogs.take(),
                ElementsAre("Doklad sa nenašiel",
                            "Niektoré doklady sa z cloudu FiskalPro nepodarilo načítať, predaj "
                            "podľa PLU je neúplný."));
    const auto requests = cloud.requests();
    ASSERT_EQ(requests.size(), 5u);
    EXPECT_EQ(requests[1].method, "GET");
    // The period runs from the first second of dsalesfrom to the last second of dsalesto, so sales
    // of the final day are included. Spaces and colons arrive percent-encoded.
    EXPECT_EQ(requests[1].path, "/Documents/v1.0/Getlist?timeStamp=2026-03-10%2009%3A30%3A00"
                                "&dateFrom=2026-03-01%2000%3A00%3A00"
                                "&dateTo=2026-03-09%2023%3A59%3A59");
    EXPECT_EQ(requests[2].path, "/Documents/v1.0/GetDocument?documentId=2");
    EXPECT_EQ(requests[4].path, "/Documents/v1.0/GetDocument?documentId=4");
    // The figure is 120 and not 240: document 3 was created a day after dsalesto, so its items are
    // dropped although it was downloaded.
    EXPECT_EQ(driver.apiitems.size(), 120u);
    ASSERT_EQ(driver.akt_eute.size(), 2u);
    EXPECT_EQ(driver.akt_eute[0].plu, "5");
    EXPECT_EQ(driver.akt_eute[0].nazov, "Karta 5");
    EXPECT_EQ(driver.akt_eute[0].mnozstvo, Decimal(3));
    EXPECT_EQ(driver.akt_eute[0].trzba, Decimal(6));
    EXPECT_EQ(driver.akt_eute[1].skl_cislo, "120");

    // A service that does not answer: the readout ends false with its result empty.
    cloud.expect({.close = true});
    EXPECT_FALSE(driver.api_getsales());
    EXPECT_THAT(dialogs.take(),
                ElementsAre("Problém s pripojením API, komunikácia sa neuskutoční..."));
    EXPECT_TRUE(driver.akt_eute.empty());

    // Nor does a list that is no JSON pass for a period without sales.
    cloud.expect({.reply = "<html>Údržba</html>"});
    EXPECT_FALSE(driver.api_getsales());
    EXPECT_THAT(dialogs.take(),
                ElementsAre("Cloud FiskalPro poslal zoznam dokladov v nečitateľnom tvare, predaj "
                            "sa nenačítal."));
    nothing_secret_logged();
}

// The message must say 1 although the table holds two cards, since the card at rate 15 is skipped.
// The test leaves euro_te alone, so the operation itself has to load the cards.
TEST_F(FiskalproClouds, TheWindowCountsOnlyTheArticlesThatWereSent) {
    for (const auto& [number, rate] : {std::pair{"1", 20}, std::pair{"2", 15}})
        database.insert(
            druh_skl::table,
            {{druh_skl::skl_cislo, number}, {druh_skl::druh, "Vec"}, {druh_skl::dan, rate}});
    Fiskalpro driver(inputs());
    const RegisterOperations operations = Fiskalpro::operations();
    const auto upload =
        std::ranges::find(operations, QString("PLU do cloudu"), &RegisterOperation::caption);
    // Stops the test when the caption is not found, since the iterator is dereferenced below.
    ASSERT_NE(upload, operations.end());
    cloud.expect({.reply = signed_in});
    cloud.expect({.reply = R"({"message":"OK"})"});
    OperationInputs given;
    EXPECT_EQ(upload->run(driver, context, given), "Do cloudu bolo odoslaných 1 položiek.");
    EXPECT_EQ(dialogs.take().size(), 1);  // The card of the other rate, left out.
}

TEST_F(FiskalproClouds, PairCardsWhoseOrderNumberIsLongerThanAnyAmount) {
    // An order number of 25 digits is no amount, yet the card is the shop's to pair by it.
    const QString long_number = QString(25, u'9');
    for (const auto& [number, objcis] : {std::pair{"5", QString("5")}, std::pair{"6", long_number}})
        database.insert(
            druh_skl::table,
            {{druh_skl::skl_cislo, number}, {druh_skl::objcis, objcis}, {druh_skl::druh, "Karta"}});
    Fiskalpro driver(inputs());
    // With this value the driver pairs by objcis instead of skl_cislo: the upload below sends card
    // 6 under its 25 digits. While reading sales, the long number of card 6 must neither raise a
    // dialog nor keep the sale with id 5 from reaching card 5.
    driver.cpoleparuj = "O";
    driver.dsalesfrom = driver.dsalesto = QDate(2026, 3, 9);
    cloud.expect({.reply = signed_in});
    cloud.expect(
        {.reply = R"({"message":"OK","count":1,"documents":[{"id":2,"documentType":2}]})"});
    cloud.expect({.reply = R"({"message":"OK","document":{"id":2,"documentType":2,)"
                           R"("createdDate":"2026-03-09 18:00:00","items":[{"id":5,"quantity":2,)"
                           R"("priceInclVat":2,"priceTotalInclVat":4}]}})"});
    EXPECT_TRUE(driver.api_getsales());
    EXPECT_THAT(dialogs.take(), ElementsAre());
    ASSERT_EQ(driver.akt_eute.size(), 1u);
    EXPECT_EQ(driver.akt_eute[0].skl_cislo, "5");

    // The upload sends it under that number.
    driver.euro_te.push_back({.skl_cislo = "6", .objcis = long_number, .druh = "Vec", .dan = 20});
    cloud.expect({.reply = R"({"message":"OK"})"});
    EXPECT_TRUE(driver.api_sendplu());
    EXPECT_THAT(dialogs.take(), ElementsAre());
    const auto requests = cloud.requests();
    // The sign-in, the list, the document and the upload: the readout's token also serves the
    // upload.
    ASSERT_EQ(requests.size(), 4u);
    EXPECT_TRUE(requests[3].body.contains(("\"article\":\"" + long_number + "\"").toUtf8()))
        << requests[3].body.toStdString();
}

// One unreadable quantity rejects its whole document and makes the readout return false, yet the
// other document still counts.
TEST_F(FiskalproClouds, RefuseADocumentWhoseQuantityNoSaleCanHave) {
    database.insert(druh_skl::table, {{druh_skl::skl_cislo, "5"}, {druh_skl::druh, "Karta"}});
    const auto document = [](int id, const QJsonValue& quantity) {
        return QJsonDocument(
                   QJsonObject{
                       {"message", "OK"},
                       {"document",
                        QJsonObject{{"id", id},
                                    {"documentType", 2},
                                    {"createdDate", "2026-03-09 18:00:00"},
                                    {"items", QJsonArray{QJsonObject{{"id", 5},
                                                                     {"quantity", quantity},
                                                                     {"priceInclVat", 2},
                                                                     {"priceTotalInclVat", 4}}}}}}})
            .toJson(QJsonDocument::Compact);
    };
    // A text is a number only whole: its leading digits are not the quantity.
    for (const QJsonValue& quantity : {QJsonValue(1e30), QJsonValue("1e30"), QJsonValue("2 ks")}) {
        // Each pass builds a new driver, which holds no token, so a sign-in reply is queued again.
        // The cloud is shared between passes, so a pass has to use up its four replies or the next
        // one would receive the wrong ones.
        Fiskalpro driver(inputs());
        driver.dsalesfrom = driver.dsalesto = QDate(2026, 3, 9);
        cloud.expect({.reply = signed_in});
        cloud.expect({.reply = R"({"message":"OK","count":2,"documents":[)"
                               R"({"id":2,"documentType":2},{"id":3,"documentType":2}]})"});
        cloud.expect({.reply = document(2, quantity)});
        cloud.expect({.reply = document(3, 2)});
        EXPECT_FALSE(driver.api_getsales());
        const QStringList told = dialogs.take();
        // Guards the two index accesses below. A failed ASSERT leaves the whole test, so the
        // remaining quantities would not be tried.
        ASSERT_EQ(told.size(), 2);
        EXPECT_TRUE(told[0].startsWith("Pokladnica vrátila neplatnú hodnotu v poli „quantity“"))
            << told[0].toStdString();
        EXPECT_THAT(told[1].toStdString(), testing::HasSubstr("predaj podľa PLU je neúplný"));
        // The document that did read is kept, the other is missing whole.
        ASSERT_EQ(driver.akt_eute.size(), 1u);
        // The 2 comes from document 3 alone. With "2 ks" read as 2, document 2 would have added to
        // it and the sum would be 4.
        EXPECT_EQ(driver.akt_eute[0].mnozstvo, Decimal(2));
    }
}

}  // namespace
}  // namespace ravik

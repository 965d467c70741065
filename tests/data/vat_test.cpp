/*
 * Exercises VAT arithmetic and the storing of a document's VAT record on both engines. Rates come
 * from two places: the settings, which a test may change, and the data object. Records pass
 * through workspace cursors: vytvordphdokl prepares them for a document, ulozdph writes them for
 * the document on which the `doklady` cursor stands, and ulozsada follows before the tables are
 * read.
 */
#include "data/data.h"
#include "schema/books.h"
#include "schema/environment.h"
#include "support/frame/company_test.h"

namespace ravik {
namespace {

class Vat : public CompanyTest {
protected:
    // Both places start at 10 and 20, so changing the setting alone shows which of the two a
    // calculation reads.
    Vat() {
        settings.set(dph1, 10);
        settings.set(dph2, 20);
        data.dph1 = 10;
        data.dph2 = 20;
    }
    QStringList lines_of(const QString& document) {
        QStringList all;
        for (const Record& row : database.select(pdphkv::table, pdphkv::pdoklad == document))
            all << row.get(pdphkv::zd).text() + ' ' + row.get(pdphkv::ctk);
        return all;
    }
    Data data{context};
};
ON_BOTH_ENGINES(Vat);

TEST_P(Vat, BaseAndTotalAtBothRatesAndAfterARateChange) {
    const struct {
        const char* currency;
        Decimal public_rate;  // The standard rate in force now; the object keeps 20.
        Decimal sum, rate, vat, split_base, split_vat;
    } cases[] = {
        {"EUR", 20, 100_d, 2, 20_d, 83.33_d, 16.67_d},
        {"EUR", 20, 200_d, 23, 46_d, 162.60_d, 37.40_d},
        {"EUR", 20, 100_d, 0, 20_d, 83.33_d, 16.67_d},
        {"EUR", 20, 100_d, 1, 10_d, 90.91_d, 9.09_d},
        {"SKK", 20, 33.33_d, 2, 6.7_d, 27.8_d, 5.53_d},
        {"SKK", 20, 100_d, 1, 10_d, 90.9_d, 9.1_d},
        {"EUR", 23, 123_d, 2, 24.6_d, 100_d, 23_d},
        {"EUR", 20, -1.25_d, 1, -0.13_d, -1.14_d, -0.11_d},  // Halves away from zero.
    };
    // In the row with 123, the tax on a base uses the object's rate, 123 * 0.20 = 24.6, while the
    // split uses the setting, 123 / 1.23 = 100. SKK bases round to one decimal and the tax is the
    // remainder: 33.33 / 1.2 = 27.775 gives 27.8 and leaves 5.53. Rates 1 and 2 pick the first or
    // second rate, 0 gives the same as 2, and 23 counts as a percentage.
    for (const auto& c : cases) {
        SCOPED_TRACE(
            QString("%1 %2 at %3").arg(c.currency, c.sum.text(), c.rate.text()).toStdString());
        settings.set(e_mena, c.currency);
        settings.set(dph2, c.public_rate);
        EXPECT_EQ(data.vypdphzozakladu(c.sum, c.rate), c.vat);
        data.vypdphzosumy(c.sum, c.rate);
        EXPECT_EQ(data.ndphzakl, c.split_base);
        EXPECT_EQ(data.ndphdan, c.split_vat);
    }
}

TEST_P(Vat, TheTotalsOfARecordCountTheirOwnColumnsOnly) {
    const Record record{{Cell("psum5t", 10_d)},   {Cell("psum23t", 100_d)}, {Cell("pdan5t", 1_d)},
                        {Cell("pdan23d", 20_d)},  {Cell("pvrzahra", 3_d)},  {Cell("p1odbto", 50_d)},
                        {Cell("vsum23t", 200_d)}, {Cell("vdan23t", 40_d)},  {Cell("vyvoz", 7_d)},
                        {Cell("vsodb23", 90_d)}};
    const Data::InputTotals input = Data::vypdphvstzaznam(record);
    EXPECT_EQ(input.pdan_5, 1_d);
    EXPECT_EQ(input.pdan_23, 20_d);
    // The sum is 10 + 100 + 1 + 20 + 3; `p1odbto` stays out, as `vsodb23` does from 200 + 40 + 7
    // below.
    EXPECT_EQ(input.pcenadph, 134_d);
    EXPECT_EQ(Data::vypdphvystzaznam(record), 247_d);
}

TEST_P(Vat, ARecordIsMadeKeyedAndWrittenForTheRightDocument) {
    clock.pause(std::chrono::milliseconds(5));
    EXPECT_FALSE(data.vytvordphdokl("F1")) << "no kind picked";
    EXPECT_EQ(workspace[pdph::table].count(), 0);

    // The answer becomes the record's `typ`; without this callback, creation failed above and
    // added no row.
    data.u_dphprid = [](const QString&) { return QString("A"); };
    ASSERT_TRUE(data.vytvordphdokl("F1"));
    database.insert(doklady::table, {{doklady::pdoklad, "F1"}});
    workspace.open(doklady::table).first();
    Cursor& work = workspace[data.xdph];
    work.set_value("vdan23t", 20_d);
    workspace[data.xdphkv].append({{pdphkv::zd, 100_d}, {pdphkv::ctk, "8471"}});
    ASSERT_TRUE(data.ulozdph());
    ASSERT_TRUE(data.ulozdph()) << "a second write replaces the lines";
    EXPECT_EQ(data.czoznamdbf, "pdph");
    ASSERT_TRUE(data.ulozsada());

    const Records stored = database.select(pdph::table);
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].get(pdph::primkey), 1'001'005);
    EXPECT_EQ(stored[0].get(pdph::typ), "A");
    EXPECT_EQ(stored[0].value("vdan23t").as<Decimal>(), 20_d);
    EXPECT_THAT(lines_of("F1"), ElementsAre("100 8471"));

    // A work row carried over from another document is written for the current one.
    database.insert(doklady::table, {{doklady::pdoklad, "F2"}});
    workspace[doklady::table].find(doklady::pdoklad == "F2");
    work.set(pdph::pdoklad, "F1");
    ASSERT_TRUE(data.ulozdph());
    ASSERT_TRUE(data.ulozsada());
    // F2 gains its own record and F1 keeps its one, so the carried-over row is added and not
    // renamed.
    EXPECT_EQ(database.count(pdph::table, pdph::pdoklad == "F2"), 1);
    EXPECT_EQ(database.count(pdph::table, pdph::pdoklad == "F1"), 1);
    EXPECT_THAT(lines_of("F1"), ElementsAre("100 8471"));
    EXPECT_THAT(lines_of("F2"), ElementsAre("100 8471"));

    // Reopening a stored document must give its values and its single line, without doubling what
    // the cursors already hold.
    ASSERT_TRUE(data.vytvordphdokl("F1"));
    EXPECT_EQ(workspace[data.xdph].value("vdan23t").as<Decimal>(), 20_d);
    EXPECT_EQ(workspace[data.xdphkv].count(), 1);
}

}  // namespace
}  // namespace ravik

/*
 * Checks the numbers a new row receives from its numbering template: a document number, a second
 * number and a key. The fixture's add appends a buffered row and lets pridajcislo fill it in, and
 * reverting the cursor drops that row again. The key is stored in the template at once, whereas
 * the last document number is stored only by zapiscislo. The tests therefore read the template
 * back from the database to see which counter has moved.
 */
#include "data/app_numbers.h"
#include "data/goods.h"

namespace ravik {
namespace {

using namespace tovar;

using Numbers = std::pair<QString, QString>;

class AppNumbers : public GoodsTest {
protected:
    AppNumbers() { set_template({{dabacis::dokprem, "doklad"}}); }

    // Table buffering keeps appended rows out of the database, so revert can discard them between
    // cases.
    Cursor& goods = workspace.open("tovar", {.buffering = Buffering::OptimisticTable});

    /// The new row's document number and second number.
    Numbers add(const NumberTemplate& which = {"TOVAR"}) {
        goods.append();
        pridajcislo(context, which);
        return {goods.get(doklad), goods.get(ine)};
    }
    // Reads through the database and not through a cursor, so it shows what has really been
    // stored.
    QString template_column(const ColumnInfo& column, const QString& alias = "TOVAR") {
        return database.select_first(dabacis::table, dabacis::alias == alias)->value(column).text();
    }
};
ON_BOTH_ENGINES(AppNumbers);

TEST_P(AppNumbers, TheSeriesCountOnWithTheirOwnRules) {
    set_template({{dabacis::dokpdoklad, "F0041"}});
    const struct {
        const char* name;
        Record change;
        Numbers expected;
    } cases[] = {
        {"document series", {{dabacis::dokpocnul, 4}}, {"F0042", ""}},
        {"a placeholder stays as it is",
         {{dabacis::dokpred, "rr"}, {dabacis::dokpdoklad, "rr0007"}},
         {"rr0008", ""}},
        // The document series is padded with zeros even when right-aligned, the second is not.
        {"both right-aligned",
         {{dabacis::dokpred, "F"},
          {dabacis::dokpdoklad, "F0041"},
          {dabacis::dokvpravo, true},
          {dabacis::ineautcis, true},
          {dabacis::ineprem, "ine"},
          {dabacis::inepred, "X"},
          {dabacis::inepocnul, 3},
          {dabacis::inevpravo, true},
          {dabacis::inepdoklad, "X7"}},
         {"     F0042", "            X8"}},
        {"second series without the first",
         {{dabacis::dokautcis, false}, {dabacis::inevpravo, false}},
         {"", "X008"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The changes add up from case to case, as the template is never reset: the last case
        // relies on the X series set up before it. Since pridajcislo does not store the second
        // number, inepdoklad still holds X7 there, and the result is X008 and not X009.
        set_template(c.change);
        EXPECT_EQ(add(), c.expected);
        goods.revert();
    }
}

TEST_P(AppNumbers, TheKeyCountsOnFromTheLastKeyOrTheHighestStoredOne) {
    database.update("tovar", {{ine, "9"}}, doklad == "F0001");
    store_numbers({"F0002"});
    database.update("tovar", {{ine, "10"}}, doklad == "F0002");
    // No last key is given in the template, so the key has to be found among the rows already
    // stored.
    set_template({{dabacis::primkey, "ine"}, {dabacis::dokpdoklad, "F0002"}});

    // The keys 9 and 10: in text order 9 is the greatest, but 10 has the highest counter.
    EXPECT_EQ(add(), Numbers("F0003", "11"));
    // The key is kept although the new row is not saved yet, so the revert below does not give 11
    // back.
    EXPECT_EQ(template_column(dabacis::pospkey), "11");
    goods.revert();

    // Both the key and the document number now go into doklad. The stored last key F0099 decides,
    // and the document series, standing at F0002, is neither used nor moved.
    set_template(
        {{dabacis::primkey, "doklad"}, {dabacis::dokprem, "doklad"}, {dabacis::pospkey, "F0099"}});
    EXPECT_EQ(add().first, "F0100") << "the key is the document number, counted once";
    EXPECT_EQ(template_column(dabacis::pospkey), "F0100");
    EXPECT_EQ(template_column(dabacis::dokpdoklad), "F0002");
}

TEST_P(AppNumbers, TheRowOfTheTableItselfWinsOverOneThatOnlyBeginsWithItsName) {
    database.erase(dabacis::table, dabacis::alias == "TOVAR");
    database.insert(dabacis::table, {{dabacis::alias, "TOVARPOL"},
                                     {dabacis::dokautcis, true},
                                     {dabacis::dokprem, "doklad"},
                                     {dabacis::dokpred, "P"},
                                     {dabacis::dokpocnul, 2}});
    EXPECT_EQ(add().first, "P01") << "without a row of its own, one that begins with its name";
    goods.revert();
    database.insert(dabacis::table, {{dabacis::alias, "TOVAR"},
                                     {dabacis::dokautcis, true},
                                     {dabacis::dokprem, "doklad"},
                                     {dabacis::dokpred, "F"},
                                     {dabacis::dokpocnul, 4}});
    // The exact name wins even though its row was inserted after the longer one.
    EXPECT_EQ(add().first, "F0001");

    goods.set(doklad, "F0777");  // Typed over by hand before the save.
    // Stores the number found in the row, here the one typed by hand, and not the F0001 that was
    // counted.
    zapiscislo(context, {"TOVAR"});
    EXPECT_EQ(template_column(dabacis::dokpdoklad), "F0777");
    // P01 was handed out from this row earlier, but without zapiscislo its last number stays
    // empty.
    EXPECT_EQ(template_column(dabacis::dokpdoklad, "TOVARPOL"), "");
}

TEST_P(AppNumbers, AnotherTemplateTableFindsItsRowWithoutTrailingBlanksAndKeepsTheLastKey) {
    // The warehouses as a template table of their own, in place of the company's declared one.
    database.drop_table("sklady");
    database.create_table({"sklady", dabacis::with_numbering({{"sklad", types::text(4)}})});
    // No row of goods needs to hold key 41: the template's last key alone is counted on to 42.
    database.insert("sklady", {{Cell("sklad", "01")},
                               {dabacis::primkey, "ine"},
                               {dabacis::pospkey, "41"},
                               {dabacis::dokautcis, true},
                               {dabacis::dokprem, "doklad"},
                               {dabacis::dokpred, "S"},
                               {dabacis::dokpocnul, 3}});
    // The blanks after 01 must not keep the template row from being found.
    const NumberTemplate warehouse{"TOVAR", "sklad", "sklady", "01  "};

    EXPECT_EQ(add(warehouse), Numbers("S001", "42"));
    EXPECT_EQ(database.select_first("sklady")->get(dabacis::pospkey), "42");
    goods.revert();
    // A code without a template row leaves the document number empty instead of failing.
    EXPECT_EQ(add({"TOVAR", "sklad", "sklady", "02"}).first, "") << "no row, nothing written";
}

}  // namespace
}  // namespace ravik

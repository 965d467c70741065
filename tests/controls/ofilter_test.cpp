/*
 * Checks how condition codes, tree choices and column choices are turned into one filter
 * expression and a description of it for the user. Most tests offer conditions as table rows and
 * then call filled, where defapodmienka loads the listed codes and vytvorvyraz joins those in use.
 * Rows must be offered before that call, because the codes are looked up in them. The remaining
 * tests join bare expressions, run column conditions on real rows and list the views of a table.
 */
#include "controls/rules/ofilter.h"

#include "controls/controls_test.h"
#include "controls/rules/condition_choices.h"
#include "controls/rules/condition_text.h"
#include "controls/rules/views.h"
#include "schema/environment.h"

namespace ravik {
namespace {

using namespace podmienky;

class FilterBuilder : public LocalCompanyTest {
protected:
    // Code s alone gives the name "Pole s", the field S and the operator "=". Values in entry win
    // over these, as when a case sets its field to UCET.
    void offer(const QString& code, Record entry = {}) {
        Record row{{kod, code}, {nazov, "Pole " + code}, {pole, code.toUpper()}, {operator_, "="}};
        row.merge(entry);
        opendbf_copy(context, table).append(row);
    }
    Filters filled(const QString& codes) {
        ofilter.defapodmienka(codes);
        return ofilter.vytvorvyraz();
    }

    Ofilter ofilter{context};
};

TEST_F(FilterBuilder, CodeListInsertsOffersOrSkipsEachCondition) {
    for (const char* code : {"s", "p", "j", "h"})
        offer(code, {{defavalue, "1"}, {typpola, "N"}});
    offer("no", {{podmienka, "1=2"}});
    offer("err", {{podmienka, "unknown_name"}});

    // The mark ! puts a condition in as compulsory and @ puts it in hidden. A plain upper-case P
    // is loaded but not used, and a plain lower-case j is not loaded at all. NO has a false
    // condition, ERR one that cannot be evaluated and XX no row, so all three drop out. The code
    // de needs no row and adds DELETED().
    const Filters filters = filled(" !s, P ,j,@H,!NO,!ERR,!XX,de");
    EXPECT_EQ(filters.pfilter, "S=1 .AND. H=1 .AND. DELETED()");
    EXPECT_EQ(filters.e_tlpodm, "Pole s, Pole h, Vymazané záznamy");
    EXPECT_EQ(settings.find("e_tlpodm"), Value(filters.e_tlpodm));
    EXPECT_TRUE(ofilter.find("s")->get(pompodm::povinne));
    EXPECT_FALSE(ofilter.find("p")->get(pompodm::pouzit));
    EXPECT_TRUE(ofilter.find("h")->get(pompodm::neukazovat));
    EXPECT_FALSE(ofilter.find("j"));
    EXPECT_EQ(filled("").pfilter, "");
}

TEST_F(FilterBuilder, WritesEachKindOfDefault) {
    settings.set(zac_ob, QDate(2026, 1, 1));
    settings.set(kon_ob, QDate(2026, 3, 10));
    // Each case gives the row's settings, the expected expression and its description. A defavalue
    // is taken literally and written by its typpola, while a defaprem is evaluated first: kon_ob
    // becomes the date held in the settings. O'K contains an apostrophe and is therefore put in
    // double quotes.
    const std::tuple<Record, const char*, const char*> cases[] = {
        {{{defavalue, "O'K"}, {typpola, "C"}}, "A=\"O'K\"", "Pole a"},
        {{{defavalue, "1.2.2026"}, {typpola, "D"}, {prvok, "x"}},
         "A=CTOD('1.2.2026')",
         "Pole a=1.2.2026"},
        {{{defaprem, "1234567.25"}}, "A=1234567.25", "Pole a=1234567.25"},
        {{{defaprem, "kon_ob"}}, "A=CTOD('10.03.2026')", "Pole a=10.03.2026"},
        {{{defaprem, "'311_'"}, {pole, "UCET"}}, "UCET='311'", "Pole a=311"},
        {{{defaprem, ".T."}, {vyrazslk, "nie"}}, "A=.T.", "Pole a"},
        {{{vyrazfox, "X>1"}, {vyrazslk, "Veľké"}}, "X>1", "Veľké"},
        {{{prvok, "vyberobdobia"}},
         "(A>=zac_ob .and. A<=kon_ob)",
         "Pole a od 01.01.2026 do 10.03.2026"},
    };
    for (const auto& [entry, expression, text] : cases) {
        // Each case offers the same code a, so the row of the case before has to go first.
        opendbf_copy(context, table).clear();
        offer("a", entry);
        const Filters filters = filled("!A");
        EXPECT_EQ(filters.pfilter, expression);
        EXPECT_EQ(filters.e_tlpodm, text);
    }
}

TEST(Conditions, AnOrCannotEscapeTheOthers) {
    EXPECT_EQ(all_of({"A .OR. B"}), "A .OR. B");
    // AND binds tighter than OR, so a condition with an OR at its top level needs brackets once it
    // is joined to others. In "(F) .OR. (G)" the outer brackets do not belong together, so it gets
    // a pair of its own. An OR inside quotes or at the start of ORDER is no operator, and the
    // blank condition is dropped.
    EXPECT_EQ(all_of({"A or B", "(C .OR. D)", "E=' .OR. '", " ", "(F) .OR. (G)", "ORDER=1"}),
              "(A or B) .AND. (C .OR. D) .AND. E=' .OR. ' .AND. ((F) .OR. (G)) .AND. ORDER=1");
}

TEST_F(FilterBuilder, OfferedConditionsOutliveARefillWhenAsked) {
    offer("p", {{defavalue, "1"}});
    ofilter.lprenosfiltra = true;
    filled("P,j");
    ofilter.write("j", {{pompodm::podm_fox, "J=2"}});
    ofilter.write("p", {{pompodm::podm_fox, "P=9"}});
    // J=2 is carried over because j is listed again, while P=9 does not return to the filter. Once
    // the list leaves j out, its condition is gone too.
    EXPECT_EQ(filled("P,j").pfilter, "J=2");
    EXPECT_EQ(filled("P").pfilter, "");
}

TEST_F(FilterBuilder, CategoriesAreGroupedAndColouredInTurns) {
    Table with_category = pompodm::structure("moje");
    with_category.fields.push_back(kategoria);
    workspace.create(with_category);
    for (const auto& [code, category] : {std::pair{"a", "1"}, {"b", "3"}, {"c", "2"}, {"d", "2"}})
        offer(code, {{kategoria, category}});
    Ofilter own(context, "moje");
    own.defapodmienka("A,B,C,D");
    QStringList rows;
    for (const Cursor& row : own.rows())
        rows << row.get(pompodm::kod) + row.get(pompodm::farba);
    // Categories run from the highest down, 3, 2, 1, and the colour changes with each group: none
    // for b, B for c and d, none again for a.
    EXPECT_THAT(rows, ElementsAre("b", "cB", "dB", "a"));
}

TEST_F(FilterBuilder, TreeKeepsOneCondition) {
    ofilter.choose_node("stredisko", "1");
    // The value is compared with as many leading characters as it has, so 1 also finds 12 and 134.
    // An eleven-digit value gives LEFT(SKUPINA,11).
    EXPECT_EQ(ofilter.vytvorvyraz().pfilter, "LEFT(STREDISKO,1)='1'");
    EXPECT_EQ(ofilter.vytvorvyraz().e_tlpodm, "Stredisko  1..");
    ofilter.choose_node("skupina", "12345678901");
    EXPECT_EQ(ofilter.vytvorvyraz().pfilter, "LEFT(SKUPINA,11)='12345678901'");
    // For typ the whole value is compared. The second choice replaces the first instead of being
    // joined to it, and an empty one clears the condition.
    ofilter.choose_node("typ", "A");
    ofilter.choose_node("typ", "B");
    EXPECT_EQ(ofilter.vytvorvyraz().pfilter, "TYP='B'");
    ofilter.choose_node("typ", "");
    EXPECT_EQ(ofilter.vytvorvyraz().pfilter, "");
}

TEST_F(FilterBuilder, ColumnConditionsMeanWhatTheySay) {
    const Field name{"meno", types::text(10), "Meno"};
    const Field at{"cas", types::date_time, "Čas"};
    const QDate day(2026, 3, 10);
    Cursor& rows =
        work_table(workspace, {"t", {name, at}},
                   {{{"meno", "Ján"}, {"cas", DateTime(day, {15, 0})}}, {{"meno", "Jánoš"}}, {}});
    // "$" finds text anywhere regardless of case, "=" matches the beginning, so Ján also finds
    // Jánoš, and "==" and "<>" compare the whole value. Quotes and .OR. inside a value stay plain
    // text and find nothing. A date finds the row stamped 15:00 on that day.
    const std::tuple<Field, const char*, Value, int> cases[] = {
        {name, "$", "NOŠ", 1},  {name, "=", "Ján", 2}, {name, "==", "Ján", 1},
        {name, "<>", "Ján", 2}, {name, "==", "", 1},   {name, "$", "') .OR. ('", 0},
        {at, "==", day, 1},
    };
    for (const auto& [field, operation, value, count] : cases) {
        rows.set_filter(column_condition(field, operation, value)->get(pompodm::podm_fox));
        EXPECT_EQ(rows.count(), count) << rows.filter();
    }
}

TEST_F(FilterBuilder, ViewsAreThoseOfTheTableWithTheirYears) {
    opendbf_copy(context, ecomitem::table)
        .append({{ecomitem::kmendbf, "t"}, {ecomitem::text, "nie"}, {ecomitem::podmienka, ".F."}});
    workspace[ecomitem::table].append(
        {{ecomitem::kmendbf, "t"}, {ecomitem::text, "{rrrr} {rrrr-1}"}});
    const auto captions = [&](const ViewQuery& query) {
        QStringList texts;
        for (const View& view : offered_views(context, query, std::identity()))
            texts << view.caption;
        return texts;
    };
    // The view whose condition is .F. is left out. {rrrr-1} is replaced by the year 2025, while a
    // plain {rrrr} stays in the caption.
    EXPECT_THAT(captions({.cdaba = "t"}),
                ElementsAre("Všetky záznamy", "Vymazané záznamy", "{rrrr} 2025"));
    EXPECT_THAT(captions({.cdaba = "t", .zobraz_del = false}),
                ElementsAre("Všetky záznamy", "{rrrr} 2025"));
}

}  // namespace
}  // namespace ravik

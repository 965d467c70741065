/*
 * Checks that a filter selects the same rows whether it runs as SQL or is evaluated on each row.
 * The fixture fills one table with values on which engines tend to differ, and expect_same_rows()
 * compares both ways for a given filter. Other tests ask split_filter() how much of a filter went
 * to SQL, because a filter tested row by row would give the right rows too and hide the
 * difference. The last test follows searched columns and their twins.
 */
#include "platform/expr/filter_sql.h"
#include "platform/expr/settings_scope.h"
#include "platform/store/workspace.h"
#include "support/scripted.h"
#include "support/store/engines.h"

namespace ravik {
namespace {

/// Each column with the values that could tell an engine from the evaluator.
std::vector<std::pair<Field, Values>> awkward_columns() {
    using namespace types;
    const QDate day(2026, 3, 10);
    // Holds the LIKE wildcards, likely escape characters, a quote, tabs beside blanks, and letters
    // such as ß whose capital form is longer than one character.
    const Values texts{"",    "A",   "AB",  "AB C", "ABCDEF", " AB", "ab", "AC",   "Čaj", "čaj",
                       "A%_", "[A]", "O'K", "\t",   "A\t",    "A!B", "ß",  "A\\B", "Ž"};
    return {
        {{"s", text(1)}, {"P", "V", "", "p", "Ž"}},
        {{"t", text(6)}, texts},
        {{"u", text(3)}, {"AB", "", "ABC", "čaj", "A", "Ž", "AB"}},
        {{"note", memo}, {"", "  ", "\r\n", "AB  ", "AB", "x\nČaj 50%", " \tA", "AB C"}},
        {{"n", number(10, 2)}, {0, 0.1_d, -0.1_d, 0.3_d, 1, 2, 1234567.89_d}},
        {{"i", integer}, {0, 1, -1, 2, 2'000'000'000, 1}},
        {{"f", logical}, {true, false}},
        {{"d", date}, {QDate(), day, day.addDays(1), QDate(2025, 12, 31), QDate(2026, 1, 1)}},
        {{"e", date}, {QDate(), day, QDate(2027, 1, 1)}},
        {{"w", date_time},
         {DateTime(), DateTime(day), DateTime(day, {9, 30}), DateTime(day, {23, 59, 59}),
          DateTime(day.addDays(1)), DateTime({2025, 12, 31}, {23, 59, 59}), DateTime()}},
    };
}

class Filtering : public testing::TestWithParam<Engine> {
protected:
    Filtering() {
        const auto columns = awkward_columns();
        for (const auto& [field, values] : columns)
            table.fields.push_back(field);
        database->create_table(table);
        // Each column repeats its own list, and the lists differ in length, so the pairings shift
        // from row to row. Row 7 joins s number 2, an empty text, with t number 7, "AC". Forty
        // rows use each of the 19 texts at least twice.
        for (size_t number = 0; number < 40; ++number) {
            Record row;
            for (const auto& [field, values] : columns)
                row.set({field.name, values[number % values.size()]});
            database->insert(table.name, row);
        }
        // The setting t shares its name with a column, so a filter must write m.t to reach the
        // setting.
        settings.set("zac_ob", QDate(2026, 1, 1));
        settings.set("t", "AB");
        cursor = &workspace.open(table.name);
    }

    // Walks all rows and keeps those for which the evaluator says yes, then walks again under the
    // filter. Comparing the vectors of record numbers checks the order as well as the choice of
    // rows.
    void expect_same_rows(const QString& filter) {
        const Expression condition(filter);
        std::vector<qint64> evaluated;
        std::vector<qint64> filtered;
        Cursor& rows = *cursor;
        // The cursor is shared by all calls and still carries the filter of the last one, which
        // would hide rows from the evaluator.
        rows.set_filter("");
        for (const Cursor& row : rows) {
            if (condition.holds(row.scope()))
                evaluated.push_back(row.record());
        }
        rows.set_filter(filter);
        for (const Cursor& row : rows)
            filtered.push_back(row.record());
        EXPECT_EQ(filtered, evaluated) << filter;
    }

    // True when nothing is left over for testing row by row. The split is only inspected and no
    // query is run.
    bool is_all_sql(const QString& filter) const {
        return split_filter(Expression(filter), {table.name, table.fields, "1", "1 = 0"}, scope)
            .rest.is_empty();
    }

    // Members are built in this order and destroyed in reverse. The workspace refers to the
    // database and the scope, and the scope to the settings and clock, so each must be declared
    // after what it uses.
    Table table{"awkward"};
    TestDatabase place{GetParam()};
    std::shared_ptr<Database> database = place.connect();
    Settings settings;
    ScriptedClock clock;
    SettingsScope scope{settings, clock};
    Workspace workspace{*database, scope};
    Cursor* cursor = nullptr;
};
ON_BOTH_ENGINES(Filtering);

TEST_P(Filtering, EveryComparisonSelectsWhatTheEvaluatorDoes) {
    // Every left side meets every right side of its group under seven signs, in both directions.
    // That makes 117 pairs and 1638 filters on each engine. Some constants lie outside their
    // column on purpose: 'ABCDEFG' is longer than t, and 9999999999 exceeds a 32-bit integer.
    const std::pair<QStringList, QStringList> sides[] = {
        {{"t", "note", "UPPER(t)", "LOWER(t)", "PLAIN(t)", "PLAIN(note)", "ALLTRIM(t)", "LEFT(t,2)",
          "SUBSTR(t,2,2)"},
         {"''", "' '", "'AB'", "'AB '", "'ABCDEFG'", "'ČAJ'", "'čaj'", "u"}},
        {{"n", "i", "f", "RECNO()"}, {"0", "0.1", "-1", ".T.", "9999999999", "i"}},
        {{"d", "w", "TTOD(w)"}, {"{}", "DATE()", "DATETIME()", "{^1800-01-01}", "e"}},
        {{"YEAR(d)", "YEAR(w)"}, {"2026", "0", "2025.5"}},
    };
    for (const auto& [lefts, rights] : sides) {
        for (const QString& left : lefts) {
            for (const QString& right : rights) {
                for (const char* sign : {"=", "==", "#", "<", "<=", ">", ">="}) {
                    expect_same_rows(left + sign + right);
                    // The swapped and negated form catches SQL that depends on the side of the
                    // column, or that loses a row because a comparison yields NULL.
                    expect_same_rows("NOT " + right + sign + left);
                }
            }
        }
    }
}

TEST_P(Filtering, UsualFiltersAreLeftToTheEngine) {
    // The single characters searched for in t are those that need escaping in a LIKE pattern or a
    // literal. Unescaped, '%' would match every text instead of only "A%_".
    for (const char* filter : {"S='P' .AND. awkward.D>=zac_ob",
                               "t = m.t OR !f",
                               "s $ 'PV '",
                               "NOT u $ 'AB čaj'",
                               "'%' $ t",
                               "'_' $ t",
                               "'[' $ t",
                               "'!' $ t",
                               "'\\' $ t",
                               "\"'\" $ t",
                               "'ab' $ t",
                               "'ČAJ' $ UPPER(note)",
                               "'CAJ' $ PLAIN(note)",
                               "EMPTY(t)",
                               "EMPTY(note)",
                               "!EMPTY(d) AND EMPTY(w)",
                               "EMPTY(n) OR EMPTY(f)",
                               "INLIST(t, 'A ', 'č')",
                               "INLIST(i, 1, 2)",
                               "BETWEEN(t, 'A', 'AB')",
                               "!BETWEEN(d, zac_ob, DATE())",
                               "BETWEEN(n, 0.1, 0.1 + 0.2)",
                               "LEFT(t, 3) == 'AB'",
                               "UPPER(ALLTRIM(t)) == 'AB'",
                               "YEAR(w) = YEAR(DATE())",
                               "d < e",
                               "!DELETED() AND RECNO() > 30"}) {
        EXPECT_TRUE(is_all_sql(filter)) << filter;
        expect_same_rows(filter);
    }
}

TEST_P(Filtering, TheRestIsTestedRowByRow) {
    // These three are simple in kind but large: 3001 arguments, 2001 terms joined by OR, and 30
    // nested negations. They must be kept from the engine and still give the right rows.
    const QString many_values = "INLIST(i" + QString(", 2").repeated(3000) + ')';
    const QString many_terms = QString("f OR ").repeated(2000) + "i = 1";
    const QString deep = QString("(f OR !").repeated(30) + "i = 1" + QString(30, ')');
    for (const QString& filter : QStringList{
             "n # 0 AND 1 / n > 2", "'B ' $ t", "'' $ t", "MONTH(d) = 3 OR s = 'P'",
             "IIF(f, t, u) = 'A' AND i > 0", "s + t = 'PA'", many_values, many_terms, deep}) {
        // Prints only the start, since the generated filters run to thousands of characters.
        EXPECT_FALSE(is_all_sql(filter)) << filter.left(40);
        expect_same_rows(filter);
    }
}

TEST_P(Filtering, ASearchedColumnIsFoundInPlainCapitalsThroughItsTwin) {
    Table people{"people", {{"meno", types::text(20)}, {"mesto", types::text(20)}}};
    // Only meno gets a twin. The column mesto holds the same names without one, so both ways of
    // folding are compared on equal data.
    people.searched = {"meno"};
    database->create_table(people);
    for (const char* name : {"Horváth", "HORVÁTH", "horvath", "Horvat", "Ňuňová"})
        database->insert(people.name, {{"meno", name}, {"mesto", name}});
    // A table of an older company gains the twins of its rows.
    database->create_table({"older", people.fields});
    for (const char* name : {"Horváth", "Novák"})
        database->insert("older", {{"meno", name}});
    // The rows are already there, so their twins must be filled in now for the search below to
    // find Horváth.
    database->make_searchable("older", {"meno"});
    EXPECT_EQ(database->structure("older").searched, QStringList{"meno"});

    const auto found = [&](const QString& table, const QString& filter) {
        Cursor& rows = workspace.open(table);
        rows.set_filter(filter);
        QStringList names;
        for (const Cursor& row : rows)
            names << row.value("meno").text();
        return names.join(',');
    };
    const auto twin_only = [&](const QString& filter) {
        const Table shape = database->structure("people");
        return split_filter(Expression(filter),
                            {"people", shape.fields, "1", "1 = 0", shape.searched}, scope)
            .rest.is_empty();
    };
    EXPECT_EQ(found("people", "'HORVATH' $ PLAIN(meno)"), "Horváth,HORVÁTH,horvath");
    EXPECT_EQ(found("people", "'NUNOVA' $ PLAIN(mesto)"), "Ňuňová") << "no twin: folded by SQL";
    EXPECT_EQ(found("older", "'HORVATH' $ PLAIN(meno)"), "Horváth");
    EXPECT_TRUE(twin_only("'HORVATH' $ PLAIN(meno)"));

    // The twin follows each change, and a deleted row is found while deleted rows are shown.
    Cursor& rows = workspace.open("people");
    rows.set_filter("");
    // Record 4 is "Horvat", which did not match before. After the change it must, and it comes
    // last because the rows are walked by record number.
    rows.go_to(4);
    rows.set_value("meno", "Horváthová");
    rows.commit();
    rows.go_to(1);
    rows.remove();
    rows.show_deleted(true);
    rows.set_filter("'HORVATH' $ PLAIN(meno)");
    QStringList names;
    for (const Cursor& row : rows)
        names << row.value("meno").text();
    EXPECT_EQ(names.join(','), "Horváth,HORVÁTH,horvath,Horváthová");

    // This cursor was told to show deleted rows, so it is closed before found() opens the table
    // again.
    workspace.close("people");
    database->execute(Sql(R"(INSERT INTO "people" ("meno") VALUES ('Horváth-Nový'))"));
    EXPECT_THAT(found("people", "'HORVATH' $ PLAIN(meno)").toStdString(),
                testing::HasSubstr("Horváth-Nový"))
        << "a twin that plain SQL left empty";
}

}  // namespace
}  // namespace ravik

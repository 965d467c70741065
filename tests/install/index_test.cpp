/*
 * Rebuilds tables through Index and compares the result lines, the rows and the stored structure
 * with what is expected, on both engines. A test first lays down tables without tags together with
 * a catalogue that still describes them, then lets preindexuj bring the two together. Rows that
 * break a unique key move to a table named "del" plus the table's name, so the checks look at both
 * places. The catalogue has to exist before a rebuild, as without it there is nothing to report.
 */
#include "install/index.h"

#include "install/tables.h"
#include "platform/store/cursor.h"
#include "support/scripted.h"
#include "support/store/engines.h"

namespace ravik {
namespace {

using namespace types;

class IndexRebuild : public testing::TestWithParam<Engine> {
protected:
    /// Tables that have lost their tags, and a catalogue that remembers them.
    void damage(const std::vector<std::pair<Table, std::vector<Values>>>& tables) {
        // The table is made from its name and fields alone, while the declaration keeps the tags.
        // That difference is what the rebuild has to mend.
        std::vector<TableDeclaration> declared;
        for (const auto& [table, rows] : tables) {
            make_table(*database, {table.name, table.fields}, rows);
            declared.push_back({.structure = table});
        }
        index.vytvorzoznamindexov(declared);
    }

    QStringList rebuild() {
        QStringList lines;
        for (const Index::Result& result : index.preindexuj()) {
            // The flag and the text are two reports of one outcome, so they are compared for each
            // line before the text goes on to the test.
            EXPECT_EQ(result.is_ok, result.cvysledok.endsWith("OK"));
            lines << result.cvysledok;
        }
        return lines;
    }

    // Members are built in this order: the connection needs the place, and the index takes the
    // database and the progress by reference, so it must stay last.
    const Fields fields{{"kod", text(4)}, {"cislo", integer}};
    TestDatabase place{GetParam()};
    std::shared_ptr<Database> database = place.connect();
    ScriptedProgress progress;
    Index index{*database, progress};
};
ON_BOTH_ENGINES(IndexRebuild);

TEST_P(IndexRebuild, KeepsTheFirstRowOfEachKeyAndSetsTheOthersAside) {
    const Table table{
        "typy",
        fields,
        {{"kod", "UPPER(kod)", TagKind::Primary}, {"cislo", "cislo", TagKind::Regular, true}}};
    // By UPPER(kod) the rows 1, 3 and 5 share the key Č. Row 1 comes first and stays, and 3 and 5
    // go to deltypy.
    damage({{table, {{"č", 1}, {"a", 2}, {"Č", 3}, {"b", 4}, {"č", 5}}}});

    EXPECT_THAT(rebuild(), ElementsAre("Odstránenie vymazaných záznamov - typy-OK",
                                       "Indexujem - primárny kľúč kod tabuľky typy - OK",
                                       "Indexujem - cislo tabuľky typy - OK"));
    EXPECT_EQ(rows_of(*database, "typy"), "a,2 b,4 č,1");
    EXPECT_EQ(rows_of(*database, "deltypy"), "Č,3 č,5");
    EXPECT_EQ(database->structure("typy").tags, table.tags);
    EXPECT_EQ(progress.states.end()[-2].position, 2);
}

TEST_P(IndexRebuild, AFilteredKeyDropsOnlyAmongItsOwnRowsHoweverLongTheFilter) {
    // The filter is 7 + 9 * 16 = 151 characters long and must come back from the structure uncut.
    const Tag key{"kod", "kod", TagKind::Candidate, false,
                  "cislo>0" + QString(" .AND. cislo<100").repeated(9)};
    // Just 1 and 2 pass cislo>0 and compete for the key "a", so 2 goes. The two equal rows with 0
    // lie outside the filter and both stay.
    damage({{{"typy", fields, {key}}, {{"a", 0}, {"a", 1}, {"a", 0}, {"a", 2}}}});
    rebuild();
    EXPECT_EQ(rows_of(*database, "typy"), "a,0 a,1 a,0");
    EXPECT_EQ(database->structure("typy").tags.at(0), key);
}

TEST_P(IndexRebuild, ADeletedRowNeverOustsALiveOneAndGoesOnlyWithAPack) {
    damage(
        {{{"typy", fields, {{"kod", "kod", TagKind::Primary}}}, {{"a", 1}, {"a", 2}, {"a", 3}}}});
    Cursor(*database, "typy", {.buffering = Buffering::None}).remove();
    // Counts deleted rows too, which rows_of leaves out. After the first rebuild these are the
    // deleted 1 and the live 2, while 3 has lost to 2.
    const auto stored = [&] {
        Cursor all(*database, "typy");
        all.show_deleted(true);
        return all.count();
    };

    index.lcipack = false;
    rebuild();
    EXPECT_EQ(rows_of(*database, "typy"), "a,2");
    EXPECT_EQ(stored(), 2);
    index.lcipack = true;
    rebuild();
    EXPECT_EQ(stored(), 1);
}

TEST_P(IndexRebuild, PrimkeyFollowsTheStoredOrderAlsoAfterARepair) {
    // The four rows share primkey 7, yet just the second "c" is lost. The numbers are given anew
    // as 1 to 3, so the primary key does not cost a row.
    damage({{{"typy",
              {{"kod", text(4)}, {"primkey", number(6)}},
              {{"primkey", "primkey", TagKind::Primary}, {"kod", "kod", TagKind::Candidate}}},
             {{"c", 7}, {"b", 7}, {"c", 7}, {"a", 7}}}});
    EXPECT_THAT(rebuild(), testing::Each(Mentions("OK")));
    EXPECT_EQ(rows_of(*database, "typy"), "a,1 b,2 c,3");
}

TEST_P(IndexRebuild, LaysRelationsLastAndGoesOnAfterAFailure) {
    const Tag key{"kod", "kod", TagKind::Primary};
    const auto child_of = [](const char* parent, const char* tag) {
        return Tag{.name = "kod", .key = "kod", .parent_table = parent, .parent_tag = tag};
    };
    // Both children stand before their parent z, so a relation laid along with its own table would
    // find no key there. The tag "nie" does not exist, and its failure must not stop the relation
    // of b.
    damage({{{"a", fields, {child_of("z", "nie")}}, {}},
            {{"b", fields, {child_of("z", "kod")}}, {{"x", 1}}},
            {{"z", fields, {key}}, {{"x", 1}}}});
    EXPECT_THAT(rebuild().mid(4),
                ElementsAre("Vytváram väzbu tabuľky a s tabuľkou z - tabuľka z nemá index nie.",
                            "Vytváram väzbu tabuľky b s tabuľkou z - OK"));
}

TEST_P(IndexRebuild, ATableInUseKeepsItsTags) {
    const Table table{"typy", fields, {{"kod", "kod", TagKind::Primary}}};
    make_table(*database, table);
    EXPECT_THAT(rebuild(), IsEmpty()) << "There is no catalogue yet.";

    index.vytvorzoznamindexov({{.structure = table}});
    // The cursor works over a second connection and lives to the end of the test, so the rebuild
    // meets a table that somebody else holds.
    const Cursor held(*place.connect(), "typy");
    EXPECT_THAT(rebuild(),
                ElementsAre(Mentions("typy-prístup zamietnutý"), Mentions("zamietnutý")));
    EXPECT_EQ(database->structure("typy").tags, table.tags);
}

}  // namespace
}  // namespace ravik

/*
 * Runs the export and import of Zalohy between live tables and DBF files in a temporary folder, on
 * both database engines. A test builds live tables with make_live() and incoming files with
 * make_file(), sets switches on the engine, then calls zalohadat() or import() and compares row
 * counts or the text from live(). The list of tables reaches the engine through Transfer, whose
 * override copies tables into datalist. Switches stay set for the rest of a test, so the order of
 * runs within it matters.
 */
#include "backup/zalohy.h"
#include "platform/archive/cab.h"
#include "platform/dbf/dbf.h"
#include "platform/os/files.h"
#include "support/frame/company_test.h"

namespace ravik {
namespace {

using namespace types;

/// An engine with a list of its host's own.
struct Transfer : Zalohy {
    using Zalohy::Zalohy;
    void vytvorzoznamdbf() override { datalist = tables; }
    std::vector<ListedTable> tables;
};

DateTime at(int hour) {
    return {QDate(2026, 3, 1), QTime(hour, 0)};
}

class Transfers : public CompanyTest {
protected:
    // With both switches off obnovadat() refuses to run, as the end of the export test shows, so
    // every test starts with them on.
    Transfers() {
        engine.cadrzaloha = disk.path();
        engine.lzakkontzal = engine.limport = true;
    }

    // Drops a table of the same name first, so a loop can start each round from known rows. A row
    // may be shorter than the field list, which leaves the last columns unset, but never longer,
    // as its places index table.fields.
    void make_live(const Table& table, const std::vector<Values>& rows) {
        if (database.has_table(table.name))
            database.drop_table(table.name);
        database.create_table(table);
        for (const Values& row : rows) {
            Record values;
            for (std::size_t place = 0; place < row.size(); ++place)
                values.set({table.fields[place].name, row[place]});
            database.insert(table.name, values);
        }
    }
    // The file takes the table's name, which is how import() finds it. Passing other fields than
    // the live table has gives a file with missing, renamed or differently sized columns.
    void make_file(const Table& table, const std::vector<Values>& rows) {
        DbfWriter file(disk / (table.name + ".dbf"), table.fields);
        for (const Values& row : rows)
            file.add(row);
        file.commit();
    }
    /// Such as "A 1|B 2".
    QString live(const QString& table) {
        QStringList rows;
        for (const Cursor& row : Cursor(database, table)) {
            QStringList texts;
            for (const Value& value : row.values())
                texts << value.text();
            // Only the ends of a row are trimmed, so an empty value in the middle shows as two
            // spaces: "C  0 0 c" has an empty second column.
            rows << texts.join(' ').trimmed();
        }
        return rows.join('|');
    }
    // Sets the folder again before each run, so that a run does not depend on what an earlier one
    // left in cadrzaloha.
    bool import(std::vector<ListedTable> tables) {
        engine.tables = std::move(tables);
        engine.cadrzaloha = disk.path();
        return engine.obnovadat();
    }

    const TempFolder disk;
    Transfer engine{context};
};
ON_BOTH_ENGINES(Transfers);

// Head A is already marked as exported, so the first run takes head B and its two lines. CODE goes
// out in spite of its mark because it is a ciselnik, and MISSING, which has no live table, does
// not make the run fail.
TEST_P(Transfers, AnExportTakesNewRowsWithTheirLinesAndMarksThem) {
    make_live({"head", {{"id", text(2)}, {"export", logical}}}, {{"A", true}, {"B", false}});
    make_live({"line", {{"id", text(2)}}}, {{"A"}, {"B"}, {"B"}});
    make_live({"code", {{"id", text(2)}, {"export", logical}}}, {{"X", true}});
    engine.lexport = true;
    engine.tables = {{.alias = "HEAD"},
                     {.alias = "LINE", .nkluc = "id", .nadralias = "HEAD"},
                     {.alias = "CODE", .ciselnik = true},
                     {.alias = "MISSING"}};
    const auto exported = [&] {
        EXPECT_TRUE(engine.zalohadat());
        return std::vector{DbfReader(disk / "head.dbf").row_count(),
                           DbfReader(disk / "line.dbf").row_count(),
                           DbfReader(disk / "code.dbf").row_count()};
    };

    EXPECT_THAT(exported(), ElementsAre(1, 2, 1));
    // Becomes 1 on a server, where B goes out again with its two lines, and 0 on a local table,
    // where the first run's mark holds it back.
    const int again = database.is_server();  // Only a local table is marked.
    EXPECT_THAT(exported(), ElementsAre(again, 2 * again, 1));
    // With the condition emptied and lexportopakuj set, marks no longer count: both heads and all
    // three lines go out.
    engine.exportpodmienka.clear();
    engine.lexportopakuj = true;
    EXPECT_THAT(exported(), ElementsAre(2, 3, 1));

    engine.limport = engine.lzakkontzal = false;
    EXPECT_FALSE(engine.obnovadat());
    EXPECT_THAT(dialogs.take(),
                ElementsAre(Mentions("Obnoviť údaje z exportovaných údajov nie je povolené !!!")));
}

// The local row is always stamped 10:00 by ADMIN. For role 1 a later stamp wins, and an earlier
// one wins only if its author is listed in cuseradmin. AN loses although JAN contains it, so names
// are compared whole. An equal stamp or a blocked local row keeps the local values. For role 2 a
// later stamp wins only if the user answers Yes, and a listed author with an earlier one gains
// nothing.
TEST_P(Transfers, ChangeStampsDecideWhoWins) {
    const Table cards{"cards",
                      {{"id", text(3)},
                       {"who", text(6)},
                       {"caszmeny", date_time},
                       {"uzivatel", text(8)},
                       {"blok", logical}}};
    const struct {
        int role, hour;
        const char* author;
        bool blocked;
        Answer answer;
        const char* winner;
    } cases[] = {
        {1, 11, "EVA", false, {}, "remote"},
        {1, 9, "EVA", false, {}, "local"},
        {1, 9, "JAN", false, {}, "remote"},
        {1, 9, "AN", false, {}, "local"},
        {1, 11, "JAN", true, {}, "local"},
        {1, 10, "ADMIN", false, {}, "local"},
        {2, 11, "EVA", false, Answer::Yes, "remote"},
        {2, 11, "EVA", false, Answer::No, "local"},
        {2, 9, "JAN", false, Answer::Yes, "local"},
    };
    engine.lkontrolaverzie = engine.lkontrolujblok = true;
    engine.cuseradmin = "ADMIN,JAN";
    for (const auto& [role, hour, author, blocked, answer, winner] : cases) {
        // The live key is padded to "  1" and the incoming one is "1"; they must still meet as one
        // row.
        make_live(cards, {{"  1", "local", at(10), "ADMIN", blocked}});
        make_file(cards, {{"1", "remote", at(hour), author, false}});
        engine.ntypterminalu = role;
        dialogs.answers = {answer};
        ASSERT_TRUE(import({{.alias = "CARDS", .aktual = true, .kluc = "id"}}));
        EXPECT_EQ(database.query_value("SELECT MIN(who) FROM cards"), winner)
            << role << ' ' << hour << ' ' << author;
        // Needed beside MIN(who), which would still give "local" if the incoming row had been
        // added as a second one.
        EXPECT_EQ(database.count("cards"), 1);
    }
}

TEST_P(Transfers, DocumentsAreReplacedWhole) {
    const Table lines{"o_polozky", {{"id_obj", text(4)}, {"typprace", text(1)}, {"n", integer}}};
    const Table vat{"pdph", {{"pdoklad", text(6)}, {"n", integer}, {"primkey", number(7)}}};
    const std::vector<ListedTable> tables{
        {.alias = "O_POLOZKY", .aktual = true, .kluc = "id_obj", .nkluc = "id_obj"},
        {.alias = "PDPH", .aktual = true, .primkey = true, .kluc = "pdoklad", .nkluc = "pdoklad"}};
    // The rows of B are split around A on purpose: lines must be gathered by document, whatever
    // their order in the file.
    make_file(lines, {{"B", "x", 1}, {"A", "y", 2}, {"B", "z", 3}});
    // The file has no primkey column, so the numbers must be given out during the import.
    make_file({"pdph", {vat.fields[0], vat.fields[1]}},
              {{"FA0002", 1}, {"FA0001", 2}, {"FA0002", 3}});

    // When false, a document that arrives replaces all live lines of the same key; when true, a
    // document that already exists is left alone. C is not in the file and stays both times.
    for (const bool only_new : {false, true}) {
        make_live(lines, {{"A", "a", 7}, {"A", "a", 8}, {"C", "c", 9}});
        make_live(vat, {{"FA0001", 7, 50}});
        engine.laktlennove = only_new;
        ASSERT_TRUE(import(tables));
        // Document B arrives with typprace "x" and then "z", yet both its lines end with "x": the
        // first line's value holds for the whole document.
        EXPECT_EQ(live("o_polozky"),
                  only_new ? "A a 7|A a 8|C c 9|B x 1|B x 3" : "C c 9|A y 2|B x 1|B x 3");
        // Numbering goes on from the highest live primkey, 50, in order of documents. FA0001 uses
        // up 51 even when it is skipped, so FA0002 gets 52 and 53 either way.
        EXPECT_EQ(live("pdph"),
                  QString(only_new ? "FA0001 7 50" : "FA0001 2 51") + "|FA0002 1 52|FA0002 3 53");
    }
}

TEST_P(Transfers, AMergeKeepsOwnStockLevelsAndGoesOnPastARefusedRow) {
    const Fields fields{{"id", text(2)},
                        {"partner", text(6)},
                        {"stav", integer},
                        {"stav01", integer},
                        {"ean", text(2)}};
    make_live({"sklady", {{"sklad", text(2)}}}, {{"01"}});
    // The candidate key on ean makes the database refuse incoming B, whose "a" already belongs to
    // A.
    make_live({"druh_skl", fields, {{"ean", "ean", TagKind::Candidate}}}, {{"A", "", 5, 6, "a"}});
    make_file({"druh_skl", {fields[0], {"partner", text(4)}, fields[2], fields[3], fields[4]}},
              {{"A", "1234", 1, 1, "a"}, {"B", "", 1, 1, "a"}, {"C", "", 1, 1, "c"}});
    // Incoming partner codes are filled with zeros to this width: "1234" becomes "001234".
    oapp.npmpartner = 6;

    EXPECT_FALSE(import({{.alias = "DRUH_SKL", .aktual = true, .kluc = "id"}}));
    // A keeps its levels 5 and 6 although the file says 1 and 1, and the new row C starts at 0 and
    // 0. C comes after the refused B, which shows that the run went on.
    EXPECT_EQ(live("druh_skl"), "A 001234 5 6 a|C  0 0 c");
    EXPECT_THAT(dialogs.take(), ElementsAre(AllOf(Mentions("DRUH_SKL"), Mentions("B. "))));
}

// The file's cpp column lands in icp, cut from 12 characters to 10. No key is given, so the second
// run appends the same row again under the next primkey, 42.
TEST_P(Transfers, AnAppendAdaptsTheRowsAndNotTheFile) {
    make_live({"m_kmen", {{"icp", text(10)}, {"primkey", number(7)}}}, {{"own", 40}});
    make_file({"m_kmen", {{"cpp", text(12)}}}, {{"123456789012"}});
    const QByteArray file = disk.read("m_kmen.dbf");
    for (int run = 0; run < 2; ++run)
        ASSERT_TRUE(import({{.alias = "M_KMEN", .primkey = true}}));
    EXPECT_EQ(live("m_kmen"), "own 40|1234567890 41|1234567890 42");
    EXPECT_EQ(disk.read("m_kmen.dbf"), file);

    // In an exchange an order's lines give way only to lines that really arrive.
    engine.lvymena = true;
    make_live({"o_polozky", {{"id_obj", text(4)}, {"n", number(2)}}}, {{"A", 1}, {"B", 2}});
    // 999 does not fit number(2), so that import fails and A's old line must survive. It has to
    // come first, as the live table is not rebuilt before 3 replaces the line.
    for (const int incoming : {999, 3}) {
        make_file({"o_polozky", {{"id_obj", text(4)}, {"n", number(3)}}}, {{"A", incoming}});
        EXPECT_EQ(import({{.alias = "O_POLOZKY"}}), incoming == 3);
        EXPECT_EQ(live("o_polozky"), incoming == 3 ? "B 2|A 3" : "A 1|B 2");
    }
}

TEST_P(Transfers, ReceivedArchivesAreTakenInTurnAndAFailedOneIsKept) {
    const Table notes{"notes", {{"id", text(2)}}};
    make_live(notes, {});
    for (const char* name : {"a", "c"}) {
        // Each round overwrites notes.dbf and packs it at once, so a.cab and c.cab hold different
        // rows under the same file name.
        make_file(notes, {{name}});
        pack_cab(disk / name + ".cab", {{disk / "notes.dbf", "notes.dbf"}});
    }
    disk.write("b.cab", "not a cabinet");
    engine.lakoftp = engine.lcipak = true;
    engine.lmazftpin = false;

    // One unreadable archive makes the whole run return false, yet c.cab, which follows it, is
    // still imported.
    EXPECT_FALSE(import({{.alias = "NOTES"}}));
    EXPECT_EQ(live("notes"), "a|c");
    EXPECT_THAT(list_files(disk.path(), "*.cab"), IsEmpty());
    EXPECT_TRUE(file_exists(engine.cadrsave + "/b.cab"));
    // With nothing received, the result of the previous run stands, whichever it was.
    for (const bool before : {false, true}) {
        engine.lretval = before;
        EXPECT_EQ(import({{.alias = "NOTES"}}), before);
        EXPECT_EQ(engine.lretval, before);
    }
    // The two runs without archives must not append anything, or "a" or "c" would appear again.
    EXPECT_EQ(live("notes"), "a|c");
}

// NOTES has no key, so each pass appends the file's one row and the row count equals the number of
// passes. Marks need no spaces between them: "2p" gives two passes. An unknown "x" gives none, as
// does neobnov, and both still return true.
TEST_P(Transfers, VariantsCountThePassesAndSomeTablesAreNeverRestored) {
    const Table notes{"notes", {{"id", text(2)}}};
    make_live(notes, {});
    make_file(notes, {{"a"}});
    const std::tuple<ListedTable, std::optional<QString>, qint64> runs[] = {
        {{.alias = "NOTES"}, std::nullopt, 1},
        {{.alias = "NOTES"}, "2 p vydaj", 3},
        {{.alias = "NOTES"}, "2p", 2},
        {{.alias = "NOTES"}, "x", 0},
        {{.alias = "NOTES", .neobnov = true}, std::nullopt, 0},
    };
    for (const auto& [table, variants, passes] : runs) {
        database.erase(notes.name);
        engine.tables = {table};
        engine.cadrzaloha = disk.path();
        EXPECT_TRUE(engine.obnovadat(variants));
        EXPECT_EQ(database.count(notes.name), passes) << variants.value_or("none").toStdString();
    }
}

TEST_P(Transfers, OlderPackagesGiveBackTheirTables) {
    // A DBF header has room for ten characters of a field name and memo text is kept outside the
    // .dbf, so this column checks that both survive packing.
    make_file({"notes", {{"a_long_column_name", memo}}}, {{"text"}});
    // Filled directly here, since zapak() is called without the export that would take the list
    // from tables.
    engine.datalist = {{.alias = "NOTES"}};
    engine.cadrzapak = disk / "packed";
    ASSERT_TRUE(engine.zapak());
    engine.cadrzaloha = engine.cadrzapak;
    ASSERT_TRUE(engine.rozpak(disk / "back"));
    DbfReader back(disk / "back/notes.dbf");
    EXPECT_EQ(back.fields().at(0).name, "a_long_column_name");
    EXPECT_EQ(back.next()->values, Values{"text"});
}

}  // namespace
}  // namespace ravik

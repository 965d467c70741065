/*
 * Checks how edits travel from a Cursor's buffer to the stored table and back, on both engines.
 * The tests start from four rows whose codes in record order are B, A, D, C, so a string such as
 * "BADCX" shows at a glance what has been stored. Single tests then cover buffering, deleted rows,
 * rollback over two databases, relations and changes of structure.
 */
#include "platform/store/dialect.h"
#include "platform/store/layout.h"
#include "store_test.h"

namespace ravik {
namespace {

using namespace item;
using Editing = StoreTest;
ON_BOTH_ENGINES(Editing);

TEST_P(Editing, EachBufferingModeStoresWhenItShould) {
    // Each case holds the stored codes after one append and after two. Without buffering a row is
    // stored at once. Row buffering stores X only when the second append leaves it, and table
    // buffering stores nothing before commit().
    const std::tuple<Buffering, const char*, const char*> cases[] = {
        {Buffering::None, "BADCX", "BADCXY"},         {Buffering::PessimisticRow, "BADC", "BADCX"},
        {Buffering::OptimisticRow, "BADC", "BADCX"},  {Buffering::PessimisticTable, "BADC", "BADC"},
        {Buffering::OptimisticTable, "BADC", "BADC"},
    };
    for (const auto& [buffering, after_one, after_two] : cases) {
        SCOPED_TRACE(static_cast<int>(buffering));
        Cursor items(*database, table, {.buffering = buffering});
        items.append({{code, "X"}});
        EXPECT_EQ(stored_codes(), after_one);
        items.append({{code, "Y"}});
        EXPECT_EQ(stored_codes(), after_two);
        items.commit();
        EXPECT_EQ(stored_codes(), "BADCXY");
        // After the commit the cursor must know the record number that the database gave to Y.
        EXPECT_EQ(database->select_first(table, code == "Y")->get(id_riadok), items.record());
        // Takes X and Y out again so that the next mode also starts from BADC.
        database->erase(table, code.one_of({"X", "Y"}));
    }
}

TEST_P(Editing, ATableBufferKeepsOldValuesAndCommitsOneRowOrAllOrNone) {
    Cursor items(*database, table, {.buffering = Buffering::OptimisticTable});
    // The edits pile up in the buffer: B becomes E, A is removed, F and a second C are appended.
    // The cursor shows EDCFC while the table still holds BADC.
    items.set(code, "E");
    EXPECT_EQ(items.old_value(code), "B");
    items.next();
    items.remove();
    items.append({{code, "F"}});
    items.append({{code, "C"}});
    EXPECT_EQ(codes(items), "EDCFC");

    // The appended C repeats a stored key, so the whole commit fails, and the valid edits to the
    // other rows must not reach the table either.
    EXPECT_THROW(items.commit(), DuplicateKey);
    EXPECT_EQ(stored_codes(), "BADC");
    // Reverting the last row drops the second C. Committing the first row then stores E alone,
    // which leaves the removal of A and the new F in the buffer until revert() drops them and A
    // shows again.
    items.last();
    items.revert_row();
    items.first();
    items.commit_row();
    EXPECT_EQ(stored_codes(), "EADC");
    EXPECT_EQ(codes(items), "EDCF");
    items.revert();
    EXPECT_EQ(codes(items), "EADC");
}

TEST_P(Editing, ADeletedRowIsHiddenFromSqlAndKeysUntilItIsRecalledOrPacked) {
    Cursor items(*database, table, {.buffering = Buffering::None});
    for (const char* removed : {"A", "C"}) {
        items.find(code == removed);
        items.remove();
    }
    EXPECT_EQ(database->count(table), 2);
    // The key C is free again once its row is deleted, but record number 4 is not, so the new row
    // gets 5.
    EXPECT_EQ(database->insert(table, {{code, "C"}}), 5);

    items.show_deleted(true);
    items.set_filter("DELETED()");
    items.set_order("name");
    EXPECT_EQ(codes(items), "CA");
    items.first();
    // The deleted C comes first in the order by name. It cannot return because record 5 now holds
    // its key, whereas A has no rival and can.
    EXPECT_THROW(items.recall(), DuplicateKey);
    items.next();
    items.recall();
    EXPECT_EQ(stored_codes(), "BADC");

    items.set_filter("");
    items.pack();
    // Deleted rows are still shown here, so a count of 4 proves that pack() removed the old C for
    // good. The rows that stay keep their numbers, as A is still record 2.
    EXPECT_EQ(items.count(), 4);
    EXPECT_TRUE(items.seek({"čaj"}) && items.record() == 2);
    items.clear();
    EXPECT_FALSE(items.first());
}

TEST_P(Editing, ARollbackPutsBackWhatWasTypedInEveryDatabase) {
    const TempFolder folder;
    const auto local = Database::open_local(folder.path());
    local->create_table(structure());
    Cursor& items = workspace.open(table);
    Cursor& lines = workspace.open(*local, table, {.alias = "lines"});
    items.append({{code, "X"}, {name, "typed"}});
    {
        // The transaction spans both databases of the workspace. Leaving the block without
        // commit() rolls back the tables and also returns the buffers to their state at its start:
        // the line appended inside disappears, while X, typed before it, is again an unsaved row
        // without the price set inside.
        const Transaction saving(workspace);
        lines.append({{code, "L"}});
        lines.commit();
        items.set(price, 9);
        items.commit();
    }
    EXPECT_EQ(stored_codes(), "BADC");
    EXPECT_EQ(local->count(table), 0);
    EXPECT_FALSE(lines.has_changes());
    EXPECT_TRUE(items.is_appended() && items.get(name) == "typed" && items.empty(price));

    Transaction again(workspace);
    items.commit();
    {
        // The inner transaction is undone alone, taking Y and M with it, and the outer one goes on
        // with X.
        const Transaction savepoint(workspace);
        database->insert(table, {{code, "Y"}});
        lines.append({{code, "M"}});
        lines.commit();
    }
    // PostgreSQL refuses further statements in a transaction after one has failed, unless the
    // failure is confined. Storing Z after the duplicate X shows that it is.
    EXPECT_THROW(database->insert(table, {{code, "X"}}), DuplicateKey);
    database->insert(table, {{code, "Z"}});
    again.commit();
    EXPECT_EQ(stored_codes(), "BADCXZ");
    EXPECT_EQ(local->count(table), 0);
}

TEST_P(Editing, RelationsAreKept) {
    const Tag relation{.name = "item", .key = "code", .parent_table = table, .parent_tag = "code"};
    database->create_table({"line", {code}, {relation}});
    Cursor lines(*database, "line", {.buffering = Buffering::None});
    Cursor items(*database, table, {.buffering = Buffering::None});

    lines.append({{code, "B"}});
    // An empty code refers to no item, so this line is accepted where "nobody" is refused.
    lines.append();
    EXPECT_THROW(lines.set(code, "nobody"), BrokenReference);
    // The cursor stands on B, which a line refers to, so its code may neither change nor go. Its
    // name is no part of the relation and may.
    EXPECT_THROW(items.set(code, "E"), BrokenReference);
    EXPECT_THROW(items.remove(), BrokenReference);
    items.set(name, "renamed");
    database->add_tag("line", relation);
    // Unlike the Cursor, database->insert() lets the orphan in. Adding the relation again is what
    // tests the rows already stored, so the same call that passed above now throws.
    database->insert("line", {{code, "orphan"}});
    EXPECT_THROW(database->add_tag("line", relation), BrokenReference);
}

TEST_P(Editing, ColumnsAreAddedAndChangedWithoutLosingAnything) {
    const auto elsewhere = place.connect();
    // Reads the structure on a second connection before the changes, so that the cursor opened on
    // it later proves that it sees the new columns and not what was read here.
    EXPECT_EQ(elsewhere->structure(table).fields.size(), 4u);
    {
        Cursor items(*database, table, {.buffering = Buffering::None});
        items.last();
        // Record 4 is deleted first because the changes of structure must reach deleted rows too,
        // which the values at the end confirm.
        items.remove();
    }
    database->add_column(table, {"cena07", types::number(6, 1)});
    database->change_columns(table, {{"name", types::text(30)}});
    database->change_columns(table, {{"price", types::text(5)}});
    // The name in row B has six letters, so a width of five would cut it. The change is refused
    // and the width stays 30.
    EXPECT_THROW(database->change_columns(table, {{"name", types::text(5)}}), BadValue);
    EXPECT_THROW(database->change_columns(table, {{"code", types::date}}), BadValue);
    EXPECT_THROW(database->add_tag(table, {"one", "UPPER(name)", TagKind::Candidate}),
                 DuplicateKey);

    Cursor items(*elsewhere, table);
    EXPECT_EQ(items.structure().tags, structure().tags);
    EXPECT_EQ(items.structure().field("name").type, types::text(30));
    EXPECT_EQ(database->insert(table, {{code, "E"}}), 5);
    items.set_order("name");
    EXPECT_TRUE(items.seek({"CHLEBA"}));
    items.show_deleted(true);
    EXPECT_TRUE(items.go_to(4) && items.is_deleted());
    EXPECT_EQ(items.values(), (Values{"C", "Hrach", "0.99", QDate(), 0}));
    EXPECT_THAT(database->table_names(), ElementsAre("item"));
}

TEST_P(Editing, AColumnIsAddedOnlyWhereItIsMissing) {
    constexpr Column<Decimal> cena07{"cena07", number(6, 1)};
    const Field added = cena07;
    // Adds the column by hand to the table of deleted rows only. The first add_column() must then
    // complete the live table without tripping over the column already there, and the second must
    // change nothing.
    database->execute(Sql("ALTER TABLE " + quoted(Layout::deleted_table(table)) + " ADD " +
                          database->dialect().column_definition(added)));
    database->add_column(table, added);
    database->add_column(table, added);
    EXPECT_EQ(place.connect()->structure(table).field("cena07").type, added.type);

    // The deleted row takes the new column along, and brings it back.
    Cursor items(*database, table, {.buffering = Buffering::None});
    items.find(code == "A");
    items.set(cena07, 12.5_d);
    items.remove();
    EXPECT_EQ(database->count(table), 3);
    items.show_deleted(true);
    items.find(code == "A");
    items.recall();
    EXPECT_EQ(database->select_first(table, code == "A")->get(cena07), 12.5_d);
}

TEST_P(Editing, ATableDroppedByHandCanBeMadeAgain) {
    // Plain SQL removes the live table behind the store's back. Creating it again must give the
    // full set of tags and number records from 1, with nothing carried over.
    database->execute(Sql("DROP TABLE " + quoted(table)));
    database->create_table(structure());
    EXPECT_EQ(database->structure(table).tags, structure().tags);
    EXPECT_EQ(database->insert(table, {{code, "B"}}), 1);
}

}  // namespace
}  // namespace ravik

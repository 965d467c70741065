/*
 * Checks that stored values, orders, searches and walks behave alike on both engines. Most tests
 * move a Cursor over the four rows B, A, D, C and compare the codes it passes. The longer ones
 * fill a table through an Inserter, where finish() has to come before anything reads the rows, and
 * then walk, jump and change them. The rest cover values that do not fit their column, indexes set
 * aside during a refill, and joins over the cursors of a workspace.
 */
#include "platform/expr/settings_scope.h"
#include "platform/store/errors.h"
#include "platform/store/inserter.h"
#include "store_test.h"
#include "support/scripted.h"

namespace ravik {
namespace {

using namespace item;
using Reading = StoreTest;
ON_BOTH_ENGINES(Reading);

TEST_P(Reading, EveryKindOfValueComesBackAsItWasFitted) {
    const QString long_memo = QString("Žltý\r\nkôň \n").repeated(2000) + ' ';
    const QByteArray picture = QByteArray("\0\xff\r\n", 4).repeated(3000);
    // Clocks in Central Europe skip from 2:00 to 3:00 on this day, so 2:30:15 does not exist
    // there. It comes back unchanged only if no time zone conversion takes part.
    const DateTime missing_in_spring(QDate(2026, 3, 29), QTime(2, 30, 15));
    // Each case gives the value handed in and the one expected back. The key is cut to six
    // characters and then loses its trailing blank, the amount is rounded from .445 to .45, and
    // the first day of 1900 counts as an empty date. Memo and picture must return exactly, final
    // blank and NUL bytes included.
    const std::tuple<const char*, FieldType, Value, Value> cases[] = {
        {"key", types::text(6), " ľšč'  xyz", " ľšč'"},
        {"memo", types::memo, long_memo, long_memo},
        {"amount", types::number(17, 2), -1234567890123.445_d, -1234567890123.45_d},
        {"count", types::integer, -2'000'000'000, -2'000'000'000},
        {"flag", types::logical, true, true},
        {"day", types::date, QDate(1900, 1, 1), QDate()},
        {"moment", types::date_time, missing_in_spring, missing_in_spring},
        {"picture", types::blob, picture, picture},
    };
    Table kinds{"kinds"};
    Record given;
    for (const auto& [column, type, value, stored] : cases) {
        kinds.fields.push_back({column, type});
        given.set({column, value});
    }
    database->create_table(kinds);
    database->insert("kinds", given);
    // A record without values must read back as the empty value of each type, which the second row
    // checks below.
    database->insert("kinds", {});

    Cursor rows(*place.connect(), "kinds");
    for (const auto& [column, type, value, stored] : cases) {
        EXPECT_EQ(rows.structure().field(column).type, type) << column;
        EXPECT_TRUE(rows.first() && rows.value(column) == stored) << column;
        EXPECT_TRUE(rows.next() && rows.value(column) == type.empty_value()) << column;
    }
    // The name key is quoted because it can clash with an SQL keyword. Comparing flag with 1 shows
    // that a logical value is stored as a number on both engines.
    EXPECT_EQ(database->query(R"(SELECT "key" FROM "kinds" WHERE "flag" = 1)").at(0).value("key"),
              " ľšč'");
    EXPECT_THAT(error_of<BadValue>([&] {
                    database->insert(table, {{price, 100'000}});
                }),
                Mentions("price"));
}

TEST(StoredValues, OneThatDoesNotFitItsColumnIsNamedAndNeverTurnedIntoAnother) {
    const TestDatabase place{Engine::Local};
    // Only the local engine is used, because SQLite lets a column hold a value of another type
    // than the declared one.
    const auto database = place.connect();
    database->create_table({"kus",
                            {{"kod", types::text(6)},
                             {"cena", types::number(8, 2)},
                             {"pocet", types::integer},
                             {"hotovo", types::logical},
                             {"predany", types::date},
                             {"poznamka", types::memo}}});
    qint64 record = database->insert("kus", {{"kod", "A"}});
    // The second text of each pair is an SQL literal, written by a plain UPDATE that bypasses the
    // fitting done on insert.
    const std::pair<const char*, const char*> misfits[] = {
        {"cena", "'abc'"},    {"cena", "x'00'"}, {"pocet", "1.5"},
        {"pocet", "'x'"},     {"hotovo", "'T'"}, {"predany", "'2026-02-31'"},
        {"predany", "x'01'"}, {"kod", "x'41'"},  {"poznamka", "x'00ff'"},
    };
    for (const auto& [column, stored] : misfits) {
        database->execute(Sql(QString("UPDATE kus SET %1 = %2").arg(column, stored)));
        // The message has to lead to the exact value, so table, column and record are all
        // required, along with the assurance that nothing was written from it.
        const auto named =
            AllOf(Mentions(QString("Tabuľka kus, stĺpec %1, záznam %2").arg(column).arg(record)),
                  Mentions("Nič sa z neho nezapísalo"));
        EXPECT_THAT(error_of<BadValue>([&] { database->select("kus"); }), named) << stored;
        EXPECT_THAT(error_of<BadValue>([&] {
                        // Reads the same row through a Cursor, since select() and the walk must
                        // both refuse the value.
                        Cursor rows(*database, "kus");
                        for (const Cursor& row : rows)
                            row.values();
                    }),
                    named)
            << stored;
        // Starts over with a clean row, so each round has one misfit. The record number is taken
        // again because the message must name the new row.
        database->erase("kus");
        record = database->insert("kus", {{"kod", "A"}});
    }
}

TEST_P(Reading, OrdersAgreeOnEveryEngine) {
    database->add_tag(table, {"newest", "sold", TagKind::Regular, true});
    database->add_tag(table, {"prices", "price", TagKind::Unique});
    database->add_tag(table, {"dear", "code", TagKind::Regular, false, "price>1"});
    // In plain order the accented č comes after all ASCII letters, so Chleba and Hrach precede
    // čaj. Slovak order puts č right after c and treats ch as a letter after h, which gives ADCB.
    // The unique tag "prices" leaves out D, whose price repeats that of A, and "dear" leaves out C
    // at 0.99.
    const std::tuple<const char*, Sorting, const char*> cases[] = {
        {"", Sorting::Plain, "BADC"},
        {"CODE", Sorting::Plain, "ABCD"},
        {"name", Sorting::Plain, "BCAD"},
        {"name", Sorting::Slovak, "ADCB"},
        {"sold", Sorting::Plain, "ACDB"},
        {"newest", Sorting::Plain, "BDCA"},
        {"prices", Sorting::Plain, "CBA"},
        {"dear", Sorting::Plain, "ABD"},
        {"price DESC, code", Sorting::Plain, "ADBC"},
    };
    Cursor items(*database, table);
    for (const auto& [order, sorting, expected] : cases) {
        items.set_order(order, sorting);
        EXPECT_EQ(codes(items), expected) << order;
    }
    EXPECT_THROW(items.set_order("colour"), NotFound);
    // An order may be a tag or a list of columns, but never text that carries a further statement
    // into the SQL.
    EXPECT_THROW(items.set_order("code; DROP TABLE item"), BadValue);
}

TEST_P(Reading, SearchesWithinFilterAndOrderAndWalksOnFromThere) {
    Cursor items(*database, table);
    items.set_order("name");
    // Trailing blanks do not count in a search, whereas padded() returns the code filled up to its
    // full width.
    ASSERT_TRUE(items.seek({"čaj  "}));
    EXPECT_EQ(items.padded(code), "A     ");
    EXPECT_TRUE(items.next() && items.get(code) == "D");

    items.set_filter("code<>'A'");
    EXPECT_TRUE(items.seek({"ČAJ"}) && items.get(code) == "D");
    // The sale date of C is empty and counts as earlier than any real day, so C is found.
    EXPECT_TRUE(items.find(sold < QDate(2026, 1, 1)) && items.get(code) == "C");
    // Only B has a name of six letters. It is also first in the order by name, so there is no
    // previous row.
    EXPECT_TRUE(items.locate("LEN(TRIM(name))*2=12") && items.get(code) == "B");
    EXPECT_FALSE(items.previous());
    EXPECT_FALSE(items.find(name.begins_with("chlebb")));
    // A failed search leaves the cursor at the end, where every column reads as empty.
    EXPECT_TRUE(items.at_end() && items.empty(name));

    // From a row that the filter hides, the walk goes on where that row would stand.
    ASSERT_TRUE(items.go_to(2));
    // Row A is hidden, so it has no position. By name the rows run B, C, A, D, which makes C the
    // one before it.
    EXPECT_EQ(items.position(), -1);
    EXPECT_TRUE(items.previous() && items.get(code) == "C");
}

TEST_P(Reading, AFilterReadsSettingsAndOtherAliasesAtEachWalk) {
    Settings settings;
    settings.set("limit", 2);
    const ScriptedClock clock;
    const SettingsScope names(settings, clock);
    Workspace own(*database, names);
    Cursor& items = own.open(table);
    Cursor& other = own.open(table, {.alias = "other"});

    // The other cursor stands on B, so B passes by its code, and A and D by a price above 2. With
    // the limit at 9 and the other cursor moved to C, only C passes, although the filter was never
    // set again.
    items.set_filter("price>limit .OR. code=other.code");
    EXPECT_EQ(codes(items), "BAD");
    settings.set("limit", 9);
    other.last();
    EXPECT_EQ(codes(items), "C");
    // A filter that cannot be understood must leave the former one in force.
    EXPECT_THROW(items.set_filter("colour='red'"), ExpressionError);
    EXPECT_EQ(codes(items), "C");
}

TEST_P(Reading, ALongWalkSeesEachRowOnceWhileItChangesThem) {
    database->erase(table);
    Inserter inserter(*database, table, {"code", "price", "unknown"});
    Transaction all_at_once(*database);
    // As 37 and 700 share no factor, the 700 codes are all different and come in scattered order.
    // Half of the prices are 1. The column "unknown" does not exist in the table and must be
    // passed over.
    for (int number = 0; number < 700; ++number)
        inserter.add({QString::number(1000 + number * 37 % 700), number % 2, true});
    inserter.finish();

    for (const char* order : {"", "code"}) {
        for (const char* filter : {"", "MOD(VAL(code), 1)=0"}) {
            Cursor items(*database, table);
            items.set_order(order);
            items.set_filter(filter);
            items.narrow({"price"});
            for (Cursor& row : items) {
                // Raising the code by 1000 moves the row behind all those still to come when the
                // order is by code. A walk that simply followed the index would meet it again and
                // raise its price twice.
                row.set({{price, row.get(price) + 1},
                         {code, QString::number(row.get(code).toInt() + 1000)}});
            }
            EXPECT_EQ(items.count(), 700);
            EXPECT_TRUE(items.go_to_position(650) && items.previous() && items.position() == 649);
        }
    }
    // Two orders with two filters make four walks, each adding 1 to 700 prices: 350 + 4 * 700 =
    // 3150. A row skipped or met twice would change the sum.
    EXPECT_EQ(database->query_value(R"(SELECT SUM("price") FROM "item")"), 350 + 4 * 700);

    Cursor items(*database, table);
    // Copying the table into itself repeats each code, so the tag on code has to go first.
    database->drop_tag(table, "code");
    EXPECT_EQ(copy_rows(items, *database, table), 700);
}

TEST_P(Reading, RowsWithGapsInTheirRecordNumbersKeepTheirPositionsBothWays) {
    database->erase(table);
    Inserter inserter(*database, table, {"code", "price"});
    Transaction all_at_once(*database);
    for (int number = 0; number < 1'500; ++number)
        inserter.add({QString::number(100'000 + number), number});
    inserter.finish();
    // Leaves 1030 of the 1500 rows, with small gaps throughout and one wide gap from 601 to 899.
    // Position 3 therefore holds price 4, and a position cannot be worked out from the record
    // number alone.
    database->erase(table, Sql(R"(MOD("price", 7) = 3 OR ("price" > 600 AND "price" < 900))"));

    Cursor items(*database, table);
    std::vector<qint64> walked;
    for (Cursor& row : items)
        walked.push_back(row.record());
    ASSERT_EQ(items.count(), qint64(walked.size()));
    // The jumps go to the end, the start, the middle and back near the start, so a position
    // remembered from the jump before is no help.
    for (const qint64 position : {qint64(walked.size()) - 1, qint64(0), qint64(700), qint64(3)}) {
        ASSERT_TRUE(items.go_to_position(position)) << position;
        EXPECT_EQ(items.record(), walked[position]);
        EXPECT_TRUE(items.go_to(walked[position]) && items.position() == position) << position;
    }
    EXPECT_TRUE(items.go_to_position(701) && items.previous() && items.record() == walked[700]);
    EXPECT_FALSE(items.go_to_position(qint64(walked.size())));
}

TEST_P(Reading, ManyDateTimesAreInsertedAtOnce) {
    const DateTime moment(QDate(2026, 3, 10), QTime(9, 30));
    const Column<DateTime> last{"c", types::date_time};
    const Table moments{"moments", {{"a", types::date_time}, {"b", types::date_time}, last}};
    database->create_table(moments);
    Transaction all_at_once(*database);
    Inserter inserter(*database, moments.name, names_of(moments.fields));
    // Makes 2100 values in 700 rows, and the count below proves that none is lost if they are sent
    // in portions.
    for (int row = 0; row < 700; ++row)
        inserter.add({moment, moment, moment});
    inserter.finish();
    all_at_once.commit();
    EXPECT_EQ(database->count(moments.name, last == moment), 700);
}

TEST_P(Reading, IndexesSetAsideComeBackWhole) {
    // Only the local engine lists its indexes here. For the server both lists are empty, and the
    // checks rest on the rows alone.
    const auto indexes = [&] {
        return database->is_server()
                   ? Records()
                   : database->query(R"(SELECT "sql" FROM "sqlite_master" WHERE "type" = 'index' )"
                                     R"(AND "tbl_name" = 'item' ORDER BY "name")");
    };
    const auto before = indexes();
    const auto refill = [&](const QStringList& codes) {
        Transaction refilling(*database);
        database->erase(table);
        // The indexes are set aside within the transaction, so a failure before commit() brings
        // back both them and the erased rows. The rebuild must follow finish(), when all rows are
        // in the table.
        IndexesAside emptied(*database, table);
        Inserter rows(*database, table, {"code", "name"});
        for (const QString& given : codes)
            rows.add({given, "Soľ " + given});
        rows.finish();
        emptied.rebuild();
        refilling.commit();
    };

    refill({"F", "E", "G"});
    EXPECT_EQ(indexes(), before);
    Cursor by_code(*database, table);
    by_code.set_order("code");
    EXPECT_EQ(codes(by_code), "EFG");

    // A row against the unique key fails, and the table is as it was.
    EXPECT_THROW(refill({"H", "H"}), DuplicateKey);
    EXPECT_EQ(indexes(), before);
    EXPECT_EQ(codes(by_code), "EFG");
}

TEST_P(Reading, OneSelectJoinsTablesAndWorkCursors) {
    // The restriction stays with the alias, so item D is absent from every select over goods,
    // though the basket contains it.
    workspace.open(table, {.alias = "goods"}).restrict_to(code != "D");
    Cursor& basket = workspace.create({"_basket", {code, {"pieces", types::number(3)}}});
    for (const auto& [bought, pieces] : {std::pair{"A", 3}, {"C", 2}, {"D", 1}})
        basket.append({{code, bought}, {"pieces", pieces}});

    // C costs 2 * 0.99 = 1.98 and A costs 3 * 4 = 12, so C comes first by total. D finds no
    // partner in goods, which leaves two rows.
    Cursor& bill = workspace.select_into(
        "bill", {"SELECT g.name, g.sold, b.pieces * g.price AS total FROM _basket b JOIN goods g "
                 "ON g.code = b.code WHERE g.price > ? ORDER BY total",
                 {0.5_d}});
    EXPECT_EQ(bill.structure().field("name").type, name.type());
    EXPECT_EQ(bill.values(), (Values{"Hrach", QDate(), 1.98_d}));
    EXPECT_TRUE(bill.next() && bill.value("total") == 12 && !bill.next());
    EXPECT_EQ(
        workspace.select({"SELECT code FROM goods WHERE sold >= ?", {QDate(2026, 1, 1)}}).size(),
        1u);

    // Only a single SELECT over the names open in the workspace is accepted. Even "SELECT * FROM
    // item" is refused, because that table is open here as goods.
    for (const char* hostile :
         {"DELETE FROM goods", "SELECT 1; DELETE FROM goods", "SELECT * FROM item",
          "SELECT 1) ; --", "ATTACH 'x.db' AS x", "PRAGMA temp_store_directory = '/'"})
        EXPECT_THROW(workspace.select(hostile), StoreError) << hostile;
    EXPECT_EQ(stored_codes(), "BADC");
}

}  // namespace
}  // namespace ravik

/*
 * Runs the store's operations for the sake of the statements they produce: the recorded server
 * keeps them in a list, and parse_errors() tells whether they are Transact-SQL. That is why the
 * two helper functions drop the results of their calls. A further test checks how a login turns
 * into connection text, and the last one checks that the parser notices a bad statement.
 */
#include "support/store/sql_server.h"

#include "platform/store/dialect.h"
#include "platform/store/inserter.h"
#include "store_test.h"

namespace ravik {
namespace {

using namespace item;

void change_structure(Database& database, const Table& shape) {
    database.create_database("Firma 1");
    database.has_database("Firma 1");
    database.create_table(shape);
    database.add_column(table, {"cena07", types::number(6, 1)});
    database.add_tag(table, {"dear", "code+sold", TagKind::Candidate, true, "price>1"});
    database.ensure_index(table, "trimmed", {"LTRIM(\"code\")"});
    database.change_columns(table, {{"name", types::text(30)}});
    database.execute(database.dialect().drop_index(table, "dear"));
    database.table_names();
    database.clear(table);
    database.drop_table(table);
    database.drop_database("Firma 1");
}

void read_and_edit(Database& database) {
    Cursor items(database, table);
    // The condition uses Visual FoxPro's notation ($ for containment, .AND., {^...} for a date),
    // which has to be translated before the statement can parse.
    items.set_filter("'a' $ name .AND. UPPER(LEFT(code, 2))='A' .AND. sold<{^2026-01-01}");
    items.set_order("UPPER(name), sold DESC", Sorting::Slovak);
    items.seek({"čaj"});

    Transaction saving(database);
    items.set(name, "changed");
    items.append({{"key", "1_"}});
    items.commit();
    items.show_deleted(true);
    items.first();
    items.remove();
    items.commit();
    items.recall();
    items.commit();
    copy_rows(items, database, table);
    // Destroyed at once without a commit, while `saving` is still open, so that giving up an inner
    // transaction is covered too.
    std::ignore = Transaction(database);
    saving.commit();

    database.select_first(table, code.begins_with("A"), "price DESC");
    database.server_time();
    database.set_patience(std::chrono::seconds(1));
    database.snapshot();
}

TEST(SqlServer, EveryStatementOfTheStoreParsesAsTransactSql) {
    Table shape = structure();
    for (const FieldType type :
         {types::memo, types::integer, types::logical, types::date_time, types::blob})
        shape.fields.push_back(
            {QString("of_%1").arg(static_cast<char>(type.kind)).toLower(), type});
    // KEY is a reserved word in Transact-SQL; the statements must name this column key_ instead,
    // which the expectations below check.
    shape.fields.push_back({"key", types::text(5)});
    const TempFolder folder;
    const RecordedSqlServer server(shape, folder.path());

    change_structure(*server.database, shape);
    read_and_edit(*server.database);

    EXPECT_EQ(server.parse_errors(), "");
    EXPECT_THAT(server.statements->join('\n'),
                AllOf(Mentions("\"key_\""), Not(Mentions("\"key\"")), Not(Mentions(" LIMIT ")),
                      Mentions(" AS LTRIM(\"code\")")));
}

TEST(SqlServer, NoValueCanAddToTheConnectionText) {
    // The colon before the port becomes a comma, and the password is wrapped in braces with its
    // own closing brace doubled: a;b}c turns into {a;b}}c}, so its semicolon starts no new entry.
    const ServerLogin login{"SQL Server", "pc\\shop:1433", "sa", "a;b}c", false, "FIRMA"};
    EXPECT_EQ(Dialect::of_driver(login.driver).connection_text(login),
              "Driver=SQL Server; Server=pc\\shop,1433;uid=sa;pwd={a;b}}c};Database=FIRMA");
}

TEST(SqlServer, AStatementThatIsNoTransactSqlIsFoundWhereverItStands) {
    const TempFolder folder;
    const RecordedSqlServer server(structure(), folder.path());
    for (int n = 0; n < 20; ++n)
        server.statements->push_back(QString("SELECT %1 AS \"n\"").arg(n));
    server.statements->push_back("SELECT FROM WHERE ORDER");
    EXPECT_NE(server.parse_errors(), "");
    server.statements->removeLast();
    EXPECT_EQ(server.parse_errors(), "");
}

}  // namespace
}  // namespace ravik

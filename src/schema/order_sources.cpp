/*
 * Builds the import source tables from the catalogue's own declaration of `zakazka`, so their
 * columns follow it; that table must therefore be declared before this runs.
 */
#include "schema/order_sources.h"

#include "platform/store/dialect.h"
#include "schema/catalogue.h"
#include "schema/zakazka.h"

namespace ravik {

void create_order_sources(Database& database) {
    const Dialect& dialect = database.dialect();
    QStringList columns{quoted("id_riadok") + " " + dialect.record_number_type()};
    for (const Field& field : catalogue().find_table(zakazka::table)->structure.fields)
        columns << dialect.column_definition(field);
    // Both tables get the import mark, which the view filters on, so the view is created last.
    columns << dialect.column_definition(web_zakexp::uzimport);
    for (const char* table : {web_zakexp::table, zuv_zakexp::table})
        database.execute(Sql("CREATE TABLE " + quoted(table) + " (" + columns.join(", ") + ")"));
    database.execute(Sql("CREATE VIEW " + quoted(zuv_zakneimp::table) + " AS SELECT * FROM " +
                         quoted(zuv_zakexp::table) + " WHERE " +
                         quoted(web_zakexp::uzimport.name()) + " = 0"));
}

}  // namespace ravik

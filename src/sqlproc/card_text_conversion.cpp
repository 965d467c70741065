/*
 * Moves the e-shop texts of the cards out of the note rows into a table with one row per card,
 * then drops the emptied columns from the notes. A probe for one of the old columns decides
 * whether there is work. The copy and the clearing of empty rows share one transaction, and the
 * columns are dropped only after its commit, one by one.
 */
#include "frame/startapp.h"
#include "platform/core/text.h"
#include "platform/store/dialect.h"
#include "platform/store/layout.h"
#include "platform/store/transaction.h"
#include "schema/eshop.h"
#include "sqlproc/eshop_statements.h"
#include "sqlproc/s_sqlproc.h"

namespace ravik {

using namespace eshop;

namespace {

// The same list builds the INSERT's columns and its MAX expressions, so both keep one order.
const QStringList moved_columns = {"htmlsmall", "htmlfull",  "htmlf1",    "htmlf2",    "htmlf3",
                                   "htmlf4",    "htmlvideo", "param_val", "param_use", "suv_karty"};

// True for NULL and for text of blanks alone, so '  ' counts as empty.
QString empty_text(const QString& expression) {
    return "(" + expression + " IS NULL OR " + trimmed(expression) + " = '')";
}

}  // namespace

void S_sqlproc::sql_convhtmltexty() {
    Database& database = company();
    const QString notes = quoted(druh_skl_pozn::table);
    const QString texts = quoted(druh_skl_textesh::table);
    try {
        // The condition returns no rows, yet the statement still fails when the column is absent.
        database.query(Sql("SELECT " + quoted("htmlfull") + " FROM " + notes + " WHERE 1 = 0"));
    } catch (const Error&) {
        return;  // The texts were moved before.
    }
    try {
        Transaction moving(database);
        const qint64 cards =
            database.query_value(Sql("SELECT COUNT(DISTINCT " + quoted("kluc") + ") FROM " + notes))
                .as<qint64>();
        QStringList greatest;
        QStringList all_empty;
        for (const QString& name : moved_columns) {
            // Each column takes its maximum by itself: notes with '' and 'abc' for one card give
            // 'abc', and two columns may come from different notes.
            greatest << "MAX(" + quoted(name) + ")";
            all_empty << empty_text(quoted(name));
        }
        const qint64 moved = database.execute(
            Sql("INSERT INTO " + texts + " (" + quoted(QStringList{"kluc"} + moved_columns) +
                ") SELECT " + quoted("kluc") + ", " + greatest.join(", ") + " FROM " + notes +
                " GROUP BY " + quoted("kluc")));
        // COUNT(DISTINCT) skips a NULL kluc while GROUP BY makes a row of it, so such a note makes
        // the numbers differ and both deletes are skipped.
        if (moved == cards) {
            database.execute(Sql("DELETE FROM " + texts + " WHERE " + all_empty.join(" AND ")));
            // A note row that also holds the card's full name stays: the e-shop still gets it.
            database.execute(Sql("DELETE FROM " + notes + " WHERE " +
                                 empty_text(quoted("poznamka")) + " AND " +
                                 empty_text(quoted("textfull"))));
        }
        moving.commit();
    } catch (const Error&) {
        return;  // Nothing was moved; the next call tries again.
    }
    const bool on_sql_server = database.dialect().family() == Dialect::Family::SqlServer;
    const QString deleted = quoted(Layout::deleted_table(druh_skl_pozn::table));
    const bool keeps_deleted = database.has_table(Layout::deleted_table(druh_skl_pozn::table));
    for (const QString& name : moved_columns) {
        QString drop = "ALTER TABLE " + notes + " DROP COLUMN " + quoted(name);
        // SQL Server refuses to drop a column that a default constraint still uses, so the
        // constraint goes first.
        if (on_sql_server)
            drop = "ALTER TABLE " + notes + " DROP CONSTRAINT " +
                   bracketed("DF__DRUH_SKL_POZN__" + upper(name)) + "; " + drop;
        try {
            database.execute(Sql(drop));
            // The deleted rows keep the columns of the live ones.
            if (keeps_deleted && !on_sql_server)
                database.execute(
                    Sql("ALTER TABLE " + deleted + " DROP COLUMN IF EXISTS " + quoted(name)));
        } catch (const Error&) {
            // The column stays; the probe decides on the next call.
        }
    }
}

}  // namespace ravik

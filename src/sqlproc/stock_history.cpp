// Detail queries of the stock and order modules: a card's history over the stock archives, a
// document's lines, the stock movements of orders, and the order lines still to be ordered; and
// the maintenance of a database of the server.

#include "frame/startapp.h"
#include "platform/core/text.h"
#include "platform/store/dialect.h"
#include "schema/eshop.h"
#include "schema/order_lines.h"
#include "schema/stock.h"
#include "sqlproc/s_sqlproc.h"
#include "sqlproc/stock_statements.h"

#include <QRegularExpression>

namespace ravik {

using namespace stock;

namespace {

/// The columns of the card history, each from the line `p` or the document `d`.
const std::vector<std::pair<QString, QString>> history_columns = {
    {"p", "id_dl"},   {"p", "skl_cislo"},  {"p", "mnozstvo"}, {"p", "nak_cena"},
    {"p", "pr_cena"}, {"p", "pr_cenadph"}, {"p", "pr_vyd"},   {"p", "dan"},
    {"p", "kluc"},    {"p", "nak_cenad"},  {"d", "sklad"},    {"d", "csklad"},
    {"d", "pvyd"},    {"d", "datum"},      {"d", "dod_list"}, {"d", "faktura"},
    {"d", "partner"}, {"d", "stredisko"},  {"d", "druh_poh"}, {"d", "zakazka"},
};

// "pvyd" is the history's name for the document's own "pr_vyd", which keeps it apart from the
// line's column of that name: d with "pvyd" gives d."pr_vyd", p with "pr_vyd" gives p."pr_vyd".
QString source_column(const QString& alias, const QString& name) {
    return alias + '.' + quoted(name == "pvyd" ? QString("pr_vyd") : name);
}

/// The card's lines in one database, `prefix` naming its tables there. Receiving lines of
/// transfers are left out, and each other line of a transfer gets its mirror, arriving in the
/// target warehouse.
Sql card_history(const QString& prefix, const QString& card, int mark) {
    // Both lists follow `history_columns`, so the two halves of the UNION match column by column.
    // A transfer line from warehouse 1 to warehouse 2 appears once as it is stored, with `sklad` 1
    // and `csklad` 2, and once mirrored, with 'P' as its kind, `sklad` 2 and `csklad` 1. The
    // document's kind, "pvyd", stays 'R' in both.
    QStringList own, mirrored;
    for (const auto& [alias, name] : history_columns) {
        own << source_column(alias, name);
        mirrored << (name == "pr_vyd"   ? QString("'P'")
                     : name == "sklad"  ? source_column("d", "csklad")
                     : name == "csklad" ? source_column("d", "sklad")
                                        : source_column(alias, name));
    }
    // The left join keeps a line whose document is missing. The condition holds one parameter and
    // the text is used in both halves, which is why the card is bound twice.
    const QString from = " FROM " + prefix + "\"skl_poh\" p LEFT JOIN " + prefix +
                         "\"skl_dokl\" d ON " + trimmed("d.\"id_dl\"") + " = " +
                         trimmed("p.\"id_dl\"") + " WHERE " + trimmed("p.\"skl_cislo\"") + " = ?";
    const QString archive = QString(", %1").arg(mark);
    // Without COALESCE, a receiving line with no document would compare with null and drop out of
    // the history. The second half needs no such care, as a mirror exists only where the document
    // is a transfer.
    return {
        "SELECT " + own.join(", ") + archive + from +
            " AND NOT (p.\"pr_vyd\" = 'P' AND COALESCE(d.\"pr_vyd\", '') = 'R') UNION ALL SELECT " +
            mirrored.join(", ") + archive + from +
            " AND p.\"pr_vyd\" <> 'P' AND d.\"pr_vyd\" = 'R'",
        {card, card}};
}

/// The stock archives of closed periods: the company database's name, "_S" and digits only.
std::vector<std::pair<QString, int>> stock_archives(const QStringList& databases,
                                                    const QString& company) {
    // For a company database "ABC", the names "ABC_S7" and "abc_s2023" match, with marks 7 and
    // 2023, while "ABC_S7_old" does not. Escaping makes special characters in the company's name
    // count literally.
    const QRegularExpression archive('^' + QRegularExpression::escape(company) + "_S(\\d+)$",
                                     QRegularExpression::CaseInsensitiveOption);
    std::vector<std::pair<QString, int>> archives;
    for (const QString& name : databases) {
        if (const auto found = archive.match(name.trimmed()); found.hasMatch())
            archives.emplace_back(name.trimmed(), found.captured(1).toInt());
    }
    return archives;
}

/// The lines of stock documents with their documents, for the movements of orders.
const std::vector<std::pair<QString, QString>> order_movement_columns = {
    {"d", "datum"},    {"p", "pr_vyd"},   {"d", "dod_list"}, {"p", "skl_cislo"},
    {"p", "mnozstvo"}, {"p", "nak_cena"}, {"p", "pr_cena"},  {"p", "pr_cenadph"},
    {"p", "sklad"},    {"p", "csklad"},   {"p", "dan"},      {"p", "kluc"},
    {"d", "druh_poh"}, {"p", "zauct"},    {"d", "zlava"},    {"p", "zlavap"},
    {"d", "partner"},  {"d", "id_dl"},    {"d", "faktura"},  {"d", "stredisko"},
    {"d", "zakazka"},  {"d", "export"},   {"d", "rozvoz"},
};

/// A delivered cursor numbers its own rows as `id_riadok`: the source row's number is
/// `id_riadku`.
QString delivered_name(const QString& name) {
    return name == "id_riadok" ? QString("id_riadku") : name;
}

}  // namespace

bool S_sqlproc::sql_s_vyberkartu(const Value& card, bool with_archives) {
    if (!needs_server())
        return false;
    Database& database = company();
    const bool sql_server = on_sql_server(database);
    // The fields must stay in the order of the selected columns, with the archive mark last,
    // because rows are delivered by position. The types come from the company's own tables and
    // serve for the archives' rows too.
    Fields fields;
    for (const auto& [alias, name] : history_columns)
        fields.push_back({name, database.structure(alias == "p" ? skl_poh::table : skl_dokl::table)
                                    .field(name == "pvyd" ? QString("pr_vyd") : name)
                                    .type});
    fields.push_back({"archiv", types::number(6)});
    const QString number = card.text().trimmed();
    oznam_pracujem(true);
    std::vector<Values> rows;
    try {
        // Stays empty without `with_archives`; no archive is then found and both branches below
        // read the company's database alone, with mark 0.
        QStringList names;
        if (with_archives)
            database.each_row(Sql(sql_server ? "SELECT name FROM sys.databases"
                                             : "SELECT datname FROM pg_database"),
                              [&](const Values& row) { names << row.at(0).text(); });
        const auto archives = stock_archives(names, database.name());
        if (sql_server) {
            // The server reads every archive in the same statement, by their three-part names.
            Sql all = card_history({}, number, 0);
            for (const auto& [name, mark] : archives)
                all +=
                    Sql(" UNION ALL ") + card_history(delimited(name) + ".\"dbo\".", number, mark);
            // The positions count from 1 in `history_columns`: 14 is the document's date and 1 the
            // document's number. Moving an entry there changes the order here.
            rows = rows_of(database, all + Sql(" ORDER BY 14, 1"));
        } else {
            rows = rows_of(database, card_history({}, number, 0));
            for (const auto& [name, mark] : archives) {
                // Each archive is a database of its own, reached by a connection of its own.
                const auto archive = context_.oapp.server_database(context_.oapp, name);
                std::ranges::move(rows_of(*archive, card_history({}, number, mark)),
                                  std::back_inserter(rows));
            }
            // The same two columns as in the ORDER BY of the other branch, counted from 0. The
            // rows come from separate connections, so no server can sort them together. The stable
            // sort leaves rows of equal date and document in the order they were read, the
            // company's before the archives'.
            const auto day = 13, document = 0;
            std::ranges::stable_sort(rows, [&](const Values& a, const Values& b) {
                const QDate one = a[day].as<QDate>(), other = b[day].as<QDate>();
                return one != other ? one < other
                                    : a[document].text().trimmed() < b[document].text().trimmed();
            });
        }
        deliver(context_.workspace, "spoh", fields, rows);
    } catch (const Error&) {
        oznam_pracujem(false);
        return false;
    }
    oznam_pracujem(false);
    return true;
}

bool S_sqlproc::sql_s_vyberdoklad(const Value& document) {
    if (!needs_server())
        return false;
    Database& database = company();
    const QStringList line = {"skl_cislo", "mnozstvo",  "nak_cena", "pr_cena",   "pr_cenadph",
                              "pr_vyd",    "kluc",      "dan",      "pr_cenabz", "nak_cenad",
                              "zlavap",    "id_riadok", "dat_spot", "rez1"};
    // Filled in step with `fields`: each column needs its field at the same position.
    QStringList columns;
    Fields fields;
    for (const QString& name : line) {
        columns << "p." + quoted(name);
        // The line's card number is delivered as `orificslo`, which leaves the plain name to the
        // card's own column. When the card no longer exists, its columns are null and `orificslo`
        // still tells which number the line carries.
        fields.push_back({delivered_name(name == "skl_cislo" ? QString("orificslo") : name),
                          name == "id_riadok"
                              ? types::number(10)
                              : database.structure(skl_poh::table).field(name).type});
    }
    // Every column of the card, then of its group; a group's column whose name the card has
    // already used is told apart by "_skup".
    for (const auto& [alias, table] : {std::pair{"c", druh_skl::table}, {"k", skl_skup::table}}) {
        for (const Field& field : database.structure(table).fields) {
            // Only the line's row number is delivered, under the name `id_riadku`.
            if (field.name == "id_riadok")
                continue;
            // The search covers all fields gathered so far, the line's included, so a card's
            // column that shares a name with the line gets the suffix as well. The group's
            // `skupina`, for instance, becomes `skupina_skup` once the card has one.
            const bool taken = std::ranges::find(fields, field.name, &Field::name) != fields.end();
            columns << QString(alias) + '.' + quoted(field.name);
            fields.push_back({taken ? field.name + "_skup" : field.name, field.type});
        }
    }
    oznam_pracujem(false);
    try {
        // Left joins keep lines whose card, or whose card's group, is not found; dropping them
        // would make the document look shorter than it is.
        deliver(context_.workspace, database, "sdokpoh", fields,
                {"SELECT " + columns.join(", ") +
                     " FROM \"skl_poh\" p LEFT JOIN \"druh_skl\" c ON c.\"skl_cislo\" = "
                     "p.\"skl_cislo\" LEFT JOIN \"skl_skup\" k ON k.\"skupina\" = c.\"skupina\" "
                     "WHERE " +
                     trimmed("p.\"id_dl\"") + " = ?",
                 {document.text().trimmed()}});
    } catch (const Error&) {
        return false;
    }
    return true;
}

// Gathers rows from two sources, the stock documents and the table `s_pohneuzak`, into the one
// cursor `_spohybyp`. The stock rows are filtered by the server, the carried rows here in the
// loop. They are appended after the sorted stock rows, so the cursor as a whole is not in date
// order.
void S_sqlproc::sql_obj_zakopr(const Value& order) {
    if (!needs_server())
        return;
    Database& database = company();
    bool carried_over = false;
    try {
        // When the count fails, the flag stays false: after the message the method goes on with
        // the stock documents alone.
        carried_over = database.count(s_pohneuzak::table) > 0;
    } catch (const Error&) {
        context_.dialogs.show({"Chyba pri vykonani prikazu ...."});
    }
    QStringList columns;
    for (const auto& [alias, name] : order_movement_columns)
        columns << source_column(alias, name);
    // The types are those of `s_pohneuzak`, which must therefore have every name in
    // `order_movement_columns`; `field` is asked for each of them.
    const Table carried_rows = database.structure(s_pohneuzak::table);
    Fields fields;
    for (const auto& [alias, name] : order_movement_columns)
        fields.push_back(carried_rows.field(name));
    const QString number = order.text().trimmed();
    // Any text asks for one order; every other value, such as the default, asks for all of them.
    const bool one_order = order.is(Value::Type::Text);
    // It starts from the documents, so one without lines still gives a row, with the line's
    // columns null.
    Sql select("SELECT " + columns.join(", ") + " FROM \"skl_dokl\" d LEFT JOIN \"skl_poh\" p ON " +
               trimmed("p.\"id_dl\"") + " = " + trimmed("d.\"id_dl\"") + " WHERE " +
               not_archived("d"));
    // An order is found in two places: on the document as `zakazka`, or on a single line as
    // `kluc`.
    if (one_order)
        select +=
            Sql(" AND (" + trimmed("d.\"zakazka\"") + " = ? OR " + trimmed("p.\"kluc\"") + " = ?)",
                {number, number});
    std::vector<Values> rows;
    try {
        // Column 1 is the date and column 3 `dod_list`, counted in `order_movement_columns`.
        rows = rows_of(database, select + Sql(" ORDER BY 1, 3"));
    } catch (const Error&) {
        if (!one_order)
            context_.dialogs.show({"chyba pri vykonani prikazu na SQL..."});
        return;
    }
    // Gives the position of a field by name. A name that is not in `order_movement_columns` would
    // give a position past the end, so such names must not be used with it.
    const auto at = [&](const char* name) {
        return static_cast<std::size_t>(std::ranges::find(fields, QString(name), &Field::name) -
                                        fields.begin());
    };
    const auto whole = [&](const Values& row) { return row.size() >= fields.size(); };
    if (one_order) {
        // A line booked to the order by its key belongs to it.
        for (Values& row : rows) {
            // Only a blank `zakazka` is filled; a document that names an order keeps it, even
            // where the line was found by its key.
            if (whole(row) && row[at("zakazka")].text().trimmed().isEmpty())
                row[at("zakazka")] = row[at("kluc")];
        }
    }
    if (carried_over) {
        try {
            const Sql carried("SELECT " + quoted(names_of(fields)) + " FROM \"s_pohneuzak\"");
            for (Values row : rows_of(database, carried)) {
                // For all orders the carried rows are taken unchanged: neither the filter nor the
                // mark in `rozvoz` applies to them.
                if (!one_order) {
                    rows.push_back(std::move(row));
                    continue;
                }
                if (!whole(row) || row[at("zakazka")].text().trimmed() != number)
                    continue;
                row[at("rozvoz")] = QString("A");
                const QString kind = row[at("pr_vyd")].text().trimmed();
                // Of one order's carried rows, issues stay unless their movement type is "09", and
                // receipts stay only in the warehouse `sklady::orders`. A "V" row of type "01" is
                // kept, a "P" row in another warehouse is dropped, and so is any other kind.
                if ((kind == "V" && row[at("druh_poh")].text().trimmed() != "09") ||
                    (kind == "P" && row[at("sklad")].text().trimmed() == sklady::orders))
                    rows.push_back(std::move(row));
            }
        } catch (const Error&) {
            // The stock rows read before are still delivered below.
            context_.dialogs.show({"Chyba pri vykonani prikazu ...."});
        }
    }
    try {
        deliver(context_.workspace, "_spohybyp", fields, rows);
    } catch (const Error&) {
        context_.dialogs.show({"chyba pri vykonani prikazu na SQL..."});
    }
}

void S_sqlproc::sql_objautvytv() {
    if (!needs_server())
        return;
    Database& database = company();
    const bool in_term = context_.settings[o_objter];
    QStringList order = {"id_obj",  "zakazka", "obj_cislo", "obj_orig",
                         "partner", "datum",   "dat_term"};
    QStringList line = {"skl_cislo", "druh",       "mnozstvo", "obj_mnoz",
                        "real_mnoz", "vyuctovane", "username", "id_riadok"};
    // Here the column is only left out of the delivered cursor; the condition on the open quantity
    // goes on subtracting it.
    if (in_term)
        line.removeOne("vyuctovane");
    QStringList columns;
    Fields fields;
    for (const QString& name : order) {
        columns << "o." + quoted(name);
        fields.push_back({name, database.structure(o_dokl::table).field(name).type});
    }
    for (const QString& name : line) {
        columns << "l." + quoted(name);
        fields.push_back(
            {delivered_name(name), name == "id_riadok"
                                       ? types::number(10)
                                       : database.structure(o_polozky::table).field(name).type});
    }
    const auto zero = [](const QString& column) { return "COALESCE(l." + quoted(column) + ", 0)"; };
    // A line is open while its quantity less the ordered, real and invoiced amounts is above zero:
    // 10 - 4 - 3 - 0 leaves 3 and the line is listed, 10 - 4 - 3 - 3 leaves 0 and it is not. Null
    // amounts count as 0, since one null would make the whole difference null and hide the line.
    Sql select("SELECT " + columns.join(", ") +
                   " FROM \"o_dokl\" o JOIN \"o_polozky\" l ON l.\"id_obj\" = o.\"id_obj\" "
                   "WHERE o.\"pr_vyd\" = 'V' AND l.\"praca\" = ? AND " +
                   zero("mnozstvo") + " - " + zero("obj_mnoz") + " - " + zero("real_mnoz") + " - " +
                   zero("vyuctovane") + " > 0",
               {false});
    if (context_.settings[o_objtyp])
        select += Sql(" AND o.\"id_objtyp\" IN (SELECT \"id_objtyp\" FROM \"o_typy\" WHERE "
                      "\"autobj\" = ?)",
                      {false});
    // Both ends belong to the window, and an order without a term falls outside it. The host has
    // to set `objdatter` and `objdatkon` before the call.
    if (in_term)
        select += Sql(" AND o.\"dat_term\" BETWEEN ? AND ?", {objdatter, objdatkon});
    try {
        deliver(context_.workspace, database, "o_polzak", fields, select);
    } catch (const Error&) {
        context_.dialogs.show({"chyba pri vykonani prikazu..."});
    }
}

bool S_sqlproc::udrzba_mdf(const Value& name) {
    // A value that is not text ends here with false and no message.
    if (!name.is(Value::Type::Text) || !needs_server())
        return false;
    Database& database = company();
    const QString target = name.text().trimmed();
    bool done = true;
    // Shows the message and turns the answer to false, so that both engines' branches report a
    // failure alike.
    const auto failed = [&] {
        context_.dialogs.show({"Chyba pri vykonani prikazu na udrzbu databazy..."});
        done = false;
    };
    if (!on_sql_server(database)) {
        // Compacting, re-indexing and statistics run outside a transaction, on a connection to
        // that database, which also tests that it exists.
        try {
            const auto maintained = context_.oapp.server_database(context_.oapp, target);
            for (const char* step : {"VACUUM FULL", "REINDEX DATABASE ", "ANALYZE"}) {
                // A trailing blank marks the step that needs the database's name after it. The
                // first step that fails ends the loop, and the later ones do not run.
                QString statement = step;
                if (statement.endsWith(' '))
                    statement += delimited(target);
                maintained->execute(Sql(statement));
            }
        } catch (const Error&) {
            failed();
        }
        return done;
    }
    // A database keeps the letter case of its name, which a case-blind server ignores.
    const QString quoted_name = delimited(target);
    // Stays empty when the failure comes before the model is read, and then nothing is put back. A
    // database that was already SIMPLE needs nothing put back either.
    QString model;
    try {
        database.execute(Sql("USE " + quoted_name));
        model = database
                    .query_value({"SELECT CAST(DATABASEPROPERTYEX(?, 'Recovery') AS NVARCHAR(20))",
                                  {target}})
                    .text()
                    .trimmed()
                    .toUpper();
        database.execute(Sql("ALTER DATABASE " + quoted_name + " SET RECOVERY SIMPLE"));
        // Shrinking moves pages about and fragments the indexes, so it has to come before they are
        // rebuilt.
        database.execute(Sql("DBCC SHRINKDATABASE (" + quoted_name + ")"));
        // The procedure runs the command once for each table, putting the table's name in place of
        // the replacement character. That is set to "~" because its default is "?", which
        // statements here use for parameters.
        database.execute(
            Sql("EXEC " + quoted_name +
                ".\"dbo\".\"sp_msforeachtable\" @command1 = N'DBCC DBREINDEX (''~'')', "
                "@replacechar = N'~'"));
        database.execute(Sql("DBCC UPDATEUSAGE (" + quoted_name + ")"));
    } catch (const Error&) {
        failed();
    }
    // The model is put back also after a failure, and the connection ends where it began.
    if (model == "FULL" || model == "BULK_LOGGED")
        run_stock({Sql("ALTER DATABASE " + quoted_name + " SET RECOVERY " + model)});
    // This is the company's own connection: left in the other database, later statements with
    // plain table names would look for their tables there. The result of this step and of the one
    // before does not change the answer.
    run_stock({Sql("USE " + delimited(database.name()))});
    return done;
}

}  // namespace ravik

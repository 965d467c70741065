// The cards' stock levels on the server: their recomputation from the documents, the stock of one
// card, the view of the cards with a column for each warehouse, and the columns' descriptions.

#include "frame/error_handling.h"
#include "platform/core/text.h"
#include "platform/store/dialect.h"
#include "platform/store/transaction.h"
#include "schema/environment.h"
#include "schema/stock.h"
#include "sqlproc/s_sqlproc.h"
#include "sqlproc/stock_statements.h"

namespace ravik {

using namespace stock;

namespace {

constexpr auto levels_work = "s_aktstav_w";
const FieldType summed_quantity = types::number(15, 3);

/// The cards whose levels a recomputation sets, by the card column `column`: of a document, one
/// card, or every card.
Sql cards_in_scope(const QString& column, const Value& card, const Value& document) {
    if (document.is(Value::Type::Text))
        return {column + " IN (SELECT \"skl_cislo\" FROM \"skl_poh\" WHERE " +
                    trimmed("\"id_dl\"") + " = ?)",
                {document.text().trimmed()}};
    if (card.is(Value::Type::Text))
        return {trimmed(column) + " = ?", {card.text().trimmed()}};
    return {};
}

}  // namespace

void S_sqlproc::oznam_pracujem(const Value& notice) {
    if (notice.is(Value::Type::Text))
        return context_.dialogs.notice(notice.text());
    if (notice != Value(true))
        return context_.dialogs.notice({});
    const QString language = context_.settings[e_jazyk].trimmed().toUpper();
    context_.dialogs.notice(language == "EN"   ? "Moment, working..."
                            : language == "CZ" ? "Moment, probíhá spracování..."
                                               : "Moment, prebieha spracovanie...");
}

bool S_sqlproc::needs_server() {
    if (company().is_server())
        return true;
    context_.dialogs.stop("Táto operácia so skladom potrebuje firmu na databázovom serveri.");
    return false;
}

bool S_sqlproc::run_stock(const std::vector<Sql>& batch, bool in_transaction) {
    Database& database = company();
    // The stock methods answer a failure to the stock module without a message, and it tells its
    // user; what the server said goes to the log.
    return quietly(context_.oapp, [&] {
        std::optional<Transaction> whole;
        if (in_transaction)
            whole.emplace(database);
        for (const Sql& statement : batch)
            database.execute(statement);
        if (whole)
            whole->commit();
    });
}

bool S_sqlproc::sql_aktstav(const Value& card, const Value& document) {
    if (!needs_server())
        return false;
    Database& database = company();
    const Sql scope = cards_in_scope("\"skl_cislo\"", card, document);
    QStringList codes;
    try {
        codes = warehouses(database);
    } catch (const Error&) {
        return false;
    }
    oznam_pracujem(true);
    QStringList levels = {quoted(druh_skl::stav.name())};
    for (const QString& code : codes)
        levels << quoted(stock_column(code));
    // Receipts and issues credit the document's warehouse; a transfer's issuing lines take from
    // its warehouse and give to its counter-warehouse, so that they leave the total as it was.
    // Other lines of a transfer count nowhere. The lines are summed once, by card and warehouse,
    // with no more than two sums, and the far smaller sums are then turned into a row a card: a
    // sum a line for every warehouse cost the server more than reading the lines. A transfer
    // into its own warehouse gives to it, as it always did.
    const Sql lines_in_scope = cards_in_scope("p.\"skl_cislo\"", card, document);
    const QString lines_and_documents =
        " FROM \"skl_poh\" p JOIN \"skl_dokl\" d ON d.\"id_dl\" = p.\"id_dl\"";
    const QString issued_in_transfer = "d.\"pr_vyd\" = 'R' AND p.\"pr_vyd\" = 'V'";
    const Sql by_warehouse =
        Sql("SELECT p.\"skl_cislo\", d.\"sklad\", SUM(CASE d.\"pr_vyd\" WHEN 'P' THEN "
            "p.\"mnozstvo\" WHEN 'V' THEN -p.\"mnozstvo\" ELSE 0 END) AS \"pv\", SUM(CASE WHEN " +
            issued_in_transfer +
            " AND d.\"csklad\" <> d.\"sklad\" THEN p.\"mnozstvo\" ELSE 0 "
            "END) AS \"r\"" +
            lines_and_documents) +
        where(lines_in_scope) + Sql(" GROUP BY p.\"skl_cislo\", d.\"sklad\"");
    const Sql given_in_transfer =
        Sql("SELECT p.\"skl_cislo\", d.\"csklad\", 0, -SUM(p.\"mnozstvo\")" + lines_and_documents) +
        where(Sql(issued_in_transfer) && lines_in_scope) +
        Sql(" GROUP BY p.\"skl_cislo\", d.\"csklad\"");
    QString pivot = "SUM(u.\"pv\") AS " + levels.front();
    Values codes_bound;
    for (qsizetype at = 0; at < codes.size(); ++at) {
        pivot += ", SUM(CASE WHEN u.\"sklad\" = ? THEN u.\"pv\" - u.\"r\" ELSE 0 END) AS " +
                 levels.at(at + 1);
        codes_bound.push_back(codes.at(at));
    }
    QStringList reset, set, changed, not_zero;
    for (const QString& level : levels) {
        reset << level + " = 0";
        set << level + " = s." + level;
        changed << "t." + level + " <> s." + level;
        not_zero << level + " <> 0";
    }
    const QString work = work_table(database, levels_work);
    const Sql in_scope = scope.is_empty() ? Sql() : Sql(" AND ") + scope;
    std::vector<Sql> batch = {
        drop_work_table(database, levels_work),
        create_work_table(database, levels_work,
                          Sql("SELECT u.\"skl_cislo\", " + pivot + " FROM (", codes_bound) +
                              by_warehouse + Sql(" UNION ALL ") + given_in_transfer +
                              Sql(") u GROUP BY u.\"skl_cislo\"")),
        count_work_table(database, levels_work),
        // Work items and cards without movements end at 0; the others take their sums. A card
        // whose levels are right already is not written again.
        Sql("UPDATE " + quoted(druh_skl::table) + " SET " + reset.join(", ") +
                " WHERE (\"praca\" = ? OR \"skl_cislo\" NOT IN (SELECT \"skl_cislo\" FROM " + work +
                ")) AND (" + not_zero.join(" OR ") + ")",
            {true}) +
            in_scope,
        update_from(database, druh_skl::table, set.join(", "), Sql(work),
                    {"t.\"skl_cislo\" = s.\"skl_cislo\" AND t.\"praca\" = ? AND (" +
                         changed.join(" OR ") + ")",
                     {false}}),
    };
    batch.push_back(drop_work_table(database, levels_work));
    const bool done = run_stock(batch, true);
    if (!done)  // Not to be found by the next run, whatever the failure left.
        run_stock({drop_work_table(database, levels_work)});
    oznam_pracujem(false);
    return done;
}

Value S_sqlproc::sql_aktstav_sklcis(const Value& card, const Value& warehouse) {
    if (!warehouse.is(Value::Type::Text)) {
        context_.dialogs.show({"Chyba pri nacitani skladu..."});
        return false;
    }
    if (!needs_server())
        return false;
    Database& database = company();
    const QString code = warehouse.text().trimmed();
    const QString sklad = trimmed("d.\"sklad\""), csklad = trimmed("d.\"csklad\"");
    const Sql select(
        "SELECT p.\"skl_cislo\", SUM(CASE WHEN d.\"pr_vyd\" = 'P' THEN p.\"mnozstvo\" "
        "WHEN d.\"pr_vyd\" = 'V' THEN -p.\"mnozstvo\" "
        "WHEN d.\"pr_vyd\" = 'R' AND " +
            sklad +
            " = ? AND p.\"pr_vyd\" = 'V' THEN -p.\"mnozstvo\" WHEN d.\"pr_vyd\" = 'R' AND " +
            csklad +
            " = ? AND p.\"pr_vyd\" = 'V' THEN p.\"mnozstvo\" ELSE 0 END) AS \"_stav\" "
            "FROM \"skl_poh\" p JOIN \"skl_dokl\" d ON " +
            trimmed("d.\"id_dl\"") + " = " + trimmed("p.\"id_dl\"") + " WHERE " +
            trimmed("p.\"skl_cislo\"") + " = ? AND (" + sklad + " = ? OR " + csklad +
            " = ?) GROUP BY p.\"skl_cislo\"",
        {code, code, card.text().trimmed(), code, code});
    context_.workspace.close("odpoved_sql");
    try {
        Fields fields = columns_of(database, druh_skl::table, {"skl_cislo"});
        // The store's names begin with a letter: the sum is `stav`.
        fields.push_back({"stav", summed_quantity});
        Cursor& answer = deliver(context_.workspace, database, "odpoved_sql", fields, select);
        if (code.isEmpty())
            return true;
        return answer.count() == 0 ? Value(Decimal()) : answer.value("stav");
    } catch (const Error&) {
        return false;
    }
}

void S_sqlproc::sql_druhy_stav() {
    if (!needs_server())
        return;
    Database& database = company();
    QStringList codes;
    try {
        codes = warehouses(database);
    } catch (const Error&) {
        codes.clear();
    }
    QStringList columns = {
        "skl_cislo", "druh",     "dopl_nazov", "objcis",   "mer_jed", "pos_ncena", "praca",
        "vlvyrobok", "nievykon", "rezervacia", "p_ci",     "p_cdi",   "p_cii",     "p_cdii",
        "p_ciii",    "p_cdiii",  "stav",       "dan",      "skupina", "jkpov",     "balenie",
        "vyrobca",   "location", "textecr",    "rezerva1", "rezerva2"};
    columns = quoted(columns).split(", ");
    columns << QString(on_sql_server(database) ? "CAST(0 AS BIT)" : "FALSE") + " AS \"zpol\"";
    columns << quoted(stock_column(sklady::orders)) << quoted(stock_column(sklady::blocked));
    for (const QString& code : codes) {
        if (code != sklady::orders && code != sklady::blocked)
            columns << quoted(stock_column(code));
    }
    if (!run_stock({Sql("DROP VIEW IF EXISTS \"s_druhy\"")}))
        return void(context_.dialogs.show({"chyba pri zmazani view..."}));
    if (!run_stock({Sql("CREATE VIEW \"s_druhy\" AS SELECT " + columns.join(", ") + " FROM " +
                        quoted(druh_skl::table) + " WHERE \"nepouzivat\" = 0")}))
        context_.dialogs.show({"chyba pri vytvoreni view..."});
}

bool S_sqlproc::sql_popis_stav() {
    if (!needs_server())
        return false;
    Database& database = company();
    const bool sql_server = on_sql_server(database);
    QString schema;
    try {
        const Records schemas = database.query(Sql(
            sql_server
                ? "SELECT DISTINCT TABLE_SCHEMA FROM INFORMATION_SCHEMA.TABLES WHERE TABLE_TYPE = "
                  "'BASE TABLE' AND TABLE_NAME <> 'dtproperties'"
                : "SELECT DISTINCT table_schema FROM information_schema.tables WHERE table_type = "
                  "'BASE TABLE' AND table_name <> 'dtproperties' AND table_schema = "
                  "current_schema()"));
        schema = schemas.empty() ? QString() : schemas.front().value_at(0).text().trimmed();
    } catch (const Error&) {
        context_.dialogs.show({"chyba pri zistovani nastavenej databazy ..."});
        return false;
    }
    if (schema.isEmpty())
        schema = "dbo";
    QStringList names;
    try {
        database.each_row(
            Sql(sql_server
                    ? "SELECT COLUMN_NAME FROM INFORMATION_SCHEMA.COLUMNS WHERE "
                      "TABLE_SCHEMA = ? AND TABLE_NAME = 'druh_skl' ORDER BY ORDINAL_POSITION"
                    : "SELECT column_name FROM information_schema.columns WHERE "
                      "table_schema = ? AND table_name = 'druh_skl' ORDER BY "
                      "ordinal_position",
                {schema}),
            [&](const Values& row) { names << row.at(0).text().trimmed(); });
    } catch (const Error&) {
        return false;
    }
    const std::map<QString, const Setting<QString>*> free_texts = {
        {"location", &s_txloc},  {"vyrobca", &s_txvyr},   {"textecr", &s_txerp},
        {"rezerva1", &s_txrez1}, {"rezerva2", &s_txrez2}, {"rezerva3", &s_txrez3},
        {"rezerva4", &s_txrez4}};
    const QStringList not_warehouses = {"stav", "stavrrr", "stavxxx", "stavobj", "stavnahr"};
    popis_chyby.clear();
    aerror_array.clear();
    for (const QString& name : names) {
        const QString key = lower(name);
        QString text;
        if (const auto free = free_texts.find(key); free != free_texts.end())
            text = context_.settings[*free->second].trimmed();
        else if (key.startsWith("stav") && !not_warehouses.contains(key))
            text = name.left(1).toUpper() + name.mid(1).toLower();
        else
            continue;
        std::vector<Sql> remove, add;
        if (sql_server) {
            const Values levels = {upper(schema), name};
            remove = {{"EXEC sp_dropextendedproperty @name = N'MS_Description', @level0type = "
                       "N'user', @level0name = ?, @level1type = N'table', @level1name = "
                       "N'druh_skl', @level2type = N'column', @level2name = ?",
                       levels}};
            add = {{"EXEC sp_addextendedproperty @name = N'MS_Description', @value = ?, "
                    "@level0type = N'user', @level0name = ?, @level1type = N'table', "
                    "@level1name = N'druh_skl', @level2type = N'column', @level2name = ?",
                    {text, upper(schema), name}}};
        } else {
            // A comment takes no bound value: the text goes in as the dialect's literal.
            const QString column = quoted(schema) + ".\"druh_skl\"." + quoted(name);
            remove = {Sql("COMMENT ON COLUMN " + column + " IS NULL")};
            add = {Sql("COMMENT ON COLUMN " + column + " IS " +
                       database.dialect().literal(Value(text)))};
        }
        run_stock(remove);
        try {
            for (const Sql& statement : add)
                database.execute(statement);
        } catch (const Error& error) {
            aerror_array = {error.text()};
            popis_chyby = "Chyba pri vytvoreni caption ...";
            return false;
        }
    }
    return true;
}

}  // namespace ravik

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

#include <map>
#include <optional>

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

/// The levels of the cards in scope summed from their lines, a row a card that has lines, with
/// the column `skl_cislo` and then `levels`: the total and one for each warehouse of `codes`.
/// Receipts and issues count in the document's warehouse; a transfer's issuing lines take from
/// its warehouse and give to its counter-warehouse, so that they leave the total as it was, and
/// other lines of a transfer count nowhere. A transfer into its own warehouse gives to it, as it
/// always did. The lines are read once and summed by card, warehouse and, for a transfer, its
/// counter-warehouse, with one sum; only these few sums are then turned into a row a card. A sum
/// a line for every warehouse, or a second reading of the lines for the transfers, cost the server
/// more than reading the lines.
Sql summed_levels(const QStringList& levels, const QStringList& codes, const Sql& lines_in_scope) {
    const QString counter = "CASE WHEN d.\"pr_vyd\" = 'R' THEN d.\"csklad\" END";
    const Sql by_warehouse =
        Sql("SELECT p.\"skl_cislo\", d.\"sklad\", " + counter +
            " AS \"c\", SUM(CASE d.\"pr_vyd\" WHEN 'P' THEN p.\"mnozstvo\" WHEN 'V' THEN "
            "-p.\"mnozstvo\" WHEN 'R' THEN CASE WHEN p.\"pr_vyd\" = 'V' AND d.\"csklad\" IS NOT "
            "NULL THEN p.\"mnozstvo\" ELSE 0 END ELSE 0 END) AS \"q\" FROM \"skl_poh\" p JOIN "
            "\"skl_dokl\" d ON d.\"id_dl\" = p.\"id_dl\"") +
        where(lines_in_scope) + Sql(" GROUP BY p.\"skl_cislo\", d.\"sklad\", " + counter);
    // A row of a transfer has its counter-warehouse in "c" and its issued quantity in "q".
    QString pivot = "SUM(CASE WHEN u.\"c\" IS NULL THEN u.\"q\" ELSE 0 END) AS " + levels.front();
    Values codes_bound;
    for (qsizetype at = 0; at < codes.size(); ++at) {
        pivot += ", SUM(CASE WHEN u.\"c\" IS NULL THEN CASE WHEN u.\"sklad\" = ? THEN u.\"q\" "
                 "ELSE 0 END WHEN u.\"c\" = ? THEN u.\"q\" WHEN u.\"sklad\" = ? THEN -u.\"q\" "
                 "ELSE 0 END) AS " +
                 levels.at(at + 1);
        codes_bound.insert(codes_bound.end(), 3, Value(codes.at(at)));
    }
    return Sql("SELECT u.\"skl_cislo\", " + pivot + " FROM (", codes_bound) + by_warehouse +
           Sql(") u GROUP BY u.\"skl_cislo\"");
}

/// Every card in scope by its record number, with the levels that it is to have: work items and
/// cards without movements have 0, the others their sums.
Sql levels_of_cards(const QStringList& levels, const QStringList& codes, const Value& card,
                    const Value& document) {
    QStringList columns = {"k.\"id_riadok\""};
    Values work_bound;
    for (const QString& level : levels) {
        columns << "CASE WHEN k.\"praca\" = ? THEN 0 ELSE COALESCE(l." + level + ", 0) END AS " +
                       level;
        work_bound.push_back(true);
    }
    return Sql("SELECT " + columns.join(", ") + " FROM " + quoted(druh_skl::table) +
                   " k LEFT JOIN (",
               work_bound) +
           summed_levels(levels, codes, cards_in_scope("p.\"skl_cislo\"", card, document)) +
           Sql(") l ON l.\"skl_cislo\" = k.\"skl_cislo\"") +
           where(cards_in_scope("k.\"skl_cislo\"", card, document));
}

/// The schema of the company's tables; "dbo" where the server names none.
QString own_schema(Database& database) {
    const Records schemas = database.query(
        Sql(on_sql_server(database)
                ? "SELECT DISTINCT TABLE_SCHEMA FROM INFORMATION_SCHEMA.TABLES WHERE TABLE_TYPE = "
                  "'BASE TABLE' AND TABLE_NAME <> 'dtproperties'"
                : "SELECT DISTINCT table_schema FROM information_schema.tables WHERE table_type = "
                  "'BASE TABLE' AND table_name <> 'dtproperties' AND table_schema = "
                  "current_schema()"));
    const QString schema =
        schemas.empty() ? QString() : schemas.front().value_at(0).text().trimmed();
    return schema.isEmpty() ? "dbo" : schema;
}

/// The columns of the cards in the server's order.
QStringList card_columns(Database& database, const QString& schema) {
    QStringList names;
    database.each_row(
        Sql(on_sql_server(database)
                ? "SELECT COLUMN_NAME FROM INFORMATION_SCHEMA.COLUMNS WHERE "
                  "TABLE_SCHEMA = ? AND TABLE_NAME = 'druh_skl' ORDER BY ORDINAL_POSITION"
                : "SELECT column_name FROM information_schema.columns WHERE "
                  "table_schema = ? AND table_name = 'druh_skl' ORDER BY "
                  "ordinal_position",
            {schema}),
        [&](const Values& row) { names << row.at(0).text().trimmed(); });
    return names;
}

/// The description of a card column: the caption that the settings give a free text, or the name
/// of a warehouse's level. None for the other columns, which are not described.
std::optional<QString> caption_of(const Settings& settings, const QString& name) {
    static const std::map<QString, const Setting<QString>*> free_texts = {
        {"location", &s_txloc},  {"vyrobca", &s_txvyr},   {"textecr", &s_txerp},
        {"rezerva1", &s_txrez1}, {"rezerva2", &s_txrez2}, {"rezerva3", &s_txrez3},
        {"rezerva4", &s_txrez4}};
    static const QStringList not_warehouses = {"stav", "stavrrr", "stavxxx", "stavobj", "stavnahr"};
    const QString key = lower(name);
    if (const auto free = free_texts.find(key); free != free_texts.end())
        return settings[*free->second].trimmed();
    if (key.startsWith("stav") && !not_warehouses.contains(key))
        return name.left(1).toUpper() + name.mid(1).toLower();
    return std::nullopt;
}

/// The statement that removes a column's description and the one that gives it `text`.
std::pair<Sql, Sql> caption_statements(const Database& database, const QString& schema,
                                       const QString& name, const QString& text) {
    if (on_sql_server(database))
        return {{"EXEC sp_dropextendedproperty @name = N'MS_Description', @level0type = N'user', "
                 "@level0name = ?, @level1type = N'table', @level1name = N'druh_skl', "
                 "@level2type = N'column', @level2name = ?",
                 {upper(schema), name}},
                {"EXEC sp_addextendedproperty @name = N'MS_Description', @value = ?, @level0type "
                 "= N'user', @level0name = ?, @level1type = N'table', @level1name = N'druh_skl', "
                 "@level2type = N'column', @level2name = ?",
                 {text, upper(schema), name}}};
    // A comment takes no bound value: the text goes in as the dialect's literal.
    const QString column = quoted(schema) + ".\"druh_skl\"." + quoted(name);
    return {Sql("COMMENT ON COLUMN " + column + " IS NULL"),
            Sql("COMMENT ON COLUMN " + column + " IS " + database.dialect().literal(Value(text)))};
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
    QStringList set, changed;
    for (const QString& level : levels) {
        set << level + " = s." + level;
        changed << "t." + level + " <> s." + level;
    }
    // The room only saves time: the levels are written without it all the same, so a failure
    // to make it goes to the log and no further.
    quietly(context_.oapp,
            [&] { keep_room_on_pages(database, druh_skl::table, druh_skl::page_fill); });
    std::vector<Sql> batch = for_summing_all_lines(database);
    batch.push_back(drop_work_table(database, levels_work));
    batch.push_back(
        create_work_table(database, levels_work, levels_of_cards(levels, codes, card, document)));
    // A card whose levels are right already is not written again.
    batch.push_back(update_from(
        database, druh_skl::table, set.join(", "), Sql(work_table(database, levels_work)),
        Sql("t.\"id_riadok\" = s.\"id_riadok\" AND (" + changed.join(" OR ") + ")")));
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
    QString schema;
    try {
        schema = own_schema(database);
    } catch (const Error&) {
        context_.dialogs.show({"chyba pri zistovani nastavenej databazy ..."});
        return false;
    }
    QStringList names;
    try {
        names = card_columns(database, schema);
    } catch (const Error&) {
        return false;
    }
    popis_chyby.clear();
    aerror_array.clear();
    for (const QString& name : names) {
        const std::optional<QString> text = caption_of(context_.settings, name);
        if (!text)
            continue;
        const auto [remove, add] = caption_statements(database, schema, name, *text);
        run_stock({remove});
        try {
            database.execute(add);
        } catch (const Error& error) {
            aerror_array = {error.text()};
            popis_chyby = "Chyba pri vytvoreni caption ...";
            return false;
        }
    }
    return true;
}

}  // namespace ravik

// Report data of the stock module: turnover from the documents' totals, the value of the stock at a
// day, and the issue lines of a period with their cost.

#include "schema/partner.h"
#include "schema/stock.h"
#include "sqlproc/s_sqlproc.h"
#include "sqlproc/stock_statements.h"

namespace ravik {

using namespace stock;

namespace {

using namespace types;

const FieldType summed_money = number(15, 2);

// Both ends belong to the period. Each use adds two marks to the text, so the caller must bind a
// from and a to for each one.
QString in_period(const QString& alias) {
    return alias + ".\"datum\" BETWEEN ? AND ?";
}

}  // namespace

bool S_sqlproc::sql_s_obrsum_tlac(const Value& from, const Value& to, bool without_transfers) {
    if (!needs_server())
        return false;
    Database& database = company();
    const Values period = {from, to};
    // The price goes to prijem for a receipt and to vydaj for an issue, with 0 in the other
    // column. Transfers, 'R', are left out here and enter only through the branch below.
    Sql rows("SELECT " + trimmed("d.\"sklad\"") +
                 " AS \"sklad\", d.\"druh_poh\", d.\"pr_vyd\", CASE WHEN d.\"pr_vyd\" = 'P' THEN "
                 "d.\"nak_cena\" ELSE 0 END AS \"prijem\", CASE WHEN d.\"pr_vyd\" = 'V' THEN "
                 "d.\"nak_cena\" ELSE 0 END AS \"vydaj\" FROM \"skl_dokl\" d WHERE d.\"pr_vyd\" <> "
                 "'R' AND " +
                 in_period("d"),
             period);
    if (!without_transfers) {
        // A transfer leaves its warehouse and arrives in the other; the other figure stays empty.
        const QString none = "CAST(NULL AS NUMERIC(15, 2))";
        // A transfer of 100 from A to B becomes an issue of 100 in A and a receipt of 100 in B.
        // Each half has its own period, hence four values. The columns take their names from the
        // first SELECT of the union, so these must keep its order.
        rows +=
            Sql(" UNION ALL SELECT " + trimmed("d.\"sklad\"") + ", d.\"druh_poh\", 'V', " + none +
                    ", d.\"nak_cena\" FROM \"skl_dokl\" d WHERE d.\"pr_vyd\" = 'R' AND " +
                    in_period("d") + " UNION ALL SELECT " + trimmed("d.\"csklad\"") +
                    ", d.\"druh_poh\", 'P', d.\"nak_cena\", " + none +
                    " FROM \"skl_dokl\" d WHERE d.\"pr_vyd\" = 'R' AND " + in_period("d"),
                Values{from, to, from, to});
    }
    // Names are reduced to one row per warehouse and per movement type with MAX, so that the joins
    // cannot multiply the sums. Transfers look up their text under 'V' or 'P', the kinds given
    // them above. A group made only of transfers has NULL, not 0, in its unused figure, because
    // SUM skips NULLs.
    const Sql select =
        Sql("SELECT g.\"sklad\", g.\"druh_poh\", g.\"pr_vyd\", g.\"prijem\", g.\"vydaj\", "
            "k.\"nazov\", f.\"pohyb\" FROM (SELECT w.\"sklad\", w.\"druh_poh\", w.\"pr_vyd\", "
            "SUM(w.\"prijem\") AS \"prijem\", SUM(w.\"vydaj\") AS \"vydaj\" FROM (") +
        rows +
        Sql(") AS w GROUP BY w.\"sklad\", w.\"druh_poh\", w.\"pr_vyd\") AS g LEFT JOIN "
            "(SELECT " +
            trimmed("\"sklad\"") +
            " AS \"sklad\", MAX(\"nazov\") AS \"nazov\" FROM \"sklady\" GROUP BY " +
            trimmed("\"sklad\"") +
            ") AS k ON k.\"sklad\" = g.\"sklad\" LEFT JOIN (SELECT \"c_poh\", \"pr_vyd\", "
            "MAX(\"pohyb\") AS \"pohyb\" FROM \"skl_kfg\" GROUP BY \"c_poh\", \"pr_vyd\") AS f ON "
            "f.\"c_poh\" = g.\"druh_poh\" AND f.\"pr_vyd\" = g.\"pr_vyd\"");
    // The last two names differ from those in the SELECT, nazov and pohyb; the rows are placed by
    // position.
    const Fields fields = {{"sklad", sklady::sklad.type()},
                           {"druh_poh", skl_dokl::druh_poh.type()},
                           {"pr_vyd", skl_dokl::pr_vyd.type()},
                           {"prijem", summed_money},
                           {"vydaj", summed_money},
                           {"sklnazov", sklady::nazov.type()},
                           {"obrnazov", skl_kfg::pohyb.type()}};
    oznam_pracujem(true);
    bool done = true;
    // Caught here so that the call with false below is still made and the caller gets false
    // instead of an exception.
    try {
        deliver(context_.workspace, database, "cobrpoh", fields, select);
    } catch (const Error&) {
        done = false;
    }
    oznam_pracujem(false);
    return done;
}

bool S_sqlproc::sql_s_invsum(const Value& day) {
    if (!day.is(Value::Type::Date) || !needs_server())
        return false;
    Database& database = company();
    const bool sql_server = on_sql_server(database);
    // Must be the table that deliver_summary drops for the name "invent" passed below.
    const QString invent = sql_server ? "##invent" : "\"invent\"";
    const Sql call = sql_server ? Sql("EXEC s_invent_ncnew ?, ?", {QString(), day})
                                : Sql("SELECT s_invent_ncnew(CAST(? AS TEXT), CAST(? AS DATE))",
                                      {QString(), day});
    const QStringList prices = {"p_ci", "p_cdi", "p_cii", "p_cdii", "p_ciii", "p_cdiii"};
    QString valued;
    // Each price is multiplied by the quantity of its card and then summed for the warehouse: 4
    // pieces at 2.50 add 10.00. A missing price counts as 0, so it does not make the product NULL.
    for (const QString& price : prices)
        valued += ", SUM(COALESCE(c." + quoted(price) + ", 0) * i.\"q\")";
    // The inner query sums quantity and value per card, warehouse and day before prices are
    // applied. The inner join drops rows whose card is missing or whose praca is not false, so
    // their value is absent from nak_cena too. The day is bound before false, as in the text.
    const Sql select(
        "SELECT i.\"sklad\", SUM(i.\"v\")" + valued + " FROM (SELECT \"skl_cislo\", " +
            trimmed("\"sklad\"") +
            " AS \"sklad\", \"datum\", SUM(\"mnozstvo\") AS \"q\", SUM(\"mnozstvo\" * "
            "\"nak_cena\") AS \"v\" FROM " +
            invent +
            " WHERE \"mnozstvo\" <> 0 AND \"datum\" <= ? GROUP BY "
            "\"skl_cislo\", " +
            trimmed("\"sklad\"") +
            ", \"datum\") AS i JOIN \"druh_skl\" c ON c.\"skl_cislo\" = i.\"skl_cislo\" "
            "AND c.\"praca\" = ? GROUP BY i.\"sklad\"",
        {day, false});
    Fields fields = {{"sklad", sklady::sklad.type()}, {"nak_cena", summed_money}};
    // Runs over the same list as the price sums, so the fields keep their order.
    for (const QString& price : prices)
        fields.push_back({price, summed_money});
    oznam_pracujem(true);
    // The lock takes the name of the table, so on SQL Server this run waits for others of its own
    // kind but not for the summaries that use s_sumdrc.
    const bool done = deliver_summary("sumsklad", fields, {call}, select, "invent");
    oznam_pracujem(false);
    return done;
}

bool S_sqlproc::sql_s_obrprpol(const Value& from, const Value& to) {
    if (!needs_server())
        return false;
    Database& database = company();
    // The source of each column, in the order of the cursor.
    const std::vector<std::pair<QString, QStringList>> sources = {
        {"d", {"datum"}},
        {"p", {"pr_vyd"}},
        {"d", {"dod_list"}},
        {"p", {"skl_cislo", "mnozstvo", "nak_cena", "pr_cena", "pr_cenadph", "sklad"}},
        {"c", {"druh", "objcis"}},
        {"p", {"csklad", "dan", "kluc"}},
        {"d", {"druh_poh"}},
        {"p", {"zauct"}},
        {"d", {"zlava"}},
        {"p", {"zlavap"}},
        {"c", {"mer_jed", "vaha"}},
        {"d", {"partner"}},
        {"c", {"skupina", "jkpov"}},
        {"d", {"id_dl", "faktura", "stredisko", "pvyd", "zakazka", "export", "mena"}},
        {"c", {"pos_dod", "dopl_nazov", "balenie"}},
        {"d", {"rozvoz"}},
        {"p", {"nak_cenad"}},
        {"d", {"obj_cislo"}},
    };
    // Only for looking up field types; the aliases must be the ones that the FROM part below gives
    // to these tables.
    const std::map<QString, QString> tables = {
        {"d", skl_dokl::table}, {"p", skl_poh::table}, {"c", druh_skl::table}};
    QStringList columns;
    Fields fields;
    for (const auto& [alias, names] : sources) {
        for (const QString& name : names) {
            // The document's pr_vyd is delivered as pvyd, because the line's column already has
            // the name pr_vyd in the cursor.
            const bool kind = name == "pvyd";
            columns << alias + '.' + quoted(kind ? QString("pr_vyd") : name);
            fields.push_back(
                {name, database.structure(tables.at(alias)).field(kind ? "pr_vyd" : name).type});
        }
    }
    const QStringList partner_names = {"adresa", "psc",      "mesto",  "ico",
                                       "drc",    "pskupina", "region", "id_obret",
                                       "id_obz", "id_kat",   "e_mail"};
    // Columns and fields are filled side by side from here on: the four expressions pair with the
    // four fields after them, and a change to one needs the same change to the other.
    columns << "n.\"spotreba\""
            << "p.\"pr_cena\" * p.\"mnozstvo\""
            << "p.\"nak_cenad\" * p.\"mnozstvo\""
            << "r.\"nazov\"";
    fields.push_back({"spotreba", summed_money});
    fields.push_back({"trzba", summed_money});
    fields.push_back({"trzbadev", summed_money});
    fields.push_back({"firma", partner::nazov.type()});
    for (const QString& name : partner_names) {
        columns << "r." + quoted(name);
        fields.push_back({name, database.structure(partner::table).field(name).type});
    }
    // No profit is computed here; the cursor gets the column zisk with 0 in each row.
    columns << "0";
    fields.push_back({"zisk", summed_money});
    // A document without lines still gives one row, with NULL in the line and card columns. The
    // purchase rows are summed per document and card before joining, so several of them do not
    // multiply the line they belong to. Document numbers are compared trimmed on both sides.
    const Sql select(
        "SELECT " + columns.join(", ") + " FROM \"skl_dokl\" d LEFT JOIN \"skl_poh\" p ON " +
            trimmed("p.\"id_dl\"") + " = " + trimmed("d.\"id_dl\"") +
            " LEFT JOIN \"druh_skl\" c ON c.\"skl_cislo\" = p.\"skl_cislo\" LEFT JOIN (SELECT " +
            trimmed("\"id_dl\"") +
            " AS \"id_dl\", \"skl_cislo\", SUM(\"mnozstvo\" * \"nak_cena\") AS \"spotreba\" FROM "
            "\"skl_pnc\" GROUP BY " +
            trimmed("\"id_dl\"") +
            ", \"skl_cislo\") AS n ON n.\"id_dl\" = " + trimmed("d.\"id_dl\"") +
            " AND n.\"skl_cislo\" = p.\"skl_cislo\" LEFT JOIN \"partner\" r ON r.\"partner\" = "
            "d.\"partner\" WHERE d.\"pr_vyd\" = 'V' AND " +
            not_archived("d") + " AND " + in_period("d") + " AND " + trimmed("d.\"druh_poh\"") +
            " <> '09'",
        {from, to});
    // Closed ahead of the run, so after a failure no earlier rows remain under this name.
    context_.workspace.close("__predaje");
    oznam_pracujem(true);
    bool done = true;
    try {
        deliver(context_.workspace, database, "__predaje", fields, select);
    } catch (const Error&) {
        done = false;
    }
    oznam_pracujem(false);
    return done;
}

}  // namespace ravik

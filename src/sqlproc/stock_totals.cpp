// The totals that a stock document's header carries, computed from its lines on the server.

#include "schema/stock.h"
#include "sqlproc/s_sqlproc.h"
#include "sqlproc/stock_statements.h"

namespace ravik {

using namespace stock;

namespace {

// Used by both methods below. Each drops it before filling it and again at the end, so neither
// meets the other's rows on the connection.
constexpr auto totals_work = "s_zapiscien_w";

const QString line_document = trimmed("\"id_dl\"");
// Documents and sale totals take both kinds, purchase totals only 'V'. A document with nothing but
// 'R' lines therefore gets a purchase total of 0.
const QString issuing = "\"pr_vyd\" IN ('V', 'R')";

/// The documents that have issuing lines or purchase-price rows of issues, with their purchase
/// total `nc`, sale total `s` (each group of warehouse, rate and discount rounded to one place)
/// and sale total with VAT `sd`.
Sql document_totals() {
    // UNION, not UNION ALL, lists a document once even if it occurs in both tables; otherwise its
    // totals would appear in several rows.
    const QString documents = "SELECT " + line_document + " AS \"id_dl\" FROM \"skl_poh\" WHERE " +
                              issuing + " UNION SELECT " + line_document +
                              " FROM \"skl_pnc\" WHERE \"pr_vyd\" = 'V'";
    // Adds negative issue lines at their own price to the rows of skl_pnc. A line of -2 at 5 and a
    // row of 3 at 4 give -10 + 12 = 2. UNION ALL is needed here, since a plain UNION would drop
    // one of two equal amounts.
    const QString purchase =
        "SELECT \"id_dl\", SUM(\"v\") AS \"nc\" FROM (SELECT " + line_document +
        " AS \"id_dl\", \"mnozstvo\" * \"nak_cena\" AS \"v\" FROM \"skl_poh\" WHERE \"pr_vyd\" = "
        "'V' AND \"mnozstvo\" < 0 UNION ALL SELECT " +
        line_document +
        ", \"mnozstvo\" * \"nak_cena\" FROM \"skl_pnc\" WHERE \"pr_vyd\" = 'V') AS x GROUP BY "
        "\"id_dl\"";
    // Rounding comes before the sum over groups: two groups of 10.04 without discount give 10.0 +
    // 10.0 = 20.0, while rounding their sum would give 20.1. A missing discount counts as 0 in the
    // grouping too, so such lines share a group with those that have 0. The total with VAT is
    // neither rounded nor discounted here.
    const QString sale =
        "SELECT \"id_dl\", SUM(ROUND(\"g\" * (100 - \"zlavap\") / 100, 1)) AS \"s\", "
        "SUM(\"gd\") AS \"sd\" FROM (SELECT " +
        line_document +
        " AS \"id_dl\", SUM(\"mnozstvo\" * \"pr_cena\") AS \"g\", SUM(\"mnozstvo\" * "
        "\"pr_cenadph\") AS \"gd\", COALESCE(\"zlavap\", 0) AS \"zlavap\" FROM \"skl_poh\" WHERE " +
        issuing + " GROUP BY " + line_document +
        ", \"sklad\", \"dan\", COALESCE(\"zlavap\", 0)) AS g GROUP BY \"id_dl\"";
    return Sql("SELECT d.\"id_dl\", COALESCE(n.\"nc\", 0) AS \"nc\", COALESCE(s.\"s\", 0) AS "
               "\"s\", COALESCE(s.\"sd\", 0) AS \"sd\" FROM (" +
               documents + ") AS d LEFT JOIN (" + purchase +
               ") AS n ON n.\"id_dl\" = d.\"id_dl\" LEFT JOIN (" + sale +
               ") AS s ON s.\"id_dl\" = d.\"id_dl\"");
}

/// The purchase totals of receipts from their receiving lines.
Sql receipt_totals() {
    // In parentheses because update_from gets it in the place of a table. A receipt without
    // receiving lines has no row in it and keeps the price it had.
    return Sql("(SELECT " + line_document +
               " AS \"id_dl\", SUM(\"mnozstvo\" * \"nak_cena\") AS \"np\" FROM \"skl_poh\" WHERE "
               "\"pr_vyd\" = 'P' GROUP BY " +
               line_document + ")");
}

// The side of s is already trimmed where it is computed, so only the header's number needs it
// here. Archived documents do not match and keep their totals.
Sql of_current_document() {
    return Sql(trimmed("t.\"id_dl\"") + " = s.\"id_dl\" AND " + not_archived("t"));
}

}  // namespace

bool S_sqlproc::sql_zapiscien(const Value& mode) {
    if (!mode.is(Value::Type::Number) || !needs_server())
        return false;
    Database& database = company();
    const int written = mode.as<int>();
    // The columns to write for each mode; 3 is 1 and 2 together. Another number finds no entry, so
    // the work table is filled and dropped but no header changes.
    const std::map<int, QString> sets = {
        {1, "\"nak_cena\" = s.\"nc\""},
        {2, "\"pr_cena\" = s.\"s\", \"pr_cenadph\" = s.\"sd\""},
        {3, "\"pr_cena\" = s.\"s\", \"pr_cenadph\" = s.\"sd\", \"nak_cena\" = s.\"nc\""},
    };
    oznam_pracujem(true);
    std::vector<Sql> batch = {drop_work_table(database, totals_work),
                              create_work_table(database, totals_work, document_totals())};
    if (const auto set = sets.find(written); set != sets.end())
        batch.push_back(update_from(database, skl_dokl::table, set->second,
                                    Sql(work_table(database, totals_work)), of_current_document()));
    batch.push_back(drop_work_table(database, totals_work));
    const bool done = run_stock(batch, true);
    // After a failure the batch may have stopped before its last statement, so the drop is sent
    // once more by itself.
    if (!done)
        run_stock({drop_work_table(database, totals_work)});
    oznam_pracujem(false);
    return done;
}

bool S_sqlproc::update_ncvyd() {
    if (!needs_server())
        return false;
    Database& database = company();
    oznam_pracujem(QString("Kontrola nákupných cien dokladov..."));
    // The order matters. All current documents are set to 0 first, so one that has lost its lines
    // does not keep an old total; then come the totals from issues, and those of receipts last.
    const bool done = run_stock(
        {drop_work_table(database, totals_work),
         create_work_table(database, totals_work, document_totals()),
         Sql("UPDATE \"skl_dokl\" SET \"nak_cena\" = 0 WHERE " +
             QString(not_archived("\"skl_dokl\""))),
         update_from(database, skl_dokl::table, "\"nak_cena\" = s.\"nc\"",
                     Sql(work_table(database, totals_work)), of_current_document()),
         // A receipt's own lines override what its issuing lines gave.
         update_from(database, skl_dokl::table, "\"nak_cena\" = s.\"np\"", receipt_totals(),
                     of_current_document() + Sql(" AND t.\"pr_vyd\" = 'P'")),
         drop_work_table(database, totals_work)},
        true);
    if (!done)
        run_stock({drop_work_table(database, totals_work)});
    oznam_pracujem(false);
    return done;
}

}  // namespace ravik

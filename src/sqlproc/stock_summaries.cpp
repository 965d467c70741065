// Summaries of the stock movements of a period: the company database's summary procedure sums the
// movements, and these add card, partner and group data to its rows on the server.

#include "frame/error_handling.h"
#include "platform/core/text.h"
#include "schema/eshop.h"
#include "schema/partner.h"
#include "schema/stock.h"
#include "sqlproc/s_sqlproc.h"
#include "sqlproc/stock_statements.h"

#include <QScopeGuard>

namespace ravik {

using namespace stock;

namespace {

using namespace types;

// Types of the figures that a SELECT computes, which have no source column to take a type from:
// three decimals for quantities, two for money.
const FieldType summed_quantity = number(15, 3), summed_money = number(15, 2);

/// The columns of the summary procedure's table, as its callers read them.
const Fields& summary_fields() {
    // The order here is binding. The SELECT lists of sql_s_sumdr and sql_csumrocny are built from
    // these names and their rows go into the cursor column for column, so a field added here must
    // also exist in the server's summary table. The other summaries look up only single types in
    // it.
    static const Fields fields = {
        {"skl_cislo", druh_skl::skl_cislo.type()},
        {"partner", partner::partner.type()},
        {"stredisko", skl_dokl::stredisko.type()},
        {"sklad", sklady::sklad.type()},
        {"rozvoz", skl_dokl::rozvoz.type()},
        {"pr_vyd", skl_dokl::pr_vyd.type()},
        {"druh_poh", skl_dokl::druh_poh.type()},
        {"kluc", skl_poh::kluc.type()},
        {"kasa", text(3)},
        {"prijem", summed_quantity},
        {"vydaj", summed_quantity},
        {"spotreba", summed_money},
        {"zvydaj", summed_quantity},
        {"zhodnota", summed_money},
        {"pocetpred", number(10)},
        {"cena", summed_money},
        {"cenadph", summed_money},
        {"cenabezzl", summed_money},
        {"cenaakc", summed_money},
    };
    return fields;
}

// Each card set is used twice by its callers: once for the cursor's field types and once for the
// SELECT list. Taking both from one list keeps the positions equal. This one serves sql_s_sumdr
// and alone has pos_prijem and location.
const QStringList card_set_a = {"objcis",    "druh",     "dopl_nazov", "skupina",   "jkpov",
                                "mer_jed",   "pos_dod",  "pos_prijem", "kp",        "location",
                                "dan",       "praca",    "vlvyrobok",  "pos_ncena", "prie_ncena",
                                "kalk_cena", "nievykon", "koefobj",    "mzda",      "koefmj2",
                                "mer_jed2",  "vaha",     "balenie"};
const QStringList card_set_b = {
    "objcis",   "druh",    "dopl_nazov", "skupina",   "mer_jed",   "pos_dod",    "kp",
    "dan",      "praca",   "jkpov",      "vlvyrobok", "pos_ncena", "prie_ncena", "kalk_cena",
    "nievykon", "koefobj", "mzda",       "koefmj2",   "mer_jed2",  "vaha",       "balenie"};
// In sql_s_obrosum these columns stand beside s.* in one derived table, so no name here may repeat
// a column of the summary table, or the name would be refused or ambiguous. The set is card_set_b
// without jkpov.
const QStringList card_set_c = {"objcis",    "druh",       "dopl_nazov", "skupina",  "mer_jed",
                                "pos_dod",   "kp",         "dan",        "praca",    "vlvyrobok",
                                "pos_ncena", "prie_ncena", "kalk_cena",  "nievykon", "koefobj",
                                "mzda",      "koefmj2",    "mer_jed2",   "vaha",     "balenie"};

/// Columns of an alias, each under its own name, divided by commas.
QString of(const QString& alias, const QStringList& columns) {
    // For alias s and the names partner and sklad this gives s."partner", s."sklad". The same list
    // can serve SELECT and GROUP BY, which keeps the two in step.
    QStringList terms;
    for (const QString& name : columns)
        terms << alias + '.' + quoted(name);
    return terms.join(", ");
}

// The joins below are outer ones, so a movement without a card has NULL in each card column, and a
// product with NULL would be NULL instead of 0.
QString zero_if_null(const QString& expression) {
    return "COALESCE(" + expression + ", 0)";
}

/// The quantity in the second unit, or by weight, as the summaries give it.
QString issued_second_unit() {
    // An issue of 10 with a coefficient of 0.5 gives 5; a coefficient that is 0 or NULL gives 0.
    // The expression carries no column name, so a caller that puts it into a derived table must
    // add one.
    return "CASE WHEN s.\"vydaj\" <> 0 AND " + zero_if_null("c.\"koefmj2\"") +
           " <> 0 THEN s.\"vydaj\" * c.\"koefmj2\" ELSE 0 END";
}
// The OR lets the first branch run with a missing coefficient, which is why the coefficient is
// also made zero inside the product: a receipt of 4 without one gives 4 * 0 = 0, not NULL.
QString received_second_unit() {
    return "CASE WHEN s.\"prijem\" <> 0 OR " + zero_if_null("c.\"koefmj2\"") +
           " <> 0 THEN s.\"prijem\" * " + zero_if_null("c.\"koefmj2\"") + " ELSE 0 END";
}
// Takes the column name already quoted. Five pieces of 0.25 each give 1.25, and a card without a
// weight gives 0, even when it is counted in kilograms; in_kilograms differs in just that.
QString by_weight(const QString& quantity) {
    return "CASE WHEN s." + quantity + " <> 0 AND " + zero_if_null("c.\"vaha\"") + " <> 0 THEN s." +
           quantity + " * c.\"vaha\" ELSE 0 END";
}
/// In kilograms: the quantity itself for a card counted in them.
QString in_kilograms(const QString& quantity) {
    // A quantity of 12 stays 12 for a card in "KG " whatever its weight says, since case and
    // blanks are ignored; for another unit with a weight of 0.5 it becomes 6. A movement without a
    // card falls to the second branch and gives 0.
    return "CASE WHEN LOWER(" + trimmed("COALESCE(c.\"mer_jed\", '')") + ") = 'kg' THEN s." +
           quantity + " ELSE s." + quantity + " * " + zero_if_null("c.\"vaha\"") + " END";
}

// Written for the alias s, so it fits only queries that give the summary rows that alias, as
// joins() does.
const QString movement_type = trimmed("s.\"druh_poh\"");
// The codes are compared as text, so '1' and '01' are different values and both spellings are
// listed. '08' is matched only with its zero, and '09' is not among them.
const QString sales_types = movement_type + " IN ('0', '00', '1', '01', '2', '02', '08')";

// Fixes the aliases that the expressions above rely on: s for the summary, c for the card, r for
// the partner. The argument may be a table name or a SELECT in parentheses, as sql_s_obropol
// passes it. The outer joins keep movements whose card or partner is missing, so the sums do not
// lose them.
QString joins(const QString& summary) {
    return " FROM " + summary +
           " s LEFT JOIN \"druh_skl\" c ON c.\"skl_cislo\" = s.\"skl_cislo\" "
           "LEFT JOIN \"partner\" r ON r.\"partner\" = s.\"partner\"";
}

// sql_s_sumdr cuts a later end of period to this day, so an end of 2099-12-31 reaches both the
// procedure and the column datum as 2078-12-31.
const QDate latest_end(2078, 12, 31);

}  // namespace

// Runs the statements of `call`, then brings the rows of `select` into the cursor `alias`, and
// removes the server's table whatever happens. `shared` is the bare name of the table that `call`
// fills: it names the lock as well as the table to drop, so it must match the table that `select`
// or `call` reads. `fields` must follow the columns of `select` in number and order.
bool S_sqlproc::deliver_summary(const QString& alias, const Fields& fields,
                                const std::vector<Sql>& call, const Sql& select,
                                const QString& shared) {
    Database& database = company();
    // SQL Server leaves a summary in a table of the whole server: one runs at a time there.
    const bool sql_server = on_sql_server(database);
    const QString resource = "@Resource = N'" + shared + "'";
    // A failed summary answers false to the stock module, which tells its user (the yearly one
    // says it itself); what the server said goes to the log.
    return quietly(context_.oapp, [&] {
        // The procedure answers a lock it could not take by its status, not by an error.
        if (sql_server)
            database.execute(Sql("DECLARE @granted INT; EXEC @granted = master.dbo.sp_getapplock " +
                                 resource +
                                 ", @LockMode = N'Exclusive', @LockOwner = N'Session'; IF "
                                 "@granted < 0 RAISERROR (N'" +
                                 shared + " is locked', 16, 1)"));
        // Set up only after the lock is granted. Were it set up earlier, a run that was refused
        // the lock would drop the table of the session that holds it.
        const auto release = qScopeGuard([&] {
            // The table goes first and the lock after it, so that the next session to get the lock
            // does not meet this run's table. IF EXISTS covers a run that failed before the table
            // was made.
            run_stock({Sql("DROP TABLE IF EXISTS " + QString(sql_server ? "##" : "") + shared)});
            if (sql_server)
                run_stock({Sql("EXEC master.dbo.sp_releaseapplock " + resource +
                               ", @LockOwner = N'Session'")});
        });
        // The order counts: in sql_csumrocny each call of the procedure is followed by the
        // statement that copies its result, before the next month is summed.
        for (const Sql& statement : call)
            database.execute(statement);
        // The rows must be fetched inside this block, because the guard above drops the table on
        // leaving it.
        deliver(context_.workspace, database, alias, fields, select);
    });
}

namespace {

/// Calls the summary procedure for a period.
Sql summary_call(const Database& company, bool without_statistics, QDate from, QDate to, int flag) {
    // Three of the callers choose the variant by the setting s_ako, where 1 means s_sumdr_bezk;
    // sql_csumrocny asks for s_sumdr whatever the setting is.
    const QString procedure = without_statistics ? "s_sumdr_bezk" : "s_sumdr";
    if (on_sql_server(company))
        return {"EXEC " + procedure + " ?, ?, ?", {from, to, flag}};
    // PostgreSQL picks a function by the types of its arguments, and the casts fix them for the
    // bound values. EXEC on SQL Server takes no expressions as arguments, so the other branch
    // binds them bare.
    return {"SELECT " + procedure + "(CAST(? AS DATE), CAST(? AS DATE), CAST(? AS INTEGER))",
            {from, to, flag}};
}

// Must name the same table as deliver_summary drops for "s_sumdrc"; the ## makes it a global
// temporary table on SQL Server.
QString summary_table(const Database& company) {
    return on_sql_server(company) ? "##s_sumdrc" : "\"s_sumdrc\"";
}

Fields partner_fields(Database& company, const QStringList& names) {
    Fields fields;
    for (const QString& name : names) {
        // The cursor's column firma is the partner table's nazov under another name, so its type
        // is looked up there. partner_columns makes the same exchange; given the same list, the
        // two agree in order.
        const bool is_name = name == "firma";
        fields.push_back(
            {name,
             company.structure(partner::table).field(is_name ? QString("nazov") : name).type});
    }
    return fields;
}

QString partner_columns(const QStringList& names) {
    QStringList terms;
    // The new name is needed where the result becomes a derived table: sql_s_obrosum groups by
    // g."firma".
    for (const QString& name : names)
        terms << (name == "firma" ? QString("r.\"nazov\" AS \"firma\"") : "r." + quoted(name));
    return terms.join(", ");
}

// The left side is taken by value, so appending to it leaves the caller's list as it was,
// including the static one of summary_fields(). Names that occur on both sides are not merged.
Fields operator+(Fields one, const Fields& more) {
    one.insert(one.end(), more.begin(), more.end());
    return one;
}

}  // namespace

bool S_sqlproc::sql_s_sumdr(const Value& from, const Value& to, const Value& flag) {
    // Values of another type end the method before the server is asked for anything.
    if (!from.is(Value::Type::Date) || !to.is(Value::Type::Date) || !flag.is(Value::Type::Number) ||
        !needs_server())
        return false;
    Database& database = company();
    // Only exactly 1 counts as set; 0, 2 or 1.5 all reach the procedure as 0.
    const int called_flag = flag.as<Decimal>() == Decimal(1) ? 1 : 0;
    const QDate end = std::min(to.as<QDate>(), latest_end);
    // Closed before the run instead of leaving it to the delivery, so a failed run does not leave
    // rows of an earlier period under this name.
    context_.workspace.close("s_sumdrc");
    const QStringList partner_names = {"pskupina", "region", "id_obret", "id_obz"};
    // These fields and the SELECT below are matched by position alone: summary, card, four
    // converted quantities, date, partner. A column added to one needs its place in the other.
    const Fields fields = summary_fields() + columns_of(database, druh_skl::table, card_set_a) +
                          Fields{{"vydajmj2", summed_quantity},
                                 {"prijemmj2", summed_quantity},
                                 {"vydajhm", summed_quantity},
                                 {"prijemhm", summed_quantity},
                                 {"datum", date}} +
                          partner_fields(database, partner_names);
    const Sql select("SELECT " + of("s", names_of(summary_fields())) + ", " + of("c", card_set_a) +
                         ", " + issued_second_unit() + ", " + received_second_unit() + ", " +
                         by_weight("\"vydaj\"") + ", " + by_weight("\"prijem\"") +
                         ", CAST(? AS DATE), " + partner_columns(partner_names) +
                         joins(summary_table(database)),
                     {end});
    // The first name is the cursor in the workspace, the last one the table on the server; they
    // are alike here, but sql_s_obropol and sql_s_obrosum deliver to cursors of other names.
    return deliver_summary(
        "s_sumdrc", fields,
        {summary_call(database, context_.settings[s_ako] == 1, from.as<QDate>(), end, called_flag)},
        select, "s_sumdrc");
}

bool S_sqlproc::sql_s_obropol(const Value& from, const Value& to) {
    if (!from.is(Value::Type::Date) || !to.is(Value::Type::Date) || !needs_server())
        return false;
    Database& database = company();
    const QStringList groups = {"skl_cislo", "partner",  "stredisko", "sklad", "rozvoz",
                                "pr_vyd",    "druh_poh", "kluc",      "kasa"};
    // The movements are summed before card and partner are joined, so the columns of those two
    // need no place in GROUP BY. cena and cenadph leave here as hodnota and cenasdph, and vydajhm
    // is the plain sum of vydaj, not a weight. The whole takes the alias s from joins(), so the
    // filters written for s still apply.
    const QString grouped =
        "(SELECT " + of("s", groups) +
        ", SUM(s.\"vydaj\") AS \"vydaj\", SUM(s.\"spotreba\") AS \"spotreba\", SUM(s.\"vydaj\") "
        "AS \"vydajhm\", SUM(s.\"zvydaj\") AS \"zvydaj\", SUM(s.\"zhodnota\") AS \"zhodnota\", "
        "SUM(s.\"pocetpred\") AS \"pocetpred\", SUM(s.\"cena\") AS \"hodnota\", "
        "SUM(s.\"cenadph\") AS \"cenasdph\", SUM(s.\"cenabezzl\") AS \"cenabezzl\" FROM " +
        summary_table(database) + " s GROUP BY " + of("s", groups) + ")";
    const QStringList partner_names = {"firma",    "citlac", "pskupina", "region",
                                       "id_obret", "id_obz", "id_kat"};
    Fields fields;
    // The result of the search is used without a check, so each name in `groups` must be one of
    // summary_fields().
    for (const QString& name : groups)
        fields.push_back(*std::ranges::find(summary_fields(), name, &Field::name));
    fields = fields + Fields{{"vydaj", summed_quantity},   {"spotreba", summed_money},
                             {"vydajhm", summed_quantity}, {"zvydaj", summed_quantity},
                             {"zhodnota", summed_money},   {"pocetpred", number(10)},
                             {"hodnota", summed_money},    {"cenasdph", summed_money},
                             {"cenabezzl", summed_money}} +
             columns_of(database, druh_skl::table, card_set_b) +
             partner_fields(database, partner_names) + Fields{{"datum", date}};
    QStringList figures;
    // Picks the names of the nine figures that follow the groups in `fields`, here positions 9 to
    // 17. The 9 must change with the number of sums, or the SELECT would miss a figure or take a
    // card column for one.
    for (std::size_t at = groups.size(); at < static_cast<std::size_t>(groups.size()) + 9; ++at)
        figures << fields[at].name;
    // With s_obrpre of 3 or more, all issues but type '09' are kept; below that only the four
    // listed types. The values are bound in the order of their marks in the text: the date in the
    // SELECT list comes before the setting in WHERE.
    const Sql select("SELECT " + of("s", groups) + ", " + of("s", figures) + ", " +
                         of("c", card_set_b) + ", " + partner_columns(partner_names) +
                         ", CAST(? AS DATE)" + joins(grouped) + " WHERE s.\"pr_vyd\" = 'V' AND " +
                         movement_type + " <> '09' AND (? >= 3 OR " + movement_type +
                         " IN ('01', '02', '08', '20'))",
                     {to, context_.settings[s_obrpre]});
    // Paired with the call with false below. It is reached after a failure too, since
    // deliver_summary answers that with false.
    oznam_pracujem(true);
    const bool done = deliver_summary("__s_sumvdsk", fields,
                                      {summary_call(database, context_.settings[s_ako] == 1,
                                                    from.as<QDate>(), to.as<QDate>(), 1)},
                                      select, "s_sumdrc");
    oznam_pracujem(false);
    return done;
}

bool S_sqlproc::sql_s_obrosum(const Value& from, const Value& to) {
    if (!from.is(Value::Type::Date) || !to.is(Value::Type::Date) || !needs_server())
        return false;
    Database& database = company();
    const QStringList partner_names = {"firma",  "citlac", "pskupina",
                                       "region", "id_obz", "id_obret"};
    // One row per summary row, with its converted quantities, which must be worked out before
    // grouping because each depends on its own card. The computed columns get names here so that
    // the outer query can sum them. With the setting s_obrvsetko the filter keeps all issues but
    // '09', otherwise only the sales types.
    const QString rows =
        "(SELECT s.*, " + of("c", card_set_c) + ", " + issued_second_unit() + " AS \"vydajmj2\", " +
        received_second_unit() + " AS \"prijemmj2\", " + in_kilograms("\"vydaj\"") +
        " AS \"vydajhm\", " + in_kilograms("\"prijem\"") + " AS \"prijemhm\", " +
        partner_columns(partner_names) + ", k.\"text\" AS \"text\"" +
        joins(summary_table(database)) +
        " LEFT JOIN \"skl_skup\" k ON k.\"skupina\" = c.\"skupina\" WHERE s.\"pr_vyd\" = 'V' AND " +
        movement_type + " <> '09' AND (? = 1 OR " + sales_types + "))";
    // The columns of `shown` and the group's text, which the SELECT also shows unsummed and so
    // must be grouped by. With mer_jed among them, quantities in different units are not added
    // together.
    const QStringList groups = {"partner", "skupina", "stredisko", "dan",
                                "text",    "firma",   "citlac",    "pskupina",
                                "region",  "id_obz",  "id_obret",  "mer_jed"};
    const QStringList shown = {"skupina",  "partner", "firma",  "dan",      "stredisko", "citlac",
                               "pskupina", "region",  "id_obz", "id_obret", "mer_jed"};
    // The date is bound first although the filter's mark is in the inner query: in the finished
    // text the SELECT list stands before it.
    const Sql select(
        "SELECT " + of("g", shown) +
            ", SUM(g.\"vydaj\"), SUM(g.\"vydajmj2\"), SUM(g.\"vydajhm\"), SUM(g.\"spotreba\"), "
            "SUM(g.\"zvydaj\"), SUM(g.\"zhodnota\"), SUM(g.\"cena\"), SUM(g.\"cenabezzl\"), "
            "SUM(g.\"cenaakc\"), g.\"text\", CAST(? AS DATE), 0 FROM " +
            rows + " g GROUP BY " + of("g", groups),
        {to, context_.settings[s_obrvsetko] ? 1 : 0});
    Fields fields;
    // Each type comes from the table that supplies the column: the summary for partner and
    // stredisko, the partner table for partner_names, the card for the rest, namely skupina, dan
    // and mer_jed.
    for (const QString& name : shown) {
        if (name == "partner" || name == "stredisko")
            fields.push_back(*std::ranges::find(summary_fields(), name, &Field::name));
        else if (partner_names.contains(name))
            fields = fields + partner_fields(database, {name});
        else
            fields = fields + columns_of(database, druh_skl::table, {name});
    }
    // The sums have no names in the SELECT, so only their order ties them to these fields; the sum
    // of cena arrives as hodnota, and the closing 0 as poradie.
    fields = fields + Fields{{"vydaj", summed_quantity},
                             {"vydajmj2", summed_quantity},
                             {"vydajhm", summed_quantity},
                             {"spotreba", summed_money},
                             {"zvydaj", summed_quantity},
                             {"zhodnota", summed_money},
                             {"hodnota", summed_money},
                             {"cenabezzl", summed_money},
                             {"cenaakc", summed_money},
                             {"text", skl_skup::text_.type()},
                             {"datum", date},
                             {"poradie", number(5)}};
    oznam_pracujem(true);
    const bool done = deliver_summary("s_sumvdsk", fields,
                                      {summary_call(database, context_.settings[s_ako] == 1,
                                                    from.as<QDate>(), to.as<QDate>(), 0)},
                                      select, "s_sumdrc");
    oznam_pracujem(false);
    return done;
}

bool S_sqlproc::sql_csumrocny(const Value& year, const Value& kind, const Value& alias) {
    if (!year.is(Value::Type::Text) || !kind.is(Value::Type::Text) ||
        !alias.is(Value::Type::Text) || !needs_server())
        return false;
    Database& database = company();
    const int number = year.text().trimmed().toInt();
    // Anything but "P" is taken as issues.
    const bool receipts = kind.text().trimmed() == "P";
    const QString filter =
        receipts ? "s.\"pr_vyd\" = 'P' AND " + movement_type + " <> '09'"
                 : "s.\"pr_vyd\" = 'V' AND " + movement_type + " <> '09' AND " + sales_types;
    const QString months = "s_csumrocny_w";
    const QString work = work_table(database, months);
    // A table of this name may remain on the connection from a run that broke off, and creating it
    // again would then fail.
    std::vector<Sql> call = {drop_work_table(database, months)};
    for (int month = 1; month <= 12; ++month) {
        // The last day is found by going one month on and one day back, which suits any length:
        // from 2024-02-01 to 2024-03-01 and back to 2024-02-29. December passes into the next year
        // and returns to the 31st.
        const QDate first(number, month, 1);
        call.push_back(summary_call(database, false, first, first.addMonths(1).addDays(-1), 0));
        // The copy relies on the procedure replacing its table at each call; rows left from
        // January would otherwise be counted again as February. The cast gives mesiac a definite
        // type when the first month creates the work table.
        const Sql rows("SELECT " + of("s", names_of(summary_fields())) +
                           ", CAST(? AS INTEGER) AS \"mesiac\" FROM " + summary_table(database) +
                           " s WHERE " + filter,
                       {month});
        // January's rows define the columns of the work table and the other eleven months are
        // inserted by position, so all twelve must use the same SELECT list.
        call.push_back(month == 1 ? create_work_table(database, months, rows)
                                  : Sql("INSERT INTO " + work + " ") + rows);
    }
    const QStringList partner_names = {"pskupina", "region"};
    // The qualifier is needed: the local variable `number`, the year, hides the function of that
    // name.
    const Fields fields = summary_fields() + Fields{{"mesiac", types::number(2)}} +
                          columns_of(database, druh_skl::table, card_set_c) +
                          Fields{{"vydajmj2", summed_quantity},
                                 {"prijemmj2", summed_quantity},
                                 {"vydajhm", summed_quantity},
                                 {"datum", date}} +
                          partner_fields(database, partner_names);
    // Reads the collected months and not the summary table, which holds only December by then.
    // Every row carries 31 December as datum; the month itself is in mesiac.
    const Sql select("SELECT " + of("s", names_of(summary_fields())) + ", s.\"mesiac\", " +
                         of("c", card_set_c) + ", " + issued_second_unit() + ", " +
                         received_second_unit() + ", " + by_weight("\"vydaj\"") +
                         ", CAST(? AS DATE), " + partner_columns(partner_names) + joins(work),
                     {QDate(number, 12, 31)});
    oznam_pracujem(true);
    const bool done = deliver_summary(alias.text().trimmed(), fields, call, select, "s_sumdrc");
    // Stands before the check of the outcome, so the work table goes after a failure as well.
    run_stock({drop_work_table(database, months)});
    if (!done) {
        oznam_pracujem(false);
        context_.dialogs.show({"Chyba pri spusteni prikazu v s_sqlproc"});
        return false;
    }
    oznam_pracujem(false);
    return true;
}

}  // namespace ravik

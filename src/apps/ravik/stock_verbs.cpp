/*
 * Gives each stock method of S_sqlproc a verb, so that it can be run and its result seen from a
 * command line. run<> is the common entry: it insists on a company, builds a fresh S_sqlproc and
 * calls the small adapter named in the verb table. An adapter converts the operands, calls its
 * method and prints what the method left, mostly a cursor found by its alias in the call's
 * workspace. A false from the method ends the verb without printing a table.
 */
#include "apps/ravik/verb.h"
#include "frame/command_line.h"
#include "platform/core/date_time.h"
#include "platform/core/text.h"
#include "platform/store/cursor.h"
#include "platform/store/dialect.h"
#include "sqlproc/s_sqlproc.h"

namespace ravik {
namespace {

// Tries the program's own date form first and ISO second, so 31.12.2026 and 2026-12-31 give the
// same day. Anything else, an empty text included, ends in a usage error that names the operand.
QDate date_argument(const Call& call, const QString& name) {
    const QString text = call.arguments[name].trimmed();
    const auto day = parse_date(text);
    if (!day) {
        const QDate iso = QDate::fromString(text, Qt::ISODate);
        if (!iso.isValid())
            throw UsageError(name + " takes a date, such as 31.12.2026");
        return iso;
    }
    return *day;
}

/// An operand as the method takes it: a text, or nothing when it was left out.
Value text_argument(const Call& call, const QString& name) {
    return call.arguments.has(name) ? Value(call.arguments[name]) : Value();
}

/// The rows of a delivered cursor, as a table.
void print_cursor(const Call& call, const QString& alias) {
    Cursor* rows = call.oapp.context().workspace.find(alias);
    // A method may leave no cursor, in which case nothing is printed, not even the closing count.
    // Callers that must tell this from an empty cursor ask is_open themselves.
    if (!rows)
        return;
    const TablePrinter table(rows->fields());
    for (bool on = rows->first(); on; on = rows->next()) {
        QStringList cells;
        // Numbers are printed with the decimals their column declares, so that a column stays
        // even; other values are trimmed, as the printer pads them itself.
        for (const Field& field : rows->fields())
            cells << (field.type.kind == Kind::Number
                          ? rows->value(field.name).as<Decimal>().text(field.type.decimals)
                          : rows->value(field.name).text().trimmed());
        table.print(cells);
    }
    print_line(QString("%1: %2 riadkov").arg(alias).arg(rows->count()));
}

/// The cards' levels, after a recomputation, printed a page at a time by ranges of the cards'
/// numbers: a driver may hold the whole answer to one query.
void print_levels(const Call& call) {
    constexpr int page = 1'000;
    Database& database = call.oapp.context().database();
    const Table cards = database.structure("druh_skl");
    // The card's number comes first and the columns whose names begin with "stav" follow, so a new
    // column of that kind appears without a change here. The callback below counts on the number
    // being first.
    Fields columns{cards.field("skl_cislo")};
    for (const Field& field : cards.fields) {
        if (field.name.startsWith("stav"))
            columns.push_back(field);
    }
    const TablePrinter table(columns);
    // id_riadok is read ahead of the shown columns to serve the paging only. In each row it is
    // therefore item 0, the card's number is item 1, and printing starts from item 1.
    const QString select =
        "SELECT \"id_riadok\", " + quoted(names_of(columns)) + " FROM \"druh_skl\"";
    const QString order = " ORDER BY \"skl_cislo\", \"id_riadok\"";
    // Empty for the first page; later it holds the condition that skips the rows already printed.
    Sql after;
    // A full page means that more may follow, a shorter one ends the loop. 2500 cards take pages
    // of 1000, 1000 and 500; exactly 2000 take a third query that finds none.
    for (int rows = page; rows == page;) {
        rows = 0;
        Value last_card;
        qint64 last_record = 0;
        database.each_row(database.dialect().limited(Sql(select) + where(after) + Sql(order), page),
                          [&](const Values& row) {
                              QStringList cells;
                              for (const Value& value : std::span(row).subspan(1))
                                  cells << value.text().trimmed();
                              table.print(cells);
                              // Overwritten by each row, so after the query these hold the key of
                              // the page's last row, where the next page begins.
                              last_record = row[0].as<qint64>();
                              last_card = row[1];
                              ++rows;
                          });
        // Continues strictly after the last row, in the same order as the ORDER BY; the two must
        // be changed together. id_riadok separates cards of equal number: after card "A1" with
        // record 7 come "A1" with record 8 and then "A2". After an empty page the key is
        // meaningless, but the loop ends before it is used.
        after = Sql("\"skl_cislo\" > ? OR (\"skl_cislo\" = ? AND \"id_riadok\" > ?)",
                    {last_card, last_card, last_record});
    }
}

using Method = bool (*)(const Call&, S_sqlproc&);

// The synopses show --company in brackets, so its absence is caught here, with a message that
// gives the reason.
void require_company(const Call& call) {
    if (!call.arguments.has("--company"))
        throw UsageError("the stock is the company's: name it with --company");
}

/// Runs a stock method of the company's exchange object.
template <Method method>
bool run(const Call& call) {
    require_company(call);
    S_sqlproc stock(call.oapp.context());
    return method(call, stock);
}

bool aktstav(const Call& call, S_sqlproc& stock) {
    // An operand left out arrives as an empty Value, not as an empty text. The levels are printed
    // after the recomputation, and print_levels goes through all cards even when --card named one.
    if (!stock.sql_aktstav(text_argument(call, "--card"), text_argument(call, "--document")))
        return false;
    print_levels(call);
    return true;
}

bool aktstav_sklcis(const Call& call, S_sqlproc& stock) {
    const Value stock_level =
        stock.sql_aktstav_sklcis(call.arguments["CARD"], call.arguments["WAREHOUSE"]);
    // The method answers with one Value of several kinds: false means failure, a number is the
    // level to print, and any other answer is printed as "áno".
    if (stock_level == Value(false))
        return false;
    print_line(stock_level.is(Value::Type::Number) ? stock_level.as<Decimal>().text()
                                                   : QString("áno"));
    return true;
}

bool druhy_stav(const Call& call, S_sqlproc& stock) {
    stock.sql_druhy_stav();
    // Counted through the view itself, after the rebuild, so the printed number is what the new
    // view delivers.
    const Value cards = call.oapp.context().database().query_value("SELECT COUNT(*) FROM s_druhy");
    print_line("Pohľad s_druhy: " + cards.text() + " kariet");
    return true;
}

bool popis_stav(const Call&, S_sqlproc& stock) {
    if (stock.sql_popis_stav())
        return true;
    // The method's error texts stay in the object, so they are printed before it goes out of scope
    // with run<>.
    print_line(stock.popis_chyby + ' ' + stock.aerror_array.join("; "));
    return false;
}

bool zapiscien(const Call& call, S_sqlproc& stock) {
    bool is_number = false;
    const int mode = call.arguments["MODE"].toInt(&is_number);
    // Only text that is not a whole number is refused here; the number itself goes on to
    // sql_zapiscien as typed.
    if (!is_number)
        throw UsageError("MODE is 1, 2 or 3");
    if (!stock.sql_zapiscien(mode))
        return false;
    print_line("Súčty dokladov zapísané.");
    return true;
}

bool ncvyd(const Call&, S_sqlproc& stock) {
    if (!stock.update_ncvyd())
        return false;
    print_line("Nákupné ceny dokladov prepočítané.");
    return true;
}

// One adapter for the methods that take a period and leave a cursor. The alias is tied to the
// method at compile time and has to be the name under which that method leaves its rows, or
// print_cursor finds nothing.
template <bool (S_sqlproc::*summary)(const Value&, const Value&), const char* alias>
bool period(const Call& call, S_sqlproc& stock) {
    // C++ leaves the order of evaluating arguments open, so when both days are wrong the message
    // may name either of them.
    if (!(stock.*summary)(date_argument(call, "FROM"), date_argument(call, "TO")))
        return false;
    print_cursor(call, alias);
    return true;
}

// Named arrays, because a string literal cannot be a template argument while an array with static
// storage can.
constexpr char obropol[] = "__s_sumvdsk", obrosum[] = "s_sumvdsk", obrprpol[] = "__predaje";

bool sumdr(const Call& call, S_sqlproc& stock) {
    // toInt without a flag gives 0 for text that is no number, so such a --flag counts as 0.
    const int flag = call.arguments["--flag"].toInt();
    if (!stock.sql_s_sumdr(date_argument(call, "FROM"), date_argument(call, "TO"), flag))
        return false;
    print_cursor(call, "s_sumdrc");
    return true;
}

bool csumrocny(const Call& call, S_sqlproc& stock) {
    // The same alias goes to the method and to print_cursor, so the rows are found whatever name
    // --into gives; without it the name is "rocny".
    const QString alias = call.arguments.has("--into") ? call.arguments["--into"] : "rocny";
    if (!stock.sql_csumrocny(call.arguments["YEAR"], call.arguments["KIND"], alias))
        return false;
    print_cursor(call, alias);
    return true;
}

bool obrsum_tlac(const Call& call, S_sqlproc& stock) {
    // The option carries no value; its mere presence is passed on as true.
    if (!stock.sql_s_obrsum_tlac(date_argument(call, "FROM"), date_argument(call, "TO"),
                                 call.arguments.has("--without-transfers")))
        return false;
    print_cursor(call, "cobrpoh");
    return true;
}

bool invsum(const Call& call, S_sqlproc& stock) {
    if (!stock.sql_s_invsum(date_argument(call, "DAY")))
        return false;
    print_cursor(call, "sumsklad");
    return true;
}

bool vyberkartu(const Call& call, S_sqlproc& stock) {
    // --archives, too, is passed on only as present or absent.
    if (!stock.sql_s_vyberkartu(call.arguments["CARD"], call.arguments.has("--archives")))
        return false;
    print_cursor(call, "spoh");
    return true;
}

bool vyberdoklad(const Call& call, S_sqlproc& stock) {
    if (!stock.sql_s_vyberdoklad(call.arguments["DOCUMENT"]))
        return false;
    print_cursor(call, "sdokpoh");
    return true;
}

bool zakopr(const Call& call, S_sqlproc& stock) {
    // ORDER is optional: left out, it becomes an empty Value, which stands for all orders. Success
    // is judged by whether the cursor is open afterwards, so an order without movements still
    // succeeds if its empty cursor is there.
    stock.sql_obj_zakopr(text_argument(call, "ORDER"));
    print_cursor(call, "_spohybyp");
    return call.oapp.context().workspace.is_open("_spohybyp");
}

bool objautvytv(const Call& call, S_sqlproc& stock) {
    // The window is passed through fields of the object, so both have to be set before
    // sql_objautvytv runs. A limit that is not given keeps the value S_sqlproc started with.
    if (call.arguments.has("--from"))
        stock.objdatter = date_argument(call, "--from");
    if (call.arguments.has("--to"))
        stock.objdatkon = date_argument(call, "--to");
    stock.sql_objautvytv();
    print_cursor(call, "o_polzak");
    return call.oapp.context().workspace.is_open("o_polzak");
}

bool udrzba(const Call& call, S_sqlproc& stock) {
    // The database is the one named in the operand, which need not be the one of the open company.
    if (!stock.udrzba_mdf(call.arguments["DATABASE"]))
        return false;
    print_line("Údržba databázy " + call.arguments["DATABASE"] + " skončila.");
    return true;
}

}  // namespace

Verbs stock_verbs() {
    // Each function stands inside run<>, which adds the company check and the S_sqlproc; a bare
    // adapter would not fit the table's pointer type. The name's two words are matched one by one
    // in take_verb, so they are parted by a single space.
    return {
        {"stock sql_aktstav", "[--company FOLDER] [--card CARD] [--document ID]",
         "Recompute the cards' stock levels from the stock documents, of one card or of the cards "
         "of one document, and print them.",
         run<aktstav>},
        {"stock sql_aktstav_sklcis", "[--company FOLDER] CARD WAREHOUSE",
         "Print a card's stock in a warehouse.", run<aktstav_sklcis>},
        {"stock sql_druhy_stav", "[--company FOLDER]",
         "Rebuild the view s_druhy of the cards in use with a stock column for each warehouse.",
         run<druhy_stav>},
        {"stock sql_popis_stav", "[--company FOLDER]",
         "Describe the warehouses' stock columns and the cards' free texts in the server's "
         "catalogue.",
         run<popis_stav>},
        {"stock sql_zapiscien", "[--company FOLDER] MODE",
         "Write the documents' purchase total (1), sale totals (2) or all three (3).",
         run<zapiscien>},
        {"stock update_ncvyd", "[--company FOLDER]",
         "Rewrite the purchase totals of every document that is not archived.", run<ncvyd>},
        {"stock sql_s_sumdr", "[--company FOLDER] [--flag FLAG] FROM TO",
         "Print the movements of a period with their cards and partners.", run<sumdr>},
        {"stock sql_s_obropol", "[--company FOLDER] FROM TO",
         "Print the issues of a period per card, partner and place.",
         run<period<&S_sqlproc::sql_s_obropol, obropol>>},
        {"stock sql_s_obrosum", "[--company FOLDER] FROM TO",
         "Print the issues of a period per partner and card group.",
         run<period<&S_sqlproc::sql_s_obrosum, obrosum>>},
        {"stock sql_csumrocny", "[--company FOLDER] [--into ALIAS] YEAR KIND",
         "Print the receipts (KIND P) or issues of a year, month by month.", run<csumrocny>},
        {"stock sql_s_obrsum_tlac", "[--company FOLDER] [--without-transfers] FROM TO",
         "Print the receipts and issues of a period per warehouse and movement type.",
         run<obrsum_tlac>},
        {"stock sql_s_invsum", "[--company FOLDER] DAY",
         "Print the value of the stock per warehouse at a day.", run<invsum>},
        {"stock sql_s_obrprpol", "[--company FOLDER] FROM TO",
         "Print the issue lines of a period with their purchase cost and partners.",
         run<period<&S_sqlproc::sql_s_obrprpol, obrprpol>>},
        {"stock sql_s_vyberkartu", "[--company FOLDER] [--archives] CARD",
         "Print a card's movements, with --archives also from the stock archives.",
         run<vyberkartu>},
        {"stock sql_s_vyberdoklad", "[--company FOLDER] DOCUMENT",
         "Print a stock document's lines with their cards and groups.", run<vyberdoklad>},
        {"stock sql_obj_zakopr", "[--company FOLDER] [ORDER]",
         "Print the stock movements of one order, or of all.", run<zakopr>},
        {"stock sql_objautvytv", "[--company FOLDER] [--from DAY] [--to DAY]",
         "Print the order lines whose material is still to be ordered; the days are the term "
         "window that o_objter applies.",
         run<objautvytv>},
        {"stock udrzba_mdf", "[--company FOLDER] DATABASE",
         "Compact a database of the company's server and rebuild its indexes.", run<udrzba>},
    };
}

}  // namespace ravik

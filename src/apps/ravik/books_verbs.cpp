/*
 * Runs the accounting commands on a company's tables, from posting and numbering to balances,
 * packing and financial statements. of_company() first makes sure that a company is there. A verb
 * that computes then opens a workspace on it, sets up Data or VypVykazy from the options, calls
 * their methods, and reads the results from return values, fields or cursors left in the
 * workspace. False means that the work was not done or not completed; malformed arguments throw
 * UsageError. Verbs that must notice failures shown only as messages work through CountedContext.
 */
#include "apps/ravik/verb.h"
#include "data/app_numbers.h"
#include "data/data.h"
#include "frame/data_workspace.h"
#include "frame/opendbf.h"
#include "frame/startapp.h"
#include "install/administration.h"
#include "install/settings_editing.h"
#include "platform/core/counting_dialogs.h"
#include "platform/core/text.h"
#include "platform/store/transaction.h"
#include "print/vyp_vykazy.h"
#include "schema/books.h"
#include "schema/environment.h"
#include "schema/financial_statements.h"
#include "schema/partner.h"

#include <algorithm>

namespace ravik {
namespace {

// Posts through Data::vytvordenine() and reports what was added by counting the rows of the target
// tables before and after. An empty predpis is a success with nothing to do.
bool post(const Call& call) {
    const DataWorkspace workspace(call.oapp);
    const Context& context = workspace;
    Database& database = context.database();
    const qint64 postings = database.count(predpis::table);
    if (postings == 0) {
        print_line("Tabuľka predpis je prázdna; nie je čo zaúčtovať.");
        return true;
    }
    Data data(context);
    if (call.arguments.has("--journal"))
        data.pdennik = call.arguments["--journal"];
    data.lsumvydaj = call.arguments.has("--summed");
    // What is posted is handed over with its posting, and what was added meanwhile waits.
    data.erase_posted = true;
    // Counted after --journal has been applied, because data.pdennik names the table to count:
    // with the option it is the given journal, both here and after the posting.
    const qint64 lines_before = database.count(data.pdennik);
    const qint64 documents_before = database.count(data.pdoklady);
    context.workspace.open(predpis::table, {.buffering = Buffering::None});
    if (!data.vytvordenine())
        return false;
    context.workspace.close(predpis::table);
    print_line("Zaúčtované predpisy: " + QString::number(data.posted));
    print_line("Nové doklady: " +
               QString::number(database.count(data.pdoklady) - documents_before));
    print_line("Nové riadky denníka " + data.pdennik + ": " +
               QString::number(database.count(data.pdennik) - lines_before));
    return true;
}

// Appends an empty row, lets pridajcislo() draw keys and numbers into it, and keeps the row only
// if something was drawn.
bool number(const Call& call) {
    const DataWorkspace workspace(call.oapp);
    const Context& context = workspace;
    const QString table = call.arguments["TABLE"];
    // Table buffering keeps the appended row out of the stored table until commit(), so that
    // revert() can still drop it.
    Cursor& rows = context.workspace.open(table, {.buffering = Buffering::OptimisticTable});
    const NumberTemplate which{table.toUpper(), call.arguments["--column"],
                               call.arguments["--template"], call.arguments["--key"]};
    rows.append();
    pridajcislo(context, which);
    QStringList numbered;
    for (const Field& field : rows.fields())
        if (!rows.value(field.name).is_empty())  // The new row holds only what was drawn.
            numbered << field.name + '=' + rows.value(field.name).text().trimmed();
    // Nothing drawn means that no numbering applies to this table, and the empty row must not be
    // stored.
    if (numbered.isEmpty()) {
        rows.revert();
        print_line("Tabuľka " + table + " nemá šablónu číslovania; nič sa nepridalo.");
        return false;
    }
    rows.commit();
    // Comes after commit(), so this step is reached only for a row that was stored.
    zapiscislo(context, which);
    print_line("Nový záznam v " + table + ": " + numbered.join(", "));
    return true;
}

/// Puts the register on the document, which must be there.
Cursor& document_row(const Context& context, const QString& document) {
    Cursor& documents = context.workspace.open(doklady::table);
    if (!documents.find(doklady::pdoklad == document.trimmed()))
        throw UsageError("doklady has no document " + document);
    return documents;
}

// An amount left out, or given as an empty text, counts as zero. Callers that must tell a missing
// amount from a zero one test has() first.
Decimal amount_argument(const Call& call, const QString& name) {
    const QString text = call.arguments[name];
    if (text.isEmpty())
        return {};
    // For example, 120.50 equals its value rounded to two places and passes; 120.505 does not and
    // is refused.
    const std::optional<Decimal> amount = Decimal::parse(text);
    // Money has cents and no smaller part: a third decimal would be rounded away unseen.
    if (!amount || amount->rounded(2) != *amount)
        throw UsageError(name + " takes an amount of at most two decimals, such as 120.50");
    return *amount;
}

// Gets the document's VAT record, changes the named columns in it and saves once at the end. A bad
// pair throws before ulozdph() and ulozsada() are called.
bool vat(const Call& call) {
    const DataWorkspace workspace(call.oapp);
    const Context& context = workspace;
    const QString document = call.arguments["DOCUMENT"];
    // Called for its check and for the row that it leaves doklady on; the cursor that it returns
    // is not needed here.
    document_row(context, document);
    Data data(context);
    const QString kind = call.arguments["--kind"];
    // Data asks for the VAT kind through this callback. The answer is --kind, or an empty text
    // when the option is missing; the message below covers a record that could not be made for
    // want of it.
    data.u_dphprid = [&](const QString&) { return kind; };
    if (!data.vytvordphdokl(document)) {
        print_line("Doklad " + document + " nemá záznam DPH; jeho druh dá --kind.");
        return false;
    }
    Cursor& record = context.workspace[data.xdph];
    for (const QString& pair : call.arguments.further()) {
        // Everything after the first "=" is the value, so "a=b=c" sets column a to "b=c"; the
        // column's own parse() turns the text into its type.
        const QString column = pair.section('=', 0, 0).trimmed().toLower();
        // pdoklad and primkey are refused although they are columns: the record must stay that of
        // the document named.
        if (!pair.contains('=') || !record.structure().find_field(column) || column == "pdoklad" ||
            column == "primkey")
            throw UsageError("a column of pdph is written NAME=VALUE: " + pair);
        record.set_value(column, record.structure().field(column).parse(pair.section('=', 1)));
    }
    if (!data.ulozdph() || !data.ulozsada())
        return false;
    const Data::InputTotals input = Data::vypdphvstzaznam(record);
    print_line("Záznam DPH dokladu " + document + ": vstup " + input.pcenadph.text(2) +
               ", výstup " + Data::vypdphvystzaznam(record).text(2));
    return true;
}

// Collects the amounts and accounts into a JournalDocument and lets prestavdennik() rebuild the
// document's lines. Only the outcome Saved goes on to print them; any other returns false, and a
// missing VAT record or an imbalance is explained first.
bool journal(const Call& call) {
    const DataWorkspace workspace(call.oapp);
    const Context& context = workspace;
    const QString document = call.arguments["DOCUMENT"];
    document_row(context, document);
    const QString side = call.arguments["--side"].toUpper();
    if (side != "ODB" && side != "DOD")
        throw UsageError("--side is ODB for a customer document or DOD for a supplier one");
    // Foreign amounts without their total and currency would be lines of no currency.
    const char* const foreign_options[] = {"--foreign", "--foreign-vat", "--foreign-vat-reduced",
                                           "--currency"};
    // One of the four is enough: with --foreign-vat alone is_foreign is true, and the next check
    // refuses the call.
    const bool is_foreign = std::ranges::any_of(
        foreign_options, [&](const char* option) { return call.arguments.has(option); });
    if (is_foreign && (!call.arguments.has("--foreign") || !call.arguments.has("--currency")))
        throw UsageError("the foreign amounts need both --foreign and --currency");
    Data data(context);
    if (call.arguments.has("--journal"))
        data.pdennik = call.arguments["--journal"];
    JournalDocument doc{.vstup = side,
                        .pcenacel = amount_argument(call, "--total"),
                        .pdevcena = amount_argument(call, "--foreign"),
                        .pucet = call.arguments["--account"],
                        .psuvucet = call.arguments["--contra"],
                        .pnazov = call.arguments["--text"],
                        .pmena = call.arguments["--currency"],
                        .txtdatumzdpln = context.clock.now().date()};
    // This field and the two below are set only when their option is given. amount_argument()
    // returns zero for a missing option, and that zero would look like an amount that was entered.
    if (call.arguments.has("--difference"))
        doc.nkurzrozdiel = amount_argument(call, "--difference");
    // The VAT in the foreign currency, without which the foreign base would be the whole total.
    if (call.arguments.has("--foreign-vat-reduced"))
        doc.p_dan5dev = amount_argument(call, "--foreign-vat-reduced");
    if (call.arguments.has("--foreign-vat"))
        doc.p_dan23dev = amount_argument(call, "--foreign-vat");
    using Outcome = Data::RebuiltJournal::Outcome;
    const Data::RebuiltJournal rebuilt =
        data.prestavdennik(document, doc, call.arguments.has("--single-entry"));
    if (rebuilt.outcome == Outcome::NoVatRecord) {
        print_line("Doklad " + document + " nemá záznam DPH (books vat); nič sa nezapísalo.");
        return false;
    }
    if (rebuilt.outcome == Outcome::Unbalanced) {
        print_line("Doklad " + document + " nie je vyrovnaný: má dať " + rebuilt.ma_dat.text(2) +
                   ", dal " + rebuilt.dal.text(2) + "; nič sa nezapísalo.");
        return false;
    }
    if (rebuilt.outcome != Outcome::Saved)
        return false;
    // The first row is the heading, which is why the count printed below is rows.size() - 1.
    std::vector<QStringList> rows{{"Účet", "Súvzťažný", "Má dať", "Dal", "Text"}};
    // prestavdennik() leaves the lines that it made in the workspace, under the name held in
    // data.xdennik.
    Cursor& made = context.workspace[data.xdennik];
    for (bool more = made.first(); more; more = made.next())
        rows.push_back({made.value("ucet").text().trimmed(),
                        made.value("suv_ucet").text().trimmed(),
                        made.value("ma_dat").as<Decimal>().text(2),
                        made.value("dal").as<Decimal>().text(2), made.value("nazov").text()});
    const qint64 stored = rebuilt.replaced;
    print_table(rows);
    print_line("Riadky dokladu " + document + ": " + QString::number(rows.size() - 1) +
               (stored ? ", nahradili " + QString::number(stored) : QString()));
    return true;
}

/// The company's context, with its messages counted.
struct CountedContext {
    // Takes each part from the workspace's own context except the dialogs, where the counting ones
    // go in. Code that is given this context shows its messages through them, and a verb can read
    // the number of failures afterwards.
    explicit CountedContext(const Call& call)
        : workspace(call.oapp),
          dialogs(workspace.context().dialogs), context{workspace.context().oapp,
                                                        workspace.context().workspace,
                                                        workspace.context().settings,
                                                        workspace.context().clock,
                                                        dialogs,
                                                        workspace.context().progress} {}

    // Members are constructed in the order of declaration: dialogs needs the workspace, and
    // context needs both.
    DataWorkspace workspace;
    CountingDialogs dialogs;
    Context context;
};

// vypsaldo() works out the balance of one partner, or of all partners when it gets no code. For
// one partner the result is printed directly; for all, the debts are read back from the dlh column
// of partner.
bool balance(const Call& call) {
    CountedContext counted(call);
    const Context& context = counted.context;
    Data data(context);
    data.lof_splat = call.arguments.has("--overdue");
    // The option is the negation of the field: without --all-suppliers the field is true, and
    // supplier invoices count only once they are due.
    data.ldf_splat = !call.arguments.has("--all-suppliers");
    // Without the option data.ntolerspl keeps the value that Data gives it. toInt() returns 0 for
    // a text that is no number, so only the flag tells "0" from "abc".
    if (call.arguments.has("--tolerance")) {
        bool is_number = false;
        data.ntolerspl = call.arguments["--tolerance"].toInt(&is_number);
        if (!is_number)
            throw UsageError("--tolerance takes a number of days");
    }
    const bool customers_only = call.arguments.has("--customers");
    const QString partner_code = call.arguments["PARTNER"].trimmed();
    if (!partner_code.isEmpty() &&
        !context.database().exists(partner::table, partner::partner == partner_code))
        throw Error("Partner " + partner_code + " neexistuje.");
    const Decimal result = partner_code.isEmpty() ? data.vypsaldo(std::nullopt, customers_only)
                                                  : data.vypsaldo(partner_code, customers_only);
    // The amount alone does not tell whether the invoices were read. The missing cursor of
    // customer invoices is the sign that they were not, and then no balance may be shown.
    if (!context.workspace.is_open("_odbfa")) {
        print_line("Faktúry odberateľov sa nepodarilo načítať; saldo nie je známe.");
        return false;
    }
    // A failure that was only reported by a message does not show in the amount, so the count of
    // such messages decides here.
    if (counted.dialogs.failures > 0)
        return false;
    if (!partner_code.isEmpty()) {
        print_line("Saldo partnera " + partner_code + ": " + result.text(2) +
                   ", z toho po splatnosti " + data.npohlpospl.text(2));
        return true;
    }
    std::vector<QStringList> rows{{"Partner", "Dlh"}};
    for (const Record& row : context.database().select(partner::table, partner::dlh != Decimal(),
                                                       partner::partner.name()))
        rows.push_back({row.get(partner::partner).trimmed(), row.get(partner::dlh).text(2)});
    print_table(rows);
    print_line("Dlh prepočítaný všetkým partnerom; nenulový má " +
               QString::number(rows.size() - 1) + ".");
    return true;
}

bool archives(const Call& call) {
    const DataWorkspace workspace(call.oapp);
    const Context& context = workspace;
    Data data(context);
    std::optional<int> year;
    if (call.arguments.has("--year")) {
        bool is_number = false;
        year = call.arguments["--year"].toInt(&is_number);
        // The year has two digits at most: 24 passes, 2024 and -1 are refused.
        if (!is_number || *year < 0 || *year > 99)
            throw UsageError("--year takes the year's last two digits, such as 24");
    }
    const QString module = call.arguments["MODULE"].trimmed().toUpper();
    // A result with a value answers for one year; an empty one means that the archives were listed
    // in the cursor _aktarc instead.
    const std::optional<bool> exists = data.kontrolaarchivu(module, year);
    if (exists) {
        print_line("Archív modulu " + module + " z roku 20" +
                   QString::number(*year).rightJustified(2, '0') +
                   (*exists ? " existuje." : " neexistuje."));
        return true;
    }
    Cursor& list = context.workspace["_aktarc"];
    std::vector<QStringList> rows{{"Archív", "Obdobie", "Zámok systému", "Zámok používateľa"}};
    for (bool more = list.first(); more; more = list.next())
        rows.push_back({list.value("adresar").text().trimmed(),
                        list.value("obdobie").text().trimmed(),
                        list.value("locksys").as<bool>() ? "áno" : "nie",
                        list.value("lockuser").as<bool>() ? "áno" : "nie"});
    print_table(rows);
    print_line("Archívy modulu " + module + ": " + QString::number(rows.size() - 1));
    return true;
}

bool unbilled(const Call& call) {
    CountedContext counted(call);
    Data data(counted.context);
    const QString partner_code = call.arguments["PARTNER"].trimmed();
    const QString place = call.arguments["--place"].trimmed();
    const Decimal issues = data.vypnfdod(partner_code, place);
    const Decimal receipts = data.vypnfpri(partner_code, place);
    const Decimal orders = data.vypnrobj(partner_code, place);
    // Checked after all three sums and before any printing, so that a sum that failed is not shown
    // beside the others as if it were a figure.
    if (counted.dialogs.failures > 0)
        return false;
    print_table({{"Partner " + partner_code + (place.isEmpty() ? "" : " (miesto " + place + ")"),
                  "Suma s DPH"},
                 {"Nevyfakturované výdajky", issues.text(2)},
                 {"Nevyfakturované príjemky", receipts.text(2)},
                 {"Nezrealizované objednávky", orders.text(2)}});
    return true;
}

// Does two jobs, of which either may be asked for alone: removing rows without a document, then
// packing. In this order the packing comes after the rows have been removed.
bool pack(const Call& call) {
    const DataWorkspace workspace(call.oapp);
    const Context& context = workspace;
    Data data(context);
    if (call.arguments.has("--orphans")) {
        const QString main = call.arguments["--orphans"].trimmed().toUpper();
        if (main != "S_DOKLADY" && main != "H_DOKLADY")
            throw UsageError("--orphans takes S_DOKLADY or H_DOKLADY");
        // A company that is not on a server is no failure: the verb says so and goes on to TABLES.
        if (!call.oapp.lsql) {
            print_line("Firma nie je na serveri; riadky bez dokladu sa neodstraňujú.");
        } else if (const std::optional<qint64> removed = data.pakreltables(main)) {
            print_line("Odstránené riadky denníka a DPH bez dokladu: " + QString::number(*removed));
        } else {
            // Reached only when pakreltables() returned no number. Zero removed rows is a number
            // too, and a success.
            context.dialogs.stop("Riadky denníka a DPH bez dokladu sa nepodarilo odstrániť.");
            return false;
        }
    }
    const QString tables = call.arguments["TABLES"];
    if (tables.trimmed().isEmpty())
        return true;
    // The outcome for each table is read from the queue afterwards: a name found in paktable
    // counts as waiting, the others as packed. Names are compared in lower case, without blanks
    // around them.
    data.pakuj(tables);
    QStringList waiting;
    if (table_exists(context, "paktable"))
        for (const Record& row : database_of(context, "paktable").select("paktable"))
            waiting << lower(row.value("daba").text().trimmed());
    QStringList packed;
    QStringList queued;
    for (const QString& table : tables.split(',', Qt::SkipEmptyParts))
        (waiting.contains(lower(table.trimmed())) ? queued : packed) << table.trimmed();
    if (!packed.isEmpty())
        print_line("Pakované: " + packed.join(", "));
    if (queued.isEmpty())
        return true;
    // A table in use waits in the queue for a later packing, which is not this one's success.
    context.dialogs.stop("Nepakované, lebo ich niekto používa; čakajú, kým sa uvoľnia: " +
                         queued.join(", "));
    return false;
}

bool statements(const Call& call) {
    CountedContext counted(call);
    const Context& context = counted.context;
    bool is_number = false;
    const int year = call.arguments["YEAR"].toInt(&is_number);
    if (!is_number || year < 1993 || year > 2099)
        throw UsageError("YEAR is a year such as 2026");
    const QString kind = call.arguments["KIND"].trimmed().toUpper();
    if (!QStringList{"N", "P", "T", "R"}.contains(kind))
        throw UsageError("KIND is N, P, T or R");
    // The working period is the accounting year.
    call.oapp.uobd_zackon(year);
    // ducto_kon is read after uobd_zackon(), which sets the period for the year; the heading below
    // then takes both ends of the period from the settings.
    context.settings.set(kon_ob, call.oapp.ducto_kon);

    VypVykazy vykazy(context, kind);
    const bool income_only = call.arguments.has("--income-only");
    if (!vykazy.vyp_komplet(income_only))
        return false;
    // Returns the column of the first row whose riadok is the given number, or zero if there is
    // none. A side limits the search to rows with that value in aktiva; nullptr accepts any row.
    const auto total = [&](const char* alias, const char* column, const char* side, int row) {
        Cursor& rows = context.workspace[alias];
        for (bool more = rows.first(); more; more = rows.next())
            if (rows.value("riadok").as<int>() == row &&
                (!side || rows.value("aktiva").text().trimmed() == side))
                return rows.value(column).as<Decimal>();
        return Decimal();
    };
    // The result stands on a different row in the layouts: 60 for N, 135 for T, 45 for P and R.
    const int result_row = kind == "N" ? 60 : kind == "P" ? 45 : kind == "T" ? 135 : 45;
    print_line("Výkazy druhu " + kind + " za obdobie " + context[zac_ob].toString("dd.MM.yyyy") +
               " – " + context[kon_ob].toString("dd.MM.yyyy"));
    print_line("Výsledok hospodárenia: " + total("vysled", "ks", nullptr, result_row).text(2) +
               ", v tisícoch " + total("vysled", "ks_tis", nullptr, result_row).text(0));
    if (!income_only) {
        // These are row numbers too: N takes its two sums from rows 1 and 61, R from 72 and 127, P
        // and T from 1 and 54.
        const int assets = kind == "R" ? 72 : 1;
        const int liabilities = kind == "R" ? 127 : kind == "N" ? 61 : 54;
        print_line("Spolu majetok: " + total("rozvaha", "ks", "A", assets).text(2) +
                   ", v tisícoch " + total("rozvaha", "ks_tis", "A", assets).text(0));
        print_line(
            "Spolu vlastné imanie a záväzky: " + total("rozvaha", "ks", "P", liabilities).text(2) +
            ", v tisícoch " + total("rozvaha", "ks_tis", "P", liabilities).text(0));
    }
    if (call.arguments.has("--pdf")) {
        const auto files = print_statements(context, vykazy, income_only, call.arguments["--pdf"]);
        if (!files)
            return false;
        for (const QString& file : *files)
            print_line("Vytlačené do " + file);
    }
    // Even after the totals and the files are out, a failure message on the way makes the verb
    // fail.
    return counted.dialogs.failures == 0;
}

/// The rows of a statement layout, replaced whole by those of a file: all of them or, after a
/// failure, none.
bool layout(const Call& call) {
    const QString table = call.arguments["TABLE"].trimmed().toLower();
    QStringList layouts;
    // Collects the tables that may be replaced from the layouts of all statement kinds. A kind
    // without a cash flow adds an empty text, which is removed below together with repeated names.
    for (const StatementKind& kind : statement_kinds)
        layouts << kind.vysled << kind.rozvaha << (kind.cashflow ? kind.cashflow : QString());
    layouts.removeAll(QString());
    layouts.removeDuplicates();
    // The name goes on to clear(), so nothing but a listed layout may pass: a typing error must
    // not empty another table.
    if (!layouts.contains(table))
        throw UsageError("TABLE is the layout of a statement: " + layouts.join(", "));
    Database& database = call.oapp.database_of(Home::Company);
    // Clearing and importing belong to one transaction. It is committed only once rows have come
    // in; an exception before that leaves it uncommitted and the old rows in place.
    Transaction replacing(database);
    const qint64 replaced = database.count(table);
    database.clear(table);
    const qint64 rows = import_file(call.oapp, table, call.arguments["FILE"]);
    // A file with nothing but a header row gives no rows; without this check it would leave the
    // layout empty.
    if (rows == 0)
        throw Error("Súbor " + call.arguments["FILE"] + " nemá žiadne riadky; výkaz " + table +
                    " zostáva, ako bol.");
    replacing.commit();
    print_line(QString("Výkaz %1: %2 riadkov nahradilo %3.").arg(table).arg(replaced).arg(rows));
    return true;
}

/// A verb of the books, which all work on a company's tables: without a company it says so
/// instead of failing on a table that it cannot find.
template <bool (*verb)(const Call&)>
bool of_company(const Call& call) {
    // The verb is a template argument, so each instance is a plain function of a Call, as the
    // table below needs. The check runs first, so the verbs need not test for a company
    // themselves.
    require_home(call.oapp, Home::Company, "Účtovný denník");
    return verb(call);
}

}  // namespace

// --company stands in brackets in these synopses, so Arguments does not demand it; of_company()
// makes sure of the company instead.
Verbs books_verbs() {
    return {
        {"books post", "[--company FOLDER] [--journal TABLE] [--summed]",
         "Post the rows of predpis into the journal (pdennik; s_dennik for stock) and doklady; "
         "--summed posts a document of several rows as one total line.",
         of_company<post>},
        {"books number",
         "[--company FOLDER] TABLE [--template TABLE] [--column COLUMN] "
         "[--key KEY]",
         "Add a row to TABLE with its next key and numbers from its numbering template.",
         of_company<number>},
        {"books vat", "[--company FOLDER] DOCUMENT [--kind KIND] [NAME=VALUE ...]",
         "Write the VAT record of a document of doklady, such as vdan23t=20; a new record needs "
         "its VAT kind.",
         of_company<vat>},
        {"books journal",
         "[--company FOLDER] DOCUMENT --side SIDE --total AMOUNT --account ACCOUNT --contra "
         "ACCOUNT [--text TEXT] [--foreign AMOUNT] [--foreign-vat-reduced AMOUNT] [--foreign-vat "
         "AMOUNT] [--currency CODE] [--difference AMOUNT] [--journal TABLE] [--single-entry]",
         "Build the journal lines of a document of doklady (SIDE ODB customer, DOD supplier), "
         "with the VAT of its record, in place of its stored ones; --foreign gives the total in "
         "the currency, --foreign-vat its VAT at the standard rate and --foreign-vat-reduced at the "
         "reduced one, each only with --foreign and --currency; --single-entry builds the two "
         "base lines of single-entry books alone.",
         of_company<journal>},
        {"books balance",
         "[--company FOLDER] [PARTNER] [--customers] [--overdue] [--tolerance DAYS] "
         "[--all-suppliers]",
         "Show a partner's open balance over its customer and supplier invoices, or write every "
         "partner's into dlh; --customers leaves supplier invoices out, --overdue counts customer "
         "invoices only DAYS (3) after they are due, --all-suppliers counts supplier invoices "
         "before they are due.",
         of_company<balance>},
        {"books archives", "[--company FOLDER] MODULE [--year YY]",
         "List a module's archives (S stock, V service, U accounting) with their locks; on a "
         "server company --year tells whether that year's archive exists.",
         of_company<archives>},
        {"books unbilled", "[--company FOLDER] PARTNER [--place PARTNER]",
         "Show a partner's stock issues and receipts not yet invoiced and its orders not yet "
         "delivered; --place names the invoicing place that it belongs to.",
         of_company<unbilled>},
        {"books pack", "[--company FOLDER] [TABLES] [--orphans MAIN]",
         "Pack the tables of a list divided by commas, queueing those in use; --orphans S_DOKLADY "
         "or H_DOKLADY removes journal and VAT rows without a document on a server.",
         of_company<pack>},
        {"books layout", "[--company FOLDER] TABLE FILE",
         "Replace the rows of a statement layout (n_vysled, n_rozv, cashflow, p_vysled, ...) "
         "with the rows of FILE, DBF or UTF-8 CSV with a header row, as import reads it.",
         of_company<layout>},
        {"books statements", "[--company FOLDER] YEAR KIND [--income-only] [--pdf FOLDER]",
         "Compute the financial statements of KIND (N, P, T or R) for the accounting year YEAR "
         "into their layout tables, in full and in thousands; --pdf prints them into FOLDER.",
         of_company<statements>},
    };
}

}  // namespace ravik

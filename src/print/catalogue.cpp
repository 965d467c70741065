/*
 * Picks the report from the catalogue cursor and prepares the rows that it prints. `aktivujreport`
 * reads the report's name and switches from the catalogue's current row; `pripravdata` then
 * settles the filter and order and has `prepare_kind` fill the print cursor `ctlalias` from
 * another cursor, a query, a program or the form's own row. The steps speak to one another through
 * fields: `lciok` says whether to go on, `ldataok` whether there are data, and `cselected` names
 * the alias to print from.
 */
#include "frame/form_registry.h"
#include "frame/messages.h"
#include "frame/opendbf.h"
#include "platform/expr/filter_sql.h"
#include "platform/store/workspace.h"
#include "print/otlac.h"
#include "print/statements.h"
#include "schema/environment.h"

namespace ravik {

namespace {

constexpr auto print_title = "Tlač zostavy";
constexpr auto no_target = "Nemáte zadaný cieľový ALIAS !";

/// What a variable line's value stands for: a text in quotes, a logical, or else a number.
Value typed_variable(const QString& value) {
    // The first and last characters are taken off as the quotes, so 'abc' gives abc.
    if (value.startsWith('\'') || value.startsWith('"'))
        return value.mid(1, value.size() - 2);
    const QString upper = value.toUpper();
    // Just the beginning counts, so whatever follows `.T.` or `.F.` on the line is ignored.
    if (upper.startsWith(".T.") || upper.startsWith(".F."))
        return upper.startsWith(".T.");
    static const QRegularExpression leading_number(R"(^[-+]?(\d+(\.\d*)?|\.\d+))");
    // Text after the number is ignored: "12.5 cm" gives 12.5. A value that does not begin with a
    // number gives 0.
    const QRegularExpressionMatch number = leading_number.match(value);
    return number.hasMatch() ? Decimal::parse(number.captured()).value_or(Decimal(0)) : Decimal(0);
}

/// The filter that keeps only the form's own row; empty when the form prints all of its rows.
QString own_row(qint64 record) {
    // Record 0 means that the form did not ask for a single row.
    return record ? "RECNO() = " + QString::number(record) : QString();
}

/// Adds a copy of a row, by the fields of the cursor that it came from.
void append_copy(Cursor& made, const Fields& fields, const Values& values) {
    // Names and values are paired by position, so `values` must have the order of `fields` and be
    // no shorter.
    std::vector<Cell> cells;
    for (size_t n = 0; n < fields.size(); ++n)
        cells.emplace_back(fields[n].name, values[n]);
    made.append(Record(std::move(cells)));
}

}  // namespace

// A catalogue named by the host comes first and replaces another one that is open; if it is open
// already, it keeps its current row. The result is null when no catalogue could be opened.
Cursor* Otlac::catalogue() {
    Workspace& workspace = context_.workspace;
    const QString wanted = host.crepodaba ? host.crepodaba->trimmed().toLower() : QString();
    if (!wanted.isEmpty()) {
        Cursor* open = workspace.find(reports);
        if (!open || open->structure().name != wanted) {
            workspace.close(reports);
            try_opendbf(context_, wanted, {.alias = reports, .buffering = Buffering::None});
        }
    }
    // Reached also when the host's catalogue failed to open. The name is made of the first four
    // letters of the setting: "ABCDxy" gives "abcdrepo".
    if (!workspace.is_open(reports)) {
        const QString own = context_[cdabaini].left(4).toLower() + "repo";
        try_opendbf(context_, own, {.alias = reports, .buffering = Buffering::None});
    }
    return workspace.find(reports);
}

bool Otlac::has_column(const QString& name) const {
    const Cursor* rows = context_.workspace.find(reports);
    return rows && rows->structure().find_field(name);
}

// No open catalogue, a position past the last row and a column that the catalogue lacks all give
// an empty value, so callers need not test for them first.
Value Otlac::column(const QString& name) const {
    const Cursor* rows = context_.workspace.find(reports);
    return rows && !rows->at_end() && rows->has(name) ? rows->value(name) : Value();
}

QString Otlac::variant_column() const {
    // Number 3 reads "report3"; a number outside 1 to 6 falls back to "reportname".
    return ncisloreportu >= 1 && ncisloreportu <= 6 ? "report" + QString::number(ncisloreportu)
                                                    : QString("reportname");
}

// False is returned only when no report is chosen. A failure to prepare the data still returns
// true, so the caller must look at `lciok` as well. With `lenmeno` the work ends once the name and
// switches are loaded, before any data or message.
bool Otlac::aktivujreport(const std::optional<QString>& mreport, bool lenmeno) {
    if (host.ncisloreportu)
        ncisloreportu = *host.ncisloreportu;
    if (mreport) {
        creport = mreport->trimmed().toUpper();
    } else if (context_.workspace.is_open(reports)) {
        // With a number outside this range `creport` keeps the value it had.
        if (ncisloreportu >= 1 && ncisloreportu <= 6)
            creport = column(variant_column()).as<QString>().trimmed().toUpper();
        creporttype = column("reporttype").as<QString>().trimmed();
        // A catalogue may lack this column and the next one; the field then keeps its value.
        if (has_column("vertposun"))
            lpovposunvert = column("vertposun").as<bool>();
        if (has_column("lnotwhere"))
            lzakazwhere = column("lnotwhere").as<bool>();
    }
    if (lenmeno)
        return true;
    if (host.calias)
        calias = *host.calias;
    if (creport.isEmpty()) {
        rvmessagebox(context_,
                     {"Tlačová zostava ešte nie je aktivovaná...", print_title, Icon::Warning});
        lciok = false;
        return false;
    }
    pripravdata();
    // The reason may have been shown already, as it is for an empty print cursor, so no second
    // message follows.
    if (!lciok)
        return true;
    if (!ldataok) {
        rvmessagebox(context_, {"Chyba vytvorenia dát, zostava nebude vytlačená...", print_title,
                                Icon::Stop});
        lciok = false;
        return true;
    }
    if (!ctlalias.isEmpty())
        cselected = ctlalias;
    // Needed here too, because `pripravdata` returns before it builds the variables when
    // `lvytvorprostredie` is false.
    vytvorobjektprem();
    return true;
}

// Leaves its result in `lciok` and `ldataok`. `whereclause` is filled only from a filter that the
// host passes now, while `pfilter` and `porder` keep their values when it passes none.
void Otlac::pripravdata() {
    whereclause.clear();
    orderbyclause.clear();
    if (host.pfilter) {
        pfilter = *host.pfilter;
        if (!pfilter.trimmed().isEmpty())
            whereclause = "WHERE " + pfilter;
    }
    // `pfilter` itself stays, so `prepare_from_source` and `prepare_query` test `lzakazwhere`
    // again before they use it.
    if (lzakazwhere)
        whereclause.clear();
    if (host.porder)
        porder = *host.porder;
    if (!porder.trimmed().isEmpty())
        orderbyclause = "ORDER BY " + porder;

    lciok = false;
    // Remembered before any cursor is opened or moved. The alias is also the source for kind 2
    // when the catalogue has no source column; record 0 means that the alias was not open.
    cpovalias = cselected;
    const Cursor* remembered = context_.workspace.find(cpovalias);
    npovzaznam = remembered ? remembered->record() : 0;
    // `lciok` is false at this point, so printing goes on only if `overreport` sets it.
    if (lcitlac) {
        overreport();
    } else {
        lciok = lvytvorprostredie = true;
        catalogue();
    }
    if (!lciok)
        return;

    ldataok = false;
    if (!lvytvorprostredie) {
        // A report that the catalogue lacks has no print cursor of its own: it runs over the form's
        // rows, and never over a cursor that another report left open.
        ctlalias.clear();
        ldataok = true;
        return;
    }
    ctlalias = column("cielalias").as<QString>().trimmed();
    vytvorobjektprem();
    bool is_ready = true;
    if (ltvordata) {
        // Labels are prepared as kind 2, whatever the catalogue says.
        const int kind = llabels ? 2 : column("typdat").as<int>();
        if (kind >= 2 && kind <= 4 && !ctlalias.isEmpty())
            context_.workspace.close(ctlalias);  // What an earlier report left is no data of this.
        // An error ends here as a message. `lciok` stays true and `ldataok` false, by which
        // `aktivujreport` knows to refuse the print.
        try {
            prepare_kind(kind);
        } catch (const Error& error) {
            context_.dialogs.stop(error.text(), print_title);
            ldataok = false;
            is_ready = false;
        }
        // Kind 1 prints straight from the form's cursor, so there is no print cursor to note or
        // check.
        if (kind == 1)
            return;
    }
    if (ctlalias.isEmpty() || !is_ready)
        return;
    // Empty parts are skipped, or else an empty list would become one with a leading comma.
    const QStringList made = ccursorzavri.split(',', Qt::SkipEmptyParts);
    if (!ccursorzavri.contains(ctlalias, Qt::CaseInsensitive))
        ccursorzavri = (made + QStringList{ctlalias}).join(',');
    Cursor* print_cursor = context_.workspace.find(ctlalias);
    // `ldataok` stays as `prepare_kind` left it; if nothing has set it, the caller reports that
    // the data failed.
    if (!print_cursor)
        return;
    cselected = ctlalias;
    if (print_cursor->count() == 0) {
        context_.dialogs.show(
            {"Tlačová zostava neobsahuje žiadne údaje...", "Tlač dokumentu", Icon::Information});
        // Clearing both flags keeps `aktivujreport` from adding its own message about failed data.
        ldataok = lciok = false;
    } else {
        forclause.clear();
        ldataok = true;
    }
    print_cursor->first();
}

QString Otlac::combined_filter() const {
    // The brackets keep an .OR. in the form's filter from escaping the limit to one row. With "a =
    // 1" and record 7 the result is "(a = 1) .AND. RECNO() = 7".
    const QString own = own_row(host.one_record);
    if (pfilter.trimmed().isEmpty())
        return own;
    return own.isEmpty() ? pfilter : "(" + pfilter + ") .AND. " + own;
}

// A branch that returns without setting `ldataok` has not failed for certain: `pripravdata` sets
// it afterwards if the print cursor exists and has rows.
void Otlac::prepare_kind(int kind) {
    switch (kind) {
    case 1:
        ctlalias.clear();
        cselected = calias;
        forclause = combined_filter().isEmpty() ? QString() : "FOR " + combined_filter();
        ldataok = true;
        return;
    case 2: {
        if (ctlalias.isEmpty()) {
            context_.dialogs.stop(no_target);
            return;
        }
        // Runs before the source is looked up, so that a program can prepare that source.
        run_program(2);
        // A catalogue without the column means the alias selected at the start. A column that is
        // there but blank gives no source, and the data count as not made.
        QString source =
            has_column("zdrojalias") ? column("zdrojalias").as<QString>().trimmed() : cpovalias;
        if (llabels)
            source = "_tllabels";
        prepare_from_source(source);
        return;
    }
    case 3:
        vytvorobjektprem();
        if (ctlalias.isEmpty()) {
            context_.dialogs.stop(no_target);
            return;
        }
        if (column("programsql").as<QString>().trimmed().isEmpty()) {
            context_.dialogs.stop("Nemáte zapisany kod SQL !");
            return;
        }
        prepare_query();
        return;
    case 4:
        if (ctlalias.isEmpty()) {
            context_.dialogs.stop(no_target);
            return;
        }
        run_program(4);
        return;
    default:
        // The host makes the print cursor. A form that prints its own row makes it of that row.
        if (host.one_record && !ctlalias.isEmpty())
            make_one_row_cursor();
    }
}

// Fields and values are copied out first, and the form's cursor returns to its row before the
// print cursor is made anew.
void Otlac::make_one_row_cursor() {
    Cursor& rows = context_.workspace[calias];
    const qint64 kept = rows.record();
    const Fields fields = rows.fields();
    if (!rows.go_to(host.one_record))
        throw Error("Zákazka na tlač sa nenašla.");
    const Values values = rows.values();
    rows.go_to(kept);
    context_.workspace.close(ctlalias);
    Cursor& made = context_.workspace.create(Table{ctlalias.toLower(), fields, {}});
    append_copy(made, fields, values);
    made.first();
}

// `source` and `ctlalias` must name different cursors, because `ctlalias` is closed while the
// source is still to be read.
void Otlac::prepare_from_source(const QString& source) {
    Workspace& workspace = context_.workspace;
    if (!source.isEmpty() && !workspace.is_open(source))
        try_opendbf(context_, source);
    Cursor* from = source.isEmpty() ? nullptr : workspace.find(source);
    if (!from) {
        ldataok = false;
        return;
    }
    const Fields fields = from->fields();
    workspace.close(ctlalias);
    Cursor& made = workspace.create(Table{ctlalias.toLower(), fields, {}});
    const auto add = [&](const Cursor& row) { append_copy(made, fields, row.values()); };
    // Each row is repeated for its labels, and a count of 0 or less still gives one. The form's
    // filter and order are not applied on this path.
    if (llabels && !lqrrand) {
        for (Cursor& row : *from)
            for (int copy = 0; copy < std::max(1, nlabelsdruh); ++copy)
                add(row);
    } else {
        // A copy of the source, so that the form's own cursor keeps its filter, order and row.
        Cursor& walk = workspace.open(from->database(), from->structure().name,
                                      {.alias = "_otlac_zdroj", .buffering = Buffering::None});
        // Closes the second view also when the filter or order throws.
        const auto closing = qScopeGuard([&] { workspace.close("_otlac_zdroj"); });
        // `lzakazwhere` drops the form's filter but not the limit to one row.
        if (!whereclause.isEmpty() || host.one_record)
            walk.set_filter(lzakazwhere ? own_row(host.one_record) : combined_filter());
        walk.set_order(porder);
        for (Cursor& row : walk)
            add(row);
    }
    made.first();
    cselected = ctlalias;
    forclause.clear();
    ldataok = true;
}

void Otlac::select_into(const QString& alias, const Sql& query) {
    context_.workspace.close(alias);
    context_.workspace.select_into(alias, query);
}

// With a source alias the catalogue's code is a script: it fills cursors, and the source is then
// copied. Without one it is a single statement, which gets the form's order and filter added
// unless it has its own.
void Otlac::prepare_query() {
    const QString source = column("zdrojalias").as<QString>().trimmed();
    if (!source.isEmpty()) {
        runprikaz();
        prepare_from_source(source);
        return;
    }
    QString statement = column("programsql").as<QString>().trimmed();
    const bool has_where = mentions(statement, "WHERE");
    const bool has_order = mentions(statement, "ORDER");
    const QString target = take_target(statement).value_or(ctlalias);
    if (!has_order && !orderbyclause.isEmpty()) {
        // The order is put into the statement as text, so it may hold only names, digits, spaces,
        // commas, dots and brackets. "datum, cislo" passes; quotes and operators are refused.
        static const QRegularExpression plain_order(R"(^[\w\s,.()]+$)");
        if (!plain_order.match(porder).hasMatch())
            throw Error("Poradie „" + porder + "“ sa nedá odovzdať dotazu zostavy.");
        // ORDER BY must stand before LIMIT: "SELECT * FROM a LIMIT 5" becomes "SELECT * FROM a
        // ORDER BY datum LIMIT 5".
        const qsizetype limit = top_level(statement, {"LIMIT"});
        statement =
            statement.left(limit).trimmed() + " ORDER BY " + porder + " " + statement.mid(limit);
    }
    Sql query(statement.trimmed());
    if ((!has_where && !whereclause.isEmpty()) || host.one_record) {
        // The form's filter is an expression over its rows; it reaches the query as bound SQL.
        // A statement with a WHERE of its own gets none, but a form that prints one row still
        // limits it to that row.
        Cursor& rows = context_.workspace[calias];
        const QString filter =
            lzakazwhere || has_where ? own_row(host.one_record) : combined_filter();
        const FilterSource of{"", rows.fields(), quoted("id_riadok"), Sql("1 = 0")};
        const SplitFilter split = split_filter(Expression(filter), of, rows.scope());
        // A part of the filter that has no SQL form stops the report; left out, it would let rows
        // print that the form hides.
        if (!split.rest.is_empty())
            throw Error("Filter „" + filter + "“ sa nedá odovzdať dotazu zostavy.");
        // Built from `statement` again, which by now holds the added order.
        if (!split.sql.is_empty())
            query = with_condition(statement.trimmed(), split.sql);
    }
    select_into(target, query);
    if (Cursor* made = context_.workspace.find(ctlalias)) {
        made->first();
        cselected = ctlalias;
        forclause.clear();
        ldataok = true;
    }
}

// Statements run in the order written and are split at semicolons, so none may stand inside a
// text.
void Otlac::runprikaz() {
    const Notice notice(context_.dialogs, "Príprava údajov...");
    // A script is a list of read-only queries, each with the alias that it fills.
    for (QString statement : column("programsql").as<QString>().split(';', Qt::SkipEmptyParts)) {
        statement = statement.trimmed();
        if (statement.isEmpty())
            continue;
        const std::optional<QString> target = take_target(statement);
        if (!target)
            throw Error("Príkaz skriptu zostavy nemá cieľ INTO: " + statement);
        select_into(*target, Sql(statement));
    }
}

// A blank name is no error, as a report need not have a program. The arguments are passed by
// position, and `kind` lets a program tell the two uses, 2 and 4, apart.
void Otlac::run_program(int kind) {
    const QString name = column("programfox").as<QString>().trimmed().toUpper();
    if (name.isEmpty())
        return;
    if (!programs || !programs->has(name))
        throw Error("Program " + name + " nie je dostupný.");
    programs->open(name, context_,
                   {Value(whereclause), Value(cpovaliasbrowser), Value(kind), Value(ctlalias)});
}

void Otlac::vytvorobjektprem() {
    // Starts afresh, so that variables of the previous report do not linger.
    rvar = Settings();
    // Variants 1 to 4 have variables of their own; any other number shares "prem1".
    const QString name = ncisloreportu >= 1 && ncisloreportu <= 4
                             ? "prem" + QString::number(ncisloreportu)
                             : QString("prem1");
    const QString lines = column(name).as<QString>();
    for (const QString& raw : lines.split(QRegularExpression("[\r\n]+"), Qt::SkipEmptyParts)) {
        const QString line = raw.trimmed();
        // The line is split at its first equals sign, so the value may hold more of them.
        const qsizetype equals = line.indexOf('=');
        if (equals <= 0)
            continue;  // Neither an empty line nor one without a name makes a variable.
        rvar.set(line.left(equals).trimmed(), typed_variable(line.mid(equals + 1).trimmed()));
    }
}

}  // namespace ravik

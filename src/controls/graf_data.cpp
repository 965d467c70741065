/*
 * Prepares the data of a chart and moves its formatting between three places: the `format` member,
 * a row of the working cursor, and the user's ini file. The definition's action or query fills a
 * cursor under the source alias, `graf_source` copies that cursor, and `graf_data_text` turns the
 * copy into the text that is painted. Formatting sits in the working cursor as "name=value" lines
 * and in the file as one section per source. A row that already has formatting wins over `format`
 * when the data are renewed, so changes have to be stored with `keep_format` before that.
 */
#include "controls/graf.h"
#include "frame/messages.h"
#include "frame/rwpropini.h"
#include "platform/core/error.h"
#include "platform/core/ini_section.h"
#include "platform/expr/filter_sql.h"
#include "platform/os/files.h"
#include "platform/store/workspace.h"
#include "print/statements.h"
#include "schema/charts.h"

#include <QDir>

namespace ravik {

namespace {

constexpr auto title = "Vytvorenie grafu";
// The alias is fixed, so charts in one workspace share this cursor and are told apart by
// `cielalias`.
constexpr auto working_alias = "graf";
constexpr auto cielalias = "cielalias";
constexpr auto mojgraf = "mojgraf";

// Both sides of a comparison have to pass through this: `nacitajgraf` stores the alias in
// capitals, while `vytvorgraf` stores it as it was given.
QString key_of(const QString& alias) {
    return alias.trimmed().toUpper();
}

QString cell_text(const QVariant& value) {
    switch (value.typeId()) {
    case QMetaType::QString: return value.toString();
    case QMetaType::QDate: return value.toDate().toString("dd.MM.yyyy");
    // Numbers are rounded to whole ones and padded to ten characters, so 12.5 becomes 13 and the
    // chart never sees decimals.
    default: return QString::number(qRound64(value.toDouble())).rightJustified(10);
    }
}

}  // namespace

// Reduces each value to a string, a date or a double, the three cases that `cell_text` tells
// apart; a date with time loses its time. The cursor is moved through all its rows and is left on
// the first.
GrafSource graf_source(Cursor& rows) {
    GrafSource source;
    for (const Field& field : rows.fields())
        source.fields << field.name;
    for (rows.first(); !rows.at_end(); rows.next()) {
        QVariantList line;
        for (const Field& field : rows.fields()) {
            const Value value = rows.value(field.name);
            if (field.type.is_number())
                line << value.as<Decimal>().to_double();
            else if (field.type.kind == Kind::Date || field.type.kind == Kind::DateTime)
                line << value.as<QDate>();
            else if (field.type.kind == Kind::Logical)
                line << QString(value.as<bool>() ? "Áno" : "Nie");
            else
                line << value.as<QString>().trimmed();
        }
        source.rows << line;
    }
    rows.first();
    return source;
}

QString GrafFormat::text() const {
    // A line break inside the title or footer would be read back by `from_text` as the start of
    // another setting, so "A\nB" is stored as "A B".
    const auto flat = [](QString text) { return text.replace('\n', ' ').replace('\r', ' '); };
    return QStringList{"charttype=" + QString::number(charttype),
                       "type=" + QString::number(type),
                       "elevation=" + QString::number(elevation),
                       "rotation=" + QString::number(rotation),
                       "barshape=" + QString::number(barshape),
                       "gapdepth=" + QString::number(gapdepth),
                       QString("ltitlegrafu=") + (ltitlegrafu ? "1" : "0"),
                       QString("llegenda=") + (llegenda ? "1" : "0"),
                       "ctitlegraf=" + flat(ctitlegraf),
                       "cpatagraf=" + flat(cpatagraf)}
        .join('\n');
}

namespace {

/// The bounds of a chart's numbers. The types are the chart program's codes, which lie well
/// within these; the 3-D view takes degrees.
struct Bounds {
    int lowest, highest;
};
constexpr Bounds chart_type{-9999, 9999}, degrees_up{-90, 90}, degrees_round{0, 360},
    bar_shape{0, 5}, gap_depth{0, 500}, blanks_as{1, 3}, per_cent{0, 100};

// Takes 64 bits so that a number too large for an int is brought to the bound before it is
// narrowed, not wrapped by the cast.
int within(qint64 value, Bounds bounds) {
    return int(std::clamp<qint64>(value, bounds.lowest, bounds.highest));
}

}  // namespace

// Works through pointers to the members: an elevation of 120 becomes 90, and a rotation of -30
// becomes 0. A new numeric member needs its own entry here.
void GrafFormat::keep_in_range() {
    for (const auto& [number, bounds] : {std::pair{&charttype, chart_type},
                                         {&type, chart_type},
                                         {&elevation, degrees_up},
                                         {&rotation, degrees_round},
                                         {&barshape, bar_shape},
                                         {&gapdepth, gap_depth}})
        *number = within(*number, bounds);
}

// Starts from the defaults, so a setting that the text lacks keeps its default, and unknown names
// are passed over. No value for an empty text lets `vytvorgraf` tell a new row from one that has
// formatting.
std::optional<GrafFormat> GrafFormat::from_text(const QString& text) {
    if (text.trimmed().isEmpty())
        return std::nullopt;
    GrafFormat format;
    for (const QString& line : text.split('\n')) {
        const QString name = line.section('=', 0, 0).trimmed();
        // Takes all that follows the first "=", so a title such as "A=B" comes back whole.
        const QString value = line.section('=', 1);
        const std::pair<const char*, int*> numbers[] = {
            {"charttype", &format.charttype}, {"type", &format.type},
            {"elevation", &format.elevation}, {"rotation", &format.rotation},
            {"barshape", &format.barshape},   {"gapdepth", &format.gapdepth}};
        for (const auto& [known, into] : numbers)
            if (name == known)
                *into = within(value.toLongLong(), {INT_MIN, INT_MAX});
        if (name == "ltitlegrafu")
            format.ltitlegrafu = value == "1";
        else if (name == "llegenda")
            format.llegenda = value == "1";
        else if (name == "ctitlegraf")
            format.ctitlegraf = value;
        else if (name == "cpatagraf")
            format.cpatagraf = value;
    }
    format.keep_in_range();
    return format;
}

GrafDefinition graf_definition(const Cursor& row) {
    const auto number = [&](const Column<int>& column) {
        // Limits the value only to what an int can hold; the chart's own bounds are applied later,
        // in `nastavdefault`.
        return within(row.value(column).as<Decimal>().to_int64(), {INT_MIN, INT_MAX});
    };
    return {.programsql = row.value(grafy::programsql).as<QString>(),
            .programfox = row.value(grafy::programfox).as<QString>().trimmed(),
            .charttype = number(grafy::charttype),
            .type = number(grafy::type),
            .elevation = number(grafy::elevation),
            .rotation = number(grafy::rotation),
            .barshape = number(grafy::barshape),
            .ghlavicka = row.value(grafy::ghlavicka).as<QString>().trimmed(),
            .gpata = row.value(grafy::gpata).as<QString>().trimmed(),
            .lhlavicka = row.value(grafy::lhlavicka).as<bool>(),
            .lpata = row.value(grafy::lpata).as<bool>(),
            .llegenda = row.value(grafy::llegenda).as<bool>()};
}

QString graf_data_text(const GrafSource& source, const QString& cpatagraf) {
    QString text;
    // With at most one value field, the footer stands in the heading as the name of the only
    // series. With more, the field names do: month, sales and costs give an empty first cell, then
    // "sales" and "costs".
    if (source.fields.size() <= 2)
        text = " \t" + cpatagraf.trimmed();
    else
        for (qsizetype i = 1; i < source.fields.size(); ++i)
            text += '\t' + source.fields[i];
    text += "\r\n";
    for (const QVariantList& row : source.rows) {
        for (const QVariant& value : row)
            text += cell_text(value) + '\t';
        text += "\r\n";
    }
    return text;
}

QString MyGraf::path() const {
    return QDir(folder_).filePath("mygraf.ini");
}

// `format` is left untouched when the file or the section is missing. A missing key keeps the
// value passed in, but a number that cannot be read becomes 0 and is then brought within its
// bounds.
bool MyGraf::nacitaj(const QString& czdrojdaba, GrafFormat& format) const {
    if (!file_exists(path()))
        return false;
    const IniSection file(read_shop_text(path()), key_of(czdrojdaba));
    if (!file.has_keys())
        return false;
    const auto number = [&](const char* key, int& into) {
        if (const auto text = file.find(key))
            into = text->toInt();
    };
    const auto logical = [&](const char* key, bool& into) {
        // Only the exact word "true" counts. The file writes logical values as words, whereas the
        // text in the working cursor writes 1 and 0, so the two forms cannot be exchanged.
        if (const auto text = file.find(key))
            into = *text == "true";
    };
    const auto text = [&](const char* key, QString& into) { into = file.find(key).value_or(into); };
    number("charttype", format.charttype);
    number("type", format.type);
    number("elevation", format.elevation);
    number("rotation", format.rotation);
    number("barshape", format.barshape);
    number("gapdepth", format.gapdepth);
    logical("ltitlegrafu", format.ltitlegrafu);
    logical("llegenda", format.llegenda);
    text("ctitlegraf", format.ctitlegraf);
    text("cpatagraf", format.cpatagraf);
    format.keep_in_range();
    return true;
}

void MyGraf::zapis(const QString& czdrojdaba, const GrafFormat& format) const {
    const QString folder = make_folder(folder_);
    const QString file_path = resolve_path(folder, "mygraf.ini");
    // Starts from the present content of the file, because the charts of other sources have their
    // sections in it and the whole file is written back.
    IniSection file(file_exists(file_path) ? read_shop_text(file_path) : QString(),
                    key_of(czdrojdaba));
    const auto logical = [](bool value) { return QString(value ? "true" : "false"); };
    for (const auto& [key, value] :
         {std::pair<const char*, QString>{"charttype", QString::number(format.charttype)},
          {"type", QString::number(format.type)},
          {"elevation", QString::number(format.elevation)},
          {"rotation", QString::number(format.rotation)},
          {"barshape", QString::number(format.barshape)},
          {"gapdepth", QString::number(format.gapdepth)},
          {"ltitlegrafu", logical(format.ltitlegrafu)},
          {"llegenda", logical(format.llegenda)},
          {"ctitlegraf", format.ctitlegraf},
          {"cpatagraf", format.cpatagraf}})
        file.set(key, value);
    write_file(file_path, file.file_content());
}

// Needs a context: `context_` is used without a test, so callers check it first. The same holds
// for `find_row`.
Cursor& Graf::working() {
    Workspace& workspace = context_->workspace;
    if (Cursor* found = workspace.find(working_alias))
        return *found;
    using namespace types;
    return workspace.create(
        Table{working_alias, {{cielalias, text(20)}, {mojgraf, types::memo}}, {}});
}

// Moves the shared cursor. After true, the row to read or write is the current one; after false,
// the cursor stands at its end and a caller that needs a row appends it.
bool Graf::find_row() {
    Cursor& rows = working();
    const QString key = key_of(czdrojdaba_);
    for (rows.first(); !rows.at_end(); rows.next())
        if (key_of(rows.value(cielalias).as<QString>()) == key)
            return true;
    return false;
}

bool Graf::nacitajgraf() {
    // Reads into a copy that begins as the present format, so keys missing from the file keep
    // their present values.
    GrafFormat saved = format;
    cijeuzvytvor = MyGraf(folder_).nacitaj(czdrojdaba_, saved);
    if (!cijeuzvytvor)
        return false;
    format = saved;
    // The loaded format goes into the working row as well, because `vytvorgraf` takes its
    // formatting from there.
    if (context_) {
        Cursor& rows = working();
        if (!find_row())
            rows.append({{cielalias, key_of(czdrojdaba_)}});
        rows.set({{mojgraf, format.text()}});
        rows.commit();
    }
    return true;
}

bool Graf::vytvorgraf() {
    if (czdrojdaba_.trimmed().isEmpty() || !context_)
        return false;
    Cursor& rows = working();
    // A chart is made once per source: a refresh renews the data of the row it has.
    if (!find_row()) {
        rows.append({{cielalias, czdrojdaba_.trimmed()}});
        rows.commit();
    }
    Workspace& workspace = context_->workspace;
    const QString alias = czdrojdaba_.trimmed();
    try {
        // May throw for an unknown action or a refused condition; the outer handler shows the text
        // and the chart is not built.
        pripravdata();
        // Reached with the alias closed when the query or action left nothing under that name; the
        // alias is then tried as something the workspace can open itself.
        if (!workspace.is_open(alias))
            try {
                workspace.open(alias);
            } catch (const Error&) {
                // Said below.
            }
    } catch (const Error& error) {
        rvmessagebox(*context_, error.text(), Icon::Stop, title);
        return false;
    }
    if (!workspace.is_open(alias)) {
        rvmessagebox(*context_, "Graf nemôže byť vytvorený, lebo neexistujú požadované údaje",
                     Icon::Stop, title);
        return false;
    }
    const GrafSource source = graf_source(workspace[alias]);
    // Preparing the data can run an action with the same context, so the position in the shared
    // cursor is set again before the row is read.
    find_row();
    // Formatting already in the row replaces `format`, so a refresh drops a change that was made
    // to the member but not stored. A new row has none and receives the present format instead.
    if (const auto kept = GrafFormat::from_text(rows.value(mojgraf).as<QString>())) {
        format = *kept;
    } else {
        rows.set({{mojgraf, format.text()}});
        rows.commit();
    }
    return vytvorgraf(source);
}

// Runs the named action if there is one and otherwise the SQL; with neither it only shows a
// message. `ldataok` is cleared first, so it stays false when anything here throws, and ends true
// only if the source cursor is open.
void Graf::pripravdata() {
    ldataok = false;
    if (!context_)
        return;
    if (find_row())
        czdrojdaba_ = working().value(cielalias).as<QString>().trimmed();
    const QString alias = czdrojdaba_.trimmed();
    const QString program = definition.programfox.trimmed();
    if (!program.isEmpty()) {
        if (!programs.has(program))
            throw Error("Program " + program + " nie je dostupný.");
        programs.open(program, *context_, {whereclause});
    } else if (!definition.programsql.trimmed().isEmpty()) {
        run_query();
    } else {
        rvmessagebox(*context_, "Nemáte zapisany kod SQL !", Icon::Stop, title);
    }
    ldataok = context_->workspace.is_open(alias);
}

// The result goes to the cursor that the statement itself names, or else to the source alias. The
// host's condition is joined only when the statement has no WHERE of its own.
void Graf::run_query() {
    QString statement = definition.programsql.trimmed();
    const bool has_where = mentions(statement, "WHERE");
    const QString target = take_target(statement).value_or(czdrojdaba_.trimmed());
    Sql query(statement);
    if (!has_where && !whereclause.trimmed().isEmpty()) {
        // The host's condition is an expression over its rows; it reaches the query as bound SQL.
        const QString refused = "Podmienka „" + whereclause + "“ sa nedá odovzdať dotazu grafu.";
        if (!where_rows)
            throw Error(refused);
        const FilterSource of{"", where_rows->fields(), quoted("id_riadok"), Sql("1 = 0")};
        const SplitFilter split = split_filter(Expression(whereclause), of, where_rows->scope());
        // Whatever part of the condition cannot become SQL stops the query. Running without it
        // would chart rows that the host meant to leave out.
        if (!split.rest.is_empty())
            throw Error(refused);
        if (!split.sql.is_empty())
            query = with_condition(statement, split.sql);
    }
    Workspace& workspace = context_->workspace;
    // A refresh replaces the earlier result. This comes after the checks above, so a refused
    // condition leaves the old cursor open.
    if (workspace.is_open(target))
        workspace.close(target);
    workspace.select_into(target, query);
}

// Does not look at `cijeuzvytvor` itself; `start` calls it only when no saved chart came. A zero
// number keeps what `format` has: elevation 30 with rotation 0 sets the elevation and leaves the
// rotation at 20. Titles and flags are taken over even when empty or false.
void Graf::nastavdefault() {
    if (czdrojdaba_.trimmed().isEmpty())
        return;
    const std::pair<int, int*> numbers[] = {{definition.barshape, &format.barshape},
                                            {definition.charttype, &format.charttype},
                                            {definition.type, &format.type},
                                            {definition.elevation, &format.elevation},
                                            {definition.rotation, &format.rotation}};
    for (const auto& [value, into] : numbers)
        if (value != 0)
            *into = value;
    format.ctitlegraf = definition.ghlavicka;
    format.cpatagraf = definition.gpata;
    format.llegenda = definition.llegenda;
    format.ltitlegrafu = definition.lhlavicka;
    lpatagrafu = definition.lpata;
    format.keep_in_range();
}

void Graf::keep_format() {
    // The context is tested first because `find_row` cannot do without one. A missing row is not
    // made here, so nothing is kept before the chart has its row.
    if (!context_ || !find_row())
        return;
    Cursor& rows = working();
    rows.set({{mojgraf, format.text()}});
    rows.commit();
}

void Graf::nacitajzini() {
    if (!context_)
        return;
    O_rwpropini o_rwini(*context_);
    o_rwini.cmenoini = "grafy.ini";
    Settings properties;
    const std::pair<const char*, int*> numbers[] = {
        {"barshape", &format.barshape},   {"charttype", &format.charttype},
        {"type", &format.type},           {"displayblanksas", &displayblanksas},
        {"elevation", &format.elevation}, {"gapdepth", &format.gapdepth},
        {"rotation", &format.rotation},   {"perspective", &perspective}};
    const std::pair<const char*, bool*> flags[] = {{"llegenda", &format.llegenda},
                                                   {"ltitlegrafu", &format.ltitlegrafu}};
    // Every name goes in with its present value before the reading, since the lookups afterwards
    // use the result of `find` without a test. A new setting belongs both in a table above and in
    // the list of names below.
    for (const auto& [name, into] : numbers)
        properties.set(name, Decimal(*into));
    for (const auto& [name, into] : flags)
        properties.set(name, *into);
    o_rwini.nacitprop(czdrojdaba_.trimmed(), properties,
                      "barshape;charttype;type;displayblanksas;elevation;gapdepth;llegenda;"
                      "ltitlegrafu;rotation;perspective");
    for (const auto& [name, into] : numbers)
        *into = within(properties.find(name)->as<Decimal>().to_int64(), {INT_MIN, INT_MAX});
    for (const auto& [name, into] : flags)
        *into = properties.find(name)->as<bool>();
    format.keep_in_range();
    // These two are not part of `GrafFormat`, so `keep_in_range` does not reach them.
    displayblanksas = within(displayblanksas, blanks_as);
    perspective = within(perspective, per_cent);
}

void Graf::zapisgraf() const {
    MyGraf(folder_).zapis(czdrojdaba_, format);
}

// Without a context there are no rows, and the chart's own format is written directly. Otherwise
// each row that has formatting is saved under its alias, and rows without it are skipped. The
// first write that throws ends the loop, leaving the rows after it unsaved.
void Graf::zapisparam() {
    if (!context_) {
        zapisgraf();
        return;
    }
    Cursor& rows = working();
    const MyGraf file(folder_);
    for (rows.first(); !rows.at_end(); rows.next())
        if (const auto kept = GrafFormat::from_text(rows.value(mojgraf).as<QString>()))
            file.zapis(rows.value(cielalias).as<QString>(), *kept);
}

}  // namespace ravik

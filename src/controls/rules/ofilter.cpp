/*
 * Keeps a cursor of filter conditions, one to a row, and makes the filter expressions from the
 * rows in use. defapodmienka fills it from a list of codes, taking each row from the catalogue or
 * from the conditions in use before; write, switch_off and choose_node then change single
 * conditions. None of them rebuilds the filter, so vytvorvyraz has to be called after a change.
 * The cursor lives in the workspace under its alias and stays open when the object goes, so
 * objects with the same alias share its rows.
 */
#include "controls/rules/ofilter.h"

#include "controls/rules/condition_text.h"
#include "controls/rules/sources.h"
#include "frame/opendbf.h"
#include "frame/text_lists.h"
#include "platform/core/text.h"

namespace ravik {
namespace {

using namespace pompodm;

constexpr auto deleted_rows = "de";
constexpr Column<QString> kategoria = podmienky::kategoria;

/// The default value of a catalogue row, and how an expression writes it.
struct Default {
    Value value = "";
    QString written;
};

// A fixed value goes before a computed one. Its type letter decides the spelling: 5 stays 5 for N
// but becomes '5' for a letter outside the list or for none, and D wraps the text in CTOD.
Default default_of(const Record& entry, const Scope& scope) {
    if (const QString fixed = alltrim(entry.get(podmienky::defavalue)); !fixed.isEmpty()) {
        const QString type = upper(entry.get(podmienky::typpola));
        if (type == u"D")
            return {fixed, "CTOD(" + literal(fixed) + ')'};
        // The test for an empty type is needed because every text contains the empty one.
        const bool is_bare = !type.isEmpty() && QString("NFIYL").contains(type);
        return {fixed, is_bare ? fixed : literal(fixed)};
    }
    // Stays an empty text when the catalogue gives neither a fixed value nor an expression. A
    // computed UCET of "321_" becomes "321" below.
    Value value = "";
    if (!entry.empty(podmienky::defaprem))
        value = Expression(entry.get(podmienky::defaprem)).evaluate(scope);
    // An account may come as the key of a tree node.
    if (same_name(entry.get(podmienky::pole), u"UCET") && alltrim(value.text()).endsWith('_'))
        value = alltrim(value.text()).chopped(1);
    return {value, condition_literal(value)};
}

QString text_of(const Context& context, const Record& entry, const Value& value) {
    const auto foreign = in_language(context, entry, podmienky::nazov);
    const QString name = foreign.value_or(entry.get(podmienky::nazov));
    const bool is_fixed = !entry.empty(podmienky::defavalue);
    // A fixed value is held as text, so its type has to come from the catalogue; a computed one
    // carries its own. A logical condition shows its name alone.
    if (is_fixed ? same_name(entry.get(podmienky::typpola), u"L") : value.is(Value::Type::Logical))
        return name;
    // A translated name goes before vyrazslk, since the translation is looked up for the name
    // alone.
    if (!entry.empty(podmienky::vyrazslk))
        return foreign.value_or(entry.get(podmienky::vyrazslk));
    if (is_fixed && entry.empty(podmienky::prvok))
        return name;
    return name + alltrim(entry.get(podmienky::operator_)) + alltrim(value.text());
}

/// Categories go in descending order, and every other one is blue.
void group_by_category(Records& rows) {
    const auto category = [](const Record& row) { return row.get_or(kategoria, {}); };
    // The stable sort keeps the order of the code list within a category. Categories 3, 3, 2, 1
    // get the colours "", "", "B", "", as the colour turns at each change.
    std::ranges::stable_sort(rows, std::greater(), category);
    bool blue = false;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        blue ^= i > 0 && category(rows[i]) != category(rows[i - 1]);
        rows[i].set(farba, blue ? "B" : "");
    }
}

}  // namespace

// "@" makes a condition hidden and mandatory, "!" mandatory alone. A code with a capital letter
// counts as inserted, that is, taken from the catalogue.
std::vector<ConditionCode> parse_code_list(const QString& codes) {
    std::vector<ConditionCode> items;
    for (const QString& written : aretaz(codes)) {
        const bool hidden = written.startsWith('@');
        const bool mandatory = hidden || written.startsWith('!');
        // Capitals make a mandatory code count as inserted however it was typed: "!ab" becomes
        // "AB", which differs from "ab". A plain "ab" is not inserted.
        const QString code = mandatory ? upper(written.mid(1).trimmed()) : written;
        if (!code.isEmpty())
            items.push_back({written, lower(code), code != lower(code), mandatory, hidden});
    }
    return items;
}

// A cursor already open under this alias is taken over with its rows.
Ofilter::Ofilter(const Context& context, QString cdabafilter)
    : context_(context), cdabafilter_(lower(std::move(cdabafilter))) {
    if (!context_.workspace.is_open(cdabafilter_))
        context_.workspace.create(structure(cdabafilter_));
}

Cursor& Ofilter::rows() const {
    return context_.workspace[cdabafilter_];
}

Records Ofilter::select(const Sql& condition) const {
    return rows().database().select(rows().structure().name, condition);
}

// The change goes through the database and not through the cursor, which must be refreshed to show
// it.
void Ofilter::update(const Record& values, const Sql& condition) {
    rows().database().update(rows().structure().name, values, condition);
    rows().refresh();
}

// The answer is nothing both for an unknown code and for an entry whose own podmienka does not
// hold now.
std::optional<Record> Ofilter::offered(const QString& code) const {
    Cursor& entries = opendbf_copy(context_, podmienky::table);
    if (!entries.find(podmienky::kod.equals_trimmed(code)))
        return std::nullopt;
    const Record entry = entries.to_record();
    return is_offered(context_, entry.get(podmienky::podmienka)) ? std::optional(entry)
                                                                 : std::nullopt;
}

// Without an answer, because the table is not open or lacks the column, period treats the column
// as one without time.
std::optional<FieldType> Ofilter::type_of(const QString& column) const {
    const Cursor* browsed = context_.workspace.find(calias);
    const Field* field = browsed ? browsed->structure().find_field(column) : nullptr;
    return field ? std::optional(field->type) : std::nullopt;
}

Record Ofilter::period(const QString& column, const QString& name, QDate from, QDate to) const {
    // An invalid date gives an empty bound, which period_expression leaves out, so a period may be
    // open at one end.
    const auto bound = [](QDate day) { return day.isValid() ? condition_literal(day) : QString(); };
    const bool has_time = type_of(column) == types::date_time;
    // The working period is named, so that the condition follows it when it changes.
    const QString expression = std::pair(from, to) == working_period(context_)
                                   ? period_expression(column, "zac_ob", "kon_ob", has_time)
                                   : period_expression(column, bound(from), bound(to), has_time);
    // Only the expression can follow the working period; the wording and `hodnota` keep the dates
    // of this moment.
    return {{pole, column},
            {podm_fox, expression},
            {podm_slk, period_text(name, from, to)},
            {hodnota, date_text(from) + ';' + date_text(to)}};
}

Record Ofilter::condition_from(const Record& entry) const {
    const QString column = alltrim(entry.get(podmienky::pole));
    const QString operation = alltrim(entry.get(podmienky::operator_));
    Record row{{kod, lower(alltrim(entry.get(podmienky::kod)))},
               {pole, column},
               {nazovpola, column},
               {operator_, operation}};
    if (same_name(entry.get(podmienky::prvok), QString(condition_element::period))) {
        const auto [from, to] = working_period(context_);
        row.merge(period(column, entry.get(podmienky::nazov), from, to));
    } else {
        const Default initial = default_of(entry, context_.workspace.scope());
        row.merge({{hodnota, alltrim(initial.value.text())},
                   {podm_fox, column + operation + initial.written},
                   {podm_slk, text_of(context_, entry, initial.value)}});
    }
    // Must come last: an expression written in the catalogue replaces the one built above, that of
    // a period too, while value and wording stay.
    if (!entry.empty(podmienky::vyrazfox))
        row.set(podm_fox, entry.get(podmienky::vyrazfox));
    return row;
}

std::optional<Record> Ofilter::row_for(const ConditionCode& code) const {
    // Tested before the catalogue, because this code has no capitals and would otherwise be
    // dropped as not inserted.
    if (code.written == QLatin1String(deleted_rows))
        return Record{{pouzit, true},
                      {cidefault, true},
                      {neukazovat, true},
                      {podm_fox, "DELETED()"},
                      {podm_slk, "Vymazané záznamy"}};
    const auto entry = code.inserted ? offered(code.kod) : std::nullopt;
    if (!entry)
        return std::nullopt;
    Record row = condition_from(*entry);
    // A mandatory condition is in use whatever its defacheck says. cidefault marks a row that came
    // from the code list, which switch_off turns off instead of removing.
    row.merge({{pouzit, code.mandatory || entry->get(podmienky::defacheck)},
               {povinne, code.mandatory},
               {neukazovat, code.hidden},
               {cidefault, true}});
    if (rows().has(kategoria))
        row.set(kategoria, entry->get(kategoria));
    return row;
}

// Builds the new rows completely before clearing the cursor, because the conditions to be carried
// over come from it. A code that gives no row is left out.
void Ofilter::defapodmienka(const QString& codes) {
    const Records set_aside = lprenosfiltra ? select(pouzit == true) : Records();
    Records fresh;
    for (const ConditionCode& code : parse_code_list(codes)) {
        // Compares with the code as written, capitals included, while condition_from and write
        // store `kod` in small letters. So "ab" can carry over a row in use, whereas "Ab" goes on
        // to the catalogue.
        const auto kept = std::ranges::find(set_aside, code.written,
                                            [](const Record& row) { return row.get(kod); });
        if (auto row = kept != set_aside.end() ? *kept : row_for(code)) {
            // A row carried over must not bring its old id into the refilled cursor.
            row->remove(id_riadok);
            fresh.push_back(*row);
        }
    }
    if (rows().has(kategoria))
        group_by_category(fresh);

    rows().clear();
    for (const Record& row : fresh)
        rows().append(row);
    rows().first();
}

// Collects four lists in one pass over the rows in use. A condition on the mark column goes into
// the full expression but not into the browsed one. A blank podm_sql is dropped by all_of, so the
// server expression may take in more rows than the others. Two of the results also go into the
// settings.
Filters Ofilter::vytvorvyraz() const {
    QStringList all, browsed, for_server, texts;
    for (const Record& row : select(pouzit == true)) {
        all << row.get(podm_fox);
        if (!same_name(row.get(pole), QString(mark_column)))
            browsed << row.get(podm_fox);
        for_server << row.get(podm_sql);
        texts << alltrim(row.get(podm_slk));
    }
    const Filters filters{all_of(all), all_of(browsed), all_of(for_server), texts.join(", ")};
    context_.settings.set("pfilter", filters.pfilter);
    context_.settings.set("e_tlpodm", filters.e_tlpodm);
    return filters;
}

// Leaves the rows from the code list alone. Other optional rows end up shown when in use and
// hidden when not; the order matters, since the first update alone would show the unused ones too.
void Ofilter::upravzoznam() {
    update({{neukazovat, false}}, povinne == false && cidefault == false);
    update({{neukazovat, true}}, cidefault == false && pouzit == false);
}

std::optional<Record> Ofilter::find(const QString& code) const {
    const Records found = select(kod.equals_ignoring_case(code));
    return found.empty() ? std::nullopt : std::optional(found.front());
}

// Reuses the row that matches, so writing the same condition again leaves no duplicate, and puts
// the condition in use.
void Ofilter::put(const Sql& which, Record condition) {
    condition.set(pouzit, true);
    if (rows().find(which))
        rows().set(condition);
    else
        rows().append(condition);
}

void Ofilter::write(const QString& code, Record condition) {
    // Clearing `tree` keeps choose_node from switching this condition off with those of the tree.
    condition.merge({{kod, lower(code)}, {tree, false}});
    put(kod.equals_ignoring_case(code), std::move(condition));
}

// An unknown code and a mandatory condition change nothing. A row from the code list stays, turned
// off, so that it can be chosen again; another one is removed.
void Ofilter::switch_off(const QString& code) {
    if (!rows().find(kod.equals_ignoring_case(code)) || rows().get(povinne))
        return;
    if (rows().get(cidefault))
        rows().set(pouzit, false);
    else
        rows().remove();
}

// Turns off the tree's earlier conditions first, so that one node at most is in force. A node with
// a blank tag stops there and leaves the tree without a condition.
void Ofilter::choose_node(const QString& tag_column, const Value& tag, bool exactly) {
    update({{pouzit, false}}, tree == true);
    const QString code = alltrim(tag.text());
    if (code.isEmpty())
        return;
    const QString column = upper(tag_column.trimmed());
    const QString name = column.left(1) + lower(column.mid(1));
    Record condition = code_condition(column, name, tag, exactly);
    // In these two columns a node also stands for the longer codes below it: 12 gives
    // LEFT(SKUPINA,2)='12', which takes 120 and 125, whatever `exactly` says. The wording fills
    // the code up to three places, as "12.".
    if (column == u"STREDISKO" || column == u"SKUPINA") {
        condition.set(podm_fox,
                      "LEFT(" + column + ',' + QString::number(code.size()) + ")=" + literal(code));
        condition.set(podm_slk, name + "  " + code.leftJustified(3, '.'));
    }
    condition.merge({{tree, true}, {neukazovat, true}});
    // Matching by column lets another node of the same column replace the row instead of adding
    // one.
    put(pole == column, condition);
}

void Ofilter::show_tree_rows(bool show) {
    update({{neukazovat, !show}}, tree == true);
}

}  // namespace ravik

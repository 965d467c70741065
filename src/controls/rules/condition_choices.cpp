/*
 * Supplies the choices for building a condition and turns a choice into a condition record. For a
 * column with a list of codes, condition_choices gives the list and chosen_condition makes the
 * record. For other columns, value_type picks how the value is typed, comparisons_for lists the
 * operators, and column_condition writes both the expression and its Slovak wording. check_filter
 * tries an expression on a cursor and puts the former filter back. Nothing is remembered between
 * calls.
 */
#include "controls/rules/condition_choices.h"

#include "controls/rules/condition_text.h"
#include "controls/rules/sources.h"
#include "frame/opendbf.h"
#include "platform/core/text.h"
#include "schema/browsing.h"
#include "schema/guarantors.h"
#include "schema/order_codes.h"
#include "schema/service_staff.h"

namespace ravik {
namespace {

constexpr auto contains = "$";

// The shown text keeps the code as it is stored, while the code of the choice is trimmed, since
// that is what conditions compare.
Choices from_table(const Context& context, const QString& table, const Column<QString>& code,
                   const Column<QString>& name, const QString& order = {}) {
    Choices choices;
    for (const Record& row : database_of(context, table).select(table, {}, order))
        choices.push_back({row.get(code) + ' ' + row.get(name), alltrim(row.get(code))});
    return choices;
}

Choices from_names(std::initializer_list<std::span<const CodeName>> lists) {
    Choices choices;
    for (const auto names : lists)
        for (const CodeName& each : names)
            choices.push_back({each.code + QString(" ") + each.name, each.code});
    return choices;
}

}  // namespace

// No value means that the element has no list, which differs from an empty list, the result for a
// table without rows.
std::optional<Choices> condition_choices(const Context& context, const QString& prvok) {
    if (prvok == condition_element::technician)
        return from_table(context, v_technik::table, v_technik::id_technik, v_technik::technik);
    if (prvok == condition_element::guarantor)
        return from_table(context, v_garant::table, v_garant::id_garant, v_garant::oznacenie,
                          v_garant::poradie.name());
    if (prvok == condition_element::order_state)
        return from_names({order_states, extended_warranty_states});
    if (prvok == condition_element::repair_type)
        return from_names({repair_types});
    return std::nullopt;
}

// With the codes 1 and 12, choosing 1 must compare by "==", because "=" would take 12 as well;
// choosing 12 can use "=", as no other code begins with it.
Record chosen_condition(const QString& column, const QString& name, const Value& code,
                        const Choices& choices) {
    Values codes;
    for (const Choice& choice : choices)
        codes.push_back(choice.code);
    Record condition = code_condition(column, name, code, begins_another(code, codes));
    // The wording gets the code with its name. A code that is not among the choices keeps the bare
    // code from code_condition.
    if (const auto chosen = std::ranges::find(choices, code, &Choice::code);
        chosen != choices.end())
        condition.set(pompodm::podm_slk, name + "  " + chosen->text);
    return condition;
}

// The names are bound by position, so they must follow the order of value_types. The result has
// the width of the typing field, not that of the column.
FieldType value_type(FieldType of_column) {
    const auto& [text, number, date, logical] = value_types;
    return of_column.is_text()     ? text
           : of_column.is_number() ? number
           : of_column.is_date()   ? date
                                   : logical;
}

FieldType value_type(const QString& typpola) {
    const auto& [text, number, date, logical] = value_types;
    const QString letter = upper(typpola.trimmed());
    // The length must be tested too: an empty text, or two letters such as "NF", would also count
    // as contained in "NFIY".
    if (letter.size() == 1 && QString("NFIY").contains(letter))
        return number;
    return letter == u"D" ? date : letter == u"L" ? logical : text;
}

Value stored_value(const QString& hodnota, FieldType type) {
    try {
        return Field{"hodnota", type}.parse(hodnota);
    } catch (const BadValue&) {
        return type.empty_value();  // The tree may have left a code in the row.
    }
}

// A logical column needs no more than "==", since choosing yes or no as the value already covers
// both cases.
Choices comparisons_for(FieldType type) {
    Choices choices{{"je", "=="}};
    if (type.kind == Kind::Logical)
        return choices;
    if (type.is_text())
        choices.insert(choices.begin(), {{"obsahuje", contains}, {"začína na", "="}});
    choices.insert(choices.end(), {{"nie je", "<>"}, {"je od", ">="}, {"je do", "<="}});
    return choices;
}

// comparison fills in all cells, and the ones that do not suit the operator are then replaced. "$"
// needs its own expression because the sought part stands on the left: "Nov" in MENO gives
// 'NOV'$PLAIN(MENO).
std::optional<Record> column_condition(const Field& column, const QString& operation,
                                       const Value& value) {
    const bool searches = operation == contains || operation == u"=";
    // Every text contains and begins with the empty one, so such a condition would limit nothing.
    if (searches && value.is_empty())
        return std::nullopt;
    // TTOD drops the time of day; otherwise a comparison with a date would not hold for the whole
    // day.
    const QString tested =
        column.type.kind == Kind::DateTime ? "TTOD(" + column.name + ')' : column.name;
    Record condition = comparison(tested, column.caption, operation, value);
    if (operation == contains)
        condition.set(pompodm::podm_fox, containing(tested, value.text().trimmed()));
    else if (operation == u"<>")  // Between texts, "<>" would mean "does not begin with".
        condition.set(pompodm::podm_fox, ".NOT. " + tested + "==" + condition_literal(value));

    const Choices ways = comparisons_for(column.type);
    const auto way = std::ranges::find(ways, Value(operation), &Choice::code);
    const QString shown = !value.is(Value::Type::Logical) ? value.text()
                          : value.is_empty()              ? "Nie"
                                                          : "Áno";
    // Puts the plain column name back into `pole`, where comparison has left the TTOD form, and
    // words the condition, for example "Meno obsahuje Nov".
    condition.merge(
        {{pompodm::pole, column.name},
         {pompodm::podm_slk,
          column.caption + ' ' + (way == ways.end() ? operation : way->text) + ' ' + shown}});
    return condition;
}

// Evaluates the expression on the current row first, so that a mistake found there surfaces before
// the filter of the cursor is touched. The filter in force must be read before the trial replaces
// it.
void check_filter(Cursor& rows, const QString& expression) {
    Expression(expression).holds(rows.scope());
    const KeptRow current(rows);
    const QString in_force = rows.filter();
    rows.set_filter(expression);
    rows.set_filter(in_force);
}

}  // namespace ravik

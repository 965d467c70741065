#pragma once

// What the condition window offers, and the conditions that a choice there means.

#include "frame/context.h"
#include "platform/core/control_state.h"

namespace ravik {

/// The codes of a `condition_element`; nothing for an element that is not a list.
std::optional<Choices> condition_choices(const Context& context, const QString& prvok);
Record chosen_condition(const QString& column, const QString& name, const Value& code,
                        const Choices& choices);

/// The types in which a condition's value is typed.
inline constexpr FieldType value_types[] = {types::text(40), types::number(15, 4), types::date,
                                            types::logical};
FieldType value_type(FieldType of_column);
FieldType value_type(const QString& typpola);
/// `pompodm::hodnota` as a value; the empty one when it is of another type.
Value stored_value(const QString& hodnota, FieldType type);

/// The ways to compare a column of that type, by their operators.
Choices comparisons_for(FieldType type);
/// Nothing for a search without a text.
std::optional<Record> column_condition(const Field& column, const QString& operation,
                                       const Value& value);

/// Throws `ExpressionError` unless the expression can filter these rows.
void check_filter(Cursor& rows, const QString& expression);

}  // namespace ravik

#pragma once

// How conditions are written and joined.

#include "platform/core/control_state.h"
#include "platform/store/record.h"

namespace ravik {

/// The column of marks: a condition on it chooses what is printed, not what is shown.
inline constexpr auto mark_column = "CITLAC";

/// Joined by " .AND. ". One with an OR of its own goes in parentheses, so that it cannot escape
/// the others.
QString all_of(QStringList expressions);

/// A value as conditions write it: 'text', 12.5, .T. or CTOD('31.12.2026').
QString condition_literal(const Value& value);

/// `column` lies from one day to another, both given as expressions; either may be empty. A column
/// that `has_time` reaches to the end of the last day.
QString period_expression(const QString& column, const QString& from, const QString& to,
                          bool has_time);
QString period_text(const QString& name, QDate from, QDate to);

/// The cells of `pompodm` that compare a column with a value.
Record comparison(const QString& column, const QString& name, const QString& operation,
                  const Value& value);
/// The same for a code. "=" takes every text that begins with the code, hence `exactly`.
Record code_condition(const QString& column, const QString& name, const Value& code, bool exactly);
/// Whether a longer one among `codes` begins with `code`.
bool begins_another(const Value& code, const Values& codes);

/// The text `column` holds `part`, in any letter case.
QString containing(const QString& column, const QString& part);
/// Each of the words is in one of the columns.
QString search_expression(const QStringList& columns, const QString& words);

}  // namespace ravik

#pragma once

// The few edits that a stored query takes before it runs: its target, and the caller's condition.

#include "platform/core/sql.h"

#include <optional>

namespace ravik {

/// A query's own target: "INTO [CURSOR|TABLE] name" at its end, taken off.
std::optional<QString> take_target(QString& statement);
/// Whether the word stands anywhere in the statement, whatever the letter case.
bool mentions(const QString& statement, const char* word);
/// Where the first of `words` stands in the statement itself, outside brackets, quotes and the
/// statement's subqueries; the statement's length when none does.
qsizetype top_level(const QString& statement, const QStringList& words, qsizetype from = 0);
/// The statement with `condition` among its conditions: after its own WHERE, joined to what that
/// WHERE holds, or in a WHERE of its own before its grouping, order and limit.
Sql with_condition(const QString& statement, const Sql& condition);

}  // namespace ravik

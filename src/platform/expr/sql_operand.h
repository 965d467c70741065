#pragma once

// Comparisons that an engine answers exactly as the evaluator does. Each function answers nothing
// where it cannot promise that, and its SQL is never NULL, so it may be negated.

#include "platform/core/field.h"
#include "platform/core/sql.h"
#include "platform/expr/syntax.h"

namespace ravik {

/// A column, or a function of one, that SQL can compute.
struct SqlOperand {
    /// What is compared of a date.
    enum class Part { Whole, Day, Year };

    /// For a text it lacks the trailing blanks, as a stored text does. A memo keeps them.
    QString sql;
    /// The width of a text is the length that the evaluator sees; 0 when that varies.
    FieldType type;
    Part part = Part::Whole;
};

using MaybeSql = std::optional<Sql>;

/// `function(operand, arguments...)`
std::optional<SqlOperand> sql_call(const QString& function, SqlOperand operand,
                                   const Values& arguments);

MaybeSql sql_comparison(const SqlOperand& left, Operator operation, const Value& right);
MaybeSql sql_comparison(const Value& left, Operator operation, const SqlOperand& right);
MaybeSql sql_comparison(const SqlOperand& left, Operator operation, const SqlOperand& right);
MaybeSql sql_is_empty(const SqlOperand& operand);

/// The conditions joined by "AND" or "OR" on one level, since engines limit how deep brackets go.
Sql sql_list(const std::vector<Sql>& conditions, const QString& word);

}  // namespace ravik

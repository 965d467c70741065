#pragma once

#include "platform/core/field.h"
#include "platform/core/sql.h"
#include "platform/expr/expression.h"

namespace ravik {

/// The table that a filter is about.
struct FilterSource {
    QString alias;  ///< In lower case.
    const Fields& fields;
    QString record_column;  ///< SQL for RECNO().
    Sql deleted;            ///< SQL condition for DELETED().
    /// The text columns whose plain capitals the table keeps in a hidden column "_plain_" and
    /// the column's name.
    QStringList plain_twins = {};
};

/// A row passes the filter when it meets both `sql` and `rest`.
struct SplitFilter {
    Sql sql;          ///< What the engine can test; empty when nothing.
    Expression rest;  ///< What must be evaluated row by row; empty when nothing.
};

/// Turns as much of `filter` as it can into SQL that selects the same rows. What does not depend
/// on the row (settings, other aliases, DATE()) is evaluated now, in `scope`, and bound.
/// Throws `ExpressionError` for an unknown name or mixed types.
SplitFilter split_filter(const Expression& filter, const FilterSource& source, const Scope& scope);

}  // namespace ravik

#pragma once

#include "platform/expr/syntax.h"

namespace ravik {

/// Throws `Mistake` for types that do not go together, and `BadValue` when there is no result.
Value operate(const Value& left, Operator operation, const Value& right);

/// Orders two values of like types. Texts are level when the right one begins the left one.
std::strong_ordering order_of(const Value& left, const Value& right);

/// Throws `BadValue` when a text of `length` characters is more than an expression may make.
void check_text_length(qint64 length);

/// What messages call the type of `value`.
QString type_name(const Value& value);

}  // namespace ravik

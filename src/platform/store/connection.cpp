/*
 * Brings an engine's answer to its column's form: text loses closing blanks, and numbers are
 * rounded to the declared decimals.
 */
#include "platform/store/connection.h"

#include "platform/core/text.h"

namespace ravik {

Value as_stored(const Value& value, FieldType type) {
    if (type.kind == Kind::Text)
        return rtrim(value.text());
    if (type.is_number())
        return value.as<Decimal>().rounded(type.decimals);
    return Field{{}, type}.fit(value);
}

}  // namespace ravik

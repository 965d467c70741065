#pragma once

#include "platform/core/value.h"

namespace ravik {

/// The kinds of column, by the letters that catalogues and DBF files know them by.
enum class Kind : char {
    Text = 'C',
    Memo = 'M',
    Number = 'N',
    Integer = 'I',
    Logical = 'L',
    Date = 'D',
    DateTime = 'T',
    Blob = 'W',
};

struct FieldType {
    Kind kind = Kind::Text;
    int width = 0;  ///< Of a text; of a number with its sign and point. Otherwise 0.
    int decimals = 0;

    bool is_text() const { return kind == Kind::Text || kind == Kind::Memo; }
    bool is_number() const { return kind == Kind::Number || kind == Kind::Integer; }
    bool is_date() const { return kind == Kind::Date || kind == Kind::DateTime; }
    Value empty_value() const;

    friend constexpr bool operator==(const FieldType&, const FieldType&) = default;
};

/// The words that columns are declared with. A file of declarations says `using namespace types`.
namespace types {
constexpr FieldType text(int width) {
    return {Kind::Text, width};
}
constexpr FieldType number(int width, int decimals = 0) {
    return {Kind::Number, width, decimals};
}
inline constexpr FieldType memo{Kind::Memo};
inline constexpr FieldType integer{Kind::Integer};  ///< 32 bits.
inline constexpr FieldType logical{Kind::Logical};
inline constexpr FieldType date{Kind::Date};
inline constexpr FieldType date_time{Kind::DateTime};
inline constexpr FieldType blob{Kind::Blob};
}  // namespace types

/// A column as it is known at run time.
struct Field {
    QString name;  ///< In lower case.
    FieldType type;
    QString caption;  ///< Slovak, for people. Only declarations have one; a database keeps none.

    /// `value` as this column holds it: a text cut to the width and without trailing blanks, a
    /// number rounded to the decimals, whole seconds, null and 1900-01-01 as the empty value.
    /// Throws `BadValue` for another type, and for a number beyond the width or fifteen digits.
    Value fit(const Value& value) const;

    /// The value that a data file or a command line means by `text`: ISO or Slovak dates, 0/1 or
    /// .T./.F., a point or a comma in numbers; empty for a blank text. Throws `BadValue`.
    Value parse(const QString& text) const;
};

using Fields = std::vector<Field>;

/// The place of the field called `name`, in any letter case; -1 when there is none.
int index_of(const Fields& fields, QStringView name);
QStringList names_of(const Fields& fields);

}  // namespace ravik

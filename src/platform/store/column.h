#pragma once

#include "platform/core/field.h"
#include "platform/core/sql.h"

#include <string_view>

namespace ravik {

/// What is declared of a column, whatever its type.
class ColumnInfo {
public:
    /// `name` is in lower case; `caption` is Slovak, for forms and grids.
    constexpr ColumnInfo(std::string_view name, FieldType type, const char* caption = "")
        : type_(type), caption_(caption), size_(name.size()) {
        std::ranges::copy(name, name_);
    }
    /// A column whose name is known only at run time, in any letter case.
    explicit ColumnInfo(const QString& name);

    constexpr std::string_view key() const { return {name_, size_}; }
    constexpr FieldType type() const { return type_; }  ///< As declared; a company's may be wider.
    QString name() const { return QString::fromUtf8(name_, static_cast<qsizetype>(size_)); }
    QString caption() const { return caption_; }
    QString sql() const { return quoted(name()); }
    operator Field() const { return {name(), type_, caption_}; }

private:
    FieldType type_;
    const char* caption_ = "";
    std::size_t size_ = 0;
    char name_[64] = {};
};

/// A column that is read as `QString`, `Decimal`, `int`, `qint64`, `bool`, `QDate`, `DateTime` or
/// `QByteArray`. Comparing it with a value gives a condition for the engine:
///
///     orders.find(zakazka::stav == "P" && zakazka::termin < today);
template <class T>
struct Column : ColumnInfo {
    using ColumnInfo::ColumnInfo;

    Sql operator==(const T& value) const { return compare(sql(), Comparison::Equal, value); }
    Sql operator!=(const T& value) const { return compare(sql(), Comparison::NotEqual, value); }
    Sql operator<(const T& value) const { return compare(sql(), Comparison::Less, value); }
    Sql operator<=(const T& value) const { return compare(sql(), Comparison::LessOrEqual, value); }
    Sql operator>(const T& value) const { return compare(sql(), Comparison::Greater, value); }
    Sql operator>=(const T& value) const {
        return compare(sql(), Comparison::GreaterOrEqual, value);
    }
    Sql is_empty() const { return *this == T(); }
    Sql one_of(const std::vector<T>& values) const {
        Sql any = !Sql();
        for (const T& value : values)
            any += " OR (" + (*this == value) + ")";
        return any;
    }

    Sql begins_with(const T& prefix) const { return compare_beginning(sql(), prefix); }
    Sql contains(const T& part) const { return compare_containing(sql(), part); }
    /// Leading blanks do not count either. No index serves this or the next.
    Sql equals_trimmed(const T& text) const {
        return compare("LTRIM(" + sql() + ")", Comparison::Equal, text.trimmed());
    }
    Sql equals_ignoring_case(const T& text) const {
        return {"UPPER(LTRIM(" + sql() + ")) = UPPER(?)", {text.trimmed()}};
    }
};

/// The record number, which every table has. It gives the stored order and is never used again.
inline constexpr Column<qint64> id_riadok{"id_riadok", types::number(15)};

}  // namespace ravik

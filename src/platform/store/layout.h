#pragma once

#include "platform/core/error.h"
#include "platform/store/record.h"
#include "platform/store/table.h"

#include <unordered_map>

namespace ravik {

class Dialect;
class Result;

/// How a table lies in its database.
///
/// A row marked deleted moves, with its record number, to a second table of the same columns, so
/// that plain SQL and unique indexes never meet it. A column that a tag holds in UPPER() has a
/// hidden twin in capitals, since SQLite folds only ASCII, and a searched column one in plain
/// capitals. Tags are listed in the table `_tags`.
class Layout {
public:
    static constexpr const char* tag_catalogue = "_tags";
    static QString deleted_table(const QString& table) { return "_deleted_" + table; }
    static QString folded_column(const QString& column) { return "_upper_" + column; }
    static QString plain_column(const QString& column) { return "_plain_" + column; }
    static QString index_name(const QString& table, const QString& tag) {
        return "_" + table + "__" + tag;
    }

    /// A tag of another table whose parent is this one.
    struct Child {
        QString table;
        Tag tag;
    };

    /// `columns` are all that the engine lists, hidden ones too.
    Layout(const QString& name, const Fields& columns, std::vector<Tag> tags,
           std::vector<Child> children, bool keeps_deleted);
    Q_DISABLE_COPY_MOVE(Layout)

    const QString& name() const { return table.name; }
    int place_of(std::string_view column) const;  ///< -1 when there is none.
    int require(const QString& column) const;

    /// The column that stands for one part of a key. Deleted rows have no folded columns.
    QString operand(const KeyPart& part, bool with_deleted = false) const;
    /// " ORDER BY ...", ending in the record number.
    QString order_by(const std::vector<KeyPart>& key, const Dialect& dialect, bool slovak = false,
                     bool with_deleted = false) const;
    /// The order that `order` names: a tag, or a list of columns. Throws `NotFound`.
    std::vector<KeyPart> order_key(const QString& order) const;
    /// The rows whose key has these leading parts.
    Sql key_condition(const std::vector<KeyPart>& key, const Values& values,
                      bool with_deleted = false) const;
    /// Negative, zero or positive, as `order_by` would put two rows with their record numbers.
    int compare_rows(const std::vector<KeyPart>& key, bool slovak, const Values& a, qint64 a_record,
                     const Values& b, qint64 b_record) const;
    /// A text column in plain capitals (`plain_upper`): its twin when it has one.
    QString plain_operand(const QString& column, bool with_deleted = false) const;
    /// A tag's filter as a condition. Throws `BadValue` when the engine could not test it.
    Sql tag_condition(const Tag& tag) const;

    /// The columns and values to write for `values`, fitted and with their folded twins.
    std::pair<QStringList, Values> to_write(const Record& values) const;
    Sql update_statement(const Record& values) const;
    /// Throws `BadValue`, naming the table, the column and the record, for a stored value that
    /// does not fit its column.
    Values read_row(Result& result, int first_column) const;
    [[noreturn]] void throw_misfit(Result& result, const QString& column,
                                   const BadValue& error) const;

    Table table;
    std::vector<Child> children;
    bool keeps_deleted;        ///< False for a table that plain SQL made: deleting is for good.
    bool is_numbered = false;  ///< It has `id_riadok`, which a cursor needs.
    std::vector<int> folded;   ///< The places of the fields that have a twin.
    std::vector<int> plain;    ///< The places of the fields that have a twin in plain capitals.
    QString column_list;       ///< All fields, quoted.
    Values empty_row;

private:
    std::vector<std::string> keys_;
    std::unordered_map<std::string_view, int> places_;
};

}  // namespace ravik

#pragma once

#include "platform/store/column.h"

namespace ravik {

/// Something with a value for each column: a `Record`, or the current row of a `Cursor`.
class Row {
public:
    /// Throws `NotFound` when there is no such column.
    template <class T>
    T get(const Column<T>& column) const {
        return value(column).template as<T>();
    }
    /// For a column that only some companies have.
    template <class T>
    T get_or(const Column<T>& column, std::type_identity_t<T> otherwise) const {
        return has(column) ? get(column) : otherwise;
    }
    Value value(const ColumnInfo& column) const;
    Value value(const QString& name) const { return value(ColumnInfo(name)); }
    bool empty(const ColumnInfo& column) const { return value(column).is_empty(); }
    bool has(const ColumnInfo& column) const { return place_of(column.key()) >= 0; }
    bool has(const QString& name) const { return has(ColumnInfo(name)); }

    virtual Value value_at(int place) const = 0;

protected:
    ~Row() = default;

    virtual int place_of(std::string_view name) const = 0;  ///< -1 when there is none.
    int require(const ColumnInfo& column) const;
};

/// A column and its value.
struct Cell {
    template <class T>
    Cell(const Column<T>& column, std::type_identity_t<T> value)
        : key(column.key()), value(std::move(value)) {}
    Cell(const QString& name, Value value) : key(ColumnInfo(name).key()), value(std::move(value)) {}

    QString name() const { return QString::fromStdString(key); }
    friend bool operator==(const Cell&, const Cell&) = default;

    std::string key;
    Value value;
};

/// A row that belongs to no table: a query's answer, or values on their way in.
///
///     database.insert(o_dokl::table, {{o_dokl::id_obj, number}, {o_dokl::pr_vyd, "V"}});
class Record final : public Row {
public:
    Record() = default;
    Record(std::initializer_list<Cell> cells) : cells_(cells) {}
    explicit Record(std::vector<Cell> cells) : cells_(std::move(cells)) {}

    template <class T>
    void set(const Column<T>& column, std::type_identity_t<T> value) {
        set(Cell(column, std::move(value)));
    }
    void set(Cell cell);
    /// Takes over every cell of `other`.
    void merge(const Record& other);
    void remove(const ColumnInfo& column);

    Value value_at(int place) const override { return cells_.at(place).value; }
    const std::vector<Cell>& cells() const { return cells_; }
    friend bool operator==(const Record& a, const Record& b) { return a.cells_ == b.cells_; }

private:
    int place_of(std::string_view name) const override;

    std::vector<Cell> cells_;
};

using Records = std::vector<Record>;

}  // namespace ravik

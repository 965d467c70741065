/*
 * Finds cells by column key in one linear search, which reading, setting and merging share. A
 * missing column has place -1, which `require` turns into `NotFound` and `set` into a new cell at
 * the end.
 */
#include "platform/store/record.h"

#include "platform/store/errors.h"

namespace ravik {

Value Row::value(const ColumnInfo& column) const {
    return value_at(require(column));
}

int Row::require(const ColumnInfo& column) const {
    const int place = place_of(column.key());
    if (place < 0)
        throw NotFound(QString("Stĺpec %1 neexistuje.").arg(column.name()));
    return place;
}

// Replacing a cell leaves it in its place, and the order counts when records are compared.
void Record::set(Cell cell) {
    if (const int place = place_of(cell.key); place >= 0)
        cells_[place] = std::move(cell);
    else
        cells_.push_back(std::move(cell));
}

void Record::merge(const Record& other) {
    for (const Cell& cell : other.cells_)
        set(cell);
}

void Record::remove(const ColumnInfo& column) {
    std::erase_if(cells_, [&](const Cell& cell) { return cell.key == column.key(); });
}

int Record::place_of(std::string_view name) const {
    const auto found = std::ranges::find(cells_, name, &Cell::key);
    return found == cells_.end() ? -1 : static_cast<int>(found - cells_.begin());
}

}  // namespace ravik

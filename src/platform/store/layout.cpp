/*
 * Translates between a table as the program sees it and as the engine stores it, with hidden twin
 * columns and record numbers. The constructor sorts the engine's columns into visible fields and
 * twins, and the other methods address fields by their place in `table.fields`. From there come
 * the ORDER BY, the key conditions, the values to write and the rows read back. `order_by` and
 * `compare_rows` must agree, since one sorts in the engine and the other in memory.
 */
#include "platform/store/layout.h"

#include "platform/core/text.h"
#include "platform/expr/filter_sql.h"
#include "platform/store/connection.h"
#include "platform/store/dialect.h"

namespace ravik {
namespace {

int sign(std::strong_ordering order) {
    return order < 0 ? -1 : order > 0;
}

// The type of `a` picks the comparison. Folded texts are raised to capitals first, as in the twin
// column: "b" against "A" becomes "B" against "A" and gives a positive result.
int compare_values(const Value& a, const Value& b, bool folded, bool slovak) {
    if (a.is(Value::Type::Date) || a.is(Value::Type::DateTime))
        return sign(a.as<DateTime>() <=> b.as<DateTime>());
    if (a.is(Value::Type::Number))
        return sign(a.as<Decimal>() <=> b.as<Decimal>());
    const QString first = folded ? upper(a.text()) : a.text();
    const QString second = folded ? upper(b.text()) : b.text();
    return slovak ? compare_slovak(first, second) : first.compare(second);
}

}  // namespace

Layout::Layout(const QString& name, const Fields& columns, std::vector<Tag> tags,
               std::vector<Child> children, bool keeps_deleted)
    : table{name, {}, std::move(tags)}, children(std::move(children)),
      keeps_deleted(keeps_deleted) {
    // Places count visible fields only. The columns id_riadok, meno, _upper_meno, mesto give meno
    // place 0, mesto place 1 and `folded` = {0}.
    for (const Field& column : columns) {
        if (column.name == id_riadok.name())
            is_numbered = true;
        else if (!column.name.startsWith('_'))
            table.fields.push_back(column);
    }
    const QStringList all_names = names_of(columns);
    // `places_` holds views into these strings. Without the reservation a growing vector would
    // move them and leave the views dangling.
    keys_.reserve(table.fields.size());
    for (int place = 0; const Field& field : table.fields) {
        if (all_names.contains(folded_column(field.name)))
            folded.push_back(place);
        if (all_names.contains(plain_column(field.name))) {
            plain.push_back(place);
            table.searched << field.name;
        }
        empty_row.push_back(field.type.empty_value());
        places_[keys_.emplace_back(field.name.toStdString())] = place++;
    }
    column_list = quoted(names_of(table.fields));
}

int Layout::place_of(std::string_view column) const {
    const auto found = places_.find(column);
    return found == places_.end() ? -1 : found->second;
}

int Layout::require(const QString& column) const {
    const int place = place_of(ColumnInfo(column).key());
    // The slower way goes through `Table::field` and takes the distance of the field found from
    // the first one as its place.
    return place >= 0 ? place : static_cast<int>(&table.field(column) - table.fields.data());
}

// `order_by` and `key_condition` both take their column from here, so that sorting and searching
// use the same expression, the twin or UPPER().
QString Layout::operand(const KeyPart& part, bool with_deleted) const {
    if (!part.folded)
        return quoted(part.column);
    const bool has_twin = !with_deleted && std::ranges::count(folded, require(part.column)) > 0;
    return has_twin ? quoted(folded_column(part.column)) : "UPPER(" + quoted(part.column) + ")";
}

QString Layout::plain_operand(const QString& column, bool with_deleted) const {
    const bool has_twin = !with_deleted && std::ranges::count(plain, require(column)) > 0;
    return plain_upper_sql(quoted(column), has_twin ? quoted(plain_column(column)) : QString());
}

QString Layout::order_by(const std::vector<KeyPart>& key, const Dialect& dialect, bool slovak,
                         bool with_deleted) const {
    QString terms = " ORDER BY ";
    for (const KeyPart& part : key) {
        // The record number settles the order by itself, so later parts of the key are dropped.
        // `compare_rows` stops at the same point.
        if (part.column == id_riadok.name())
            return terms + dialect.order_term(id_riadok.sql(), part.descending, false);
        const FieldType type = table.fields[require(part.column)].type;
        const QString collation =
            slovak && type.is_text() ? " COLLATE " + dialect.slovak_collation() : "";
        terms += dialect.order_term(operand(part, with_deleted) + collation, part.descending,
                                    type.is_date()) +
                 ", ";
    }
    // In the direction of the last part, so that an index can be read backwards.
    return terms +
           dialect.order_term(id_riadok.sql(), !key.empty() && key.back().descending, false);
}

std::vector<KeyPart> Layout::order_key(const QString& order) const {
    const Tag* tag = table.find_tag(order);
    std::vector<KeyPart> key = parse_key(tag ? tag->key : order);
    for (KeyPart& part : key) {
        if (part.column != id_riadok.name())
            require(part.column);
        // A descending tag turns all its parts; a part that is descending on its own stays so.
        part.descending |= tag && tag->descending;
    }
    return key;
}

Sql Layout::key_condition(const std::vector<KeyPart>& key, const Values& values,
                          bool with_deleted) const {
    // Fewer values than parts are welcome and select by the leading parts. No values at all leave
    // the condition empty.
    if (values.size() > key.size())
        throw NotFound(QString("Tabuľka %1 nie je zoradená podľa takého kľúča.").arg(name()));
    Sql condition;
    for (auto part = key.begin(); Value value : values) {
        const FieldType type = table.fields[require(part->column)].type;
        // Neither cut nor rounded: what the column could not hold is not there.
        if (!type.is_number())
            value = as_stored(value, type);
        if (part->folded)
            value = upper(value.as<QString>());
        // `part` moves on here, in step with the values.
        condition = condition && compare(operand(*part++, with_deleted), Comparison::Equal, value);
    }
    return condition;
}

int Layout::compare_rows(const std::vector<KeyPart>& key, bool slovak, const Values& a,
                         qint64 a_record, const Values& b, qint64 b_record) const {
    bool descending = false;
    for (const KeyPart& part : key) {
        descending = part.descending;
        if (part.column == id_riadok.name())
            break;
        const int place = require(part.column);
        if (const int order = compare_values(a[place], b[place], part.folded, slovak))
            return descending ? -order : order;
    }
    // Equal keys fall back to the record number, in the direction of the last part compared. With
    // a descending key and records 3 and 7 the result is positive, so 7 comes first.
    return descending ? sign(b_record <=> a_record) : sign(a_record <=> b_record);
}

Sql Layout::tag_condition(const Tag& tag) const {
    const SplitFilter filter = split_filter(
        Expression(tag.filter), {name(), table.fields, id_riadok.sql(), !Sql()}, Scope());
    // What `split_filter` could not turn into SQL is left in `rest`. An index cannot carry such a
    // remainder, so the tag is refused.
    if (!filter.rest.is_empty())
        throw BadValue(
            QString("Podmienka indexu %1 je príliš zložitá: %2").arg(tag.name, tag.filter));
    return filter.sql;
}

std::pair<QStringList, Values> Layout::to_write(const Record& values) const {
    std::pair<QStringList, Values> written;
    auto& [columns, fitted] = written;
    for (const Cell& cell : values.cells()) {
        // The record number is not written along with the fields.
        if (cell.key == id_riadok.key())
            continue;
        const int place = require(cell.name());
        const Field& field = table.fields[place];
        columns << field.name;
        fitted.push_back(field.fit(cell.value));
        // A copy, because `fitted.back()` is already the folded twin when the plain one is made.
        const Value value = fitted.back();
        if (std::ranges::count(folded, place) > 0) {
            columns << folded_column(field.name);
            fitted.push_back(upper(value.as<QString>()));
        }
        if (std::ranges::count(plain, place) > 0) {
            columns << plain_column(field.name);
            fitted.push_back(plain_upper(value.as<QString>()));
        }
    }
    return written;
}

// There is no WHERE yet. The caller must add one, with its values after these, or the whole table
// would be changed.
Sql Layout::update_statement(const Record& values) const {
    auto [columns, fitted] = to_write(values);
    for (QString& column : columns)
        column = quoted(column) + " = ?";
    return {"UPDATE " + quoted(name()) + " SET " + columns.join(", "), std::move(fitted)};
}

Values Layout::read_row(Result& result, int first_column) const {
    Values row;
    row.reserve(table.fields.size());
    try {
        for (const Field& field : table.fields)
            row.push_back(result.read(first_column + int(row.size()), field.type));
    } catch (const BadValue& error) {
        // The failed value was not added, so the row's size is the place of the field at fault.
        throw_misfit(result, table.fields[row.size()].name, error);
    }
    return row;
}

void Layout::throw_misfit(Result& result, const QString& column, const BadValue& error) const {
    // Stays "?" when the result does not carry the record number.
    QString record = "?";
    for (int place = 0; place < result.size(); ++place) {
        if (result.name(place).compare(id_riadok.name(), Qt::CaseInsensitive) == 0)
            record = result.read(place, id_riadok.type()).text();
    }
    throw BadValue(QString("Tabuľka %1, stĺpec %2, záznam %3: %4 Nič sa z neho nezapísalo.")
                       .arg(name(), column, record, error.text()));
}

}  // namespace ravik

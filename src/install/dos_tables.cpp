/*
 * Holds a table in memory while the conversion reshapes it. Rows come from a DBF file through
 * read_dos or from a database through load, are changed in place, and go back through save, which
 * replaces the whole table. A row has one value per field, in the order of the fields, so a change
 * to the columns has to reach the rows as well. The functions after the class build on this: they
 * fill in a tree, part off duplicates and pour rows into an existing table.
 */
#include "install/dos_tables.h"

#include "install/structures.h"
#include "platform/core/text.h"
#include "platform/dbf/dbf.h"
#include "platform/store/inserter.h"
#include "platform/store/transaction.h"

#include <QHash>

namespace ravik {
namespace {

/// The text as Windows-1250 holds it, which is what the company's tables take.
Value in_working_page(const Value& value, Replaced& replaced) {
    if (!value.is(Value::Type::Text) || fits_1250(value.text()))
        return value;
    const QString text = value.text();
    // The characters that do not fit are reported one by one, before the round trip below turns
    // the text into what the code page can hold.
    for (qsizetype at = 0; at < text.size(); ++at) {
        if (!fits_1250(text.sliced(at, 1)))
            replaced.add(text.sliced(at, 1));
    }
    return decode(encode(text, CodePage::Windows1250).bytes, CodePage::Windows1250);
}

/// A byte that code page 895 gives no character stands for a control character; in text other than
/// the breaks and tabs of a memo it is damage, which is not carried into the company.
bool has_stray_control(const Value& value) {
    if (!value.is(Value::Type::Text))
        return false;
    return std::ranges::any_of(value.text(), [](QChar c) {
        return (c.unicode() < 0x20 || c.unicode() == 0x7F) && c != '\r' && c != '\n' && c != '\t';
    });
}

/// Lower-case names, so that a renamed column is found in any spelling.
Fields lowered(Fields fields) {
    // The reader's fields are lowered once here; add_column and rename lower the names they are
    // given.
    for (Field& field : fields)
        field.name = lower(field.name);
    return fields;
}

}  // namespace

WorkTable WorkTable::read_dos(const QString& path, Replaced& replaced) {
    DbfReader file(path, CodePage::Kamenicky);
    WorkTable table(lowered(file.fields()));
    qsizetype record = 0;
    while (const auto row = file.next()) {
        // Deleted records are counted too, so the number in the message is the record's place in
        // the file.
        ++record;
        if (row->deleted)
            continue;
        Values values;
        values.reserve(row->values.size());
        for (const Value& value : row->values) {
            // The check sees the value as it was read, before in_working_page changes it. One bad
            // value stops the reading of the whole file.
            if (has_stray_control(value)) {
                // values.size() is the index of the column at fault, because its value has not
                // been pushed yet.
                throw Damaged(QString("Súbor %1 má vo vete %2, v stĺpci %3, znak, ktorý kódová "
                                      "stránka 895 nepozná.")
                                  .arg(path)
                                  .arg(record)
                                  .arg(upper(table.fields_[values.size()].name)));
            }
            values.push_back(in_working_page(value, replaced));
        }
        table.rows_.push_back(std::move(values));
    }
    return table;
}

WorkTable WorkTable::load(Database& database, const QString& table) {
    if (!database.has_table(table))
        throw NotFound(
            QString("Tabuľka %1 sa v adresári %2 nenachádza.").arg(table, database.name()));
    Fields fields = database.structure(table).fields;
    WorkTable loaded(fields);
    const QStringList names = names_of(fields);
    // Ordering by the row id gives the rows a fixed order, on which numbering and "first row wins"
    // rules depend.
    database.each_row(Sql("SELECT " + quoted(names) + " FROM " + quoted(table) + " ORDER BY " +
                          quoted(id_riadok.name())),
                      [&](const Values& values) { loaded.rows_.push_back(values); });
    return loaded;
}

void WorkTable::save(Database& database, const QString& table) const {
    // Dropping, creating and filling share one transaction, and the inserter has to finish before
    // the commit.
    Transaction saving(database);
    if (database.has_table(table))
        database.drop_table(table);
    database.create_table({table, fields_});
    Inserter rows(database, table, names_of(fields_));
    for (const Values& row : rows_)
        rows.add(row);
    rows.finish();
    saving.commit();
}

bool WorkTable::has_text(QStringView column) const {
    const int at = index_of(fields_, column);
    // A missing column has the index -1 and answers false, without a throw.
    return at >= 0 && fields_[at].type.is_text();
}

int WorkTable::place(QStringView column) const {
    const int at = index_of(fields_, column);
    if (at < 0)
        throw NotFound(QString("Tabuľka nemá stĺpec %1.").arg(column));
    return at;
}

Decimal WorkTable::number(qsizetype row, QStringView column) const {
    const Value value = get(row, column);
    // Text and empty values count as zero, so sums need no test of their own.
    return value.is(Value::Type::Number) ? value.as<Decimal>() : Decimal();
}

QDate WorkTable::date(qsizetype row, QStringView column) const {
    const Value value = get(row, column);
    // An empty value becomes an invalid QDate, which callers can test with isValid().
    return value.is_empty() ? QDate() : value.as<QDate>();
}

void WorkTable::set(qsizetype row, QStringView column, const Value& value) {
    const int at = place(column);
    // The value is fitted to the field's type before it is stored, so what is read back may differ
    // from what was passed in.
    rows_[row][at] = fields_[at].fit(value);
}

void WorkTable::add_column(const Field& field) {
    // An existing column keeps its own type and values, even if `field` asks for another type.
    if (has(field.name))
        return;
    fields_.push_back({lower(field.name), field.type});
    for (Values& row : rows_)
        row.push_back(field.type.empty_value());
}

void WorkTable::rename(const QString& from, const QString& to) {
    // A missing column is passed over here, whereas change throws for one.
    if (const int at = index_of(fields_, from); at >= 0)
        fields_[at].name = lower(to);
}

void WorkTable::change(const QString& column, FieldType type) {
    const int at = place(column);
    // The new type must be in place first, since converted reads it from the field.
    fields_[at].type = type;
    for (Values& row : rows_)
        row[at] = converted(row[at], fields_[at]);
}

qsizetype WorkTable::add_row() {
    Values row;
    for (const Field& field : fields_)
        row.push_back(field.type.empty_value());
    rows_.push_back(std::move(row));
    return size() - 1;
}

// Columns are matched by name. Those that `other` lacks stay empty in the new rows, and those
// found only in `other` are left out.
void WorkTable::append(const WorkTable& other) {
    std::vector<std::pair<int, int>> pairs;  // Of a place here and there.
    for (int at = 0; at < std::ssize(fields_); ++at) {
        if (const int there = index_of(other.fields_, fields_[at].name); there >= 0)
            pairs.emplace_back(at, there);
    }
    for (const Values& from : other.rows_) {
        const qsizetype row = add_row();
        for (const auto& [at, there] : pairs)
            rows_[row][at] = converted(from[there], fields_[at]);
    }
}

void WorkTable::keep_rows(const std::function<bool(qsizetype)>& keep) {
    std::vector<Values> kept;
    for (qsizetype row = 0; row < size(); ++row) {
        // keep sees its row before it is moved away. Kept rows before it have already been moved
        // out, so a predicate may read its own row but not those.
        if (keep(row))
            kept.push_back(std::move(rows_[row]));
    }
    rows_ = std::move(kept);
}

void WorkTable::sort_by(const std::function<QString(qsizetype)>& key) {
    std::vector<std::pair<QString, qsizetype>> order;
    // The keys are all worked out before a row moves, so `key` may read the table freely.
    for (qsizetype row = 0; row < size(); ++row)
        order.emplace_back(key(row), row);
    std::ranges::stable_sort(order, {}, &std::pair<QString, qsizetype>::first);
    std::vector<Values> sorted;
    for (const auto& [_, row] : order)
        sorted.push_back(std::move(rows_[row]));
    rows_ = std::move(sorted);
}

void fill_tree(WorkTable& table, const QString& code_column) {
    table.sort_by([&](qsizetype row) { return table.text(row, code_column); });
    for (qsizetype row = 0; row < table.size(); ++row) {
        const QString code = table.text(row, code_column);
        // The parent is the code without its last character: "123" gives "12_", and "12 3" gives
        // "12_" too, as the blank left at the end is trimmed. A code of one character leaves just
        // "_", which becomes the root "0_".
        const QString parent = code.left(code.trimmed().size() - 1).trimmed() + "_";
        table.set(row, u"key", code.trimmed() + "_");
        table.set(row, u"parent", parent == "_" ? "0_" : parent);
    }
}

WorkTable take_duplicates(WorkTable& table, const QString& key) {
    WorkTable taken(table.fields());
    QSet<QString> seen;
    table.keep_rows([&](qsizetype row) {
        const QString value = table.get(row, key).text();
        if (!seen.contains(value)) {
            seen.insert(value);
            return true;
        }
        // The row is copied while keep_rows still holds it in place. The first row of a key stays,
        // and later ones go to `taken` in their order.
        taken.rows().push_back(table.rows()[row]);
        return false;
    });
    return taken;
}

void replace_rows(Database& target, const QString& table, const WorkTable& source) {
    const Table live = target.structure(table);
    Fields widened;
    QStringList columns;
    for (const Field& field : source.fields()) {
        const Field* own = live.find_field(field.name);
        // An empty name keeps `columns` in step with the source's fields where the table has no
        // such column.
        columns << (own ? own->name : QString());
        if (own && own->type.kind == Kind::Text && field.type.kind == Kind::Text &&
            field.type.width > own->type.width)
            widened.push_back({own->name, widest(own->type, field.type)});
    }
    // A file that shares no column with the table holds some other table's rows.
    if (std::ranges::all_of(columns, &QString::isEmpty)) {
        throw Damaged(
            QString("Údaje pre tabuľku %1 nemajú ani jeden z jej stĺpcov.").arg(upper(table)));
    }
    // Text columns are widened before the rows go in, so that longer texts fit. The check above
    // throws before the target is touched.
    if (!widened.empty())
        target.change_columns(table, widened);
    target.clear(table);
    // The structure is read again because the widening may have changed it.
    const Table fresh = target.structure(table);
    std::vector<std::pair<int, Field>> conversions;
    for (int at = 0; at < std::ssize(columns); ++at) {
        if (const Field* own = fresh.find_field(columns[at]);
            own && own->type.kind != source.fields()[at].type.kind)
            conversions.emplace_back(at, *own);
    }
    Inserter rows(target, table, names_of(source.fields()));
    // Each row is taken as a copy, so the conversions leave the source as it was.
    for (Values values : source.rows()) {
        for (const auto& [at, field] : conversions)
            values[at] = converted(values[at], field);
        rows.add(values);
    }
    rows.finish();
}

}  // namespace ravik

#include "install/table_import.h"

#include "platform/core/csv.h"
#include "platform/core/text.h"
#include "platform/dbf/dbf.h"
#include "platform/os/files.h"
#include "platform/store/cursor.h"
#include "platform/store/transaction.h"
#include "schema/creation.h"

#include <QFileInfo>

namespace ravik {
namespace {

/// Runs `step`, and puts the place in the file before the text of its failure.
template <class Step>
auto at(const QString& place, const Step& step) {
    try {
        return step();
    } catch (const Error& error) {
        throw BadValue(place + ": " + error.text());
    }
}

class Importer {
public:
    Importer(Database& database, const QString& table, QStringList secret_columns,
             const SecretKey& key)
        : rows_(database, table, {.buffering = Buffering::None}),
          secret_columns_(std::move(secret_columns)), key_(key) {}

    void read_csv(const QString& path);
    void read_dbf(const QString& path);
    qint64 count() const { return count_; }

private:
    Fields read_header(CsvReader& reader, const QString& name) const;
    void add(const QString& place, const Fields& columns, const Values& values);
    Value stored_form(const Field& field, const Value& value) const;

    Cursor rows_;
    QStringList secret_columns_;
    const SecretKey& key_;
    qint64 count_ = 0;
};

/// The lines of a file, each checked to be UTF-8, read a block at a time.
class Utf8Lines {
public:
    explicit Utf8Lines(const QString& path) : file_(path) {}

    std::optional<QString> next() {
        qsizetype end = rest_.indexOf('\n', start_);
        while (end < 0 && offset_ < file_.size()) {
            const QByteArray block = file_.read_at(offset_, block_size);
            if (block.isEmpty())
                break;
            offset_ += block.size();
            rest_.remove(0, std::exchange(start_, 0));
            rest_ += block;
            end = rest_.indexOf('\n', rest_.size() - block.size());
        }
        if (start_ == rest_.size())
            return std::nullopt;
        const qsizetype length = (end < 0 ? rest_.size() : end + 1) - start_;
        const QByteArrayView line = QByteArrayView(rest_).sliced(start_, length);
        start_ += length;
        if (!line.isValidUtf8())
            throw Damaged(QString("%1, riadok %2: Text nie je v kódovaní UTF-8.")
                              .arg(QFileInfo(file_.path()).fileName())
                              .arg(line_));
        ++line_;
        return QString::fromUtf8(line);
    }

private:
    static constexpr qint64 block_size = 64 * 1024;

    InputFile file_;
    qint64 offset_ = 0;
    QByteArray rest_;
    qsizetype start_ = 0;  ///< Of the next line in `rest_`.
    int line_ = 1;
};

Fields Importer::read_header(CsvReader& reader, const QString& name) const {
    const auto header = reader.next();
    if (!header)
        throw Damaged(QString("Súbor %1 nemá riadok s názvami stĺpcov.").arg(name));
    Fields columns;
    at(name + ", riadok " + QString::number(header->line), [&] {
        for (const QString& column : header->cells) {
            if (index_of(columns, column) >= 0)
                throw Damaged(QString("Stĺpec %1 je uvedený dvakrát.").arg(column));
            columns.push_back(rows_.structure().field(column));
        }
    });
    return columns;
}

void Importer::read_csv(const QString& path) {
    const QString name = QFileInfo(path).fileName();
    Utf8Lines lines(path);
    CsvReader reader([&] { return lines.next(); }, name);
    const Fields columns = read_header(reader, name);
    while (const auto record = reader.next()) {
        const QString place = name + ", riadok " + QString::number(record->line);
        if (record->cells.size() != std::ssize(columns))
            throw Damaged(place + QString(": Počet údajov je %1, počet stĺpcov %2.")
                                      .arg(record->cells.size())
                                      .arg(columns.size()));
        add(place, columns, {record->cells.begin(), record->cells.end()});
    }
}

void Importer::read_dbf(const QString& path) {
    const QString name = QFileInfo(path).fileName();
    DbfReader reader(path);
    Fields columns;
    std::vector<int> places;
    for (const Field& field : rows_.fields()) {
        if (const int place = index_of(reader.fields(), field.name); place >= 0) {
            columns.push_back(field);
            places.push_back(place);
        }
    }
    if (columns.empty())
        throw BadValue(QString("Súbor %1 nemá žiadny stĺpec tabuľky %2.").arg(name, rows_.alias()));

    for (qint64 number = 1; const auto row = reader.next(); ++number) {
        if (row->deleted)
            continue;
        Values values;
        for (const int place : places)
            values.push_back(row->values[place]);
        add(name + ", záznam " + QString::number(number), columns, values);
    }
}

void Importer::add(const QString& place, const Fields& columns, const Values& values) {
    std::vector<Cell> cells;
    for (const Field& field : columns) {
        const Value& value = values[cells.size()];
        cells.emplace_back(field.name, at(place + ", stĺpec " + field.name,
                                          [&] { return stored_form(field, value); }));
    }
    at(place, [&] { rows_.append(Record(std::move(cells))); });
    ++count_;
}

Value Importer::stored_form(const Field& field, const Value& value) const {
    if (value.is_null() || (!value.is(Value::Type::Text) && !field.type.is_text()))
        return field.fit(value);
    QString text = value.text();
    if (secret_columns_.contains(field.name) && !is_sealed(text))
        text = key_.seal(text);
    require_room(field, text);
    return field.parse(text);
}

}  // namespace

void require_room(const Field& field, const Value& value) {
    if (field.type.kind == Kind::Text && rtrim(value.text()).size() > field.type.width)
        throw BadValue(QString("Údaj %1 môže mať najviac %2 znakov.")
                           .arg(field.caption.isEmpty() ? field.name : field.caption)
                           .arg(field.type.width));
}

qint64 import_table(Database& database, const QString& table, const QString& path,
                    const SecretKey& key, const Catalogue& declared) {
    const TableDeclaration* declaration = declared.find_table(table);
    Transaction importing(database);
    if (declaration && !database.has_table(table))
        create_declared_table(database, *declaration);
    Importer importer(database, table, declaration ? declaration->secret_columns : QStringList(),
                      key);
    if (path.endsWith(".dbf", Qt::CaseInsensitive))
        importer.read_dbf(path);
    else
        importer.read_csv(path);
    importing.commit();
    return importer.count();
}

}  // namespace ravik

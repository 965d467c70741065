/*
 * Turns typed variables and arrays into a JSON file and back. Values that JSON holds exactly are
 * written plainly, and the others as an object with one member named after the type, which the
 * reader uses to restore it. The root holds "values" and, optionally, "arrays", where each array
 * is a list of rows and each row a list of cells. The parser reports a wrong shape as `BadValue`,
 * and `read_variables` turns that into `Damaged` with the file's path.
 */
#include "platform/os/saved_variables.h"

#include "platform/core/error.h"
#include "platform/core/text.h"
#include "platform/os/files.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace ravik {
namespace {

QJsonValue tagged(const char* tag, const QString& text) {
    return QJsonObject{{tag, text}};
}

QString moment_text(DateTime moment) {
    // Milliseconds are written only where there are some, always as three digits, which
    // `from_tagged` counts on.
    if (moment == moment.whole_seconds())
        return iso_text(moment);
    return iso_text(moment.date()) + ' ' + moment.time().toString("HH:mm:ss.zzz");
}

/// What JSON has no exact form for is a text under the name of its type: {"date": "2026-12-31"}.
QJsonValue to_json(const Value& value) {
    switch (value.type()) {
    case Value::Type::Null: return QJsonValue::Null;
    case Value::Type::Text: return value.as<QString>();
    case Value::Type::Logical: return value.as<bool>();
    case Value::Type::Date: return tagged("date", iso_text(value.as<QDate>()));
    case Value::Type::DateTime: return tagged("date_time", moment_text(value.as<DateTime>()));
    case Value::Type::Bytes: return tagged("bytes", value.as<QByteArray>().toBase64());
    case Value::Type::Number:
        const Decimal number = value.as<Decimal>();
        // Numbers come back through a double, which is exact for whole numbers up to 2^53, about 9
        // * 10^15; the bound stays below that. So 12 is written as 12, but 0.1, which has no exact
        // double, as {"number": "0.1"}.
        if (number.is_whole() && number.abs() < 1'000'000'000'000'000)
            return number.to_int64();
        return tagged("number", number.text());
    }
    Q_UNREACHABLE();
}

// An unknown tag or an unreadable date gives nothing, which `from_json` turns into `BadValue`.
std::optional<Value> from_tagged(const QString& tag, const QString& text) {
    if (tag == "number")
        return Decimal::parse(text);
    if (tag == "bytes") {
        // The strict decoding refuses a stray character, where the default would skip it and
        // return other bytes.
        const auto bytes = QByteArray::fromBase64Encoding(text.toLatin1(),
                                                          QByteArray::AbortOnBase64DecodingErrors);
        return bytes ? std::optional<Value>(*bytes) : std::nullopt;
    }
    const auto moment = parse_iso(text);
    if (moment && tag == "date")
        return moment->date();
    // The fraction is added to what `parse_iso` gives: a text ending in "12:30:15.250" adds 250
    // ms. Without a dot the section is empty and counts as 0.
    if (moment && tag == "date_time")
        return *moment + std::chrono::milliseconds(text.section('.', 1).left(3).toInt());
    return std::nullopt;
}

Value from_json(const QJsonValue& json) {
    if (json.isNull())
        return {};
    if (json.isString())
        return json.toString();
    if (json.isBool())
        return json.toBool();
    if (json.isDouble())
        return Decimal::from_double(json.toDouble());
    const QJsonObject object = json.toObject();
    // Only an object with exactly one member, and that a text, is a tagged value. {"date": 5}
    // falls through to the exception, as does a list.
    if (object.size() == 1 && object.begin()->isString()) {
        if (const auto value = from_tagged(object.begin().key(), object.begin()->toString()))
            return *value;
    }
    throw BadValue("Hodnota má neznámy tvar.");
}

QJsonArray array_in(const QJsonValue& json) {
    // `toArray` would turn any other type into an empty array, and damaged rows would vanish
    // without a word.
    if (!json.isArray())
        throw BadValue("Chýba zoznam.");
    return json.toArray();
}

SavedVariables parse_variables(const QByteArray& content) {
    // Content that is not JSON gives an empty object here, so it fails the next check for want of
    // "values".
    const QJsonObject root = QJsonDocument::fromJson(content).object();
    // "arrays" may be left out, but must be an object when it is there.
    if (!root["values"].isObject() || !(root["arrays"].isObject() || !root.contains("arrays")))
        throw BadValue("Neobsahuje uložené premenné.");
    SavedVariables variables;
    const QJsonObject values = root["values"].toObject();
    for (const QString& name : values.keys())
        variables.values.set(name, from_json(values[name]));
    const QJsonObject arrays = root["arrays"].toObject();
    for (const QString& name : arrays.keys()) {
        // Taking the reference creates the entry, so an array without rows is kept. Names that
        // differ only in case, such as "Items" and "ITEMS", have their rows gathered in one array.
        SavedVariables::Rows& rows = variables.arrays[lower(name)];
        for (const QJsonValue& row : array_in(arrays[name])) {
            // The row is added before its cells are read, so an empty row survives as well.
            rows.emplace_back();
            for (const QJsonValue& cell : array_in(row))
                rows.back().push_back(from_json(cell));
        }
    }
    return variables;
}

QJsonArray to_json(const SavedVariables::Rows& rows) {
    QJsonArray json;
    for (const Values& row : rows) {
        QJsonArray cells;
        for (const Value& cell : row)
            cells.append(to_json(cell));
        json.append(cells);
    }
    return json;
}

}  // namespace

SavedVariables read_variables(const QString& path) {
    try {
        // Only `BadValue` is translated here. A `FileError` from reading passes on unchanged, so a
        // missing file is not called damaged.
        return parse_variables(read_file(path));
    } catch (const BadValue& error) {
        throw Damaged(QString("Súbor %1 je poškodený. %2").arg(path, error.text()));
    }
}

SavedVariables read_variables_if_any(const QString& path) {
    return find_path(path) ? read_variables(path) : SavedVariables();
}

void write_variables(const QString& path, const SavedVariables& variables) {
    QJsonObject values;
    // `QJsonObject` keeps its keys sorted, so the order in which the names come does not show in
    // the file.
    for (const QString& name : variables.values.names())
        values[name] = to_json(*variables.values.find(name));
    QJsonObject arrays;
    // Lowered here too, so the file has lower-case names even if the map was filled with others.
    for (const auto& [name, rows] : variables.arrays.asKeyValueRange())
        arrays[lower(name)] = to_json(rows);
    // Saved variables hold the company's registers and the users' password hashes.
    AtomicFile file(path, AtomicFile::Access::OwnerAndGroup);
    file.write(QJsonDocument(QJsonObject{{"values", values}, {"arrays", arrays}}).toJson());
    file.commit();
}

}  // namespace ravik

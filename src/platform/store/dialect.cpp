/*
 * Writes the SQL that the engines have in common and reads the column descriptions of
 * INFORMATION_SCHEMA back into fields. An engine's own class overrides what it says differently
 * and can fall back on these versions. Methods that make sense only with a server throw here, so
 * that an engine without one can leave them alone.
 */
#include "platform/store/dialect.h"

#include "platform/core/text.h"

namespace ravik {
namespace {

[[noreturn]] void needs_a_server() {
    throw StoreError("Toto vie len databázový server.");
}

/// By the words of information_schema, on either server.
const std::pair<const char*, Kind> server_types[] = {
    {"numeric", Kind::Number},     {"decimal", Kind::Number},
    {"bigint", Kind::Number},      {"money", Kind::Number},
    {"float", Kind::Number},       {"double", Kind::Number},
    {"real", Kind::Number},        {"int", Kind::Integer},
    {"tinyint", Kind::Integer},    {"smallint", Kind::Logical},
    {"bit", Kind::Logical},        {"bool", Kind::Logical},
    {"datetime", Kind::DateTime},  {"smalldatetime", Kind::DateTime},
    {"timestamp", Kind::DateTime}, {"date", Kind::Date},
    {"bytea", Kind::Blob},         {"varbinary", Kind::Blob},
    {"image", Kind::Blob},
};

}  // namespace

QString delimited(const QString& name) {
    return '"' + QString(name).replace('"', "\"\"") + '"';
}

QString odbc_value(const QString& value) {
    const bool is_plain = !value.contains(';') && !value.contains('{') && !value.contains('}');
    // Inside braces only "}" needs doubling: p;w}d becomes {p;w}}d}.
    return is_plain ? value : '{' + QString(value).replace("}", "}}") + '}';
}

std::pair<QString, QString> split_server(const QString& server) {
    const QString port = server.section(':', -1);
    // Only a single colon with a positive number after it makes a port: "db:1433" splits into "db"
    // and "1433", while "db", "db:x" and an IPv6 address with its many colons come back whole.
    if (server.count(':') != 1 || port.toInt() <= 0)
        return {server, {}};
    return {server.section(':', 0, 0), port};
}

const Dialect& Dialect::of_driver(const QString& driver) {
    const bool is_postgres = driver.contains("postgres", Qt::CaseInsensitive) ||
                             driver.contains("psql", Qt::CaseInsensitive);
    return is_postgres ? postgres() : sql_server();
}

QString Dialect::connection_text(const ServerLogin&) const {
    needs_a_server();
}

Sql Dialect::set_patience(std::chrono::milliseconds) const {
    needs_a_server();
}

Failure Dialect::classify(const Diagnosis& diagnosis) const {
    // SQLSTATE class 08 is the standard's group of connection failures, such as 08S01. An engine
    // that knows its own error numbers tries those first and then comes here.
    return diagnosis.state.startsWith("08") ? Failure::Lost : Failure::Other;
}

QString Dialect::to_engine(const QString& statement) const {
    // The quotes are part of the search, so "keyword" stays as it is.
    return QString(statement).replace(QLatin1String("\"key\""), QLatin1String("\"key_\""));
}

QString Dialect::from_engine(const QString& column) const {
    return same_name(column, u"key_") ? "key" : lower(column);
}

Sql Dialect::limited(const Sql& select, int rows) const {
    // LIMIT goes last, after any ORDER BY, so the select must not end in a semicolon or in a LIMIT
    // of its own.
    return select + Sql(" LIMIT " + QString::number(rows));
}

QString Dialect::order_term(const QString& operand, bool descending, bool) const {
    // Empty dates are NULL and stay where the engine sorts them. An engine that sorts NULL highest
    // has to override this and heed the date flag.
    return descending ? operand + " DESC" : operand;
}

QString Dialect::insert_returning(const QString& table, const QStringList& columns) const {
    return QString("INSERT INTO %1 (%2) VALUES (%3) RETURNING \"id_riadok\"")
        .arg(quoted(table), quoted(columns), marks(columns.size()));
}

QString Dialect::literal(const Value& value) const {
    const auto text = [](QString content) { return '\'' + content.replace("'", "''") + '\''; };
    switch (value.type()) {
    case Value::Type::Null: return "NULL";
    case Value::Type::Text: return text(value.as<QString>());
    case Value::Type::Number:
    case Value::Type::Logical: return value.as<Decimal>().text();
    case Value::Type::Date: return text(iso_text(value.as<QDate>()));
    case Value::Type::DateTime: return text(iso_text(value.as<DateTime>()));
    case Value::Type::Bytes: return "X" + text(value.text());
    }
    Q_UNREACHABLE();
}

QString Dialect::column_definition(const Field& field) const {
    const QString definition = quoted(field.name) + ' ' + type_name(field.type);
    // Only dates may be NULL. For the rest, the default fills the columns that an INSERT leaves
    // out.
    return field.type.is_date()
               ? definition
               : definition + " DEFAULT " + literal(field.type.empty_value()) + " NOT NULL";
}

std::vector<Sql> Dialect::index_expressions(const QString& table, const QString& index,
                                            const QStringList& terms) const {
    // Each term gets parentheses of its own, as an expression needs them: UPPER(a) and b give
    // ((UPPER(a)), (b)).
    return {Sql("CREATE INDEX " + quoted(index) + " ON " + quoted(table) + " ((" +
                terms.join("), (") + "))")};
}

Sql Dialect::drop_index(const QString&, const QString& index) const {
    return Sql("DROP INDEX IF EXISTS " + quoted(index));
}

Sql Dialect::rename_table(const QString& from, const QString& to) const {
    return Sql("ALTER TABLE " + quoted(from) + " RENAME TO " + quoted(to));
}

Sql Dialect::list_columns(const QString& table) const {
    return {
        "SELECT COLUMN_NAME, DATA_TYPE, CHARACTER_MAXIMUM_LENGTH, NUMERIC_PRECISION, NUMERIC_SCALE "
        "FROM INFORMATION_SCHEMA.COLUMNS WHERE TABLE_SCHEMA = " +
            own_schema() + " AND TABLE_NAME = ? ORDER BY ORDINAL_POSITION",
        {table}};
}

Field Dialect::read_column(const Record& row) const {
    const QString name = from_engine(row.value_at(0).as<QString>());
    const QString type = row.value_at(1).as<QString>();
    const int length = row.value_at(2).as<int>();
    // The first prefix that fits wins, so "datetime" must stand before "date" in the table, or
    // DATETIME2 would be read as a plain date. Prefixes also catch longer names such as "double
    // precision".
    const auto known =
        std::ranges::find_if(server_types, [&](auto& t) { return type.startsWith(t.first); });
    // NVARCHAR(MAX) reports a length of -1 and NTEXT has no "char" in its name, so both become
    // memos, while NVARCHAR(40) becomes text of 40.
    if (known == std::end(server_types))
        return {name, length > 0 && type.contains("char") ? types::text(length) : types::memo};
    if (known->second != Kind::Number)
        return {name, {known->second}};
    // FLOAT reports no scale and gets a width of 17 with 6 decimals, while NUMERIC(12,2) keeps its
    // 12 and 2.
    return {name, row.value_at(4).is_null()
                      ? types::number(17, 6)
                      : types::number(row.value_at(3).as<int>(), row.value_at(4).as<int>())};
}

Sql Dialect::find_database(const QString&) const {
    needs_a_server();
}

std::vector<Sql> Dialect::create_database(const QString&) const {
    needs_a_server();
}

std::vector<Sql> Dialect::drop_database(const QString&) const {
    needs_a_server();
}

}  // namespace ravik

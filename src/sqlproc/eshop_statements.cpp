#include "sqlproc/eshop_statements.h"

#include "platform/core/text.h"
#include "platform/store/dialect.h"
#include "schema/stock.h"

namespace ravik::eshop {

QString column(const QString& alias, const QString& name) {
    return alias + '.' + quoted(name);
}

QString trimmed(const QString& expression) {
    return "LTRIM(RTRIM(" + expression + "))";
}

QString or_empty(const QString& expression) {
    return "COALESCE(" + expression + ", '')";
}

QString today() {
    return "CAST(CURRENT_TIMESTAMP AS DATE)";
}

QString same_key(const QString& one, const QString& other) {
    return trimmed(one) + " = " + trimmed(other);
}

Sql element_of(const QString& list, const QString& element) {
    // The element is bound, and what a pattern would make of it is escaped.
    QString pattern;
    for (const QChar c : element) {
        if (c == '!' || c == '%' || c == '_' || c == '[')
            pattern += '!';
        pattern += c;
    }
    return {"CONCAT(',', RTRIM(" + list + "), ',') LIKE ? ESCAPE '!'", {"%," + pattern + ",%"}};
}

Sql insert_select(const QString& remote, const Filled& filled, const Sql& rest) {
    QStringList columns;
    QStringList values;
    for (const auto& [name, value] : filled) {
        columns << quoted(name);
        values << value;
    }
    return Sql("INSERT INTO " + remote + " (" + columns.join(", ") + ") SELECT " +
               values.join(", ")) +
           rest;
}

Filled one_to_one(const QString& alias, const QStringList& columns) {
    Filled filled;
    for (const QString& name : columns)
        filled.emplace_back(name, column(alias, name));
    return filled;
}

Sql update_from_cards(const Database& company, const QString& remote, const Filled& assigned) {
    QStringList sets;
    for (const auto& [name, value] : assigned)
        sets << quoted(name) + " = " + value;
    const QString join = same_key(column("w", "skl_cislo"), column("d", "skl_cislo"));
    const QString cards = quoted(druh_skl::table);
    if (company.dialect().family() == Dialect::Family::SqlServer)
        return Sql("UPDATE w SET " + sets.join(", ") + " FROM " + remote + " AS w JOIN " + cards +
                   " AS d ON " + join);
    return Sql("UPDATE " + remote + " AS w SET " + sets.join(", ") + " FROM " + cards +
               " AS d WHERE " + join);
}

namespace {

bool is_card_column(Database& company, const QString& name) {
    return company.structure(druh_skl::table).find_field(lower(name)) != nullptr;
}

}  // namespace

std::optional<QString> stock_column(Database& company, const QString& warehouse) {
    const QString name = lower(QString(druh_skl::stav.name()) + warehouse.trimmed());
    if (!is_card_column(company, name))
        return std::nullopt;
    return name;
}

std::optional<QStringList> summed_stock_columns(Database& company, const QString& setting) {
    if (setting.trimmed().isEmpty())
        return std::nullopt;
    QStringList names;
    for (const QString& part : setting.split('+')) {
        const QString name = lower(part.trimmed());
        if (!is_card_column(company, name))
            return std::nullopt;
        names << name;
    }
    return names;
}

QString not_negative(const QString& expression, int width) {
    return QString("CAST(CASE WHEN %1 < 0 THEN 0 ELSE %1 END AS NUMERIC(%2, 3))")
        .arg(expression)
        .arg(width);
}

}  // namespace ravik::eshop

#pragma once

// Pieces of the statements that send the company's tables to its e-shop through the link. Each is
// written once for both engines of a company on a server; where they differ, the dialect decides.

#include "platform/store/database.h"

#include <utility>
#include <vector>

namespace ravik::eshop {

// Statements are put together from names and bound pieces.
inline Sql operator+(const QString& text, const Sql& more) {
    return Sql(text) + more;
}
inline Sql operator+(const Sql& sql, const QString& text) {
    return sql + Sql(text);
}
inline Sql operator+(const Sql& sql, const char* text) {
    return sql + Sql(text);
}

/// A column of `alias`, delimited: `d."skl_cislo"`.
QString column(const QString& alias, const QString& name);
/// `expression` without blanks on either side.
QString trimmed(const QString& expression);
/// `expression`, or the empty text for NULL.
QString or_empty(const QString& expression);
/// The server's date of today, without its time.
QString today();
/// The two key expressions compared trimmed.
QString same_key(const QString& one, const QString& other);
/// `element` is one of the comma-separated elements of the text `list`: the list begins with it
/// and a comma, holds it between two commas, ends with a comma and it, or equals it.
Sql element_of(const QString& list, const QString& element);

/// A remote column and the expression that fills it.
using Filled = std::vector<std::pair<QString, QString>>;
/// Inserts into `remote` the columns of `filled` from `rest`, which begins with " FROM".
Sql insert_select(const QString& remote, const Filled& filled, const Sql& rest);
/// The same columns, each filled by the source column of its name from `alias`.
Filled one_to_one(const QString& alias, const QStringList& columns);

/// Updates the rows of `remote` that have a card of the same `skl_cislo` in `druh_skl` (alias
/// `d`), setting each column of `assigned` to its expression over the card.
Sql update_from_cards(const Database& company, const QString& remote, const Filled& assigned);

/// "stav" and the trimmed warehouse, which is "stav" itself for no warehouse, when the cards have
/// such a column as the company's database has them now: warehouses differ by company.
std::optional<QString> stock_column(Database& company, const QString& warehouse);
/// The stock columns that `web_stavpole` names ("stav1+stav2"), when the setting is not empty
/// and each of them is a column of the cards; a setting with anything else is not used.
std::optional<QStringList> summed_stock_columns(Database& company, const QString& setting);
/// A stock expression over `d` that is never below 0, as a number of `width` and 3 decimals.
QString not_negative(const QString& expression, int width);

}  // namespace ravik::eshop

#pragma once

// Pieces of the statements that pass a company's tables between a head office and its branches.
// Both are company databases of the same layout; one of them is this side, the other is reached
// through the link. Selections are kept in work tables of this side's connection, so that what was
// chosen is what is copied and what is marked, even when rows arrive meanwhile.

#include "sqlproc/eshop_statements.h"

namespace ravik::centrala {

using eshop::Filled;
using eshop::operator+;

/// The columns of each table that a transfer copies, in their order.
extern const QStringList card_columns;  ///< Of the stock cards, without the last purchase price.
extern const QStringList group_columns;
extern const QStringList picture_group_columns;
extern const QStringList promotion_columns;
extern const QStringList promotion_price_columns;
extern const QStringList ean_columns;
extern const QStringList touch_key_columns;
extern const QStringList customer_columns;  ///< Of the partners, as the customers are replaced.
extern const QStringList partner_columns;   ///< Of the partners, as the missing ones are added.
extern const QStringList document_columns;
extern const QStringList line_columns;
extern const QStringList price_line_columns;
extern const QStringList image_columns;
extern const QStringList book_columns;
extern const QStringList book_image_columns;
extern const QStringList journal_columns;
extern const QStringList vat_columns;
extern const QStringList issued_invoice_columns;
extern const QStringList received_invoice_columns;
extern const QStringList order_columns;
extern const QStringList order_line_columns;

/// A work table of this side's connection, by its plain name.
class WorkTable {
public:
    WorkTable(const Database& company, const QString& name);

    /// The name in a statement: "#name" on SQL Server.
    const QString& name() const { return name_; }
    /// Drops it when it is there.
    Sql drop() const;
    /// Fills it anew with `select`, which begins with "SELECT " and holds " FROM ".
    std::vector<Sql> fill(const Sql& select) const;
    /// "IN (SELECT key FROM it)" for `expression`.
    QString holds(const QString& expression, const QString& key) const;

private:
    bool sql_server_;
    QString name_;
};

/// A SELECT of `filled` from `rest`, which begins with " FROM".
Sql select(const Filled& filled, const Sql& rest);
/// The rows of `alias` whose `key` the table `target` lacks.
QString lacking(const QString& alias, const QString& target, const QString& key);
/// Copies the columns of `columns` from `from` (alias `s`) into `to`; `changed` fills some of
/// them otherwise.
Sql copy(const QString& to, const QString& from, const QStringList& columns,
         const Filled& changed = {}, const Sql& condition = {});
/// Sets each column of `assigned` on the rows of `target` (alias `t`) that have a row of the same
/// `key` in `source` (alias `s`) for which `condition` holds.
Sql update_from(const Database& company, const QString& target, const QString& source,
                const QString& key, const Filled& assigned, const Sql& condition = {});
/// Removes from `table` the rows whose `column` names a document of the work table that
/// `headers` lacks: what a run without a transaction that failed or was cut off left of them.
/// With `row_key`, only the rows whose `row_key` a row of those documents in `source` has, so
/// that rows of the target's own that came without their document stay.
Sql remove_unfinished(const QString& table, const QString& column, const WorkTable& documents,
                      const QString& key, const QString& headers, const QString& source = {},
                      const QString& row_key = {});
/// `columns`, each taken from the same column of `alias`.
Filled same(const QString& alias, const QStringList& columns);

}  // namespace ravik::centrala

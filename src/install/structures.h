#pragma once

// Bringing a table that holds data to a declared structure. No column is dropped or narrowed.

#include "platform/store/database.h"
#include "schema/catalogue.h"

namespace ravik {

/// `fresh`, but no narrower than an `own` of the same kind, in whole places and in decimals.
FieldType widest(FieldType fresh, FieldType own);

/// Gives `fresh` the greater widths of `own`, and the columns that only `own` has.
void take_over_columns(Table& fresh, const Table& own);

/// The structure check of one table, all or nothing: adds and alters columns, or creates the table
/// with its starting rows. The tags of an existing table stay as they are.
void konstrutable(Database& database, const TableDeclaration& fresh);

/// The declarations of the company's database: of the modules with these letters and those that
/// all share, or all of them when there is no letter.
std::vector<TableDeclaration> company_tables(const Catalogue& declared,
                                             const QString& letters = {});

/// Gives a company's `dabacis` a row for each declared table. Its own rows keep their settings and
/// last numbers, and those of tables that are not declared stay, at the end.
void complete_dabacis(Database& database, const Catalogue& declared);

}  // namespace ravik

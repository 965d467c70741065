#pragma once

#include "platform/store/database.h"
#include "schema/catalogue.h"

namespace ravik {

/// Creates the table with its starting rows, all or nothing. False, and nothing changed, when the
/// database has it already or somebody else creates it at the same moment.
bool create_declared_table(Database& database, const TableDeclaration& declared);
/// Every declared table of that home that the database lacks, in one transaction.
void create_declared_tables(Database& database, Home home);

}  // namespace ravik

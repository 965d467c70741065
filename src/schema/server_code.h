#pragma once

// The server routines that the company's database is expected to hold, created outside this
// program where the suite runs on SQL Server.

#include "platform/store/database.h"

namespace ravik {

/// Creates, or replaces, our least forms of those routines in the company's database on
/// PostgreSQL; on the other engines it does nothing.
void create_server_code(Database& company);

/// `expression` without Slovak diacritics, by the company's server function.
QString without_diacritics(const Database& company, const QString& expression);

}  // namespace ravik

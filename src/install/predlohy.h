#pragma once

// Templates: what a folder needs besides a company's business tables.

#include "platform/store/database.h"
#include "schema/catalogue.h"

namespace ravik {

/// Creates the missing tables of that home in a folder's database, and completes the others.
/// Settings files need no template, since a missing one means the declared defaults.
void predlohy(Database& database, Home home, const Catalogue& declared = catalogue());

}  // namespace ravik

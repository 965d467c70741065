#pragma once

// The tables of an e-shop's own database, which the exchange fills through the link. The e-shop
// makes them; the company's program only writes their rows.

#include "platform/store/database.h"

namespace ravik {

/// The retail and the wholesale e-shop share table names, not columns.
enum class EshopKind { Retail, Wholesale };

/// The tables of that kind of e-shop, as it makes them.
const std::vector<Table>& eshop_tables(EshopKind kind);

/// Makes them in `database` as plain tables, without the store's record numbers, the way the
/// e-shop has them: only what the exchange sends fills a row.
void create_eshop_tables(Database& database, EshopKind kind);

}  // namespace ravik

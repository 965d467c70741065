#include "install/predlohy.h"

#include "install/structures.h"
#include "platform/store/transaction.h"

namespace ravik {

void predlohy(Database& database, Home home, const Catalogue& declared) {
    Transaction creating(database);
    for (const TableDeclaration& table : declared.tables) {
        if (table.home == home)
            konstrutable(database, table);
    }
    creating.commit();
}

}  // namespace ravik

#include "install/predlohy.h"

#include "frame/opendbf.h"
#include "install/structures.h"

namespace ravik {

void predlohy(Database& database, Home home, const Catalogue& declared) {
    Transaction creating(database);
    for (const TableDeclaration& table : declared.tables) {
        if (table.home == home)
            konstrutable(database, table);
    }
    creating.commit();
}

Cursor& predlohy(const Context& context, const QString& table) {
    return rvtabini(context, table);
}

}  // namespace ravik

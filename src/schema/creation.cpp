#include "schema/creation.h"

#include "platform/store/transaction.h"
#include "schema/server_code.h"

namespace ravik {

bool create_declared_table(Database& database, const TableDeclaration& declared) {
    const QString& name = declared.structure.name;
    if (database.has_table(name))
        return false;
    try {
        Transaction creating{database};
        database.create_table(declared.structure);
        for (const Record& row : declared.starting_rows)
            database.insert(name, row);
        creating.commit();
        return true;
    } catch (const StoreError&) {
        if (database.has_table(name))
            return false;
        throw;
    }
}

void create_declared_tables(Database& database, Home home) {
    Transaction creating{database};
    for (const TableDeclaration& declared : catalogue().tables)
        if (declared.home == home)
            create_declared_table(database, declared);
    if (home == Home::Company && database.is_server())
        create_server_code(database);
    creating.commit();
}

}  // namespace ravik

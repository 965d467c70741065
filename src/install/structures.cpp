/*
 * Brings existing tables up to their declarations by adding columns and widening them, and creates
 * those that are missing. The same width rule serves both ways: for altering a table to suit a
 * declaration, and for enlarging a declaration to suit a table. Changes to a database run in a
 * transaction that is committed only after the last step.
 */
#include "install/structures.h"

#include "platform/core/text.h"
#include "platform/store/transaction.h"
#include "schema/creation.h"
#include "schema/table_lists.h"

namespace ravik {
namespace {

int whole_places(FieldType type) {
    // The width includes the decimal point: width 8 with 2 decimals leaves 5 whole places.
    return type.width - (type.decimals > 0 ? type.decimals + 1 : 0);
}

void complete_columns(Database& database, const Table& fresh) {
    const Table own = database.structure(fresh.name);
    Fields altered;
    for (const Field& field : fresh.fields) {
        const Field* old = own.find_field(field.name);
        if (!old)
            database.add_column(fresh.name, field);
        else if (const FieldType type = widest(field.type, old->type); type != old->type)
            altered.push_back({field.name, type});
    }
    if (!altered.empty())
        database.change_columns(fresh.name, altered);
    database.make_searchable(fresh.name, fresh.searched);
}

}  // namespace

FieldType widest(FieldType fresh, FieldType own) {
    // Widths of different kinds cannot be compared, so the declared type is taken as it is.
    if (fresh.kind != own.kind)
        return fresh;
    const int decimals = std::max(fresh.decimals, own.decimals);
    // Whole places and decimals are compared apart. Width 8 with 2 decimals against width 7 with
    // none gives 7 whole places and 2 decimals, so width 10; the greater width, 8, would cut whole
    // places.
    const int whole = std::max(whole_places(fresh), whole_places(own));
    return {fresh.kind, whole + (decimals > 0 ? decimals + 1 : 0), decimals};
}

void take_over_columns(Table& fresh, const Table& own) {
    for (const Field& field : own.fields) {
        if (const int place = index_of(fresh.fields, field.name); place < 0)
            fresh.fields.push_back(field);
        else
            fresh.fields[place].type = widest(fresh.fields[place].type, field.type);
    }
}

void konstrutable(Database& database, const TableDeclaration& fresh) {
    Transaction checking(database);
    if (database.has_table(fresh.structure.name))
        complete_columns(database, fresh.structure);
    else
        create_declared_table(database, fresh);
    checking.commit();
}

std::vector<TableDeclaration> company_tables(const Catalogue& declared, const QString& letters) {
    std::vector<TableDeclaration> tables;
    for (const TableDeclaration& table : declared.tables) {
        // The value of a module is its letter, which is why it can be looked up in `letters`.
        const bool is_covered = letters.isEmpty() || table.module == Module::Shared ||
                                letters.contains(static_cast<char>(table.module));
        if (table.home == Home::Company && is_covered)
            tables.push_back(table);
    }
    return tables;
}

void complete_dabacis(Database& database, const Catalogue& declared) {
    Transaction completing(database);
    Records own = database.select(dabacis::table);
    Records rows = declared.find_table(dabacis::table)->starting_rows;
    bool is_complete = true;
    for (Record& row : rows) {
        const auto found = std::ranges::find_if(own, [&](const Record& other) {
            return same_name(other.get(dabacis::alias), row.get(dabacis::alias));
        });
        if (found == own.end()) {
            is_complete = false;
            continue;
        }
        // The alias and `databaza` are to come from the declaration, so they are removed before
        // the row's own values are merged over it.
        found->remove(dabacis::alias);
        found->remove(dabacis::databaza);
        row.merge(*found);
        // What remains in `own` after the loop are the rows without a declaration, which are
        // appended below.
        own.erase(found);
    }
    // Until here only copies in memory have changed, so a complete table is left untouched.
    if (is_complete)
        return;

    // Written anew, since the order counts: a row is looked up by the beginning of its alias.
    rows.insert(rows.end(), own.begin(), own.end());
    database.erase(dabacis::table);
    for (Record& row : rows) {
        // Merged and appended rows still carry the number of the record just erased.
        row.remove(id_riadok);
        database.insert(dabacis::table, row);
    }
    completing.commit();
}

}  // namespace ravik

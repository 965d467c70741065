/*
 * Keeps document numbers that are held or released as rows of one table. The constructor picks the
 * database and brings the table up to date; the other methods then work on it directly. A row is
 * found again by the values it was stored with, not by its id alone. No method here takes `lock`
 * for itself, so a caller holds it across a search and the change that follows.
 */
#include "data/reservations.h"

#include "data/aliases.h"
#include "frame/startapp.h"
#include "schema/creation.h"
#include "schema/records.h"

namespace ravik {

using namespace autcisl;

namespace {

// A server is used only when it already has the table; otherwise the folder database serves, and
// the constructor creates the table there.
Database& home_of_table(const Context& context) {
    Database& company = context.database();
    return company.is_server() && company.has_table(table) ? company
                                                           : context.oapp.folder_database();
}

// A kind is cut to the column's width: with a width of 4, "ABCDEF" is looked up as "ABCD".
Sql of_kind(const QString& kind) {
    return typobratu.equals_trimmed(kind.trimmed().left(typobratu.type().width));
}

// `blok` is left out because `set_held` changes it in the table but not in the caller's record.
// Each missing cell loosens the match, so pass a whole row.
Sql is_same(const Record& reservation) {
    Sql same;
    for (const Cell& cell : reservation.cells()) {
        if (cell.key != blok.key() && cell.key != datcas.key())
            same = same && compare(quoted(cell.name()), Comparison::Equal, cell.value);
    }
    return same;
}

}  // namespace

Reservations::Reservations(const Context& context)
    : database_(home_of_table(context)), clock_(context.clock) {
    create_declared_table(database_, *catalogue().find_table(table));
    upgrade();
}

void Reservations::upgrade() const {
    for (const Field& added : Fields{datcas, oth}) {
        if (database_.structure(table).find_field(added.name))
            continue;
        try {
            const ExclusiveUse alone(database_, table);
            database_.add_column(table, added);
        } catch (const StoreError&) {
            // Somebody has the table open. It serves as it is, and the next form tries again.
        }
    }
}

NamedLock Reservations::lock() const {
    return NamedLock(database_, table);
}

void Reservations::expire(std::chrono::seconds age) const {
    // With an age of 3600 seconds at 10:00, rows from before 09:00 go.
    const Sql is_old = datcas < clock_.now() - age;
    // Asking first spares every form that opens a wait for the write lock.
    if (holds(database_.structure(table), datcas) && database_.exists(table, is_old))
        database_.erase(table, is_old);
}

Records Reservations::released(const QString& kind) const {
    return database_.select(table, of_kind(kind) && blok == false);
}

std::optional<Record> Reservations::latest_held(const QString& kind) const {
    return database_.select_first(table, of_kind(kind) && blok == true, "primcislo DESC");
}

/// A number that was cut could not be counted on from.
void Reservations::make_room_for(const Record& numbers) const {
    const Table structure = database_.structure(table);
    for (const Cell& number : numbers.cells()) {
        const Field* column = structure.find_field(number.name());
        const int length = static_cast<int>(number.value.as<QString>().size());
        if (column && length > column->type.width)
            database_.change_columns(table, {{column->name, types::text(length)}});
    }
}

Record Reservations::reserve(const QString& kind, Record row) const {
    make_room_for(row);
    // The id counts on over all kinds: after 7 comes 8, and an empty table starts at 1. Reading
    // and inserting are separate steps, so without `lock` two workstations could take the same id.
    const auto highest = database_.select_first(table, {}, "primcislo DESC");
    row.merge({{typobratu, kind.trimmed()},
               {blok, true},
               {primcislo, highest ? highest->get(primcislo) + 1 : 1},
               {datcas, clock_.now()}});
    const Table structure = database_.structure(table);
    if (!holds(structure, datcas))
        row.remove(datcas);
    if (!holds(structure, oth))
        row.remove(oth);
    const qint64 record = database_.insert(table, row);
    // Read back, the row has its values as stored, which `is_same` compares later.
    return database_.select_first(table, id_riadok == record).value_or(row);
}

void Reservations::set_held(const Record& reservation, bool held) const {
    database_.update(table, {{blok, held}}, is_same(reservation));
}

void Reservations::erase(const Record& reservation) const {
    database_.erase(table, is_same(reservation));
}

}  // namespace ravik

// The part of `Zalohy` that restores and imports.

#include "backup/backup_table.h"
#include "backup/folders.h"
#include "backup/marker.h"
#include "backup/merge.h"
#include "backup/run_lock.h"
#include "backup/zalohy.h"
#include "frame/error_handling.h"
#include "frame/messages.h"
#include "frame/opendbf.h"
#include "frame/startapp.h"
#include "install/structures.h"
#include "platform/archive/cab.h"
#include "platform/core/text.h"
#include "platform/os/files.h"
#include "platform/store/inserter.h"
#include "platform/store/locks.h"

#include <list>

namespace ravik {
namespace {

// Brings a backup back into the live tables, by replacing, adding or merging. `obnovadat` locks
// and checks the backup, `fetch` brings it into a folder, and `restore_from` unpacks it and runs
// `pridajdata` once for each pass. That method asks all its questions first and then lets
// `bring_in` write within transactions. `cadrzaloha` moves along the way and at each step names
// the folder that the tables are read from, while `collisions_` carries the answers from the
// asking to the merge.
int count_passes(const std::optional<QString>& variants) {
    // Each mark found adds one pass: `2p` gives 2, and a text with none of them gives 0, so no
    // table is brought in. Without a value there is one pass.
    return variants
               ? variants->contains('2') + variants->contains('p') + variants->contains("vydaj")
               : 1;
}

/// Gives the live table the backup's further columns and widths, so that no value is lost.
void make_room(Database& database, const QString& table, const Fields& backup) {
    const Table live = database.structure(table);
    Fields widened;
    // A live column of width 10 against 20 in the backup becomes 20; one that is already wide
    // enough is left alone. Columns that only the live table has are not touched.
    for (const Field& field : backup) {
        const Field* own = live.find_field(field.name);
        if (!own)
            database.add_column(table, field);
        else if (const FieldType type = widest(own->type, field.type); type != own->type)
            widened.push_back({field.name, type});
    }
    if (!widened.empty())
        database.change_columns(table, widened);
}

// Clears the way for an exchange: the lines that the live table holds for each incoming order go,
// and the backup's lines then take their place.
void remove_lines_of_incoming_orders(Database& database, const QString& table,
                                     BackupTable& backup) {
    const Field order = database.structure(table).field("id_obj");
    const int place = index_of(backup.fields(), order.name);
    QSet<QString> seen;
    // When the backup has no `id_obj`, `place` is negative, the loop never starts and nothing is
    // removed.
    while (const auto row = place < 0 ? std::nullopt : backup.next()) {
        // An order with five lines is removed once, at the first of them.
        if (const QString number = row->at(place).text(); !seen.contains(number))
            remove_rows(database, table, holds_key(order, *seen.insert(number)));
    }
    // The reading above used up the rows, and `append_to` needs them from the start.
    backup.rewind();
}

}  // namespace

bool Zalohy::obnovadat(const std::optional<QString>& variants) {
    lzaloha = false;
    // Mail and server transfers count as received, which spares them the checks of a local folder
    // below. `fetch` takes the flag back for a database server.
    lakoftp |= lemail || lsql;

    // `attempt` alone would report success after the early return below, where the marker check
    // has failed. `done` stays false there.
    bool done = false;
    return attempt([&] {
               // Before the folder is settled: a backup that is being swapped in is the other
               // run's to finish.
               const BackupRunLock alone(context_, lftp || lsql ? QString() : cadrzaloha, true);
               cpadr = resolve_path(diskette_path(cadrzaloha), Marker::file_name);
               if (lulozdroj && !cadrsave.isEmpty())
                   make_folder(cadrsave);
               if (!ldos && !lftp && !lsql && !lakoftp)
                   settle_backup_folder();
               if (!ldos && !lftp && !lakoftp && !lzakkontzal && !kontrolazalohy(true))
                   return;
               fetch();
               // Must follow `fetch`, which may have moved `cadrzaloha`. Archives are looked for
               // here even after `cadrzaloha` has moved on to the unpacked tables.
               cadrdirpak = cadrzaloha;
               const int passes = count_passes(variants);
               // With no archive received, the result of the previous restore stands.
               const std::optional<bool> restored =
                   lakoftp ? restore_received(passes) : restore_from({}, passes);
               done = lretval = restored.value_or(lretval);
           }) &&
           done;
}

/// Brings the backup from its medium into a folder, which becomes `cadrzaloha`.
void Zalohy::fetch() {
    ldisketa = is_diskette(cadrzaloha);
    if (ldisketa && !ldos) {
        // The diskettes are gathered in the working folder, and the restore goes on from there.
        media->prevoddiskiet(*this);
        cadrzaloha = cadrrozpak;
    }
    if (lftp) {
        media->vyberzftp(*this);
        cadrzaloha = cadrftpin;
        lakoftp = true;
    }
    if (lsql) {
        // The working folder is cleared before the tables arrive, so that leftovers do not pass
        // for part of the backup.
        vymazodzal();
        cadrzaloha = cadrrozpak;
        media->vyberzsql(*this);
        // The server delivers plain tables, so there is no archive to look for or unpack.
        lakoftp = lcipak = false;
    }
}

// Restores each archive in turn and goes on after a failed one; the result is true only if all
// succeeded. Nothing is returned when there was no archive.
std::optional<bool> Zalohy::restore_received(int passes) {
    const auto archives = cab_archives(list_files(cadrdirpak, "*.cab"));
    if (archives.empty())
        return std::nullopt;
    bool all_restored = true;
    for (const QStringList& volumes : archives) {
        const bool restored = restore_from(QFileInfo(volumes.front()).fileName(), passes);
        all_restored &= restored;
        // For a download, or when `lmazftpin` is off, a restored volume is deleted and a failed
        // one is moved to `cadrsave`. Otherwise the volumes stay where they are, whatever the
        // outcome.
        for (const QString& volume : volumes) {
            // A failed archive may be the only copy, and the next download would delete it too.
            // One that this restore fetched holds every table in clear, so it goes once read.
            if (!restored && (!lmazftpin || lftp))
                move_file(volume, make_folder(cadrsave) + '/' + QFileInfo(volume).fileName());
            else if (!lmazftpin || lftp)
                remove_file(volume);
        }
    }
    return all_restored;
}

bool Zalohy::restore_from(const QString& archive, int passes) {
    if (lcipak) {
        if (!rozpakcab(archive))
            return false;
        // From here on the tables are read from the unpacked files. `cadrdirpak` still names the
        // archives' folder, so the next one can be found.
        cadrzaloha = cadrrozpak;
    }
    // The conversion takes the place of the passes and of the settings files.
    if (lciobnovados)
        return attempt([&] { media->convdoswin(*this); });
    bool restored = true;
    // A failed pass does not stop the later ones, but it makes the result false and keeps the
    // settings files from being replaced.
    while (!llenrozpak && passes-- > 0)
        restored &= pridajdata();
    if (restored && lzalohaini && !llenrozpak && !limport && !lvymena)
        restored = attempt([&] { ini_import(); });
    return restored;
}

/// The company's own settings files are replaced only once its tables have been.
void Zalohy::ini_import() {
    for (const QString& name : listed_settings_files()) {
        // A settings file that the backup lacks leaves the company's own as it is.
        if (const auto file = find_path(cadrzaloha, name))
            copy_file(*file, path_inside(cadrdata, name));
    }
}

// A table chosen here that has no `kluc` is neither merged nor added: `bring_in` passes it over.
bool Zalohy::is_merged(const ListedTable& table) const {
    return llenaktual || (table.aktual && (laktual || limport));
}

// One pass over the list of tables. Every refusal before `bring_in` leaves the live data
// unwritten.
bool Zalohy::pridajdata() {
    if (!attempt([&] { vytvorzoznamdbf(); }))
        return false;
    std::erase_if(datalist, std::mem_fn(&ListedTable::neobnov));
    const ProgressScope progress(context_.progress, "Obnova údajov zo zálohy",
                                 std::ssize(datalist));

    const bool is_plain_restore = !limport && !lvymena;
    std::list<ExclusiveUse> held;
    const auto refuse = [&](const QString& reason) {
        rvmessagebox(context_, reason, Icon::Warning, "Obnova údajov zo zálohy");
        return false;
    };
    try {
        for (const ListedTable& table : datalist) {
            // A plain restore holds every existing table for itself until the method ends. A
            // missing one cannot be held and is made later. Imports and exchanges take no such
            // hold.
            if (is_plain_restore && table_exists(context_, table.alias))
                held.emplace_back(database_of(context_, table.alias), table.alias);
        }
    } catch (const InUse&) {
        return refuse("S údajmi pracujú iní používatelia, obnova nie je možná...");
    } catch (const Error& error) {
        return refuse(error.text() + ", obnova nie je možná...");
    }

    const auto adapt_dos_tables = [&] {
        // The comparison of change stamps is switched off for this data, before any merge is asked
        // or run.
        lkontrolaverzie = false;
        for (const ListedTable& table : datalist)
            media->dos_zmenstru(*this, table_file(cadrzaloha, table.file_name()));
    };
    if (ldos && !attempt(adapt_dos_tables))
        return false;

    std::vector<ListedTable> replaced;
    std::vector<ListedTable> added;
    // Only a plain restore replaces, and even there a merged table goes to the others. In an
    // import or exchange `replaced` stays empty.
    for (const ListedTable& table : datalist)
        (is_plain_restore && !is_merged(table) ? replaced : added).push_back(table);
    // What a merge must ask is asked before anything is written. Then every table comes in within
    // one transaction, so that a kill leaves the company as it was before or as the backup made it.
    collisions_.clear();
    // `table_aktual` is called here only to ask and to keep the answers; an error ends the pass.
    for (const ListedTable& table : added) {
        if (is_merged(table) && !table.kluc.isEmpty() && Merge::asks(*this, table) &&
            !attempt([&] { table_aktual(table, true); }))
            return false;
    }
    bool all_taken = false;
    QStringList refusals;
    if (!attempt([&] { all_taken = bring_in(replaced, added, refusals); }))
        return false;
    // Shown only after `bring_in` has ended, so no transaction stays open while a message waits.
    for (const QString& refusal : refusals) {
        log_error(context_.oapp, refusal);
        rvmessagebox(context_, refusal, Icon::Stop, "Obnova údajov zo zálohy");
    }
    return all_taken;
}

/// Replaces the first tables and adds or merges the others, in one transaction of each database.
/// A table that is added or merged may be refused alone: its rows stay as they were, and the
/// reason goes to `refusals`. False when anything was refused.
bool Zalohy::bring_in(const std::vector<ListedTable>& replaced,
                      const std::vector<ListedTable>& added, QStringList& refusals) {
    std::map<Database*, Transaction> whole;
    whole.try_emplace(&context_.database(), context_.database());
    if (!replaced.empty())
        replace_tables(replaced);
    bool all_taken = true;
    for (const ListedTable& table : added) {
        context_.progress.advance(table.alias);
        try {
            Database& database = database_of(context_, table.alias);
            whole.try_emplace(&database, database);
            // An inner transaction for each table, so that an error undoes that table and the
            // others go on.
            Transaction alone(database);
            QString refused;
            // An import reads the file that the list names for the table, an exchange the one
            // called like the live table.
            if (!is_merged(table))
                table_append(table, limport ? table.file_name() : table.alias);
            else if (!table.kluc.isEmpty())
                refused = table_aktual(table);
            alone.commit();
            if (!refused.isEmpty())
                refusals << refused;
            all_taken &= refused.isEmpty();
        } catch (const LostConnection&) {
            // Without its connection the transaction cannot go on, so this error must not pass for
            // the refusal of one table.
            throw;
        } catch (const Told&) {
            // Counts as a refusal but adds no text, so no further message is shown for it.
            all_taken = false;
        } catch (const Error& error) {
            refusals << error.text();
            all_taken = false;
        }
    }
    // Reached only when every table has been tried; an error thrown earlier leaves the
    // transactions uncommitted.
    for (auto& [database, transaction] : whole)
        transaction.commit();
    return all_taken;
}

/// Nothing when the backup does not hold that table.
std::optional<BackupTable> Zalohy::open_backup(const QString& name) {
    const QString path = table_file(cadrzaloha, name);
    return file_exists(path) ? std::optional(BackupTable(path)) : std::nullopt;
}

/// Empties a live table, which is made when it is missing, to take the backup's rows.
void Zalohy::table_pack(Database& database, const QString& table, const BackupTable& backup) {
    context_.workspace.close(table);
    if (!database.has_table(table)) {
        // A missing table takes the declared structure if there is one, and otherwise that of the
        // backup.
        const TableDeclaration* declared = catalogue().find_table(table);
        database.create_table(declared ? declared->structure : Table{table, backup.fields()});
    }
    database.clear(table);
    // Comes after the clearing, so columns are changed on an empty table, and before the rows,
    // which may need the room.
    make_room(database, table, backup.fields());
}

void Zalohy::replace_tables(const std::vector<ListedTable>& tables) {
    std::map<Database*, Transaction> restoring;
    for (const ListedTable& table : tables) {
        context_.progress.advance(table.alias);
        table_append_before(table_file(cadrzaloha, table.alias, ""));
        auto backup = open_backup(table.alias);
        // A table that the backup lacks keeps its live rows.
        if (!backup)
            continue;
        backup->adapt_payroll(table.alias);
        // A table that does not exist yet belongs to no database, so it is made in the main one.
        Database& database = table_exists(context_, table.alias)
                                 ? database_of(context_, table.alias)
                                 : context_.database();
        restoring.try_emplace(&database, database);
        try {
            table_pack(database, table.alias, *backup);
            // The indexes are set aside while the rows come in and are rebuilt once after the
            // last.
            IndexesAside emptied(database, table.alias);
            backup->append_to(database, table.alias, [&] { context_.progress.advance(0); });
            emptied.rebuild();
        } catch (const Error& error) {
            // One failed table ends the whole replacement; the new text adds which table it was.
            throw Error(QString("Tabuľka %1 sa nedá obnoviť, údaje ostali nezmenené. %2")
                            .arg(table.alias, error.text()));
        }
    }
    // A folder without any table is reported as an error, since it would otherwise look like a
    // successful restore of nothing.
    if (restoring.empty() && list_files(cadrzaloha, "*.dbf").isEmpty())
        throw FileError(QString("V adresári %1 nie je žiadna tabuľka.").arg(cadrzaloha));
    for (auto& [database, transaction] : restoring)
        transaction.commit();
}

void Zalohy::table_append(const ListedTable& table, const QString& name) {
    table_append_before(table_file(cadrzaloha, name, ""));
    auto backup = open_backup(name);
    if (!backup)
        return;
    Database& database = database_of(context_, table.alias);
    // Removing the old order lines and adding the new ones belong together: a failure between them
    // must not leave an order without lines.
    Transaction appending(database);
    if (lvymena && table.alias.startsWith("O_POLOZKY", Qt::CaseInsensitive))
        remove_lines_of_incoming_orders(database, table.alias, *backup);
    backup->adapt_payroll(table.alias);
    // Incoming counters are numbered on from the largest live one, so they do not meet existing
    // rows.
    if (limport && table.primkey)
        backup->renumber_after(largest_counter(database, table.alias));
    backup->append_to(database, table.alias, [&] { context_.progress.advance(0); });
    appending.commit();
}

// Runs in two modes: with `asking` it only collects answers, and otherwise it merges and returns
// the reason of a refusal. An empty text means that nothing was refused, also when the backup
// lacks the table.
QString Zalohy::table_aktual(const ListedTable& table, bool asking) {
    if (!file_exists(table_file(cadrzaloha, table.file_name())))
        return {};
    // Left out while asking, so that this preparation runs once for each table, just before its
    // merge.
    if (!asking)
        table_append_before(table_file(cadrzaloha, table.file_name(), ""));
    auto backup = open_backup(table.file_name());
    if (!backup)
        return {};
    // A reference into `collisions_`: what the asking call stores under this name, the merging
    // call finds again.
    auto& answers = collisions_[upper(table.alias)];
    Merge merge(context_, *this, table, *backup, answers);
    if (!asking)
        return merge.run();
    answers = merge.ask();
    return {};
}

}  // namespace ravik

// The packing of tables by the form data object, with its queue for tables in use.

#include "data/data.h"
#include "frame/opendbf.h"
#include "frame/startapp.h"
#include "platform/core/text.h"
#include "platform/store/errors.h"
#include "platform/store/transaction.h"
#include "schema/environment.h"
#include "schema/frame_tables.h"

namespace ravik {
namespace {

/// The queue of the company folder, made when it is missing.
Database& queue_of(const Context& context) {
    // An existing queue is used wherever the lookup finds it; the company folder is the fallback.
    if (table_exists(context, paktable::table))
        return database_of(context, paktable::table);
    Database& folder = context.oapp.folder_database();
    if (!folder.has_table(paktable::table))
        folder.create_table({paktable::table, {paktable::daba}});
    return folder;
}

// The stored name is trimmed and lowered like the one asked for, so neither padding nor case can
// hide an entry.
Sql names(const QString& table) {
    return Sql("LOWER(TRIM(" + quoted(paktable::daba.name()) + ")) = ?", {lower(table)});
}

}  // namespace

// Packs one table, closing it first and opening it again afterwards if it was open. A table in use
// is not an error for the caller: its name is queued instead.
void Data::paktable(const QString& ctable) {
    const QString table = lower(alltrim(ctable));
    Workspace& workspace = context_.workspace;
    const Cursor* open = workspace.find(table);
    if (open && !table_exists(context_, table))
        return;  // A view, or a work cursor: there is nothing to pack.
    // Noted before the close, after which `open` must not be used.
    const bool was_open = open;
    if (was_open)
        workspace.close(table);

    // In the archive there is no queue: the reference is merely bound to something, and each use
    // of it below is skipped.
    Database& queue = context_.oapp.larchiv ? context_.database() : queue_of(context_);
    try {
        const Notice notice(context_.dialogs,
                            "Prebieha odstraňovanie vymazaných záznamov. Čakajte...");
        database_of(context_, table).pack(table);
        // A successful pack also settles the entry that an earlier attempt may have left.
        if (!context_.oapp.larchiv)
            queue.erase(paktable::table, names(table));
    } catch (const InUse&) {
        // However often the pack fails, the table is queued once.
        if (!context_.oapp.larchiv && !queue.exists(paktable::table, names(table)))
            queue.insert(paktable::table, {{paktable::daba, table}});
    }
    if (was_open)
        opendbf(context_, table);
}

// An empty argument means the object's own list, `czoznampakdbf`. Blank items are dropped before
// counting, so " a,,b" makes a progress of two steps.
void Data::pakuj(const QString& lczoztables) {
    QStringList tables;
    for (const QString& table : (lczoztables.isEmpty() ? czoznampakdbf : lczoztables).split(','))
        if (!table.trimmed().isEmpty())
            tables << table.trimmed();
    const ProgressScope progress(context_.progress, {}, tables.size());
    qint64 position = 0;
    for (const QString& table : tables) {
        // This form is for display only, "S_DOKLADY" being shown as "S_doklady"; `paktable` gets
        // the name as listed.
        const QString name = table.left(1).toUpper() + table.mid(1).toLower();
        context_.progress.set({true, name, ++position, qint64(tables.size())});
        paktable(table);
    }
}

// Deletes rows whose document no longer exists and returns how many. An empty result means that
// nothing was done: no SQL engine, a table without a clean-up, or a failure; 0 means that it ran
// and found none.
std::optional<qint64> Data::pakreltables(const QString& maintable) {
    if (!context_.oapp.lsql)
        return {};
    const bool single_entry = context_[druc].trimmed().toUpper() == "J";
    const QString main = maintable.trimmed().toUpper();
    auto orphans = [](const QString& table, const QString& documents) {
        return "DELETE FROM " + quoted(table) + " WHERE " + quoted("pdoklad") + " NOT IN (SELECT " +
               quoted("pdoklad") + " FROM " + quoted(documents) + ")";
    };
    QStringList batch;
    // `maintable` only selects among fixed statements and never becomes part of the SQL text.
    if (main == "S_DOKLADY")
        batch = {orphans(single_entry ? "s_jdennik" : "s_dennik", "s_doklady"),
                 orphans("s_dph", "s_doklady")};
    else if (main == "H_DOKLADY")
        batch = {orphans(single_entry ? "h_jdennik" : "h_dennik", "h_doklady")};
    if (batch.isEmpty())
        return {};
    try {
        Database& database = context_.database();
        // The statements of a batch stand or fall together, so the count returned covers all of
        // them.
        Transaction cleaning{database};
        qint64 removed = 0;
        for (const QString& statement : batch)
            removed += database.execute(Sql(statement));
        cleaning.commit();
        return removed;
    } catch (const Error&) {
        // The clean-up is a courtesy to the journals; a failed one changes nothing and says nothing.
        return {};
    }
}

}  // namespace ravik

// The packing of tables by the form data object, with its queue for tables in use.

#include "data/data.h"
#include "frame/opendbf.h"
#include "frame/startapp.h"
#include "platform/core/text.h"
#include "platform/store/errors.h"
#include "schema/frame_tables.h"

namespace ravik {
namespace {

/// The queue of the company folder, made when it is missing.
Database& queue_of(const Context& context) {
    if (table_exists(context, paktable::table))
        return database_of(context, paktable::table);
    Database& folder = context.oapp.folder_database();
    if (!folder.has_table(paktable::table))
        folder.create_table({paktable::table, {paktable::daba}});
    return folder;
}

Sql names(const QString& table) {
    return Sql("LOWER(TRIM(" + quoted(paktable::daba.name()) + ")) = ?", {lower(table)});
}

}  // namespace

void Data::paktable(const QString& ctable) {
    const QString table = lower(alltrim(ctable));
    Workspace& workspace = context_.workspace;
    const Cursor* open = workspace.find(table);
    if (open && !table_exists(context_, table))
        return;  // A view, or a work cursor: there is nothing to pack.
    const bool was_open = open;
    if (was_open)
        workspace.close(table);

    Database& queue = context_.oapp.larchiv ? context_.database() : queue_of(context_);
    try {
        const Notice notice(context_.dialogs,
                            "Prebieha odstraňovanie vymazaných záznamov. Čakajte...");
        database_of(context_, table).pack(table);
        if (!context_.oapp.larchiv)
            queue.erase(paktable::table, names(table));
    } catch (const InUse&) {
        if (!context_.oapp.larchiv && !queue.exists(paktable::table, names(table)))
            queue.insert(paktable::table, {{paktable::daba, table}});
    }
    if (was_open)
        opendbf(context_, table);
}

}  // namespace ravik

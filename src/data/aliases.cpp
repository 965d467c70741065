/*
 * Looks tables up by alias, opens them on demand and puts a cursor back on its row after a move.
 * The cursors belong to the workspace, so callers get pointers and references to shared ones, and
 * moving one moves it for everybody who uses that alias.
 */
#include "data/aliases.h"

#include "frame/opendbf.h"
#include "frame/text_lists.h"
#include "platform/core/text.h"

namespace ravik {

std::vector<Cursor*> open_among(const Workspace& workspace, const QString& aliases) {
    std::vector<Cursor*> open;
    for (const QString& alias : aretaz(aliases)) {
        // An alias that is not open is skipped, so the result may be shorter than the list, or
        // empty.
        if (Cursor* rows = workspace.find(alias))
            open.push_back(rows);
    }
    return open;
}

bool whole_item(const QString& list, const QString& alias) {
    for (const QString& listed : list.split(','))
        if (same_name(listed.trimmed(), alias.trimmed()))
            return true;
    return false;
}

Cursor& opened(const Context& context, const QString& alias, Buffering buffering) {
    Cursor* open = context.workspace.find(alias.trimmed());
    // The buffering counts only for a table opened here; a cursor already open keeps its own.
    return open ? *open : opendbf(context, alias.trimmed(), {.buffering = buffering});
}

void return_to(Cursor& rows, qint64 record) {
    if (!rows.go_to(record))
        rows.first();
}

void requery(Cursor& rows) {
    // Taken before `first()`, which leaves the row that must be found again.
    const qint64 record = rows.record();
    rows.first();
    return_to(rows, record);
}

bool holds(const Table& table, const ColumnInfo& column) {
    const Field* field = table.find_field(column.name());
    return field && (field->type.kind == column.type().kind ||
                     (field->type.is_text() && column.type().is_text()));
}

}  // namespace ravik

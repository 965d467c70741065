/*
 * Helpers for the tests of controls: one turns a menu into comparable texts, the other fills a
 * work table.
 */
#pragma once

#include "support/frame/company_test.h"
#include "support/ui/windows.h"

#include <QMenu>

namespace ravik {

/// A separator is "-", and a disabled entry stands in parentheses.
inline QStringList entries_of(const QMenu& menu) {
    QStringList texts;
    for (const QAction* entry : menu.actions())
        texts << (entry->isSeparator() ? "-"
                  : entry->isEnabled() ? entry->text()
                                       : '(' + entry->text() + ')');
    return texts;
}

// The cursor belongs to the workspace and is closed there by its alias. It is handed over on the
// first row.
inline Cursor& work_table(Workspace& workspace, const Table& table, const Records& rows) {
    Cursor& cursor = workspace.create(table);
    for (const Record& row : rows)
        cursor.append(row);
    cursor.first();
    return cursor;
}

}  // namespace ravik

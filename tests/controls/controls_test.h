#pragma once

#include "support/frame/company_test.h"
#include "support/ui/windows.h"

#include <QAbstractItemModel>
#include <QMenu>

namespace ravik {

/// One column of a model's top rows, as shown.
inline QStringList column_of(const QAbstractItemModel& model, int column = 0) {
    QStringList texts;
    for (int row = 0; row < model.rowCount(); ++row)
        texts << model.index(row, column).data().toString();
    return texts;
}

/// A separator is "-", and a disabled entry stands in parentheses.
inline QStringList entries_of(const QMenu& menu) {
    QStringList texts;
    for (const QAction* entry : menu.actions())
        texts << (entry->isSeparator() ? "-"
                  : entry->isEnabled() ? entry->text()
                                       : '(' + entry->text() + ')');
    return texts;
}

inline Cursor& work_table(Workspace& workspace, const Table& table, const Records& rows) {
    Cursor& cursor = workspace.create(table);
    for (const Record& row : rows)
        cursor.append(row);
    cursor.first();
    return cursor;
}

}  // namespace ravik

#pragma once

// The windows over what is kept beside a record, in tables whose column `kluc` holds its key.

#include "frame/context.h"

class QWidget;

namespace ravik {

/// The rows that belong to the record of `key`.
Sql of_record(const QString& key);
/// 0 when no table is named, or the company does not have it.
qint64 count_for_record(const Context& context, const QString& table, const QString& key);

/// The internal notes. One that is emptied is removed.
void show_notes(const Context& context, const QString& table, const QString& key, bool editable,
                QWidget* parent = nullptr);
/// The note of a record that has no key yet.
void edit_first_note(const Context& context, QString& note, QWidget* parent = nullptr);
/// The change history, newest first. `record` lends the captions of the changed columns.
void show_history(const Context& context, const QString& table, const QString& key,
                  const Cursor& record, QWidget* parent = nullptr);

}  // namespace ravik

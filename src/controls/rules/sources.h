#pragma once

// How the controls reach their tables and catalogues.

#include "frame/context.h"

namespace ravik {

/// The alias, opened as the table of that name when it is not open. Null when there is none.
Cursor* find_source(const Context& context, const QString& name);
/// The same, but throws `NotFound`.
Cursor& open_source(const Context& context, const QString& name);

/// The text of `column` in the interface language, where the row has one.
std::optional<QString> in_language(const Context& context, const Row& row,
                                   const ColumnInfo& column);
/// A catalogue row's own condition. One that cannot be evaluated offers nothing.
bool is_offered(const Context& context, const QString& podmienka);
/// `zac_ob` and `kon_ob`.
std::pair<QDate, QDate> working_period(const Context& context);

/// Brings a cursor back to its row at the end of the scope; to its first row if that is gone.
class KeptRow {
public:
    explicit KeptRow(Cursor& cursor) : cursor_(cursor), record_(cursor.record()) {}
    ~KeptRow();
    Q_DISABLE_COPY_MOVE(KeptRow)

    qint64 record() const { return record_; }

private:
    Cursor& cursor_;
    qint64 record_;
};

}  // namespace ravik

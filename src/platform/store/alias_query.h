#pragma once

#include "platform/core/deferred_error.h"
#include "platform/store/sqlite.h"
#include "platform/store/workspace.h"

namespace ravik {

/// One SELECT over the aliases of a workspace. It runs in an empty SQLite database in which each
/// alias is a virtual table that hands its conditions down to the engine that holds the rows.
class AliasQuery {
public:
    /// Throws `StoreError` for anything but one sound SELECT.
    AliasQuery(Workspace& workspace, const Sql& query);

    void each_row(const std::function<void(const Fields&, Values)>& take);
    /// Into a new table. A computed column is typed by its values.
    void store_in(Database& database, const QString& table);

    /// What the virtual tables share.
    struct Shared {
        Workspace& workspace;
        DeferredError failure;  ///< Of an alias's own engine, which SQLite would flatten.
    };

private:
    void describe();

    Shared shared_;
    Sql query_;
    SqliteConnection engine_{QString()};
    Fields fields_;
    std::vector<bool> is_computed_;
};

}  // namespace ravik

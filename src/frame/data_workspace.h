#pragma once

#include "frame/context.h"

namespace ravik {

/// Owns the open aliases of one form or one job row, and is its `Context`.
///
///     DataWorkspace live{oapp};
///     DataWorkspace archived{oapp, *oapp.database_in(archive_folder)};
class DataWorkspace {
public:
    /// On the company that is open now; on the program folder when there is none.
    explicit DataWorkspace(Startapp& oapp);
    /// On another database, which it keeps open: `database_in` or `create_tmpsqlhandle`.
    DataWorkspace(Startapp& oapp, Database& database);
    /// A fresh one on the same database, with the same settings, dialogs and progress.
    explicit DataWorkspace(const Context& like);
    Q_DISABLE_COPY_MOVE(DataWorkspace)

    const Context& context() const { return context_; }
    operator const Context&() const { return context_; }

private:
    Workspace workspace_;
    Context context_;
};

}  // namespace ravik

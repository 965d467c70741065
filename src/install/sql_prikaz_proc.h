#pragma once

#include "platform/core/progress.h"
#include "platform/store/database.h"
#include "schema/catalogue.h"

namespace ravik {

/// Builds and copies the tables of databases on one server.
class Sql_prikaz_proc {
public:
    /// `login` and `lock_folder` serve the other databases of the server that `sqlhndl` is connected to.
    Sql_prikaz_proc(Database& sqlhndl, ServerLogin login, QString lock_folder, Progress& progress,
                    const Catalogue& declared = catalogue())
        : sqlhndl_(sqlhndl), login_(std::move(login)), lock_folder_(std::move(lock_folder)),
          progress_(progress), declared_(declared) {}

    /// Creates or completes the tables of the modules with these letters, or of all, each all or
    /// nothing. False when one of them could not be; the others are done all the same.
    bool skontroluj_mdf(const QString& letters = {});

    /// Copies the rows of a table, all or nothing, into the same table of another database, where
    /// it is created when missing; see `merge_table`. Both are written database + ".dbo." + table.
    bool sql_tvorinsert(const QString& target, const QString& source);

    QString text_chyby;  ///< Why the last answer was false.

private:
    Database& database_named(const QString& name);

    Database& sqlhndl_;  ///< The connection to the database that is worked on.
    ServerLogin login_;
    QString lock_folder_;
    Progress& progress_;
    const Catalogue& declared_;
    std::map<QString, std::shared_ptr<Database>> others_;
};

}  // namespace ravik

#pragma once

#include "frame/app_facts.h"
#include "install/key_widths.h"
#include "platform/core/dialogs.h"
#include "platform/core/progress.h"

namespace ravik {

class Startapp;

/// Builds a company's database, local or on the server: a new one, an upgrade, a structure check
/// or the archive of a period. An object serves one such run. The registers that list companies
/// and users are in registers.h.
///
/// A run that answers false has said why, in a message or in `text_chyby`.
class O_instalaciafirmy {
public:
    O_instalaciafirmy(Startapp& oapp, Dialogs& dialogs, Progress& progress,
                      const Catalogue& declared = catalogue());

    QString cktoreapl;         ///< Letters of the modules that an archive covers; empty for all.
    bool lkonstru = false;     ///< An upgrade alters the tables in place instead of replacing them.
    bool lkonstruarc = false;  ///< It is an archive that is upgraded: only `cktoreapl` is covered.
    bool ljedno = false;       ///< The company keeps single-entry books.
    CodeWidths widths;
    /// The server that `instalsql` works on; at first that of the open company.
    CompanyFacts server;
    QString text_chyby;  ///< The reason of a failure, where no message has given it.

    /// Installs a local company into a folder, or upgrades it when the folder exists or
    /// `lupgrade` says so. It needs the company's tables for itself. Whatever happens, the company
    /// is wholly old or wholly new. Only a new company gets the tables' starting rows: after an
    /// upgrade a table that the company did not have is empty.
    bool instaluj(const QString& folder, bool lupgrade = false);
    /// Copies the open local company into a folder, with its settings files.
    bool instaluj_archive(const QString& folder);

    /// Creates the folder, if it can, and the database of a new company on `server`. Its tables
    /// get no document types, and its folder no templates.
    bool instalsql(const QString& folder);
    /// Completes the tables of the existing database that is named like the folder.
    bool instalsql_check(const QString& folder);
    /// Copies the open server company into another database of its server.
    bool instalsql_archive(const QString& database);

private:
    using Tables = std::vector<TableDeclaration>;

    /// Runs a step, and tells the user of what it throws.
    bool attempt(const std::function<bool()>& step);
    bool prepare_folder(const QString& folder, bool is_archive = false);
    void save_edition(const QString& folder) const;

    void create_tables(Database& company);
    void check_structures(Database& company, const Tables& fresh);
    void upgrade(Database& company);
    Tables fresh_tables(Database& company, const Coverage& coverage);
    /// The data step: `target`, which may be the company, gets the fresh tables with its rows.
    void presundata(Database& company, Database& target, const Tables& fresh);
    /// Copies the company's settings files into its archive.
    void ini_export(const QString& company_folder, const QString& archive_folder) const;

    enum class ServerRun { NewCompany, Check, Archive };
    bool run_on_server(ServerRun run, const QString& name, const QString& folder);
    bool provide_database(Database& master, const QString& name, ServerRun run);
    /// Copies the tables that belong in an archive into that database.
    bool presundatasql(const QString& archive);
    QStringList archived_tables() const;

    Startapp& oapp_;
    Dialogs& dialogs_;
    Progress& progress_;
    const Catalogue& declared_;
};

/// The archive of a module's period ("2412"): its folder below a local company's, and its database
/// beside a server company's. Both throw `BadValue` for a module that has no archives.
QString archive_folder(const QString& company_folder, QChar module, const QString& period);
QString archive_database(const QString& company, QChar module, const QString& period);

}  // namespace ravik

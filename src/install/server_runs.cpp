// The part of `O_instalaciafirmy` that works on a database server.

#include "frame/startapp.h"
#include "install/o_instalaciafirmy.h"
#include "install/sql_prikaz_proc.h"
#include "platform/core/text.h"
#include "platform/os/files.h"
#include "schema/document_types.h"
#include "schema/server_code.h"
#include "schema/table_lists.h"

#include <QDir>

namespace ravik {
namespace {

/// The tables as the server's structures make them. Those of a new company hold their starting
/// rows, except the document types, which only the templates of a local company bring; in any
/// other run a table that was missing comes empty. The numbering catalogue is completed in every
/// run.
Catalogue server_structures(const Catalogue& declared, bool is_new_company) {
    // Works on a copy, so `declared` keeps its starting rows; `archived_tables` still reads its
    // list from them.
    Catalogue structures = declared;
    for (TableDeclaration& table : structures.tables) {
        const QString& name = table.structure.name;
        if (name != dabacis::table && (!is_new_company || name == typydokl::table))
            table.starting_rows.clear();
    }
    return structures;
}

}  // namespace

bool O_instalaciafirmy::instalsql(const QString& folder) {
    try {
        make_folder(folder);
    } catch (const FileError&) {
        // The company lives on the server; its folder only keeps settings, and may come later.
    }
    // The last part of the folder's path names the database: a folder data/abc gives the database
    // abc.
    return run_on_server(ServerRun::NewCompany, QDir(folder).dirName(), resolve_path(folder));
}

bool O_instalaciafirmy::instalsql_check(const QString& folder) {
    return run_on_server(ServerRun::Check, QDir(folder).dirName(), resolve_path(folder));
}

bool O_instalaciafirmy::instalsql_archive(const QString& database) {
    // Set before the run, which reads it to decide whether the structure check is limited to the
    // chosen modules.
    lkonstruarc = true;
    return run_on_server(ServerRun::Archive, database, oapp_.current_folder());
}

// The steps build on each other: the database has to exist before rows are copied or a connection
// to it is opened, and server code is created only after the structure check has succeeded. A step
// that fails ends the run with false, and what earlier steps have committed stays.
bool O_instalaciafirmy::run_on_server(ServerRun run, const QString& name, const QString& folder) {
    if (is_blank(server.sqlserver)) {
        dialogs_.show({"ERROR - nesprávny názov serveru ..."});
        return false;
    }
    std::shared_ptr<Database> master;
    try {
        // This login is not given `name`, because that database may still have to be created
        // through this connection.
        master = Database::connect(oapp_.server_login(server, {}));
    } catch (const Error& error) {
        text_chyby = "ERROR - pripojenie na server bolo neúspešné ... " + error.text();
        return false;
    }

    return attempt([&] {
        if (run != ServerRun::Check && !provide_database(*master, name, run))
            return false;
        // The copy comes before the structure check. It creates missing tables from the source's
        // own structure, and the check then adds the declared columns and tags that they lack.
        if (run == ServerRun::Archive && !presundatasql(name))
            return false;

        const ServerLogin login = oapp_.server_login(server, name);
        std::shared_ptr<Database> database;
        try {
            // The second argument is the lock folder. The current folder stands in when the
            // company's own could not be made.
            database =
                Database::connect(login, folder_exists(folder) ? folder : oapp_.current_folder());
        } catch (const Error& error) {
            text_chyby = error.text();
            dialogs_.show({"neviem sa prepnut na databazu - " + name + "..."});
            return false;
        }
        // An archive under another name than the open company's is checked only for the modules in
        // `cktoreapl`; no letters there, or a run that is not partial, means all modules.
        const bool is_partial = lkonstruarc && name != oapp_.caktfirma.trimmed();
        const Catalogue built = server_structures(declared_, run == ServerRun::NewCompany);
        Sql_prikaz_proc structures(*database, login, folder, progress_, built);
        if (!structures.skontroluj_mdf(is_partial ? cktoreapl : QString())) {
            text_chyby = structures.text_chyby;
            return false;
        }
        if (run != ServerRun::Archive)
            create_server_code(*database);
        // Tested again, since `instalsql` goes on when the folder could not be made.
        if (folder_exists(folder))
            save_edition(folder);
        return true;
    });
}

// Answers whether the run may go on. A missing database is created. One that exists stops a new
// company, so that its data are not taken for the new company's, while for an archive the user
// decides.
bool O_instalaciafirmy::provide_database(Database& master, const QString& name, ServerRun run) {
    if (!master.has_database(name)) {
        try {
            master.create_database(name);
            return true;
        } catch (const Error& error) {
            text_chyby = error.text();
            dialogs_.show({"Databázu na SQL serveri (" + name + ") sa nepodarilo vytvoriť..."});
            return false;
        }
    }
    if (run == ServerRun::NewCompany) {
        dialogs_.show({"Databáza firmy už existuje (" + name + ")..."});
        return false;
    }
    // Yes leads to a merge into the rows already there: those with the same primary key are
    // replaced. Any other answer ends the run.
    return dialogs_.show({"Archívna databáza už existuje (" + name +
                              ")...\r\nChcete pokračovať v archivácii ?",
                          "Kontrola archívu", Icon::Stop, Buttons::YesNo, Answer::No}) ==
           Answer::Yes;
}

bool O_instalaciafirmy::presundatasql(const QString& archive) {
    // Source and target would be the same database, so the copy is refused before any table is
    // touched.
    if (same_name(archive, oapp_.caktfirma)) {
        dialogs_.stop("Chyba číslo 1185");
        return false;
    }
    const QStringList tables = archived_tables();
    if (tables.isEmpty()) {
        dialogs_.stop("Problém s vytvorením archívneho zoznamu, uzávierka sa neuskutoční...",
                      "Kontrola");
        return false;
    }

    const ProgressScope working(progress_, "Prevod údajov", tables.size());
    Sql_prikaz_proc copier(oapp_.sqlhndl(), oapp_.server_login(server, {}), oapp_.caktadr,
                           progress_, declared_);
    for (const QString& table : tables) {
        progress_.advance("Prevod údajov - " + lower(table));
        // Each table is copied in a transaction of its own, so after a failure the earlier ones
        // stay in the archive. A repeated run does not double them, because `merge_table` replaces
        // or counts the rows that are held.
        if (!copier.sql_tvorinsert(archive + ".dbo." + table, oapp_.caktfirma + ".dbo." + table)) {
            text_chyby = copier.text_chyby;
            return false;
        }
    }
    return true;
}

QStringList O_instalaciafirmy::archived_tables() const {
    const bool is_single_entry = oapp_.settings[druc] == "J";
    const auto is_archived = [&](const Record& row) {
        const QString books = row.get_or(datazal::druct, {});
        if (cktoreapl.isEmpty())
            return books != (is_single_entry ? "P" : "J");
        const auto is_its = [&](QChar letter) { return row.get(datazal::trieda).contains(letter); };
        // One common letter is enough: "AB" in `cktoreapl` takes a table whose `trieda` is "BC".
        return std::ranges::any_of(cktoreapl, is_its) && !row.get_or(datazal::noarchiv, false) &&
               !(is_single_entry && books == "P");
    };
    QStringList tables;
    // The list comes from the declared starting rows of this table, not from the company's
    // database, so the declarations must contain it.
    for (const Record& row : declared_.find_table(datazal::table)->starting_rows) {
        if (is_archived(row))
            tables << row.get(datazal::alias);
    }
    return tables;
}

}  // namespace ravik

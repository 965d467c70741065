/*
 * Runs a whole-company backup or restore between the local tables and a folder, diskettes, FTP,
 * mail or a database server. Both entry points build a `CompanyEngine`, fill in its settings with
 * `take_everything` and `aim_at`, start the inherited run and then clear the working folder. The
 * engine's two overrides carry the server route, with one transfer table for each local table. The
 * settings overlap, so the order in which they are made matters. Failures found here are shown to
 * the user and answered with false.
 */
#include "backup/company_backup.h"

#include "autkom/channels/mymail.h"
#include "backup/folders.h"
#include "backup/marker.h"
#include "backup/run_lock.h"
#include "backup/zalohy.h"
#include "frame/app_facts.h"
#include "frame/error_handling.h"
#include "frame/messages.h"
#include "frame/opendbf.h"
#include "frame/startapp.h"
#include "platform/core/text.h"
#include "platform/dbf/dbf.h"
#include "platform/os/files.h"
#include "platform/store/locks.h"
#include "platform/store/transaction.h"

namespace ravik {
namespace {

// Export and import both take the name from here, and the import looks it up among the names of
// the whole set. A file named "Partner" goes to "exp_partner".
QString transfer_table(const ListedTable& table) {
    return "exp_" + lower(table.file_name());
}

/// A value that the server gave, as the local column holds it.
Value for_local(const Field& field, const Value& value) {
    if (value.is_null())
        return field.type.empty_value();
    // These three kinds are converted to the type of the local column; the others are left to the
    // field, which fits the value to its own definition.
    switch (field.type.kind) {
    case Kind::Logical: return value.as<bool>();
    case Kind::Date: return value.as<QDate>();
    case Kind::DateTime: return value.as<DateTime>();
    default: return field.fit(value);
    }
}

/// The engine with a body for the transfer tables: each table of the run goes into the server
/// table "exp_" + its name, and comes back from there.
class CompanyEngine : public Zalohy {
public:
    using Zalohy::Zalohy;

protected:
    bool sql_tmpexp() override {
        std::vector<std::pair<QString, QString>> tables;
        for (const ListedTable& table : datalist) {
            // A listed table without a staged file is left out of the set and does not fail the
            // backup.
            if (const QString file = table_file(cadrzapak, table.file_name()); file_exists(file))
                tables.emplace_back(file, transfer_table(table));
        }
        // All tables go over in a single call, so that the set succeeds or fails as one.
        if (sql_write_set(tables))
            return true;
        rvmessagebox(context_,
                     "Zálohu sa nepodarilo zapísať na server do databázy " + sql_data.trimmed() +
                         ", záloha sa neuskutočnila. Posledná celá záloha na serveri ostala.",
                     Icon::Stop, "Zálohovanie údajov");
        return false;
    }

    bool sql_tmpimp() override {
        try {
            vytvorzoznamdbf();
            make_folder(cadrzaloha);
            // Read in one transaction, so that a backup made meanwhile is not half of it.
            Transaction reading(*sql_handle);
            // Maps each transfer table of the whole set to the number of rows it must have;
            // `write_from_server` checks its result against that number.
            const std::map<QString, qint64> whole = sql_whole_set();
            int written = 0;
            for (const ListedTable& table : datalist) {
                const auto rows = whole.find(transfer_table(table));
                if (rows != whole.end())
                    written += write_from_server(table, rows->second);
            }
            reading.commit();
            // A set that matches none of the listed tables counts as a failure; otherwise the
            // restore would go on with an empty folder.
            if (written == 0)
                throw NotFound("V databáze " + sql_data.trimmed() +
                               " nie sú prenosové tabuľky žiadnej zálohy.");
            return true;
        } catch (const Error& error) {
            rvmessagebox(context_, "Zálohu sa nepodarilo prevziať zo servera. " + error.text(),
                         Icon::Stop, "Obnova údajov zo zálohy");
            return false;
        }
    }

private:
    /// False when the server has no transfer table for it. Throws unless it has `count` rows.
    bool write_from_server(const ListedTable& table, qint64 count) {
        // A table that does not exist locally is passed over too, since its structure is what
        // decides the columns of the file.
        const QStringList on_server = server_columns(transfer_table(table));
        if (on_server.isEmpty() || !table_exists(context_, table.alias))
            return false;
        Fields fields;
        for (const Field& field :
             database_of(context_, table.alias).structure(table.alias).fields) {
            // Only columns known to both sides are taken: one that the server lacks is missing
            // from the file, and one that only the server has is not read. The record number stays
            // out.
            if (field.name != id_riadok.name() &&
                on_server.contains(field.name, Qt::CaseInsensitive))
                fields.push_back(field);
        }
        const Records rows = sql_handle->query(
            Sql("SELECT " + quoted(names_of(fields)) + " FROM " + quoted(transfer_table(table))));
        // Checked before the writer is opened, so an incomplete table leaves no file that looks
        // like a good one.
        if (std::ssize(rows) != count)
            throw NotFound("Tabuľka " + transfer_table(table) + " nemá všetky riadky zálohy.");
        DbfWriter file(table_file(cadrzaloha, table.file_name()), fields);
        for (const Record& row : rows) {
            Values values;
            // The query named the columns in the order of `fields`, so cell i belongs to field i.
            for (size_t i = 0; i < fields.size(); ++i)
                values.push_back(for_local(fields[i], row.cells().at(i).value));
            file.add(values);
        }
        file.commit();
        return true;
    }
};

/// Sets the engine up for the remote end, if the end is one.
void aim_at(Zalohy& engine, const BackupEnd& end, Ftp_internet* ftp, Mymail* mail) {
    // The engine is given pointers to `ftp` and `mail`, so the caller's objects must live until
    // the run is over. Only one remote end is set up: FTP comes before a server, and a server
    // before mail.
    engine.free_space = end.free_space;
    if (end.ftp) {
        // Copies just the connection properties into the base part; the rest of the object stays
        // as it was constructed.
        static_cast<FtpProperties&>(*ftp) = *end.ftp;
        engine.ftp = ftp;
        engine.lftp = engine.lcipak = engine.lzakkontzal = true;
    } else if (end.server) {
        engine.lsql = engine.lzakkontzal = true;
        // A login without a driver keeps the one that the engine already has.
        engine.sql_driver = end.server->driver.isEmpty() ? engine.sql_driver : end.server->driver;
        engine.sql_server = end.server->server;
        engine.sql_user = end.server->user;
        engine.sql_password = end.server->password;
        engine.sql_truscon = end.server->trusted;
        engine.sql_data = end.server->database;
    } else if (!end.mail.isEmpty() || end.received_mail) {
        engine.mail = mail;
        engine.cmailadress = end.mail;
        engine.lemail = engine.lcipak = engine.lzakkontzal = true;
    }
}

void take_everything(Zalohy& engine, const QString& folder,
                     const std::optional<QString>& password) {
    engine.cadrzaloha = folder;
    engine.ctypapl = "E";
    engine.luzivatelia = engine.lobrazky = engine.lzalohaini = true;
    engine.cpasszip = password.value_or(engine.cpasszip);
}

/// The staged tables are as large as the company, and not encrypted.
void clear_away(const Context& context, const QString& working_folder) {
    quietly(context.oapp, [&] {
        // Held while the folder is removed. If taking the lock throws, the removal is not reached
        // and the folder stays.
        const NamedLock unless_in_use(context.oapp.folder_database(), "zalohy", {});
        remove_folder(working_folder);
    });
}

}  // namespace

bool back_up_company(const Context& context, const BackupEnd& target, Packing packing,
                     const std::optional<QString>& password) {
    const bool is_remote = target.ftp || target.server || !target.mail.isEmpty();
    if (is_remote && packing == Packing::Zip) {
        rvmessagebox(context, "Záloha na FTP server alebo e-mailom sa balí do CAB, nie do ZIP.",
                     Icon::Stop, "Zálohovanie údajov");
        return false;
    }
    CompanyEngine engine(context);
    Ftp_internet ftp(context.settings, context.dialogs, context.progress);
    Mymail mail(context.settings, context.dialogs, context.oapp.current_folder(),
                [&](const QString& line) { log_error(context.oapp, line); });
    mail.lshowoutlook = false;
    // The mail's volumes wait in the working folder until they are sent.
    const QString folder = is_remote ? engine.cadrzapak : target.folder;
    // Temporary files do not make a folder count as occupied.
    const auto is_in_the_way = [](const QString& file) {
        return !fits_mask(QFileInfo(file).fileName(), "*.tmp*");
    };
    // An ordinary folder comes back unchanged, while a path on a diskette drive becomes the folder
    // set for that drive. A drive that is not set throws, which ends the backup here.
    const auto on_diskette = [&]() -> std::optional<QString> {
        engine.free_space = target.free_space;
        try {
            return engine.diskette_path(folder);
        } catch (const Error& error) {
            rvmessagebox(context, error.text(), Icon::Stop, "Zálohovanie údajov");
            return std::nullopt;
        }
    }();
    if (!on_diskette)
        return false;
    // What a backup that was cut short left there is finished or dropped first, by this run alone.
    std::optional<BackupRunLock> alone;
    try {
        // Constructed inside the `try` so that a refusal is reported, but declared outside it so
        // that the lock is held until the function returns.
        alone.emplace(context, is_remote ? QString() : *on_diskette, false);
        if (!is_remote)
            settle_new_set(*on_diskette);
    } catch (const Error& error) {
        rvmessagebox(context, error.text(), Icon::Stop, "Zálohovanie údajov");
        return false;
    }
    // Comes after the settling, so that it judges what is really left. An empty folder passes, and
    // so does one with a marker, whose old backup may be replaced.
    if (!is_remote && std::ranges::any_of(list_files(*on_diskette), is_in_the_way) &&
        !find_path(*on_diskette, Marker::file_name)) {
        rvmessagebox(
            context,
            QString("Adresár %1 obsahuje súbory, ktoré nie sú zálohou. Zvoľte prázdny adresár.")
                .arg(folder),
            Icon::Stop, "Kontrola adresára");
        return false;
    }
    // The engine gets the path as chosen, not the resolved one: it reads the drive letter from it
    // and resolves it again for each diskette.
    take_everything(engine, folder, password);
    engine.lcipak = packing != Packing::None;
    engine.lzip = packing == Packing::Zip;
    // Must follow the packing flags, because FTP and mail switch `lcipak` on even for
    // `Packing::None`.
    aim_at(engine, target, &ftp, &mail);
    const bool done = engine.zalohadat();
    // Done after a failed run as well; the result is kept in `done` meanwhile.
    clear_away(context, engine.cadrzdroj);
    return done;
}

bool restore_company(const Context& context, const BackupEnd& source,
                     const std::optional<QString>& password) {
    if (context.oapp.cpristup < administrator_level) {
        rvmessagebox(context, "Údaje smie obnoviť len správca.", Icon::Stop,
                     "Obnova údajov zo zálohy");
        return false;
    }
    CompanyEngine engine(context);
    Ftp_internet ftp(context.settings, context.dialogs, context.progress);
    take_everything(engine, source.folder, password);
    aim_at(engine, source, &ftp, nullptr);
    // What comes from FTP or a server is first gathered in the working folder, so the engine looks
    // there and not in `source.folder`. Volumes received by mail are already in `source.folder`.
    // This has to come after `take_everything`, which sets the same field.
    if (source.ftp || source.server)
        engine.cadrzaloha = engine.cadrrozpak;
    const bool done = engine.obnovadat();
    clear_away(context, engine.cadrrozpak);
    return done;
}

QString backup_folder_in(const Context& context, const QString& chosen) {
    // For company "01" and the folder "D:/" this is "D:/RAVIKZAL/01".
    return resolve_path(chosen, "RAVIKZAL/" + context.oapp.caktfirma);
}

QString restore_folder_in(const Context& context, const QString& chosen) {
    // The marker decides: without one directly in the chosen folder, the company's own subfolder
    // is used, whether or not it exists.
    return find_path(chosen, Marker::file_name) ? chosen : backup_folder_in(context, chosen);
}

}  // namespace ravik

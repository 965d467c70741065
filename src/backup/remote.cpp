// The part of `Zalohy` that delivers a backup to an FTP server or to transfer tables on a database
// server, and fetches it from there.

#include "autkom/channels/ftp_internet.h"
#include "backup/folders.h"
#include "backup/zalohy.h"
#include "frame/error_handling.h"
#include "frame/messages.h"
#include "platform/core/text.h"
#include "platform/dbf/dbf.h"
#include "platform/os/files.h"
#include "platform/store/dialect.h"
#include "platform/store/transaction.h"

#include <QFileInfo>
#include <QRegularExpression>

namespace ravik {
namespace {

/// A server would store its own earliest day for an empty date.
Value for_server(const Field& field, const Value& value) {
    // Values of other types go through untouched.
    if (!field.type.is_date())
        return value;
    if (value.is_empty())
        return {};
    // A value with a time is judged by its day alone.
    const QDate day =
        field.type.kind == Kind::Date ? value.as<QDate>() : value.as<DateTime>().date();
    // 1899-12-31 becomes empty, while 1900-01-01 is kept.
    return day < QDate(1900, 1, 1) ? Value() : value;
}

/// The collation that the server gives text columns; empty when it does not say.
QString server_collation(Database& server) {
    // A dialect with no statement for this leaves the collation empty, and the server is not
    // asked.
    const Sql asking = server.dialect().server_collation();
    if (asking.is_empty())
        return {};
    static const QRegularExpression name("^[A-Za-z_][A-Za-z0-9_]*$");
    try {
        // It is written into statements as it is, so it must be a plain name.
        const QString collation = server.query_value(asking).text().trimmed();
        // `Slovak_CI_AS` passes; a name with a blank, a quote or a semicolon counts as no answer.
        return name.match(collation).hasMatch() ? collation : QString();
    } catch (const Error&) {
        // A failed question does not stop the transfer: it ends like a server that gives no
        // collation.
        return {};
    }
}

/// Of a file on its way to a server, which no restore takes.
constexpr char passing_suffix[] = ".tmp";

/// What a run cut short left under passing names takes its own name back, unless a newer archive of
/// that name stands there already.
void take_back_own_names(const QString& folder) {
    for (const QString& path : list_files(folder, "*" + QString(passing_suffix))) {
        // `firma.cab.tmp` gives `firma.cab`.
        const QString own = path.chopped(qstrlen(passing_suffix));
        if (file_exists(own))
            remove_file(path);
        else
            move_file(path, own);
    }
}

// Either setting makes `vyberzftp` leave out its reminder to disconnect.
bool is_dial_up(const Ftp_internet& ftp) {
    return ftp.lautodial || ftp.lpermanent;
}

}  // namespace

// Sends everything in `cadrzapak` in two steps: `senddir` uploads under passing names, then
// `replace_remote_set` renames on the server. True only when both succeed; without an FTP object
// it is false at once.
bool Zalohy::zapisnaftp() {
    if (!ftp)
        return false;
    context_.progress.describe("Zápis na FTP server");
    // The new set goes up under passing names and takes the old set's names only once all of it is
    // there, so that a cut upload leaves the last whole backup as it was, and nothing beside it
    // that a restore would take.
    take_back_own_names(cadrzapak);
    // These are the own names, without the suffix. The passing and the final remote names are both
    // built from them.
    QStringList names;
    for (const QString& path : list_files(cadrzapak)) {
        names << QFileInfo(path).fileName();
        move_file(path, path + passing_suffix);
    }
    // Remote names are in lower case, here and in `replace_remote_set`: `Firma.CAB` is addressed
    // as `firma.cab`, and on its way as `firma.cab.tmp`.
    const auto remote = [&](const QString& name) { return ftp->ftp_fulladr() + '/' + lower(name); };
    // The connection is asked for again after the upload because the renaming still needs it.
    // Without it the set counts as not sent.
    const bool sent = ftp->senddir(cadrzapak) && ftp->ftpconect();
    if (!sent) {
        // What did not go waits under its own name for the next run.
        take_back_own_names(cadrzapak);
        // The server is tidied only if it can still be reached. The result of each deletion is
        // ignored: a file left behind keeps its passing name and is not taken for part of a set.
        if (ftp->ftpconect()) {
            for (const QString& name : names)
                ftp->ftpdeletefile(remote(name + passing_suffix));
            ftp->ftpclose();
        }
        return false;
    }
    const bool placed = replace_remote_set(names);
    // The connection is closed before the message, so it does not stay open while the user reads.
    ftp->ftpclose();
    if (!placed)
        rvmessagebox(context_,
                     "Zálohu sa na FTP serveri nepodarilo uložiť pod jej menom. " + ftp->cErrorMsg,
                     Icon::Stop, "Zápis na ftp SERVER");
    return placed;
}

/// Volumes of an older set of that name that the new one does not have are deleted first, so that
/// they never pass for part of it.
bool Zalohy::replace_remote_set(const QStringList& names) {
    const auto remote = [&](const QString& name) { return ftp->ftp_fulladr() + '/' + lower(name); };
    // For the base `firma` the set is `firma.cab`, `firma_*.cab` and `firma.zip`. A change from
    // CAB to ZIP thus clears away the old volumes too.
    const QString base = lower(QFileInfo(archive_path()).completeBaseName());
    for (const FtpEntry& entry : ftp->aftpdir(ftp->ftp_fulladr())) {
        const bool is_of_set = fits_mask(entry.name, base + ".cab") ||
                               fits_mask(entry.name, base + "_*.cab") ||
                               fits_mask(entry.name, base + ".zip");
        // The comparison ignores letter case, since local names may hold capitals. A refused
        // deletion ends the method before the first renaming, so the new files all keep their
        // passing names.
        if (!entry.is_folder && is_of_set && !names.contains(entry.name, Qt::CaseInsensitive) &&
            !ftp->ftpdeletefile(remote(entry.name)))
            return false;
    }
    // Stops at the first renaming that the server refuses; the files after it keep their passing
    // names.
    return std::ranges::all_of(names, [&](const QString& name) {
        return ftp->ftprenamefile(remote(name + passing_suffix), remote(name));
    });
}

// Downloads into `cadrftpin` and returns whether that succeeded. The folders must be set in the
// FTP object before `ftpgetdir`.
bool Zalohy::vyberzftp() {
    if (!ftp)
        return false;
    make_folder(cadrftpin);
    if (lulozdroj && !cadrsave.isEmpty())
        ftp->csavedir = cadrsave;
    context_.progress.describe("Sťahovanie z FTP");
    if (lmazftpin) {
        for (const QString& path : list_files(cadrftpin)) {
            // A file with `.TMP` anywhere in its name, such as `firma.cab.tmp`, survives the
            // emptying.
            if (!upper(QFileInfo(path).fileName()).contains(".TMP"))
                remove_file(path);
        }
    }
    ftp->lctargetdir = cadrftpin;
    const bool fetched = ftp->ftpgetdir();
    // Closed after a failed download as well, and before any message waits for the user.
    ftp->ftpclose();
    // Under this start name the caller learns the outcome from the return value alone.
    if (!same_name(cstartname, u"RIZUDED")) {
        if (!fetched)
            rvmessagebox(context_, "Prenos zo serveru bol prerušený...", Icon::Warning,
                         "Download súborov");
        else if (!is_dial_up(*ftp))
            rvmessagebox(context_,
                         "Prenos súborov bol ukončený.\r\nNezabudnite sa odpojiť z Internetu.",
                         Icon::Information, "Download súborov");
    }
    return fetched;
}

// Connects twice: first without a database, to ask whether `sql_data` exists, and then to that
// database. Only the second connection is kept, in `sql_handle`, where the other server methods
// find it.
bool Zalohy::sql_pripoj() {
    ServerLogin login{.driver = sql_driver.trimmed(),
                      .server = sql_server.trimmed(),
                      .user = sql_user.trimmed(),
                      .password = sql_password.trimmed(),
                      .trusted = sql_truscon};
    std::shared_ptr<Database> server;
    try {
        server = Database::connect(login);
    } catch (const Error& error) {
        // The details go to the log; the user sees only the general message.
        log_error(context_.oapp, error.text());
        rvmessagebox(context_, "Chyba pri pripojeni na SQL server", Icon::None,
                     "Pripojenie na SQL");
        return false;
    }
    try {
        login.database = sql_data.trimmed();
        // An empty name is refused without asking the server. The error is caught below, so it
        // reaches the log and not the caller.
        if (login.database.isEmpty() || !server->has_database(login.database))
            throw NotFound("Databáza " + login.database + " na serveri nie je.");
        sql_handle = Database::connect(login);
    } catch (const Error& error) {
        log_error(context_.oapp, error.text());
        // A failed connection would leave a handle from an earlier call in place, and the tables
        // would then go to the wrong database.
        sql_handle.reset();
        return false;
    }
    return true;
}

bool Zalohy::zapisnasql() {
    if (!sql_pripoj()) {
        rvmessagebox(context_, "Nepodarilo sa pripojiť na SQL server...", Icon::Stop,
                     "Pripojenie k SQL");
        return false;
    }
    const bool moved = sql_tmpexp();
    // The connection is given up whether or not the tables were moved, so the next transfer signs
    // in anew.
    sql_handle.reset();
    return moved;
}

// The counterpart of `zapisnasql`: the same connection, with `sql_tmpimp` fetching the tables.
bool Zalohy::vyberzsql() {
    if (!sql_pripoj()) {
        rvmessagebox(context_, "Nepodarilo sa pripojiť na SQL server...", Icon::Stop,
                     "Pripojenie k SQL");
        return false;
    }
    const bool written = sql_tmpimp();
    sql_handle.reset();
    return written;
}

// Copies one DBF file into one server table and checks the number of rows. It opens no transaction
// of its own, so undoing a half-written table is up to the caller.
bool Zalohy::sql_tmpsql(const QString& source, const QString& table, bool recreate) {
    if (source.trimmed().isEmpty() || table.trimmed().isEmpty() || !sql_handle)
        return false;
    Database& server = *sql_handle;
    const QString name = QFileInfo(source).completeBaseName();
    try {
        // The source may be given with or without its extension.
        DbfReader file(source.endsWith(".dbf", Qt::CaseInsensitive) ? source : source + ".dbf");
        const Fields& fields = file.fields();
        // The file is read to its end before the server is touched, so a damaged one leaves the
        // server's table as it was.
        std::vector<Values> rows;
        while (const auto row = file.next()) {
            // Rows marked deleted stay behind, and are therefore not in the count that is compared
            // at the end.
            if (row->deleted)
                continue;
            Values values;
            for (size_t i = 0; i < fields.size(); ++i)
                values.push_back(for_server(fields[i], row->values[i]));
            rows.push_back(std::move(values));
        }

        const QString collation = server_collation(server);
        QStringList columns;
        QStringList definitions;
        for (const Field& field : fields) {
            columns << quoted(field.name);
            definitions << quoted(field.name) + ' ' +
                               server.dialect().transfer_type_name(field.type, collation);
        }
        const Sql creating("CREATE TABLE " + quoted(table) + " (" + definitions.join(", ") + ')');
        // Asked, not tried: a failed statement would end a transaction that the caller holds.
        const bool exists = !server_columns(table).isEmpty();
        // With `recreate` the table is dropped and takes the file's structure. Without it an
        // existing table keeps its own structure and only loses its rows, so it must already have
        // the file's columns. A missing table is made in either case.
        if (exists && recreate)
            server.execute(Sql("DROP TABLE " + quoted(table)));
        else if (exists)
            server.execute(Sql("DELETE FROM " + quoted(table)));
        if (!exists || recreate)
            server.execute(creating);
        // A file without rows is a success: the table stands there empty.
        if (rows.empty())
            return true;

        const QString inserting = "INSERT INTO " + quoted(table) + " (" + columns.join(", ") +
                                  ") VALUES (" + marks(std::ssize(fields)) + ')';
        // Starting at -1 lets 0 % be shown. After that a notice appears only when the whole
        // percentage changes, so 1000 rows give 100 notices, from 0 to 99.
        int shown = -1;
        for (size_t done = 0; done < rows.size(); ++done) {
            if (const int percent = static_cast<int>(done * 100 / rows.size()); percent != shown) {
                context_.dialogs.notice(name + " - " + QString::number(percent).rightJustified(3) +
                                        '%');
                shown = percent;
            }
            server.execute(Sql(inserting, rows[done]));
        }
        // The server is asked how many rows it holds; a number other than that sent is a failure,
        // even if no statement failed.
        const Value count =
            server.query_value(Sql("SELECT COUNT(*) as celkom FROM " + quoted(table)));
        if (count.as<qint64>() != std::ssize(rows))
            return false;
        context_.dialogs.notice(name + " - OK");
        // Keeps the closing notice visible for a moment before the next line clears it.
        context_.clock.pause(std::chrono::milliseconds(300));
        context_.dialogs.notice({});
        return true;
    } catch (const Error& error) {
        // Otherwise the last percentage would stay on the screen after the failure.
        context_.dialogs.notice({});
        log_error(context_.oapp, error.text());
        return false;
    }
}

// Writes all given tables and then the list of them, `set_table`, in one transaction. Each pair is
// a file and the server table it goes to.
bool Zalohy::sql_write_set(const std::vector<std::pair<QString, QString>>& tables) {
    if (!sql_handle)
        return false;
    Database& server = *sql_handle;
    try {
        // A server that loses the connection half-way rolls all of it back.
        Transaction writing(server);
        std::vector<std::pair<QString, qint64>> written;
        for (const auto& [file, table] : tables) {
            // Leaving here skips the commit, so the tables written before this one do not stay
            // either.
            if (!sql_tmpsql(file, table, true))
                return false;
            // The number is taken from the server's table, since `sql_whole_set` later compares it
            // with such a count.
            written.emplace_back(table, server.count(table));
        }
        // The list is made anew each time, so that no table of an earlier set remains in it.
        if (!server_columns(set_table).isEmpty())
            server.execute(Sql("DROP TABLE " + quoted(set_table)));
        const Fields listing{{"tabulka", types::text(40)}, {"riadkov", types::integer}};
        QStringList definitions;
        for (const Field& field : listing)
            definitions << quoted(field.name) + ' ' +
                               server.dialect().transfer_type_name(field.type, {});
        server.execute(
            Sql("CREATE TABLE " + quoted(set_table) + " (" + definitions.join(", ") + ')'));
        for (const auto& [table, rows] : written)
            server.execute(Sql("INSERT INTO " + quoted(set_table) + " (" +
                                   quoted(names_of(listing)) + ") VALUES (?, ?)",
                               {table, rows}));
        writing.commit();
        return true;
    } catch (const Error& error) {
        log_error(context_.oapp, error.text());
        return false;
    }
}

// Checks a set before it is read, and returns its tables, in lower case, with their numbers of
// rows. It throws when the list is missing or a listed table does not agree with it.
std::map<QString, qint64> Zalohy::sql_whole_set() {
    if (server_columns(set_table).isEmpty())
        throw NotFound("V databáze " + sql_data.trimmed() +
                       " nie je celá záloha, chýba jej zoznam tabuliek " + set_table + '.');
    std::map<QString, qint64> listed;
    for (const Record& row : sql_handle->query(Sql(
             "SELECT " + quoted(QStringList{"tabulka", "riadkov"}) + " FROM " + quoted(set_table))))
        listed[lower(row.value("tabulka").text().trimmed())] = row.value("riadkov").as<qint64>();
    for (const auto& [table, rows] : listed) {
        const bool is_there = !server_columns(table).isEmpty();
        // The existence test comes first because a missing table cannot be counted. A table listed
        // with 120 rows that now holds 119 fails the whole set.
        if (!is_there || sql_handle->count(table) != rows)
            throw NotFound("V databáze " + sql_data.trimmed() + " nie je celá záloha, tabuľka " +
                           table + (is_there ? " nemá všetky riadky." : " chýba."));
    }
    return listed;
}

// An empty result means that there is no such table, and the other methods use it as their test
// for that. `sql_handle` must be set, as it is not checked here.
QStringList Zalohy::server_columns(const QString& table) {
    QStringList columns;
    for (const Record& row : sql_handle->query(
             Sql("SELECT COLUMN_NAME FROM INFORMATION_SCHEMA.COLUMNS WHERE TABLE_NAME = ?",
                 {lower(table)})))
        columns << row.cells().front().value.text().trimmed();
    return columns;
}

// Adds the rows of one server table to another, through the columns that both have. Rows already
// in the target stay.
bool Zalohy::sql_tvor_prikaz(const QString& from, const QString& to) {
    if (!sql_handle)
        return false;
    try {
        const QStringList target = server_columns(to);
        QStringList shared;
        for (const QString& column : server_columns(from)) {
            // These two columns are left out even when both tables have them. From `a, b,
            // F_TIMESTAMP` into `A, c, F_TIMESTAMP` only `a` is copied.
            const QString name = upper(column);
            if (name != "F_TIMESTAMP" && name != "ID_RIADOK" &&
                target.contains(column, Qt::CaseInsensitive))
                shared << column;
        }
        // Without a common column there would be no valid statement to send.
        if (shared.isEmpty())
            return false;
        // The same list stands on both sides, so the order of columns in the two tables does not
        // matter.
        sql_handle->execute(Sql("INSERT INTO " + quoted(to) + " (" + quoted(shared) + ") SELECT " +
                                quoted(shared) + " FROM " + quoted(from)));
        return true;
    } catch (const Error& error) {
        log_error(context_.oapp, error.text());
        return false;
    }
}

}  // namespace ravik

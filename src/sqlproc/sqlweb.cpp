/*
 * Turns an id into a server, database and login, and opens a connection with them. With
 * `lservravik` the id is looked up in a directory database and the result is connected at once;
 * without it the settings are taken and the caller must call `pripojext` itself. Failures end as
 * false with a text in `failure`, which callers have to read before they release the object.
 */
#include "sqlproc/sqlweb.h"

#include "frame/startapp.h"
#include "schema/web_exchange.h"

namespace ravik {

std::shared_ptr<Database> Sqlweb::connect(const QString& server, const QString& database,
                                          const QString& user, const QString& password) {
    return Database::connect({.driver = context_.oapp.sql_client,
                              .server = server,
                              .user = user,
                              .password = password,
                              .database = database});
}

std::optional<Record> Sqlweb::directory_row(Database& directory, const QString& id) {
    // The directory is an administrator's table: it is read by its own columns alone, and the
    // store's record number and hidden columns are not looked for.
    const QStringList wanted = {master_pristup::meno_mdf.name(), master_pristup::user_mdf.name(),
                                master_pristup::pasword_mdf.name()};
    // The order of `wanted` is a contract: `pripojwebdir` reads the values by position, 0 for the
    // database, 1 for the login and 2 for the password. RTRIM lets an id padded with blanks match
    // the trimmed one.
    const Sql select("SELECT " + quoted(wanted) + " FROM " + quoted(master_pristup::table) +
                         " WHERE RTRIM(" + quoted(master_pristup::id.name()) + ") = ?",
                     {id});
    try {
        const Records rows = directory.query(select, 1);
        return rows.empty() ? std::nullopt : std::optional(rows.front());
    } catch (const Error&) {
        // The structure is examined only after the query has failed, to turn the engine's error
        // into one that names the missing table or columns.
        if (!directory.has_table(master_pristup::table))
            throw StoreError("chýba v ňom tabuľka " + QString(master_pristup::table) + ".");
        const Table found = directory.structure(master_pristup::table);
        QStringList missing;
        for (const QString& name : QStringList{master_pristup::id.name()} + wanted)
            if (!found.find_field(name))
                missing << name;
        // Nothing is missing, so the cause lies elsewhere and the caught error goes on unchanged.
        if (missing.isEmpty())
            throw;
        throw StoreError("tabuľke " + QString(master_pristup::table) + " chýba stĺpec " +
                         missing.join(", ") + ".");
    }
}

bool Sqlweb::pripojwebdir(const QString& id) {
    failure.clear();
    const QString wanted = id.trimmed();
    if (!lservravik) {
        cserver = context_.settings[e_webiplink].trimmed();
        cdatabaza = context_.settings[e_webid].trimmed();
        cuid = context_.settings[e_webuid].trimmed();
        cpwd = context_.settings[e_webpwd];
        if (cserver.isEmpty() || cdatabaza.isEmpty()) {
            failure = "Nemáte nastavený webový databázový server.";
            return false;
        }
        // Only resolved so far: `connected()` does not change until `pripojext` succeeds.
        return true;
    }
    const QString directory_server = context_.settings[e_webdirsrv].trimmed();
    if (directory_server.isEmpty()) {
        failure = "Nemáte nastavený adresár webových databáz.";
        return false;
    }
    // Lives only for this lookup; the connection that is kept is the one `pripojext` opens to the
    // database found.
    std::shared_ptr<Database> directory;
    try {
        directory =
            connect(directory_server, context_.settings[e_webdirdb].trimmed(),
                    context_.settings[e_webdiruid].trimmed(), context_.settings[e_webdirpwd]);
    } catch (const Error& error) {
        failure = "Adresár webových databáz nie je dostupný: " + error.text();
        return false;
    }
    try {
        const std::optional<Record> row = directory_row(*directory, wanted);
        if (!row) {
            failure = "Adresár webových databáz nepozná " + wanted + ".";
            return false;
        }
        // The row names no server: the database is expected on the same server as the directory.
        cserver = directory_server;
        cdatabaza = row->value_at(0).text().trimmed();
        cuid = row->value_at(1).text().trimmed();
        cpwd = row->value_at(2).text().trimmed();
    } catch (const Error& error) {
        failure = "Adresár webových databáz sa nedá prečítať: " + error.text();
        return false;
    }
    return pripojext();
}

bool Sqlweb::pripojext() {
    try {
        connection_ = connect(cserver, cdatabaza, cuid, cpwd);
        return true;
    } catch (const Error& error) {
        // An earlier connection is released too, so that `connected()` cannot answer for a
        // database other than the one just resolved.
        connection_.reset();
        failure = "Na webovú databázu " + cdatabaza + " sa nepodarilo pripojiť: " + error.text();
        return false;
    }
}

}  // namespace ravik

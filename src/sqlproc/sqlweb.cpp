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
        return true;
    }
    const QString directory_server = context_.settings[e_webdirsrv].trimmed();
    if (directory_server.isEmpty()) {
        failure = "Nemáte nastavený adresár webových databáz.";
        return false;
    }
    try {
        const auto directory =
            connect(directory_server, context_.settings[e_webdirdb].trimmed(),
                    context_.settings[e_webdiruid].trimmed(), context_.settings[e_webdirpwd]);
        const std::optional<Record> row =
            directory->select_first(master_pristup::table, master_pristup::id == wanted);
        if (!row) {
            failure = "Adresár webových databáz nepozná " + wanted + ".";
            return false;
        }
        cserver = directory_server;
        cdatabaza = row->get(master_pristup::meno_mdf).trimmed();
        cuid = row->get(master_pristup::user_mdf).trimmed();
        cpwd = row->get(master_pristup::pasword_mdf).trimmed();
    } catch (const Error& error) {
        failure = "Adresár webových databáz nie je dostupný: " + error.text();
        return false;
    }
    return pripojext();
}

bool Sqlweb::pripojext() {
    try {
        connection_ = connect(cserver, cdatabaza, cuid, cpwd);
        return true;
    } catch (const Error& error) {
        connection_.reset();
        failure = "Na webovú databázu " + cdatabaza + " sa nepodarilo pripojiť: " + error.text();
        return false;
    }
}

}  // namespace ravik

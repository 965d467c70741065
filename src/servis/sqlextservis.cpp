#include "servis/sqlextservis.h"

#include "frame/startapp.h"
#include "platform/core/text.h"
#include "platform/store/dialect.h"
#include "schema/web_exchange.h"
#include "sqlproc/sqlweb.h"

namespace ravik {
namespace {

constexpr auto connecting = "Pripájanie na vzdialený SQL server...";
constexpr auto connection_failed = "Chyba pripojenia na SQL server...";
constexpr auto connection_title = "Pripojenie k vzdialenému SQL";

bool is_postgres(const QString& driver) {
    return Dialect::of_driver(driver).family() == Dialect::Family::Postgres;
}

/// The address with the port of the server's kind when it names none, as the directory is
/// reached.
QString with_port(const QString& server, const QString& driver) {
    if (server.isEmpty() || !split_server(server).second.isEmpty())
        return server;
    return server + (is_postgres(driver) ? ":5432" : ":1433");
}

}  // namespace

Sqlextservis::Sqlextservis(const Context& context)
    : cserver(context[e_webdirsrv].trimmed()), cuid(context[e_extuid].trimmed()),
      cpwd(context[e_extpwd]), wuid(context[e_webdiruid].trimmed()), wpwd(context[e_webdirpwd]),
      wdatabaza(context[e_webdirdb].trimmed()), context_(context) {}

ServerLogin Sqlextservis::login(const QString& database, const QString& user,
                                const QString& password) const {
    // A driver named since the program started, with a server company, is the one in force.
    const QString client =
        is_blank(context_[e_sqldriver]) ? context_.oapp.sql_client : context_[e_sqldriver];
    const QString driver = client.isEmpty() ? QString("SQL Server Native Client 11.0") : client;
    // A login's own database is named by nothing on PostgreSQL: its clients open the one of the
    // login's name, and so does this.
    const QString own = database.trimmed().isEmpty() && is_postgres(driver) ? user : database;
    return {.driver = driver,
            .server = cserver.trimmed(),
            .user = user.trimmed(),
            .password = password.trimmed(),
            .database = own.trimmed()};
}

QString Sqlextservis::customer_number() const {
    return context_[e_regcis].left(5);
}

Database* Sqlextservis::pripojext() {
    if (external_)
        return external_.get();
    if (identprip == channel::web && cdatabaza.trimmed().isEmpty()) {
        context_.dialogs.stop("Nie je definovaná databáza...", "Pripojenie na ext. SQL databázu");
        return nullptr;
    }
    if (identprip == channel::repair_requests)
        cdatabaza = "rs_" + customer_number();
    else if (identprip == channel::customer_import)
        cdatabaza = context_[e_extqtm].trimmed();
    try {
        const Notice notice{context_.dialogs, connecting};
        external_ = Database::connect(login(cdatabaza, cuid, cpwd));
    } catch (const Error&) {
        // The driver's own words stay out of the message: they may name the login.
        if (!lnoinfo)
            context_.dialogs.stop(connection_failed, connection_title);
    }
    return external_.get();
}

void Sqlextservis::pripojwebsrv() {
    if (directory_read_)
        return;
    cserver = with_port(cserver.trimmed(), login({}, {}, {}).driver);
    try {
        std::optional<Record> found;
        {
            const Notice notice{context_.dialogs, connecting};
            const auto directory = Database::connect(login(wdatabaza, wuid, wpwd));
            found = directory->select_first(master_pristup::table,
                                            master_pristup::id == customer_number());
        }  // The directory is let go at once.
        directory_read_ = true;
        if (!found)
            return;
        cdatabaza = found->get(master_pristup::meno_mdf).trimmed();
        cuid = found->get(master_pristup::user_mdf).trimmed();
        cpwd = found->get(master_pristup::pasword_mdf).trimmed();
        lwebanonym = found->get(master_pristup::anonym);
    } catch (const Error&) {
        context_.dialogs.stop(connection_failed, connection_title);
    }
}

}  // namespace ravik

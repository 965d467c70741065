#pragma once

#include "frame/context.h"

namespace ravik {

/// The channels of the outside order databases, by the codes that `v_servisy.sposob` holds.
namespace channel {
inline constexpr auto web = "WRV";              ///< The service's own web-order portal.
inline constexpr auto repair_requests = "WZI";  ///< The installation's repair requests.
inline constexpr auto customer_import = "QTM";  ///< A customer's own import database.
}  // namespace channel

/// `sqlextservis`: the connection to an order database outside the company, on the central server,
/// and the lookup of this installation's web-order database in the server's directory. The
/// address, the logins and the passwords come from the installation's settings and the directory;
/// they are handed to the driver as quoted values, and no message or log shows a password.
///
/// The connection, once made, is kept until the object goes, whatever `identprip` says later.
class Sqlextservis {
public:
    /// Takes the central server, its logins and the directory's database from the settings.
    explicit Sqlextservis(const Context& context);

    /// The channel: `channel::web`, `channel::repair_requests`, `channel::customer_import`, or any
    /// other code for a partner's import under the login's own database.
    QString identprip = channel::web;
    QString cserver;          ///< The central server, as "host" or "host:port".
    QString cdatabaza;        ///< The database; a partner's import leaves it as the host set it.
    QString cuid;             ///< The login to the external database.
    QString cpwd;             ///< Its password.
    QString wuid;             ///< The login to the directory.
    QString wpwd;             ///< Its password.
    QString wdatabaza;        ///< The directory's database.
    bool lwebanonym = false;  ///< The directory's `anonym` mark of this installation.
    bool lnoinfo = false;     ///< No message when the external connection fails.

    /// The channel's database, or the one open already; null when it cannot be reached, after a
    /// message unless `lnoinfo` is set. A web channel without a database name is not tried.
    Database* pripojext();
    /// Finds this installation's web-order database and its login in the directory, into
    /// `cdatabaza`, `cuid`, `cpwd` and `lwebanonym`; without a row nothing changes. After one
    /// lookup that got through it does nothing more. A failure is always told; the caller sees an
    /// empty `cdatabaza`.
    void pripojwebsrv();

    /// The open external connection; null when there is none.
    Database* nsqlhndl() const { return external_.get(); }
    /// The directory was read.
    bool nsqlhnwz() const { return directory_read_; }

private:
    ServerLogin login(const QString& database, const QString& user, const QString& password) const;
    /// The first five characters of the installation's registration number.
    QString customer_number() const;

    Context context_;
    std::shared_ptr<Database> external_;
    bool directory_read_ = false;
};

}  // namespace ravik

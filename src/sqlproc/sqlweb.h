#pragma once

#include "frame/context.h"

namespace ravik {

/// Table of the directory of web databases: one row for each customer or hosted database.
namespace master_pristup {
using namespace types;
inline constexpr auto table = "master_pristup";
inline constexpr Column<QString> id{"id", text(20)};  ///< "rs_" and five characters, or an e-shop.
inline constexpr Column<QString> meno_mdf{"meno_mdf", text(128)};  ///< The customer's database.
inline constexpr Column<QString> user_mdf{"user_mdf", text(128)};  ///< Its login.
inline constexpr Column<QString> pasword_mdf{"pasword_mdf", text(128)};  ///< Its password.
inline constexpr Column<bool> anonym{"anonym", logical};  ///< The installation is not named.
}  // namespace master_pristup

/// The connection to a remote web database, `osqlweb`.
class Sqlweb {
public:
    explicit Sqlweb(const Context& context) : context_(context) {}

    bool lservravik = false;  ///< Resolve ids through the directory of web databases.
    // What the id resolved to: the server, the database, the login and its password.
    QString cserver;
    QString cdatabaza;
    QString cuid;
    QString cpwd;
    QString failure;  ///< Why the last step failed; never with a password.

    /// Resolves `id`, whole: through the directory with `lservravik`, else from the settings of
    /// the default web database. Through the directory it also connects. False when it cannot.
    bool pripojwebdir(const QString& id);
    /// Connects to what was resolved.
    bool pripojext();
    bool connected() const { return connection_ != nullptr; }
    /// The remote database itself, for what a link cannot do; null until connected.
    Database* database() const { return connection_.get(); }

private:
    /// The database, the login and the password that the directory holds for `id`, in that order.
    /// Throws the store's errors, naming what the directory lacks.
    static std::optional<Record> directory_row(Database& directory, const QString& id);
    std::shared_ptr<Database> connect(const QString& server, const QString& database,
                                      const QString& user, const QString& password);

    Context context_;
    std::shared_ptr<Database> connection_;
};

}  // namespace ravik

#pragma once

// Where a company's data meet other databases: its e-shops, its head office or branches, and the
// hosted order-status database.

#include "platform/core/settings.h"
#include "schema/service_types.h"

namespace ravik {

/// The company's e-shops and peers; the unattended run reads only the first row.
namespace s_esh_shops {
using namespace types;
inline constexpr auto table = "s_esh_shops";
/// Its id in the directory of web databases.
inline constexpr Column<QString> id_shop{"id_shop", text(20), "Identifikátor"};
inline constexpr Column<QString> nazov{"nazov", text(50), "Názov"};  ///< Its name.
/// "WRV" a linked database, "KW3" and "B9M" hosted feeds, "NDO" feed files over FTP, "CEN" the
/// head office.
inline constexpr Column<QString> type_shop{"type_shop", text(3), "Typ"};
/// The warehouse whose stock is sent; empty: the total.
inline constexpr Column<QString> sklad{"sklad", text(10), "Sklad"};
// The FTP account of feed files.
inline constexpr Column<QString> ftp_server{"ftp_server", text(100), "FTP server"};
inline constexpr Column<QString> ftp_user{"ftp_user", text(50), "FTP používateľ"};
inline constexpr Column<QString> ftp_heslo{"ftp_heslo", text(100), "FTP heslo"};  ///< Sealed.
/// The remote folder.
inline constexpr Column<QString> ftp_remdir{"ftp_remdir", text(100), "FTP adresár"};
/// The subfolder within it.
inline constexpr Column<QString> ftp_adr{"ftp_adr", text(100), "FTP podadresár"};
/// Passive mode.
inline constexpr Column<bool> ftp_pasmod{"ftp_pasmod", logical, "Pasívny režim"};
inline constexpr Column<int> ftp_port{"ftp_port", number(5), "FTP port"};
inline constexpr Column<QString> ftp_proxy{"ftp_proxy", text(100), "FTP proxy"};
}  // namespace s_esh_shops

/// Head-office and branch peers, found by their number.
namespace terminal {
using namespace types;
inline constexpr auto table = "terminal";
inline constexpr Column<QString> cislo{"cislo", text(10), "Číslo"};  ///< The peer's number.
inline constexpr Column<QString> nazov{"nazov", text(50), "Názov"};  ///< Its name.
/// Its database server.
inline constexpr Column<QString> sqlserver{"sqlserver", text(100), "Server"};
/// The database on that server.
inline constexpr Column<QString> sqldata{"sqldata", text(50), "Databáza"};
/// The login to it.
inline constexpr Column<QString> sqluser{"sqluser", text(30), "Prihlásenie"};
inline constexpr Column<QString> sqlpass{"sqlpass", text(100), "Heslo"};  ///< Sealed.
inline constexpr Column<QString> sklad{"sklad", text(10), "Sklad"};       ///< The peer's warehouse.
/// 2: this company is the branch; else the head office.
inline constexpr Column<int> vztah{"vztah", number(1), "Vzťah"};
}  // namespace terminal

inline constexpr Setting<QString> s_sklsfa{
    "s_sklsfa", "FOP", "Warehouse codes, divided by commas, whose branch sends all its stock.",
    "Sklady úplnej synchronizácie"};
inline constexpr Setting<QString> e_eshsrv{"e_eshsrv", "", "The FTP server of the hosted feeds.",
                                           "Server hostovaných feedov"};
inline constexpr Setting<QString> e_eshusr{"e_eshusr", "", "Its user.",
                                           "Používateľ hostovaných feedov"};
inline constexpr SecretSetting e_eshpas{"e_eshpas", "Its password.", "Heslo hostovaných feedov"};
inline constexpr Setting<QString> e_eshdir{"e_eshdir", "", "Its folder for the KW3 feed.",
                                           "Adresár feedu KW3"};

inline constexpr Setting<QString> e_webiplink{
    "e_webiplink", "", "The default web database server, as host or host:port.",
    "Webový databázový server"};
inline constexpr Setting<QString> e_webid{"e_webid", "", "The default web database.",
                                          "Webová databáza"};
inline constexpr Setting<QString> e_webuid{"e_webuid", "", "The login to the default web database.",
                                           "Prihlásenie do webovej databázy"};
inline constexpr SecretSetting e_webpwd{"e_webpwd", "Its password.", "Heslo webovej databázy"};
inline constexpr Setting<QString> e_webdirsrv{
    "e_webdirsrv", "", "The server of the directory of web databases, as host or host:port.",
    "Server adresára webových databáz"};
inline constexpr Setting<QString> e_webdirdb{
    "e_webdirdb", "", "The directory's database on that server.", "Databáza adresára"};
inline constexpr Setting<QString> e_webdiruid{"e_webdiruid", "", "The login to the directory.",
                                              "Prihlásenie do adresára"};
inline constexpr SecretSetting e_webdirpwd{"e_webdirpwd", "Its password.", "Heslo adresára"};
/// The order databases on the directory's server: its web orders, its repair requests, the
/// customer's import and the partners' imports.
inline constexpr Setting<QString> e_extuid{"e_extuid", "",
                                           "The login to the order databases on that server.",
                                           "Prihlásenie do databáz zákaziek"};
inline constexpr SecretSetting e_extpwd{"e_extpwd", "Its password.", "Heslo databáz zákaziek"};
inline constexpr Setting<QString> e_extqtm{"e_extqtm", "",
                                           "The database of the customer's own order import.",
                                           "Databáza importu zákaziek zákazníka"};

}  // namespace ravik

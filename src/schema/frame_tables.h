#pragma once

// The tables of the application frame.

#include "platform/store/column.h"

namespace ravik {

/// The register of logins. A live one holds the lock of its row.
namespace userlog {
using namespace types;
inline constexpr auto table = "userlog";
/// Login name.
inline constexpr Column<QString> username{"username", text(20), "Používateľ"};
/// Application type letter.
inline constexpr Column<QString> apl{"apl", text(1), "Aplikácia"};
/// Computer name.
inline constexpr Column<QString> machine{"machine", text(30), "Počítač"};
/// Major version of the operating system, 9 at most.
inline constexpr Column<int> winver{"winver", number(1), "Systém"};
/// The company's folder.
inline constexpr Column<QString> firma{"firma", text(20), "Firma"};
/// Time of the registration or of the last stamp.
inline constexpr Column<DateTime> datcas{"datcas", date_time, "Prihlásený od"};
/// Identifier of the login.
inline constexpr Column<QString> idlogin{"idlogin", text(10), "Prihlásenie"};
/// The login is issuing invoices.
inline constexpr Column<bool> lockfa{"lockfa", logical, "Fakturuje"};
}  // namespace userlog

/// Messages on their way to live logins.
namespace e_usermsg {
using namespace types;
inline constexpr auto table = "e_usermsg";
/// Identifier of the receiving login.
inline constexpr Column<QString> idlogin{"idlogin", text(10), "Príjemca"};
/// Identifier of the message.
inline constexpr Column<QString> idmessage{"idmessage", text(10), "Správa"};
/// A `MessageStatus`.
inline constexpr Column<int> nstatus{"nstatus", number(1), "Druh"};
/// Full name of the sender.
inline constexpr Column<QString> uzivatel{"uzivatel", text(30), "Odosielateľ"};
/// Time of sending.
inline constexpr Column<DateTime> timesend{"timesend", date_time, "Odoslaná"};
/// The message.
inline constexpr Column<QString> csprava{"csprava", text(200), "Text"};
}  // namespace e_usermsg

/// Tables that wait to be packed.
namespace paktable {
using namespace types;
inline constexpr auto table = "paktable";
/// Name of the table.
inline constexpr Column<QString> daba{"daba", text(20), "Tabuľka"};
}  // namespace paktable

/// The archives that users have locked, one row each.
namespace e_arclock {
using namespace types;
inline constexpr auto table = "e_arclock";
/// The archive's folder, or its database on a server.
inline constexpr Column<QString> adresar{"adresar", text(20), "Archív"};
}  // namespace e_arclock

/// Accounting periods, where they do not follow the calendar.
namespace u_uctobd {
using namespace types;
inline constexpr auto table = "u_uctobd";
/// The accounting year.
inline constexpr Column<QString> rok{"rok", text(4), "Rok"};
/// Its first day.
inline constexpr Column<QDate> zac_uo{"zac_uo", date, "Začiatok"};
/// Its last day.
inline constexpr Column<QDate> kon_uo{"kon_uo", date, "Koniec"};
}  // namespace u_uctobd

/// The module register: one row a module of the suite, in the order of the version list. The
/// suite's installer fills it; a program folder from elsewhere may lack it or some columns.
namespace e_zozapl {
using namespace types;
inline constexpr auto table = "e_zozapl";
/// The module's letter, which is the application type.
inline constexpr Column<QString> oznacenie{"oznacenie", text(1), "Označenie"};
/// The module's name.
inline constexpr Column<QString> popis{"popis", text(30), "Popis"};
/// File name of the module's start program.
inline constexpr Column<QString> stprogram{"stprogram", text(20), "Štartovací program"};
/// The module's icon file.
inline constexpr Column<QString> ikona{"ikona", text(30), "Ikona"};
/// The picture file of its about box.
inline constexpr Column<QString> obrazok{"obrazok", text(30), "Obrázok"};
}  // namespace e_zozapl

/// VAT rates. A row holds until the next one begins.
namespace sadzbydph {
using namespace types;
inline constexpr auto table = "sadzbydph";
/// First day of the rates.
inline constexpr Column<QDate> platnost{"platnost", date, "Platí od"};
/// Reduced rate in per cent.
inline constexpr Column<Decimal> znizena{"znizena", number(5, 2), "Znížená sadzba"};
/// Standard rate in per cent.
inline constexpr Column<Decimal> zakladna{"zakladna", number(5, 2), "Základná sadzba"};
}  // namespace sadzbydph

}  // namespace ravik

#pragma once

// What is kept beside an order, by its number.

#include "schema/customer_columns.h"
#include "schema/records.h"

namespace ravik {

/// The change history of orders.
namespace zakazka_hist {
using namespace history;
inline constexpr auto table = "zakazka_hist";
}  // namespace zakazka_hist

/// Internal notes.
namespace zakazka_pozn {
using namespace notes;
inline constexpr auto table = "zakazka_pozn";
}  // namespace zakazka_pozn

/// Pictures, signatures and other attachments.
namespace zakazka_obr {
using namespace types;
inline constexpr auto table = "zakazka_obr";
/// The order.
inline constexpr Column<QString> kluc{"kluc", order_key, "Číslo SL"};
/// The kind of signature; empty for other attachments.
inline constexpr Column<QString> signed_as{"signed", text(2), "Podpis"};
/// Its id at the maker's portal, once it has been sent there.
inline constexpr Column<QString> id_ext{"id_ext", text(30), "Číslo v portáli"};
/// The file's name.
inline constexpr Column<QString> origsub{"origsub", text(200), "Súbor"};
/// Its content.
inline constexpr Column<QByteArray> imgbin{"imgbin", blob, "Obsah"};
}  // namespace zakazka_obr

/// What was exchanged with the makers' portals.
namespace zakazka_explog {
using namespace types;
inline constexpr auto table = "zakazka_explog";
/// The order.
inline constexpr Column<QString> zakazka{"zakazka", order_key, "Číslo SL"};
/// When.
inline constexpr Column<DateTime> datcas{"datcas", date_time, "Dátum a čas"};
/// Who.
inline constexpr Column<QString> username{"username", technician_key, "Používateľ"};
/// The portal's status.
inline constexpr Column<QString> status{"status", text(6), "Stav"};
/// The portal's reason.
inline constexpr Column<QString> reason{"reason", text(6), "Dôvod"};
/// The comment that went with them.
inline constexpr Column<QString> statcomm{"statcomm", text(70), "Komentár"};
}  // namespace zakazka_explog

/// Where each order's device has been: one row for each move and each scanned label, never changed
/// afterwards.
namespace zakazka_loclog {
using namespace types;
inline constexpr auto table = "zakazka_loclog";
/// The order.
inline constexpr Column<QString> zakazka{"zakazka", order_key, "Číslo SL"};
/// When: the station's clock, for a scanned label the server's.
inline constexpr Column<DateTime> datcas{"datcas", date_time, "Dátum a čas"};
/// Where the device went; one blank outside the service, empty for a scanned label.
inline constexpr Column<QString> loc_id{"loc_id", text(12), "Umiestnenie"};
/// Where it was; empty for a new order and for a scanned label.
inline constexpr Column<QString> loc_id_old{"loc_id_old", text(12), "Predchádzajúce umiestnenie"};
/// Who.
inline constexpr Column<QString> username{"username", login_key, "Používateľ"};
/// What was scanned: "E" a printed label; empty for a move.
inline constexpr Column<QString> zdroj{"zdroj", text(1), "Zdroj"};
}  // namespace zakazka_loclog

/// The codes of the QR labels that were printed, so that a code typed by hand can be checked.
namespace _qrcodes {
using namespace types;
inline constexpr auto table = "_qrcodes";
/// The label's code, which becomes the order's web code.
inline constexpr Column<QString> kod{"kod", text(13), "QR kód"};
/// When it was issued.
inline constexpr Column<DateTime> datcas{"datcas", date_time, "Vydaný"};
/// Who printed it.
inline constexpr Column<QString> username{"username", login_key, "Používateľ"};
}  // namespace _qrcodes

/// Supplementary data: at most one row for an order.
namespace v_zakaz_dudaje {
using namespace types;
using namespace customer;
inline constexpr auto table = "v_zakaz_dudaje";
/// The order.
inline constexpr Column<QString> zakazka{"zakazka", order_key, "Číslo SL"};

// The end customer, where a dealer brought the device, is in the `customer` columns.

// Condition
/// Incomplete.
inline constexpr Column<bool> lnkomplet{"lnkomplet", logical, "Nekompletný"};
/// Not working.
inline constexpr Column<bool> lnfunkcny{"lnfunkcny", logical, "Nefunkčný"};
/// Damaged.
inline constexpr Column<bool> lposkod{"lposkod", logical, "Poškodený"};

// For the makers' portals
/// The authorisation code.
inline constexpr Column<QString> autor_code{"autor_code", text(30), "Autorizačný kód"};
/// The confirmation code.
inline constexpr Column<QString> potvr_code{"potvr_code", text(30), "Potvrdzovací kód"};
/// The serial number of the scrapped part.
inline constexpr Column<QString> scr_vyrcis{"scr_vyrcis", serial_key, "Výrobné číslo dielu"};
/// Its order code.
inline constexpr Column<QString> scr_objcis{"scr_objcis", text(25), "Objednávacie číslo dielu"};
/// The fault, in short.
inline constexpr Column<QString> sh_popis{"sh_popis", text(70), "Krátky popis závady"};
/// The repair, in short.
inline constexpr Column<QString> sh_popopr{"sh_popopr", text(70), "Krátky popis opravy"};
/// The comment on the status; for the 3C portal, the Sonar status.
inline constexpr Column<QString> sh_stcomm{"sh_stcomm", text(70), "Komentár k stavu"};
/// The authorisation's text; for the 3C portal, the Sonar address.
inline constexpr Column<QString> autor_text{"autor_text", memo, "Text autorizácie"};
}  // namespace v_zakaz_dudaje

}  // namespace ravik

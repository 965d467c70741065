#pragma once

// What a cash register takes in besides its sales, and the movements of its business day.

#include "platform/store/column.h"

namespace ravik {

/// Money taken through the register for invoices and orders' deposits, one row a payment.
namespace s_peniaze {
using namespace types;
inline constexpr auto table = "s_peniaze";
/// Who took it.
inline constexpr Column<QString> username{"username", text(20), "Užívateľ"};
/// When the payment began.
inline constexpr Column<DateTime> datcas{"datcas", date_time, "Dátum a čas"};
/// An invoice's payment.
inline constexpr Column<Decimal> vklad{"vklad", number(12, 2), "Úhrada faktúry"};
/// An order's deposit.
inline constexpr Column<Decimal> zaloha{"zaloha", number(12, 2), "Záloha"};
/// The register.
inline constexpr Column<QString> kasa{"kasa", text(3), "Pokladnica"};
/// What the receipt says it was for.
inline constexpr Column<QString> ucel{"ucel", text(60), "Účel"};
/// The invoice paid.
inline constexpr Column<QString> faktura{"faktura", text(24), "Faktúra"};
/// The order of the deposit.
inline constexpr Column<QString> zakazka{"zakazka", text(24), "Zákazka"};
/// Paid by card.
inline constexpr Column<bool> cikarta{"cikarta", logical, "Kartou"};
}  // namespace s_peniaze

/// The movements of a register's open business day; a daily closure closes them.
namespace s_posden {
using namespace types;
inline constexpr auto table = "s_posden";
/// The register.
inline constexpr Column<QString> cislo_erp{"cislo_erp", text(3), "Pokladnica"};
/// 1 a sale, 2 an invoice's payment, 3 a deposit (above 0) or a withdrawal (below 0).
inline constexpr Column<int> typ_dokl{"typ_dokl", number(1), "Druh"};
/// When it happened.
inline constexpr Column<DateTime> datum{"datum", date_time, "Dátum"};
/// The device's receipt number.
inline constexpr Column<QString> doklad{"doklad", text(20), "Doklad"};
/// The text of an invoice's payment.
inline constexpr Column<QString> faktura{"faktura", text(60), "Faktúra"};
/// The whole amount.
inline constexpr Column<Decimal> celkom{"celkom", number(12, 2), "Celkom"};
/// Its part paid by card.
inline constexpr Column<Decimal> karta{"karta", number(12, 2), "Karta"};
/// Its part paid by voucher.
inline constexpr Column<Decimal> sek{"sek", number(12, 2), "Šek"};
/// What the operation was told about it.
inline constexpr Column<QString> poznamka{"poznamka", text(100), "Poznámka"};
/// When the daily closure ended its day; empty while the day is open.
inline constexpr Column<DateTime> uzavrete{"uzavrete", date_time, "Uzavreté"};
}  // namespace s_posden

}  // namespace ravik

#pragma once

// Who pays for warranty repairs, and on what terms.

#include "schema/service_types.h"

namespace ravik {

/// Guarantors: makers and importers.
namespace v_garant {
using namespace types;
inline constexpr auto table = "v_garant";
/// The key; it also ends the names of the guarantor's own columns.
inline constexpr Column<QString> id_garant{"id_garant", guarantor_key, "Kód"};
/// The short name that lists show.
inline constexpr Column<QString> oznacenie{"oznacenie", text(20), "Označenie"};
/// The full name.
inline constexpr Column<QString> firma{"firma", text(50), "Firma"};
/// The guarantor as a partner.
inline constexpr Column<QString> partner{"partner", partner_key, "Partner"};
/// Its place in lists.
inline constexpr Column<int> poradie{"poradie", number(3), "Poradie"};
/// Left out of the order form's list.
inline constexpr Column<bool> lzakazzobr{"lzakazzobr", logical, "Nezobrazovať"};

// Billing
/// 2: its repairs are billed at the hand-over; less: when they are finished.
inline constexpr Column<int> fakt_kedy{"fakt_kedy", number(1), "Kedy fakturovať"};
/// Material is billed at its cost times this.
inline constexpr Column<Decimal> fa_koefnc{"fa_koefnc", number(6, 3), "Koeficient nákupnej ceny"};
/// The stock number of the warranty line.
inline constexpr Column<QString> sklcispr{"sklcispr", stock_key, "Položka záručnej opravy"};
/// The stock number of the issue line.
inline constexpr Column<QString> sklcisvy{"sklcisvy", stock_key, "Položka výdaja"};
/// The stock number of the speed surcharge.
inline constexpr Column<QString> sklcisry{"sklcisry", stock_key, "Položka rýchlosti"};
/// It pays transport as a lump sum.
inline constexpr Column<bool> preppausal{"preppausal", logical, "Preprava paušálom"};
/// New orders start with the lump sum ticked.
inline constexpr Column<bool> preppauaut{"preppauaut", logical, "Paušál predvoliť"};
/// The lump sum gets a line of its own.
inline constexpr Column<bool> lpridprpau{"lpridprpau", logical, "Pridať riadok paušálu"};
/// The stock number of that line.
inline constexpr Column<QString> sklcisprpa{"sklcisprpa", stock_key, "Položka paušálu"};
/// It pays transport by the kilometre.
inline constexpr Column<bool> prepkm{"prepkm", logical, "Preprava v km"};
/// How many price levels it has in `v_garkat`.
inline constexpr Column<int> pausaly{"pausaly", number(2), "Počet paušálov"};
/// It pays a surcharge for speed.
inline constexpr Column<bool> lpridary{"lpridary", logical, "Príplatok za rýchlosť"};
/// Within how many days.
inline constexpr Column<int> dnirych{"dnirych", number(3), "Dni pre rýchlosť"};

// Rules for its orders
/// Days from the complaint to the deadline.
inline constexpr Column<int> pocdnigar{"pocdnigar", number(3), "Dni na opravu"};
/// It wants to be called in the second year of warranty.
inline constexpr Column<bool> lkont2rok{"lkont2rok", logical, "Kontrola 2. roku"};
/// Warranty repairs need an IRIS code.
inline constexpr Column<bool> lpovinsymp{"lpovinsymp", logical, "IRIS pri záruke"};
/// Other repairs need one.
inline constexpr Column<bool> lpovirisbo{"lpovirisbo", logical, "IRIS pri ostatných"};
/// The letter of its set of repair codes.
inline constexpr Column<QString> ccodeiris{"ccodeiris", text(1), "Druh kódov opráv"};
/// The language suffix of its service sheet.
inline constexpr Column<QString> langtlac{"langtlac", text(2), "Jazyk tlače"};
/// A text printed on the sheet.
inline constexpr Column<QString> prijtext{"prijtext", memo, "Text pri príjme"};

// Its programs, by name
/// The routine that verifies serial numbers.
inline constexpr Column<QString> prgkontvc{"prgkontvc", text(30), "Kontrola výr. čísla"};
/// The program of its portal.
inline constexpr Column<QString> prgonline{"prgonline", text(30), "Program portálu"};
/// The program that reports an intake.
inline constexpr Column<QString> prgprijem{"prgprijem", text(30), "Hlásenie príjmu"};
/// The program that reports a completion.
inline constexpr Column<QString> prgvydaj{"prgvydaj", text(30), "Hlásenie výdaja"};
/// The program that exports a claim.
inline constexpr Column<QString> expeacem{"expeacem", text(30), "Export EACEM"};
/// Intakes are reported.
inline constexpr Column<bool> lakciaprij{"lakciaprij", logical, "Hlásiť príjem"};
/// Completions are reported.
inline constexpr Column<bool> lakciavyda{"lakciavyda", logical, "Hlásiť výdaj"};
}  // namespace v_garant

/// Device categories. Each guarantor adds its price columns.
namespace v_garkat {
using namespace types;
inline constexpr auto table = "v_garkat";
/// The code, in capitals.
inline constexpr Column<QString> garkat{"garkat", category_key, "Kategória"};
/// Whose category it is; empty for all guarantors.
inline constexpr Column<QString> id_garant{"id_garant", guarantor_key, "Garant"};
/// What belongs in it.
inline constexpr Column<QString> popis{"popis", text(40), "Popis"};
/// A new order gets the intake line.
inline constexpr Column<bool> akciaprij{"akciaprij", logical, "Práca pri príjme"};
/// Its stock number.
inline constexpr Column<QString> sklcispr{"sklcispr", stock_key, "Položka príjmu"};
/// A new order gets the issue line.
inline constexpr Column<bool> akciavyd{"akciavyd", logical, "Práca pri výdaji"};
/// Its stock number.
inline constexpr Column<QString> sklcisvy{"sklcisvy", stock_key, "Položka výdaja"};
/// Such devices are not repaired under warranty.
inline constexpr Column<bool> zakazzo{"zakazzo", logical, "Zákaz záručných opráv"};
/// The estimate that a paid repair starts with.
inline constexpr Column<Decimal> defa_cena{"defa_cena", money, "Predvolená cena"};
/// The wage for a repair.
inline constexpr Column<Decimal> mzda{"mzda", money, "Mzda"};

/// What a guarantor pays for a warranty repair, at its first price level.
inline Column<Decimal> price_of(const QString& guarantor) {
    return Column<Decimal>("cena" + guarantor.trimmed());
}
/// What it pays for transport as a lump sum.
inline Column<Decimal> lump_sum_of(const QString& guarantor) {
    return Column<Decimal>("prpau" + guarantor.trimmed());
}
}  // namespace v_garkat

/// Kinds of warranty repair. Each guarantor adds the column that says which it accepts.
namespace v_typyzo {
using namespace types;
inline constexpr auto table = "v_typyzo";
/// The code: see `warranty_kind`.
inline constexpr Column<QString> typzaropr{"typzaropr", text(1), "Kód"};
/// The name.
inline constexpr Column<QString> typ_zo{"typ_zo", text(30), "Typ záručnej opravy"};
/// The column that says whether `guarantor` accepts the kind.
inline Column<bool> accepted_by(const QString& guarantor) {
    return Column<bool>("g_" + guarantor.trimmed());
}
}  // namespace v_typyzo

/// Makers.
namespace v_vyrobca {
using namespace types;
inline constexpr auto table = "v_vyrobca";
/// The name.
inline constexpr Column<QString> vyrobca{"vyrobca", text(20), "Výrobca"};
/// The guarantor of its devices.
inline constexpr Column<QString> id_garant{"id_garant", guarantor_key, "Garant"};
}  // namespace v_vyrobca

/// The service centres that work for a guarantor.
namespace v_garhlss {
using namespace types;
inline constexpr auto table = "v_garhlss";
/// The guarantor.
inline constexpr Column<QString> id_garant{"id_garant", guarantor_key, "Garant"};
/// The centre.
inline constexpr Column<QString> stredisko{"stredisko", centre_key, "Stredisko"};
}  // namespace v_garhlss

}  // namespace ravik

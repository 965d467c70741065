#pragma once

// The service order. Its letter codes are named in order_codes.h.

#include "schema/customer_columns.h"

namespace ravik {

/// Service orders: one row for each device received.
namespace zakazka {
using namespace types;
using namespace customer;
inline constexpr auto table = "zakazka";

// Identity and audit
/// The order number; it never changes after the first save.
inline constexpr Column<QString> zakazka{"zakazka", order_key, "Číslo SL"};
/// Date and time of intake.
inline constexpr Column<DateTime> datum{"datum", date_time, "Dátum príjmu"};
/// When the row was created.
inline constexpr Column<DateTime> casvytvor{"casvytvor", date_time, "Vytvorené"};
/// Who created it.
inline constexpr Column<QString> vytvoril{"vytvoril", login_key, "Vytvoril"};
/// When it was last saved.
inline constexpr Column<DateTime> caszmeny{"caszmeny", date_time, "Zmenené"};
/// Who saved it last.
inline constexpr Column<QString> uzivatel{"uzivatel", login_key, "Zmenil"};
/// The device's kind and type, for lists.
inline constexpr Column<QString> nazov{"nazov", text(70), "Názov"};
/// The customer's key to the order's web page; not unique.
inline constexpr Column<QString> kod_www{"kod_www", text(13), "Prístupový kód www"};
/// Imported from the call line: the device has not arrived yet.
inline constexpr Column<bool> lcalllink{"lcalllink", logical, "Z call linky"};

// State
/// The state: see `order_state`.
inline constexpr Column<QString> stav{"stav", text(1), "Stav"};
/// The repair type: see `repair_type`.
inline constexpr Column<QString> typopravy{"typopravy", text(1), "Typ opravy"};
/// Place in the queue: the progress status, then the type digit.
inline constexpr Column<QString> priorita{"priorita", text(2), "Priorita"};
/// The pending action: see `pending_action`.
inline constexpr Column<QString> zmtyp{"zmtyp", text(2), "Čakajúca akcia"};
/// The progress digit that guarantors are told.
inline constexpr Column<int> nstzak{"nstzak", number(2), "Číslo stavu"};
/// Nothing is ordered until the guarantor has been called.
inline constexpr Column<bool> lzakazobj{"lzakazobj", logical, "Zákaz objednania"};
/// The order's material is confirmed.
inline constexpr Column<bool> ok_mat{"ok_mat", logical, "Materiál potvrdený"};
/// Blocked in its technician's queue.
inline constexpr Column<bool> blok{"blok", logical, "Blokovaná"};
/// The serial number stands in an earlier order.
inline constexpr Column<bool> uzopr{"uzopr", logical, "Už v oprave"};
/// What was done to a closed order: `v_activity::id_act`.
inline constexpr Column<QString> activity{"activity", text(3), "Aktivita"};
/// The first day in work.
inline constexpr Column<QDate> firstch{"firstch", date, "Rozpracovaná dňa"};
/// The day of the last order action.
inline constexpr Column<QDate> lastch{"lastch", date, "Posledná zmena"};
/// The intake test and the output test: "P" passed, "F" failed.
inline constexpr Column<QString> qc{"qc", text(2), "Kontrola kvality"};

// Device
/// The device type, from `v_typy`.
inline constexpr Column<QString> typ{"typ", device_type_key, "Typ zariadenia"};
/// The maker.
inline constexpr Column<QString> vyrobca{"vyrobca", text(20), "Výrobca"};
/// The kind of device.
inline constexpr Column<QString> druh{"druh", text(35), "Druh"};
/// The device category, in capitals.
inline constexpr Column<QString> garkat{"garkat", category_key, "Kategória"};
/// The serial number, in capitals.
inline constexpr Column<QString> vyr_cislo{"vyr_cislo", serial_key, "Výrobné číslo"};
/// The product's identifier; a cash register's tax code.
inline constexpr Column<QString> imei{"imei", text(30), "ID výrobku (IMEI)"};
/// Accessories left with the device.
inline constexpr Column<QString> prislus{"prislus", memo, "Príslušenstvo"};
/// Condition at intake.
inline constexpr Column<QString> prij_stav{"prij_stav", memo, "Stav pri príjme"};
/// The fault.
inline constexpr Column<QString> popis{"popis", memo, "Popis závady"};
/// The repair.
inline constexpr Column<QString> popisoprav{"popisoprav", memo, "Popis opravy"};
/// The technician's statement.
inline constexpr Column<QString> vyjadrenie{"vyjadrenie", memo, "Vyjadrenie"};

// Customer: the name, address and contacts are the `customer` columns.
/// The ordering partner; empty for a walk-in customer.
inline constexpr Column<QString> partner{"partner", partner_key, "Partner"};
/// Fax.
inline constexpr Column<QString> telefax{"telefax", text(30), "Fax"};
/// The customer must not be contacted.
inline constexpr Column<bool> zakaz_tel{"zakaz_tel", logical, "Neoslovovať"};

// Warranty and guarantor
/// Who pays a warranty repair; a paid repair may name one too.
inline constexpr Column<QString> id_garant{"id_garant", guarantor_key, "Garant"};
/// The warranty kind: see `warranty_kind`.
inline constexpr Column<QString> typzaropr{"typzaropr", text(1), "Typ ZO"};
/// The day the device was sold.
inline constexpr Column<QDate> dat_predaj{"dat_predaj", date, "Dátum predaja"};
/// The number of the purchase document, in capitals.
inline constexpr Column<QString> zar_list{"zar_list", text(20), "Nákupný doklad"};
/// The seller's name.
inline constexpr Column<QString> predajca{"predajca", text(50), "Predajca"};
/// The seller as a partner.
inline constexpr Column<QString> dodavatel{"dodavatel", partner_key, "Predajca (partner)"};
/// When the customer complained.
inline constexpr Column<DateTime> datreklam{"datreklam", date_time, "Dátum reklamácie"};
/// The guarantor's own claim number.
inline constexpr Column<QString> intcgar{"intcgar", text(20), "Č. SL garanta"};
/// The number of the claim document that came with the device.
inline constexpr Column<QString> hz0{"hz0", text(20), "Č. RP pred."};
/// The guarantor's state of the claim.
inline constexpr Column<QString> status_gar{"status_gar", text(6), "Stav u garanta"};
/// The device is in its second year of warranty.
inline constexpr Column<bool> zar2r{"zar2r", logical, "2. rok záruky"};
/// The warranty documents are incomplete.
inline constexpr Column<bool> lnodokl{"lnodokl", logical, "Nekompletné doklady"};
/// Transport is billed to the guarantor as a lump sum.
inline constexpr Column<bool> preppausal{"preppausal", logical, "Pr. - paušál"};
/// The guarantor's confirmation number; a cash register's seal.
inline constexpr Column<QString> vymkod{"vymkod", text(20), "Číslo potvrdenia"};
/// The guarantor's exception number.
inline constexpr Column<QString> vynkod{"vynkod", text(200), "Číslo výnimky"};
/// The replacement type or the firmware.
inline constexpr Column<QString> vymtyp{"vymtyp", text(30), "Vym typ (firmware)"};
/// A code carried into the work and warranty summaries.
inline constexpr Column<QString> kod_hl{"kod_hl", text(3), "Kód hl."};
/// The repair code.
inline constexpr Column<QString> iris{"iris", text(60), "IRIS"};
/// The day the repair was reported to the guarantor.
inline constexpr Column<QDate> dat_repo{"dat_repo", date, "Reportované dňa"};
/// The transport document of the intake.
inline constexpr Column<QString> preprdokl{"preprdokl", text(20), "Pr. doklad príjem"};
/// The transport document of the issue.
inline constexpr Column<QString> preprdoklv{"preprdoklv", text(20), "Pr. doklad výdaj"};
/// The engineer's code in the guarantor's reports.
inline constexpr Column<QString> engcode{"engcode", text(20), "Technik (hlás.)"};

// People and dates
/// The technician responsible.
inline constexpr Column<QString> id_technik{"id_technik", technician_key, "Technik"};
/// Who received the device.
inline constexpr Column<QString> id_techpr{"id_techpr", technician_key, "Prijal"};
/// Who finished the repair.
inline constexpr Column<QString> id_techuk{"id_techuk", technician_key, "Ukončil"};
/// Who notified the customer; "au" for an automatic notice.
inline constexpr Column<QString> id_techozn{"id_techozn", technician_key, "Oznámil"};
/// Who handed the device over.
inline constexpr Column<QString> id_techvyd{"id_techvyd", technician_key, "Vydal"};
/// The deadline; midnight where a form knows only the day.
inline constexpr Column<DateTime> termin{"termin", date_time, "Termín"};
/// When the repair was finished.
inline constexpr Column<DateTime> dat_ukon{"dat_ukon", date_time, "Ukončená dňa"};
/// When the customer was notified.
inline constexpr Column<DateTime> dat_hz{"dat_hz", date_time, "Ohlásená dňa"};
/// The day of the hand-over, which decides the wage period.
inline constexpr Column<QDate> ukoncenie{"ukoncenie", date, "Vydaná dňa"};
/// When the technician visits.
inline constexpr Column<DateTime> dat_visit{"dat_visit", date_time, "Dátum návštevy"};
/// When the customer was contacted.
inline constexpr Column<DateTime> dcaskont{"dcaskont", date_time, "Kontakt"};

// Money
/// The estimated price.
inline constexpr Column<Decimal> cena{"cena", money, "Odhad ceny"};
/// The final price.
inline constexpr Column<Decimal> koncena{"koncena", money, "Konečná cena"};
/// How the device came: `in_person` or a code of `v_preprava`.
inline constexpr Column<QString> doprprij{"doprprij", transport_key, "Doprava pri príjme"};
/// How it goes back.
inline constexpr Column<QString> doprvyd{"doprvyd", transport_key, "Doprava pri výdaji"};
/// The price of transport, or its kilometres where the guarantor counts so.
inline constexpr Column<Decimal> doprprcena{"doprprcena", money, "Cena dopravy"};
/// The deposit received.
inline constexpr Column<Decimal> zaloha{"zaloha", money, "Poskytnutá záloha"};
/// The number of the order's invoice.
inline constexpr Column<QString> cdokladu{"cdokladu", text(10), "Faktúra"};
/// Total of material.
inline constexpr Column<Decimal> cena_mat{"cena_mat", money, "Materiál"};
/// Total of work.
inline constexpr Column<Decimal> cena_prac{"cena_prac", money, "Práca"};
/// Total of transport.
inline constexpr Column<Decimal> cena_prep{"cena_prep", money, "Prepravné"};
/// Total of the speed surcharge.
inline constexpr Column<Decimal> cena_rych{"cena_rych", money, "Rýchlosť"};
/// What its material cost.
inline constexpr Column<Decimal> nak_cena{"nak_cena", money, "Nákupná cena"};
/// Its wages.
inline constexpr Column<Decimal> mzda{"mzda", money, "Mzda"};

// Service network and logistics
/// The cost centre; in a service network, the service centre.
inline constexpr Column<QString> stredisko{"stredisko", centre_key, "Stredisko"};
/// The head centre.
inline constexpr Column<QString> stred_hl{"stred_hl", centre_key, "Hlavné stredisko"};
/// The external service that the device is sent to.
inline constexpr Column<QString> id_servis{"id_servis", service_key, "Externý servis"};
/// The day it was sent there.
inline constexpr Column<QDate> dat_odexs{"dat_odexs", date, "Odoslané do ext. servisu"};
/// The day it came back.
inline constexpr Column<QDate> dat_prexs{"dat_prexs", date, "Prijaté z ext. servisu"};
/// Where the device is, such as the centre followed by "_S_PP".
inline constexpr Column<QString> loc_id{"loc_id", text(12), "Umiestnenie"};
/// The service that it is to be moved to.
inline constexpr Column<QString> loc_tmp{"loc_tmp", service_key, "Cieľ presunu"};
/// The route of that move.
inline constexpr Column<QString> roz_tmp{"roz_tmp", text(4), "Linka rozvozu"};
/// The confirmation of an ordered part.
inline constexpr Column<QString> potvobj{"potvobj", text(20), "P.obj."};
/// What the customer asks for, as a letter.
inline constexpr Column<QString> custreq{"custreq", text(1), "Požiadavka zákazníka"};
/// The order is urgent.
inline constexpr Column<bool> urgent{"urgent", logical, "Urgentná"};
/// Whoever opens the order is to be warned of its notes.
inline constexpr Column<bool> warnnote{"warnnote", logical, "Upozorniť na poznámku"};
/// The planned delivery, from.
inline constexpr Column<DateTime> dc_roz_pl{"dc_roz_pl", date_time, "Rozvoz od"};
/// The planned delivery, until.
inline constexpr Column<DateTime> dc_roz_do{"dc_roz_do", date_time, "Rozvoz do"};
/// When it was loaded for delivery.
inline constexpr Column<DateTime> dc_roz_nal{"dc_roz_nal", date_time, "Naložené na rozvoz"};
/// The planned collection, from.
inline constexpr Column<DateTime> dc_zv_pl{"dc_zv_pl", date_time, "Zvoz od"};
/// The planned collection, until.
inline constexpr Column<DateTime> dc_zv_do{"dc_zv_do", date_time, "Zvoz do"};
/// When it was collected.
inline constexpr Column<DateTime> dc_zv_nal{"dc_zv_nal", date_time, "Naložené pri zvoze"};
/// How the next action is shown.
inline constexpr Column<int> actioncol{"actioncol", number(2), "Štýl ďalšej akcie"};
/// The next action.
inline constexpr Column<QString> actionnext{"actionnext", text(60), "Ďalšia akcia"};
/// The order belongs to the cash-register form.
inline constexpr Column<bool> lfiserp{"lfiserp", logical, "Registračná pokladnica"};
}  // namespace zakazka

}  // namespace ravik

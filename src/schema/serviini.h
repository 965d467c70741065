/*
 * Defines the settings of the service module as compile-time constants, each joining a stored
 * name, a default, a description and a Slovak caption. The template argument fixes the type of the
 * value. Several settings work in pairs, where one is a switch and the other supplies a value or
 * narrows the effect, so changing one means looking at its partner. Only v_povpol carries a list
 * of choices; the other coded settings explain their codes in the description alone.
 */
#pragma once

// The settings of the service module.

#include "platform/core/settings.h"

namespace ravik {

/// The service module's settings file.
inline constexpr auto serviini = "serviini";

// Intake, mandatory data and deadlines
inline constexpr SettingChoice mandatory_items[] = {
    {"N", "č. nákupného dokladu"},
    {"P", "príslušenstvo"},
    {"S", "stav pri príjme"},
    {"V", "vyjadrenie technika"},
    {"M", "meno"},
    {"T", "telefón"},
    {"F", "fax"},
    {"E", "e-mail"},
};
// The value is a string of letters from mandatory_items: "NT" makes the purchase document number
// and the telephone mandatory and leaves the other items optional. A new letter needs an entry in
// that array and in the description, which repeats the list.
inline constexpr Setting<QString> v_povpol = with_choices(
    {"v_povpol", "", "Letters of the optional mandatory items: N, P, S, V, M, T, F, E.",
     "Povinné údaje"},
    mandatory_items, true);
inline constexpr Setting<bool> v_ptpp{"v_ptpp", false, "An order needs a technician.",
                                      "Povinný technik"};
inline constexpr Setting<bool> v_povtyp{"v_povtyp", false, "The device type must be in v_typy.",
                                        "Typ zariadenia len z číselníka"};
inline constexpr Setting<bool> v_prdpr{"v_prdpr", false,
                                       "Sale data can be entered for a pre-sale repair.",
                                       "Údaje o predaji aj pri predpredajnej oprave"};
// This is a permission, not the requirement itself: true leaves the decision to the guarantor,
// false takes it away.
inline constexpr Setting<bool> v_priris{"v_priris", true,
                                        "The guarantor may make the IRIS code mandatory.",
                                        "IRIS povinný podľa garanta"};
// With the default, an order taken in on 1 March gets the deadline 22 March.
inline constexpr Setting<int> v_termin{"v_termin", 21, "Days from intake to the deadline.",
                                       "Termín opravy (dni)"};
inline constexpr Setting<bool> v_pdrzd{"v_pdrzd", true,
                                       "A new order's complaint date is its intake date.",
                                       "Dátum reklamácie podľa príjmu"};
inline constexpr Setting<bool> v_prodb{"v_prodb", false, "Show the seller picker.",
                                       "Výber predajcu z partnerov"};
inline constexpr Setting<bool> v_nopar{
    "v_nopar", false, "No partner picker: the customer is typed.", "Zákazka bez výberu partnera"};
inline constexpr Setting<bool> v_intsl{
    "v_intsl", false, "Show the guarantor's claim number and the previous repair's.",
    "Zobraziť číslo SL garanta"};
inline constexpr Setting<bool> v_www{"v_www", true, "Show the order's web access code.",
                                     "Zobraziť prístupový kód www"};
inline constexpr Setting<bool> v_povvyj{"v_povvyj", true,
                                        "Show the button of the technician's statement.",
                                        "Zobraziť tlačidlo Poznámka"};
inline constexpr Setting<bool> v_zokdo{"v_zokdo", true,
                                       "Show the box for incomplete warranty documents.",
                                       "Zobraziť nekompletné doklady"};
// The limit is inclusive: with 3, "123" is not looked up and "1234" is. A filler such as "-" falls
// under the limit as well.
inline constexpr Setting<int> v_znvc{"v_znvc", 3,
                                     "Serial numbers up to this length are not looked up.",
                                     "Nekontrolovať výrobné čísla do dĺžky"};
inline constexpr Setting<bool> v_zarpre{
    "v_zarpre", false, "Offer the extended warranty and its states.", "Predĺžená záruka"};
inline constexpr Setting<bool> v_stavbt{
    "v_stavbt", false, "Show the state button when the form starts.", "Zobraziť tlačidlo Stav"};
inline constexpr Setting<QString> v_mapweb{"v_mapweb", "", "Base address of the web map service.",
                                           "Adresa mapovej služby"};
inline constexpr Setting<bool> lhide{"lhide", false,
                                     "Hide when an order was created and first worked on.",
                                     "Skryť interné dátumy zákazky"};

// Centres, logistics and attachments
inline constexpr Setting<bool> v_rozv{
    "v_rozv", false, "Logistics mode: device locations and QR labels.", "Logistika a QR štítky"};
// Matters only while v_rozv is true. The sense is negative: false means that the label is
// required.
inline constexpr Setting<bool> lnoscan{
    "lnoscan", false, "In logistics mode an order may be saved without its QR label.",
    "Nevyžadovať QR štítok"};
// The switch and the code are separate: new orders get v_cstr only while this is true, and filling
// in the code alone changes nothing.
inline constexpr Setting<bool> v_lstr{"v_lstr", false, "New orders get the cost centre v_cstr.",
                                      "Prideľovať stredisko"};
inline constexpr Setting<QString> v_cstr{"v_cstr", "", "The cost centre of new orders.",
                                         "Stredisko nových zákaziek"};
// Compared as a beginning, not as a whole code: "1" covers both "100" and "12", while "10" covers
// "100" but not "12".
inline constexpr Setting<QString> v_rozvstr{
    "v_rozvstr", "", "The beginning of the cost centres whose orders the delivery runs serve.",
    "Strediská rozvozov"};
inline constexpr Setting<QString> v_cservst{"v_cservst", "",
                                            "The service centre that new orders start with.",
                                            "Predvolené servisné stredisko"};
// A centre code has at most 3 characters and an order number at most 10, so a prefix of three
// leaves 7 for the rest of the number.
inline constexpr Setting<bool> v_slciss{"v_slciss", false,
                                        "The order number's prefix is the chosen service centre.",
                                        "Číslovať podľa strediska"};
inline constexpr Setting<bool> v_slsiet{
    "v_slsiet", false, "Service network: each order belongs to a service centre.", "Servisná sieť"};
inline constexpr Setting<int> v_ndoc{"v_ndoc", 1, "2: attachments are files in v_dirdoc.",
                                     "Prílohy (1 v databáze, 2 v priečinku)"};
inline constexpr Setting<QString> v_dirdoc{"v_dirdoc", "", "The folder of order attachments.",
                                           "Priečinok príloh"};
// A centre is marked through the lweb column of v_servs. Once one is marked, the import is offered
// even if this is false.
inline constexpr Setting<bool> v_wwrvk{
    "v_wwrvk", false, "Offer the web-portal import even without a centre marked for it.",
    "Import z webového portálu"};

// Blocking, generated lines and wages
inline constexpr Setting<bool> v_ablok{
    "v_ablok", false, "New orders enter the technician's queue blocked.", "Blokovať zákazky"};
// Zero is a special case and not the strictest limit: 5 leaves five open orders free and 1 leaves
// one, but with 0 the count blocks nothing.
inline constexpr Setting<int> v_pnblok{
    "v_pnblok", 5, "How many open orders of a technician are free; 0 blocks none.",
    "Počet voľných zákaziek technika"};
// One value governs two things, the billing at the first save and the counting of wages, so
// changing it to 2 for the sake of hours also ends the warranty billing that goes with 1.
inline constexpr Setting<int> v_typs{"v_typs", 1,
                                     "1: the first save bills the warranty; 2: wages count hours.",
                                     "Typ servisu (1 paušály, 2 hodiny)"};
// A value of 10 on a warranty price of 50.00 credits 5.00; the default 0 credits nothing. The
// share for the issue is set separately in v_zarvy, and nothing here ties the two to a common sum.
inline constexpr Setting<Decimal> v_zarpr{"v_zarpr", 0,
                                          "Per cent of the warranty price credited for the intake.",
                                          "Podiel za príjem (%)"};
inline constexpr Setting<Decimal> v_zarvy{
    "v_zarvy", 0, "Per cent of the warranty price credited for the issue.", "Podiel za výdaj (%)"};
inline constexpr Setting<bool> v_pvzar{"v_pvzar", false,
                                       "Warranty orders get intake and issue lines too.",
                                       "Príjem a výdaj aj pri záruke"};
inline constexpr Setting<QString> v_prepr{"v_prepr", "", "The stock number of transport.",
                                          "Skladové číslo prepravy"};
// This name and v_erpup differ only in the order of two letters but stand for different work: this
// one for maintenance, the other for putting into operation. Mixing them up would put the wrong
// stock number on the work line.
inline constexpr Setting<QString> v_erppu{
    "v_erppu", "", "The stock number of the work line of a cash register's maintenance.",
    "Skl. číslo práce - pravidelná údržba pokladnice"};
inline constexpr Setting<QString> v_erpup{
    "v_erpup", "", "The stock number of the work line of putting a cash register into operation.",
    "Skl. číslo práce - uvedenie pokladnice do prevádzky"};
inline constexpr Setting<QString> v_erpvp{
    "v_erpvp", "", "The stock number of the work line of taking a cash register out of operation.",
    "Skl. číslo práce - vyradenie pokladnice z prevádzky"};
// Chooses how the wage is worked out; v_mzdc separately decides who gets it, and v_zakmzd which
// orders count.
inline constexpr Setting<int> v_vypmzd{
    "v_vypmzd", 1, "Wages: 1 from the work card, 2 from performance, 3 by category.",
    "Výpočet mzdy (1 karta, 2 výkon, 3 kategória)"};
inline constexpr Setting<int> v_mzdc{
    "v_mzdc", 1, "2: wages go to the order's technician; 3: with exceptions by line.",
    "Komu patrí mzda"};
// Relies on the unit of the line: one in another unit adds no hours, whatever its quantity.
inline constexpr Setting<bool> v_mzdho{
    "v_mzdho", false, "Count hours from lines whose unit is HOD.", "Počítať hodiny"};
inline constexpr Setting<bool> v_mzdry{
    "v_mzdry", false, "The speed surcharge counts as performance.", "Rýchlosť do výkonu"};
inline constexpr Setting<int> v_zakmzd{"v_zakmzd", 1, "2: only handed-over orders count for wages.",
                                       "Mzdy (2 len z vydaných zákaziek)"};
// With 30, a performance of 200.00 yields a wage of 60.00. A technician's own percentage is kept
// in perc_vykon of v_technik.
inline constexpr Setting<Decimal> v_permzd{
    "v_permzd", 0, "The default wage, per cent of performance.", "Mzda z výkonu (%)"};

// Printing, e-mail and outside programs
inline constexpr Setting<bool> v_auttl{"v_auttl", false,
                                       "Print the service sheet after saving a new order.",
                                       "Tlačiť servisný list po uložení"};
inline constexpr Setting<int> v_prnkop{"v_prnkop", 1, "Copies of that print.",
                                       "Počet kópií servisného listu"};
inline constexpr Setting<QString> v_typsl{"v_typsl", "A4", "The sheet's format: A4, 2A4 or A5.",
                                          "Formát servisného listu (A4, 2A4, A5)"};
inline constexpr Setting<bool> v_qrprn{"v_qrprn", false, "The A4 sheet carries a QR code.",
                                       "QR kód na servisnom liste"};
inline constexpr Setting<bool> v_protaz{
    "v_protaz", false, "Ask for the printer when the sheet is printed.", "Pýtať sa na tlačiareň"};
inline constexpr Setting<bool> v_prdos{"v_prdos", false, "Print the sheet in text mode.",
                                       "Znaková tlač servisného listu"};
inline constexpr Setting<bool> v_emlp{"v_emlp", false, "Offer the sheet's copy by e-mail.",
                                      "Servisný list e-mailom"};
// Narrows v_emlp: the copy has to be offered at all before it can be preset. With false, the
// preset does not depend on the partner's consent.
inline constexpr Setting<bool> v_emlo{"v_emlo", false,
                                      "Preset that copy only for partners who agreed to e-mail.",
                                      "E-mail len so súhlasom partnera"};
// Two digits of the year come first, then two of the month: "2612" is December of year 26, and the
// period after it is "2701". Within one century the order of the texts is therefore also the order
// of time.
inline constexpr Setting<QString> v_uzavobd{
    "v_uzavobd", "", "The last closed period of the service, as year and month (\"2612\").",
    "Posledné uzavreté obdobie"};
inline constexpr Setting<QString> v_linkep{
    "v_linkep", "", "Where the device types' manuals and spare-part lists lie, before their names.",
    "Umiestnenie manuálov a cenníkov ND"};
inline constexpr Setting<QString> v_scport{
    "v_scport", "", "The scanner's port on the cash-register order form, COM1 to COM9.",
    "Port snímača pri servise pokladníc"};
// Holds only the front of the address. A value that already ends with a region would get a second
// one appended.
inline constexpr Setting<QString> v_searchweb{
    "v_searchweb", "",
    "The web search site without its region part, to which the region code is appended.",
    "Stránka vyhľadávania na webe"};
inline constexpr Setting<bool> v_qrate{
    "v_qrate", false, "Choosing a technician moves the device to the technician's own location.",
    "Výber technika presunie zariadenie k nemu"};
inline constexpr Setting<bool> v_qrasa{"v_qrasa", false,
                                       "Save the location panel after every scanned command sheet.",
                                       "Uložiť umiestnenie po každom príkaze"};
inline constexpr Setting<bool> v_qrwsc{
    "v_qrwsc", false, "Write a scan row to the location log for the labels of source E.",
    "Zapisovať snímania štítkov zdroja E"};
inline constexpr Setting<QString> v_etprg{
    "v_etprg", "", "A program that prints labels, run with the order number.",
    "Program na tlač etikiet"};
inline constexpr Setting<QString> v_eacprg{
    "v_eacprg", "", "A program for the EACEM export, in place of the guarantor's.",
    "Program exportu EACEM"};

}  // namespace ravik

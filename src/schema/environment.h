#pragma once

// The settings of the installation (`ravikini`) and of a company (`firmaini`), and the variables
// that the application object works out while it runs.

#include "platform/core/settings.h"

#include <span>

namespace ravik {

// ravikini.ini

inline constexpr Setting<QString> e_jazyk{
    "e_jazyk", "SK", "Interface language; it comes from the user's record, never from the file.",
    "Jazyk"};
inline constexpr Setting<QString> e_region{"e_region", "SK", "Region code.", "Región"};
inline constexpr Setting<QString> e_mena{"e_mena", "EUR", "Home currency.", "Domáca mena"};
inline constexpr Setting<int> e_pocdm{"e_pocdm", 2, "Decimals of amounts.", "Desatinné miesta súm"};
inline constexpr Setting<bool> e_centur{"e_centur", true, "Years have four digits.",
                                        "Štvormiestny rok"};
inline constexpr Setting<QString> e_desbod{
    "e_desbod", "B", "Decimal mark: B a point, anything else a comma.", "Desatinná bodka (B)"};
inline constexpr Setting<int> e_stylkl{"e_stylkl", 1, "Keys in dialogs: 1 as in Windows, else DOS.",
                                       "Štýl klávesnice"};
inline constexpr Setting<bool> e_stylel{"e_stylel", false, "Controls look flat.", "Plochý vzhľad"};
inline constexpr Setting<bool> e_prnofs{
    "e_prnofs", false, "The main window opens where it was, not maximised.", "Pamätať polohu okna"};
inline constexpr Setting<bool> e_nosprava{"e_nosprava", false, "Users may not send messages.",
                                          "Zakázať posielanie správ"};
inline constexpr Setting<bool> e_signus{"e_signus", false, "A signature pad is attached.",
                                        "Podpisový tablet"};
inline constexpr Setting<QString> e_regcis{
    "e_regcis", "", "Registration number; its first five characters name the installation.",
    "Registračné číslo"};
inline constexpr Setting<QString> e_webstranka{
    "e_webstranka", "", "Address of the download site named in messages.", "Webová stránka"};
inline constexpr Setting<QString> e_edaneserver{
    "e_edaneserver", "https://www.financnasprava.sk",
    "Scheme and host of the tax authority's eDane installation server.", "Server eDane"};
inline constexpr Setting<QString> e_javaweb{"e_javaweb", "https://www.java.com/download/",
                                            "Download page of Java, offered when eDane/Java fails.",
                                            "Stránka na stiahnutie Javy"};
inline constexpr Setting<QString> e_helpurl{"e_helpurl", "", "Base address of the web help.",
                                            "Adresa pomocníka"};
inline constexpr Setting<int> e_updhlp{"e_updhlp", 1, "Help pages: 2 in HTMHELP, else on the web.",
                                       "Umiestnenie pomocníka"};
inline constexpr Setting<int> e_updwar{"e_updwar", 2, "How a new version is announced.",
                                       "Upozornenie na novú verziu"};
inline constexpr Setting<QString> e_sqldriver{
    "e_sqldriver", "", "ODBC driver of the server; empty: the best installed SQL Server driver.",
    "Ovládač ODBC"};
inline constexpr SecretSetting e_sifra{"e_sifra", "Key of enciphered INI files and user passwords.",
                                       "Šifrovací kľúč"};
inline constexpr Setting<QString> e_poweroff{"e_poweroff", "systemctl poweroff",
                                             "Command that switches the computer off.",
                                             "Príkaz na vypnutie počítača"};

inline constexpr Setting<bool> e_protaz{"e_protaz", true, "Ask for the printer before printing.",
                                        "Pýtať sa pred tlačou"};
inline constexpr Setting<QString> e_prdefa{"e_prdefa", " ", "Default printer.",
                                           "Predvolená tlačiareň"};
inline constexpr Setting<QString> e_prfakt{"e_prfakt", " ", "Printer of invoices.",
                                           "Tlačiareň faktúr"};
inline constexpr Setting<QString> e_prdlpr{"e_prdlpr", " ", "Printer of service sheets.",
                                           "Tlačiareň zákazkových listov"};
inline constexpr Setting<QString> e_pretik{"e_pretik", "", "Printer of order labels.",
                                           "Tlačiareň štítkov"};
inline constexpr Setting<bool> e_prfados{"e_prfados", false, "Invoices print in text mode.",
                                         "Faktúry v textovom režime"};
inline constexpr Setting<bool> e_prdldos{"e_prdldos", false, "Service sheets print in text mode.",
                                         "Zákazkové listy v textovom režime"};
inline constexpr Setting<bool> e_prdla5{"e_prdla5", false, "Service sheets print on A5.",
                                        "Zákazkové listy na A5"};
inline constexpr Setting<QString> e_expdrive{"e_expdrive", "/", "Where exports go.",
                                             "Cieľ exportu"};
inline constexpr Setting<int> e_expsiet{"e_expsiet", 1, "Kind of export target.",
                                        "Druh cieľa exportu"};
inline constexpr Setting<bool> e_expmail{"e_expmail", true, "Exports may be sent by e-mail.",
                                         "Posielať exporty e-mailom"};
inline constexpr Setting<Decimal> dph1{
    "dph1", 10, "Reduced VAT rate in per cent, where the table of rates gives none.",
    "Znížená sadzba DPH"};
inline constexpr Setting<Decimal> dph2{
    "dph2", 20, "Standard VAT rate in per cent, where the table of rates gives none.",
    "Základná sadzba DPH"};

// FIRMA.INI

inline constexpr Setting<QString> f_nazov{"f_nazov", "", "Company name.", "Názov firmy"};
inline constexpr Setting<QString> f_dopna{"f_dopna", "", "Name supplement.", "Doplnok názvu"};
inline constexpr Setting<QString> f_ulica{"f_ulica", "", "Street.", "Ulica"};
inline constexpr Setting<QString> f_psc{"f_psc", "", "Postcode.", "PSČ"};
inline constexpr Setting<QString> f_sidlo{"f_sidlo", "", "Town of the seat.", "Sídlo"};
inline constexpr Setting<QString> f_ico{"f_ico", "", "Company id.", "IČO"};
inline constexpr Setting<QString> f_dic{"f_dic", "", "Tax id.", "DIČ"};
inline constexpr Setting<QString> f_drc{"f_drc", "", "VAT id.", "IČ DPH"};
inline constexpr Setting<QString> f_ors{"f_ors", "", "Court of the commercial register.",
                                        "Obchodný register"};
inline constexpr Setting<QString> f_orc{"f_orc", "", "Entry in the commercial register.",
                                        "Číslo zápisu"};
inline constexpr Setting<QString> f_ucet1{"f_ucet1", "", "Bank account number.", "Číslo účtu"};
inline constexpr Setting<QString> f_kod1{"f_kod1", "", "Bank code.", "Kód banky"};
inline constexpr Setting<QString> f_iban1{
    "f_iban1", "", "IBAN; empty: worked out from the account and the bank code.", "IBAN"};
inline constexpr SettingChoice bookkeeping_kinds[] = {{"P", "podvojné účtovníctvo"},
                                                      {"J", "jednoduché účtovníctvo"}};
inline constexpr Setting<QString> druc =
    with_choices({"druc", "P", "Bookkeeping: P double-entry, J single-entry.", "Druh účtovníctva"},
                 bookkeeping_kinds);
inline constexpr Setting<bool> ldph{"ldph", true, "The company pays VAT.", "Platiteľ DPH"};
inline constexpr Setting<bool> strd{"strd", false, "Cost centres are in use.", "Strediská"};
inline constexpr Setting<bool> zak{"zak", false, "Documents are booked to orders.", "Zákazky"};

// Worked out while the program runs, and kept in no file.

inline constexpr Setting<QString> e_cesta{"e_cesta", "", "The program folder."};
inline constexpr Setting<QString> e_mech{"e_mech", "/", "The program folder's drive."};
inline constexpr Setting<QString> cdabaini{"cdabaini", "", "The program's own definition table."};
inline constexpr Setting<int> e_rok{"e_rok", 0, "Processing year."};
inline constexpr Setting<QDate> zac_ob{"zac_ob", {}, "First day of the working period."};
inline constexpr Setting<QDate> kon_ob{"kon_ob", {}, "Last day of the working period."};
inline constexpr Setting<QDate> zac_ob2{"zac_ob2", {}, "First day of the second working period."};
inline constexpr Setting<QDate> kon_ob2{"kon_ob2", {}, "Last day of the second working period."};
inline constexpr Setting<bool> lpodv{"lpodv", true, "The books are double-entry."};
inline constexpr Setting<bool> ljedn{"ljedn", false, "The books are single-entry."};
inline constexpr Setting<Decimal> u_dph1{"u_dph1", 10, "The reduced VAT rate at login."};
inline constexpr Setting<Decimal> u_dph2{"u_dph2", 20, "The standard VAT rate at login."};
inline constexpr Setting<QString> f_typpr{"f_typpr", "V",
                                          "Kind of program that opened the company."};
inline constexpr Setting<bool> lgnowait{"lgnowait", false, "Tables open without a loading notice."};

/// The variables of the last group, which exist from the program's start.
std::span<const SettingInfo* const> run_time_variables();

}  // namespace ravik

#pragma once

// The cash registers of a company, and the settings (`retaxini`) that say which one this computer
// uses and how.

#include "platform/core/settings.h"
#include "platform/store/column.h"

#include <span>

namespace ravik {

/// Cash registers and their fiscal devices.
namespace s_kasy {
using namespace types;
inline constexpr auto table = "s_kasy";
/// Register id.
inline constexpr Column<QString> kasa{"kasa", text(3), "Pokladnica"};
/// Device type, such as "E_EFOX"; "NO" for none.
inline constexpr Column<QString> typfm{"typfm", text(10), "Typ zariadenia"};
/// Serial or USB port, or the folder of the exchange files.
inline constexpr Column<QString> rport{"rport", text(200), "Port alebo priečinok"};
/// The device is reached through the shared folder or the network.
inline constexpr Column<bool> share{"share", logical, "Zdieľané pripojenie"};
/// Speed of the serial line.
inline constexpr Column<int> port_baud{"port_baud", number(6), "Rýchlosť portu"};
/// Network address, perhaps with ":" and a port.
inline constexpr Column<QString> ip_adresa{"ip_adresa", text(100), "IP adresa"};
/// TCP port.
inline constexpr Column<QString> ip_port{"ip_port", text(5), "TCP port"};
/// Kind of link; 3 is TCP.
inline constexpr Column<int> sppripoj{"sppripoj", number(1), "Spôsob pripojenia"};
/// Model number of a EURO register.
inline constexpr Column<QString> ecr_type{"ecr_type", text(5), "Model pokladnice"};
/// Size of the PLU table; 0 is the driver's default.
inline constexpr Column<int> pocetplu{"pocetplu", number(6), "Počet PLU"};
/// The register's eKasa code.
inline constexpr Column<QString> kp{"kp", text(20), "Kód pokladnice"};
/// Account at the register's agent or service.
inline constexpr Column<QString> username{"username", text(100), "Prihlasovacie meno"};
/// Its password, sealed: read it through `Startapp::unseal`.
inline constexpr Column<QString> password{"password", text(250), "Heslo"};
/// Selling warehouse.
inline constexpr Column<QString> sklad{"sklad", text(3), "Sklad"};
/// Cost centre.
inline constexpr Column<QString> stredisko{"stredisko", text(3), "Stredisko"};
/// Price level.
inline constexpr Column<int> cenuroven{"cenuroven", number(2), "Cenová úroveň"};
/// The warehouse may be changed.
inline constexpr Column<bool> hozskl{"hozskl", logical, "Zmena skladu"};
/// The price level may be changed.
inline constexpr Column<bool> hozcu{"hozcu", logical, "Zmena cenovej úrovne"};
/// Discounts may be given.
inline constexpr Column<bool> hozla{"hozla", logical, "Zľavy"};
/// Cash has a window of its own.
inline constexpr Column<bool> hotsam{"hotsam", logical, "Hotovosť samostatne"};
/// Anonymous sales only.
inline constexpr Column<bool> noodb{"noodb", logical, "Len anonymný predaj"};
/// Register mode.
inline constexpr Column<int> otvu{"otvu", number(1), "Režim pokladnice"};
/// Touch screen only.
inline constexpr Column<bool> ltnokey{"ltnokey", logical, "Len dotyková obrazovka"};
/// Kitchen orders.
inline constexpr Column<bool> okuch{"okuch", logical, "Objednávky do kuchyne"};
/// Kind of turnover.
inline constexpr Column<int> ulhmd{"ulhmd", number(1), "Druh obratu"};
/// Printer type of the fiscal device.
inline constexpr Column<QString> prfm{"prfm", text(15), "Typ tlačiarne"};
/// Code page of printed texts.
inline constexpr Column<QString> prcp{"prcp", text(4), "Kódová stránka"};
/// Receipt layout.
inline constexpr Column<int> typuct{"typuct", number(1), "Typ dokladu"};
/// Receipt layout on an EPSON printer.
inline constexpr Column<int> epsriadky{"epsriadky", number(2), "Riadky EPSON"};
/// Paper type; 2 is A5.
inline constexpr Column<int> papier{"papier", number(1), "Papier"};
/// Sections end underlined; on an EPSON printer, half-length pages.
inline constexpr Column<bool> poldl{"poldl", logical, "Podčiarkovanie, polstrana"};
/// No page breaks.
inline constexpr Column<bool> neodst{"neodst", logical, "Neodstránkovať"};
/// Lines fed before the cut.
inline constexpr Column<int> pospap{"pospap", number(2), "Posun papiera"};
/// The printer has a cutter.
inline constexpr Column<bool> orez{"orez", logical, "Orezávač"};
/// Payment by cheque.
inline constexpr Column<bool> seky{"seky", logical, "Platba šekom"};
/// Printer type of cheques and card slips.
inline constexpr Column<QString> prsek{"prsek", text(15), "Tlačiareň šekov"};
/// Decimals of quantities.
inline constexpr Column<int> pocdesm{"pocdesm", number(1), "Desatinné miesta"};
/// Letters that choose optional item texts.
inline constexpr Column<QString> polia_tl{"polia_tl", text(10), "Tlačené polia"};
/// Item names come from the additional text.
inline constexpr Column<bool> dopl_text{"dopl_text", logical, "Doplnkový text"};
/// Print the cashier.
inline constexpr Column<bool> lpokl{"lpokl", logical, "Tlačiť pokladníka"};
/// Print the time.
inline constexpr Column<bool> lcas{"lcas", logical, "Tlačiť čas"};
/// Print the customer.
inline constexpr Column<bool> odber{"odber", logical, "Tlačiť odberateľa"};
/// First header line.
inline constexpr Column<QString> logo1{"logo1", text(60), "Hlavička 1"};
/// Second header line.
inline constexpr Column<QString> logo2{"logo2", text(60), "Hlavička 2"};
/// Third header line.
inline constexpr Column<QString> logo3{"logo3", text(60), "Hlavička 3"};
/// Fourth header line.
inline constexpr Column<QString> logo4{"logo4", text(60), "Hlavička 4"};
/// The first header line is bold.
inline constexpr Column<bool> logo1bold{"logo1bold", logical, "Hlavička tučne"};
/// The header is left out of the receipt.
inline constexpr Column<bool> tmhlpred{"tmhlpred", logical, "Bez hlavičky"};
/// First footer line.
inline constexpr Column<QString> pata1{"pata1", text(60), "Päta 1"};
/// Second footer line.
inline constexpr Column<QString> pata2{"pata2", text(60), "Päta 2"};
/// Id of the graphic logo at the head.
inline constexpr Column<QString> glogo1{"glogo1", text(3), "Logo v hlavičke"};
/// Id of the graphic logo at the foot.
inline constexpr Column<QString> glogo2{"glogo2", text(3), "Logo v päte"};
/// There is a customer display.
inline constexpr Column<bool> exdisp{"exdisp", logical, "Externý displej"};
/// Its port.
inline constexpr Column<QString> export_{"export", text(10), "Port displeja"};
/// It shows advertising.
inline constexpr Column<bool> exrekl{"exrekl", logical, "Reklamné texty"};
/// First advertising line.
inline constexpr Column<QString> exrri1{"exrri1", text(40), "Reklama 1"};
/// Second advertising line.
inline constexpr Column<QString> exrri2{"exrri2", text(40), "Reklama 2"};
/// First scrolling line.
inline constexpr Column<QString> exrsc1{"exrsc1", text(100), "Bežiaci text 1"};
/// Second scrolling line.
inline constexpr Column<QString> exrsc2{"exrsc2", text(100), "Bežiaci text 2"};
}  // namespace s_kasy

inline constexpr Setting<QString> r_kasa{"r_kasa", "", "This computer's register; empty for none.",
                                         "Pokladnica tohto počítača"};

// The makers' libraries of the registers that are reached through one.
inline constexpr Setting<QString> r_eurolib{
    "r_eurolib", "Elcomm.so",
    "The EURO register's library; a bare name lies in the program folder, beside Elcomm.bdc.",
    "Knižnica pokladnice EURO"};
inline constexpr Setting<QString> r_efoxlib{
    "r_efoxlib", "eKasaEFoxComm.so",
    "The EFOX register's library; a bare name lies in the program folder.",
    "Knižnica pokladnice EFOX"};

// The FiskalPro register, reached over the local network, and its maker's cloud service.
inline constexpr Setting<QString> fispro_tcp{
    "fispro_tcp", "", "Network address of the FiskalPro register.", "Adresa pokladnice FiskalPro"};
inline constexpr Setting<int> fispro_tcpport{"fispro_tcpport", 6090, "Its TCP port.",
                                             "Port pokladnice FiskalPro"};
inline constexpr Setting<bool> fispro_payuse{
    "fispro_payuse", false, "Card payments go through the register's card terminal.",
    "Platobný terminál FiskalPro"};
inline constexpr Setting<QString> api_url{"api_url", "",
                                          "Base address (https) of the FiskalPro cloud service.",
                                          "Adresa cloudu FiskalPro"};
inline constexpr Setting<QString> api_loginname{
    "api_loginname", "", "Its account; when empty, that of the register's row.",
    "Účet cloudu FiskalPro"};
inline constexpr SecretSetting api_loginpass{"api_loginpass", "Its password.",
                                             "Heslo cloudu FiskalPro"};

// At login the row of `r_kasa` takes the place of these.

inline constexpr Setting<int> s_hoccu{"s_hoccu", 1, "Price level.", "Cenová úroveň"};
inline constexpr Setting<QString> s_hocskl{"s_hocskl", "", "Selling warehouse.", "Sklad"};
inline constexpr Setting<bool> s_hozskl{"s_hozskl", false, "The warehouse may be changed.",
                                        "Zmena skladu"};
inline constexpr Setting<bool> s_hozcu{"s_hozcu", false, "The price level may be changed.",
                                       "Zmena cenovej úrovne"};
inline constexpr Setting<bool> s_hozla{"s_hozla", false, "Discounts may be given.", "Zľavy"};
inline constexpr Setting<bool> s_fullsc{"s_fullsc", false, "Cash has a window of its own.",
                                        "Hotovosť samostatne"};
inline constexpr Setting<bool> s_noodb{"s_noodb", false, "Anonymous sales only.",
                                       "Len anonymný predaj"};
inline constexpr Setting<int> s_otvu{"s_otvu", 0, "Register mode.", "Režim pokladnice"};
inline constexpr Setting<bool> s_tnokey{"s_tnokey", false, "Touch screen only.",
                                        "Len dotyková obrazovka"};
inline constexpr Setting<bool> s_okuch{"s_okuch", false, "Kitchen orders.",
                                       "Objednávky do kuchyne"};
inline constexpr Setting<int> s_ulhmd{"s_ulhmd", 0, "Kind of turnover.", "Druh obratu"};
inline constexpr Setting<QString> s_hfstr{"s_hfstr", "", "Cost centre.", "Stredisko"};
inline constexpr Setting<QString> r_typfm{
    "r_typfm", "NO", "Type of the fiscal device; NO for none.", "Typ zariadenia"};
inline constexpr Setting<QString> r_prfm{"r_prfm", "", "Printer type of the fiscal device.",
                                         "Typ tlačiarne"};
inline constexpr Setting<QString> r_prcp{"r_prcp", "1250", "Code page of printed texts.",
                                         "Kódová stránka"};
inline constexpr Setting<QString> r_port{"r_port", "",
                                         "Serial or USB port, or the folder of the exchange files.",
                                         "Port alebo priečinok"};
inline constexpr Setting<bool> r_share{
    "r_share", false, "The device is reached through the shared folder or the network.",
    "Zdieľané pripojenie"};
inline constexpr Setting<int> r_typuct{"r_typuct", 1, "Receipt layout.", "Typ dokladu"};
inline constexpr Setting<int> r_papier{"r_papier", 1, "Paper type; 2 is A5.", "Papier"};
inline constexpr Setting<bool> r_poldl{
    "r_poldl", false, "Sections end underlined; on an EPSON printer, half-length pages.",
    "Podčiarkovanie, polstrana"};
inline constexpr Setting<bool> r_neodst{"r_neodst", false, "No page breaks.", "Neodstránkovať"};
inline constexpr Setting<int> r_pospap{"r_pospap", 0, "Lines fed before the cut.", "Posun papiera"};
inline constexpr Setting<bool> r_seky{"r_seky", false, "Payment by cheque.", "Platba šekom"};
inline constexpr Setting<QString> r_prsek{"r_prsek", "", "Printer type of cheques and card slips.",
                                          "Tlačiareň šekov"};
inline constexpr Setting<bool> r_orez{"r_orez", false, "The printer has a cutter.", "Orezávač"};
inline constexpr Setting<bool> r_exdisp{"r_exdisp", false, "There is a customer display.",
                                        "Externý displej"};
inline constexpr Setting<QString> r_export{"r_export", "", "Port of the customer display.",
                                           "Port displeja"};
inline constexpr Setting<bool> r_exrekl{
    "r_exrekl", false, "The customer display shows advertising.", "Reklamné texty"};
inline constexpr Setting<QString> r_exrri1{"r_exrri1", "", "First advertising line.", "Reklama 1"};
inline constexpr Setting<QString> r_exrri2{"r_exrri2", "", "Second advertising line.", "Reklama 2"};
inline constexpr Setting<QString> r_exrsc1{"r_exrsc1", "", "First scrolling line.",
                                           "Bežiaci text 1"};
inline constexpr Setting<QString> r_exrsc2{"r_exrsc2", "", "Second scrolling line.",
                                           "Bežiaci text 2"};
inline constexpr Setting<int> r_desm{"r_desm", 2, "Decimals of quantities.", "Desatinné miesta"};

// The settings of the sales that the register drivers read.

inline constexpr Setting<bool> s_eob{"s_eob", false, "Returnable packaging is sold.",
                                     "Vratné obaly"};
inline constexpr Setting<QString> s_cob{"s_cob", "", "Stock group of returnable packaging.",
                                        "Skupina vratných obalov"};
inline constexpr Setting<QString> s_rpeskl{"s_rpeskl", "", "Stock number of the recycling fee.",
                                           "Recyklačný poplatok"};
inline constexpr Setting<bool> s_zltl{"s_zltl", false, "Receipts note an item's discount.",
                                      "Tlačiť zľavu položky"};
inline constexpr Setting<int> s_zls{
    "s_zls", 0, "How item discounts are laid out; from 4 on the FM2000's page table is narrower.",
    "Rozloženie zľavy"};
inline constexpr Setting<int> s_pmcd{"s_pmcd", 2, "Decimals of a unit price on receipts.",
                                     "Desatinné miesta ceny"};
inline constexpr Setting<bool> s_vahtl{
    "s_vahtl", false, "Receipts end with the weight sold by the kilogram and the storage notice.",
    "Hmotnosť na doklade"};
inline constexpr Setting<bool> s_eantl{
    "s_eantl", false, "Receipts show each item's EAN code and additional text.", "EAN na doklade"};
inline constexpr Setting<QString> s_rpoltl{
    "s_rpoltl", "", "Optional columns of the page layout of receipts; S is the stock number.",
    "Stĺpce dokladu"};

struct RegisterSetting {
    const SettingInfo* setting;
    const ColumnInfo* column;
};
/// Each of those settings with its column of `s_kasy`.
std::span<const RegisterSetting> register_settings();

}  // namespace ravik

#pragma once

// How a workstation reaches the world: serial ports, the scanner, FTP, mail and SMS.

#include "platform/core/settings.h"
#include "platform/store/table.h"

namespace ravik {

inline constexpr Setting<QString> e_comporty{
    "e_comporty", "", "The devices behind port names, as in COM1=/dev/ttyUSB0; COM3=/dev/ttyACM0.",
    "Zariadenia sériových portov"};

inline constexpr Setting<bool> e_scan{"e_scan", false, "A scanner is attached.",
                                      "Pripojený snímač kódov"};
inline constexpr Setting<QString> e_scport{"e_scport", "COM1", "The scanner's port.",
                                           "Port snímača"};

inline constexpr Setting<QString> e_vaport{
    "e_vaport", "", "The port of the CAS counter scale, as COM2.", "Port váhy"};

inline constexpr Setting<QString> e_ftpaktiv{
    "e_ftpaktiv", "", "An FTP server whose name contains this text is called in active mode.",
    "FTP server bez pasívneho režimu"};

inline constexpr Setting<QString> e_httpsrv{
    "e_httpsrv", "", "The host of the site that single files are downloaded from by HTTP.",
    "Server na sťahovanie súborov"};

inline constexpr Setting<QString> e_emcl{
    "e_emcl", "", "How mail goes: smtp, or the name of a mail program.", "Poštový klient"};
inline constexpr Setting<QString> e_smsmai{
    "e_smsmai", "", "The SMTP server; also the MailTo of the HTTP gateway for SMS.",
    "Server odchádzajúcej pošty"};
inline constexpr Setting<QString> e_msport{"e_msport", "", "The SMTP port; empty means 25.",
                                           "Port SMTP servera"};
inline constexpr Setting<bool> e_mtls{"e_mtls", false, "Mail goes only over STARTTLS.",
                                      "Šifrovať poštu (STARTTLS)"};
inline constexpr Setting<bool> e_mplain{
    "e_mplain", false,
    "The SMTP password may go unencrypted to a server that offers no STARTTLS and is not on this "
    "machine.",
    "Heslo pre SMTP aj bez šifrovania"};
inline constexpr Setting<QString> e_macc{"e_macc", "", "The sender's address.",
                                         "Adresa odosielateľa"};
inline constexpr Setting<QString> e_mname{"e_mname", "", "The SMTP login name.",
                                          "Meno pre SMTP server"};
inline constexpr SecretSetting e_mpass{"e_mpass", "The SMTP password.", "Heslo pre SMTP server"};
inline constexpr Setting<QString> e_mtesthost{
    "e_mtesthost", "", "The SMTP server of the test mode.", "Skúšobný SMTP server"};
inline constexpr Setting<QString> e_mtestacc{"e_mtestacc", "", "The sender of the test mode.",
                                             "Skúšobný odosielateľ"};
inline constexpr Setting<QString> e_mtrace{"e_mtrace", "smtp_trace.txt",
                                           "The file that gets the SMTP dialogue in test mode.",
                                           "Záznam skúšobnej pošty"};

inline constexpr Setting<QString> e_smstyp{
    "e_smstyp", "GSMBRANA", "How an SMS goes: GSMBRANA, GSMTMOBILE, GSMSMTP or GSMTWIST.",
    "Spôsob odosielania SMS"};
inline constexpr Setting<QString> e_smsip{
    "e_smsip", "", "The address of the GSM gateway, or of its mail server.", "Adresa GSM brány"};
inline constexpr Setting<QString> e_smspor{"e_smspor", "",
                                           "The port of the gateway, or the modem's serial port.",
                                           "Port GSM brány alebo modemu"};
inline constexpr Setting<QString> e_smshttp{"e_smshttp", "localhost",
                                            "The host of the HTTP gateway.", "Server HTTP brány"};
inline constexpr Setting<QString> e_smsfrom{
    "e_smsfrom", "", "The sender of an SMS that goes as mail.", "Odosielateľ SMS cez e-mail"};
inline constexpr SecretSetting e_smspin{"e_smspin", "The PIN of the modem's SIM card.",
                                        "PIN karty v modeme"};
inline constexpr Setting<int> v_smst{"v_smst", 0, "A delay in minutes, kept for other modules.",
                                     "Oneskorenie SMS (min)"};

// v_gsm.mem: a company's own gateway.
inline constexpr char v_gsm_file[] = "v_gsm.mem";
inline constexpr Setting<QString> v_gsmip{
    "v_gsmip", "", "The address of the GSM gateway, or of its mail server.", "Adresa GSM brány"};
inline constexpr Setting<QString> v_gsmpo{"v_gsmpo", "",
                                          "The port of the gateway, or the modem's serial port.",
                                          "Port GSM brány alebo modemu"};
inline constexpr Setting<int> v_gsmon{"v_gsmon", 0, "A delay in seconds, kept for other modules.",
                                      "Oneskorenie SMS (s)"};

/// The messages that the GSM modem received. The table is made on first use, under any name.
namespace dezo {
using namespace types;
inline constexpr Column<QString> poradie{"poradie", text(15),
                                         "Poradie"};                    ///< Its index in the modem.
inline constexpr Column<QString> prikaz{"prikaz", text(15), "Príkaz"};  ///< Left empty.
inline constexpr Column<QString> tel_cislo{"tel_cislo", text(15), "Telefón"};  ///< The sender.
inline constexpr Column<DateTime> cas_pos{"cas_pos", date_time, "Odoslaná"};  ///< When it was sent.
inline constexpr Column<DateTime> cas_zap{"cas_zap", date_time, "Prečítaná"};  ///< When we read it.
inline constexpr Column<QString> sms_text{"sms_text", memo, "Text"};           ///< The message.
inline constexpr Column<int> uzzobr{"uzzobr", number(1),
                                    "Zobrazená"};  ///< Already shown; left empty.

/// The table `name`, in lower case, with these columns.
Table structure(const QString& name);
}  // namespace dezo

/// The texts of the program's kinds of mail, in the program folder.
namespace maismsini {
using namespace types;
inline constexpr auto table = "maismsini";
/// The template's key; a key given finds the first one that begins with it.
inline constexpr Column<QString> ident{"ident", text(10), "Kód"};
inline constexpr Column<QString> nazov{"nazov", text(50), "Názov"};  ///< What it is for.
inline constexpr Column<QString> maildefa{"maildefa", memo, "Text HTML"};
inline constexpr Column<QString> txtdefa{"txtdefa", memo, "Text"};  ///< The plain text.
/// A line for each placeholder, at most six: a caption, then the placeholder as the texts hold
/// it, "{{" + an expression + "}}".
inline constexpr Column<QString> klucslova{"klucslova", memo, "Zástupné údaje"};
}  // namespace maismsini

/// A company's own texts in place of those of the templates.
namespace inimaisms {
using namespace types;
inline constexpr auto table = "_inimaisms";
inline constexpr Column<QString> ident{"ident", text(10), "Kód"};  ///< The template's key.
/// In place of its HTML text; empty: the template's.
inline constexpr Column<QString> text_mail{"text_mail", memo, "Text HTML"};
/// In place of its plain text; empty: the template's.
inline constexpr Column<QString> text_tmail{"text_tmail", memo, "Text"};
}  // namespace inimaisms

}  // namespace ravik

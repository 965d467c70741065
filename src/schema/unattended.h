#pragma once

// The unattended run: its job table, the queues of mails and SMS that other parts of the suite
// fill, the kinds of notice that those SMS carry, and the settings of the web export.

#include "platform/core/settings.h"
#include "schema/service_types.h"

namespace ravik {

/// The job table of the program folder. It has no key: the rows run in their stored order.
namespace e_autkom {
using namespace types;
inline constexpr auto table = "e_autkom";
/// The job's code; only its beginning counts.
inline constexpr Column<QString> typprenosu{"typprenosu", text(10), "Úloha"};
/// The company's name, handed to the job.
inline constexpr Column<QString> firma{"firma", text(40), "Firma"};
/// The company's folder; only its last part counts, below the program folder.
inline constexpr Column<QString> adresar{"adresar", text(60), "Adresár"};
/// The partner of order transfers and of the makers' portal.
inline constexpr Column<int> id_term{"id_term", number(5), "Partner prenosu"};
}  // namespace e_autkom

/// The partners of order transfers between service centres, in the company.
namespace v_terminal {
using namespace types;
inline constexpr auto table = "v_terminal";
/// The transfer's number, which a job row's `id_term` names.
inline constexpr Column<int> id_prenos{"id_prenos", number(4), "Číslo prenosu"};
/// The route: "SQL_..." queue tables on the partner's server, "FTP_..." packages over FTP.
inline constexpr Column<QString> typprenosu{"typprenosu", text(10), "Cesta"};
/// "PHIL" gives the exported orders the guarantor "01"; "RAVIK..." or "THOM..." marks the row of
/// the import.
inline constexpr Column<QString> kod{"kod", text(10), "Kód partnera"};
/// The partner's number, put in front of every exported order's number.
inline constexpr Column<QString> cislo{"cislo", text(3), "Číslo partnera"};
/// "Z": the customer's data go with non-warranty orders; "C": their prices go too.
inline constexpr Column<QString> scenar{"scenar", text(5), "Scenár"};
/// The guarantor whose orders are exported.
inline constexpr Column<QString> id_garant{"id_garant", guarantor_key, "Garant"};
inline constexpr Column<bool> lenzaruky{"lenzaruky", logical, "Len záruky"};  ///< Unused.
inline constexpr Column<QString> sqlserver{"sqlserver", text(100), "SQL server"};
inline constexpr Column<QString> sqluser{"sqluser", text(30), "SQL prihlásenie"};
inline constexpr Column<QString> sqlpass{"sqlpass", text(100), "SQL heslo"};  ///< Sealed.
inline constexpr Column<QString> sqldata{"sqldata", text(50), "SQL databáza"};
inline constexpr Column<bool> sqlwinaut{"sqlwinaut", logical, "Prihlásenie systému"};
inline constexpr Column<QString> cestamail{"cestamail", text(100), "Cieľ zálohy"};
inline constexpr Column<QString> users{"users", text(100), "Správcovia"};
/// 1: this centre is subordinate to the partner; else superior.
inline constexpr Column<int> vztah{"vztah", number(1), "Vzťah"};
inline constexpr Column<QString> ftp_server{"ftp_server", text(100), "FTP server"};
inline constexpr Column<QString> ftp_user{"ftp_user", text(50), "FTP používateľ"};
inline constexpr Column<QString> ftp_heslo{"ftp_heslo", text(100), "FTP heslo"};  ///< Sealed.
inline constexpr Column<QString> ftp_remdir{"ftp_remdir", text(100), "FTP adresár"};
inline constexpr Column<QString> ftp_adr{"ftp_adr", text(100), "FTP podadresár"};
inline constexpr Column<bool> ftp_lproxy{"ftp_lproxy", logical, "FTP proxy"};
inline constexpr Column<QString> ftp_proxy{"ftp_proxy", text(100), "Adresa proxy"};
inline constexpr Column<int> ftp_port{"ftp_port", number(5), "Port proxy"};
}  // namespace v_terminal

/// Finished mails that wait to be sent, in the company.
namespace e_email_temp {
using namespace types;
inline constexpr auto table = "e_email_temp";
inline constexpr Column<QString> e_mail_type{"e_mail_type", text(10), "Druh"};  ///< Kind of mail.
/// The document that the mail carries.
inline constexpr Column<QString> faktura{"faktura", text(24), "Doklad"};
inline constexpr Column<QString> partner{"partner", partner_key, "Partner"};
inline constexpr Column<QString> e_mail_text{"e_mail_text", memo, "Text"};  ///< As HTML.
/// The content of the one attachment; empty: none.
inline constexpr Column<QByteArray> e_mail_att1{"e_mail_att1", blob, "Príloha"};
/// The attachment's file name.
inline constexpr Column<QString> e_mail_fatt1{"e_mail_fatt1", text(100), "Meno prílohy"};
/// The addressees; likewise the copies and the blind copies.
inline constexpr Column<QString> e_mail_to{"e_mail_to", text(254), "Komu"};
inline constexpr Column<QString> e_mail_cc{"e_mail_cc", text(254), "Kópia"};
inline constexpr Column<QString> e_mail_bcc{"e_mail_bcc", text(254), "Skrytá kópia"};
/// The subject.
inline constexpr Column<QString> e_mail_head{"e_mail_head", text(254), "Predmet"};
/// The sender's address.
inline constexpr Column<QString> e_mail_from{"e_mail_from", text(100), "Odosielateľ"};
/// The SMTP server of this mail; empty: the sender's own setting.
inline constexpr Column<QString> e_mail_host{"e_mail_host", text(100), "SMTP server"};
/// It went; the job deletes such rows at its end.
inline constexpr Column<bool> lsended{"lsended", logical, "Odoslaný"};
}  // namespace e_email_temp

/// The mails that went, on a company's server.
namespace e_email_hist {
using namespace types;
inline constexpr auto table = "e_email_hist";
/// The addressees and the copies, as the mail had them.
inline constexpr Column<QString> e_mail_to{"e_mail_to", text(254), "Komu"};
inline constexpr Column<QString> e_mail_cc{"e_mail_cc", text(254), "Kópia"};
inline constexpr Column<QString> partner{"partner", partner_key, "Partner"};
/// The document that the mail carried.
inline constexpr Column<QString> faktura{"faktura", text(24), "Doklad"};
inline constexpr Column<DateTime> send{"send", date_time, "Odoslaný"};  ///< The server's time.
inline constexpr Column<QString> e_mail_type{"e_mail_type", text(10), "Druh"};  ///< Kind of mail.
inline constexpr Column<QString> statussend{"statussend", text(1), "Stav"};     ///< "1": it went.
}  // namespace e_email_hist

/// SMS that wait to be sent, in the company.
namespace e_sms_temp {
using namespace types;
inline constexpr auto table = "e_sms_temp";
inline constexpr Column<QString> telefon{"telefon", text(30), "Telefón"};
inline constexpr Column<QString> message{"message", memo, "Text"};  ///< Sent as it stands.
/// When it went; empty while it waits.
inline constexpr Column<DateTime> sent{"sent", date_time, "Odoslaná"};
/// Its kind; "VU..." tells the customer of a service order.
inline constexpr Column<QString> ident{"ident", text(10), "Druh"};
inline constexpr Column<QString> zakazka{"zakazka", order_key, "Zákazka"};  ///< The order.
}  // namespace e_sms_temp

/// Notice kinds and what they cost.
namespace v_ohlas {
using namespace types;
inline constexpr auto table = "v_ohlas";
inline constexpr Column<QString> id_oznam{"id_oznam", text(1), "Kód"};  ///< "S": by SMS.
inline constexpr Column<QString> nazov{"nazov", text(30), "Názov"};     ///< Its name.
inline constexpr Column<bool> uctovat{"uctovat", logical, "Účtovať"};   ///< The notice is charged.
/// The stock card of the fee.
inline constexpr Column<QString> skl_cislo{"skl_cislo", stock_key, "Skladové číslo"};
}  // namespace v_ohlas

// v_wwwzak.mem: a company's web export.
inline constexpr char v_wwwzak_file[] = "v_wwwzak.mem";
inline constexpr Setting<QString> v_wwdir{"v_wwdir", "", "The folder of the export files.",
                                          "Adresár exportu"};
inline constexpr Setting<QString> v_wwszak{"v_wwszak", "", "The name of the order-state file.",
                                           "Súbor stavu zákaziek"};
inline constexpr Setting<QString> v_wwspol{"v_wwspol", "", "The name of the item file.",
                                           "Súbor položiek"};
inline constexpr Setting<bool> v_wwlpol{"v_wwlpol", false, "Also write the item file.",
                                        "Exportovať položky"};
inline constexpr Setting<int> v_wwspos{"v_wwspos", 1, "Delivery: 1 files only, 2 e-mail, 3 FTP.",
                                       "Spôsob odoslania"};
inline constexpr Setting<QString> v_wwftpd{"v_wwftpd", "", "The remote folder.", "Adresár na FTP"};
inline constexpr Setting<QString> v_wwserv{"v_wwserv", "", "The FTP server.", "FTP server"};
inline constexpr Setting<QString> v_wwuser{"v_wwuser", "", "The FTP user.", "FTP používateľ"};
inline constexpr SecretSetting v_wwpass{"v_wwpass", "The FTP password.", "FTP heslo"};
inline constexpr Setting<QString> v_wwprg{"v_wwprg", "", "A program run after the export.",
                                          "Program po exporte"};
inline constexpr Setting<QString> v_wwprox{"v_wwprox", "", "The FTP proxy.", "FTP proxy"};
inline constexpr Setting<QString> v_wwktor{
    "v_wwktor", "A", "Which orders: V also those handed over within v_wwpocd days.",
    "Ktoré zákazky"};
inline constexpr Setting<int> v_wwpocd{"v_wwpocd", 0, "Days back for the choice V.", "Počet dní"};
inline constexpr Setting<QString> v_wwport{"v_wwport", "", "The FTP port; empty means 21.",
                                           "FTP port"};
inline constexpr Setting<bool> v_wwperm{"v_wwperm", true, "The line is always up.",
                                        "Trvalé pripojenie"};
inline constexpr Setting<bool> v_wwrvks{"v_wwrvks", false,
                                        "Also refresh the hosted order-status database.",
                                        "Aktualizovať stav zákaziek na webe"};

}  // namespace ravik

/*
 * Moves backups and exports to and from other media by handing each step to the engine, and turns
 * a false result into an exception, except for the FTP fetch, whose result is ignored. Told stands
 * for a failure the user has already seen, while a plain Error carries a text still to be shown.
 */
#include "backup/media.h"

#include "autkom/channels/mymail.h"
#include "backup/zalohy.h"
#include "platform/os/files.h"
#include "schema/environment.h"

namespace ravik {

void BackupMedia::zapisdiskiet(Zalohy& engine) {
    if (!engine.zapisdiskiet())
        throw Told();
}

void BackupMedia::zapisnaftp(Zalohy& engine) {
    if (!engine.ftp)
        throw Error("Odoslanie cez FTP: chýba spojenie na FTP server.");
    if (!engine.zapisnaftp())
        throw Told();
}

void BackupMedia::zapisnasql(Zalohy& engine) {
    if (!engine.zapisnasql())
        throw Told();
}

void BackupMedia::prevoddiskiet(Zalohy& engine) {
    if (!engine.prevoddiskiet())
        throw Told();
}

void BackupMedia::vyberzftp(Zalohy& engine) {
    if (!engine.ftp)
        throw Error("Prevzatie cez FTP: chýba spojenie na FTP server.");
    // The restore goes on with whatever came.
    engine.vyberzftp();
}

void BackupMedia::vyberzsql(Zalohy& engine) {
    if (!engine.vyberzsql())
        throw Told();
}

void BackupMedia::vytvormail(Zalohy& engine) {
    // An export that went nowhere must not pass for a delivered one.
    if (!engine.context().settings[e_expmail])
        throw Error("Odosielanie exportov e-mailom nie je povolené.");
    // Checked after the setting, so that with mailing turned off the user hears of that and not of
    // a missing mail program.
    if (!engine.mail)
        throw Error("Odoslanie e-mailom: chýba poštový program.");
    Mymail& mail = *engine.mail;
    mail.cmessage = mail.csubject = "E-mail správa";
    mail.crecipient = engine.cmailadress;
    mail.cusername = engine.context().settings[f_nazov];
    // All attachments travel as one string of paths with commas between.
    mail.cattachment = list_files(engine.cadrzapak, "*").join(',');
    if (!mail.sendmail())
        throw Error("E-mail pre " + engine.cmailadress.trimmed() + " sa neodoslal. " +
                    mail.cerrormsg);
}

}  // namespace ravik

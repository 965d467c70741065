#pragma once

#include "platform/core/error.h"

namespace ravik {

class Zalohy;

/// The media other than a folder, and the DOS edition. Each step throws when it fails. This base
/// has none of them but the mail, which goes through the host's mail member, and says so.
class BackupMedia {
public:
    virtual ~BackupMedia() = default;

    /// Deliveries of what lies in `cadrzapak`.
    virtual void zapisdiskiet(Zalohy&) { lacks("Záloha na diskety"); }
    virtual void zapisnaftp(Zalohy&) { lacks("Odoslanie cez FTP"); }
    virtual void zapisnasql(Zalohy&) { lacks("Odoslanie na databázový server"); }
    /// Every file of `cadrzapak` as an attachment to `cmailadress`, when exports may be mailed.
    virtual void vytvormail(Zalohy& engine);

    /// Fetches: from FTP into `cadrftpin`, the others into `cadrrozpak`.
    virtual void prevoddiskiet(Zalohy&) { lacks("Obnova z diskiet"); }
    virtual void vyberzftp(Zalohy&) { lacks("Prevzatie cez FTP"); }
    virtual void vyberzsql(Zalohy&) { lacks("Prevzatie z databázového servera"); }

    /// An exported table's file into the DOS edition's name, columns and format.
    virtual void dos_copy(Zalohy& engine, const QString& path);
    /// A received table of the DOS edition back into this edition's name and columns.
    virtual void dos_zmenstru(Zalohy& engine, const QString& path);
    /// Replaces the company's tables by the DOS edition's tables in `cadrzaloha`, all or none.
    virtual void convdoswin(Zalohy& engine);

private:
    [[noreturn]] static void lacks(const char* feature) {
        throw Error(QString("%1 nie je v tejto verzii k dispozícii.").arg(feature));
    }
};

}  // namespace ravik

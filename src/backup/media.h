#pragma once

#include "platform/core/error.h"

namespace ravik {

class Zalohy;

/// A failure that the user has been told of already.
class Told : public Error {
public:
    Told() : Error("Operácia bola prerušená.") {}
};

/// The media other than a folder, and the DOS edition. Each step throws when it fails. This base
/// takes the engine's own diskettes, FTP, transfer tables and mail; a host may route them itself.
class BackupMedia {
public:
    virtual ~BackupMedia() = default;

    /// Deliveries of what lies in `cadrzapak`.
    virtual void zapisdiskiet(Zalohy& engine);
    virtual void zapisnaftp(Zalohy& engine);
    virtual void zapisnasql(Zalohy& engine);
    /// Every file of `cadrzapak` as an attachment to `cmailadress`, when exports may be mailed.
    virtual void vytvormail(Zalohy& engine);

    /// Fetches: from FTP into `cadrftpin`, the others into `cadrrozpak`.
    virtual void prevoddiskiet(Zalohy& engine);
    virtual void vyberzftp(Zalohy& engine);
    virtual void vyberzsql(Zalohy& engine);

    /// An exported table's file into the DOS edition's name, columns and format.
    virtual void dos_copy(Zalohy& engine, const QString& path);
    /// A received table of the DOS edition back into this edition's name and columns.
    virtual void dos_zmenstru(Zalohy& engine, const QString& path);
    /// Replaces the company's tables by the DOS edition's tables in `cadrzaloha`, all or none.
    virtual void convdoswin(Zalohy& engine);
};

}  // namespace ravik

#pragma once

#include <QString>

namespace ravik {

/// How a host sets up the backup engine. A run changes `cadrzaloha`, `lcipak`, `lzip`, `lbackup`
/// and `lakoftp`, so a host sets what it relies on before each.
struct BackupOptions {
    // Where to, or where from.
    QString cadrzaloha;        ///< The backup folder; "A:" or "B:" begins a diskette.
    bool lftp = false;         ///< Through the host's FTP object.
    bool lsql = false;         ///< Through transfer tables on a database server.
    bool lemail = false;       ///< As e-mail attachments.
    QString cmailadress;       ///< Their recipient.
    bool lakoftp = false;      ///< The folder holds received archives, each restored in turn.
    bool lmazftpin = true;     ///< Empty the download folder first; else delete each archive after.
    bool lulozdroj = false;    ///< Keep what was downloaded in `cadrsave`.
    bool lzakkontzal = false;  ///< Do not look at the backup marker.
    QString cstartname;        ///< The program's start name; "RIZUDED" downloads without messages.

    // The database server of the transfer tables.
    QString sql_driver;        ///< Its ODBC driver; by default that of the installation.
    QString sql_server;        ///< "host" or "host:port".
    QString sql_user;          ///< The login,
    QString sql_password;      ///< and its password.
    QString sql_data;          ///< The database that holds the transfer tables.
    bool sql_truscon = false;  ///< Sign in as the system account, without login and password.

    // Packing.
    bool lcipak = false;               ///< Pack the files.
    bool lzip = false;                 ///< As one ZIP, and not as CAB volumes.
    QString cpasszip;                  ///< The ZIP's password; empty: not encrypted.
    QString cmenocab;                  ///< The archive's name; by default the company's.
    qint64 nvelkostmedia = 1'400'000;  ///< The size of a CAB volume; a run sets it by the medium.
    QString csubzapak;                 ///< The one file that `zapakcabsub` packs.
    bool llenrozpak = false;           ///< A restore only unpacks.

    // Which tables.
    bool lbackup = false;      ///< The whole company folder.
    QString ctypapl;           ///< Those of this application; "E": of all.
    bool lciselnik = false;    ///< A restore takes the code tables; of all applications only them.
    bool luzivatelia = false;  ///< A list of all applications takes those of class "K" too.
    bool lobrazky = false;     ///< The picture tables too.
    bool lzalohaini = false;   ///< The settings files of `datakfg` go into a backup, and back.
    bool lzrusnull = false;    ///< Leave out the server's column `f_timestamp`.

    // Transfers between installations.
    bool lexport = false;        ///< An export of chosen rows, and not a backup.
    QString exportpodmienka;     ///< Its condition; by default the rows not yet exported.
    bool lexportopakuj = false;  ///< An empty condition means every row.
    bool limport = false;        ///< Add to the data, and do not replace them.
    bool lvymena = false;        ///< An exchange: beside other users, and order lines are replaced.
    bool ldos = false;           ///< The other side is the DOS edition.
    bool lciobnovados = false;   ///< Restore the DOS edition's data.

    // Merging by key.
    bool laktual = false;          ///< Merge the tables that the list marks `aktual`.
    bool llenaktual = false;       ///< Merge every table that has a key.
    bool laktlennove = false;      ///< Only add new keys.
    bool lsklstavy = false;        ///< Take the stock levels of stock cards too.
    bool lkontrolaverzie = false;  ///< Compare change stamps before a row is overwritten.
    bool lkontrolujblok = false;   ///< Then never overwrite a row whose `blok` is set.
    int ntypterminalu = 1;         ///< 1: this installation is subordinate; else superior.
    QString cuseradmin;            ///< The logins whose changes win on a subordinate one.
};

/// One table of a run.
struct ListedTable {
    QString alias;          ///< The live table.
    QString calias;         ///< Its file in the backup; by default the same.
    bool aktual = false;    ///< It may be merged by key.
    bool ciselnik = false;  ///< A code table, which an export takes whole.
    bool neobnov = false;   ///< It is never restored.
    bool primkey = false;   ///< Its column `primkey` is a counter, which an import renumbers.
    QString kluc;           ///< The key column of a merge.
    QString nkluc;          ///< The key that it shares with its parent table,
    QString nadralias;      ///< and that parent, which stands earlier in the list.
    QString podmienka;      ///< The condition of its export, in place of `exportpodmienka`.

    QString file_name() const { return calias.isEmpty() ? alias : calias; }
};

}  // namespace ravik

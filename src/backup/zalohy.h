#pragma once

#include "backup/marker.h"
#include "backup/media.h"
#include "backup/options.h"
#include "frame/context.h"
#include "platform/core/code_page.h"

#include <future>

namespace ravik {

class BackupTable;
class CabPacking;
class Ftp_internet;
class Mymail;

/// The engine behind every backup, restore, export and import of a company's tables. A backup
/// holds each table as a DBF file, whatever kind of company it came from. A host sets the options,
/// overrides the hooks it needs and calls `zalohadat` or `obnovadat`; these tell the user of any
/// failure themselves. Progress goes to the context.
class Zalohy : public BackupOptions {
public:
    explicit Zalohy(const Context& context);
    virtual ~Zalohy() = default;

    const Context& context() const { return context_; }

    /// Puts the working folders below the company that is open now, and takes the ZIP password
    /// from the settings.
    void Init();

    /// Backs up or exports. All tables of a backup show the same moment.
    bool zalohadat();
    /// Restores or imports. A plain restore replaces all its tables or none. With `variants`, the
    /// pass over the tables runs once for each of "2", "p" and "vydaj" that the text holds.
    bool obnovadat(const std::optional<QString>& variants = {});

    /// Looks at the marker at `cpadr`, and asks; a restore takes its packing from there.
    bool kontrolazalohy(bool before_restore = false);
    /// Writes the marker to `cpadr`.
    void zapisoznzal(const QString& diskette = "1", bool more_follow = false);

    /// Packs the files of `cadrdirpak` into `cadrzapak`, as ZIP or CAB.
    bool zapakcab(const QString& pattern = "*.*");
    /// Packs the one file `csubzapak` as a CAB.
    bool zapakcabsub();
    /// Unpacks that archive of `cadrdirpak`, or all of them, into the emptied `cadrrozpak`.
    bool rozpakcab(const QString& archive = {});
    // Diskettes: diskettes.cpp

    /// Spreads the files of `cadrzapak` over numbered diskettes in the drive of `cadrzaloha`,
    /// asking for each next one. False, after a message, when the set is not whole.
    bool zapisdiskiet();
    /// Whether a diskette in the drive can be written: 0 it can, 1 it is write-protected, 2 it is
    /// missing or defective.
    int testfdd(QChar drive);
    /// Copies every diskette of a set, from "1" on, into `cadrrozpak`; true when all went.
    bool prevoddiskiet();
    /// Waits for the diskette numbered `cdiskety`, and reads its file list.
    bool zmenadiskety();
    /// The folder that a path on drive "A:" or "B:" stands for; any other path as it is.
    QString diskette_path(const QString& path) const;

    // Remote delivery: remote.cpp

    /// Uploads every file of `cadrzapak` through `ftp`. The older set there stays until the new one
    /// is whole; on a failure nothing of the new one stays.
    bool zapisnaftp();
    /// Downloads the remote folder of `ftp` into `cadrftpin`.
    bool vyberzftp();
    /// Connects `sql_handle` to the database `sql_data` of `sql_server`.
    bool sql_pripoj();
    /// Connect, run the hook `sql_tmpexp` or `sql_tmpimp`, disconnect; false when a step failed.
    bool zapisnasql();
    bool vyberzsql();
    /// Copies a local table, a table file's path, into a server table of `sql_handle`.
    bool sql_tmpsql(const QString& source, const QString& table, bool recreate = false);
    /// Copies table files, each into its server table, as one set: the set that was there stays
    /// whole until every table of the new one is written, and then the list of the set's tables
    /// `set_table`. Pairs of a file and a table.
    bool sql_write_set(const std::vector<std::pair<QString, QString>>& tables);
    /// The tables of the set on `sql_handle` with their rows, by the set's list. Throws, saying why,
    /// when the set is not whole.
    std::map<QString, qint64> sql_whole_set();
    /// The list of a set of transfer tables: each table with its number of rows.
    static constexpr const char* set_table = "exp_datzal";
    /// Inserts the rows of one server table into another, through the columns that they share.
    bool sql_tvor_prikaz(const QString& from, const QString& to);

    /// The older packages: the table and memo file of each listed table in `cadrzaloha` become an
    /// EPK and an EPT file in `cadrzapak`, and back again in `target`.
    bool zapak();
    /// "Unpack": the reverse of `zapak`, into `target`.
    bool rozpak(const QString& target);

    QString cadrdata;       ///< The company folder.
    QString cadrzdroj;      ///< Where tables wait to be packed.
    QString cadrzapak;      ///< Where a backup is writing.
    QString cadrrozpak;     ///< Where a restore unpacks.
    QString cadrftpin;      ///< Where downloads arrive.
    QString cadrsave;       ///< Where received archives are kept.
    QString cadrdirpak;     ///< The folder being packed, or whose archives are being unpacked.
    QString cpadr;          ///< The marker's path.
    QString cadrconvdos;    ///< Where the DOS edition's tables are converted.
    bool lzaloha = true;    ///< The run is a backup or export.
    bool ldisketa = false;  ///< The backup folder is a diskette.
    bool lprerus = false;   ///< The run ended because a folder could not be prepared.
    bool lretval = true;    ///< The result of the last restore.
    std::vector<ListedTable> datalist;  ///< The tables of the run.

    QString cdiskety = "1";      ///< The diskette being written or expected.
    QString vldisketa = "1";     ///< The inserted diskette, as its marker numbers it.
    bool cidalsia = false;       ///< The inserted diskette announces a further one.
    QStringList diskette_files;  ///< The file list of the inserted diskette.
    /// The free bytes of the folder that stands for a diskette drive; by default `diskette_free`.
    std::function<qint64(const QString& folder)> free_space;

    std::shared_ptr<BackupMedia> media = std::make_shared<BackupMedia>();
    Mymail* mail = nullptr;                ///< The host's mail member, for the delivery by e-mail.
    Ftp_internet* ftp = nullptr;           ///< The host's FTP object.
    std::shared_ptr<Database> sql_handle;  ///< The transfer connection; null when there is none.

    /// The conversion of the DOS edition's data tells its host what it does in the current line,
    /// and then the icon of that line: "ok", or "vykr" when rows were set aside.
    virtual void zmentext(const QString& /*text*/) {}
    virtual void zmenikonu(const QString& /*icon*/) {}

protected:
    /// Fills `datalist` from `datazal`.
    virtual void vytvorzoznamdbf();
    virtual void after_table_export(const QString& /*alias*/) {}
    /// Gets the path of a backup's table, without the extension, before it is read.
    virtual void table_append_before(const QString& /*path*/) {}
    /// With `sql_handle` open, after a backup has written its table files into `cadrzapak`: moves
    /// them into server tables. False when that failed; it has said why.
    virtual bool sql_tmpexp() { return true; }
    /// With `sql_handle` open, before the pass of a restore: writes the table files that the pass
    /// reads into `cadrzaloha`, under the names of the list's `calias`.
    virtual bool sql_tmpimp() { return true; }
    /// The columns of a table of `sql_handle`, as its catalogue lists them; none when it is missing.
    QStringList server_columns(const QString& table);

    const Context context_;

    static bool is_diskette(const QString& folder);
    /// Finishes or drops what a backup to the folder `cadrzaloha` that was cut short left in it.
    void settle_backup_folder();
    /// "Empty the restore folder": makes `cadrrozpak` and empties it. Volumes copied there from
    /// diskettes stay.
    void vymazodzal();

    /// How many tables of a local company a backup writes at once, each on a thread of its own;
    /// 1 writes them one after another.
    int reading_threads = 3;

private:
    /// Packs the tables of a backup into a folder while the next ones are written, if it does.
    CabPacking* packing_ = nullptr;
    /// The run writes a new backup inside `cadrzaloha`, which takes the older one's place at the end.
    bool writes_new_set_ = false;

    /// Runs a step; when it throws, tells the user and answers false.
    bool attempt(const std::function<void()>& step);
    QString working_folder(const char* name) const;

    // Backing up: export.cpp
    bool choose_medium();
    /// `check_passed` throws unless the company's database is whole; nothing of the backup goes
    /// into the place of an older one before it has been called.
    bool export_and_deliver(const std::function<void()>& check_passed);
    /// "Empty the backup folder": makes `cadrzapak` and empties it; false, after a message, when
    /// that cannot or must not be done.
    bool vymazzazal();
    void put_new_set_in_place();
    /// The folder whose own files a backup of the whole company leaves out.
    QString backup_target() const { return writes_new_set_ ? cadrzaloha : cadrzapak; }
    void export_tables();
    void export_whole_folder();
    /// Answers what the code page could not hold.
    Replaced table_export(const ListedTable& table, Database& source);
    /// Waits for the table's file, tells what it could not hold and hands it to the packing.
    void finish_table(const ListedTable& table, std::future<Replaced>& written);
    void tell_replaced(const ListedTable& table, const Replaced& replaced);
    QString export_condition(const ListedTable& table) const;
    /// The names of the settings files of `datakfg` that the application letter takes.
    QStringList listed_settings_files();
    void ini_export();
    bool pack_for_medium();
    void deliver();

    // Diskettes: diskettes.cpp
    /// Writes the file list and then the marker of the diskette in the drive.
    void open_diskette();
    void close_diskette(const QStringList& names, const QList<qint64>& sizes, bool more_follow);
    std::optional<Marker> inserted_marker() const;
    qint64 diskette_free(QChar drive) const;

    // Packing: packing.cpp
    void dir_pak(const QString& pattern);
    void dir_zip(const QString& pattern);
    void dir_unzip(const QString& archive);
    QString archive_path() const;

    // Remote delivery: remote.cpp
    /// Gives the uploaded set its names in place of the older set.
    bool replace_remote_set(const QStringList& names);

    // Restoring: restore.cpp
    void fetch();
    bool restore_from(const QString& archive, int passes);
    /// Nothing when no archive was received.
    std::optional<bool> restore_received(int passes);
    /// Puts the settings files that the backup holds into the company's folder.
    void ini_import();
    /// "Add the data": the pass over the listed tables that brings the backup's rows in.
    bool pridajdata();
    bool is_merged(const ListedTable& table) const;
    std::optional<BackupTable> open_backup(const QString& name);
    void table_pack(Database& database, const QString& table, const BackupTable& backup);
    void replace_tables(const std::vector<ListedTable>& tables);
    void table_append(const ListedTable& table, const QString& name);
    bool bring_in(const std::vector<ListedTable>& replaced, const std::vector<ListedTable>& added,
                  QStringList& refusals);
    /// "Update" a table: merges the backup's rows into the live ones by their change stamps, and
    /// answers what it could not take, if anything. With `asking` it writes nothing, and only asks
    /// about the rows changed on both sides; the merge that follows takes those answers.
    QString table_aktual(const ListedTable& table, bool asking = false);
    /// The answers about rows changed on both sides, by table and row of the backup's table.
    std::map<QString, std::map<qint64, bool>> collisions_;
};

}  // namespace ravik

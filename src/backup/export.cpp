// The part of `Zalohy` that backs up and exports.

#include "backup/folders.h"
#include "backup/marker.h"
#include "backup/run_lock.h"
#include "backup/table_writers.h"
#include "backup/zalohy.h"
#include "frame/error_handling.h"
#include "frame/messages.h"
#include "frame/opendbf.h"
#include "frame/startapp.h"
#include "platform/archive/archive.h"
#include "platform/archive/cab.h"
#include "platform/core/text.h"
#include "platform/dbf/dbf.h"
#include "platform/os/files.h"
#include "schema/table_lists.h"

#include <QScopeGuard>
#include <deque>
#include <thread>

namespace ravik {
namespace {

constexpr qint64 diskette_size = 1'400'000;
constexpr qint64 folder_volume_size = 10'000'000;
constexpr Column<bool> exported{"export", types::logical};

/// Each database as it was when it was first asked for.
class Snapshots {
public:
    Database& of(Database& live) {
        auto& frozen = taken_[&live];
        return frozen ? *frozen : *(frozen = live.snapshot());
    }
    /// Writers of tables of `live` on `threads` threads, which see the moment that `of` does from
    /// now on; none where the engine cannot share it.
    std::unique_ptr<TableWriters> share(Database& live, int threads, const QString& folder) {
        std::vector<std::shared_ptr<Database>> frozen = live.snapshots(threads + 1, folder);
        taken_[&live] = frozen.front();
        frozen.erase(frozen.begin());
        return frozen.empty() ? nullptr : std::make_unique<TableWriters>(std::move(frozen));
    }

private:
    std::map<const Database*, std::shared_ptr<Database>> taken_;
};

std::future<Replaced> finished(const Replaced& replaced) {
    std::promise<Replaced> done;
    done.set_value(replaced);
    return done.get_future();
}

bool is_ready(const std::future<Replaced>& written) {
    return !written.valid() ||
           written.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

QSet<QString> values_in(const QString& path, const QString& column) {
    QSet<QString> values;
    if (!file_exists(path))
        return values;
    DbfReader file(path);
    const int place = index_of(file.fields(), column);
    if (place < 0)
        throw NotFound(QString("Súbor %1 nemá stĺpec %2.").arg(path, column));
    while (const auto row = file.next())
        values << row->values[place].text();
    return values;
}

void mark_exported(Cursor& rows, const std::vector<qint64>& records) {
    const Field* flag = rows.structure().find_field(exported.name());
    if (rows.database().is_server() || !flag || flag->type.kind != Kind::Logical)
        return;
    Transaction marking(rows.database());
    for (const qint64 record : records)
        rows.database().update(rows.structure().name, {{exported, true}}, id_riadok == record);
    marking.commit();
}

/// The files of a staged table, as a backup packs them.
ArchiveEntries entries_of(const QString& table) {
    ArchiveEntries entries;
    for (const QString& file : dbf_files(table))
        entries.push_back({file, QFileInfo(file).fileName()});
    return entries;
}

/// Whether the company's database is whole. Reading all of a local file takes a while, so it is
/// read on a connection of its own while the backup is written; what it finds comes out of
/// `passed`. That the database holds the company's tables at all is known at once.
class WholeCheck {
public:
    explicit WholeCheck(Database& database) {
        require_company_tables(database, database.is_server());
        if (database.is_server())
            return;
        thread_ = std::thread([this, folder = database.name()] {
            try {
                require_company_tables(*Database::open_local(folder), true);
            } catch (...) {
                failure_ = std::current_exception();
            }
        });
    }
    ~WholeCheck() {
        if (thread_.joinable())
            thread_.join();
    }
    Q_DISABLE_COPY_MOVE(WholeCheck)

    void passed() {
        if (thread_.joinable())
            thread_.join();
        if (failure_)
            std::rethrow_exception(std::exchange(failure_, nullptr));
    }

private:
    std::exception_ptr failure_;
    std::thread thread_;
};

bool is_same_folder(const QString& a, const QString& b) {
    return QFileInfo(resolve_path(a)) == QFileInfo(resolve_path(b));
}

}  // namespace

bool Zalohy::zalohadat() {
    cadrzdroj = working_folder("TEMP/ZAZAL");
    cadrdirpak = cadrdata;
    lzaloha = true;
    lprerus = false;
    if (lexport && exportpodmienka.isEmpty() && !lexportopakuj)
        exportpodmienka = "EXPORT=.F.";

    bool done = false;
    return attempt([&] {
               // The working folders are the company's and the older backup is the folder's, so a
               // second run waits for neither and touches neither.
               const BackupRunLock alone(context_, lsql || lftp || lemail ? QString() : cadrzaloha,
                                         false);
               // Before anything of the target is touched: a backup of nothing replaces a good one.
               WholeCheck check(context_.database());
               cpadr = resolve_path(diskette_path(cadrzaloha), Marker::file_name);
               try {
                   if (!lsql && !lftp && !lemail)
                       settle_backup_folder();
                   done = choose_medium() && export_and_deliver([&] { check.passed(); });
               } catch (const Error&) {
                   check.passed();  // A damaged file says more than what it made fail.
                   throw;
               }
           }) &&
           done;
}

bool Zalohy::choose_medium() {
    if (!lsql && !lzakkontzal && !kontrolazalohy())
        return false;
    ldisketa = !lsql && !lftp && is_diskette(cadrzaloha);
    lcipak = !lsql && (lcipak || ldisketa);
    nvelkostmedia = ldisketa ? diskette_size : folder_volume_size;
    if (lbackup && !lcipak)
        throw Error("Kompletná záloha adresára sa musí komprimovať.");
    return true;
}

bool Zalohy::export_and_deliver(const std::function<void()>& check_passed) {
    const ProgressScope progress(context_.progress, "Príprava...");
    if (!lbackup)
        vytvorzoznamdbf();
    lcipak &= !lsql;  // A host's list may have set it.

    const bool ends_in_folder = !ldisketa && !lftp && !lemail && !lsql;
    const bool is_direct = ends_in_folder && !lcipak;
    // A backup to a folder is written beside the older one, which stays until the new one is whole.
    writes_new_set_ = ends_in_folder;
    const auto forget_new_set = qScopeGuard([&] { writes_new_set_ = false; });
    cadrzapak = is_direct ? new_set_folder(cadrzaloha) : cadrzdroj;
    if (!vymazzazal())
        return false;
    // A CAB set for a folder is packed on other cores, each table as soon as it is written, into
    // a folder of its own; it takes the place of the one in the backup folder at the end.
    std::optional<CabPacking> packing;
    if (ends_in_folder && lcipak && !lzip && !lbackup && !ldos)
        packing.emplace(
            path_inside(make_folder(cadrzdroj + "/CAB"), QFileInfo(archive_path()).fileName()));
    packing_ = packing ? &*packing : nullptr;
    const auto forget_packing = qScopeGuard([&] { packing_ = nullptr; });
    // What is not yet a backup must not be taken for one.
    auto clear_on_failure = qScopeGuard(
        [&] { quietly(context_.oapp, [&] { remove_folder(new_set_folder(cadrzaloha)); }); });
    if (is_direct)
        context_.progress.describe("Zálohovanie...");
    if (!ends_in_folder)
        clear_on_failure.dismiss();

    if (lbackup)
        export_whole_folder();
    else
        export_tables();
    check_passed();
    if (lcipak && !pack_for_medium())
        return false;
    if (ends_in_folder)
        put_new_set_in_place();
    else
        deliver();
    clear_on_failure.dismiss();
    return true;
}

/// The marker of the new backup lists its files, and goes last.
void Zalohy::put_new_set_in_place() {
    const QString marker = cpadr;
    cpadr = resolve_path(new_set_folder(cadrzaloha), Marker::file_name);
    const auto back = qScopeGuard([&] { cpadr = marker; });
    zapisoznzal();
    replace_with_new_set(cadrzaloha);
}

bool Zalohy::vymazzazal() {
    // The new backup of a folder is written inside it; what is checked is the folder.
    const bool is_new_set =
        writes_new_set_ && is_same_folder(cadrzapak, new_set_folder(cadrzaloha));
    const QString target = is_new_set ? cadrzaloha : cadrzapak;
    const bool holds_data = target.trimmed().isEmpty() || is_same_folder(target, cadrdata) ||
                            is_same_folder(target, context_.oapp.program_folder()) ||
                            Database::exists_in(resolve_path(target));
    lprerus = holds_data || !quietly(context_.oapp, [&] {
                  if (is_new_set) {
                      settle_new_set(cadrzaloha);
                      remove_folder(cadrzapak);
                      make_folder(cadrzapak);
                      return;
                  }
                  // The marker goes first: it must never stand beside half a backup.
                  remove_file(resolve_path(make_folder(cadrzapak), Marker::file_name));
                  remove_files(cadrzapak, {".TMP"});
              });
    if (lprerus)
        rvmessagebox(context_,
                     "Nie je možné vytvoriť adresár " + upper(target) +
                         "\r\nOperácia bude prerušená...",
                     Icon::Stop, "Kontrola adresára");
    return !lprerus;
}

void Zalohy::export_tables() {
    Snapshots snapshots;
    context_.progress.set({true, context_.progress.state().text, 0, std::ssize(datalist)});
    // The company's tables are written on other threads, each through its own connection to the
    // moment of the backup, and finished and packed in the list's order. An export marks the rows
    // that it takes, so it reads the live ones, on this thread.
    Database& company = context_.database();
    const auto writers =
        lexport || ldos || reading_threads < 2
            ? nullptr
            : snapshots.share(company, reading_threads, resolve_path(cadrzdroj, "DB"));
    std::deque<std::pair<const ListedTable*, std::future<Replaced>>> writing;
    for (const ListedTable& table : datalist) {
        context_.progress.advance();
        std::future<Replaced> written;
        if (table_exists(context_, table.alias)) {
            Database& live = database_of(context_, table.alias);
            const QString path = table_file(cadrzapak, table.file_name());
            if (writers && &live == &company && export_condition(table).isEmpty())
                written = writers->write(table.alias, path);
            else
                written = finished(table_export(table, lexport ? live : snapshots.of(live)));
        }
        writing.emplace_back(&table, std::move(written));
        for (; !writing.empty() && is_ready(writing.front().second); writing.pop_front())
            finish_table(*writing.front().first, writing.front().second);
    }
    for (; !writing.empty(); writing.pop_front())
        finish_table(*writing.front().first, writing.front().second);
    if (lzalohaini)
        ini_export();
}

void Zalohy::finish_table(const ListedTable& table, std::future<Replaced>& written) {
    if (written.valid()) {
        while (written.wait_for(std::chrono::milliseconds(100)) != std::future_status::ready)
            context_.progress.advance(0);  // Keeps the windows alive.
        tell_replaced(table, written.get());
    }
    after_table_export(table.alias);
    if (packing_)
        packing_->add(entries_of(table_file(cadrzapak, table.file_name())));
}

/// Stages every table of the company, and for a ZIP also those of the archives in its subfolders.
void Zalohy::export_whole_folder() {
    const auto export_all = [&](Database& live, const QString& subfolder) {
        cadrzapak = make_folder(cadrzdroj + '/' + subfolder);
        const auto frozen = live.snapshot();
        for (const QString& table : frozen->table_names()) {
            context_.progress.advance();
            tell_replaced({.alias = table}, table_export({.alias = table}, *frozen));
        }
    };
    remove_folder(cadrzdroj);
    Database& in_folder = context_.oapp.folder_database();
    export_all(in_folder, ".");
    if (&context_.database() != &in_folder)
        export_all(context_.database(), ".");
    for (const ArchiveEntry& file :
         lzip ? entries_below(cadrdata, Database::file_name) : ArchiveEntries()) {
        if (const QString subfolder = QFileInfo(file.name).path(); subfolder != ".")
            export_all(*context_.oapp.database_in(QFileInfo(file.path).path()), subfolder);
    }
}

QString Zalohy::export_condition(const ListedTable& table) const {
    if (!is_blank(table.podmienka))
        return table.podmienka;
    return lexport && table.nkluc.isEmpty() && !table.ciselnik ? exportpodmienka : QString();
}

Replaced Zalohy::table_export(const ListedTable& table, Database& source) {
    const DataWorkspace own(context_);
    Cursor& rows = own.context().workspace.open(source, table.alias);
    rows.set_filter(export_condition(table));

    Fields fields = rows.fields();
    const int left_out = lzrusnull && source.is_server() ? index_of(fields, u"f_timestamp") : -1;
    if (left_out >= 0)
        fields.erase(fields.begin() + left_out);
    const bool follows_parent = lexport && !table.nkluc.isEmpty();
    const QSet<QString> parents =
        follows_parent ? values_in(table_file(cadrzapak, table.nadralias), table.nkluc)
                       : QSet<QString>();
    const bool marks = lexport && table.nkluc.isEmpty() && exportpodmienka.contains("EXPORT");

    const QString path = table_file(cadrzapak, table.file_name());
    DbfWriter file(path, fields);
    std::vector<qint64> taken;
    for (const Cursor& row : rows) {
        if (follows_parent && !parents.contains(row.value(table.nkluc).text()))
            continue;
        Values values = row.values();
        if (left_out >= 0)
            values.erase(values.begin() + left_out);
        file.add(values);
        if (marks)
            taken.push_back(row.record());
        if (file.row_count() % 1000 == 0)
            context_.progress.advance(0);  // Keeps the windows alive.
    }
    file.commit();

    if (ldos)
        media->dos_copy(*this, path);
    if (!taken.empty())
        mark_exported(rows, taken);
    return file.replaced();
}

void Zalohy::tell_replaced(const ListedTable& table, const Replaced& replaced) {
    if (replaced.count > 0)
        rvmessagebox(
            context_,
            QString(
                "V zálohe tabuľky %1 museli byť nahradené znaky, ktoré Windows-1250 nepozná: %2")
                .arg(table.alias, replaced.characters),
            Icon::Warning, "Zálohovanie údajov");
}

QStringList Zalohy::listed_settings_files() {
    const QString letter = ctypapl == "E" ? QString() : ctypapl;
    const DataWorkspace own(context_);
    QStringList files;
    for (const Cursor& row : opendbf_copy(own, datakfg::table)) {
        if (row.empty(datakfg::trieda) || row.get(datakfg::trieda).contains(letter))
            files << row.get(datakfg::subor).trimmed();
    }
    return files;
}

void Zalohy::ini_export() {
    for (const QString& name : listed_settings_files()) {
        const QString file = path_inside(cadrdata, name);
        if (file_exists(file))
            copy_file(file, cadrzapak + '/' + QFileInfo(file).fileName(),
                      AtomicFile::Access::OwnerAndGroup);
    }
}

bool Zalohy::pack_for_medium() {
    cadrdirpak = cadrzdroj;
    cadrzapak = ldisketa          ? working_folder("TEMP/ZAPAK")
                : lftp            ? working_folder("TEMP/FTPOUT")
                : writes_new_set_ ? new_set_folder(cadrzaloha)
                                  : cadrzaloha;
    if (lftp)  // Archives that an earlier run could not send are still waiting there.
        make_folder(cadrzapak);
    return (lftp || vymazzazal()) && zapakcab();
}

void Zalohy::deliver() {
    if (ldisketa)
        media->zapisdiskiet(*this);
    else if (lftp)
        media->zapisnaftp(*this);
    else if (lsql)
        media->zapisnasql(*this);
    else
        media->vytvormail(*this);
}

}  // namespace ravik

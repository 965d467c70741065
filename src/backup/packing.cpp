// The part of `Zalohy` that packs and unpacks.

#include "backup/folders.h"
#include "backup/zalohy.h"
#include "frame/startapp.h"
#include "platform/archive/cab.h"
#include "platform/archive/zip.h"
#include "platform/core/text.h"
#include "platform/dbf/dbf.h"
#include "platform/os/files.h"

#include <QScopedValueRollback>

namespace ravik {
namespace {

// Packs the staged tables, and for a whole backup the company folder's own files, into CAB volumes
// or one ZIP, and unpacks such archives into the working folder. `lzip` picks the format for
// `zapakcab` and `rozpakcab`. Both work from `cadrdirpak`, which is the source when packing and
// the place of the archives when unpacking; results go to `cadrzapak` and `cadrrozpak`. `zapak`
// and `rozpak` stand apart: they handle a pair of packages for each table in `datalist`.
ArchiveProgress in_percent(Progress& progress) {
    return [&progress](qint64 done, qint64 total) {
        // 350 of 1400 gives 25; a total of 0 gives 0, where the division would fail.
        progress.move_to(total > 0 ? done * 100 / total : 0);
    };
}

/// The staged tables, and beside them the company folder's own files: not its databases, which are
/// in use, and neither working folders nor the backup itself.
ArchiveEntries with_folder(ArchiveEntries staged, const ArchiveEntries& files,
                           const QString& target) {
    // Names are compared in lower case, and a staged file wins over one of the same name in the
    // company folder, so that no name enters the archive twice from there.
    QSet<QString> names;
    for (const ArchiveEntry& entry : staged)
        names << lower(entry.name);
    // The closing slash keeps a neighbour out of the comparison: `/data/zal/` is no beginning of
    // `/data/zal2/a.dbf`.
    const QString inside_target = QFileInfo(resolve_path(target)).canonicalFilePath() + '/';
    for (const ArchiveEntry& file : files) {
        const QFileInfo info(file.path);
        if (!Database::owns_file(info.fileName()) &&
            !file.name.startsWith("TEMP/", Qt::CaseInsensitive) &&
            !info.canonicalFilePath().startsWith(inside_target) &&
            !names.contains(lower(file.name)))
            staged.push_back(file);
    }
    return staged;
}

/// A table or memo file of a backup ends where its header says: the rest would be a bomb's.
const UnpackLimits by_headers{.largest = size_by_header, .free_space = {}};

// The extension is recognised in any letter case, so `Firma.CAB` does not become `Firma.CAB.cab`.
QString cab_name(const QString& path) {
    return path.endsWith(".cab", Qt::CaseInsensitive) ? path : path + ".cab";
}

}  // namespace

// Only the last part of `cmenocab` counts, with either kind of slash, so the archive cannot land
// outside `cadrzapak`: `x\y\Firma` gives `Firma.cab`, or `firma.zip` with `lzip`. When nothing is
// left, the company folder's name stands in.
QString Zalohy::archive_path() const {
    const QString name = QString(cmenocab).replace('\\', '/').section('/', -1).trimmed();
    const QString chosen = name.isEmpty() ? lower(QFileInfo(cadrdata).fileName()) : name;
    return path_inside(cadrzapak, lzip ? lower(chosen) + ".zip" : cab_name(chosen));
}

bool Zalohy::zapakcab(const QString& pattern) {
    return attempt([&] {
        const ProgressScope progress(context_.progress, "Komprimácia", 100);
        // The folder chosen here stays set after the call.
        if (cadrdirpak.isEmpty())
            cadrdirpak = cadrdata;
        lzip ? dir_zip(pattern) : dir_pak(pattern);
    });
}

void Zalohy::dir_pak(const QString& pattern) {
    // Only a diskette keeps the volume size set earlier. For every other medium it is reset here,
    // which also decides whether the open packing below can be used.
    if (!ldisketa)
        nvelkostmedia = usual_volume_size;
    const ArchiveEntries own_files = lbackup ? entries_in(cadrdata, pattern) : ArchiveEntries();
    const ArchiveEntries entries =
        with_folder(entries_in(cadrdirpak, pattern), own_files, backup_target());
    // With a packing already open at the usual size, only the remaining entries are added, and the
    // finished archive is then moved to its folder. In any other case everything is packed here in
    // one go.
    if (packing_ && nvelkostmedia == usual_volume_size) {
        packing_->add(entries);  // What the tables have not brought.
        move_cab(packing_->commit(), cadrzapak);
        return;
    }
    pack_cab(archive_path(), entries, nvelkostmedia, in_percent(context_.progress));
}

void Zalohy::dir_zip(const QString& pattern) {
    // Only a backup of the whole folder stages subfolders; any other would find an earlier run's.
    const bool is_flat = !lbackup && cadrdirpak == cadrzdroj;
    const ArchiveEntries staged =
        is_flat ? entries_in(cadrdirpak, pattern) : entries_below(cadrdirpak, pattern);
    const ArchiveEntries own_files = lbackup ? entries_below(cadrdata, pattern) : ArchiveEntries();
    // The password is trimmed here just as in `dir_unzip`, so both sides use the same one.
    pack_zip(archive_path(), with_folder(staged, own_files, backup_target()), cpasszip.trimmed(),
             in_percent(context_.progress));
}

bool Zalohy::zapakcabsub() {
    return attempt([&] {
        const ProgressScope progress(context_.progress, "Komprimácia", 100);
        // `archive_path` reads `lzip`, so it must be off for the name to end in `.cab`. The
        // rollback gives the flag its value back on every way out, a thrown error included.
        const QScopedValueRollback as_cab(lzip, false);
        pack_cab(archive_path(), {{path_inside(cadrdirpak, csubzapak), csubzapak}}, nvelkostmedia,
                 in_percent(context_.progress));
    });
}

// The folder is made on the way, so whoever calls this can write into it straight after.
void Zalohy::vymazodzal() {
    remove_files(make_folder(cadrrozpak), {".TMP", ".CAB"});
}

// Unpacks the named archive, or without a name every archive of the chosen format in `cadrdirpak`.
bool Zalohy::rozpakcab(const QString& archive) {
    return attempt([&] {
        vymazodzal();
        QStringList archives;
        if (!archive.isEmpty()) {
            archives << path_inside(cadrdirpak, archive);
        } else if (lzip) {
            archives = list_files(cadrdirpak, "*.zip");
        } else {
            // Volumes of one set count as one archive, which is opened by its first volume.
            for (const QStringList& volumes : cab_archives(list_files(cadrdirpak, "*.cab")))
                archives << volumes.front();
        }
        // Finding nothing is an error, so that a restore does not go on with an empty working
        // folder.
        if (archives.isEmpty())
            throw FileError(QString("V adresári %1 nie je žiadny archív.").arg(cadrdirpak));

        const ProgressScope progress(context_.progress, "Dekomprimácia", archives.size());
        for (const QString& path : archives) {
            // One step for each archive; the callbacks below advance by 0 and so leave the count
            // alone.
            context_.progress.advance();
            if (lzip)
                dir_unzip(path);
            else
                unpack_cab(
                    path, cadrrozpak, [&](qint64, qint64) { context_.progress.advance(0); },
                    by_headers, AtomicFile::Durability::Scratch);
        }
    });
}

void Zalohy::dir_unzip(const QString& archive) {
    // The working folder is read into the tables and cleared: a cut restore starts anew.
    unpack_zip(
        archive, cadrrozpak, cpasszip.trimmed(),
        [&](qint64, qint64) { context_.progress.advance(0); }, by_headers,
        AtomicFile::Durability::Scratch);
}

// A package is a ZIP under another extension. The map of long column names travels with the table.

bool Zalohy::zapak() {
    return attempt([&] {
        const ProgressScope progress(context_.progress, "Komprimácia", std::ssize(datalist));
        for (const ListedTable& table : datalist) {
            context_.progress.advance();
            ArchiveEntries rows;
            ArchiveEntries memos;
            // Memo files go into the `.ept` package, and whatever else belongs to the table into
            // the `.epk` one.
            for (const QString& file : dbf_files(table_file(cadrzaloha, table.alias)))
                (fits_mask(file, "*.fpt") ? memos : rows)
                    .push_back({file, QFileInfo(file).fileName()});
            pack_zip(table_file(make_folder(cadrzapak), table.alias, ".epk"), rows);
            pack_zip(table_file(cadrzapak, table.alias, ".ept"), memos);
        }
    });
}

bool Zalohy::rozpak(const QString& target) {
    return attempt([&] {
        const ProgressScope progress(context_.progress, "Dekomprimácia", std::ssize(datalist));
        for (const ListedTable& table : datalist) {
            context_.progress.advance(table.alias);
            for (const char* extension : {".epk", ".ept"}) {
                // Either package may be missing; it is passed over without an error.
                if (const QString package = table_file(cadrzaloha, table.alias, extension);
                    file_exists(package))
                    unpack_zip(package, target, {}, {}, by_headers);
            }
        }
    });
}

}  // namespace ravik

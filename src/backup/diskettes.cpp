// The part of `Zalohy` that writes a backup to a set of diskettes and reads it back. A drive is a
// folder that the installation's settings name; what is in it now is the inserted diskette.

#include "backup/zalohy.h"

#include "backup/dos_restore.h"
#include "frame/messages.h"
#include "platform/core/text.h"
#include "platform/dbf/dbf.h"
#include "platform/os/files.h"
#include "schema/backups.h"

#include <QDir>
#include <QDirIterator>
#include <QStorageInfo>

namespace ravik {
namespace {

constexpr char file_list[] = "data.inf";
/// In thousands of bytes, as sizes are counted on a diskette.
constexpr qint64 diskette_capacity = 1440;
constexpr char nbsp[] = "\u00a0";

const Fields file_list_fields{
    {"subor", types::text(40)}, {"velkost", types::number(14)}, {"disk", types::text(1)}};

/// Only a person can change a diskette: the answer Yes of a command line must not loop.
Message with_person(Message message) {
    message.needs_person = true;
    return message;
}

/// What a formatted diskette holds.
constexpr qint64 diskette_bytes = 1'457'664;

QChar drive_of(const QString& path) {
    return path.at(0).toUpper();
}

}  // namespace

QString Zalohy::diskette_path(const QString& path) const {
    if (!is_diskette(path))
        return path;
    const QString folder =
        context_.settings[drive_of(path) == 'A' ? e_disketaa : e_disketab].trimmed();
    if (folder.isEmpty())
        throw FileError(QString("Disketová mechanika %1: nie je nastavená.").arg(drive_of(path)));
    QString rest = path.mid(2);
    while (rest.startsWith('/') || rest.startsWith('\\'))
        rest.remove(0, 1);
    return rest.isEmpty() ? folder : resolve_path(folder, rest);
}

/// A folder that stands for a drive takes what a diskette would, so that its sets can be copied
/// onto diskettes.
qint64 Zalohy::diskette_free(QChar drive) const {
    const QString root = diskette_path(QString(drive) + ':');
    qint64 used = 0;
    for (QDirIterator file(root, QDir::Files, QDirIterator::Subdirectories); file.hasNext();)
        used += file.nextFileInfo().size();
    return std::min(QStorageInfo(root).bytesFree(), std::max<qint64>(diskette_bytes - used, 0));
}

int Zalohy::testfdd(QChar drive) {
    const auto started = context_.clock.uptime();
    const QString root = diskette_path(QString(drive) + ':');
    // An empty one left behind by a test that was cut short would make every diskette look
    // write-protected.
    QDir(root).rmdir("tmp");
    try {
        // One that is not empty is somebody's, and stays; a drive without a diskette is no folder.
        if (const QString probe = QDir(root).filePath("tmp");
            folder_exists(root) && !folder_exists(probe)) {
            remove_folder(make_folder(probe));
            return 0;
        }
    } catch (const FileError&) {
        // Told by the time that it took.
    }
    // A drive that fails at once has seen the diskette's write protection.
    return context_.clock.uptime() - started > std::chrono::seconds(2) ? 2 : 1;
}

bool Zalohy::zapisdiskiet() {
    const QChar drive = drive_of(cadrzaloha);
    QStringList names;
    QList<qint64> sizes;
    for (const QString& path : list_files(cadrzapak)) {
        const QString name = QFileInfo(path).fileName();
        if (!upper(name).contains("TMP")) {
            names << name;
            sizes << QFileInfo(path).size();
        }
    }
    const ProgressScope progress(context_.progress, "Disketa č. 1", std::ssize(names));
    cdiskety = "1";
    open_diskette();

    QStringList on_this;
    QList<qint64> their_sizes;
    for (qsizetype next = 0; next < names.size();) {
        context_.progress.advance("Disketa č. " + cdiskety);
        const QString target = resolve_path(diskette_path(cadrzaloha), names[next]);
        remove_file(target);
        const qint64 free =
            (free_space ? free_space(diskette_path(QString(drive) + ':')) : diskette_free(drive)) /
            1000;
        const qint64 need = (sizes[next] + 999) / 1000;
        if (need > diskette_capacity) {
            // The set would lack this file and every later one, so it is not closed as whole.
            rvmessagebox(context_,
                         "Veľkosť súboru " + names[next] +
                             (lcipak ? "presahuje kapacitu diskety, zazálohovať na disketu nie je "
                                       "možné..."
                                     : "presahuje kapacitu diskety, skúste zálohovať s použitím "
                                       "komprimácie..."),
                         Icon::Stop, "Zálohovanie údajov");
            return false;
        }
        if (need <= free) {
            copy_file(resolve_path(cadrzapak, names[next]), target);
            on_this << names[next];
            their_sizes << sizes[next];
            ++next;
            continue;
        }
        close_diskette(on_this, their_sizes, true);
        on_this.clear();
        their_sizes.clear();
        if (cdiskety == "9") {
            rvmessagebox(context_, "Záloha sa nezmestí na deväť diskiet, zálohovanie je prerušené.",
                         Icon::Stop, "Zálohovanie údajov");
            return false;
        }
        cdiskety = QString::number(cdiskety.toInt() + 1);
        const Message insert{QString("Vložte do mechaniky %1 disketu,\n\rktorú označte ako "
                                     "záložnú disketu č. %2")
                                 .arg(drive)
                                 .arg(cdiskety),
                             "Zálohovanie údajov", Icon::Warning};
        if (rvmessagebox(context_, with_person(insert)) == Answer::Cancel)
            return false;
        for (int state = testfdd(drive); state != 0; state = testfdd(drive)) {
            const QString why =
                state == 1 ? QString("Disketa v disketovej mechanike %1 je chránená proti zápisu.")
                           : QString("Disketa v disketovej mechanike %1 chýba alebo je vadná.");
            const Message retry{why.arg(drive) + "\n\rVložíte inú disketu a vyskúšate znovu ?",
                                "Zálohovanie údajov", Icon::Warning, Buttons::RetryCancel,
                                Answer::Retry};
            if (rvmessagebox(context_, with_person(retry)) != Answer::Retry)
                return false;
        }
        open_diskette();
    }
    close_diskette(on_this, their_sizes, false);
    return true;
}

void Zalohy::open_diskette() {
    const QString folder = make_folder(diskette_path(cadrzaloha));
    // A diskette of an earlier set must not pass for one of this set until it is closed.
    for (const char* name : {Marker::file_name, file_list}) {
        if (const auto path = find_path(folder, name))
            remove_file(*path);
    }
}

void Zalohy::close_diskette(const QStringList& names, const QList<qint64>& sizes,
                            bool more_follow) {
    const QString folder = diskette_path(cadrzaloha);
    DbfWriter list(resolve_path(folder, file_list), file_list_fields);
    for (qsizetype i = 0; i < names.size(); ++i)
        list.add({names[i], Decimal(sizes[i]), cdiskety});
    list.commit();
    // The marker goes last: a diskette that has one is whole.
    cpadr = resolve_path(folder, Marker::file_name);
    zapisoznzal(cdiskety, more_follow);
}

std::optional<Marker> Zalohy::inserted_marker() const {
    const QString path = resolve_path(diskette_path(cadrzaloha), Marker::file_name);
    if (!ldos)
        return Marker::read(path);
    // A diskette of the DOS edition numbers itself in a marker of that edition.
    const auto dos = DosMarker::read(path);
    if (!dos)
        return std::nullopt;
    return Marker{.datpak = dos->datpak.value_or(false),
                  .datcdi = dos->datcdi.value_or("1").trimmed(),
                  .datnex = dos->datnex.value_or(false)};
}

bool Zalohy::zmenadiskety() {
    const QChar drive = drive_of(cadrzaloha);
    const auto take = [&](const std::optional<Marker>& marker) {
        vldisketa = marker ? marker->datcdi : QString();
        cidalsia = marker && marker->datnex;
    };
    const auto given_up = [&] {
        rvmessagebox(context_, {QString("Obnova údajov z diskety bola prerušená") + nbsp + "...",
                                "Koniec obnovy", Icon::Warning});
        return false;
    };
    take(inserted_marker());
    while (vldisketa != cdiskety) {
        const Message insert{"Vložte disketu označenú ako\rzáložná disketa č. " + cdiskety +
                                 " do mechaniky " + drive,
                             "Výmena diskety", Icon::Warning};
        if (rvmessagebox(context_, with_person(insert)) == Answer::Cancel)
            return given_up();
        const auto marker = inserted_marker();
        take(marker);
        if (vldisketa == cdiskety)
            break;
        const QString question =
            !marker ? QString("Vložená disketa neobsahuje údaje akt. firmy")
                    : "Vložená disketa nie je disketa č. " + cdiskety + ",ale č. " + vldisketa;
        const Message again{question + "\rvymeníte disketu a skúsite znovu ?", "kontrola diskety",
                            Icon::Question, Buttons::YesNo, Answer::Yes};
        if (rvmessagebox(context_, with_person(again)) != Answer::Yes)
            return given_up();
    }

    diskette_files.clear();
    const QString folder = diskette_path(cadrzaloha);
    if (const auto list = find_path(folder, file_list)) {
        DbfReader rows(*list);
        while (const auto row = rows.next()) {
            if (!row->deleted)
                diskette_files << row->values.at(0).text().trimmed();
        }
    } else if (cdiskety == "1") {
        // An older first diskette without a list: everything in its backup folder.
        for (const QString& path : list_files(folder)) {
            if (const QString name = QFileInfo(path).fileName();
                !same_name(name, QString(Marker::file_name)))
                diskette_files << name;
        }
    }
    return true;
}

bool Zalohy::prevoddiskiet() {
    cdiskety = "1";
    if (!zmenadiskety())
        return false;
    make_folder(cadrrozpak);
    // Volumes of an earlier set would be unpacked with this one.
    for (const QString& volume : list_files(cadrrozpak, "*.cab"))
        remove_file(volume);
    const ProgressScope progress(context_.progress, "Disketa č. 1");
    while (true) {
        context_.progress.describe("Disketa č. " + cdiskety);
        const QString folder = diskette_path(cadrzaloha);
        for (const QString& name : diskette_files) {
            if (!is_safe_name(name)) {
                rvmessagebox(context_,
                             "Zoznam súborov diskety č. " + cdiskety + " obsahuje neplatný názov " +
                                 name + ", obnova bola prerušená.",
                             Icon::Stop, "Koniec obnovy");
                return false;
            }
            copy_file(resolve_path(folder, name), resolve_path(cadrrozpak, name));
        }
        if (!cidalsia)
            return true;
        cdiskety = QString::number(cdiskety.toInt() + 1);
        if (!zmenadiskety())
            return false;
    }
}

}  // namespace ravik

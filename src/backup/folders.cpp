/*
 * Replaces a folder's backup in two stages: the new one is gathered in a subfolder, and its files
 * move out only when a marker lies among them. settle_new_set picks up an interrupted run by
 * calling replace_with_new_set again, whose steps are ordered so that a repeat finishes the same
 * move. Which stage was reached is read from the disk alone; nothing is kept in memory.
 */
#include "backup/folders.h"

#include "backup/marker.h"
#include "platform/core/error.h"
#include "platform/core/text.h"
#include "platform/os/files.h"

#include <QFileInfo>
#include <QSet>

namespace ravik {

QString table_file(const QString& folder, const QString& table, const char* extension) {
    return path_inside(folder, lower(table.trimmed()) + extension);
}

void remove_files(const QString& folder, const QStringList& spared) {
    for (const QString& path : list_files(folder)) {
        const QString name = QFileInfo(path).fileName();
        // With an empty spared list every file goes; an empty string within it matches every name
        // and spares them all.
        if (std::ranges::none_of(
                spared, [&](auto& part) { return name.contains(part, Qt::CaseInsensitive); }))
            remove_file(path);
    }
}

bool may_propose_disk(const QString& disk, const QString& data_disk) {
    return may_write(disk) && !is_file_system_root(disk) && disk != data_disk;
}

QString new_set_folder(const QString& folder) {
    return resolve_path(folder, "NOVA.TMP");
}

void replace_with_new_set(const QString& folder) {
    const QString staged = new_set_folder(folder);
    const QString staged_marker = resolve_path(staged, Marker::file_name);
    const auto marker = Marker::read(staged_marker);
    if (!marker)
        throw FileError(QString("V adresári %1 nie je celá záloha.").arg(staged));
    QSet<QString> kept;
    for (const SetFile& file : marker->files)
        kept << lower(file.name);
    // The older backup stops passing for whole before any of its files goes; files of the new one
    // that an interrupted move has brought already stay.
    remove_file(resolve_path(folder, Marker::file_name));
    // Names with .TMP are passed over here as in Marker::files_beside, so they are neither listed
    // nor deleted.
    for (const QString& path : list_files(folder)) {
        const QString name = QFileInfo(path).fileName();
        if (!kept.contains(lower(name)) && !name.contains(".TMP", Qt::CaseInsensitive))
            remove_file(path);
    }
    for (const QString& path : list_files(staged)) {
        if (!same_name(QFileInfo(path).fileName(), QString(Marker::file_name)))
            move_file(path, resolve_path(folder, QFileInfo(path).fileName()));
    }
    // Until this move the staged marker still tells settle_new_set that there is work to finish,
    // so it has to follow the other files.
    move_file(staged_marker, resolve_path(folder, Marker::file_name));
    remove_folder(staged);
}

void settle_new_set(const QString& folder, bool keep_unmarked) {
    const QString staged = new_set_folder(folder);
    if (!folder_exists(staged))
        return;
    if (file_exists(resolve_path(staged, Marker::file_name)))
        replace_with_new_set(folder);
    else if (!keep_unmarked)
        remove_folder(staged);
}

}  // namespace ravik

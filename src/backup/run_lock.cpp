/*
 * Takes up to two named locks without waiting, and turns a busy one into an Error that tells
 * whether a backup or a restore was refused.
 */
#include "backup/run_lock.h"

#include "frame/startapp.h"
#include "platform/core/text.h"
#include "platform/os/files.h"
#include "platform/store/errors.h"

namespace ravik {

BackupRunLock::BackupRunLock(const Context& context, const QString& folder, bool restoring) {
    const QString refused = restoring ? "obnova sa neuskutoční" : "záloha sa neuskutoční";
    try {
        company_.emplace(context.oapp.folder_database(), "zalohy", std::chrono::milliseconds(0));
    } catch (const InUse&) {
        throw Error(QString("Údaje tejto firmy práve zálohuje alebo obnovuje iný program, %1. "
                            "Skúste to znova, keď skončí.")
                        .arg(refused));
    }
    // An empty folder leaves folder_ unset, and the run holds the company lock alone.
    if (folder.trimmed().isEmpty())
        return;
    // Companies of one installation may share a backup folder.
    try {
        // The resolved, lowercased folder is part of the lock name, so spellings that differ only
        // in case compete for one lock.
        folder_.emplace(context.oapp.program_database(), "zalohy " + lower(resolve_path(folder)),
                        std::chrono::milliseconds(0));
    } catch (const InUse&) {
        // Throwing here also destroys company_, which was already taken.
        throw Error(QString("S adresárom %1 práve pracuje iná záloha alebo obnova, %2. Skúste to "
                            "znova, keď skončí.")
                        .arg(folder, refused));
    }
}

}  // namespace ravik

#pragma once

#include "frame/context.h"
#include "platform/store/locks.h"

#include <optional>

namespace ravik {

/// One backup or restore at a time of a company, whose working folders it uses, and of a backup
/// folder, whose older backup it may replace. A run takes it before it touches either, and holds it
/// to its end; the same program may take it again within its run. Throws, saying that another run
/// is busy with the company or the folder, when it cannot be had at once; nothing has been touched
/// then.
class BackupRunLock {
public:
    /// `folder` is the backup folder, or empty where the backup lies on no folder of this machine.
    BackupRunLock(const Context& context, const QString& folder, bool restoring);

private:
    std::optional<NamedLock> company_;
    std::optional<NamedLock> folder_;
};

}  // namespace ravik

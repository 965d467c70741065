#pragma once

// A backup of all of the open company's tables, as the command line and the backup form make it.

#include "frame/context.h"

namespace ravik {

enum class Packing { None, Cab, Zip };

/// Without a `password`, a ZIP takes the installation's. `folder` is emptied first, so one that
/// holds files and no backup is refused. Each tells the user of a failure, and answers false.
bool back_up_company(const Context& context, const QString& folder, Packing packing,
                     const std::optional<QString>& password = {});
/// Only for an administrator.
bool restore_company(const Context& context, const QString& folder,
                     const std::optional<QString>& password = {});

/// The subfolder of a drive or folder that the backup form keeps this company's backup in.
QString backup_folder_in(const Context& context, const QString& chosen);
/// A chosen folder that holds a backup itself, such as another company's, is restored from as it
/// is; any other from the subfolder that `backup_folder_in` names.
QString restore_folder_in(const Context& context, const QString& chosen);

}  // namespace ravik

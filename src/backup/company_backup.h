#pragma once

// A backup of all of the open company's tables, as the command line and the backup form make it.

#include "autkom/channels/ftp_internet.h"
#include "frame/context.h"
#include "platform/store/database.h"

namespace ravik {

enum class Packing { None, Cab, Zip };

/// Where a backup goes, or where it comes from: a folder, a diskette drive ("A:", "B:", or a
/// folder on one), an FTP server, a mail recipient or the transfer tables of a database. A backup
/// to diskettes, FTP or mail is always packed as CAB volumes.
struct BackupEnd {
    BackupEnd(QString folder = {}) : folder(std::move(folder)) {}

    QString folder;
    std::optional<FtpProperties> ftp;
    /// A backup mails its volumes to this recipient; a restore with `received_mail` takes the
    /// volumes that came by mail from `folder`.
    QString mail;
    bool received_mail = false;
    std::optional<ServerLogin> server;  ///< Each table in its transfer table "exp_" + its name.
    /// The free bytes of a diskette drive's folder; by default the file system's.
    std::function<qint64(const QString& folder)> free_space;
};

/// Without a `password`, a ZIP takes the installation's. A folder is emptied first, so one that
/// holds files and no backup is refused. Each tells the user of a failure, and answers false.
bool back_up_company(const Context& context, const BackupEnd& target, Packing packing,
                     const std::optional<QString>& password = {});
/// Only for an administrator.
bool restore_company(const Context& context, const BackupEnd& source,
                     const std::optional<QString>& password = {});

/// The subfolder of a drive or folder that the backup form keeps this company's backup in.
QString backup_folder_in(const Context& context, const QString& chosen);
/// A chosen folder that holds a backup itself, such as another company's, is restored from as it
/// is; any other from the subfolder that `backup_folder_in` names.
QString restore_folder_in(const Context& context, const QString& chosen);

}  // namespace ravik

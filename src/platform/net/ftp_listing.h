#pragma once

#include "platform/core/date_time.h"

#include <QString>
#include <vector>

namespace ravik {

/// One line of an FTP server's listing.
struct FtpEntry {
    QString name;  ///< As the server gives it: not to be trusted.
    qint64 size = 0;
    bool is_folder = false;
    DateTime written;  ///< By the server's clock.

    /// A file whose name, put behind a local folder, stays inside that folder.
    bool is_safe_file() const;
};

/// Reads the answer to LIST, in the Unix or the DOS style; other lines are passed over. A Unix
/// listing gives no year for the last months, so it is taken from `today`.
std::vector<FtpEntry> parse_ftp_listing(const QString& listing, QDate today);

}  // namespace ravik

#pragma once

#include "platform/core/dialogs.h"
#include "platform/core/progress.h"
#include "platform/core/settings.h"

namespace ravik {

/// Fetches the maker's published version list, `remote` in the folder www/ver38 of the account in
/// the settings, into `local`, and deletes nothing on the server. False when it could not be
/// fetched whole; the connection is closed whatever happened.
bool fetch_published_versions(const Settings& settings, Dialogs& dialogs, Progress& progress,
                              const QString& local, const QString& remote = "text.txt");

}  // namespace ravik

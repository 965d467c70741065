#pragma once

// Facts about this computer. One that cannot be had is empty, zero or false.

#include "platform/core/date_time.h"

#include <QString>
#include <optional>

namespace ravik {

QString account_name();
QString computer_name();  ///< Without its domain.
int system_major_version();
QString system_configuration_folder();
QString default_printer();
/// Identifies the file system that holds `path`.
quint32 volume_serial(const QString& path);
/// The bytes that this account may still write on the volume of `folder`, or of its nearest
/// existing parent; -1 when that cannot be had.
qint64 free_bytes(const QString& folder);
/// There is a default route.
bool is_online();
/// Windows can be shown.
bool has_display();
/// The standard input is a terminal, where a person can answer.
bool input_is_terminal();
/// The next line of the standard input; nothing at its end.
std::optional<QString> read_input_line();
/// The running executable, with links followed.
QString executable_path();

/// Gives Qt a runtime folder of this process's own, made by `mkdtemp`, when the session has none:
/// the one that Qt would pick has a name that another account can take first. It goes with the
/// object, which must outlive the application object.
class PrivateRuntimeFolder {
public:
    PrivateRuntimeFolder();
    ~PrivateRuntimeFolder();
    PrivateRuntimeFolder(const PrivateRuntimeFolder&) = delete;
    PrivateRuntimeFolder& operator=(const PrivateRuntimeFolder&) = delete;

private:
    QString made_;
};

enum class ZoneState { NoDaylightSaving = 0, Standard = 1, DaylightSaving = 2 };
/// Of the local time zone at that moment.
ZoneState zone_state(DateTime moment);

}  // namespace ravik
